/*
 * Tests GuestEditor, which works on the GuestList it is given. move and goTo change the 1-based
 * current guest, and add and remove change the records while always keeping at least one. store
 * copies a GuestForm into the current record, show gives the form back, and counts tallies the
 * whole list. Several tests read the list directly after editing, which shows the editor changes
 * that list itself. The helpers build lists of guests named "Guest No1" to "Guest NoN", and a form
 * with every field set so that a lost or swapped field fails a comparison.
 */
#include "guests/guest_editor.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

// The guest list manager's rules, driven without a window.
namespace {

// full_name is derived from the two name parts, so it is rebuilt after they are set.
GuestRecord guest(const QString& nameLine, const QString& last) {
    GuestRecord g;
    g.name_line = nameLine;
    g.last_name = last;
    g.rebuildFullName();
    return g;
}

// Guests are numbered from 1, so guest i's last name is "No" followed by i.
GuestList listOf(int count) {
    GuestList list;
    for (int i = 1; i <= count; ++i)
        list.records.push_back(guest(QStringLiteral("Guest"), QStringLiteral("No%1").arg(i)));
    return list;
}

// Every field set, so a field that is lost or swapped shows.
GuestForm fullForm() {
    GuestForm f;
    f.nameLine = QStringLiteral("Mr. and Mrs. John R.");
    f.lastName = QStringLiteral("Lind");
    f.address1 = QStringLiteral("Suite 4");
    f.address2 = QStringLiteral("12 Elm Street");
    f.cityStateZip = QStringLiteral("Springfield, ST 01234");
    f.telephone = QStringLiteral("555-0100");
    f.innerEnvelope = QStringLiteral("Mr. and Mrs. / Lind");
    f.tableNr = QStringLiteral("7");
    f.giftDescription = QStringLiteral("Vase");
    f.attendingEvent = QStringLiteral("3");
    f.attendingReception = QStringLiteral("2");
    f.responseReceived = true;
    f.weddingParty = true;
    f.giftReceived = true;
    f.thankYouSent = true;
    f.status = GuestStatus::AnnouncementOnly;
    f.friendOf = 2;
    f.individualNames = {QStringLiteral("John"), QStringLiteral("Mary")};
    return f;
}

TEST(GuestEditorTest, MovesStayWithinTheList) {
    struct Case {
        int count;
        int from;
        GuestEditor::Move move;
        int to;
    };
    using M = GuestEditor::Move;
    // Moves stop at both ends: Previous from 1 and Next from the last guest stay put, and in a
    // one-guest list every move stays at 1.
    const Case cases[] = {
        {3, 2, M::First, 1},    {3, 2, M::Last, 3},     {3, 2, M::Previous, 1},
        {3, 2, M::Next, 3},     {3, 1, M::Previous, 1}, {3, 3, M::Next, 3},
        {1, 1, M::Previous, 1}, {1, 1, M::Next, 1},     {1, 1, M::Last, 1},
    };
    for (const Case& c : cases) {
        GuestList list = listOf(c.count);
        list.current_guest = c.from;
        GuestEditor editor(list);
        editor.move(c.move);
        EXPECT_EQ(editor.current(), c.to) << c.count << " guests, from " << c.from;
        // canMovePrevious and canMoveNext must match the position reached, and are false at the
        // first and last guest.
        EXPECT_EQ(editor.canMovePrevious(), c.to > 1) << c.count << " from " << c.from;
        EXPECT_EQ(editor.canMoveNext(), c.to < c.count) << c.count << " from " << c.from;
    }
}

TEST(GuestEditorTest, GoToTakesARecordNumberOrSearchesTheNames) {
    struct Case {
        std::optional<QString> answer;
        GuestEditor::GoToOutcome outcome;
        int current; // from 2
    };
    using O = GuestEditor::GoToOutcome;
    // A cancel (nullopt) or an empty answer does nothing. An answer that starts with a number is
    // taken as a record number, " 1 and more" giving 1 and "2.5" giving 2; numbers outside 1 to 3
    // are invalid.
    const Case cases[] = {
        {std::nullopt, O::Nothing, 2},
        {QString(), O::Nothing, 2},
        {QStringLiteral("3"), O::Moved, 3},
        {QStringLiteral(" 1 and more"), O::Moved, 1},
        {QStringLiteral("2.5"), O::Moved, 2}, // halves round to even
        {QStringLiteral("4"), O::Invalid, 2},
        {QStringLiteral("-1"), O::Invalid, 2},
        {QStringLiteral("Quist"), O::Moved, 3},
        {QStringLiteral("quist"), O::NotFound, 2}, // case matters
        {QStringLiteral("0"), O::NotFound, 2},     // looked for among the names
    };
    // Other text is searched among the names with case respected. "0" is not refused as a number
    // but looked up as a name, and not found.
    for (const Case& c : cases) {
        GuestList list;
        list.records = {guest(QStringLiteral("Mr."), QStringLiteral("Arden")),
                        guest(QStringLiteral("Dr."), QStringLiteral("Bell")),
                        guest(QStringLiteral("Ms. Ada"), QStringLiteral("Quist"))};
        list.current_guest = 2;
        GuestEditor editor(list);
        // "(cancelled)" only labels the failure messages; it is never passed to goTo.
        const QString shown = c.answer.value_or(QStringLiteral("(cancelled)"));
        EXPECT_EQ(editor.goTo(c.answer), c.outcome) << shown.toStdString();
        EXPECT_EQ(editor.current(), c.current) << shown.toStdString();
    }
}

TEST(GuestEditorTest, AddStopsAt999GuestsUntilOneIsRemoved) {
    // 998 guests leave room for exactly one more, up to the limit of 999.
    GuestList list = listOf(998);
    list.current_guest = 5;
    GuestEditor editor(list);
    ASSERT_TRUE(editor.canAdd());
    ASSERT_TRUE(editor.add());
    EXPECT_EQ(editor.count(), 999);
    EXPECT_EQ(editor.current(), 999);
    // A new guest is a default record, and it becomes current at the end of the list.
    EXPECT_EQ(editor.record(), GuestRecord{});
    // The caption puts two spaces before each number, as the one-guest caption in the last test
    // also shows.
    EXPECT_EQ(editor.caption(), QStringLiteral("Record  999 of  999"));

    EXPECT_FALSE(editor.canAdd());
    EXPECT_FALSE(editor.add());
    EXPECT_EQ(editor.count(), 999);
    EXPECT_EQ(editor.current(), 999);

    // Removing one guest frees room, so adding is allowed again.
    EXPECT_EQ(editor.remove(), GuestEditor::Removal::Removed);
    EXPECT_TRUE(editor.canAdd());
}

TEST(GuestEditorTest, RemoveKeepsTheFollowingGuestsAndNeverEmptiesTheList) {
    struct Case {
        int count;
        int current;
        GuestEditor::Removal removal;
        int currentAfter;
        QStringList lastNamesAfter;
    };
    using R = GuestEditor::Removal;
    // Removing keeps the current position when a guest follows it, and removing the last guest
    // makes the new last guest current. A lone guest is not removed but blanked, its last name
    // becoming "Last Name".
    const Case cases[] = {
        {3, 1, R::Removed, 1, {"No2", "No3"}}, {3, 2, R::Removed, 2, {"No1", "No3"}},
        {3, 3, R::Removed, 2, {"No1", "No2"}}, // the new last guest
        {2, 2, R::Removed, 1, {"No1"}},        {1, 1, R::Blanked, 1, {"Last Name"}},
    };
    for (const Case& c : cases) {
        GuestList list = listOf(c.count);
        list.current_guest = c.current;
        GuestEditor editor(list);
        EXPECT_EQ(editor.remove(), c.removal) << c.count << " guests, at " << c.current;
        EXPECT_EQ(editor.current(), c.currentAfter) << c.count << " guests, at " << c.current;
        QStringList lastNames;
        for (const GuestRecord& g : list.records)
            lastNames << g.last_name;
        EXPECT_EQ(lastNames, c.lastNamesAfter) << c.count << " guests, at " << c.current;
    }
}

// The last guest is blanked with every mark, so no count keeps a guest who is gone.
TEST(GuestEditorTest, RemovingTheOnlyGuestBlanksItAndItsCounts) {
    GuestList list;
    // The list starts from one empty record, so every count comes from what the form stores.
    list.records.push_back({});
    GuestEditor editor(list);
    editor.store(fullForm());
    // Status is set after storing, so it replaces the form's AnnouncementOnly.
    editor.setStatus(GuestStatus::ReceptionOnly);
    // A gift count of 1 shows that the stored marks were counted before the removal.
    ASSERT_EQ(editor.counts().giftsReceived, 1);

    ASSERT_EQ(editor.remove(), GuestEditor::Removal::Blanked);
    ASSERT_EQ(editor.count(), 1);
    const GuestRecord& g = editor.record();
    // A blanked record shows "First Name Last Name" as its full name and clears the other fields
    // and every individual name.
    EXPECT_EQ(g.full_name, QStringLiteral("First Name Last Name"));
    EXPECT_EQ(g.address1, QString());
    EXPECT_EQ(g.table_nr, QString());
    EXPECT_EQ(g.indv_count, 0);
    EXPECT_EQ(g.indv_names[0], QString());
    const GuestCounts c = editor.counts();
    const std::pair<const char*, int> counts[] = {
        {"invited", c.byStatus[GuestStatus::Invited]},
        {"reception only", c.byStatus[GuestStatus::ReceptionOnly]},
        {"friends of the bride", c.friendsOfBride},
        {"friends of the groom", c.friendsOfGroom},
        {"wedding party", c.weddingParty},
        {"responses", c.responsesReceived},
        {"gifts", c.giftsReceived},
        {"thank-yous", c.thankYousSent},
        {"attending the event", c.attendingEvent},
        {"attending the reception", c.attendingReception},
    };
    // The blank record still counts once as invited and once as a friend of the bride; every other
    // tally, attendance included, drops to zero.
    const int expected[] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(counts[i].second, expected[i]) << counts[i].first;
}

TEST(GuestEditorTest, StoreThenShowGivesTheFormBackCleaned) {
    struct Case {
        const char* what;
        GuestForm stored;
        GuestForm shown;
    };
    GuestForm padded = fullForm();
    padded.nameLine = QStringLiteral("  Mr. and Mrs. John R. ");
    padded.lastName = QStringLiteral(" Lind\t");
    padded.giftDescription = QStringLiteral("Vase  ");
    GuestForm gaps = fullForm();
    gaps.individualNames = {QStringLiteral(" John "), QString(), QStringLiteral("  "),
                            QStringLiteral("Mary")};
    GuestForm eleven = fullForm();
    GuestForm ten = fullForm();
    eleven.individualNames.clear();
    ten.individualNames.clear();
    for (int i = 1; i <= 11; ++i) {
        eleven.individualNames << QStringLiteral("Name %1").arg(i);
        if (i <= 10)
            ten.individualNames << QStringLiteral("Name %1").arg(i);
    }
    // An empty count is stored as 0 and "05" as 5, so showing the form gives "0" and "5".
    GuestForm emptyCounts = fullForm();
    emptyCounts.attendingEvent.clear();
    emptyCounts.attendingReception = QStringLiteral("05");
    GuestForm zeroCounts = fullForm();
    zeroCounts.attendingEvent = QStringLiteral("0");
    zeroCounts.attendingReception = QStringLiteral("5");
    // friendOf -1 and ReceptionOnly differ from fullForm's values, so both must be stored as given
    // rather than left as they were.
    GuestForm nobody = fullForm();
    nobody.friendOf = -1;
    nobody.weddingParty = false;
    nobody.status = GuestStatus::ReceptionOnly;

    const Case cases[] = {
        {"every field", fullForm(), fullForm()},
        {"texts trimmed", padded, fullForm()},
        {"gaps in the names dropped", gaps, fullForm()},
        {"ten names at most", eleven, ten},
        {"counts as numbers", emptyCounts, zeroCounts},
        {"no friend, reception only", nobody, nobody},
    };
    for (const Case& c : cases) {
        // Editing guest 2 of two lets the test confirm that guest 1 is untouched.
        GuestList list = listOf(2);
        list.current_guest = 2;
        GuestEditor editor(list);
        editor.store(c.stored);
        EXPECT_EQ(editor.show(), c.shown) << c.what;
        // Storing rebuilds full_name as the name line, one blank and the last name.
        EXPECT_EQ(editor.record().full_name, c.shown.nameLine + u' ' + c.shown.lastName) << c.what;
        EXPECT_EQ(list.guest(1).last_name, QStringLiteral("No1")) << c.what;
        // indv_count follows the names kept after gaps are dropped and the list is capped at ten.
        EXPECT_EQ(editor.record().indv_count, c.shown.individualNames.size()) << c.what;
    }
}

// A record shown and stored again unchanged is the record it was, whatever the form does.
TEST(GuestEditorTest, ShowThenStoreKeepsARecord) {
    GuestRecord g = guest(QStringLiteral("Mr. and Mrs."), QStringLiteral("Lind"));
    g.address1 = QStringLiteral("12 Elm Street");
    g.inner_envelope = QStringLiteral("Mr. and Mrs. / Lind");
    g.wedding_party = 1;
    g.status = GuestStatus::Invited;
    g.friend_of = 1;
    g.response_received = 1;
    g.attending_event = 99;
    g.attending_reception = 4;
    g.gift_description = QStringLiteral("Vase");
    // Every individual-name slot filled and 99 attending, the highest count accepted, check that
    // the edges survive a trip through the form.
    g.indv_count = kIndvNameSlots;
    for (int i = 0; i < kIndvNameSlots; ++i)
        g.indv_names[i] = QStringLiteral("Name %1").arg(i + 1);
    GuestList list;
    list.records = {g};
    GuestEditor editor(list);
    editor.store(editor.show());
    EXPECT_EQ(editor.record(), g);
}

TEST(GuestEditorTest, MoreThan99PeopleAreNotStored) {
    struct Case {
        const char* typed;
        bool stored;
        int value;
    };
    // "100" is refused and the old value 3 is kept; an empty entry stores 0 and "007" stores 7.
    const Case cases[] = {{"99", true, 99}, {"100", false, 3}, {"", true, 0}, {"007", true, 7}};
    for (const Case& c : cases) {
        GuestList list;
        list.records.push_back({});
        list.records[0].attending_event = 3;
        GuestEditor editor(list);
        EXPECT_EQ(editor.setAttending(GuestEditor::Attendance::Event, QString::fromLatin1(c.typed)),
                  c.stored)
            << c.typed;
        EXPECT_EQ(editor.record().attending_event, c.value) << c.typed;
        // Setting event attendance leaves the reception count alone.
        EXPECT_EQ(editor.record().attending_reception, 0) << c.typed;
    }
}

TEST(GuestEditorTest, NameCheckAndQuotesCleanTheForm) {
    GuestForm form = fullForm();
    form.lastName = QStringLiteral("  ");
    // With a blank last name, checkName moves the name line into the last name and clears the name
    // line, after which the form passes.
    EXPECT_EQ(GuestEditor::checkName(form), NameCheck::MoveToLastName);
    EXPECT_EQ(form.lastName, QStringLiteral("Mr. and Mrs. John R."));
    EXPECT_EQ(form.nameLine, QString());
    EXPECT_EQ(GuestEditor::checkName(form), NameCheck::Ok);
    GuestForm blank;
    // A form with no name at all is refused.
    EXPECT_EQ(GuestEditor::checkName(blank), NameCheck::NameRequired);

    GuestForm quoted = fullForm();
    // replaceQuotes reports whether it changed anything, and fullForm holds no double quotes.
    EXPECT_FALSE(GuestEditor::replaceQuotes(quoted));
    quoted.innerEnvelope = QStringLiteral("The \"Twins\"");
    quoted.individualNames[1] = QStringLiteral("\"Bo\"");
    // Double quotes become single quotes in any field, including an individual name, and the other
    // fields are left alone.
    EXPECT_TRUE(GuestEditor::replaceQuotes(quoted));
    EXPECT_EQ(quoted.innerEnvelope, QStringLiteral("The 'Twins'"));
    EXPECT_EQ(quoted.individualNames[1], QStringLiteral("'Bo'"));
    EXPECT_EQ(quoted.nameLine, fullForm().nameLine);
}

TEST(GuestEditorTest, StartAlwaysHasAGuestToShow) {
    GuestList empty;
    GuestEditor editor(empty);
    // start on an empty list adds a record, so there is always a guest to show.
    editor.start();
    EXPECT_EQ(editor.count(), 1);
    EXPECT_EQ(editor.caption(), QStringLiteral("Record  1 of  1"));

    GuestList three = listOf(3);
    three.current_guest = 3;
    GuestEditor again(three);
    again.start();
    EXPECT_EQ(again.count(), 3);
    // start also goes back to the first guest, whichever guest was current.
    EXPECT_EQ(again.current(), 1);
}

} // namespace
