/*
 * Works out the main screen's button state from the event type and the paper assignment, and
 * applies it. EnsembleButtons_Update normally rebuilds the assignments from the paper and
 * ensemble, then the buttons. When the paper stock failed, it rebuilds the buttons with every
 * ensemble button disabled, keeps the previous assignments and tells the user why. In both cases
 * the event selector keeps its current visibility, and the optional mainButtonsChanged callback is
 * called.
 */
#include "shell/ensemble_buttons.h"

#include "paper/paper_startup.h"
#include "platform/ui.h"
#include "shell/data_module.h"

namespace {
// Ensemble captions by item index; items 4 and 9 are renamed for events without wedding papers.
const char* const kDoitCaptions[kEnsembleItemCount] = {
    "Invitations",    "Announcements",   "Respond Cards", "Reception Cards",
    "Pew Cards",      "Direction Cards", "Place Cards",   "Thank You Notes",
    "Informal Notes", "At Home Cards",   "Event Program"};
} // namespace

MainButtons mainButtonsFor(const EventType& type, const std::array<ItemAssignment, 10>& assignments,
                           bool paperStockFailed, bool eventSelectorVisible) {
    MainButtons b;
    b.eventSelectorVisible = eventSelectorVisible;
    b.eventFrameCaption = type.name + QStringLiteral(" . . .");
    b.main[0].caption = QStringLiteral("Names");
    b.main[1].caption = QStringLiteral("Date / Time");
    b.main[2].caption = QStringLiteral("Location");
    b.main[3].caption = QStringLiteral("Addresses");
    b.main[4].caption =
        type.hasGuests() ? QStringLiteral("Guest List") : QStringLiteral("Mailing List");
    b.main[1].enabled = type.hasDateLocation();
    b.main[2].enabled = type.hasDateLocation();

    for (int i = 0; i < kEnsembleItemCount; ++i)
        b.doit[i].caption = QString::fromLatin1(kDoitCaptions[i]);
    if (!type.hasWeddingPapers()) {
        b.doit[4].caption = QStringLiteral("Name Cards");
        b.doit[9].caption = QStringLiteral("Address Cards");
    }
    for (int i = 0; i < kEnsembleItemCount; ++i) {
        if (paperStockFailed) {
            // Everything else keeps its state; only the ensemble buttons go dark.
            b.doit[i].enabled = false;
            b.doit[i].visible = type.hasItem(i);
            continue;
        }
        b.doit[i].visible = type.hasItem(i);
        b.doit[i].enabled = type.hasItem(i);
        // Only the first ten items have an assignment, so the eleventh, Event Program, is enabled
        // by its event type alone.
        if (i < 10) {
            const auto& a = assignments[i];
            // A layout of 0, or one named "None", leaves the item shown but disabled.
            if (a.layout == 0 || a.layoutName == QLatin1String("None"))
                b.doit[i].enabled = false;
        }
    }
    return b;
}

void EnsembleButtons_Update(DataModule& dm) {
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
    // The assignments are stored before the buttons are built, so the shell's state and the
    // buttons agree.
    dm.shell.itemAssignments = itemAssignments(dm.paper, dm.ensemble);
    dm.shell.buttons = mainButtonsFor(dm.eventType, dm.shell.itemAssignments, false,
                                      dm.shell.buttons.eventSelectorVisible);
    if (dm.mainButtonsChanged)
        dm.mainButtonsChanged();
}
