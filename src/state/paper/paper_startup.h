#pragma once

#include "paper/item_assignments.h"

class DataModule;

// Start-up and restore: the catalogue header, the event's ensemble file, then the
// catalogue again with the chosen design. A new installation has no ensemble file
// yet; it gets the master copy without the message meant for a lost file.
void PaperStock_Load(DataModule& dm, bool newInstallation);
