#pragma once

#include "paper/ensemble_config.h"
#include "state/wording_state.h"

class DataModule;

// The wording choices travel in the event's ensemble file: these move them between
// the file's values and the wording state.
WordingSelections wordingSelectionsOf(const EnsembleConfig& c);
void putWordingSelections(const WordingSelections& s, bool invitationSaved, EnsembleConfig& c);

// Stores the current choices in the ensemble configuration and writes its file.
bool WordingSelections_Store(DataModule& dm);
