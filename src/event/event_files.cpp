/*
 * Builds the names of per-event files from a two-digit type code and a three-digit event number.
 */
#include "event/event_files.h"

#include "platform/app_folder.h"

#include <QDir>

QString typeCode(int eventTypeNumber) {
    // Zero-padded to width 2, so type 1 gives "01"; arg never cuts a longer number, so 123 gives
    // "123".
    return QStringLiteral("%1").arg(eventTypeNumber, 2, 10, QLatin1Char('0'));
}

QString eventSuffix(int eventNumber) {
    // Event number 12 gives ".012".
    return QStringLiteral(".%1").arg(eventNumber, 3, 10, QLatin1Char('0'));
}

QString fileKey(int eventTypeNumber, int eventNumber) {
    return typeCode(eventTypeNumber) + eventSuffix(eventNumber);
}

QString EventFile_Name(const AppFolder& folder, const QString& letter, int eventTypeNumber,
                       int eventNumber) {
    // Example: letter "E", type 1 and event 0 give "E01.000" inside the folder's data() directory.
    return QDir(folder.data()).filePath(letter + fileKey(eventTypeNumber, eventNumber));
}
