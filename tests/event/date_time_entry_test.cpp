/*
 * Exercises DateTimeEntry, which edits the date and time fields of an EventRecord for an EventType
 * in three modes: event date and time, reception time, and respond card date. Each test builds a
 * record and type through the fixture, calls open with a fixed day, then drives the calendar and
 * arrow methods and checks both the stored text fields and the wording fields derived from them.
 * open comes first because it fills the defaults: the given day, noon, two in the afternoon, and a
 * respond date fourteen days before the event. Title and captions change with the mode and with
 * edits that call for another field to be reset.
 */
#include "event/date_time_entry.h"

#include <gtest/gtest.h>

using namespace EventField;

namespace {

// Every switch is -1 except reception and item switch 0, which become 0 when turned off; in these
// tests -1 turns a feature on and 0 off, as PanelsFollowTheEventType shows.
EventType typeWith(bool reception, bool invitations) {
    EventType t;
    t.code = QStringLiteral("01");
    t.name = QStringLiteral("Wedding");
    t.DateLocationSwitch = -1;
    t.ReceptionSwitch = reception ? -1 : 0;
    t.ItemSwitches.fill(-1);
    t.ItemSwitches[0] = invitations ? -1 : 0;
    return t;
}

// entry reads and writes rec itself, as later tests show by changing rec after construction, so
// rec and type must be declared above entry to be built before it.
struct DateTimeEntryTest : ::testing::Test {
    EventRecord rec;
    EventType type = typeWith(true, true);
    DateTimeEntry entry{rec, type, QStringLiteral("Zoë's Wedding")};
    // A fixed day keeps every expected string independent of the machine's clock.
    const QDate today{2026, 6, 4};
};

// open returns false because an empty stored date is reset without a warning. The respond date is
// the event date less fourteen days: 6/4/2026 gives 5/21/2026. Stored dates are padded to ten
// characters and stored times to eleven, with spaces before the half.
TEST_F(DateTimeEntryTest, NewEventStoresTodayNoonTwoAndTwoWeeksBefore) {
    EXPECT_FALSE(entry.open(today));
    EXPECT_EQ(rec[EventDate], QStringLiteral("6/4/2026  "));
    EXPECT_EQ(rec[EventTime], QStringLiteral("12:00    PM"));
    EXPECT_EQ(rec[WTM], QStringLiteral("twelve o'clock"));
    EXPECT_EQ(rec[WTP], QStringLiteral(" noon"));
    EXPECT_EQ(rec[ReceptionTime], QStringLiteral("2:00     PM"));
    EXPECT_EQ(rec[RTM], QStringLiteral("at two o'clock in the afternoon"));
    EXPECT_EQ(rec[RespondDate], QStringLiteral("5/21/2026 "));
    EXPECT_EQ(rec[RDT], QStringLiteral("May 21, 2026"));
    EXPECT_EQ(rec[RDY], QStringLiteral("the twenty-first of May"));
    EXPECT_EQ(rec[WYR], QStringLiteral("two thousand and twenty-six"));
    EXPECT_EQ(rec[Uyr], QStringLiteral("Two thousand and twenty-six"));

    // The minute arrows start at a step of 15.
    EXPECT_EQ(entry.mode(), DateTimeEntry::EventDateTime);
    EXPECT_EQ(entry.title(), QStringLiteral("Setting Zoë's Wedding Invitation Date and Time"));
    EXPECT_EQ(entry.clock(), (ClockTime{12, 0, Half::PM}));
    EXPECT_EQ(entry.minuteStepSize(), 15);
    EXPECT_EQ(entry.calendarDate(), today);
    EXPECT_EQ(entry.dateFrameCaption(), QStringLiteral("Wedding Invitation on . . ."));
    EXPECT_EQ(entry.timeFrameCaption(), QStringLiteral("Wedding Invitation at . . ."));
}

// In event mode a calendar pick rewrites every date word and moves the respond date again to
// fourteen days earlier, so the title asks the user to check it.
TEST_F(DateTimeEntryTest, SettingTheEventDateFillsEveryWordAndResetsTheRespondDate) {
    entry.open(today);
    entry.selectDate(QDate(2005, 6, 4));
    EXPECT_EQ(rec[EventDate], QStringLiteral("6/4/2005  "));
    EXPECT_EQ(rec[WDT], QStringLiteral("June 4, 2005"));
    EXPECT_EQ(rec[WDY], QStringLiteral("Saturday"));
    EXPECT_EQ(rec[WDN], QStringLiteral("fourth"));
    EXPECT_EQ(rec[WMN], QStringLiteral("June"));
    EXPECT_EQ(rec[WYR], QStringLiteral("two thousand and five"));
    EXPECT_EQ(rec[Uyr], QStringLiteral("Two thousand and five"));
    EXPECT_EQ(rec[RespondDate], QStringLiteral("5/21/2005 "));
    EXPECT_EQ(rec[RDT], QStringLiteral("May 21, 2005"));
    EXPECT_EQ(rec[RDY], QStringLiteral("the twenty-first of May"));
    EXPECT_EQ(entry.title(), QStringLiteral("***** PLEASE RESET YOUR RESPOND CARD DUE DATE *****"));

    // 12:00 PM to 7:30 PM on the arrows.
    for (int i = 0; i < 7; ++i)
        entry.hourUp();
    // Two 15-minute steps take :00 to :30; seven hour steps take 12 through 1 to 7 without
    // changing the half.
    entry.minutesUp();
    entry.minutesUp();
    // Changing the event time switches the title to a reception reminder. WTM holds only the clock
    // words; the part of the day goes into WTP with a leading space.
    EXPECT_EQ(rec[EventTime], QStringLiteral("7:30     PM"));
    EXPECT_EQ(rec[WTM], QStringLiteral("half past seven"));
    EXPECT_EQ(rec[WTP], QStringLiteral(" in the evening"));
    EXPECT_EQ(entry.title(), QStringLiteral("***** PLEASE RESET YOUR RECEPTION TIME *****"));
    // The summary joins "on", the day name and ordinal day of the month, the year words, and "at"
    // with time and part of day, on three lines.
    EXPECT_EQ(entry.eventSummary(),
              QStringLiteral("on Saturday, the fourth of June\ntwo thousand and five\n"
                             "at half past seven in the evening"));
}

// Six hour steps take 2 to 8 and one minute step adds 15, giving 8:15 PM.
TEST_F(DateTimeEntryTest, ReceptionTimeHasItsOwnFields) {
    entry.open(today);
    entry.enterMode(DateTimeEntry::ReceptionTime);
    EXPECT_EQ(entry.title(), QStringLiteral("Setting Reception Date and Time"));
    EXPECT_FALSE(entry.dateFrameVisible());
    EXPECT_EQ(entry.timeFrameCaption(), QStringLiteral("Reception at . . ."));
    rec[RTP] = QStringLiteral("stale");
    // 2:00 PM to 8:15 PM.
    for (int i = 0; i < 6; ++i)
        entry.hourUp();
    entry.minutesUp();
    EXPECT_EQ(rec[ReceptionTime], QStringLiteral("8:15     PM"));
    // RTM carries the whole phrase, including "at" and the part of day, so RTP is cleared, even
    // from a stale value.
    EXPECT_EQ(rec[RTM], QStringLiteral("at quarter after eight in the evening"));
    EXPECT_EQ(rec[RTP], QString());
    EXPECT_EQ(entry.receptionSummary(), rec[RTM]);
    // The event's own time is not touched, nor the title, outside mode 0.
    EXPECT_EQ(rec[EventTime], QStringLiteral("12:00    PM"));
    EXPECT_EQ(entry.title(), QStringLiteral("Setting Reception Date and Time"));
    // The calendar sets nothing in this mode.
    const EventRecord before = rec;
    // In reception mode the calendar leaves the whole record equal to its copy.
    entry.selectDate(QDate(2030, 1, 1));
    EXPECT_EQ(rec, before);
}

TEST_F(DateTimeEntryTest, RespondDateInModeTwo) {
    entry.open(today);
    entry.enterMode(DateTimeEntry::RespondDate);
    EXPECT_EQ(entry.title(), QStringLiteral("Setting Respond Card Due Date"));
    EXPECT_FALSE(entry.timeFrameVisible());
    EXPECT_EQ(entry.dateFrameCaption(), QStringLiteral("Response Due . . ."));
    // The calendar starts on the stored respond date, not the event date.
    EXPECT_EQ(entry.calendarDate(), QDate(2026, 5, 21));
    const QString eventDate = rec[EventDate];
    entry.selectDate(QDate(2026, 5, 5));
    EXPECT_EQ(rec[RespondDate], QStringLiteral("5/5/2026  "));
    EXPECT_EQ(rec[RDT], QStringLiteral("May 5, 2026"));
    EXPECT_EQ(rec[RDY], QStringLiteral("the fifth of May"));
    EXPECT_EQ(entry.respondSummary(), QStringLiteral("May 5, 2026"));
    // A respond date pick writes only RespondDate, RDT and RDY.
    EXPECT_EQ(rec[EventDate], eventDate);
}

TEST_F(DateTimeEntryTest, OpeningNeverMovesAChosenRespondDate) {
    entry.open(today);
    entry.enterMode(DateTimeEntry::RespondDate);
    entry.selectDate(QDate(2026, 5, 5));
    const EventRecord chosen = rec;

    EventRecord reopened = chosen;
    DateTimeEntry again(reopened, type, QStringLiteral("Zoë's Wedding"));
    // A readable respond date survives reopening even when the day passed to open is later; the
    // calendar shows the stored event date, not that day.
    EXPECT_FALSE(again.open(QDate(2027, 1, 1)));
    EXPECT_EQ(reopened, chosen);
    EXPECT_EQ(again.calendarDate(), QDate(2026, 6, 4));
}

TEST_F(DateTimeEntryTest, AMissingRespondDateIsFilledOnOpening) {
    rec[EventDate] = QStringLiteral("6/4/2005  ");
    rec[EventTime] = QStringLiteral("7:30     PM");
    // Both an empty and an unreadable respond date are recomputed from the stored event date, not
    // from today: 6/4/2005 gives 5/21/2005.
    for (const char* respond : {"", "soon"}) {
        rec[RespondDate] = QString::fromLatin1(respond);
        DateTimeEntry(rec, type, QString()).open(today);
        EXPECT_EQ(rec[RespondDate], QStringLiteral("5/21/2005 ")) << respond;
        EXPECT_EQ(rec[RDY], QStringLiteral("the twenty-first of May")) << respond;
    }
}

TEST_F(DateTimeEntryTest, OpeningKeepsAStoredEventTime) {
    rec[EventDate] = QStringLiteral("6/4/2005  ");
    rec[EventTime] = QStringLiteral("7:30     PM");
    rec[ReceptionTime] = QStringLiteral("8:15     PM");
    entry.open(today);
    // The stored time text is parsed back into the clock, and the stored text itself is left as it
    // was.
    EXPECT_EQ(entry.clock(), (ClockTime{7, 30, Half::PM}));
    EXPECT_EQ(entry.minuteStepSize(), 15);
    EXPECT_EQ(rec[EventTime], QStringLiteral("7:30     PM"));
    EXPECT_EQ(rec[ReceptionTime], QStringLiteral("8:15     PM"));
    EXPECT_EQ(rec[WTM], QStringLiteral("half past seven"));
}

TEST_F(DateTimeEntryTest, OldOrUnreadableDatesAreReset) {
    const struct {
        const char* stored;
        bool warned;
    } cases[] = {{"", false}, {"06-04-2005", true}, {"38507", true}, {"99/99/9999", true}};
    // Only an empty stored date opens silently; any non-empty date that cannot be read makes open
    // return true. Either way the event date becomes today and the stored respond date is
    // replaced.
    for (const auto& c : cases) {
        EventRecord r;
        r[EventDate] = QString::fromLatin1(c.stored);
        r[RespondDate] = QStringLiteral("1/1/2000");
        DateTimeEntry e(r, type, QString());
        EXPECT_EQ(e.open(today), c.warned) << c.stored;
        EXPECT_EQ(r[EventDate], QStringLiteral("6/4/2026  ")) << c.stored;
        EXPECT_EQ(r[RespondDate], QStringLiteral("5/21/2026 ")) << c.stored;
    }
}

TEST_F(DateTimeEntryTest, MinuteStepAndHalf) {
    entry.open(today);
    entry.minutesUp();
    entry.setMinuteStep(1);
    // After 12:15, changing the step to 1 puts the minutes back to 0.
    EXPECT_EQ(entry.clock().minutes, 0);
    entry.minutesDown();
    // Stepping down from 12:00 crosses the hour but keeps PM.
    EXPECT_EQ(entry.clock(), (ClockTime{11, 59, Half::PM}));
    EXPECT_EQ(rec[EventTime], QStringLiteral("11:59    PM"));
    // setHalf rewrites the stored time and the part-of-day word at once; timeLabel shows no half.
    entry.setHalf(Half::AM);
    EXPECT_EQ(rec[EventTime], QStringLiteral("11:59    AM"));
    EXPECT_EQ(rec[WTP], QStringLiteral(" in the morning"));
    EXPECT_EQ(entry.timeLabel(), QStringLiteral("11:59"));
}

TEST_F(DateTimeEntryTest, PanelsFollowTheEventType) {
    // The respond panel and the set-event button follow the item switch for invitations.
    EXPECT_TRUE(entry.respondPanelVisible());
    EXPECT_TRUE(entry.setEventButtonVisible());
    EXPECT_EQ(entry.eventPanelCaption(), QStringLiteral("Wedding Invitation Date and Time"));
    EventType noReception = typeWith(false, true);
    EXPECT_TRUE(DateTimeEntry(rec, noReception, {}).respondPanelVisible())
        << "respond cards without a reception still need their date";
    // Without a reception the respond panel stays until item switch 2 is also turned off.
    noReception.ItemSwitches[2] = 0;
    EXPECT_FALSE(DateTimeEntry(rec, noReception, {}).respondPanelVisible());
    const EventType noInvitations = typeWith(true, false);
    const DateTimeEntry e(rec, noInvitations, {});
    EXPECT_FALSE(e.respondPanelVisible());
    EXPECT_FALSE(e.setEventButtonVisible());
}

} // namespace
