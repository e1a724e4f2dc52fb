#pragma once

#include "event/event_selector.h"
#include "guests/guest_file.h"

#include <optional>
#include <vector>

// The event selector's side of the guest list files: looking at another event's list
// without loading it, copying it, and starting a list afresh.

// A list read whole: nothing (no file) is Missing; a text the parser refuses is
// Unreadable, whatever its header counts.
GuestListGlance glanceGuestFile(const std::optional<QString>& text, bool present);

// The one guest a new or cleared list holds.
bool isSampleGuest(const GuestRecord& guest);

// Another event's guests as the copy takes them: who they are and how to reach them
// stay; what belonged to that event (status, attendance, table, gift, thank-you) goes.
// An older file's inner envelopes are filled as reading the current list fills them,
// here in the copy only.
std::vector<GuestRecord> guestsForCopy(const GuestFileContent& source);

// A cleared list: one sample guest.
std::vector<GuestRecord> clearedGuestList();
