#pragma once

#include "guests/guest_list.h"
#include "print/personalise.h"

#include <array>
#include <QString>
#include <QStringList>

// What the print screen works out from the guest list before anything prints: the counts
// it shows, how many papers and sheets the item needs, the advice it gives, and the
// lists a personalised print runs over.

// The personalising tags the shown wording holds.
struct GuestTags {
    bool guestName = false;      // [GRN]
    bool tableNumber = false;    // [GTN]
    bool individualName = false; // [GIN], or the name-card heading
    bool perGuest = false;       // the reply code [RCD], or the reply QR code on the cards
    bool personalised() const { return guestName || tableNumber || individualName || perGuest; }
};

struct PrintCounts {
    int total = 0;
    int invited = 0;
    int announcementOnly = 0;
    int receptionOnly = 0;
    int underConsideration = 0;
    int giftsReceived = 0;
    int thankYousSent = 0;
    int attendingEvent = 0;     // the sum of attending_event
    int attendingReception = 0; // the sum of attending_reception
    int placeCards = 0;         // cards a place-card wording prints
};

// Invited guests who come: to the reception when the event has one, else to the event.
bool attendsForPlaceCards(const GuestRecord& guest, bool hasReception);

PrintCounts countGuests(const GuestList& guests, const GuestTags& tags, bool hasReception);

// A message for the user, as the screen shows it (information icon).
struct PrintAdvisory {
    QString title;
    QString text;
};

// The print screen's count labels, quantity and sheets for one item.
struct PrintQuantities {
    std::array<QString, 7> tote;     // lbl_tote(0..6)
    std::array<bool, 7> toteShown{}; // which of them show
    std::array<QString, 6> info;     // lbl_info(0..5); 2 is not used
    std::array<bool, 6> infoShown{};
    int cardsPerSheet = 0;
    int quantity = 0;     // papers to print
    int sheetsNeeded = 0; // never below 0
    QList<PrintAdvisory> advisories;
    QString error; // a layout without cards: nothing can print on it
};

struct QuantityContext {
    int item = 0;
    QString itemName;   // singular ("Invitation")
    QString eventTitle; // the event type's title ("Wedding")
    bool hasReception = true;
    int rows = 0;
    int columns = 0;
};

PrintQuantities checkGuestList(const QuantityContext& context, const PrintCounts& counts,
                               const GuestTags& tags);

// The entries a personalised print chooses from, in guest-list order, and the print list.
struct PrintEntries {
    QString selectLine; // "SELECT NAME" or "SELECT GUEST": each selection box's first line
    QStringList entries;
    PrintList list; // guests (and names) aligned with the entries
};

PrintEntries buildPrintLists(int item, const GuestList& guests, const GuestTags& tags,
                             bool hasReception);

// How many selection boxes the sheet uses: one per card, at most ten.
int selectionBoxesShown(int cardsPerSheet);

// ALL NAMES from the entry at index (0-based): where the run starts and how many sheets
// are left.
struct StartChoice {
    int printPosition = 1;
    int sheetsNeeded = 0;
};
StartChoice startFrom(int index, int entryCount, int cardsPerSheet);
