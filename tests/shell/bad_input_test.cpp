/*
 * Checks the startup readers and folder location. damagedVariants turns one good file into
 * cut-short and randomly corrupted copies, and each reader must get through every one of them in a
 * fresh TestApp. The AppFolder tests use three temporary folders: the executable's, the user's and
 * an installation. They check which folder AppFolder_Locate takes as root, which names resolve to
 * the installation and which to the user, that a start never changes the installation, and that
 * PortableFolder_Open reports a read-only portable folder and then works on a scratch copy or
 * opens nothing. put, contents and snapshot are the file helpers they share.
 */
#include "platform/app_folder.h"
#include "platform/atomic_file.h"
#include "shell/config.h"
#include "state/config_store.h"
#include "state/event/event_types_get.h"
#include "state/shell/portable_folder.h"
#include "state/shell/startup.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

namespace {
// Every cut of a good file and some garbage: what a damaged disk or a foreign file gives.
QList<QByteArray> damagedVariants(const QByteArray& good) {
    QList<QByteArray> out;
    // The step is a fortieth of the size, at least 1, so a 100-byte file gives the prefixes of 0,
    // 2, up to 98 bytes, and the full file is never included.
    for (int len = 0; len < good.size(); len += std::max<int>(1, good.size() / 40))
        out << good.left(len);
    // A fixed seed feeds the same bytes on every run, so a failure can be repeated.
    QRandomGenerator rng(581204);
    for (int i = 0; i < 20; ++i) {
        // bounded(1, 400) excludes 400, so each noise block holds 1 to 399 random bytes.
        QByteArray noise(int(rng.bounded(1, 400)), '\0');
        for (auto& c : noise)
            c = char(rng.bounded(256));
        out << noise;
        QByteArray flipped = good;
        // One random byte is overwritten and may by chance keep its old value. bounded needs good
        // to be non-empty.
        flipped[int(rng.bounded(good.size()))] = char(rng.bounded(256));
        out << flipped;
    }
    return out;
}
} // namespace

// Each reader gets every variant in a fresh app. The settings reader must keep the event and type
// numbers in range. The type-list reader must either load or end the program, never both and never
// neither, which is what EXPECT_NE on the two booleans checks.
TEST(BadInput, EveryReaderSurvivesTruncatedAndGarbageBytes) {
    struct Reader {
        const char* file;
        QByteArray good;
        std::function<void(TestApp&)> read;
    } readers[] = {
        {"qdx.cfg", serializeConfig(Config{}).toUtf8(),
         [](TestApp& app) {
             Config c;
             Config_Get(c, app.dm->folder, app.ui);
             // Whatever was read, the event can be named.
             EXPECT_GE(c.EventNumber, 0);
             EXPECT_LE(c.EventTypeNumber, 99);
         }},
        {"581204.ldr", testTypeList({testWedding(), testSympathy()}),
         [](TestApp& app) {
             const bool loaded = EventTypes_Get(*app.dm);
             EXPECT_NE(loaded, app.ui.terminated());
         }},
    };
    for (const auto& r : readers) {
        for (const QByteArray& bytes : damagedVariants(r.good)) {
            TestApp app;
            app.write(QString::fromLatin1(r.file), bytes);
            r.read(app);
        }
    }
}

namespace {
// A failed ASSERT in a void helper only returns from put, and the calling test carries on.
void put(const QString& dir, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray contents(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as empty bytes, so comparisons treat it as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder with its bytes, to see that nothing in it changed.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to dir, so two snapshots of the same folder are equal only when the
        // same files hold the same bytes.
        files.insert(QDir(dir).relativeFilePath(path), contents(path));
    }
    return files;
}
} // namespace

TEST(AppFolder, AnInstalledProgramReadsTheInstallationWhereItIsAndKeepsTheUsersFilesApart) {
    QTemporaryDir exe, user, installed;
    put(installed.path(), QStringLiteral("581204.ldr"), "installed list");
    put(installed.path(), QStringLiteral("qdx.cfg"), "new settings");
    const QString userDir = QDir(user.path()).filePath(QStringLiteral("orvella"));

    // The executable's folder is empty, so the user's folder becomes root and the installation is
    // used where it is. The files table then sets which names resolve into the installation and
    // which into the user's folder.
    const AppFolder f = AppFolder_Locate(exe.path(), userDir, installed.path());
    EXPECT_EQ(f.root(), userDir);
    EXPECT_EQ(f.installRoot(), QDir::cleanPath(installed.path()));
    const struct {
        const char* name;
        bool installation;
    } files[] = {
        {"581204.ldr", true}, {"581204.EW", true}, {"581204.html", true}, {"CARDS.DAT", true},
        {"labels.dat", true}, {"qdx.cfg", false},  {"~temp.bmp", false},  {"x581204.ppr", false},
    };
    for (const auto& c : files) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(f.file(name), QDir(c.installation ? f.installRoot() : userDir).filePath(name))
            << c.name;
    }
    // The installed list is read in place, never copied into the user's folder.
    EXPECT_FALSE(QFile::exists(QDir(userDir).filePath(QStringLiteral("581204.ldr"))));

    // A new user starts with the installed settings; later ones are the user's own.
    EXPECT_EQ(contents(f.file(QStringLiteral("qdx.cfg"))), QByteArray("new settings"));
    put(userDir, QStringLiteral("qdx.cfg"), "the user's settings");
    put(installed.path(), QStringLiteral("qdx.cfg"), "a newer version's settings");
    // The returned folder is discarded. The call matters only for what it does on disk, and it
    // must leave the user's own settings alone even though the installation now holds newer ones.
    AppFolder_Locate(exe.path(), userDir, installed.path());
    EXPECT_EQ(contents(f.file(QStringLiteral("qdx.cfg"))), QByteArray("the user's settings"));

    ASSERT_TRUE(f.ensureSubfolders());
    for (const char* sub :
         {"data", "custom", "artwork", "database", "datalogs", "BACKUP", "TOURSTEPS"})
        EXPECT_TRUE(QDir(QDir(userDir).filePath(QString::fromLatin1(sub))).exists()) << sub;
    // Creating subfolders touches only the user's folder, so the installation still holds just its
    // two files.
    EXPECT_EQ(QDir(installed.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);

    // A build tree or a portable copy keeps everything beside the program.
    put(exe.path(), QStringLiteral("581204.ldr"), "portable");
    // One installation file beside the program is enough to make its folder the root.
    const AppFolder portable = AppFolder_Locate(exe.path(), userDir, installed.path());
    EXPECT_EQ(portable.root(), QDir::cleanPath(exe.path()));
    EXPECT_EQ(portable.file(QStringLiteral("581204.ldr")),
              QDir(exe.path()).filePath(QStringLiteral("581204.ldr")));
}

// The built program's files are copied into a fake installation, either complete or without its
// list, with fresh default settings. After Startup_Load, a missing list must end the program with
// one message. A complete installation must start silently, create E01.000 and point help into the
// installation. In both cases the installation must stay byte-identical and the user's folder must
// hold no installation-type files.
TEST(AppFolder, AnInstalledProgramStartsFromTheInstallationAndWritesOnlyTheUsersFolder) {
    struct Case {
        const char* what;
        const char* lost; // an installation file removed before start, or none
    } cases[] = {{"a complete installation", nullptr},
                 {"an installation without its event-type list", "581204.ldr"}};
    for (const Case& c : cases) {
        QTemporaryDir exe, user, installed;
        const QStringList built =
            QDir(builtAppDir())
                .entryList({QStringLiteral("581204.*"), QStringLiteral("*.dat")}, QDir::Files);
        for (const QString& name : built) {
            // A null `lost` copies every built file.
            if (!c.lost || name != QString::fromLatin1(c.lost)) {
                ASSERT_TRUE(QFile::copy(QDir(builtAppDir()).filePath(name),
                                        QDir(installed.path()).filePath(name)));
            }
        }
        // The build tree's own settings may be a developer's; an installation has new ones.
        put(installed.path(), QString::fromLatin1(kConfigFileName),
            serializeConfig(Config{}).toUtf8());
        const auto before = snapshot(installed.path());
        const QString userDir = QDir(user.path()).filePath(QStringLiteral("orvella"));
        const AppFolder folder = AppFolder_Locate(exe.path(), userDir, installed.path());
        folder.ensureSubfolders();
        ScriptedUi ui;
        // A fixed clock keeps the run independent of the real time.
        FixedClock clock{QDateTime(QDate(2026, 6, 4), QTime(19, 30))};
        DataModule dm(ui, clock, folder);

        Startup_Load(dm, QString());

        if (c.lost) {
            EXPECT_TRUE(ui.terminated()) << c.what;
            EXPECT_EQ(ui.countTitled(QStringLiteral("581204.LDR is missing or corrupted")), 1)
                << c.what;
            EXPECT_FALSE(QFile::exists(QDir(userDir).filePath(QString::fromLatin1(c.lost))))
                << c.what;
        } else {
            EXPECT_FALSE(ui.terminated()) << c.what << ": " << ui.terminationReason().toStdString();
            EXPECT_TRUE(ui.messages.empty())
                << c.what << ": " << (ui.last() ? ui.last()->title.toStdString() : "");
            EXPECT_TRUE(QFile::exists(QDir(folder.data()).filePath(QStringLiteral("E01.000"))))
                << c.what;
            EXPECT_EQ(dm.shell.HelpFileName,
                      QDir(installed.path()).filePath(QStringLiteral("581204.html")));
        }
        EXPECT_EQ(snapshot(installed.path()), before) << c.what << ": the installation changed";
        for (const QString& name : QDir(userDir).entryList(QDir::Files))
            EXPECT_FALSE(name.startsWith(QStringLiteral("581204")) || name.endsWith(".dat"))
                << c.what << ": " << name.toStdString() << " in the user's folder";
    }
}

// Any single installation file, even settings or cards.dat alone, or a data folder, makes the
// executable's folder the root. An unrelated file does not.
TEST(AppFolder, AnyInstallationFileOrADataFolderMakesTheExecutablesFolderTheInstallation) {
    struct Case {
        const char* what;
        const char* file; // in the executable's folder; a name ending in "/" is a folder
        bool exeFolder;
    } cases[] = {
        {"only the catalogue left", "581204.ppr", true},
        {"only the settings left", "qdx.cfg", true},
        {"only cards.dat left", "cards.dat", true},
        {"an event data folder", "data/", true},
        {"a capitalised copy from Windows", "581204.EW", true},
        {"nothing of an installation", "readme.txt", false},
    };
    for (const Case& c : cases) {
        QTemporaryDir exe, user, installed;
        const QString name = QString::fromLatin1(c.file);
        // A trailing "/" makes a folder. Otherwise opening the file for writing creates it empty,
        // and it closes when f leaves scope.
        if (name.endsWith(u'/')) {
            QDir(exe.path()).mkpath(name);
        } else {
            QFile f(QDir(exe.path()).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The installation also holds a list, so choosing the user's folder comes from the
        // executable folder's contents alone.
        QFile other(QDir(installed.path()).filePath(QStringLiteral("581204.ldr")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        const QString userDir = QDir(user.path()).filePath(QStringLiteral("orvella"));
        const QString expected = c.exeFolder ? QDir::cleanPath(exe.path()) : userDir;
        EXPECT_EQ(AppFolder_Locate(exe.path(), userDir, installed.path()).root(), expected)
            << c.what;
    }
}

// A portable folder on read-only media (the disk's answer stood in by a fault at the
// probe) is said so; the user works on a copy of its files or stops, and no other
// folder's event is ever opened instead.
TEST(AppFolder, AReadOnlyPortableFolderIsSaidSoAndNeverSwapped) {
    const struct {
        const char* what;
        int fault;
        bool portable;
        MsgAnswer answer;
        bool opened, onCopy;
    } cases[] = {
        {"writable", 0, true, MsgAnswer::Yes, true, false},
        {"read-only, worked read-only", EROFS, true, MsgAnswer::Yes, true, true},
        {"read-only, stopped", EROFS, true, MsgAnswer::No, false, false},
        {"an installed program's own folder", ENOSPC, false, MsgAnswer::No, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir exe, scratch, installed;
        put(exe.path(), QStringLiteral("581204.ldr"), "portable");
        put(exe.path(), QStringLiteral("qdx.cfg"), "portable settings");
        put(QDir(exe.path()).filePath(QStringLiteral("data")), QStringLiteral("E01.000"),
            "the portable event");
        // The portable cases locate through the program folder's files, so the user folder path is
        // never used. The last case builds the folder directly as an installed program's own.
        const AppFolder located =
            c.portable ? AppFolder_Locate(exe.path(), QStringLiteral("/nonexistent/user"),
                                          installed.path())
                       : AppFolder(exe.path(), installed.path());
        ScriptedUi ui;
        ui.answerNext(c.answer);
        const int fault = c.fault;
        // Only the probe write gets the fault, as an errno value; every other write sees 0, so
        // copying to scratch can succeed. The hook is cleared right after, so later tests write
        // normally.
        setWriteFault([fault](const QString& path) {
            return path.endsWith(QStringLiteral("~orvella.probe")) ? fault : 0;
        });
        const std::optional<AppFolder> opened = PortableFolder_Open(ui, located, scratch.path());
        setWriteFault({});
        ASSERT_EQ(opened.has_value(), c.opened);
        // A message appears only for a fault in a portable folder. ENOSPC on an installed
        // program's own folder is not reported, and the folder still opens.
        EXPECT_EQ(ui.messages.size(), c.fault && c.portable ? 1u : 0u);
        if (c.fault && c.portable) {
            EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("(the disk is read-only)")));
        }
        if (!opened)
            continue;
        EXPECT_EQ(opened->installRoot(), located.installRoot());
        // Answering Yes on read-only media moves the root to the scratch copy while keeping the
        // install root. Settings and the event must read the same from whichever root opened.
        EXPECT_EQ(opened->root(), c.onCopy ? scratch.path() : located.root());
        EXPECT_EQ(contents(opened->file(QStringLiteral("qdx.cfg"))), "portable settings");
        EXPECT_EQ(contents(QDir(opened->data()).filePath(QStringLiteral("E01.000"))),
                  "the portable event");
    }
}

TEST(AppFolder, AMissingTypeListInTheInstallationAsksForAReinstall) {
    // Startup must end the program with exactly one message of this title.
    TestApp app; // holds the catalogue and cards.dat, but no event-type list
    Startup_Load(*app.dm, QString());
    EXPECT_TRUE(app.ui.terminated());
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("581204.LDR is missing or corrupted")), 1);
}
