#pragma once

#include "event/event_record.h"

#include <QString>

// The event data file: 60 lines, one field per line, unquoted, in field order.

struct EventDataParse {
    int linesRead = 0; // fields taken from the text, from the first
    QString name;      // line 1, when it was read
    bool complete() const { return linesRead == kEventFieldCount; }
};

// Takes the text's lines into the record in order; a text with fewer than 60 lines
// fills the fields it has and leaves the others as they were.
EventDataParse parseEventData(const QString& text, EventRecord& record);
// The file's text: the event name, then the other 59 fields, each ended by CR LF.
QString serializeEventData(const EventRecord& record, const QString& eventName);

// An event data file larger than this is not one the program wrote.
inline constexpr qint64 kMaxEventFileBytes = 1024 * 1024;
