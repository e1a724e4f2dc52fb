/*
 * Reads and writes the current event's E file, whose first line is the event name. EventData_Get
 * reports each read problem in its own message, then loads the event type. Only when that succeeds
 * does it overwrite the event name in config and in the record. EventData_Put copies the config
 * name into the record and writes the file atomically.
 */
#include "state/event/event_store.h"

#include "event/event_data.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/event/event_types_get.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
void techSupportMessage(DataModule& dm, const QString& description) {
    dm.ui.message(QStringLiteral("Call Tech Support to report this error!"),
                  QStringLiteral("MODULE: EventData_Get ERROR > ") + description, MsgIcon::Critical,
                  MsgButtons::Ok);
}
} // namespace

bool EventData_Get(DataModule& dm) {
    // Stays empty unless the file parsed, so a missing, oversized or unreadable file ends with an
    // empty event name.
    QString name;
    {
        // The busy guard closes with this block, before EventTypes_Get opens its own.
        BusyGuard busy(dm.ui);
        const QString path = dm.eventFile(QStringLiteral("E"));
        if (!QFileInfo::exists(path)) {
            dm.ui.message(
                QStringLiteral("Please reenter all your EVENT data (names, locations, date, etc.)"),
                QStringLiteral("Missing or Corrupted Event Data File"), MsgIcon::Critical,
                MsgButtons::Ok);
        } else if (QFileInfo(path).size() > kMaxEventFileBytes) {
            techSupportMessage(dm, QStringLiteral("the file %1 is too large to be event data")
                                       .arg(QDir::toNativeSeparators(path)));
        } else if (auto text = readTextFile(path, kMaxEventFileBytes)) {
            // An incomplete parse still keeps the name and the fields it got; the message gives
            // the count, for example 40 of kEventFieldCount lines.
            const EventDataParse parsed = parseEventData(*text, dm.event);
            name = parsed.name;
            if (!parsed.complete())
                techSupportMessage(dm, QStringLiteral("Input past end of file (%1 of %2 lines)")
                                           .arg(parsed.linesRead)
                                           .arg(kEventFieldCount));
        } else {
            techSupportMessage(
                dm,
                QStringLiteral("the file %1 cannot be read").arg(QDir::toNativeSeparators(path)));
        }
    }
    // On failure the config's event name is left as it was.
    if (!EventTypes_Get(dm))
        return false;
    dm.config.EventName = name;
    dm.event[EventField::EventName] = name;
    return true;
}

bool EventData_Put(DataModule& dm) {
    // Set from config before serializing, so the record and the file hold the same name.
    dm.event[EventField::EventName] = dm.config.EventName;
    const QString path = dm.eventFile(QStringLiteral("E"));
    QDir().mkpath(QFileInfo(path).path());
    QString reason;
    if (writeTextFileAtomic(path, serializeEventData(dm.event, dm.config.EventName), &reason))
        return true;
    dm.ui.message(
        QStringLiteral("Your event data could not be saved in\r\n") +
            QDir::toNativeSeparators(path) + QStringLiteral("\r\n(") + reason +
            QStringLiteral(")\r\n\r\nCheck that the disk is not full or write-protected."),
        QStringLiteral("MODULE: EventData_Put ERROR > the file cannot be written"),
        MsgIcon::Critical, MsgButtons::Ok);
    return false;
}
