/*
 * Tests the backup store from both ends: a Store fixture builds a data folder of seven files, plus
 * custom and database folders beside it, inside a temporary directory. Tests call writeBackup into
 * a target in Folder or Container form, readBackup to load it, and restoreReplaces and
 * applyRestore to put it back. Results are compared as maps of path to bytes taken by files() and
 * tree(). The container tests drive writeContainer and readContainer directly. The failure tests
 * check that a bad backup, a bad target or a write that stops part way leaves both the current
 * data and any earlier backup unchanged.
 */
#include "backup/backup_store.h"
#include "event/event_data.h"
#include "event/event_record.h"
#include "guests/guest_file.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "program/program_file.h"
#include "wording/wording_file.h"

#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Joins the lines with CRLF and ends the last one too, so {"a", "", "b"} becomes "a\r\n\r\nb\r\n".
// That is the exact shape a file takes between its name line and its EOF line in a container.
QByteArray crlf(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// A wedding's data folder: the event, 300 guests, custom wordings, the ensemble, a
// custom paper and the program; a second event's guest list beside it.
struct Store {
    // Each Store gets its own temporary directory, so a test that deletes or overwrites files
    // cannot disturb another Store.
    Store() {
        QDir().mkpath(data());
        EventRecord event;
        event[EventField::BGN] = QStringLiteral("Katherine");
        write(QStringLiteral("E01.000"),
              serializeEventData(event, QStringLiteral("Our wedding")).toUtf8());
        std::vector<GuestRecord> guests;
        // The 300 guests make the guest list the largest file. Their status cycles 0 to 3 through
        // i % 4, and the family name carries a non-ASCII letter, so a round trip is checked on
        // multi-byte UTF-8 content.
        for (int i = 0; i < 300; ++i) {
            GuestRecord g;
            g.name_line = QStringLiteral("Guest %1").arg(i);
            g.last_name = QStringLiteral("Zoë Family");
            g.status = i % 4;
            g.rebuildFullName();
            guests.push_back(g);
        }
        write(QStringLiteral("G01.000"), formatGuestFile(guests).toUtf8());
        // A one-guest list under another event's name shows that files of more than one event are
        // backed up together.
        write(QStringLiteral("G02.003"), formatGuestFile({guests[0]}).toUtf8());
        WordingFileData w = placeholderWordings();
        // The first wording item is changed from the placeholder text, so a restore that fell back
        // to placeholders would not match.
        w.items[0].lines = {{QStringLiteral("Mr. and Mrs. Lane request"), "B", "1.5"}};
        write(QStringLiteral("W01.000"), serializeWordingFile(w).toUtf8());
        write(QStringLiteral("C01.000"), serializeEnsembleConfig(EnsembleConfig{}).toUtf8());
        PaperDesign custom;
        custom.source_code = QStringLiteral("CUS");
        custom.design_name = QStringLiteral("My cards");
        write(QStringLiteral("U01.000"), serializeCustomPaper(custom));
        Program program;
        program.withNames = true;
        program.page(1).title = QStringLiteral("Order of Service");
        program.page(1).headings = {{QStringLiteral("Prelude"), false, {QStringLiteral("Organ")}}};
        write(QStringLiteral("R01.000"), serializeProgram(program).toUtf8());
        // The saved custom paper stocks with their own backup, and the database folder.
        QDir().mkpath(app(QStringLiteral("custom/backup")));
        QDir().mkpath(app(QStringLiteral("database")));
        // The paper in custom/ and the one in custom/backup/ share a name but hold different
        // bytes. A restore that swapped or merged the two paths would then change the tree.
        writeAt(app(QStringLiteral("custom/Ivory tents.cus")), serializeCustomPaper(custom));
        writeAt(app(QStringLiteral("custom/backup/Ivory tents.cus")), "older");
        writeAt(app(QStringLiteral("database/notes.txt")), "kept\r\n");
    }
    // Paths under app/ mirror an installation: data() is app/data, and custom and database sit
    // beside it.
    QString app(const QString& name) const { return dir.filePath(QStringLiteral("app/") + name); }
    // ASSERT_TRUE in a void helper only returns from the helper. A failed open leaves the file
    // unwritten and the calling test goes on.
    static void writeAt(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every file under a folder, by its path inside it.
    static QMap<QString, QByteArray> tree(const QString& folder) {
        QMap<QString, QByteArray> out;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            out[QDir(folder).relativeFilePath(path)] = f.readAll();
        }
        return out;
    }
    QString data() const { return dir.filePath(QStringLiteral("app/data")); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(QDir(data()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Lists a folder through collectDataFiles, the store's own collector, so a comparison sees the
    // files a backup would take, keyed by bare name.
    QMap<QString, QByteArray> files(const QString& folder) const {
        QMap<QString, QByteArray> out;
        for (const DataFile& f : collectDataFiles(folder, true))
            out[f.name] = f.bytes;
        return out;
    }
    // By default QTemporaryDir deletes the directory and everything under it when the Store is
    // destroyed.
    QTemporaryDir dir;
};
} // namespace

// A container stores each file as a name line, its lines and an EOF line. An empty file is its
// name followed at once by EOF. Reading the container back must yield the same vector.
TEST(BackupContainer, KeepsEveryFileOfAKindWholeIncludingAnEmptyOne) {
    const QVector<DataFile> files{{"E01.000", crlf({"a", "", "b"})}, {"E02.001", {}}};
    Diagnostics d;
    const QByteArray container = writeContainer(files, d);
    EXPECT_EQ(container, QByteArray("E01.000\r\na\r\n\r\nb\r\nEOF\r\nE02.001\r\nEOF\r\n"));
    // Reading with 'e' admits only event file names; the 'another kind's file' case below shows a
    // G01.000 name refused under it.
    const ContainerRead read = readContainer(container, 'e');
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.files, files);
}

TEST(BackupContainer, RefusesWhatItCannotReadBackExactly) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    // Each malformed container must fail with a message naming the fault: a name that is a path, a
    // name holding a folder, a name of another kind, or a file that never reaches its EOF line.
    const Case cases[] = {
        {"a path instead of a name", "../E01.000\r\nx\r\nEOF\r\n", "is not a data file's name"},
        {"a folder in the name", "data/E01.000\r\nEOF\r\n", "is not a data file's name"},
        {"another kind's file", "G01.000\r\nEOF\r\n", "is not a data file's name"},
        {"cut short", "E01.000\r\nline\r\n", "ends without its end mark"},
    };
    for (const Case& c : cases) {
        const ContainerRead read = readContainer(c.bytes, 'e');
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.error.contains(QString::fromLatin1(c.error))) << c.name;
    }
    // Content holding a line that reads EOF cannot be written. writeContainer returns nothing and
    // adds exactly one diagnostic instead of writing a container that would restore the file cut
    // short.
    Diagnostics d;
    EXPECT_TRUE(writeContainer({{"E01.000", crlf({"EOF"})}}, d).isEmpty());
    EXPECT_EQ(d.size(), 1u) << "a line EOF would end the file early on restore";
}

TEST(Backup, ARoundTripThroughEitherFormIsByteForByte) {
    // A fresh Store for each form keeps the first form's backup out of the second form's target.
    for (BackupForm form : {BackupForm::Folder, BackupForm::Container}) {
        SCOPED_TRACE(int(form));
        Store s;
        const QString target = s.dir.filePath(QStringLiteral("stick"));
        QDir().mkpath(target);
        // The last argument is -1 in every write that must succeed; with 1000 the write is refused
        // for lack of room, as the test below shows.
        const BackupOutcome b = writeBackup(s.data(), target, form, -1);
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        EXPECT_EQ(b.files, 7);
        const QMap<QString, QByteArray> before = s.files(s.data());
        ASSERT_TRUE(before.contains(QStringLiteral("R01.000")));
        // The custom and database trees are snapshot before the folders are deleted, so the
        // restore can be compared against them afterwards.
        const QMap<QString, QByteArray> custom = Store::tree(s.app(QStringLiteral("custom")));
        const QMap<QString, QByteArray> database = Store::tree(s.app(QStringLiteral("database")));
        ASSERT_EQ(custom.size(), 2);

        // A fresh installation gets everything back.
        for (const char* folder : {"data", "custom", "database"})
            QDir(s.app(QString::fromLatin1(folder))).removeRecursively();
        // An empty data folder stands for a fresh installation before the restore.
        QDir().mkpath(s.data());
        const BackupContents in = readBackup(target);
        ASSERT_TRUE(in.ok) << in.error.toStdString();
        EXPECT_EQ(in.form, form);
        // The backup records the two folders it carried besides data.
        EXPECT_EQ(in.backedUpFolders, (QStringList{"custom", "database"}));
        const RestoreOutcome r =
            applyRestore(s.data(), in.files, QDateTime(QDate(2027, 1, 2), QTime(3, 4)), &in);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(s.files(s.data()), before);
        EXPECT_EQ(Store::tree(s.app(QStringLiteral("custom"))), custom);
        EXPECT_EQ(Store::tree(s.app(QStringLiteral("database"))), database);
    }
}

TEST(Backup, ABadBackupOrTargetLeavesEveryCurrentFileAsItWas) {
    Store s;
    const QMap<QString, QByteArray> before = s.files(s.data());
    const QString stick = s.dir.filePath(QStringLiteral("stick"));
    QDir().mkpath(stick);
    ASSERT_TRUE(writeBackup(s.data(), stick, BackupForm::Container, -1).ok);
    // The event container of a good backup, read from its e_files file; the first case cuts it in
    // half.
    const QByteArray goodEvents = [&] {
        QFile f(QDir(stick).filePath(QStringLiteral("e_files")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    struct Case {
        const char* name;
        QByteArray events;
    };
    // Three corrupt event containers: one cut short, one whose name steps out of the data folder,
    // and one where a line EOF inside a file would end it early and leave stray lines.
    const Case cases[] = {
        {"a truncated container", goodEvents.left(goodEvents.size() / 2)},
        {"a name that climbs out", "../../E01.000\r\nEOF\r\n"},
        {"an event file with a line EOF inside", "E01.000\r\nfirst\r\nEOF\r\nrest\r\nEOF\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(QDir(stick).filePath(QStringLiteral("e_files")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.events);
        f.close();
        // readBackup must refuse each of them, and since nothing is applied, the data folder still
        // equals the snapshot taken before.
        EXPECT_FALSE(readBackup(stick).ok);
        EXPECT_EQ(s.files(s.data()), before);
    }

    // No room, or the data folder itself as the target: nothing is written or lost.
    const QString previous = s.dir.filePath(QStringLiteral("previous"));
    QDir().mkpath(previous);
    ASSERT_TRUE(writeBackup(s.data(), previous, BackupForm::Folder, -1).ok);
    // Changing the guest list after the first backup means a second backup that went through would
    // no longer equal `before`. The check at the end therefore proves the previous backup was left
    // as it was.
    s.write(QStringLiteral("G01.000"), "V5\r\n0\r\n");
    // A limit of 1000 is too small for the files, so the write is refused with a "no room"
    // message.
    const BackupOutcome full = writeBackup(s.data(), previous, BackupForm::Folder, 1000);
    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(full.error.contains(QStringLiteral("no room")));
    EXPECT_EQ(s.files(QDir(previous).filePath(QStringLiteral("data"))), before)
        << "the previous backup is whole";
    // The data folder itself, a folder inside it and the app folder that contains it are all
    // refused as targets.
    for (const QString& target : {s.data(), QDir(s.data()).filePath(QStringLiteral("sub")),
                                  s.dir.filePath(QStringLiteral("app"))}) {
        QDir().mkpath(target);
        EXPECT_FALSE(writeBackup(s.data(), target, BackupForm::Folder, -1).ok)
            << target.toStdString();
    }
}

TEST(Backup, ARestoreSaysWhatItReplacesAndKeepsTheCurrentDataAside) {
    Store s;
    const QString stick = s.dir.filePath(QStringLiteral("stick"));
    QDir().mkpath(stick);
    ASSERT_TRUE(writeBackup(s.data(), stick, BackupForm::Folder, -1).ok);
    // An empty guest list stands for an edit made after the backup.
    s.write(QStringLiteral("G01.000"), formatGuestFile({}).toUtf8()); // newer than the backup
    const QMap<QString, QByteArray> newer = s.files(s.data());
    const BackupContents in = readBackup(stick);
    ASSERT_TRUE(in.ok);
    // All seven backed-up names exist in the current data folder, so every Replacement must carry
    // a valid current entry.
    const QVector<Replacement> replaced = restoreReplaces(s.data(), in.files);
    ASSERT_EQ(replaced.size(), 7);
    EXPECT_TRUE(std::all_of(replaced.begin(), replaced.end(),
                            [](const Replacement& r) { return r.current.isValid(); }));
    // A paper saved after the backup must be gone after the restore but kept in the set-aside copy
    // of the custom folder.
    Store::writeAt(s.app(QStringLiteral("custom/New since.cus")), "newer paper");
    const QMap<QString, QByteArray> newerCustom = Store::tree(s.app(QStringLiteral("custom")));
    const RestoreOutcome r =
        applyRestore(s.data(), in.files, QDateTime(QDate(2027, 1, 2), QTime(3, 4)), &in);
    ASSERT_TRUE(r.ok);
    // The current data folder is renamed with .before-restore- and the restore time as
    // yyyyMMdd-hhmmss. Its contents equal the files as they were just before the restore, and the
    // custom folder is set aside under the same suffix.
    EXPECT_TRUE(r.setAside.endsWith(QStringLiteral("data.before-restore-20270102-030400")));
    EXPECT_EQ(s.files(r.setAside), newer) << "the restore can be undone";
    EXPECT_EQ(Store::tree(s.app(QStringLiteral("custom.before-restore-20270102-030400"))),
              newerCustom);
    EXPECT_FALSE(QFile::exists(s.app(QStringLiteral("custom/New since.cus"))));
}

TEST(Backup, AnOlderDisksWordingsAreConvertedWithoutTouchingTheDisk) {
    Store s;
    const QString disk = s.dir.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    QStringList old;
    // Ten items of five lines each form an older wordings file P01.000 inside a p_files container.
    for (int item = 0; item < 10; ++item)
        old << QString::number(item) << QStringLiteral("1") << QStringLiteral("Dear friends")
            << QStringLiteral("0") << QStringLiteral("0");
    const QByteArray pFiles = "P01.000\r\n" + crlf(old) + "EOF\r\n";
    QFile f(QDir(disk).filePath(QStringLiteral("p_files")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pFiles);
    f.close();
    const BackupContents in = readBackup(disk);
    ASSERT_TRUE(in.ok) << in.error.toStdString();
    // The conversion happens only in memory: the result is one W01.000 that parses as a current
    // wordings file, while p_files on the disk keeps its bytes.
    EXPECT_TRUE(in.convertedOldWordings);
    ASSERT_EQ(in.files.size(), 1);
    EXPECT_EQ(in.files[0].name, QStringLiteral("W01.000"));
    EXPECT_TRUE(parseWordingFile(QString::fromUtf8(in.files[0].bytes)).ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pFiles) << "the disk is not changed";
}

TEST(Backup, ANewBackupOnAnOlderDiskLeavesNothingOfTheOldOneToComeBack) {
    Store s;
    const QString disk = s.dir.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    // The disk holds an older program's wordings and a custom paper deleted since.
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile f(QDir(disk).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QStringList old;
    for (int item = 0; item < 10; ++item)
        old << QString::number(item) << QStringLiteral("1") << QStringLiteral("Old words")
            << QStringLiteral("0") << QStringLiteral("0");
    // The disk holds an older wordings container, a custom paper that no longer exists in the data
    // folder, and an unrelated file of the user.
    put(QStringLiteral("p_files"), "P01.000\r\n" + crlf(old) + "EOF\r\n");
    PaperDesign gone;
    gone.source_code = QStringLiteral("CUS");
    gone.design_name = QStringLiteral("Deleted cards");
    put(QStringLiteral("U02.000"), serializeCustomPaper(gone));
    put(QStringLiteral("notes.txt"), "the user's own file");

    ASSERT_TRUE(writeBackup(s.data(), disk, BackupForm::Container, -1).ok);
    const BackupContents in = readBackup(disk);
    ASSERT_TRUE(in.ok) << in.error.toStdString();
    EXPECT_FALSE(in.convertedOldWordings);
    QMap<QString, QByteArray> restored;
    for (const DataFile& f : in.files)
        restored[f.name] = f.bytes;
    // Equal key sets mean neither the stale U02.000 nor a converted P01.000 comes back from the
    // new backup, while notes.txt, which is no backup file, stays on the disk.
    EXPECT_EQ(restored.keys(), s.files(s.data()).keys());
    EXPECT_TRUE(restored == s.files(s.data())) << "the wordings are the current ones";
    EXPECT_TRUE(QFile::exists(QDir(disk).filePath(QStringLiteral("notes.txt"))));

    // A disk with both forms of wordings restores the current form.
    put(QStringLiteral("p_files"), "P01.000\r\n" + crlf(old) + "EOF\r\n");
    const BackupContents both = readBackup(disk);
    ASSERT_TRUE(both.ok);
    EXPECT_FALSE(both.convertedOldWordings);
}

TEST(Backup, AWriteThatFailsPartWayLeavesThePreviousBackupWhole) {
    for (BackupForm form : {BackupForm::Folder, BackupForm::Container}) {
        SCOPED_TRACE(int(form));
        Store s;
        const QString stick = s.dir.filePath(QStringLiteral("stick"));
        QDir().mkpath(stick);
        ASSERT_TRUE(writeBackup(s.data(), stick, form, -1).ok);
        const QMap<QString, QByteArray> previous = Store::tree(stick);
        // A renamed event makes a completed new backup differ from the previous one, so an
        // unchanged tree shows the new write was abandoned.
        s.write(QStringLiteral("E01.000"),
                serializeEventData(EventRecord{}, QStringLiteral("Renamed")).toUtf8());
        BackupOutcome failed;
        {
            // The disk fills up while the guest list (the largest file) is written.
            FileSizeLimit limit(4096);
            failed = writeBackup(s.data(), stick, form, -1);
        }
        EXPECT_FALSE(failed.ok);
        EXPECT_EQ(Store::tree(stick), previous) << "no half-written backup";
    }
}
