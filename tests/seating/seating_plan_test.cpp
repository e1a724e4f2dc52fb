/*
 * Exercises the seating model without the command line: the seating file's format and its refusal
 * of damaged text, table and wish bookkeeping in SeatingPlan, group membership, building a roster
 * from a guest list, the rule check and the problem built for seating. threeTables is the shared
 * starting plan: two round tables of 8 and a 10-seat long head table, numbered 1 to 3. Most tests
 * feed a GuestList and a plan into seatingRoster, then pass the roster to checkSeating or
 * seatingProblem.
 */
#include "seating/seating_file.h"
#include "seating/seating_plan.h"
#include "seating/seating_roster.h"
#include "seating/seating_rules.h"
#include "seating_fixtures.h"

#include <gtest/gtest.h>

namespace {

SeatingPlan threeTables() {
    SeatingPlan plan;
    plan.addTable(8);
    plan.addTable(8);
    plan.addTable(10, TableShape::Long, QStringLiteral("Head Table"));
    // Index 2 is the table added third, number 3.
    plan.tables[2].head = true;
    return plan;
}

// Every field differs from a new plan's so the round trip proves each one is written and read;
// formatting the parsed plan again must reproduce the text exactly.
TEST(SeatingFile, RoundTripKeepsEveryField) {
    SeatingPlan plan = threeTables();
    plan.includeUnreplied = false;
    plan.chartPaper = ChartPaper::Poster18x24;
    plan.addWish(WishKind::Together, QStringLiteral("Ann Lee"), QStringLiteral("Bo Chen"));
    plan.addWish(WishKind::Apart, QStringLiteral("Cy Dunn"), QStringLiteral("Mr. and Mrs. Lee"));
    plan.setFixed(QStringLiteral("Ann Lee"), 3);
    plan.groups.push_back({QStringLiteral("Bride's family"),
                           {QStringLiteral("Ann Lee"), QStringLiteral("Mr. and Mrs. Lee")}});
    const QString text = formatSeatingFile(plan);
    EXPECT_TRUE(text.startsWith(QStringLiteral("SEATING1\r\n")));
    const SeatingFileContent back = parseSeatingFile(text);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.plan, plan);
    EXPECT_EQ(formatSeatingFile(back.plan), text);
}

// Each case must fail with the given fragment in its error and leave the plan with no tables, so a
// damaged file never yields part of a plan.
TEST(SeatingFile, DamagedFilesAreRefusedWithTheLine) {
    const QString good = formatSeatingFile(threeTables());
    struct Case {
        const char* name;
        QString text;
        const char* errorPart;
    };
    QString doubled = good;
    // Editing the good text this way makes a second table claim number 1.
    doubled.replace(QStringLiteral("\"\",2,"), QStringLiteral("\"\",1,"));
    QString tooMany = good;
    // Raises the count line from 3 to 4, so the parser runs out of table lines before reaching the
    // count.
    tooMany.replace(QStringLiteral("\r\n3\r\n"), QStringLiteral("\r\n4\r\n"));
    QString seats = good;
    // Changes the head table's 10 seats to 31, rejected with the line where it stands.
    seats.replace(QStringLiteral(",10,1"), QStringLiteral(",31,1"));
    const std::vector<Case> cases{
        {"empty", QString(), "not a seating plan"},
        {"other file", QStringLiteral("V5\r\n1\r\n"), "not a seating plan"},
        {"cut short", good.left(good.size() / 2), "line"},
        {"table number twice", doubled, "table 1 twice"},
        {"more tables counted than given", tooMany, "line"},
        {"seats out of range", seats, "out of range on line 6"},
        {"absurd count", QStringLiteral("SEATING1\r\n1,0\r\n99999999\r\n"), "count out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeatingFileContent r = parseSeatingFile(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.errorPart))) << r.error.toStdString();
        EXPECT_TRUE(r.plan.tables.empty());
    }
}

// Table number 2 is removed: Ann's fixing to it goes back to 0, Bo's fixing to 3 stays, and the
// next added table takes the free number 2.
TEST(SeatingPlan, DeletingATableReleasesItsFixingsAndNumbersAreReused) {
    SeatingPlan plan = threeTables();
    plan.setFixed(QStringLiteral("Ann Lee"), 2);
    plan.setFixed(QStringLiteral("Bo Chen"), 3);
    plan.removeTable(2);
    EXPECT_EQ(plan.fixedTableOf(QStringLiteral("Ann Lee")), 0);
    EXPECT_EQ(plan.fixedTableOf(QStringLiteral("Bo Chen")), 3);
    EXPECT_EQ(plan.tables[std::size_t(plan.addTable(6))].number, 2);
    // Lookups trim spaces and match names regardless of case; table 3 stays at index 1 since the
    // new table is appended after it.
    EXPECT_EQ(plan.tableIndexOf(QStringLiteral(" 3 ")), 1);
    EXPECT_EQ(plan.tableIndexOf(QStringLiteral("head table")), 1);
    EXPECT_EQ(plan.tableIndexOf(QStringLiteral("7")), -1);
    // A wish needs two different guests, and a pair already wished is refused in either order.
    EXPECT_FALSE(plan.addWish(WishKind::Apart, QStringLiteral("Ann"), QStringLiteral("Ann")));
    EXPECT_TRUE(plan.addWish(WishKind::Apart, QStringLiteral("Ann"), QStringLiteral("Bo")));
    EXPECT_FALSE(plan.addWish(WishKind::Apart, QStringLiteral("Bo"), QStringLiteral("Ann")));
}

TEST(SeatingPlan, AGuestBelongsToOneGroupAndEmptyGroupsGo) {
    SeatingPlan plan;
    const QString ann = QStringLiteral("Ann Lee"), bo = QStringLiteral("Bo Chen");
    // Names are trimmed and their inner spaces collapsed, and a name that matches an existing
    // group regardless of case joins that group, which keeps its stored name.
    plan.setGroup(ann, QStringLiteral(" Bride's  family "));
    plan.setGroup(bo, QStringLiteral("bride's family")); // the same group, as typed
    ASSERT_EQ(plan.groups.size(), 1u);
    EXPECT_EQ(plan.groups[0].name, QStringLiteral("Bride's family"));
    EXPECT_EQ(plan.groups[0].members, QStringList({ann, bo}));
    plan.setGroup(ann, QStringLiteral("Groom's friends")); // moves, never in two
    EXPECT_EQ(plan.groupOf(ann), QStringLiteral("Groom's friends"));
    EXPECT_EQ(plan.groups[0].members, QStringList{bo});
    plan.setGroup(bo, QString()); // leaves; the group left empty goes
    EXPECT_TRUE(plan.groupOf(bo).isEmpty());
    ASSERT_EQ(plan.groups.size(), 1u);
    EXPECT_EQ(plan.groups[0].name, QStringLiteral("Groom's friends"));
}

TEST(SeatingRoster, WhoIsSeatedAndHowManySeatsTheyNeed) {
    struct Case {
        const char* name;
        GuestRecord record;
        bool includeUnreplied;
        // Zero means the record yields no party at all, neither seated nor left for a later run.
        int people; // 0: not among the parties
        bool shownUnreplied;
        bool declined;
    };
    GuestRecord unrepliedNames = guest("Cy and Di", "Dunn", 0, "", 0);
    unrepliedNames.indv_count = 2;
    GuestRecord considered = guest("Ed", "Eck", 2);
    considered.status = GuestStatus::UnderConsideration;
    GuestRecord receptionOnly = guest("Flo", "Fox", 3);
    receptionOnly.status = GuestStatus::ReceptionOnly;
    const std::vector<Case> cases{
        {"replied, three attending", guest("Mr. and Mrs.", "Lee", 3), true, 3, false, false},
        {"replied, nobody comes", guest("Bo", "Chen", 0), true, 0, false, true},
        {"unreplied brings its individual names", unrepliedNames, true, 2, true, false},
        {"unreplied without names brings one", guest("Gus", "Gray", 0, "", 0), true, 1, true,
         false},
        {"unreplied left out by the switch", guest("Gus", "Gray", 0, "", 0), false, 0, true, false},
        {"under consideration is not seated", considered, true, 0, false, false},
        {"reception only is seated", receptionOnly, true, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuestList list;
        list.records = {c.record};
        SeatingPlan plan;
        plan.includeUnreplied = c.includeUnreplied;
        const SeatingRoster r = seatingRoster(list, plan, false);
        ASSERT_EQ(r.parties.size(), c.people > 0 ? 1u : 0u);
        if (c.people > 0) {
            EXPECT_EQ(r.parties[0].people, c.people);
        }
        EXPECT_EQ(r.unreplied.size(), c.shownUnreplied ? 1u : 0u);
        EXPECT_EQ(r.declined.size(), c.declined ? 1u : 0u);
    }
}

TEST(SeatingRoster, ReadsTablesFromTheGuestListAndNamesHouseholds) {
    GuestList list;
    list.records = {guest("Mr. and Mrs. John", "Lee", 2, "1"), guest("Ann", "Lee", 1, "2"),
                    guest("Mr. and Mrs.", "Chen", 2, "9"), guest("Mr. and Mrs. Al", "Dunn", 2),
                    guest("Mrs. Bea", "Dunn", 2)};
    SeatingPlan plan = threeTables();
    plan.setFixed(QStringLiteral("Ann Lee"), 3);
    // Table numbers "1" and "2" give table indices 0 and 1, "9" matches no table and gives -1;
    // entries without a number get no table.
    const SeatingRoster r = seatingRoster(list, plan, true);
    ASSERT_EQ(r.parties.size(), 5u);
    // A party of several people is named by household, a single person by full name, even when
    // both share a last name.
    EXPECT_EQ(r.parties[0].label, QStringLiteral("the Lee household"));
    EXPECT_EQ(r.parties[1].label, QStringLiteral("Ann Lee"));
    EXPECT_EQ(r.parties[2].label, QStringLiteral("the Chen household"));
    // Two Dunn households are told apart by their full names.
    EXPECT_EQ(r.parties[3].label, QStringLiteral("Mr. and Mrs. Al Dunn"));
    EXPECT_EQ(r.parties[0].table, 0);
    EXPECT_EQ(r.parties[1].table, 1);
    // fixed holds a table index: Table 3 is index 2.
    EXPECT_EQ(r.parties[1].fixed, 2);
    EXPECT_EQ(r.parties[2].table, -1);
    // The unmatched table number is reported here rather than seated anywhere.
    EXPECT_EQ(r.unknownTable, std::vector<int>{3});
}

// Table 1 holds 7 + 1 + 1 = 9 people for 8 seats. The expected texts give the order: capacity,
// fixings, apart wishes, together wishes, groups, then entries not yet seated.
TEST(CheckSeating, ShowsBrokenRulesBeforeWishes) {
    GuestList list;
    list.records = {guest("Mr. and Mrs.", "Lee", 7, "1"), guest("Ann", "Ames", 1, "1"),
                    guest("Bo", "Bell", 1, "1"),          guest("Cy", "Cole", 1, "2"),
                    guest("Di", "Dean", 1, "3"),          guest("Ed", "Eck", 1)};
    SeatingPlan plan = threeTables();
    plan.addWish(WishKind::Apart, QStringLiteral("Ann Ames"), QStringLiteral("Bo Bell"));
    plan.addWish(WishKind::Together, QStringLiteral("Cy Cole"), QStringLiteral("Di Dean"));
    plan.setFixed(QStringLiteral("Cy Cole"), 1);
    plan.groups.push_back({QStringLiteral("The Ames friends"),
                           {QStringLiteral("Ann Ames"), QStringLiteral("Di Dean")}});
    const SeatingRoster roster = seatingRoster(list, plan, false);
    const std::vector<SeatingIssue> issues = checkSeating(plan, roster);
    QStringList texts;
    for (const SeatingIssue& i : issues)
        texts << i.text;
    EXPECT_EQ(texts, QStringList({
                         QStringLiteral("Table 1 has 8 seats and 9 people."),
                         QStringLiteral("Cy Cole is fixed to Table 1 but sits at Table 2."),
                         QStringLiteral("Ann Ames and Bo Bell should sit apart but both sit at "
                                        "Table 1."),
                         QStringLiteral("Cy Cole and Di Dean should sit together."),
                         QStringLiteral("The Ames friends sit at 2 tables."),
                         QStringLiteral("1 guest entry is (1 person) not seated yet."),
                     }));
    // The capacity issue carries the table index, 0 for Table 1.
    EXPECT_EQ(issues[0].table, 0);
}

// Bo Bell attends with 0 and gets no seat, and "Nobody" is on no list, so only the wish between
// Ann and Cy is kept, as party indices 0 and 1, each party one person.
TEST(SeatingProblem, DropsWishesForGuestsNotSeated) {
    GuestList list;
    list.records = {guest("Ann", "Ames", 1), guest("Bo", "Bell", 0), guest("Cy", "Cole", 1)};
    SeatingPlan plan = threeTables();
    plan.addWish(WishKind::Together, QStringLiteral("Ann Ames"), QStringLiteral("Bo Bell"));
    plan.addWish(WishKind::Apart, QStringLiteral("Ann Ames"), QStringLiteral("Cy Cole"));
    plan.addWish(WishKind::Apart, QStringLiteral("Ann Ames"), QStringLiteral("Nobody"));
    const SeatingProblem p = seatingProblem(plan, seatingRoster(list, plan, false));
    EXPECT_EQ(p.size, (std::vector<int>{1, 1}));
    EXPECT_TRUE(p.together.empty());
    EXPECT_EQ(p.apart, (std::vector<std::pair<int, int>>{{0, 1}}));
}

} // namespace
