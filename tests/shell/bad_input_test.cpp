#include "platform/app_folder.h"
#include "shell/config.h"
#include "state/config_store.h"
#include "state/event_types_get.h"
#include "state/startup.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {
// Every cut of a good file and some garbage: what a damaged disk or a foreign file gives.
QList<QByteArray> damagedVariants(const QByteArray& good) {
    QList<QByteArray> out;
    for (int len = 0; len < good.size(); len += std::max<int>(1, good.size() / 40))
        out << good.left(len);
    QRandomGenerator rng(581204);
    for (int i = 0; i < 20; ++i) {
        QByteArray noise(int(rng.bounded(1, 400)), '\0');
        for (auto& c : noise)
            c = char(rng.bounded(256));
        out << noise;
        QByteArray flipped = good;
        flipped[int(rng.bounded(good.size()))] = char(rng.bounded(256));
        out << flipped;
    }
    return out;
}
} // namespace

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

TEST(AppFolder, BuildTreeIsUsedInPlaceAndAnInstallIsCopiedOnce) {
    QTemporaryDir exe, user, installed;
    auto put = [](const QString& dir, const char* name, const QByteArray& bytes) {
        QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(installed.path(), "581204.ldr", "installed list");
    put(installed.path(), "qdx.cfg", "new settings");
    const QString userDir = QDir(user.path()).filePath(QStringLiteral("orvella"));

    AppFolder f = AppFolder_Locate(exe.path(), userDir, installed.path());
    EXPECT_EQ(f.root(), userDir);
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("581204.ldr"))));
    put(userDir, "qdx.cfg", "the user's settings");
    AppFolder_Locate(exe.path(), userDir, installed.path());
    QFile cfg(f.file(QStringLiteral("qdx.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_EQ(cfg.readAll(), QByteArray("the user's settings"));

    put(exe.path(), "581204.ldr", "portable");
    EXPECT_EQ(AppFolder_Locate(exe.path(), userDir, installed.path()).root(),
              QDir::cleanPath(exe.path()));
    ASSERT_TRUE(f.ensureSubfolders());
    for (const char* sub :
         {"data", "custom", "artwork", "database", "datalogs", "BACKUP", "TOURSTEPS"})
        EXPECT_TRUE(QDir(QDir(userDir).filePath(QString::fromLatin1(sub))).exists()) << sub;
}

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
        if (name.endsWith(u'/')) {
            QDir(exe.path()).mkpath(name);
        } else {
            QFile f(QDir(exe.path()).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QFile other(QDir(installed.path()).filePath(QStringLiteral("581204.ldr")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        const QString userDir = QDir(user.path()).filePath(QStringLiteral("orvella"));
        const QString expected = c.exeFolder ? QDir::cleanPath(exe.path()) : userDir;
        EXPECT_EQ(AppFolder_Locate(exe.path(), userDir, installed.path()).root(), expected)
            << c.what;
    }
}

TEST(AppFolder, AMissingTypeListInTheInstallationAsksForAReinstall) {
    TestApp app; // holds the catalogue and cards.dat, but no event-type list
    Startup_Load(*app.dm, QString());
    EXPECT_TRUE(app.ui.terminated());
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("581204.LDR is missing or corrupted")), 1);
}
