#pragma once

#include "state/ensemble_item.h"

class DataModule;

// Every activation of the main screen: re-reads what other screens may have changed
// (the guest list, and with it whether the Place Card List has names to print).
void MainScreen_Activate(DataModule& dm);
