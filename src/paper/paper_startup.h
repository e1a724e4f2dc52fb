#pragma once

#include "shell/shell_state.h"

#include <array>

class DataModule;
struct EnsembleConfig;
struct PaperDesign;

// Start-up and restore: the catalogue header, the event's ensemble file, then the
// catalogue again with the chosen design. A new installation has no ensemble file
// yet; it gets the master copy without the message meant for a lost file.
void PaperStock_Load(DataModule& dm, bool newInstallation);

// What the main screen's ensemble buttons need of the paper: each item's layout and
// that layout's name.
std::array<ItemAssignment, 10> itemAssignments(const PaperDesign& design,
                                               const EnsembleConfig& ensemble);
