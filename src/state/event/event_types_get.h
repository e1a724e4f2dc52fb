#pragma once

#include "event/event_type.h"
#include "platform/ui.h"

class DataModule;

// Loads the current event type from the event-type list into the data module, shows
// or hides the Event Selector, and updates the main screen's buttons. Ends the
// application (through Ui::terminate) when the list is invalid or lacks the current
// type; returns whether the current type was loaded.
bool EventTypes_Get(DataModule& dm);

// Every type of the list, for the event selector; empty when the list is unusable.
QVector<EventType> EventTypes_ReadAll(const DataModule& dm);
// The list as far as it could be read (see EventTypeList).
EventTypeList EventTypes_ReadList(const DataModule& dm);

// "You must re-install ...": the message of a list that is missing or corrupted.
void EventTypes_ReinstallMessage(DataModule& dm, MsgIcon icon);
