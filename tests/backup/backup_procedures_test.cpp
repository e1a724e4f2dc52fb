/*
 * Exercises the backup, restore and reminder procedures the way the program calls them, checking
 * the files on disk, the in-memory config and the messages the test UI recorded. Each test builds
 * a BackupFixture, which writes an event type list, config, event data, guest list and paper stock
 * into a TestApp and then clears the recorded messages, so checks see only what the test's own
 * calls raised. Restore tests first run a real backup into the fixture's temporary target, then
 * change the data so the backed-up state can be told from later work.
 */
#include "backup/backup_files.h"
#include "state/backup/backup_procedures.h"
#include "state/config_store.h"
#include "state/event/event_store.h"
#include "state/guests/guest_list_file.h"
#include "state/paper/paper_startup.h"
#include "state/shell/startup.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace {
// A wedding with its event file, guest list and ensemble, and a backup folder.
struct BackupFixture {
    // LastBackupDate gets a known value so failure tests can see it left alone and the exit
    // reminder can quote it, and BackupReminder is on so the exit question is asked. Config_Put
    // runs after every field is set so the saved config matches memory, and ui.clear drops
    // whatever the setup itself reported.
    BackupFixture() {
        app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding(), testSympathy()}));
        dm().config.EventTypeNumber = 1;
        dm().config.FirstUseDate = QStringLiteral("05/01/2026");
        dm().config.LastBackupDate = QStringLiteral("05/20/2026");
        dm().config.BackupReminder = 1;
        setData(QStringLiteral("Our wedding"), 3);
        PaperStock_Load(dm(), true);
        Config_Put(dm().config, dm().folder);
        app.ui.clear();
    }
    DataModule& dm() { return *app.dm; }
    // Replaces the event name and the whole guest list and writes both into the data folder; the
    // name is set on the config before EventData_Put runs. Restore tests tell which data is in
    // place by this name and the guest count.
    void setData(const QString& name, int guests) {
        dm().config.EventName = name;
        EventData_Put(dm());
        dm().guests.records.clear();
        for (int i = 0; i < guests; ++i) {
            GuestRecord g;
            g.name_line = QStringLiteral("Guest %1").arg(i);
            g.last_name = QStringLiteral("Lane");
            g.rebuildFullName();
            dm().guests.records.push_back(g);
        }
        GuestList_Write(dm());
    }
    // Reads the config file back into a fresh Config, so checks see what reached the disk rather
    // than the in-memory copy.
    Config savedConfig() {
        Config c;
        Config_Get(c, dm().folder, app.ui);
        return c;
    }
    // A folder-form place in the temporary target with availableBytes of -1; the full-disk case
    // overrides it with 100 to reach the no-room message.
    BackupPlace folderPlace() const { return {target.path(), BackupForm::Folder, -1}; }

    TestApp app;
    QTemporaryDir target;
};
} // namespace

TEST(BackupPath, SavedFolderIsUsedAsItIs) {
    BackupFixture f;
    f.dm().config.BackupPath = f.target.path();
    EXPECT_EQ(Get_BackupPath(f.dm()), f.target.path());
    EXPECT_TRUE(f.app.ui.messages.empty());
}

TEST(BackupPath, MissingFolderFallsBackToTheApplicationsBackupFolder) {
    BackupFixture f;
    // Removing the application's backup folder first shows that the fallback creates it again, not
    // only returns its name.
    QDir(f.dm().folder.backup()).removeRecursively();
    f.dm().config.BackupPath = QStringLiteral("/media/nobody/GONE/backup");
    EXPECT_EQ(Get_BackupPath(f.dm()), f.dm().folder.backup());
    EXPECT_TRUE(QFileInfo(f.dm().folder.backup()).isDir());
    EXPECT_EQ(f.dm().config.BackupPath, f.dm().folder.backup());
    // Exactly one message: its title quotes the lost path, its text names the default that
    // replaces it, and the config already holds that default.
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    EXPECT_EQ(f.app.ui.messages[0].title,
              QStringLiteral("PATH NOT AVAILABLE > /media/nobody/GONE/backup"));
    EXPECT_TRUE(f.app.ui.messages[0].text.contains(QStringLiteral("A default PATH of ") +
                                                   f.dm().folder.backup() +
                                                   QStringLiteral("\r\nwill be established.")));
}

TEST(BackupLabels, CountsTheDataFilesAndTheirSize) {
    BackupFixture f;
    // notes.txt is left out of the expected count and size while U01.000 is counted.
    f.app.write(QStringLiteral("data/notes.txt"), QByteArray(5000, 'x')); // not a data file
    f.app.write(QStringLiteral("data/U01.000"), QByteArray(3000, 'u'));
    qint64 bytes = 0;
    int count = 0;
    for (const auto& [name, content] : filesOf(f.dm().folder.data()).asKeyValueRange())
        if (name != QStringLiteral("notes.txt")) {
            bytes += content.size();
            ++count;
        }
    // The size is bytes over 1000 in integer division, so 3999 bytes in all would show as 3 Kb;
    // note the two spaces after "There are".
    EXPECT_EQ(dataFilesLabel(f.dm()),
              QStringLiteral("There are  %1 data files ( %2 Kb ).").arg(count).arg(bytes / 1000));
    EXPECT_EQ(dataFilesCount(f.dm()), count);
}

TEST(BackupPlace, AFolderOnAFixedDiskTakesTheFolderFormWithItsFreeSpace) {
    QTemporaryDir folder;
    // The temporary folder is taken to lie on a fixed disk, so no removable volume root is found
    // and the place keeps the folder as given with a positive free space.
    EXPECT_TRUE(removableVolumeRoot(folder.path()).isEmpty());
    const BackupPlace place = backupPlaceOf(folder.path());
    EXPECT_EQ(place.folder, folder.path());
    EXPECT_EQ(place.form, BackupForm::Folder);
    EXPECT_GT(place.availableBytes, 0);
}

TEST(Backup, SuccessSavesTodayAndTheFolder) {
    BackupFixture f;
    QStringList shown;
    // The progress callback collects each text shown; its two counters are ignored here.
    ASSERT_TRUE(
        Backup_Run(f.dm(), f.folderPlace(), [&](const QString& text, int, int) { shown << text; }));
    EXPECT_EQ(filesOf(QDir(f.target.path()).filePath("data")), filesOf(f.dm().folder.data()));
    // A successful backup records the clock's date as LastBackupDate, in memory and in the saved
    // config, together with the target as BackupPath.
    EXPECT_EQ(f.dm().config.LastBackupDate, QStringLiteral("06/04/2026"));
    const Config saved = f.savedConfig();
    EXPECT_EQ(saved.LastBackupDate, QStringLiteral("06/04/2026"));
    EXPECT_EQ(saved.BackupPath, f.target.path());
    // Progress runs as a header with the file count, one "Backup > name (i of N)" line per data
    // file starting at C01.000, then "Backup is Complete".
    EXPECT_EQ(shown.value(0),
              QStringLiteral("BACKUP  %1 FILES").arg(filesOf(f.dm().folder.data()).size()));
    const QStringList steps = shown.filter(QStringLiteral("Backup > "));
    const qsizetype total = filesOf(f.dm().folder.data()).size();
    ASSERT_EQ(steps.size(), total);
    EXPECT_EQ(steps.first(), QStringLiteral("Backup > C01.000 (1 of %1)").arg(total));
    EXPECT_TRUE(steps.last().endsWith(QStringLiteral("(%1 of %1)").arg(total)));
    EXPECT_EQ(shown.last(), QStringLiteral("Backup is Complete"));
    EXPECT_EQ(f.app.ui.busyDepth, 0);
}

TEST(Backup, FailureSavesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        bool toDataFolder;
        qint64 available;
        const char* says;
    };
    // Two ways to fail before anything is copied: the target is the data folder itself, or the
    // place reports only 100 bytes free.
    for (const Case& c : {Case{"the data folder itself", true, -1, "own folder"},
                          Case{"a full disk", false, 100, "There is no room"}}) {
        BackupFixture f;
        // The backup folder is saved as BackupPath and the config file kept byte for byte, so a
        // failed run that saved the target path or a new date would show as a change.
        f.dm().config.BackupPath = f.dm().folder.backup();
        Config_Put(f.dm().config, f.dm().folder);
        const QByteArray configBefore = f.app.read(QStringLiteral("qdx.cfg"));
        BackupPlace place = f.folderPlace();
        if (c.toDataFolder)
            place.folder = f.dm().folder.data();
        place.availableBytes = c.available;
        QString last;
        EXPECT_FALSE(Backup_Run(f.dm(), place, [&](const QString& text, int, int) { last = text; }))
            << c.what;
        EXPECT_EQ(last, QStringLiteral("INCOMPLETE BACKUP")) << c.what;
        EXPECT_EQ(f.dm().config.LastBackupDate, QStringLiteral("05/20/2026")) << c.what;
        EXPECT_EQ(f.dm().config.BackupPath, f.dm().folder.backup()) << c.what;
        EXPECT_EQ(f.app.read(QStringLiteral("qdx.cfg")), configBefore) << c.what;
        ASSERT_NE(f.app.ui.last(), nullptr) << c.what;
        EXPECT_EQ(f.app.ui.last()->title, QStringLiteral("INCOMPLETE BACKUP")) << c.what;
        EXPECT_TRUE(f.app.ui.last()->text.contains(QString::fromLatin1(c.says))) << c.what;
        EXPECT_FALSE(QDir(f.target.path()).exists(QStringLiteral("data"))) << c.what;
    }
}

TEST(Restore, QuestionListsWhatIsReplacedAndNoLeavesEverything) {
    BackupFixture f;
    ASSERT_TRUE(Backup_Run(f.dm(), f.folderPlace()));
    // Later work: another name and guest count, and a file the backup does not hold.
    f.setData(QStringLiteral("Renamed"), 1);
    const QString guests = QFileInfo(guestListPath(f.dm())).fileName();
    // Deleting the guest list locally makes it appear in the question as new, since only the
    // backup holds it.
    QFile::remove(guestListPath(f.dm()));
    const auto before = filesOf(f.dm().folder.data());
    f.app.ui.clear();
    // The scripted No makes Restore_Run return false after asking exactly once.
    f.app.ui.answerNext(MsgAnswer::No);
    EXPECT_FALSE(Restore_Run(f.dm(), f.folderPlace()));
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    const auto& question = f.app.ui.messages[0];
    EXPECT_EQ(question.title, QStringLiteral("RESTORE DATA FILES"));
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    // Replaced files are listed with the local copy's date; the expectation uses the real current
    // date, not the test clock, because setData has just written E01.000.
    EXPECT_TRUE(question.text.contains(QStringLiteral("E01.000   yours of ") + today))
        << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(guests + QStringLiteral("   new")));
    EXPECT_EQ(filesOf(f.dm().folder.data()), before);
    EXPECT_EQ(f.dm().config.EventName, QStringLiteral("Renamed"));
    EXPECT_TRUE(QDir(f.app.dir.path())
                    .entryList({QStringLiteral("data.before-restore-*")}, QDir::Dirs)
                    .isEmpty());
}

TEST(Restore, YesPutsTheBackupInPlaceKeepsTheOldDataAndReloads) {
    BackupFixture f;
    ASSERT_TRUE(Backup_Run(f.dm(), f.folderPlace()));
    const auto backedUp = filesOf(f.dm().folder.data());
    f.setData(QStringLiteral("Renamed"), 1);
    const auto changed = filesOf(f.dm().folder.data());
    int followed = 0;
    // Counts calls of mainButtonsChanged, which the reload after a restore must make at least
    // once.
    f.dm().mainButtonsChanged = [&] { ++followed; };
    f.app.ui.clear();
    f.app.ui.answerNext(MsgAnswer::Yes);
    QString last;
    ASSERT_TRUE(
        Restore_Run(f.dm(), f.folderPlace(), [&](const QString& text, int, int) { last = text; }));
    EXPECT_EQ(last, QStringLiteral("Restore is Complete"));
    EXPECT_EQ(filesOf(f.dm().folder.data()), backedUp);
    // The old data is moved to a folder in the application folder named data.before-restore- plus
    // the clock's stamp, and the final message names that folder.
    const QString aside = f.app.path(QStringLiteral("data.before-restore-20260604-193000"));
    EXPECT_EQ(filesOf(aside), changed);
    // The program works on the restored data.
    EXPECT_EQ(f.dm().config.EventName, QStringLiteral("Our wedding"));
    EXPECT_EQ(f.dm().guests.records.size(), 3u);
    EXPECT_GE(followed, 1);
    ASSERT_NE(f.app.ui.last(), nullptr);
    EXPECT_EQ(f.app.ui.last()->title, QStringLiteral("Restore is Complete"));
    EXPECT_TRUE(f.app.ui.last()->text.contains(aside));
}

TEST(Restore, DamagedBackupChangesNothingAndAsksNothing) {
    BackupFixture f;
    ASSERT_TRUE(Backup_Run(f.dm(), f.folderPlace()));
    // Cutting the backed-up E01.000 to one line damages the backup; the check fails before any
    // question, so the only message is the INCOMPLETE RESTORE report.
    QFile e(QDir(f.target.path()).filePath(QStringLiteral("data/E01.000")));
    ASSERT_TRUE(e.open(QIODevice::WriteOnly | QIODevice::Truncate));
    e.write("only one line\r\n");
    e.close();
    const auto before = filesOf(f.dm().folder.data());
    f.app.ui.clear();
    EXPECT_FALSE(Restore_Run(f.dm(), f.folderPlace()));
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    EXPECT_EQ(f.app.ui.messages[0].title, QStringLiteral("INCOMPLETE RESTORE"));
    EXPECT_EQ(filesOf(f.dm().folder.data()), before);
    // The program's own folder is no backup.
    f.app.ui.clear();
    EXPECT_FALSE(Restore_Run(f.dm(), {f.app.dir.path(), BackupForm::Folder, -1}));
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    EXPECT_TRUE(f.app.ui.messages[0].text.contains(QStringLiteral("own folder")));
    EXPECT_EQ(filesOf(f.dm().folder.data()), before);
}

TEST(BackupReminder, TheBoxTurnsTheExitQuestionOffAndOn) {
    BackupFixture f;
    // Off saves 0 and lets Shutdown_Ask close at once without a message; on saves 1, and a Yes to
    // the question, whose title quotes the last backup date, chooses opening the backup.
    BackupReminder_Set(f.dm(), false);
    EXPECT_EQ(f.savedConfig().BackupReminder, 0);
    EXPECT_EQ(Shutdown_Ask(f.dm(), {}), ShutdownChoice::Close);
    EXPECT_TRUE(f.app.ui.messages.empty());
    BackupReminder_Set(f.dm(), true);
    EXPECT_EQ(f.savedConfig().BackupReminder, 1);
    f.app.ui.answerNext(MsgAnswer::Yes);
    EXPECT_EQ(Shutdown_Ask(f.dm(), {}), ShutdownChoice::OpenBackup);
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("LAST BACKUP WAS ON 05/20/2026")), 1);
}

TEST(Restore, AStartAfterACrashMidRestoreFinishesItAndSaysSo) {
    BackupFixture f;
    ASSERT_TRUE(Backup_Run(f.dm(), f.folderPlace()));
    const auto backedUp = filesOf(f.dm().folder.data());
    f.setData(QStringLiteral("Renamed"), 1);
    // Reading the backup directly lets applyRestore run under the step hook, below Restore_Run's
    // question.
    const BackupContents in = readBackup(f.target.path());
    ASSERT_TRUE(in.ok);
    // Killed between moving the data aside and putting the restored data in place.
    struct Crash {};
    // The hook is global and called with each step's name; throwing at the rename of
    // data.restoring leaves no data folder, and the hook is cleared before start-up so it cannot
    // cut in again.
    setBackupStepHook([](const QString& step) {
        if (step.startsWith(QStringLiteral("rename data.restoring")))
            throw Crash{};
        return true;
    });
    EXPECT_THROW(applyRestore(f.dm().folder.data(), in.files, f.dm().clock.now(), &in), Crash);
    setBackupStepHook({});
    ASSERT_FALSE(QFileInfo::exists(f.dm().folder.data()));

    f.app.ui.clear();
    // Start-up finds the interrupted restore, completes it rather than undoing it, reports RESTORE
    // FINISHED once and loads the restored data.
    Startup_Load(f.dm(), QString());
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("RESTORE FINISHED")), 1);
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("RESTORE UNDONE")), 0);
    EXPECT_EQ(f.dm().config.EventName, QStringLiteral("Our wedding"));
    EXPECT_EQ(filesOf(f.dm().folder.data()), backedUp);
}

TEST(Restore, UndoTheLastRestoreBringsBackTheDataBeforeIt) {
    BackupFixture f;
    EXPECT_TRUE(Restore_LastUndoable(f.dm()).isEmpty());
    ASSERT_TRUE(Backup_Run(f.dm(), f.folderPlace()));
    f.setData(QStringLiteral("Renamed"), 1);
    const auto renamed = filesOf(f.dm().folder.data());
    f.app.ui.answerNext(MsgAnswer::Yes);
    ASSERT_TRUE(Restore_Run(f.dm(), f.folderPlace()));
    // The completion message offers undo and mentions the last 3 restores.
    EXPECT_TRUE(f.app.ui.last()->text.contains(QStringLiteral("Undo the last restore")));
    EXPECT_TRUE(f.app.ui.last()->text.contains(QStringLiteral("last 3 restores")));
    // The undoable restore is named by the clock's date and time when it ran.
    EXPECT_EQ(Restore_LastUndoable(f.dm()), QStringLiteral("06/04/2026 19:30"));
    f.app.ui.clear();
    f.app.ui.answerNext(MsgAnswer::Yes);
    // Undo asks first; with Yes it brings back the set-aside data and reloads it, so the new name
    // and single guest are in memory again.
    ASSERT_TRUE(Restore_Undo(f.dm()));
    EXPECT_EQ(filesOf(f.dm().folder.data()), renamed);
    EXPECT_EQ(f.dm().config.EventName, QStringLiteral("Renamed"));
    EXPECT_EQ(f.dm().guests.records.size(), 1u);
}

TEST(Backup, AFullDiskIsReportedAsNoRoomNotAsAnUnknownError) {
    BackupFixture f;
    f.setData(QStringLiteral("Our wedding"), 300);
    {
        // The limit holds only inside this block, so the checks after it run without it.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(Backup_Run(f.dm(), f.folderPlace()));
    }
    ASSERT_NE(f.app.ui.last(), nullptr);
    EXPECT_TRUE(f.app.ui.last()->text.contains(QStringLiteral("There is no room on ")))
        << f.app.ui.last()->text.toStdString();
    EXPECT_FALSE(f.app.ui.last()->text.contains(QStringLiteral("Unknown error")));
}
