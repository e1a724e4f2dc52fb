/*
 * Exercises the start and close of the program against a TestApp folder. Startup_Load reads the
 * settings, the event types and the current event, and Activation_FirstStart completes a first
 * start exactly once. Shutdown_Ask saves the window position and decides whether to ask about a
 * backup. mainButtonsFor and EnsembleButtons_Update set button captions and enabled states from
 * the event type. Lost or damaged settings must be rebuilt from the event files on disk without
 * changing those files, and a failed settings save must be reported.
 */
#include "event/event_data.h"
#include "shell/config.h"
#include "shell/main_buttons.h"
#include "state/config_store.h"
#include "state/ensemble_buttons.h"
#include "state/guests/guest_list_file.h"
#include "state/shell/startup.h"
#include "state/wording/wording_session.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// Writes the event-type list and an empty help page into the app folder, so that Startup_Load can
// open an event type without a help warning.
void installTypes(TestApp& app, const QVector<EventType>& types) {
    app.write(QStringLiteral("581204.ldr"), testTypeList(types));
    app.write(QStringLiteral("581204.html"), "<html></html>");
}
} // namespace

// A new folder gives a first start, and the backup path defaults to the folder's backup subfolder.
// Activation_FirstStart then sets the reminder to -1, stamps both the first-use and the
// last-backup dates with the test clock's day, and saves the settings.
TEST(Startup, FirstStartSetsDatesReminderAndSaves) {
    TestApp app;
    installTypes(app, {testWedding()});
    const StartupResult start = Startup_Load(*app.dm, QString());
    EXPECT_TRUE(start.firstStart);
    EXPECT_EQ(app.dm->config.BackupPath, app.dm->folder.backup());
    EXPECT_TRUE(Activation_FirstStart(*app.dm));
    EXPECT_EQ(app.dm->config.BackupReminder, -1);
    EXPECT_EQ(app.dm->config.FirstUseDate, QStringLiteral("06/04/2026"));
    EXPECT_EQ(app.dm->config.LastBackupDate, QStringLiteral("06/04/2026"));
    Config saved;
    ASSERT_EQ(Config_Get(saved, app.dm->folder, app.ui), ConfigReadResult::Read);
    EXPECT_EQ(saved.FirstUseDate, QStringLiteral("06/04/2026"));
    EXPECT_FALSE(Activation_FirstStart(*app.dm)) << "a first start happens once";
}

TEST(Startup, TheTourMessageSaysTheTourCanBeQuit) {
    const QString text = tourGuideMessage().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    EXPECT_TRUE(text.contains(QStringLiteral("extensive Tour, but you can quit the Tour at any "
                                             "time by pressing the ESC key.")))
        << qPrintable(text);
}

// A negative saved left edge is clamped to 0 while the top edge is kept, so -300,1500 opens at
// 0,1500.
TEST(Startup, SecondStartUsesTheSavedPositionClampedToZero) {
    TestApp app;
    installTypes(app, {testWedding()});
    Config c;
    c.FirstUseDate = QStringLiteral("01/01/2026");
    c.WindowLeft = -300;
    c.WindowTop = 1500;
    // A non-empty first-use date is what makes this a second start.
    Config_Put(c, app.dm->folder);
    const StartupResult start = Startup_Load(*app.dm, QString());
    EXPECT_FALSE(start.firstStart);
    EXPECT_EQ(start.savedPosition, QPoint(0, 1500));
    EXPECT_FALSE(Activation_FirstStart(*app.dm));
}

// When the help folder does not exist, one warning names the help file, and the start still goes
// on to open the Wedding type.
TEST(Startup, MissingHelpFileWarnsAndGoesOn) {
    TestApp app;
    app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding()}));
    Startup_Load(*app.dm, QStringLiteral("/no/such/dir"));
    ASSERT_EQ(app.ui.countTitled(QStringLiteral("Orvella help not available")), 1);
    EXPECT_TRUE(app.ui.messages[0].text.startsWith(
        QStringLiteral("581204.html not found in your path.\r\n\r\n")));
    EXPECT_EQ(app.dm->eventType.name, QStringLiteral("Wedding"));
    EXPECT_FALSE(app.ui.terminated());
}

// A reminder of -1 asks once at least 6 days have passed since the last backup, 1 also asks (at 30
// days here), and 0 never asks. An empty or unparsable last-backup date counts as never backed up
// and uses a different title. Every case answers No, so the result is Close, and the position
// passed in is saved either way.
TEST(Shutdown, BackupReminderByDaysSinceTheLastBackup) {
    struct Case {
        const char* what;
        qint16 reminder;
        const char* lastBackup;
        int daysLater;
        bool asked;
        const char* title;
    } cases[] = {
        {"5 days", -1, "06/04/2026", 5, false, ""},
        {"6 days", -1, "06/04/2026", 6, true, "LAST BACKUP WAS ON 06/04/2026"},
        {"stored by the backup screen as 1", 1, "06/04/2026", 30, true,
         "LAST BACKUP WAS ON 06/04/2026"},
        {"switched off", 0, "06/04/2026", 400, false, ""},
        {"never backed up", -1, "", 0, true, "BACKUP YOUR DATA"},
        {"unreadable date counts as never", -1, "13/45/2026", 0, true, "BACKUP YOUR DATA"},
        {"unreadable text counts as never", -1, "last spring", 0, true, "BACKUP YOUR DATA"},
    };
    for (const auto& c : cases) {
        TestApp app;
        app.dm->config.BackupReminder = c.reminder;
        app.dm->config.LastBackupDate = QString::fromLatin1(c.lastBackup);
        app.clock.advanceDays(c.daysLater);
        // The answer is queued before the call; a case that shows no message leaves it unused.
        app.ui.answerNext(MsgAnswer::No);
        EXPECT_EQ(Shutdown_Ask(*app.dm, QPoint(15, 30)), ShutdownChoice::Close) << c.what;
        ASSERT_EQ(app.ui.messages.size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            EXPECT_EQ(app.ui.messages[0].title, QString::fromLatin1(c.title)) << c.what;
            EXPECT_EQ(app.ui.messages[0].buttons, MsgButtons::YesNo);
        }
        Config saved;
        Config_Get(saved, app.dm->folder, app.ui);
        EXPECT_EQ(QPoint(saved.WindowLeft, saved.WindowTop), QPoint(15, 30)) << c.what;
    }
}

// The day count is padded to width two, so 6 days shows two blanks before the number. Answering
// Yes chooses OpenBackup.
TEST(Shutdown, SixDaysQuestionTextHasTwoBlanksBeforeTheNumber) {
    TestApp app;
    app.dm->config.BackupReminder = -1;
    app.dm->config.LastBackupDate = QStringLiteral("05/29/2026");
    app.ui.answerNext(MsgAnswer::Yes);
    EXPECT_EQ(Shutdown_Ask(*app.dm, QPoint()), ShutdownChoice::OpenBackup);
    const QStringList lines = app.ui.messages.at(0).text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("Your last backup was  6 days ago."));
    EXPECT_EQ(lines[3], QStringLiteral("Would you like to make a backup at this time?"));
}

TEST(EnsembleButtons, FollowTheEventTypeAndTheAssignment) {
    // All ten items get a named layout except item 3, which has none, and item 5, whose layout is
    // named None.
    std::array<ItemAssignment, 10> assigned;
    for (auto& a : assigned)
        a = {1, QStringLiteral("Invitation Primary")};
    assigned[3] = {0, QString()};
    assigned[5] = {2, QStringLiteral("None")};

    // Captions depend on the event type. Wedding and sympathy differ at doit 4, doit 9 and main 4,
    // and a doit button stays visible but disabled when it has no usable layout.
    const MainButtons wedding = mainButtonsFor(testWedding(), assigned, false, true);
    EXPECT_EQ(wedding.doit[4].caption, QStringLiteral("Pew Cards"));
    EXPECT_EQ(wedding.doit[9].caption, QStringLiteral("At Home Cards"));
    EXPECT_EQ(wedding.main[4].caption, QStringLiteral("Guest List"));
    EXPECT_TRUE(wedding.doit[3].visible);
    EXPECT_FALSE(wedding.doit[3].enabled) << "no layout assigned";
    EXPECT_FALSE(wedding.doit[5].enabled) << "layout named None";
    EXPECT_TRUE(wedding.doit[10].enabled);
    EXPECT_TRUE(wedding.main[1].enabled);
    EXPECT_EQ(wedding.eventFrameCaption, QStringLiteral("Wedding . . ."));

    const MainButtons sympathy = mainButtonsFor(testSympathy(), assigned, false, true);
    EXPECT_EQ(sympathy.doit[4].caption, QStringLiteral("Name Cards"));
    EXPECT_EQ(sympathy.doit[9].caption, QStringLiteral("Address Cards"));
    EXPECT_EQ(sympathy.main[4].caption, QStringLiteral("Mailing List"));
    // For the sympathy type doit 0 is hidden, and main 1 and main 2 are disabled.
    EXPECT_FALSE(sympathy.doit[0].visible);
    EXPECT_TRUE(sympathy.doit[7].visible && sympathy.doit[7].enabled);
    EXPECT_FALSE(sympathy.main[1].enabled);
    EXPECT_FALSE(sympathy.main[2].enabled);
}

// Once PaperStockFailed is set, an update disables every doit button and shows one information
// message about choosing paper stock and layouts.
TEST(EnsembleButtons, FailedPaperStockDisablesAllElevenAndSaysWhy) {
    TestApp app;
    app.dm->eventType = testWedding();
    // This first update runs with the flag clear; the count of one below shows it raised no such
    // message.
    EnsembleButtons_Update(*app.dm);
    app.dm->shell.PaperStockFailed = true;
    EnsembleButtons_Update(*app.dm);
    for (const auto& b : app.dm->shell.buttons.doit)
        EXPECT_FALSE(b.enabled);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("SELECT YOUR ENSEMBLE PAPER STOCK AND LAYOUTS")),
              1);
    EXPECT_EQ(app.ui.messages.back().icon, MsgIcon::Information);
}

// A new installation shows no message and creates data/E01.000 holding 60 empty CRLF lines.
TEST(Startup, NewInstallationStartsWithAnEmptyEventAndNoLostFileMessage) {
    TestApp app;
    app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding()}));
    app.write(QStringLiteral("581204.html"), "<html></html>");
    Startup_Load(*app.dm, QString());
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(app.read(QStringLiteral("data/E01.000")), QByteArray("\r\n").repeated(60));
}

// Startup_Load followed only by the guest list and wording reads, with no Activation_FirstStart,
// must leave the folder new. A fresh DataModule on it still sees a first start with no recovered
// settings.
TEST(Startup, AStartThatNeverReachedTheWindowLeavesTheInstallationNew) {
    TestApp app;
    installTypes(app, {testWedding()});
    // What a check of the installation or a command-line run does on a new installation.
    ASSERT_TRUE(Startup_Load(*app.dm, QString()).firstStart);
    EXPECT_EQ(GuestList_Read(*app.dm), GuestReadOutcome::Read);
    WordingFile_Read(*app.dm);
    EXPECT_TRUE(app.ui.messages.empty()) << "a new installation has no custom wordings to lose";

    // The first real start still finds a new installation and offers the tour.
    const AppFolder folder = app.dm->folder;
    // A new DataModule on the same folder stands for the next run of the program.
    app.dm = std::make_unique<DataModule>(app.ui, app.clock, folder, nullptr);
    const StartupResult start = Startup_Load(*app.dm, QString());
    EXPECT_TRUE(start.firstStart);
    EXPECT_FALSE(start.settingsRecovered);
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_TRUE(Activation_FirstStart(*app.dm)) << "the tour is offered";
}

namespace {
// Builds event-file bytes that set only the event date and BGN, serialized under the given event
// name.
QByteArray eventFileWith(const QString& date, const QString& bride, const QString& name) {
    EventRecord r;
    r[EventField::EventDate] = date;
    r[EventField::BGN] = bride;
    return serializeEventData(r, name).toUtf8();
}
} // namespace

// Settings that are missing, damaged, or never completed (no first-use date) are tested with one
// event file on disk. The start is not a first start, and the settings are marked recovered. The
// type and number come from the file that was found, the event fields load as stored, and the file
// keeps every byte.
TEST(Startup, LostSettingsNeverTouchTheEventFiles) {
    enum class Settings { Missing, Damaged, NeverCompleted };
    struct Case {
        const char* what;
        Settings settings;
        const char* eventFile; // the only event on disk
        qint16 type, number;   // the event that opens
    } cases[] = {
        {"missing settings", Settings::Missing, "data/E01.000", 1, 0},
        {"damaged settings", Settings::Damaged, "data/E01.000", 1, 0},
        {"settings without a first-use date", Settings::NeverCompleted, "data/E01.000", 1, 0},
        {"missing settings, another event", Settings::Missing, "data/E01.004", 1, 4},
    };
    for (const Case& c : cases) {
        TestApp app;
        installTypes(app, {testWedding()});
        if (c.settings == Settings::Damaged)
            app.write(QString::fromLatin1(kConfigFileName), "\"01/02/2026\"\r\nnot settings");
        if (c.settings == Settings::NeverCompleted)
            app.write(QString::fromLatin1(kConfigFileName), serializeConfig(Config{}).toUtf8());
        // The trailing blanks in the date show that the load keeps the field exactly as stored.
        const QByteArray event = eventFileWith(QStringLiteral("6/4/2005  "), QStringLiteral("Zoë"),
                                               QStringLiteral("Our Wedding"));
        app.write(QString::fromLatin1(c.eventFile), event);

        const StartupResult start = Startup_Load(*app.dm, QString());
        EXPECT_FALSE(start.firstStart) << c.what;
        EXPECT_TRUE(start.settingsRecovered) << c.what;
        EXPECT_EQ(app.dm->config.EventTypeNumber, c.type) << c.what;
        EXPECT_EQ(app.dm->config.EventNumber, c.number) << c.what;
        EXPECT_EQ(app.dm->event[EventField::EventDate], QStringLiteral("6/4/2005  ")) << c.what;
        EXPECT_EQ(app.dm->event[EventField::BGN], QStringLiteral("Zoë")) << c.what;
        EXPECT_EQ(app.read(QString::fromLatin1(c.eventFile)), event) << c.what;
        EXPECT_FALSE(Activation_FirstStart(*app.dm)) << c.what << ": no first start, no tour";

        // The new settings are saved, so that the next start is an ordinary one.
        Config saved;
        ASSERT_EQ(Config_Get(saved, app.dm->folder, app.ui), ConfigReadResult::Read) << c.what;
        // The rebuilt settings take the clock's day as the first-use date, keep the reminder on,
        // and leave the last backup empty.
        EXPECT_EQ(saved.FirstUseDate, QStringLiteral("06/04/2026")) << c.what;
        EXPECT_EQ(saved.EventNumber, c.number) << c.what;
        EXPECT_NE(saved.BackupReminder, 0) << c.what;
        EXPECT_TRUE(saved.LastBackupDate.isEmpty()) << c.what << ": no backup is known";
    }
}

// A new installation opens with an empty event date but still writes E01.000.
TEST(Startup, ANewInstallationIsAFirstStartWithoutAnEventDate) {
    TestApp app;
    installTypes(app, {testWedding()});
    const StartupResult start = Startup_Load(*app.dm, QString());
    EXPECT_TRUE(start.firstStart);
    EXPECT_FALSE(start.settingsRecovered);
    EXPECT_TRUE(app.dm->event[EventField::EventDate].isEmpty());
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/E01.000"))));
}

// Saved type 7 is not among the two installed types. One message names the first type, Wedding
// opens with the event data on disk, and the saved settings switch to type 1. The first-use date,
// last backup and reminder stay as they were saved.
TEST(Startup, UnknownEventTypeOpensTheFirstTypeAndKeepsTheOtherSettings) {
    TestApp app;
    EventType birthday = testWedding();
    birthday.code = QStringLiteral("02");
    birthday.name = QStringLiteral("Birthday Party");
    installTypes(app, {testWedding(), birthday});
    Config c;
    c.FirstUseDate = QStringLiteral("01/02/2026");
    c.EventTypeNumber = 7;
    c.EventName = QStringLiteral("Our Party");
    c.LastBackupDate = QStringLiteral("05/30/2026");
    c.BackupReminder = 1;
    Config_Put(c, app.dm->folder);
    app.write(QStringLiteral("data/E01.000"),
              eventFileWith(QString(), QStringLiteral("Zoë"), QStringLiteral("Our Wedding")));

    Startup_Load(*app.dm, QString());
    EXPECT_FALSE(app.ui.terminated());
    ASSERT_EQ(app.ui.countTitled(QStringLiteral("EVENT TYPE NOT FOUND")), 1);
    for (const auto& m : app.ui.messages) {
        if (m.title == QStringLiteral("EVENT TYPE NOT FOUND")) {
            EXPECT_TRUE(m.text.contains(QStringLiteral("the first event type, Wedding")))
                << m.text.toStdString();
        }
    }
    EXPECT_EQ(app.dm->eventType.name, QStringLiteral("Wedding"));
    EXPECT_EQ(app.dm->event[EventField::BGN], QStringLiteral("Zoë"));
    Config saved;
    ASSERT_EQ(Config_Get(saved, app.dm->folder, app.ui), ConfigReadResult::Read);
    EXPECT_EQ(saved.EventTypeNumber, 1);
    EXPECT_EQ(saved.LastBackupDate, c.LastBackupDate);
    EXPECT_EQ(saved.BackupReminder, 1);
    EXPECT_EQ(saved.FirstUseDate, c.FirstUseDate);
}

// A 16-byte file-size limit makes both the first-start save and the shut-down save fail. Each
// shows a SETTINGS NOT SAVED message that names the file and gives the system's reason.
TEST(Startup, SettingsThatCannotBeSavedAreReported) {
    TestApp app;
    installTypes(app, {testWedding()});
    Startup_Load(*app.dm, QString());
    app.ui.clear();
    {
        FileSizeLimit limit(16);
        Activation_FirstStart(*app.dm);
        // A reminder of 0 never asks about a backup, so the shut-down adds only its save message.
        app.dm->config.BackupReminder = 0;
        Shutdown_Ask(*app.dm, QPoint());
    }
    ASSERT_EQ(app.ui.countTitled(QStringLiteral("SETTINGS NOT SAVED")), 2)
        << "at the first start and at shut-down";
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("qdx.cfg")));
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("File too large")));
}
