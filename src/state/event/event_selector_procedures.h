#pragma once

#include "event/event_selector.h"

#include <functional>
#include <optional>
#include <QPoint>

class DataModule;

// Opening the event selector: every type of the event-type list with its event's name
// and guest list. Nothing when the list is unusable (the user has been told; a wrong
// product number ends the application).
std::optional<EventSelector> EventSelector_Load(DataModule& dm);

// A type's own guest list file, read whole.
GuestListGlance EventSelector_GlanceList(const DataModule& dm, int typeNumber);

enum class SelectorDone { Switched, StayOpen };

// Done: settles the guest list (asking first where a list would be lost), makes the
// chosen type current, names its event and loads its record, ensemble and paper stock.
// StayOpen when the user said No or nothing could be changed; then nothing has changed.
// status shows the step under way ("LOADING GUEST LIST" ...).
SelectorDone EventSelector_Done(DataModule& dm, const EventSelector& selector,
                                const QString& typedName,
                                const std::function<void(const QString&)>& status = {});

// Cancel: the main screen's buttons as they were; nothing else changes.
void EventSelector_Cancel(DataModule& dm);

// Both ways out: the main screen takes the selector's position (twips), and the
// settings are saved.
void EventSelector_Close(DataModule& dm, QPoint positionTwips);
