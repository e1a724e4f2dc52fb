/*
 * Each accessor passes the current config's event type and event numbers to the free function of
 * the same name, so results follow config.
 */
#include "state/data_module.h"

#include "event/event_files.h"

QString DataModule::typeCode() const {
    return ::typeCode(config.EventTypeNumber);
}

QString DataModule::eventSuffix() const {
    return ::eventSuffix(config.EventNumber);
}

QString DataModule::fileKey() const {
    return ::fileKey(config.EventTypeNumber, config.EventNumber);
}

QString DataModule::eventFile(const QString& letter) const {
    return EventFile_Name(folder, letter, config.EventTypeNumber, config.EventNumber);
}
