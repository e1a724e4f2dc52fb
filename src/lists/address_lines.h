#pragma once

#include "event/event_record.h"
#include "guests/guest_record.h"

#include <QStringList>

// How the lines of an address block line up on an envelope or a label.
enum class AddressStyle { Block = 0, Centered = 1, Indented = 2 };

// "Block", "Centered" or "Indented".
QString addressStyleName(AddressStyle style);

// Drops empty lines so the rest close up.
QStringList closeUpLines(const QStringList& lines);

// The guest's name and address, closed up.
QStringList guestAddressLines(const GuestRecord& guest);
// The event's four return address lines, closed up.
QStringList returnAddressLines(const EventRecord& event);
// The inner envelope's name: split at its first "/" into two trimmed lines, or one line.
QStringList innerEnvelopeLines(const GuestRecord& guest);
