/*
 * Rebuilds the main screen's button state from the event type and item assignments, then calls the
 * listener if one is set.
 */
#include "state/ensemble_buttons.h"

#include "paper/item_assignments.h"
#include "platform/ui.h"
#include "shell/main_buttons.h"
#include "state/data_module.h"

void EnsembleButtons_Update(DataModule& dm) {
    // The stored item assignments are not recomputed on this path, and the listener hears of the
    // change before the message box opens.
    if (dm.shell.PaperStockFailed) {
        // The buttons still follow the event type (captions, which are shown); only the
        // ensemble buttons go dark.
        dm.shell.buttons = mainButtonsFor(dm.eventType, dm.shell.itemAssignments, true,
                                          dm.shell.buttons.eventSelectorVisible);
        if (dm.mainButtonsChanged)
            dm.mainButtonsChanged();
        dm.ui.message(QStringLiteral("The Wording buttons are inactive! You need to\r\n"
                                     "select a paper stock AND to assign each Ensemble\r\n"
                                     "to the paper stock!"),
                      QStringLiteral("SELECT YOUR ENSEMBLE PAPER STOCK AND LAYOUTS"),
                      MsgIcon::Information);
        return;
    }
    // Assignments come first because the buttons are built from them; eventSelectorVisible is
    // carried over so that the rebuild keeps it.
    dm.shell.itemAssignments = itemAssignments(dm.paper, dm.ensemble);
    dm.shell.buttons = mainButtonsFor(dm.eventType, dm.shell.itemAssignments, false,
                                      dm.shell.buttons.eventSelectorVisible);
    if (dm.mainButtonsChanged)
        dm.mainButtonsChanged();
}
