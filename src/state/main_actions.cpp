#include "state/main_actions.h"

#include "state/data_module.h"
#include "state/guest_list_file.h"

void MainScreen_Activate(DataModule& dm) {
    // Reading also makes the Place Card List follow the list's individual names.
    GuestList_Read(dm);
}

void EnsembleButton_Press(DataModule& dm, int item) {
    dm.shell.CurrentItem = item;
    dm.shell.CurrentLayout = item >= 0 && item < 10 ? dm.ensemble.item_layout[size_t(item)] : 1;
    dm.shell.CurrentArea = 1;
}

void ReportButton_Press(DataModule& dm, int reportKind) {
    dm.shell.ReportKind = reportKind;
}
