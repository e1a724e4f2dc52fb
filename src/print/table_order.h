#pragma once

#include "guests/guest_list.h"
#include "print/print_quantities.h"

// Puts a personalised run's entries in table order, so that place cards come off the
// printer table by table: by the guest's table number, then as the list had them; a
// table given by name after the numbered ones (by name); guests without a table last.
void orderByTable(PrintEntries& entries, const GuestList& guests);
