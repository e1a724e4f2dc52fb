#pragma once

#include "event/event_data.h"

class DataModule;

// Reads the current event's data file into the record, loads the event type (which
// updates the main screen's buttons) and sets the event name from line 1. A missing
// or damaged file is reported and the fields not read keep their values. Returns
// false only when the application ended (a broken event-type list).
bool EventData_Get(DataModule& dm);

// Writes all 60 fields to the current event's data file; line 1 is the event name.
// A file that cannot be written is reported; returns whether it was written.
bool EventData_Put(DataModule& dm);
