#pragma once

class DataModule;

// Enables, shows and relabels the main screen's buttons; tells the user when the
// paper stock failed.
void EnsembleButtons_Update(DataModule& dm);
