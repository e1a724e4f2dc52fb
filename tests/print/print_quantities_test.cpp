/*
 * Checks the print-quantity helpers against small guest lists built in memory. countGuests tallies
 * a list under a set of wording tags. checkGuestList turns those counts and a layout's rows and
 * columns into a quantity, a sheet count, info lines and advisories. buildPrintLists picks the
 * names and record numbers a personalised run prints. The helpers in the anonymous namespace build
 * guests, lists and contexts, so each test states only the counts it checks, and the last test
 * covers how many selection boxes show and where a run starts.
 */
#include "print/print_quantities.h"

#include <gtest/gtest.h>

namespace {
// Builds one guest record. Each name in names goes to indv_names at the same index with no bound
// check here, so callers pass no more names than indv_names holds. indv_count is set to the number
// of names passed.
GuestRecord guest(const char* name, int status, int attendingReception = 0,
                  QStringList names = {}) {
    GuestRecord g;
    g.full_name = QString::fromLatin1(name);
    g.status = status;
    g.attending_reception = attendingReception;
    for (int i = 0; i < names.size(); ++i)
        g.indv_names[std::size_t(i)] = names[i];
    g.indv_count = int(names.size());
    return g;
}

GuestList listOf(std::vector<GuestRecord> records) {
    GuestList l;
    l.records = std::move(records);
    return l;
}

// Packs a QuantityContext with the item number and name, the fixed "Wedding" text and flag, and
// the sheet's rows and columns; the tests treat rows times columns as the cards per sheet.
QuantityContext context(int item, const char* itemName, int rows, int columns) {
    return QuantityContext{
        item, QString::fromLatin1(itemName), QStringLiteral("Wedding"), true, rows, columns};
}
} // namespace

TEST(PrintQuantities, LabelsSayHowManySheetsTheInvitedGuestsNeed) {
    std::vector<GuestRecord> records(37, guest("Guest", GuestStatus::Invited));
    const GuestList guests = listOf(records);
    // 2 rows by 2 columns put 4 cards on a sheet, so 37 invited guests need 37 / 4 = 9.25 sheets,
    // rounded up to 10.
    const PrintQuantities q =
        checkGuestList(context(0, "Invitation", 2, 2), countGuests(guests, {}, true), {});
    EXPECT_EQ(q.info[0], QStringLiteral(" 4 Invitations"));
    EXPECT_EQ(q.info[1], QStringLiteral("per sheet"));
    EXPECT_EQ(q.info[3], QStringLiteral("You need 10 Sheets"));
    EXPECT_EQ(q.info[4], QStringLiteral("to"));
    EXPECT_EQ(q.info[5], QStringLiteral(" 37 Invitations"));
    EXPECT_TRUE(q.advisories.isEmpty()) << "everyone on the list is invited";
}

TEST(PrintQuantities, QuantitiesFollowTheItemAndNeverGoNegative) {
    struct Case {
        const char* name;
        int item;
        int invited, receptionOnly, thankYous;
        int quantity, sheets;
    };
    // Traced: 6 invited with 5 reception-only guests gives 5 cards on 2 sheets, since 5 / 4 rounds
    // up; pew cards give 30 cards on a single sheet; 20 invited with 20 thank-yous sent leaves 0
    // to print, yet 5 sheets are expected.
    const Case cases[] = {
        {"thank-yous all sent", 7, 20, 0, 20, 0, 5},
        {"more thank-yous than invited guests", 7, 3, 0, 9, 0, 0},
        {"reception cards without reception-only guests", 3, 6, 0, 0, 6, 2},
        {"reception cards for reception-only guests", 3, 6, 5, 0, 5, 2},
        {"pew cards print one sheet", 4, 30, 0, 0, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GuestRecord> records;
        for (int i = 0; i < c.invited; ++i) {
            records.push_back(guest("Guest", GuestStatus::Invited));
            // The first thankYous invited guests are marked as sent, so when thankYous is at or
            // below invited, the sent count equals thankYous.
            records.back().thank_you_sent = i < c.thankYous ? 1 : 0;
        }
        for (int i = 0; i < c.receptionOnly; ++i)
            records.push_back(guest("Guest", GuestStatus::ReceptionOnly));
        // Runs only when thankYous exceeds invited. It adds under-consideration guests marked as
        // sent, so the sent count can pass the invited count. For the 3 and 9 case that is 6 extra
        // records, and the expected quantity is 0 rather than 3 - 9.
        for (int i = c.invited; i < c.thankYous; ++i) {
            records.push_back(guest("Maybe", GuestStatus::UnderConsideration));
            records.back().thank_you_sent = 1;
        }
        const PrintQuantities q = checkGuestList(context(c.item, "Paper", 2, 2),
                                                 countGuests(listOf(records), {}, true), {});
        EXPECT_EQ(q.quantity, c.quantity);
        EXPECT_EQ(q.sheetsNeeded, c.sheets);
    }
}

TEST(PrintQuantities, ALayoutWithoutCardsCannotPrint) {
    // With 0 rows and 0 columns there are no cards per sheet, so the check reports an error and
    // leaves the sheet count at 0.
    const PrintQuantities q =
        checkGuestList(context(0, "Invitation", 0, 0), countGuests(listOf({}), {}, true), {});
    EXPECT_EQ(q.error, QStringLiteral("Invalid Paper Stock"));
    EXPECT_EQ(q.sheetsNeeded, 0);
}

TEST(PrintQuantities, PlaceCardsCountAttendingInvitedGuestsOrTheirNames) {
    // Traced for item 6: Anna's " Anna " is trimmed, her empty name is skipped and "Tom" is kept,
    // giving 2 cards. Ben attends with 0 and gets none. Cara's announcement-only status keeps her
    // off. Dan adds one, giving 3 + 1.
    const GuestList guests = listOf({
        guest("Anna Berg", GuestStatus::Invited, 2, {" Anna ", "", "Tom"}),
        guest("Ben Cole", GuestStatus::Invited, 0, {"Ben"}), // not coming
        guest("Cara Dunn", GuestStatus::AnnouncementOnly, 1, {"Cara"}),
        guest("Dan Eliot", GuestStatus::Invited, 1, {"Dan"}),
    });
    GuestTags names;
    names.individualName = true;
    EXPECT_EQ(countGuests(guests, names, true).placeCards, 3 + 1);
    const PrintEntries e = buildPrintLists(6, guests, names, true);
    EXPECT_EQ(e.selectLine, QStringLiteral("SELECT NAME"));
    EXPECT_EQ(e.entries, (QStringList{"Anna", "Tom", "Dan"}));
    // list.guests holds the 1-based record number behind each entry, so both of Anna's names map
    // to 1 and Dan's to 4.
    EXPECT_EQ(e.list.guests, (QVector<int>{1, 1, 4}));
    EXPECT_EQ(e.list.names, e.entries);

    GuestTags guestName;
    guestName.guestName = true;
    // Under the guest-name tag each attending record gives one card however many attend, so Anna's
    // 2 count once.
    EXPECT_EQ(countGuests(guests, guestName, true).placeCards, 2);
    EXPECT_EQ(buildPrintLists(6, guests, guestName, true).entries,
              (QStringList{"Anna Berg", "Dan Eliot"}));
    // Item 1 with no tags lists only the announcement-only guest.
    EXPECT_EQ(buildPrintLists(1, guests, {}, true).entries, QStringList{"Cara Dunn"});
}

TEST(PrintQuantities, EveryGuestTagMakesOnePlaceCardPerAttendingGuest) {
    const GuestList guests = listOf({
        guest("Anna Berg", GuestStatus::Invited, 2),
        guest("Ben Cole", GuestStatus::Invited, 0), // declined
        guest("Cara Dunn", GuestStatus::AnnouncementOnly, 1),
        guest("Dan Eliot", GuestStatus::Invited, 1),
    });
    struct Case {
        const char* name;
        bool guestName, tableNumber;
    };
    const Case cases[] = {
        {"[GRN]", true, false},
        {"[GTN] alone", false, true},
        {"[GRN] and [GTN]", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuestTags tags;
        tags.guestName = c.guestName;
        tags.tableNumber = c.tableNumber;
        const PrintCounts n = countGuests(guests, tags, true);
        // Anna's 2 attending and Dan's 1 still give 2 cards, one per attending record, whichever
        // of the two tags is set.
        EXPECT_EQ(n.placeCards, 2);
        // 2 rows by 1 column hold 2 cards, so 2 cards fill exactly 1 sheet.
        const PrintQuantities q = checkGuestList(context(6, "Place Card", 2, 1), n, tags);
        EXPECT_EQ(q.quantity, 2);
        EXPECT_EQ(q.sheetsNeeded, 1);
        const PrintEntries e = buildPrintLists(6, guests, tags, true);
        EXPECT_EQ(e.entries, (QStringList{"Anna Berg", "Dan Eliot"}));
        EXPECT_EQ(e.list.guests, (QVector<int>{1, 4}));
    }
}

TEST(PrintQuantities, SmartPrintShowsOneBoxPerCardAndStartsWhereChosen) {
    // The box count follows the card count up to 10 in these cases, so 12 cards show 10 boxes and
    // 0 cards show none.
    for (auto [cards, boxes] : {std::pair{1, 1}, {3, 3}, {4, 4}, {5, 5}, {12, 10}, {0, 0}})
        EXPECT_EQ(selectionBoxesShown(cards), boxes) << cards;
    // Starting from index 6 is reported as print position 7, and the expected sheet count is 1.
    const StartChoice seventh = startFrom(6, 10, 4);
    EXPECT_EQ(seventh.printPosition, 7);
    EXPECT_EQ(seventh.sheetsNeeded, 1);
}
