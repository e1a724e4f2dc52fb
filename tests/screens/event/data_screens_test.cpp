/*
 * Drives the four data-entry screens (names, locations, addresses, date and time) over a shared
 * TestApp and checks what each one writes to the event file. The fixture installs a ten-field
 * wedding both in the DataModule and in the event type list file, and shows an opener widget that
 * each screen hides while open. open() builds a screen over the DataModule and pumps events;
 * pressReturn clicks its return button and pumps again; savedRecord parses data/E01.000. So
 * savedRecord only shows a screen's edits after that screen has been left. Further tests cover the
 * master screen's buttons and start-up loading.
 */
#include "event/event_data.h"
#include "screens/common/help_window.h"
#include "screens/event/addresses_screen.h"
#include "screens/event/date_time_screen.h"
#include "screens/event/locations_screen.h"
#include "screens/event/names_screen.h"
#include "screens/shell/master_screen.h"
#include "shell/config.h"
#include "state/event/event_store.h"
#include "state/shell/startup.h"
#include "support/event_type_fixtures.h"
#include "support/test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace EventField;

namespace {

// The wedding with all ten name fields; the tenth has no box.
EventType weddingType() {
    // Only nameFields is replaced; every other setting comes from the shared wedding fixture.
    EventType t = testWedding();
    // Index 9 gets width 0, so the names screen must hide its box and label (checked in the loop
    // at 162), while indices 0 to 8 get a nonzero width and stay visible.
    const char* const codes[10] = {"BGN", "BMN", "BSN", "BPN", "GGN",
                                   "GMN", "GSN", "GPN", "TEL", "HST"};
    for (int i = 0; i < 10; ++i)
        t.nameFields[i] = {QString::fromLatin1(codes[i]), qint16(i == 9 ? 0 : 2400),
                           QStringLiteral("Label %1").arg(i)};
    return t;
}

// dm is bound to *app.dm in its initializer, so it has to be declared after app, which owns the
// DataModule.
struct DataScreensTest : ::testing::Test {
    TestApp app;
    DataModule& dm = *app.dm;
    // Each screen hides this widget while it is open and shows it again on leaving; one test also
    // checks that it takes the screen's last position.
    QWidget opener;

    // The type in memory and the type in the list file are the same, so code that reloads the type
    // from disk sees the same ten fields.
    void SetUp() override {
        dm.eventType = weddingType();
        app.write(QString::fromLatin1(kEventTypeListFileName),
                  serializeEventTypeList({weddingType()}));
        // The apostrophe and the non-ASCII letter must reach the window title (160) and the saved
        // record (176) unchanged.
        dm.config.EventName = QStringLiteral("Zoë's Wedding");
        opener.resize(300, 200);
        opener.move(40, 30);
        opener.show();
    }

    // A QPointer lets tests see that the screen deleted itself after closing; processEvents lets
    // it finish showing before visibility is queried.
    template <typename Screen> QPointer<Screen> open() {
        auto* s = new Screen(dm, &opener);
        s->open();
        QApplication::processEvents();
        return s;
    }
    // The check is EXPECT rather than ASSERT because gtest's fatal assertions need a void
    // function; a missing child still reports its object name.
    template <typename W> static W* child(QWidget* screen, const QString& name) {
        auto* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void type(QWidget* screen, const QString& box, const QString& text) {
        child<QLineEdit>(screen, box)->setText(text);
    }
    // Events are pumped after the click so the save, the close and the opener's return are done
    // before the caller checks them.
    static void pressReturn(QWidget* screen) {
        child<QPushButton>(screen, QStringLiteral("btn_return"))->click();
        QApplication::processEvents();
    }
    // The .000 suffix follows the default event number; with EventNumber 7 the file is E01.007
    // (see 292).
    EventRecord savedRecord() {
        EventRecord r;
        parseEventData(QString::fromUtf8(app.read(QStringLiteral("data/E01.000"))), r);
        return r;
    }
};

TEST_F(DataScreensTest, NamesScreenShowsTheTypesRowsAndClearsTheOthers) {
    dm.event[BGN] = QStringLiteral("Zoë");
    // HST has width 0 and NCN is not a field of this type; both must come out empty, on disk (179,
    // 180) and, for HST, in memory too (181).
    dm.event[HST] = QStringLiteral("host of a row with width 0");
    dm.event[NCN] = QStringLiteral("a code this type does not use");
    auto s = open<NamesScreen>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->objectName(), QStringLiteral("data_names"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Zoë's Wedding"));
    EXPECT_FALSE(opener.isVisible());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(child<QLineEdit>(s, QStringLiteral("tb_vName_%1").arg(i))->isVisible(), i < 9)
            << i;
        EXPECT_EQ(child<QLabel>(s, QStringLiteral("lb_vName_%1").arg(i))->isVisible(), i < 9) << i;
    }
    EXPECT_EQ(child<QLabel>(s, QStringLiteral("lb_vName_3"))->text(), QStringLiteral("Label 3"));
    EXPECT_EQ(child<QLineEdit>(s, QStringLiteral("tb_vName_0"))->text(), QStringLiteral("Zoë"));

    // Outer spaces are trimmed and inner ones kept: "  Zoë  Anne  " is saved as "Zoë  Anne" (177).
    type(s, QStringLiteral("tb_vName_0"), QStringLiteral("  Zoë  Anne  "));
    // Double quotes and a comma are saved as typed, so the file's own quoting has to carry them.
    type(s, QStringLiteral("tb_vName_4"), QStringLiteral("José \"Pepe\", Jr."));
    pressReturn(s);

    EXPECT_TRUE(s.isNull());
    const EventRecord r = savedRecord();
    EXPECT_EQ(r[EventName], QStringLiteral("Zoë's Wedding"));
    EXPECT_EQ(r[BGN], QStringLiteral("Zoë  Anne"));
    EXPECT_EQ(r[GGN], QStringLiteral("José \"Pepe\", Jr."));
    EXPECT_EQ(r[HST], QString());
    EXPECT_EQ(r[NCN], QString());
    EXPECT_EQ(dm.event[HST], QString());
    EXPECT_TRUE(opener.isVisible());
}

// A hidden frame and a fifth line have no visible box, so their values must be written back
// exactly as loaded, spaces included (202 to 204), while visible boxes are trimmed (200, 201).
TEST_F(DataScreensTest, LocationsKeepHiddenFramesAndFifthLines) {
    dm.eventType.ReceptionSwitch = 0;
    dm.event[WL4] = QStringLiteral("fifth event line ");
    dm.event[RL0] = QStringLiteral(" Harbour Hall ");
    dm.event[RL4] = QStringLiteral("fifth reception line");
    auto s = open<LocationsScreen>();
    ASSERT_TRUE(s);
    EXPECT_EQ(child<QGroupBox>(s, QStringLiteral("frame_WL"))->title(),
              QStringLiteral("Wedding Location"));
    EXPECT_FALSE(child<QGroupBox>(s, QStringLiteral("frame_RL"))->isVisible());
    type(s, QStringLiteral("t_WL_0"), QStringLiteral("  aboard the yacht \"Jolly Roger\" "));
    // The trailing tab is trimmed like a space; the run of inner spaces stays.
    type(s, QStringLiteral("t_WL_3"), QStringLiteral("Ourtown,   State\t"));
    pressReturn(s);

    const EventRecord r = savedRecord();
    EXPECT_EQ(r[WL0], QStringLiteral("aboard the yacht \"Jolly Roger\""));
    EXPECT_EQ(r[WL3], QStringLiteral("Ourtown,   State"));
    EXPECT_EQ(r[WL4], QStringLiteral("fifth event line "));
    EXPECT_EQ(r[RL0], QStringLiteral(" Harbour Hall "));
    EXPECT_EQ(r[RL4], QStringLiteral("fifth reception line"));
}

// Two full rounds through every screen, each followed by a reload, show that no screen drops the
// fifth line (index 4) of any of the four groups.
TEST_F(DataScreensTest, FifthLinesSurviveRepeatedSaves) {
    dm.event[WL4] = QStringLiteral("W4");
    dm.event[RL4] = QStringLiteral("R4");
    dm.event[IR4] = QStringLiteral("I4");
    dm.event[AH4] = QStringLiteral("A4");
    for (int round = 0; round < 2; ++round) {
        pressReturn(open<LocationsScreen>());
        pressReturn(open<AddressesScreen>());
        pressReturn(open<NamesScreen>());
        pressReturn(open<DateTimeScreen>());
        // EventData_Get reloads dm from the saved file, so the second round starts from what the
        // first one wrote.
        ASSERT_TRUE(EventData_Get(dm));
    }
    EXPECT_EQ(dm.event[WL4], QStringLiteral("W4"));
    EXPECT_EQ(dm.event[RL4], QStringLiteral("R4"));
    EXPECT_EQ(dm.event[IR4], QStringLiteral("I4"));
    EXPECT_EQ(dm.event[AH4], QStringLiteral("A4"));
}

// AtHomeSwitch 0 hides the at-home frame; AH2 must still be saved, and leaving through close()
// must save like return.
TEST_F(DataScreensTest, AddressesHideTheAtHomeFrameButKeepItsValues) {
    dm.eventType.AtHomeSwitch = 0;
    dm.event[AH2] = QStringLiteral("1234 East Main Street");
    auto s = open<AddressesScreen>();
    ASSERT_TRUE(s);
    EXPECT_EQ(child<QGroupBox>(s, QStringLiteral("frame_IRA"))->title(),
              QStringLiteral("Return Address"));
    EXPECT_FALSE(child<QGroupBox>(s, QStringLiteral("frame_AHA"))->isVisible());
    type(s, QStringLiteral("t_IRA_0"), QStringLiteral(" Miss Jane Bride "));
    s->close();
    QApplication::processEvents();
    const EventRecord r = savedRecord();
    EXPECT_EQ(r[IR0], QStringLiteral("Miss Jane Bride"));
    EXPECT_EQ(r[AH2], QStringLiteral("1234 East Main Street"));
}

// For each screen, every visible box is filled and the screen is moved, then it is left once by
// return and once by the close box; both saved files must be equal and not empty.
TEST_F(DataScreensTest, CloseBoxSavesLikeReturnOnEveryScreen) {
    const std::vector<std::function<QWidget*()>> screens = {
        [this] { return open<NamesScreen>().data(); },
        [this] { return open<LocationsScreen>().data(); },
        [this] { return open<AddressesScreen>().data(); },
        [this] { return open<DateTimeScreen>().data(); }};
    for (size_t i = 0; i < screens.size(); ++i) {
        QByteArray files[2];
        for (int way = 0; way < 2; ++way) {
            // The file and the in-memory record are reset before each way, so the second save
            // cannot inherit from the first.
            QFile::remove(app.path(QStringLiteral("data/E01.000")));
            dm.event = EventRecord{};
            QPointer<QWidget> s = screens[i]();
            // isVisibleTo skips boxes hidden by the type, such as the tenth name box.
            for (auto* box : s->findChildren<QLineEdit*>())
                if (box->isVisibleTo(s))
                    box->setText(QStringLiteral(" typed %1 ").arg(box->objectName()));
            s->move(120, 90);
            if (way == 0)
                pressReturn(s);
            else
                s->close();
            QApplication::processEvents();
            EXPECT_TRUE(s.isNull()) << i;
            EXPECT_TRUE(opener.isVisible()) << i;
            // The main screen takes the place the data-entry screen was moved to.
            EXPECT_EQ(opener.pos(), QPoint(120, 90)) << i;
            files[way] = app.read(QStringLiteral("data/E01.000"));
        }
        EXPECT_FALSE(files[0].isEmpty()) << i;
        EXPECT_EQ(files[0], files[1]) << i;
    }
}

// With EventNumber 7 each visit appends one CRLF-ended line to datalogs/LOG.007 and saves to
// data/E01.007, in the order the screens are visited.
TEST_F(DataScreensTest, EachVisitIsLogged) {
    dm.config.EventNumber = 7;
    const struct {
        std::function<void()> visit;
        const char* label;
    } cases[] = {
        {[this] { pressReturn(open<NamesScreen>()); }, "Names Data Entry"},
        {[this] { pressReturn(open<LocationsScreen>()); }, "Location Data Entry"},
        {[this] { pressReturn(open<AddressesScreen>()); }, "Address Data Entry"},
        {[this] { pressReturn(open<DateTimeScreen>()); }, "Event Date/Time Entry"},
    };
    QStringList expected;
    for (const auto& c : cases) {
        // The date and time fields are the same for every visit and agree with the default date of
        // 4 June 2026 shown at 335.
        c.visit();
        expected << QStringLiteral("\"06-04-2026\",\"%1\",\"19:30\",\"19:30\"")
                        .arg(QString::fromLatin1(c.label));
    }
    EXPECT_EQ(QString::fromUtf8(app.read(QStringLiteral("datalogs/LOG.007"))),
              expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/E01.007"))));
}

// Focus moves in from another box with a mouse reason; the box that gains it must select its whole
// text.
TEST_F(DataScreensTest, ABoxSelectsItsWholeTextOnFocus) {
    dm.event[WL0] = QStringLiteral("Fieldcrest Country Club");
    auto s = open<LocationsScreen>();
    ASSERT_TRUE(s);
    // The screen is made the active window first, since focus changes inside an inactive window
    // need not be delivered.
    QApplication::setActiveWindow(s);
    auto* street = child<QLineEdit>(s, QStringLiteral("t_WL_2"));
    // Focusing another box first makes the next call a real focus change for t_WL_0.
    street->setFocus(Qt::MouseFocusReason);
    auto* name = child<QLineEdit>(s, QStringLiteral("t_WL_0"));
    name->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(name->selectedText(), QStringLiteral("Fieldcrest Country Club"));
    s->close();
}

// Reading a missing event file reports once and creates nothing; leaving a screen writes the file,
// and the next read is silent.
TEST_F(DataScreensTest, MissingFileIsCreatedWhenTheUserLeaves) {
    ASSERT_TRUE(EventData_Get(dm));
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Missing or Corrupted Event Data File")), 1);
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("data/E01.000"))));
    pressReturn(open<AddressesScreen>());
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/E01.000"))));
    app.ui.clear();
    ASSERT_TRUE(EventData_Get(dm));
    EXPECT_TRUE(app.ui.messages.empty());
}

// Holds the date screen in s across steps; click pumps events so labels and titles are updated
// before they are read.
struct DateScreenTest : DataScreensTest {
    QPointer<DateTimeScreen> s;
    void click(const QString& name) {
        child<QAbstractButton>(s, name)->click();
        QApplication::processEvents();
    }
    QString label(const QString& name) { return child<QLabel>(s, name)->text(); }
};

// A new event starts at 12:00 PM in 15-minute steps, with a respond date of 21 May 2026, fourteen
// days before the 4 June default.
TEST_F(DateScreenTest, NewEventThroughTheControls) {
    s = open<DateTimeScreen>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->objectName(), QStringLiteral("data_dtg"));
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Setting Zoë's Wedding Invitation Date and Time"));
    EXPECT_EQ(child<QCalendarWidget>(s, QStringLiteral("Calendar1"))->selectedDate(),
              QDate(2026, 6, 4));
    EXPECT_EQ(label(QStringLiteral("l_time")), QStringLiteral("12:00"));
    EXPECT_TRUE(child<QRadioButton>(s, QStringLiteral("opt_ampm_1"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(s, QStringLiteral("opt_15_0"))->isChecked());
    EXPECT_EQ(child<QGroupBox>(s, QStringLiteral("Panel3D2_0"))->title(),
              QStringLiteral("Wedding Invitation Date and Time"));
    EXPECT_EQ(label(QStringLiteral("l_respond")), QStringLiteral("May 21, 2026"));

    // The user picks 4 June 2005 and sets 7:30 PM.
    child<QCalendarWidget>(s, QStringLiteral("Calendar1"))->setSelectedDate(QDate(2005, 6, 4));
    EXPECT_EQ(s->windowTitle(),
              QStringLiteral("***** PLEASE RESET YOUR RESPOND CARD DUE DATE *****"));
    // Five hour steps down from 12:00 give 7:00, and two 15-minute steps up give 7:30 (352); the
    // title then asks for the reception time.
    for (int i = 0; i < 5; ++i)
        click(QStringLiteral("ScrlHH_down"));
    click(QStringLiteral("SrclMM_up"));
    click(QStringLiteral("SrclMM_up"));
    EXPECT_EQ(label(QStringLiteral("l_time")), QStringLiteral("7:30"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("***** PLEASE RESET YOUR RECEPTION TIME *****"));
    EXPECT_EQ(label(QStringLiteral("l_wedding")),
              QStringLiteral("on Saturday, the fourth of June\ntwo thousand and five\n"
                             "at half past seven in the evening"));
    EXPECT_GT(app.ui.pumpCount, 0);

    // The reception at 8:15 PM.
    click(QStringLiteral("btn_set_rec"));
    EXPECT_FALSE(child<QGroupBox>(s, QStringLiteral("Frame_Date"))->isVisible());
    EXPECT_EQ(child<QGroupBox>(s, QStringLiteral("Frame_Time"))->title(),
              QStringLiteral("Reception at . . ."));
    // opt_15_1 switches to one-minute steps (406 shows 12:00 going to 12:01); from 2:00, six hour
    // steps up give 8:00 and fifteen minute steps up give 8:15.
    click(QStringLiteral("opt_15_1"));
    EXPECT_EQ(label(QStringLiteral("l_time")), QStringLiteral("2:00"));
    for (int i = 0; i < 6; ++i)
        click(QStringLiteral("ScrlHH_up"));
    for (int i = 0; i < 15; ++i)
        click(QStringLiteral("SrclMM_up"));
    EXPECT_EQ(label(QStringLiteral("l_reception")),
              QStringLiteral("at quarter after eight in the evening"));

    // The respond-by date on the 5th.
    click(QStringLiteral("btn_set_rsp"));
    EXPECT_FALSE(child<QGroupBox>(s, QStringLiteral("Frame_Time"))->isVisible());
    child<QCalendarWidget>(s, QStringLiteral("Calendar1"))->setSelectedDate(QDate(2005, 5, 5));
    EXPECT_EQ(label(QStringLiteral("l_respond")), QStringLiteral("May 5, 2005"));
    pressReturn(s);

    const EventRecord r = savedRecord();
    // Dates are saved as month/day/year padded to 10 characters ("6/4/2005" plus two spaces);
    // times are padded to 11, with spaces before the meridiem ("7:30" plus five spaces and "PM").
    EXPECT_EQ(r[EventDate], QStringLiteral("6/4/2005  "));
    EXPECT_EQ(r[EventTime], QStringLiteral("7:30     PM"));
    EXPECT_EQ(r[ReceptionTime], QStringLiteral("8:15     PM"));
    EXPECT_EQ(r[RespondDate], QStringLiteral("5/5/2005  "));
    EXPECT_EQ(r[RDY], QStringLiteral("the fifth of May"));

    // Opening and closing again leaves the chosen respond-by date where it was.
    pressReturn(open<DateTimeScreen>());
    EXPECT_EQ(savedRecord(), r);
}

// A screen reader checks a radio button through its toggle action, without a click.
TEST_F(DateScreenTest, ToggledByAssistiveTechnologyChangesTheTime) {
    s = open<DateTimeScreen>();
    ASSERT_TRUE(s);
    // The toggle goes through the accessible action interface, then pumps events and reports
    // whether the button ended checked.
    auto toggle = [this](const char* name) {
        auto* b = child<QAbstractButton>(s, QString::fromLatin1(name));
        QAccessible::queryAccessibleInterface(b)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QApplication::processEvents();
        return b->isChecked();
    };
    // The AM choice reaches dm.event at once, before any return, in the padded form "12:00    AM".
    ASSERT_TRUE(toggle("opt_ampm_0"));
    EXPECT_EQ(dm.event[EventTime], QStringLiteral("12:00    AM"));
    ASSERT_TRUE(toggle("opt_15_1"));
    click(QStringLiteral("SrclMM_up"));
    EXPECT_EQ(label(QStringLiteral("l_time")), QStringLiteral("12:01"));
    ASSERT_TRUE(toggle("opt_ampm_1"));
    EXPECT_EQ(dm.event[EventTime], QStringLiteral("12:01    PM"));
    pressReturn(s);
    EXPECT_EQ(savedRecord()[EventTime], QStringLiteral("12:01    PM"));
}

// The day the calendar highlights is the event's day, whatever the user's locale and
// whatever day of the week today is.
TEST_F(DateScreenTest, CalendarHighlightsTheEventDayInEveryLocale) {
    // QLocale::setDefault is process-wide, so the default is kept here and restored at 441 for
    // later tests.
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        for (int day = 7; day <= 13; ++day) { // Sunday to Saturday
            SCOPED_TRACE(locale.name().toStdString() + " on June " + std::to_string(day));
            QLocale::setDefault(locale);
            app.clock.set(QDateTime(QDate(2026, 6, day), QTime(19, 30)));
            // An empty event date makes the screen take its date from app.clock.
            dm.event[EventDate].clear(); // a new event: today
            s = open<DateTimeScreen>();
            ASSERT_TRUE(s);
            auto* calendar = child<QCalendarWidget>(s, QStringLiteral("Calendar1"));
            auto* view =
                calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
            ASSERT_NE(view, nullptr);
            // Exactly one cell may be selected; its text is the day number, and it must also be
            // the current index.
            const QModelIndexList chosen = view->selectionModel()->selectedIndexes();
            ASSERT_EQ(chosen.size(), 1);
            EXPECT_EQ(chosen[0].data().toInt(), day);
            EXPECT_EQ(chosen[0], view->currentIndex());
            EXPECT_EQ(calendar->selectedDate(), QDate(2026, 6, day));
            s->close();
            QApplication::processEvents();
        }
    }
    QLocale::setDefault(before);
}

// A date in the older dash form is replaced by today's date in the current format and reported
// once with an exclamation icon.
TEST_F(DateScreenTest, OldDateIsResetWithAWarning) {
    dm.event[EventDate] = QStringLiteral("06-04-2005");
    s = open<DateTimeScreen>();
    ASSERT_TRUE(s);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("RESET YOUR EVENT DATE"));
    EXPECT_EQ(app.ui.messages[0].text,
              QStringLiteral("This Version of the software stores dates in a new format.\r\n"
                             "Please reset your event date."));
    EXPECT_EQ(app.ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dm.event[EventDate], QStringLiteral("6/4/2026  "));
    s->close();
}

// First no reception and no respond item, then reception and respond back on but item 0 off;
// Panel3D2_1 stays hidden in both, and btn_set_wed shows only in the first.
TEST_F(DateScreenTest, PanelsFollowTheEventType) {
    dm.eventType.ReceptionSwitch = 0;
    dm.eventType.ItemSwitches[2] = 0; // no respond cards either
    s = open<DateTimeScreen>();
    ASSERT_TRUE(s);
    EXPECT_FALSE(child<QGroupBox>(s, QStringLiteral("Panel3D2_1"))->isVisible());
    EXPECT_FALSE(child<QGroupBox>(s, QStringLiteral("Frame_rectime"))->isVisible());
    EXPECT_TRUE(child<QPushButton>(s, QStringLiteral("btn_set_wed"))->isVisible());
    s->close();

    dm.eventType.ReceptionSwitch = -1;
    dm.eventType.ItemSwitches[2] = -1;
    dm.eventType.ItemSwitches[0] = 0;
    s = open<DateTimeScreen>();
    ASSERT_TRUE(s);
    EXPECT_FALSE(child<QGroupBox>(s, QStringLiteral("Panel3D2_1"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(s, QStringLiteral("btn_set_wed"))->isVisible());
    s->close();
}

// Buttons 0 to 3 open the screens named in that order; each is found by object name among the
// visible top-level widgets, and the master is hidden until it closes.
TEST_F(DataScreensTest, MainScreenButtonsOpenTheScreens) {
    HelpWindow help;
    MasterScreen master(dm, help);
    master.show();
    const char* const names[4] = {"data_names", "data_dtg", "data_loc", "data_adr"};
    for (int i = 0; i < 4; ++i) {
        master.mainButtonPressed(i);
        QApplication::processEvents();
        QWidget* screen = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(names[i]) && w->isVisible())
                screen = w;
        ASSERT_NE(screen, nullptr) << names[i];
        EXPECT_FALSE(master.isVisible());
        screen->close();
        QApplication::processEvents();
        EXPECT_TRUE(master.isVisible());
    }
}

// An empty first-use date beside an existing event is lost settings, not a new
// installation: the event keeps its date (a new installation has no event to clear).
TEST(EventStartup, LostSettingsKeepTheEventDate) {
    // With or without a first-use date in the settings, loading must keep the event's name, names,
    // type, caption and its 2005 date.
    for (bool firstUseDateLost : {true, false}) {
        TestApp app;
        DataModule& dm = *app.dm;
        app.write(QString::fromLatin1(kEventTypeListFileName),
                  serializeEventTypeList({weddingType()}));
        Config c;
        c.EventTypeNumber = 1;
        c.FirstUseDate = firstUseDateLost ? QString() : QStringLiteral("01/02/2026");
        app.write(QString::fromLatin1(kConfigFileName), serializeConfig(c).toUtf8());
        EventRecord r;
        r[EventDate] = QStringLiteral("6/4/2005  ");
        r[BGN] = QStringLiteral("Zoë");
        app.write(QStringLiteral("data/E01.000"),
                  serializeEventData(r, QStringLiteral("Our Wedding")).toUtf8());

        Startup_Load(dm, QString());
        EXPECT_EQ(dm.config.EventName, QStringLiteral("Our Wedding"));
        EXPECT_EQ(dm.event[BGN], QStringLiteral("Zoë"));
        EXPECT_EQ(dm.eventType.name, QStringLiteral("Wedding"));
        EXPECT_EQ(dm.shell.buttons.eventFrameCaption, QStringLiteral("Wedding . . ."));
        EXPECT_EQ(dm.event[EventDate], QStringLiteral("6/4/2005  "));
    }
}

} // namespace
