/*
 * Tests EventSelector, which picks an event type and the guest list source for it, and the free
 * functions that word guest counts, clean an event name and plan what Done will do before anything
 * changes. A GuestListGlance sums up a list as its state, guest count and whether it holds only a
 * sample. planSelectorDone takes the action, the names and glances of target and source lists and
 * a backup path, and returns the question to ask, a refusal and whether the old list is kept. The
 * types are numbered 1, 2 and 4, so lookup by number is tested apart from lookup by position.
 */
#include "event/event_selector.h"
#include "support/qstring_print.h"

#include <gtest/gtest.h>

namespace {

using State = GuestListGlance::State;

GuestListGlance readList(int count, bool onlySample = false) {
    return {State::Read, count, onlySample};
}

QVector<SelectorEvent> threeEvents() {
    QVector<SelectorEvent> events(3);
    const char* const names[3] = {"Wedding", "Birthday Party", "Sympathy Acknowledgement"};
    const int numbers[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        events[i].number = numbers[i];
        // Codes are two digits, zero-padded: 1 gives "01".
        events[i].code = QStringLiteral("%1").arg(numbers[i], 2, 10, QLatin1Char('0'));
        events[i].typeName = QString::fromLatin1(names[i]);
    }
    // Only the first two types get a read list; the third keeps a default glance, which counts as
    // empty.
    events[0].list = readList(40);
    events[1].list = readList(1, true);
    return events;
}

// Selection goes by type number, not index: 4 picks index 2, while 3, 0 and 99 match nothing and
// fall back to index 0. The source follows the type, so the action is Use.
TEST(EventSelector, SelectsTheCurrentTypeOrElseTheFirst) {
    const struct {
        int current;
        int selected;
    } cases[] = {{1, 0}, {2, 1}, {4, 2}, {3, 0}, {0, 0}, {99, 0}};
    for (const auto& c : cases) {
        const EventSelector s(threeEvents(), c.current);
        EXPECT_EQ(s.chosenType(), c.selected) << c.current;
        EXPECT_EQ(s.chosenSource(), c.selected) << c.current;
        EXPECT_EQ(s.action(), GuestListAction::Use) << c.current;
    }
}

// Current type 2 is index 1. The source list adds "Create New Guest List" after the types;
// choosing it clears, choosing the type's own list uses it, and any other list is copied over it.
TEST(EventSelector, SourceListEndsWithANewListAndTheChoiceSaysWhatDoneDoes) {
    EventSelector s(threeEvents(), 2);
    EXPECT_EQ(s.sourceNames(), (QStringList{"Wedding", "Birthday Party", "Sympathy Acknowledgement",
                                            "Create New Guest List"}));
    const struct {
        int source;
        GuestListAction action;
        const char* info;
        const char* count;
    } cases[] = {
        {1, GuestListAction::Use, "The current Guest List for the Birthday Party will be used.",
         "There is  1 Guest on this List"},
        {0, GuestListAction::Copy,
         "The Wedding Guest List will overwrite the existing Birthday Party Guest List.",
         "There are  40 Guests on this List"},
        {2, GuestListAction::Copy,
         "The Sympathy Acknowledgement Guest List will overwrite the existing Birthday Party "
         "Guest List.",
         "Guest List is empty!"},
        {3, GuestListAction::Clear, "The Birthday Party Guest List will be cleared!",
         "Guest List is empty!"},
    };
    for (const auto& c : cases) {
        s.chooseSource(c.source);
        EXPECT_EQ(s.action(), c.action) << c.source;
        EXPECT_EQ(s.actionText(), QString::fromLatin1(c.info));
        EXPECT_EQ(s.countText(), QString::fromLatin1(c.count));
    }
    // Choosing a type goes back to its own list.
    s.chooseType(0);
    EXPECT_EQ(s.chosenSource(), 0);
    EXPECT_EQ(s.action(), GuestListAction::Use);
}

TEST(EventSelector, CountLineReadsOnlyAListThatParses) {
    // The count is printed with two spaces before it and only for a list that was read; an
    // unreadable list reads as empty even with a count of 40.
    EXPECT_EQ(guestCountLine(readList(0)), QStringLiteral("There are  0 Guests on this List"));
    EXPECT_EQ(guestCountLine({State::Unreadable, 40, false}),
              QStringLiteral("Guest List is empty!"));
    EXPECT_EQ(guestCountLine({State::Missing, 0, false}), QStringLiteral("Guest List is empty!"));
}

TEST(EventSelector, StoredNameIsTrimmedWithoutDoubleQuotes) {
    // Outer spaces are trimmed and double quotes become single quotes; a name of only spaces
    // becomes empty.
    EXPECT_EQ(storedEventName(QStringLiteral("  Janet's \"big\" Wedding June 98 ")),
              QStringLiteral("Janet's 'big' Wedding June 98"));
    EXPECT_EQ(storedEventName(QStringLiteral("   ")), QString());
}

// Who is asked, what is kept and what is refused, before anything changes.
TEST(EventSelector, DonePlan) {
    // The cases fix the rules: Use never asks; a copy from a missing or damaged list is refused; a
    // copy or clear onto a sample or missing list goes without a question or backup; one typed
    // guest is kept silently when copying but asked about when clearing; two or more guests or a
    // damaged target are asked about and kept.
    const GuestListGlance missing{State::Missing, 0, false};
    const GuestListGlance damaged{State::Unreadable, 0, false};
    const GuestListGlance sample = readList(1, true);
    const GuestListGlance oneReal = readList(1);
    const GuestListGlance two = readList(2);
    const GuestListGlance forty = readList(40);
    const struct {
        const char* what;
        GuestListAction action;
        GuestListGlance target, source;
        const char* title; // empty: no question
        bool keep;
        bool refused;
    } cases[] = {
        {"use never asks", GuestListAction::Use, damaged, missing, "", false, false},
        {"copy onto one guest", GuestListAction::Copy, sample, forty, "", false, false},
        {"copy onto one typed guest keeps it", GuestListAction::Copy, oneReal, forty, "", true,
         false},
        {"copy onto two guests", GuestListAction::Copy, two, forty, "OVERWRITE GUEST LIST", true,
         false},
        {"copy onto a damaged list", GuestListAction::Copy, damaged, forty, "OVERWRITE GUEST LIST",
         true, false},
        {"copy onto no list", GuestListAction::Copy, missing, forty, "", false, false},
        {"copy of no list", GuestListAction::Copy, two, missing, "", false, true},
        {"copy of a damaged list", GuestListAction::Copy, two, damaged, "", false, true},
        {"clear a sample", GuestListAction::Clear, sample, missing, "", false, false},
        {"clear no list", GuestListAction::Clear, missing, missing, "", false, false},
        {"clear one typed guest", GuestListAction::Clear, oneReal, missing, "CLEAR GUEST LIST",
         true, false},
        {"clear forty", GuestListAction::Clear, forty, missing, "CLEAR GUEST LIST", true, false},
        {"clear a damaged list", GuestListAction::Clear, damaged, missing, "CLEAR GUEST LIST", true,
         false},
    };
    for (const auto& c : cases) {
        const SelectorDonePlan p = planSelectorDone(
            c.action, QStringLiteral("Janet's Wedding"), c.target, QStringLiteral("Birthday Party"),
            c.source, QStringLiteral("/data/G01.000.replaced"));
        EXPECT_EQ(p.questionTitle, QString::fromLatin1(c.title)) << c.what;
        // A question is present exactly when it has a title.
        EXPECT_EQ(p.question.isEmpty(), !*c.title) << c.what;
        EXPECT_EQ(p.keepOldList, c.keep) << c.what;
        EXPECT_EQ(!p.refusal.isEmpty(), c.refused) << c.what;
        if (!p.question.isEmpty()) {
            // Every question ends with the backup path, on a line of its own.
            EXPECT_TRUE(p.question.endsWith(
                QStringLiteral("\r\n\r\nThe old list will be kept as\r\n/data/G01.000.replaced")))
                << c.what;
        }
    }
}

// The count in a question has two spaces before it and the singular "Guest" for one; an unreadable
// target changes the opening sentence.
TEST(EventSelector, QuestionTexts) {
    const QString kept = QStringLiteral("\r\n\r\nThe old list will be kept as\r\n/k");
    EXPECT_EQ(planSelectorDone(GuestListAction::Copy, QStringLiteral("Sam's 40th"), readList(2),
                               QStringLiteral("Wedding"), readList(40), QStringLiteral("/k"))
                  .question,
              QStringLiteral("The Sam's 40th Guest List contains  2 Guests!\r\n\r\n"
                             "Are you sure you want to overwrite this Guest List\r\n"
                             "with the Wedding Guest List?") +
                  kept);
    EXPECT_EQ(planSelectorDone(GuestListAction::Clear, QStringLiteral("Sam's 40th"), readList(1),
                               QString(), {}, QStringLiteral("/k"))
                  .question,
              QStringLiteral("The Sam's 40th Guest List contains  1 Guest!\r\n\r\n"
                             "Are you sure you want to clear this Guest List\r\n"
                             "and start fresh?") +
                  kept);
    EXPECT_TRUE(planSelectorDone(GuestListAction::Copy, QStringLiteral("Sam's 40th"),
                                 {State::Unreadable, 0, false}, QStringLiteral("Wedding"),
                                 readList(40), QStringLiteral("/k"))
                    .question.startsWith(QStringLiteral(
                        "The Sam's 40th Guest List cannot be read!\r\n\r\nAre you sure")));
}

} // namespace
