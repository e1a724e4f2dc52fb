#include "state/shell/main_actions.h"

#include "state/data_module.h"
#include "state/guests/guest_list_file.h"

void MainScreen_Activate(DataModule& dm) {
    // Reading also makes the Place Card List follow the list's individual names.
    GuestList_Read(dm);
}
