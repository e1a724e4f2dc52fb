/*
 * Computes the main screen's buttons for an event type. The five data buttons get fixed captions,
 * with date and location enabled only when the type has them. The eleven ensemble buttons are
 * shown for the type's items and enabled only when the paper stock holds and, for the first ten,
 * the item has a layout other than 0 or "None".
 */
#include "shell/main_buttons.h"

namespace {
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
    // Event types with guests get a guest list; others get a mailing list.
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
        // The assignments array covers ten items, so item 10 skips the layout test.
        if (i < 10) {
            const auto& a = assignments[i];
            if (a.layout == 0 || a.layoutName == QLatin1String("None"))
                b.doit[i].enabled = false;
        }
    }
    return b;
}
