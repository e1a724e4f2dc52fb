#pragma once

#include "event/event_record.h"
#include "event/event_type.h"

#include <array>
#include <QString>

// What the names, locations and addresses screens store, without the screens.

// A box's text as it is stored: trimmed of surrounding blanks. A pasted line break
// becomes a blank, since each field is one line of the event data file.
QString entryText(const QString& boxText);

// The record field of a name code (BGN to ETM); -1 for any other code.
int nameFieldIndex(const QString& code);

// The names screen's closing: every name field is emptied, then each used row of the
// event type stores its box's text into the field with its code.
void storeNameFields(EventRecord& record, const EventType& type,
                     const std::array<QString, kNameFieldCount>& boxTexts);

// Four boxes store into four consecutive fields starting at the first.
void storeBlock(EventRecord& record, EventField::Index first,
                const std::array<QString, 4>& boxTexts);
