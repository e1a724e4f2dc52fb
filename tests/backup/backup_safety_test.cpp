/*
 * Tests the backup store beneath the procedures: writeBackup, readBackup, applyRestore,
 * undoLastRestore, start-up recovery and stale temporary file removal, on a temporary tree holding
 * an application folder with data, custom and artwork and a "stick" folder as target.
 * setBackupStepHook installs a global hook called with each step's name; returning false makes
 * that step fail, throwing Crash stops the run as a kill would. Cut tests first record every step
 * name with a pass-through hook, then rerun once per step, cutting there, and compare whole trees
 * byte for byte. The hook is cleared after each use so it cannot cut later runs.
 */
#include "backup/backup_files.h"
#include "backup/backup_manifest.h"
#include "backup/backup_store.h"
#include "backup/restore_swap.h"
#include "event/event_data.h"
#include "event/event_record.h"
#include "guests/guest_file.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "wording/wording_file.h"

#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// A small event's data folder with a custom paper that names a picture of the
// installation's artwork folder, and a custom paper stock beside it.
struct Store {
    // The custom paper in U01.000 and the stock in custom/ both name wreath.bmp, which sits in
    // artwork/, so a restore that leaves out the custom or artwork folder shows up in userData.
    Store() {
        QDir().mkpath(data());
        QDir().mkpath(app(QStringLiteral("custom")));
        QDir().mkpath(app(QStringLiteral("artwork")));
        setEvent(QStringLiteral("Our wedding"), 3);
        PaperDesign custom;
        custom.source_code = QStringLiteral("CUS");
        custom.design_name = QStringLiteral("My cards");
        custom.picture_file = QStringLiteral("wreath.bmp");
        put(QStringLiteral("data/U01.000"), serializeCustomPaper(custom));
        put(QStringLiteral("data/C01.000"), serializeEnsembleConfig(EnsembleConfig{}).toUtf8());
        put(QStringLiteral("custom/Ivory tents.cus"), serializeCustomPaper(custom));
        put(QStringLiteral("artwork/wreath.bmp"), "BM a wreath");
    }
    // Rewrites only E01.000 and G01.000; the guest count sets the guest file's size, and 300
    // guests are used where a file too big for the size limit is needed.
    void setEvent(const QString& name, int guests) {
        EventRecord event;
        event[EventField::BGN] = name;
        put(QStringLiteral("data/E01.000"), serializeEventData(event, name).toUtf8());
        std::vector<GuestRecord> list;
        for (int i = 0; i < guests; ++i) {
            GuestRecord g;
            g.name_line = QStringLiteral("Guest %1").arg(i);
            g.rebuildFullName();
            list.push_back(g);
        }
        put(QStringLiteral("data/G01.000"), formatGuestFile(list).toUtf8());
    }
    QString app(const QString& name = {}) const {
        return dir.filePath(QStringLiteral("app/") + name);
    }
    QString data() const { return app(QStringLiteral("data")); }
    QString stick() const { return dir.filePath(QStringLiteral("stick")); }
    void put(const QString& name, const QByteArray& bytes) const { putAt(app(name), bytes); }
    // Removing first means a link or pipe already at the path is replaced, not written through;
    // the parent folder is made so crafted paths can sit anywhere.
    static void putAt(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every file and link under a folder, by its path inside it.
    static QMap<QString, QByteArray> tree(const QString& folder) {
        QMap<QString, QByteArray> out;
        QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            // Links are recorded as "link" instead of being followed, so a link to a device or an
            // outside file is never read into the snapshot; a file that cannot be opened counts as
            // empty.
            out[QDir(folder).relativeFilePath(path)] =
                QFileInfo(path).isSymLink()
                    ? QByteArray("link")
                    : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return out;
    }
    // The user's data: the data, custom and artwork folders.
    QMap<QString, QByteArray> userData() const {
        QMap<QString, QByteArray> out;
        for (const char* folder : {"data", "custom", "artwork"}) {
            const auto t = tree(app(QString::fromLatin1(folder)));
            // Keys carry the folder name, so the same file name in two folders does not collide.
            for (auto it = t.begin(); it != t.end(); ++it)
                out[QString::fromLatin1(folder) + QLatin1Char('/') + it.key()] = it.value();
        }
        return out;
    }
    QTemporaryDir dir;
};

// Writes the list of a backup's files anew from what the folder holds, as a crafted
// backup would: the reader's other checks must hold on their own.
void relist(const QString& folder) {
    // Paths are sorted so the same tree always gives the same list, and the list file itself is
    // skipped.
    QVector<ManifestEntry> list;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    for (const QString& path : paths) {
        if (path == QString::fromLatin1(kManifestName))
            continue;
        const QFileInfo fi(QDir(folder).filePath(path));
        // Real folders become folder entries; links, pipes and other entries that are not plain
        // files are listed as files with empty content.
        if (fi.isDir() && !fi.isSymLink()) {
            list.push_back(manifestFolder(path));
        } else {
            QFile f(fi.filePath());
            const QByteArray bytes =
                fi.isFile() && !fi.isSymLink() && f.open(QIODevice::ReadOnly) ? f.readAll() : "";
            list.push_back(manifestFile(path, bytes));
        }
    }
    Store::putAt(QDir(folder).filePath(QString::fromLatin1(kManifestName)), writeManifest(list));
}

// Thrown from the step hook to stop a run midway; it must reach EXPECT_THROW uncaught by the code
// under test.
struct Crash {};
} // namespace

TEST(BackupSafety, ACraftedBackupIsRefusedByNameAndChangesNothing) {
    struct Case {
        const char* what;
        BackupForm form;
        std::function<void(const QString& stick)> craft;
        const char* says;
    };
    const QString outside = QDir::tempPath();
    // Each case starts from a good backup, changes one entry, relists the stick and expects
    // readBackup to refuse with a message naming that entry, leaving the user's data as it was.
    // Container cases alter files at the top of the stick, folder cases files under data/ or
    // custom.
    const Case cases[] = {
        {"a container linked to a device", BackupForm::Container,
         [](const QString& s) {
             QFile::remove(s + "/e_files");
             QFile::link(QStringLiteral("/dev/zero"), s + "/e_files");
         },
         "e_files is a link"},
        {"a custom paper that is a pipe", BackupForm::Container,
         [](const QString& s) {
             QFile::remove(s + "/U01.000");
             ASSERT_EQ(::mkfifo(QFile::encodeName(s + "/U01.000").constData(), 0600), 0);
         },
         "U01.000 is not a plain file"},
        {"a program file linked out of the backup", BackupForm::Folder,
         [](const QString& s) { QFile::link(QStringLiteral("/etc/passwd"), s + "/data/R01.000"); },
         "R01.000 is a link"},
        {"a custom folder linked elsewhere", BackupForm::Folder,
         [outside](const QString& s) {
             QDir(s + "/custom").removeRecursively();
             QFile::link(outside, s + "/custom");
         },
         "custom is a link"},
        {"an event file larger than start-up reads", BackupForm::Folder,
         [](const QString& s) {
             QFile f(s + "/data/E01.000");
             f.open(QIODevice::Append);
             // Adds 2 MiB, more than start-up reads for an event file.
             f.write(QByteArray(2 * 1024 * 1024, 'x'));
         },
         "E01.000 is larger than such a file can be"},
        {"a lower-case name in a container", BackupForm::Container,
         [](const QString& s) {
             QFile f(s + "/e_files");
             f.open(QIODevice::Append);
             f.write("e01.000\r\nEOF\r\n");
         },
         "\"e01.000\" is not a data file's name"},
        {"junk as the program file", BackupForm::Folder,
         [](const QString& s) { Store::putAt(s + "/data/R01.000", "\x01\x02 junk\r\n"); },
         "R01.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        QDir().mkpath(s.stick());
        ASSERT_TRUE(writeBackup(s.data(), s.stick(), c.form, -1).ok);
        c.craft(s.stick());
        // Relisting makes the list match the crafted tree, so the refusal must come from the entry
        // checks themselves.
        relist(s.stick());
        const auto before = s.userData();
        const BackupContents in = readBackup(s.stick());
        EXPECT_FALSE(in.ok);
        EXPECT_TRUE(in.error.contains(QString::fromLatin1(c.says))) << in.error.toStdString();
        // Reading a backup, even a refused one, leaves the application's folders untouched.
        EXPECT_EQ(s.userData(), before);
    }
}

TEST(BackupSafety, ASetIsTakenOnlyWithItsListAndWhenEveryFileMatchesIt) {
    Store s;
    QDir().mkpath(s.stick());
    ASSERT_TRUE(writeBackup(s.data(), s.stick(), BackupForm::Container, -1).ok);
    ASSERT_TRUE(readBackup(s.stick()).ok);
    const QString list = QDir(s.stick()).filePath(QString::fromLatin1(kManifestName));
    // Old and new containers mixed: one of them is not the file the list names.
    Store::putAt(QDir(s.stick()).filePath(QStringLiteral("g_files")),
                 "G01.000\r\nV5\r\n0\r\nEOF\r\n");
    BackupContents mixed = readBackup(s.stick());
    EXPECT_FALSE(mixed.ok);
    EXPECT_TRUE(mixed.error.contains(QStringLiteral("g_files is not the file the backup wrote")))
        << mixed.error.toStdString();
    // Without its list the stick is not taken as a backup at all.
    QFile::remove(list);
    const BackupContents unlisted = readBackup(s.stick());
    EXPECT_FALSE(unlisted.ok);
    EXPECT_TRUE(unlisted.error.contains(QStringLiteral("no complete backup")));
}

TEST(BackupSafety, CustomPaperArtworkTravelsWithTheBackup) {
    // For both forms: back up, wipe data, custom and artwork as on a fresh installation, restore,
    // and expect every file back, the picture named by the custom paper included.
    for (BackupForm form : {BackupForm::Folder, BackupForm::Container}) {
        SCOPED_TRACE(int(form));
        Store s;
        QDir().mkpath(s.stick());
        ASSERT_TRUE(writeBackup(s.data(), s.stick(), form, -1).ok);
        const auto before = s.userData();
        // A fresh installation: no data, no custom papers, no pictures.
        for (const char* folder : {"data", "custom", "artwork"})
            QDir(s.app(QString::fromLatin1(folder))).removeRecursively();
        QDir().mkpath(s.data());
        const BackupContents in = readBackup(s.stick());
        ASSERT_TRUE(in.ok) << in.error.toStdString();
        const RestoreOutcome r =
            applyRestore(s.data(), in.files, QDateTime(QDate(2027, 1, 2), QTime(3, 4)), &in);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(s.userData(), before);
    }
}

// Every step of a backup, cut short there by a crash: the target then holds one complete
// backup, the earlier one or the new one, and restoring it gives that data whole.
TEST(BackupSafety, ABackupCutShortAtAnyStepLeavesOneCompleteBackup) {
    // A first run records every step name; more than ten are required, so the cut loop covers a
    // real sequence.
    for (BackupForm form : {BackupForm::Folder, BackupForm::Container}) {
        QStringList steps;
        {
            Store s;
            QDir().mkpath(s.stick());
            setBackupStepHook([&](const QString& step) {
                steps << step;
                return true;
            });
            ASSERT_TRUE(writeBackup(s.data(), s.stick(), form, -1).ok);
            setBackupStepHook({});
        }
        ASSERT_GT(steps.size(), 10);
        for (int k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE(
                QStringLiteral("form %1, cut at %2").arg(int(form)).arg(steps[k]).toStdString());
            Store s;
            QDir().mkpath(s.stick());
            // Each cut starts from a complete older backup, then makes the data newer with a new
            // name and 300 guests, so the two states differ.
            ASSERT_TRUE(writeBackup(s.data(), s.stick(), form, -1).ok);
            const auto older = s.userData();
            s.setEvent(QStringLiteral("Renamed"), 300);
            const auto newer = s.userData();
            int at = 0;
            setBackupStepHook([&](const QString&) {
                if (at++ == k)
                    throw Crash{};
                return true;
            });
            // The crash at step k leaves the stick partly rewritten, yet readBackup must still
            // find one complete backup.
            EXPECT_THROW(writeBackup(s.data(), s.stick(), form, -1), Crash);
            setBackupStepHook({});
            const BackupContents in = readBackup(s.stick());
            ASSERT_TRUE(in.ok) << in.error.toStdString();
            // Changing the data once more first means the comparison passes only if the restore
            // really replaced it.
            s.setEvent(QStringLiteral("Later work"), 1);
            ASSERT_TRUE(
                applyRestore(s.data(), in.files, QDateTime(QDate(2027, 1, 2), QTime(3, 4)), &in)
                    .ok);
            const auto restored = s.userData();
            EXPECT_TRUE(restored == older || restored == newer);
        }
    }
}

// Every step of a restore, cut short there by a crash or failing there: the next start
// finishes or undoes it and says which; the data is whole, and a restore then works.
TEST(BackupSafety, ARestoreCutShortAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
    const QDateTime now(QDate(2027, 1, 2), QTime(3, 4));
    QStringList steps;
    {
        Store s;
        QDir().mkpath(s.stick());
        ASSERT_TRUE(writeBackup(s.data(), s.stick(), BackupForm::Folder, -1).ok);
        const BackupContents in = readBackup(s.stick());
        setBackupStepHook([&](const QString& step) {
            steps << step;
            return true;
        });
        ASSERT_TRUE(applyRestore(s.data(), in.files, now, &in).ok);
        setBackupStepHook({});
    }
    ASSERT_GE(steps.size(), 6);
    // In crash mode step k throws as a kill would; in failure mode step k reports failure, so
    // applyRestore must roll back on its own.
    for (const bool crash : {true, false}) {
        for (int k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE(QStringLiteral("%1 at %2")
                             .arg(crash ? "crash" : "failure", steps[k])
                             .toStdString());
            Store s;
            QDir().mkpath(s.stick());
            ASSERT_TRUE(writeBackup(s.data(), s.stick(), BackupForm::Folder, -1).ok);
            const auto backedUp = s.userData();
            s.setEvent(QStringLiteral("Renamed"), 300);
            // A custom paper added after the backup must vanish on a finished restore and stay on
            // an undone one.
            s.put(QStringLiteral("custom/New since.cus"), "newer paper");
            const auto current = s.userData();
            const BackupContents in = readBackup(s.stick());
            ASSERT_TRUE(in.ok);
            int at = 0;
            setBackupStepHook([&](const QString&) {
                if (at++ != k)
                    return true;
                if (crash)
                    throw Crash{};
                return false;
            });
            RestoreOutcome failed;
            if (crash)
                EXPECT_THROW(applyRestore(s.data(), in.files, now, &in), Crash);
            else
                failed = applyRestore(s.data(), in.files, now, &in);
            setBackupStepHook({});
            if (!crash) {
                EXPECT_FALSE(failed.ok);
                EXPECT_FALSE(failed.changed);
                EXPECT_EQ(s.userData(), current) << "a failed restore is undone whole";
            }
            // recoverInterruptedSwap plays the next start: Finished means the backed-up data is in
            // place, any other outcome the data from before the restore. Failed is never accepted,
            // and after a crash past the first step it must not report None, so start-up can say
            // what it did.
            const SwapRecovery r = recoverInterruptedSwap(s.app());
            const auto started = s.userData();
            if (r.kind == SwapRecovery::Kind::Finished)
                EXPECT_EQ(started, backedUp);
            else
                EXPECT_EQ(started, current);
            EXPECT_NE(r.kind, SwapRecovery::Kind::Failed);
            if (crash && k > 0) {
                EXPECT_NE(r.kind, SwapRecovery::Kind::None) << "the start says what it did";
            }
            // The restore journal in the application folder is gone after recovery, whatever the
            // outcome.
            EXPECT_FALSE(QFile::exists(s.app(QString::fromLatin1(kRestoreJournal))));
            const BackupContents again = readBackup(s.stick());
            // A restore right after must work; the time a minute later gives its set-aside folder
            // a stamp unlike the first attempt's.
            ASSERT_TRUE(applyRestore(s.data(), again.files, now.addSecs(60), &again).ok);
            EXPECT_EQ(s.userData(), backedUp);
        }
    }
}

TEST(BackupSafety, UndoPutsTheLastSetAsideBackAndOnlyTheNewestFewAreKept) {
    Store s;
    QDir().mkpath(s.stick());
    ASSERT_TRUE(writeBackup(s.data(), s.stick(), BackupForm::Folder, -1).ok);
    const BackupContents in = readBackup(s.stick());
    QMap<QString, QByteArray> beforeLast;
    // Restores kKeptSetAsides + 2 times on successive days, snapshotting the data just before
    // each, so beforeLast ends as the data the last restore replaced.
    for (int i = 0; i < kKeptSetAsides + 2; ++i) {
        s.setEvent(QStringLiteral("Work %1").arg(i), i + 1);
        beforeLast = s.userData();
        ASSERT_TRUE(
            applyRestore(s.data(), in.files, QDateTime(QDate(2027, 1, 2 + i), QTime(3, 4)), &in)
                .ok);
    }
    // Only kKeptSetAsides set-aside folders remain, and front() holds the last restore's stamp, so
    // the list runs newest first.
    EXPECT_EQ(setAsideStamps(s.app()).size(), kKeptSetAsides);
    EXPECT_EQ(setAsideStamps(s.app()).front(), QStringLiteral("20270106-030400"));
    // Undo brings back beforeLast and sets the current data aside under the undo's own time; the
    // count stays at the limit.
    const RestoreOutcome undo =
        undoLastRestore(s.data(), QDateTime(QDate(2027, 2, 1), QTime(9, 0)));
    ASSERT_TRUE(undo.ok) << undo.error.toStdString();
    EXPECT_EQ(s.userData(), beforeLast);
    EXPECT_TRUE(undo.setAside.endsWith(QStringLiteral("data.before-restore-20270201-090000")));
    EXPECT_EQ(setAsideStamps(s.app()).size(), kKeptSetAsides);
}

TEST(BackupSafety, AFullDiskSaysThereIsNoRoomAndKeepsTheData) {
    Store s;
    QDir().mkpath(s.stick());
    s.setEvent(QStringLiteral("Big"), 300);
    BackupOutcome backup;
    {
        // Under a 4096-byte file size limit the 300-guest data cannot be written, so the backup
        // fails and names lack of room.
        FileSizeLimit limit(4096);
        backup = writeBackup(s.data(), s.stick(), BackupForm::Folder, -1);
    }
    EXPECT_FALSE(backup.ok);
    EXPECT_TRUE(backup.error.contains(QStringLiteral("There is no room on ")))
        << backup.error.toStdString();
    // With the limit gone a backup works, giving a valid backup to restore from.
    ASSERT_TRUE(writeBackup(s.data(), s.stick(), BackupForm::Folder, -1).ok);
    const BackupContents in = readBackup(s.stick());
    s.setEvent(QStringLiteral("Small"), 1);
    const auto current = s.userData();
    RestoreOutcome restore;
    {
        FileSizeLimit limit(4096);
        restore = applyRestore(s.data(), in.files, QDateTime(QDate(2027, 1, 2), QTime(3, 4)), &in);
    }
    EXPECT_FALSE(restore.ok);
    // The failed restore reports changed as false and leaves the current data in place.
    EXPECT_FALSE(restore.changed);
    EXPECT_TRUE(restore.error.contains(QStringLiteral("There is no room on ")))
        << restore.error.toStdString();
    EXPECT_EQ(s.userData(), current);
}

TEST(BackupSafety, StartUpRemovesOnlyItsOwnStaleTemporaryFiles) {
    QTemporaryDir dir;
    // Names the start-up clean-up removes, next to near misses it must leave: a lower-case data
    // name, a name that is not a data file, other suffixes and a plain data file.
    const QStringList ours{"E01.000.aB3dE9", "G01.000.orvella-part", "qdx.cfg.x1Y2z3"};
    const QStringList theirs{"G01.000.replaced", "notes.txt.abcdef", "E01.000", "e01.000.aB3dE9",
                             "G01.000.damaged"};
    for (const QString& name : ours + theirs)
        Store::putAt(dir.filePath(name), "x");
    // The return value is the number of files removed.
    EXPECT_EQ(removeStaleTemporaryFiles(dir.path()), int(ours.size()));
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = theirs;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}
