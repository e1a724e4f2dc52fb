#pragma once

#include "event/event_record.h"

#include <QString>

class DataModule;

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

// Reads the current event's data file into the record, loads the event type (which
// updates the main screen's buttons) and sets the event name from line 1. A missing
// or damaged file is reported and the fields not read keep their values. Returns
// false only when the application ended (a broken event-type list).
bool EventData_Get(DataModule& dm);
// Writes all 60 fields to the current event's data file; line 1 is the event name.
// A file that cannot be written is reported; returns whether it was written.
bool EventData_Put(DataModule& dm);
