#pragma once

#include "event/event_type.h"
#include "shell/shell_state.h"

// The main screen's buttons for an event type and paper assignment (a failed paper
// stock is handled by the caller: every ensemble button is then disabled).
MainButtons mainButtonsFor(const EventType& type, const std::array<ItemAssignment, 10>& assignments,
                           bool paperStockFailed, bool eventSelectorVisible);
