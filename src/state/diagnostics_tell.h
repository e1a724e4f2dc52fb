#pragma once

#include "platform/diagnostics.h"
#include "platform/ui.h"

// Tells the user what the lower layers found: one message per distinct diagnostic, with
// how often it came when more than once (a print run over many guests).
void Diagnostics_Tell(Ui& ui, const Diagnostics& diagnostics);
