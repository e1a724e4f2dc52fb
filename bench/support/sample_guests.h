#pragma once

#include "event/event_type.h"
#include "guests/guest_record.h"

#include <vector>

// A realistic guest list for the benchmarks: every field filled, two individual names
// each, a mix of statuses and sides. With reversed, the last names come in reverse
// order, so that a sort has work to do.
std::vector<GuestRecord> sampleGuests(int count, bool reversed = false);

// A wedding with every paper, guest list and count switched on, as the benchmarks' events.
EventType weddingEventType();
