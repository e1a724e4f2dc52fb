/*
 * Works out what the print screen shows for one ensemble item before printing: guest counts, the
 * count labels, the print quantity, the sheets needed, the advice messages, and the entry lists a
 * personalised run picks from. countGuests turns the guest list into PrintCounts, and
 * checkGuestList consumes them. checkGuestList checks the card layout, then hands the item number
 * to one per-item helper that fills labels, quantity and advisories. Each helper reports whether
 * it set the sheet count itself; if not, the count is computed from the quantity, and sheetInfo
 * then writes the per-sheet lines from the final figures. buildPrintLists separately picks guests
 * by status, or by place-card attendance, in guest-list order.
 */
#include "print/print_quantities.h"

#include "platform/num_text.h"
#include "wording/wording_line.h"

namespace {
// Ceiling division, so a part-filled sheet still counts: 25 cards at 4 per sheet gives (25 + 3) /
// 4 = 7. A zero or negative quantity or card count gives 0 sheets.
int sheetsFor(int quantity, int cardsPerSheet) {
    if (cardsPerSheet <= 0 || quantity <= 0)
        return 0;
    return (quantity + cardsPerSheet - 1) / cardsPerSheet;
}

// Only exactly 1 stays singular, so 0 cards reads "Cards".
QString plural(const QString& name, int n) {
    return n == 1 ? name : name + QLatin1Char('s');
}

// Joined with CRLF; an empty part becomes a blank line between paragraphs.
QString lines(std::initializer_list<QString> parts) {
    return QStringList(parts).join(QStringLiteral("\r\n"));
}

const QString kUpToDate = QStringLiteral("Make sure your Guest List is up-to-date since");

// The labels items 0, 2, 3, 4, 5 and 9 share.
void inviteLabels(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n) {
    q.tote[0] = QStringLiteral("Invite: ") + numText(qint64(n.invited)) +
                QStringLiteral("    Maybe: ") + numText(qint64(n.underConsideration));
    q.tote[1] = QStringLiteral("Announce Only: ") + numText(qint64(n.announcementOnly));
    q.tote[6] = QStringLiteral("Reception Only: ") + numText(qint64(n.receptionOnly));
    q.tote[2] = QStringLiteral("Guest List Total: ") + numText(qint64(n.total));
    q.tote[3] = c.eventTitle + QStringLiteral(": ") + numText(qint64(n.attendingEvent));
    q.tote[4] = QStringLiteral("Reception: ") + numText(qint64(n.attendingReception));
    q.toteShown = {true, true, true, true, true, false, c.hasReception};
}

QString invitedAdvisory(const PrintCounts& n, const QString& defaultsTo) {
    return lines(
        {QStringLiteral("INVITED GUESTS: ") + numText(qint64(n.invited)),
         QStringLiteral("GUESTS UNDER CONSIDERATION: ") + numText(qint64(n.underConsideration)),
         QStringLiteral("TOTAL GUEST LIST: ") + numText(qint64(n.total)), QString(), kUpToDate,
         QStringLiteral("the print quantity will default to ") + defaultsTo});
}

// Label 0 names individual name cards when [GIN] is used. Label 3 counts reception attendance when
// there is one, else attendance at the event. The quantity is always the place-card count from
// countGuests.
void placeCardQuantities(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n,
                         const GuestTags& tags) {
    const QString title = c.eventTitle;
    q.tote[0] = (tags.individualName ? QStringLiteral("Individual Name Cards: ")
                                     : QStringLiteral("Place Card Count: ")) +
                numText(qint64(n.placeCards));
    q.tote[1] = QStringLiteral("Guest List Total: ") + numText(qint64(n.total));
    q.tote[3] = c.hasReception
                    ? QStringLiteral("Reception Count: ") + numText(qint64(n.attendingReception))
                    : title + QStringLiteral(" Count: ") + numText(qint64(n.attendingEvent));
    q.toteShown = {true, true, false, true, false, false, false};
    q.quantity = n.placeCards;
    // The two advisories are independent, so a wording with both a guest or table tag and [GIN]
    // pushes two messages.
    if (tags.guestName || tags.tableNumber) {
        QStringList t{QStringLiteral("PLACE CARD COUNT: ") + numText(qint64(n.placeCards)),
                      QString(),
                      kUpToDate,
                      QStringLiteral("the print quantity will default to PLACE CARD COUNT."),
                      QString(),
                      QStringLiteral("The COUNT is determined if you make an entry in")};
        if (c.hasReception)
            t << QStringLiteral("the 'Guest Response - Reception' box on the Guest List!")
              << QStringLiteral("This indicates that the Guest is attending the Reception.");
        else
            t << QStringLiteral("the 'Guest Response - ") + title +
                     QStringLiteral("' box on the Guest List!")
              << QStringLiteral("This indicates that the Guest is attending the ") + title +
                     QStringLiteral(".");
        t << QString() << QStringLiteral("(One Card for each Listed Guest or Couple.)");
        q.advisories.push_back(
            {c.itemName + QStringLiteral(" PRINT ADVISORY"), t.join(QStringLiteral("\r\n"))});
    }
    if (tags.individualName) {
        QStringList t{QStringLiteral("INDIVIDUAL NAME CARD COUNT: ") +
                      numText(qint64(n.placeCards))};
        t << (c.hasReception ? QStringLiteral("ATTENDING RECEPTION COUNT: ") +
                                   numText(qint64(n.attendingReception))
                             : QStringLiteral("ATTENDING ") + title.toUpper() +
                                   QStringLiteral(" COUNT: ") + numText(qint64(n.attendingEvent)));
        t << QString()
          << QStringLiteral("Make sure the Individual Names for each Guest are up-to-date.")
          << QStringLiteral("The print quantity is the INDIVIDUAL NAME CARD COUNT and")
          << QStringLiteral("one card will be printed for each Individual Name.") << QString()
          << QStringLiteral(" You can select Individual Names for selective printing.");
        q.advisories.push_back(
            {c.itemName + QStringLiteral(" PRINT ADVISORY"), t.join(QStringLiteral("\r\n"))});
    }
}
} // namespace

// Only Invited guests count, and only with a positive attending number for the reception when the
// event has one, otherwise for the event itself.
bool attendsForPlaceCards(const GuestRecord& guest, bool hasReception) {
    if (guest.status != GuestStatus::Invited)
        return false;
    return (hasReception ? guest.attending_reception : guest.attending_event) > 0;
}

PrintCounts countGuests(const GuestList& guests, const GuestTags& tags, bool hasReception) {
    // Status, gift and attendance figures come from counts(), but the total comes from
    // guest_count().
    const GuestCounts c = guests.counts();
    PrintCounts n;
    n.total = guests.guest_count();
    n.underConsideration = c.byStatus[GuestStatus::UnderConsideration];
    n.invited = c.byStatus[GuestStatus::Invited];
    n.announcementOnly = c.byStatus[GuestStatus::AnnouncementOnly];
    n.receptionOnly = c.byStatus[GuestStatus::ReceptionOnly];
    n.giftsReceived = c.giftsReceived;
    n.thankYousSent = c.thankYousSent;
    n.attendingEvent = c.attendingEvent;
    n.attendingReception = c.attendingReception;
    // Individual names take precedence: the guest adds indv_count cards. Otherwise a guest or
    // table tag adds one card per record. With none of those tags, placeCards stays 0.
    for (const GuestRecord& g : guests.records) {
        if (!attendsForPlaceCards(g, hasReception))
            continue;
        // A guest's name or table: one card for each attending guest.
        if (tags.individualName)
            n.placeCards += g.indv_count;
        else if (tags.guestName || tags.tableNumber)
            n.placeCards += 1;
    }
    return n;
}

namespace {
// Each item's quantities below return whether they fixed the sheet count themselves.
bool announcementQuantities(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n) {
    inviteLabels(q, c, n);
    // Hides the attendance labels; index 5 was already hidden by inviteLabels.
    q.toteShown[3] = q.toteShown[4] = q.toteShown[5] = false;
    q.quantity = n.announcementOnly;
    // The advisory appears only when the invited count differs from the list total.
    if (n.invited != n.total)
        q.advisories.push_back(
            {c.itemName + QStringLiteral(" PRINT ADVISORY"),
             lines({QStringLiteral("ANNOUNCEMENTS ONLY: ") + numText(qint64(n.announcementOnly)),
                    QStringLiteral("TOTAL GUEST LIST: ") + numText(qint64(n.total)), QString(),
                    kUpToDate,
                    QStringLiteral("the print quantity will default to ANNOUNCEMENTS ONLY.")})});
    return false;
}

bool receptionCardQuantities(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n) {
    inviteLabels(q, c, n);
    // Falls back to invited guests when nobody is reception-only. For example, 0 reception-only
    // and 80 invited gives a quantity of 80, and the advisory then defaults to INVITED GUESTS.
    q.quantity = n.receptionOnly > 0 ? n.receptionOnly : n.invited;
    if (n.receptionOnly != n.total) {
        QString text;
        if (n.receptionOnly > 0)
            text = QStringLiteral("RECEPTION ONLY GUESTS: ") + numText(qint64(n.receptionOnly)) +
                   QStringLiteral("\r\n");
        text += invitedAdvisory(n, n.receptionOnly > 0 ? QStringLiteral("RECEPTION ONLY GUESTS.")
                                                       : QStringLiteral("INVITED GUESTS."));
        q.advisories.push_back({c.itemName + QStringLiteral(" PRINT ADVISORY"), text});
    }
    return false;
}

bool pewCardQuantities(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n) {
    inviteLabels(q, c, n);
    q.quantity = n.invited;
    // Always one sheet whatever the quantity; returning true stops checkGuestList from recomputing
    // it.
    q.sheetsNeeded = 1;
    q.advisories.push_back(
        {c.itemName + QStringLiteral(" PRINT ADVISORY"),
         q.cardsPerSheet > 1
             ? lines({QStringLiteral("You need to specify the number of Pew Cards you want "
                                     "printed."),
                      QStringLiteral("Remember that the sheet contains multiple cards.")})
             : QStringLiteral("You need to specify the number of Pew Cards you want "
                              "printed.")});
    return true;
}

// Thank You Notes and Informal Notes.
bool noteQuantities(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n) {
    q.tote[0] = QStringLiteral("Invited: ") + numText(qint64(n.invited));
    q.tote[1] = QStringLiteral("Gifts Received: ") + numText(qint64(n.giftsReceived));
    q.tote[2] = QStringLiteral("Thanks/Notes Sent: ") + numText(qint64(n.thankYousSent));
    q.toteShown = {true, true, true, false, false, false, false};
    // Thank-yous are counted over every guest; the difference never goes below 0.
    q.quantity = std::max(0, n.invited - n.thankYousSent);
    bool sheetsFixed = false;
    // With nothing left to send, sheets fall back to invited guests by floor division: 50 invited
    // at 4 per sheet gives 12 sheets with a quantity of 0. cardsPerSheet is positive here because
    // checkGuestList returns before dispatch otherwise.
    if (q.quantity < 1) {
        q.sheetsNeeded = n.invited / q.cardsPerSheet;
        sheetsFixed = true;
    }
    q.advisories.push_back(
        {c.itemName + QStringLiteral(" PRINT ADVISORY"),
         lines({QStringLiteral("INVITED GUESTS: ") + numText(qint64(n.invited)),
                QStringLiteral("GIFTS RECEIVED: ") + numText(qint64(n.giftsReceived)),
                QStringLiteral("THANK YOUS or NOTES marked as SENT: ") +
                    numText(qint64(n.thankYousSent)),
                QString(), kUpToDate,
                QStringLiteral("the print quantity will default to the DIFFERENCE."), QString(),
                QStringLiteral("You can override the print count when ready to print!")})});
    return sheetsFixed;
}

bool atHomeCardQuantities(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n) {
    inviteLabels(q, c, n);
    // The quantity defaults to invited guests, and the check-the-count advisory is always added.
    q.quantity = n.invited;
    q.advisories.push_back(
        {c.itemName + QStringLiteral(" PRINT ADVISORY"),
         lines({QStringLiteral("You need to check the number of At Home (New Address) Cards "
                               "you want printed."),
                QStringLiteral("Remember that the sheet contains multiple cards.")})});
    return false;
}

// Invitations, Respond Cards and Direction Cards.
bool invitedQuantities(PrintQuantities& q, const QuantityContext& c, const PrintCounts& n) {
    inviteLabels(q, c, n);
    q.quantity = n.invited;
    // The advisory is added only when invited guests are not the whole list.
    if (n.invited != n.total)
        q.advisories.push_back({c.itemName + QStringLiteral(" PRINT ADVISORY"),
                                invitedAdvisory(n, QStringLiteral("INVITED GUESTS."))});
    return false;
}

// The per-sheet and sheets-needed lines under the counts.
void sheetInfo(PrintQuantities& q, const QuantityContext& c, const GuestTags& tags) {
    // Item 6 with individual names counts "Name Card" papers rather than the item name.
    const QString paper =
        c.item == 6 && tags.individualName ? QStringLiteral("Name Card") : c.itemName;
    q.info[0] =
        numText(qint64(q.cardsPerSheet)) + QLatin1Char(' ') + plural(paper, q.cardsPerSheet);
    q.info[1] = QStringLiteral("per sheet");
    q.info[3] = QStringLiteral("You need") + numText(qint64(q.sheetsNeeded)) +
                (q.sheetsNeeded == 1 ? QStringLiteral(" Sheet") : QStringLiteral(" Sheets"));
    q.info[4] = QStringLiteral("to");
    q.info[5] = numText(qint64(q.quantity)) + QLatin1Char(' ') + plural(paper, q.quantity);
    // For item 5 only the per-sheet lines show; the sheets-needed lines are hidden.
    const bool direction = c.item == 5;
    q.infoShown = {true, true, false, !direction, !direction, !direction};
}
} // namespace

PrintQuantities checkGuestList(const QuantityContext& c, const PrintCounts& n,
                               const GuestTags& tags) {
    PrintQuantities q;
    // A zero or negative product returns early with just the error set. This keeps every later
    // division by cardsPerSheet away from zero.
    q.cardsPerSheet = c.rows * c.columns;
    if (q.cardsPerSheet <= 0) {
        q.error = QStringLiteral("Invalid Paper Stock");
        return q;
    }
    bool sheetsFixed = false;
    // Item numbers select the helper. Place cards return no flag, so their sheet count is always
    // derived from the quantity.
    switch (c.item) {
    case 1: // Announcements
        sheetsFixed = announcementQuantities(q, c, n);
        break;
    case 3: // Reception Cards
        sheetsFixed = receptionCardQuantities(q, c, n);
        break;
    case 4: // Pew Cards
        sheetsFixed = pewCardQuantities(q, c, n);
        break;
    case 6: // Place Cards
        placeCardQuantities(q, c, n, tags);
        break;
    case 7: // Thank You Notes
    case 8: // Informal Notes
        sheetsFixed = noteQuantities(q, c, n);
        break;
    case 9: // At Home Cards
        sheetsFixed = atHomeCardQuantities(q, c, n);
        break;
    default: // 0 Invitations, 2 Respond Cards, 5 Direction Cards
        sheetsFixed = invitedQuantities(q, c, n);
        break;
    }
    // Helpers that fixed the count (pew cards always, notes when nothing is left) keep theirs.
    if (!sheetsFixed)
        q.sheetsNeeded = sheetsFor(q.quantity, q.cardsPerSheet);
    // Must run after sheetsNeeded is final, since it prints that figure.
    sheetInfo(q, c, tags);
    return q;
}

PrintEntries buildPrintLists(int item, const GuestList& guests, const GuestTags& tags,
                             bool hasReception) {
    PrintEntries out;
    // Entries are individual names only for place cards whose wording uses [GIN].
    const bool names = item == kPlaceCardsItem && tags.individualName;
    out.selectLine = names ? QStringLiteral("SELECT NAME") : QStringLiteral("SELECT GUEST");
    // Guest numbers are 1-based, and each number pushed into list.guests is that guest's index.
    for (int n = 1; n <= guests.guest_count(); ++n) {
        const GuestRecord& g = guests.guest(n);
        // Personalised place cards filter by attendance. Without individual names each guest gives
        // one entry; with them, each non-blank trimmed name gives one entry. The guest number is
        // repeated per name, keeping list.guests, list.names and entries aligned.
        if (item == kPlaceCardsItem && tags.personalised()) {
            if (!attendsForPlaceCards(g, hasReception))
                continue;
            if (!names) {
                out.entries << g.full_name;
                out.list.guests.push_back(n);
                continue;
            }
            for (const QString& raw : g.indv_names) {
                const QString name = raw.trimmed();
                if (name.isEmpty())
                    continue;
                out.entries << name;
                out.list.guests.push_back(n);
                out.list.names << name;
            }
            continue;
        }
        // Every other case, including place cards without personalising tags, filters by status:
        // item 1 takes announcement-only guests, item 3 reception-only, and all others invited.
        const int status = item == 1   ? GuestStatus::AnnouncementOnly
                           : item == 3 ? GuestStatus::ReceptionOnly
                                       : GuestStatus::Invited;
        if (g.status != status)
            continue;
        out.entries << g.full_name;
        out.list.guests.push_back(n);
    }
    return out;
}

int selectionBoxesShown(int cardsPerSheet) {
    // One box per card, limited to the range 0 to kSmartPrintBoxes.
    return std::clamp(cardsPerSheet, 0, kSmartPrintBoxes);
}

// The position is 1-based, and sheets cover only the entries from index on. For example, index 5
// of 22 entries at 4 per sheet gives position 6 and (17 + 3) / 4 = 5 sheets. An index at or past
// the end gives 0 sheets.
StartChoice startFrom(int index, int entryCount, int cardsPerSheet) {
    StartChoice c;
    c.printPosition = index + 1;
    c.sheetsNeeded = sheetsFor(entryCount - index, cardsPerSheet);
    return c;
}
