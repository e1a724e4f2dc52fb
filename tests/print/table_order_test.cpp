// Place cards table by table.
#include "print/table_order.h"
#include "wording/wording_line.h"

#include <gtest/gtest.h>

namespace {

// Builds a guest who is invited, attends both parts and sits at the given table, with optional
// individual names; the name line "Mr." with the last name becomes the full name, as in "Mr.
// Gray".
GuestRecord seated(const char* last, const char* table, QStringList names = {}) {
    GuestRecord g;
    g.last_name = QString::fromUtf8(last);
    g.name_line = QStringLiteral("Mr.");
    g.status = GuestStatus::Invited;
    g.attending_event = g.attending_reception = 1;
    g.table_nr = QString::fromUtf8(table);
    for (qsizetype i = 0; i < names.size(); ++i)
        g.indv_names[std::size_t(i)] = names[i];
    g.indv_count = int(names.size());
    g.rebuildFullName();
    return g;
}

} // namespace

TEST(TableOrder, PlaceCardsComeTableByTable) {
    GuestList guests;
    guests.records = {seated("Ames", "10"),     seated("Bell", ""),   seated("Cole", "2"),
                      seated("Dean", "Garden"), seated("Eck", " 2 "), seated("Fox", "arbour"),
                      seated("Gray", "1")};
    GuestTags tags;
    tags.guestName = true;
    PrintEntries e = buildPrintLists(kPlaceCardsItem, guests, tags, true);
    orderByTable(e, guests);
    // By number (10 after 2), in the list's order within a table; named tables by name;
    // no table last.
    const QStringList expected = {QStringLiteral("Mr. Gray"), QStringLiteral("Mr. Cole"),
                                  QStringLiteral("Mr. Eck"),  QStringLiteral("Mr. Ames"),
                                  QStringLiteral("Mr. Fox"),  QStringLiteral("Mr. Dean"),
                                  QStringLiteral("Mr. Bell")};
    EXPECT_EQ(e.entries, expected);
    // Owners are 1-based record positions. Gray (7) sits at table 1. Cole (3) and Eck (5) share
    // table 2, so " 2 " groups with "2". Ames (1) sits at table 10. Fox (6) with "arbour" comes
    // before Dean (4) with "Garden", and unseated Bell (2) comes last.
    const QVector<int> owners = {7, 3, 5, 1, 6, 4, 2};
    EXPECT_EQ(e.list.guests, owners);
}

TEST(TableOrder, IndividualNamesKeepTheirGuest) {
    GuestList guests;
    guests.records = {seated("Ames", "3", {QStringLiteral("Ann"), QStringLiteral("Al")}),
                      seated("Bell", "1", {QStringLiteral("Bo")}),
                      seated("Cole", "", {QStringLiteral("Cy"), QStringLiteral("Cam")})};
    GuestTags tags;
    tags.individualName = true;
    PrintEntries e = buildPrintLists(kPlaceCardsItem, guests, tags, true);
    orderByTable(e, guests);
    EXPECT_EQ(e.list.names,
              (QStringList{QStringLiteral("Bo"), QStringLiteral("Ann"), QStringLiteral("Al"),
                           QStringLiteral("Cy"), QStringLiteral("Cam")}));
    EXPECT_EQ(e.entries, e.list.names);
    // Each individual name keeps its owner's record number: Bell's Bo (2) first at table 1, then
    // Ames's two names (1) at table 3, then Cole's two (3), unseated, last.
    EXPECT_EQ(e.list.guests, (QVector<int>{2, 1, 1, 3, 3}));
}
