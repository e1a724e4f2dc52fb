/*
 * Converts between the text of the 60-line event data file and an EventRecord, with line i holding
 * field i. parseEventData copies lines in field order and reports how many it took;
 * serializeEventData writes them back, putting the given event name in place of field 0.
 */
#include "event/event_data.h"

#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

EventDataParse parseEventData(const QString& text, EventRecord& record) {
    EventDataParse result;
    LineReader lines(text);
    for (int i = 0; i < kEventFieldCount; ++i) {
        auto line = lines.next();
        if (!line)
            break;
        if (i == EventField::EventName)
            result.name = *line;
        record.fields[i] = *line;
        // Counts only the lines actually read, so complete() holds only when all 60 arrived; any
        // lines past the 60th are left unread.
        result.linesRead = i + 1;
    }
    return result;
}

QString serializeEventData(const EventRecord& record, const QString& eventName) {
    QString out;
    for (int i = 0; i < kEventFieldCount; ++i) {
        // Field 0 comes from eventName, not from the record, so a renamed event is written without
        // changing the record.
        out += i == EventField::EventName ? eventName : record.fields[i];
        out += QLatin1String(kCrLf);
    }
    return out;
}
