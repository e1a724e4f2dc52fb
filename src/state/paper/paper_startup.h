#pragma once

#include "paper/item_assignments.h"
#include "paper/stationery_faces.h"

class DataModule;

// Start-up and restore: the catalogue header, the event's ensemble file, then the
// catalogue again with the chosen design. A new installation has no ensemble file
// yet; it gets the master copy without the message meant for a lost file, lettered in
// the face its event type starts on.
void PaperStock_Load(DataModule& dm, bool newInstallation);

// The stationery faces of the installation; an empty list when the file is missing or
// unreadable (the lettering choice then offers every font alone).
StationeryFaces StationeryFaces_Read(const DataModule& dm);
