/*
 * Covers the file helpers around the data folder: event file names built from a prefix letter, a
 * two-digit type code and a three-digit event suffix, and the usage log written once per screen
 * visit. It also covers restoring a damaged data file from its master copy, finding the help file,
 * and the lock that lets one running copy hold a folder. Each test builds its own folder with
 * TestApp or QTemporaryDir, so no state is shared between tests.
 */
#include "event/event_files.h"
#include "platform/help_file.h"
#include "platform/single_instance.h"
#include "state/master_copy.h"
#include "state/usage_log.h"

#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

// Type numbers are zero-padded to two digits, and event numbers to three digits after a dot. Type
// 1 with event 7 gives 01 and .007, which join into the key 01.007.
TEST(EventFiles, NamesFromTypeAndEventNumber) {
    struct Case {
        int type, number;
        const char *code, *suffix, *key;
    } cases[] = {
        {3, 0, "03", ".000", "03.000"},
        {1, 7, "01", ".007", "01.007"},
        {12, 999, "12", ".999", "12.999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typeCode(c.type), QLatin1String(c.code));
        EXPECT_EQ(eventSuffix(c.number), QLatin1String(c.suffix));
        EXPECT_EQ(fileKey(c.type, c.number), QLatin1String(c.key));
    }
    const AppFolder folder(QStringLiteral("/opt/app"));
    // The full name is the folder's data subfolder, then the prefix letter, then the key. E with
    // type 3 and event 0 gives data/E03.000.
    EXPECT_EQ(EventFile_Name(folder, QStringLiteral("E"), 3, 0),
              QStringLiteral("/opt/app/data/E03.000"));
}

// Event number 0 writes no usage log: after a visit is begun and ended, the datalogs folder holds
// no file.
TEST(UsageLog, NothingForSuffix000) {
    TestApp app;
    app.dm->config.EventTypeNumber = 3;
    app.dm->config.EventNumber = 0;
    auto visit = UsageLog_Begin(*app.dm, QStringLiteral("Location Data Entry"));
    UsageLog_End(*app.dm, visit);
    EXPECT_TRUE(QDir(app.dm->folder.datalogs()).entryList(QDir::Files).isEmpty());
}

TEST(UsageLog, AppendsOneQuotedLinePerVisit) {
    TestApp app;
    app.dm->config.EventNumber = 7;
    app.clock.set(QDateTime(QDate(2026, 3, 9), QTime(9, 5)));
    auto visit = UsageLog_Begin(*app.dm, QStringLiteral("Location Data Entry"));
    // A visit that starts at 09:05 and ends 14 hours later is logged as 09:05 to 23:05 under its
    // start day. Each field is quoted, the fields are comma-separated, and each line ends with
    // CRLF.
    app.clock.advanceSeconds(14 * 60 * 60);
    UsageLog_End(*app.dm, visit);
    UsageLog_End(*app.dm, visit); // a second close of the same visit writes nothing
    auto second = UsageLog_Begin(*app.dm, QStringLiteral("Address Data Entry"));
    UsageLog_End(*app.dm, second);
    // The log is named after the event number alone, without the type code: event 7 gives LOG.007.
    EXPECT_EQ(usageLogPath(*app.dm), app.path(QStringLiteral("datalogs/LOG.007")));
    EXPECT_EQ(app.read(QStringLiteral("datalogs/LOG.007")),
              QByteArray("\"03-09-2026\",\"Location Data Entry\",\"09:05\",\"23:05\"\r\n"
                         "\"03-09-2026\",\"Address Data Entry\",\"23:05\",\"23:05\"\r\n"));
}

TEST(MasterCopy, RestoresFromTheMasterAndKeepsTheDamagedFile) {
    TestApp app;
    const QString data = app.path(QStringLiteral("data/C01.000"));
    const QString master = app.path(QStringLiteral("581204.C01"));
    app.write(QStringLiteral("data/C01.000"), "damaged");
    app.write(QStringLiteral("581204.C01"), "good");
    int reads = 0;
    // The check callback runs once after the copy is made, and its answer decides between Restored
    // and StillUnreadable.
    const auto result = MasterCopy_Restore(app.ui, data, master, QStringLiteral("C01.000"), [&] {
        ++reads;
        return app.read(QStringLiteral("data/C01.000")) == "good";
    });
    EXPECT_EQ(result, RestoreResult::Restored);
    EXPECT_EQ(reads, 1);
    // The damaged file is kept beside the data file under a .damaged suffix rather than being
    // overwritten.
    EXPECT_EQ(app.read(QStringLiteral("data/C01.000.damaged")), QByteArray("damaged"));
    EXPECT_EQ(app.ui.messages.size(), 2u);
    EXPECT_FALSE(app.ui.terminated());
}

// A master that copies but still fails the check gives StillUnreadable after a single check. One
// CANNOT BE RESTORED message is shown, the restore is not retried, and the application keeps
// running.
TEST(MasterCopy, UnreadableMasterEndsInAMessageNotALoop) {
    TestApp app;
    app.write(QStringLiteral("581204.C01"), "also bad");
    int reads = 0;
    const auto result =
        MasterCopy_Restore(app.ui, app.path(QStringLiteral("data/C01.000")),
                           app.path(QStringLiteral("581204.C01")), QStringLiteral("C01.000"), [&] {
                               ++reads;
                               return false;
                           });
    EXPECT_EQ(result, RestoreResult::StillUnreadable);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("CANNOT BE RESTORED")), 1);
    EXPECT_FALSE(app.ui.terminated());
}

// With no master file the restore returns MasterMissing, asks once for a reinstall, and ends the
// application.
TEST(MasterCopy, MissingMasterEndsTheApplication) {
    TestApp app;
    QFile::remove(app.path(QStringLiteral("581204.C01"))); // a test folder ships one
    const auto result = MasterCopy_Restore(app.ui, app.path(QStringLiteral("data/C01.000")),
                                           app.path(QStringLiteral("581204.C01")),
                                           QStringLiteral("C01.000"), [] { return true; });
    EXPECT_EQ(result, RestoreResult::MasterMissing);
    EXPECT_TRUE(app.ui.terminated());
    EXPECT_EQ(app.ui.countContaining(QStringLiteral("Reinstall Software Required!")), 1);
}

// The help file is looked up first in the application folder, then in each folder of the search
// path in order. A folder that does not exist is passed over, and an empty path finds nothing.
TEST(HelpFile, FoundInTheAppFolderThenOnThePath) {
    QTemporaryDir appDir, a, b;
    const QString name = QStringLiteral("581204.html");
    auto touch = [&](const QString& dir) {
        QFile f(QDir(dir).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QChar sep = QDir::listSeparator();
    // The path is joined with the platform's list separator and puts a folder that does not exist
    // between the two real ones.
    const QString path = a.path() + sep + QStringLiteral("/no/such/folder") + sep + b.path();
    EXPECT_FALSE(HelpFile_Find(appDir.path(), path, name).has_value());
    EXPECT_FALSE(HelpFile_Find(appDir.path(), QString(), name).has_value());
    touch(b.path());
    EXPECT_EQ(HelpFile_Find(appDir.path(), path, name), QDir(b.path()).filePath(name));
    touch(a.path());
    EXPECT_EQ(HelpFile_Find(appDir.path(), path, name), QDir(a.path()).filePath(name))
        << "the first folder of the path wins";
    touch(appDir.path());
    EXPECT_EQ(HelpFile_Find(appDir.path(), path, name), QDir(appDir.path()).filePath(name));
}

// Two SingleInstance objects share one folder, and only the first acquire succeeds. The refused
// one reports no write problem, which keeps another running copy apart from a disk fault.
TEST(SingleInstance, SecondHolderOfTheFolderIsRefused) {
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    SingleInstance second(dir.path());
    EXPECT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.cannotWrite().isEmpty()) << "another copy, not a disk fault";
    EXPECT_TRUE(first.held());
}

// On a full disk the lock file cannot be written, nor a crashed run's lock taken over:
// that is not another running copy.
TEST(SingleInstance, ALockThatCannotBeWrittenSaysWhy) {
    // Runs once with a clean folder and once with a leftover lock file. In both runs a zero
    // file-size limit makes acquire fail and makes cannotWrite give the system's reason.
    for (const bool crashedLockLeft : {false, true}) {
        QTemporaryDir dir;
        if (crashedLockLeft) {
            QFile lock(QDir(dir.path()).filePath(QStringLiteral("~orvella.lock")));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        }
        SingleInstance instance(dir.path());
        {
            // The zero limit lasts only for this block, so the same instance can acquire the
            // folder after it.
            FileSizeLimit full(0);
            EXPECT_FALSE(instance.acquire()) << crashedLockLeft;
        }
        EXPECT_EQ(instance.cannotWrite(), QStringLiteral("there is no room on the disk"));
        EXPECT_TRUE(folderNotWritableMessage(dir.path(), instance.cannotWrite())
                        .contains(QStringLiteral("(there is no room on the disk)")));
        // The failed attempt leaves no probe file behind.
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("~orvella.probe"))));
        // With room again the folder is taken, a crashed run's lock too.
        EXPECT_TRUE(instance.acquire()) << crashedLockLeft;
        EXPECT_TRUE(instance.cannotWrite().isEmpty());
    }
}
