/*
 * These tests drive the backup screen through its named child widgets, set up by a Wedding fixture
 * with event types, a configuration pointing backups at a temporary folder, paper stock and a
 * guest list. The fixture's setData changes the event and guests after a backup, so that a
 * restore, and an undo of it, can be seen to bring each state back. Confirmation questions are
 * answered in advance through the test UI, and its message log is counted by title. The last test
 * reaches the screen from the main screen, both by its button and by the reminder shown on
 * closing.
 */
#include "screens/backup/backup_screen.h"
#include "screens/common/help_window.h"
#include "screens/shell/master_screen.h"
#include "state/config_store.h"
#include "state/event/event_store.h"
#include "state/guests/guest_list_file.h"
#include "state/paper/paper_startup.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
// A wedding whose guests have individual names (so the Place Card List can print), and a
// folder to back it up to.
struct Wedding {
    // The event type list and help page are written before the config, which selects event type 1.
    Wedding() {
        app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding(), testSympathy()}));
        app.write(QStringLiteral("581204.html"), "<html><a name=\"ctx0\"></a></html>");
        config.EventTypeNumber = 1;
        config.FirstUseDate = QStringLiteral("05/01/2026");
        config.LastBackupDate = QStringLiteral("05/20/2026");
        // The reminder starts at -1. The first test expects an open screen to show the box checked
        // and the value 1.
        config.BackupReminder = -1;
        // Backups go to the temporary folder; the data lands in its "data" subfolder, as the round
        // trip checks.
        config.BackupPath = target.path();
        dm().config = config;
        setData(QStringLiteral("Our wedding"), 3, true);
        PaperStock_Load(dm(), true);
        // The config is saved to the data folder before the UI log is cleared, so tests count only
        // the messages of their own steps.
        Config_Put(dm().config, dm().folder);
        app.ui.clear();
    }
    DataModule& dm() { return *app.dm; }
    // This rewrites the event name and the whole guest list. With individualNames, each guest gets
    // one individual name, which the Place Card List needs. Later calls leave data that differs
    // from the backup.
    void setData(const QString& name, int guests, bool individualNames) {
        dm().config.EventName = name;
        EventData_Put(dm());
        dm().guests.records.clear();
        for (int i = 0; i < guests; ++i) {
            GuestRecord g;
            g.name_line = QStringLiteral("Guest %1").arg(i);
            g.last_name = QStringLiteral("Lane");
            g.rebuildFullName();
            if (individualNames) {
                g.indv_count = 1;
                g.indv_names[0] = QStringLiteral("Ann %1").arg(i);
            }
            dm().guests.records.push_back(g);
        }
        GuestList_Write(dm());
    }
    TestApp app;
    Config config;
    QTemporaryDir target;
};

// Looks the widget up by object name. A missing widget is recorded as a non-fatal failure naming
// it, and null is returned.
template <typename T> T* child(QWidget* w, const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Runs only when ORVELLA_SCREENSHOT_DIR is set, creating the folder as needed.
void saveScreenshot(QWidget& screen, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    screen.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
} // namespace

TEST(BackupScreen, BackupAndRestoreRoundTripThroughTheButtons) {
    Wedding w;
    BackupScreen screen(w.dm());
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Backup and Restore Data Files"));
    EXPECT_EQ(child<QLineEdit>(&screen, "Dir1")->text(), w.target.path());
    EXPECT_EQ(child<QLabel>(&screen, "lbl_path")->text(), w.target.path());
    EXPECT_EQ(child<QLabel>(&screen, "lbl_info_backup")->text(),
              QStringLiteral("Press the button to BACKUP all your data files"));
    EXPECT_EQ(child<QLabel>(&screen, "lbl_apppath")->text(), w.dm().folder.data());
    EXPECT_TRUE(child<QCheckBox>(&screen, "ck_reminder")->isChecked());
    EXPECT_EQ(w.dm().config.BackupReminder, 1);

    auto* backup = child<QPushButton>(&screen, "cmd_function_1");
    auto* restore = child<QPushButton>(&screen, "cmd_function_2");
    auto* ok = child<QPushButton>(&screen, "cmd_function_0");
    EXPECT_FALSE(child<QPushButton>(&screen, "cmd_undo_restore")->isEnabled());
    auto* progress = child<QProgressBar>(&screen, "pic_progress");
    // While files are copied nothing else can be pressed.
    int steps = 0;
    // Each progress step checks that backup, restore and OK are all disabled while the copy runs.
    QObject::connect(progress, &QProgressBar::valueChanged, &screen, [&] {
        ++steps;
        EXPECT_FALSE(backup->isEnabled() || restore->isEnabled() || ok->isEnabled());
        // The picture in the middle of the copying.
        if (steps == 1)
            saveScreenshot(screen, QStringLiteral("backup"));
    });
    // A snapshot of the data folder before the backup. It is compared with the backup's copy and,
    // after the restore, with the data folder again.
    const auto data = filesOf(w.dm().folder.data());
    backup->click();
    // At least one progress step per data file.
    EXPECT_GE(steps, int(data.size()));
    EXPECT_EQ(child<QLabel>(&screen, "lbl_backup")->text(), QStringLiteral("Backup is Complete"));
    EXPECT_EQ(progress->value(), progress->maximum());
    EXPECT_TRUE(backup->isEnabled() && restore->isEnabled() && ok->isEnabled());
    EXPECT_EQ(filesOf(QDir(w.target.path()).filePath(QStringLiteral("data"))), data);
    EXPECT_EQ(w.dm().config.LastBackupDate, QStringLiteral("06/04/2026"));
    saveScreenshot(screen, QStringLiteral("backup-done"));

    // Different data after the backup, so that the restore visibly brings the saved event name and
    // three guests back.
    w.setData(QStringLiteral("Renamed"), 1, false);
    bool restored = false;
    QObject::connect(&screen, &BackupScreen::restored, [&] { restored = true; });
    // The Yes answers the restore's confirmation, which must be asked exactly once.
    w.app.ui.answerNext(MsgAnswer::Yes);
    restore->click();
    EXPECT_TRUE(restored);
    EXPECT_EQ(child<QLabel>(&screen, "lbl_backup")->text(), QStringLiteral("Restore is Complete"));
    EXPECT_EQ(filesOf(w.dm().folder.data()), data);
    EXPECT_EQ(w.dm().config.EventName, QStringLiteral("Our wedding"));
    EXPECT_EQ(w.dm().guests.records.size(), 3u);
    EXPECT_EQ(w.app.ui.countTitled(QStringLiteral("RESTORE DATA FILES")), 1);

    // The restore can be undone from here.
    auto* undo = child<QPushButton>(&screen, "cmd_undo_restore");
    ASSERT_TRUE(undo->isEnabled());
    // The undo also asks for confirmation and emits restored again, and it brings back the data
    // from before the restore.
    restored = false;
    w.app.ui.answerNext(MsgAnswer::Yes);
    undo->click();
    EXPECT_TRUE(restored);
    EXPECT_EQ(w.dm().config.EventName, QStringLiteral("Renamed"));
    EXPECT_EQ(w.dm().guests.records.size(), 1u);

    ok->click();
    EXPECT_FALSE(screen.isVisible());
}

TEST(BackupScreen, AFolderThatIsGoneDisablesBothButtons) {
    Wedding w;
    BackupScreen screen(w.dm());
    // Editing the path to a folder that does not exist disables both actions at once, without
    // pressing anything. Setting the path back enables the backup again.
    child<QLineEdit>(&screen, "Dir1")->setText(w.target.path() + QStringLiteral("/gone"));
    EXPECT_FALSE(child<QPushButton>(&screen, "cmd_function_1")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&screen, "cmd_function_2")->isEnabled());
    child<QLineEdit>(&screen, "Dir1")->setText(w.target.path());
    EXPECT_TRUE(child<QPushButton>(&screen, "cmd_function_1")->isEnabled());
}

TEST(BackupScreen, MainScreenOpensItFromTheButtonAndTheExitReminderAndFollowsARestore) {
    Wedding w;
    // The exit reminder asks: the last backup is weeks old.
    w.config.LastBackupDate = QStringLiteral("05/01/2026");
    Config_Put(w.config, w.dm().folder);
    HelpWindow help;
    MasterScreen master(w.dm(), help);
    ASSERT_TRUE(master.load());
    master.show();
    QApplication::processEvents();
    QApplication::processEvents();
    auto* placeCards = child<QPushButton>(&master, "btn_print_1");
    EXPECT_TRUE(placeCards->isEnabled());

    child<QPushButton>(&master, "btn_backup")->click();
    // The backup screen is a child of the main screen and application-modal.
    auto* screen = master.findChild<BackupScreen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->windowModality(), Qt::ApplicationModal);
    child<QPushButton>(screen, "cmd_function_1")->click();
    ASSERT_EQ(w.dm().config.LastBackupDate, QStringLiteral("06/04/2026"));

    // Later the list loses its individual names; the restore brings them back and the
    // main screen's Place Card List follows.
    w.setData(QStringLiteral("Our wedding"), 1, false);
    GuestList_Read(w.dm());
    master.applyButtons();
    EXPECT_FALSE(placeCards->isEnabled());
    w.app.ui.answerNext(MsgAnswer::Yes);
    // The restore alone must re-enable Place Cards, with no applyButtons call from the test.
    child<QPushButton>(screen, "cmd_function_2")->click();
    EXPECT_TRUE(placeCards->isEnabled());
    // After OK and the event loop, the backup screen no longer exists as a child of the main
    // screen.
    child<QPushButton>(screen, "cmd_function_0")->click();
    QApplication::processEvents();
    EXPECT_EQ(master.findChild<BackupScreen*>(), nullptr);

    // Yes to the exit reminder: the backup screen instead of the end.
    w.dm().config.LastBackupDate = QStringLiteral("05/01/2026");
    w.app.ui.clear();
    w.app.ui.answerNext(MsgAnswer::Yes);
    // Answering Yes to the reminder keeps the main screen open, so close returns false, and opens
    // the backup screen.
    EXPECT_FALSE(master.close());
    EXPECT_EQ(w.app.ui.countTitled(QStringLiteral("LAST BACKUP WAS ON 05/01/2026")), 1);
    ASSERT_NE(master.findChild<BackupScreen*>(), nullptr);
    EXPECT_TRUE(master.findChild<BackupScreen*>()->isVisible());
}
