#pragma once

#include "event/event_record.h"
#include "guests/guest_list.h"

#include <QString>
#include <QStringList>

// A long but realistic event and guest: the builder checks that every library wording
// fits its default paper when filled in with them, and the proofreading tool prints the
// wordings with them. Names and places are long enough to show a wording that only fits
// short ones, but no longer than real invitations carry.

// The sample event of one event type: the same date, times and places for every type,
// and the name fields filled as that type uses them.
EventRecord sampleEvent(const QString& typeCode);

// One invited couple at table 7.
GuestList sampleGuests();

// The individual names of the sample guest, for individual name cards.
QStringList sampleIndividualNames();
