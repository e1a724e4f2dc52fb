#include "state/ensemble_item.h"

#include "state/data_module.h"

void EnsembleButton_Press(DataModule& dm, int item) {
    dm.shell.CurrentItem = item;
    // Items outside 0..9 get layout 1 without indexing item_layout; item 10 gives 1.
    dm.shell.CurrentLayout = item >= 0 && item < 10 ? dm.ensemble.item_layout[size_t(item)] : 1;
    dm.shell.CurrentArea = 1;
}

void ReportButton_Press(DataModule& dm, int reportKind) {
    dm.shell.ReportKind = reportKind;
}
