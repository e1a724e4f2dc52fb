// Every saver on a disk that takes fewer bytes than the file needs: the save reports
// failure with the system's reason and the old file keeps every byte. A lowered file-size
// limit stands in for a full disk, so no root or real disk is needed.

#include "event/event_data.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "shell/config.h"
#include "state/config_store.h"
#include "state/event/event_store.h"
#include "state/guests/guest_list_file.h"
#include "state/paper/paper_store.h"
#include "wording/wording_file.h"

#include "test_support.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

TEST(FullDisk, AtomicWriteFailsBelowAndAboveTheBufferAndKeepsTheOldFile) {
    // Qt buffers 16 KB: the smaller sizes fail only when flushed.
    for (const int size : {100, 5000, 20000, 300000}) {
        TestApp app;
        const QString path = app.path(QStringLiteral("own/file.txt"));
        app.write(QStringLiteral("own/file.txt"), "the old bytes");
        QString reason;
        bool written = true;
        {
            FileSizeLimit limit(size / 2);
            written = writeFileAtomic(path, QByteArray(size, 'x'), &reason);
        }
        EXPECT_FALSE(written) << size;
        EXPECT_FALSE(reason.isEmpty()) << size;
        EXPECT_EQ(app.read(QStringLiteral("own/file.txt")), QByteArray("the old bytes")) << size;
        EXPECT_EQ(leftovers(app.path(QStringLiteral("own"))),
                  QStringList{QStringLiteral("file.txt")})
            << "no temporary file is left behind at " << size;
    }
}

TEST(FullDisk, EverySaverReportsTheFailureAndKeepsTheOldFile) {
    struct Saver {
        const char* what;
        const char* file;
        // Makes the state to save about `size` bytes long, saves, returns the result.
        std::function<bool(TestApp&, int size)> save;
        bool smallOnly;    // the file has a fixed size well below the buffer
        const char* title; // the message the user sees, empty for a saver that returns text
    };
    const QString longText = QStringLiteral("Maple Falls, Vermont ");
    auto padded = [&](int size) { return longText.repeated(size / longText.size() + 1); };
    const Saver savers[] = {
        {"event data", "data/E01.000",
         [&](TestApp& app, int size) {
             app.dm->event[EventField::BGN] = padded(size);
             return EventData_Put(*app.dm);
         },
         false, "MODULE: EventData_Put ERROR > the file cannot be written"},
        {"settings", "qdx.cfg",
         [&](TestApp& app, int size) {
             app.dm->config.EventName = padded(size);
             return Config_Put(app.dm->config, app.dm->folder, app.ui);
         },
         false, "SETTINGS NOT SAVED"},
        {"ensemble", "data/C01.000",
         [&](TestApp& app, int) {
             app.dm->ensemble.item_layout[0] = 3;
             return WriteEnsembleConfig(*app.dm);
         },
         true, "ENSEMBLE FILE NOT SAVED"},
        {"guest list", "data/G01.000",
         [&](TestApp& app, int size) {
             GuestRecord g = placeholderGuest();
             g.last_name = QStringLiteral("Castellano");
             g.address1 = padded(size);
             app.dm->guests.records = {g};
             return GuestList_SortSave(*app.dm);
         },
         false, "SAVING LIST"},
        {"wording file", "data/W01.000",
         [&](TestApp& app, int size) {
             WordingFileData data = placeholderWordings();
             data.items[0].lines = {WordingLine{padded(size)}};
             QString reason;
             const bool saved =
                 WordingFile_Save(app.dm->eventFile(QStringLiteral("W")), data, &reason);
             EXPECT_TRUE(saved || !reason.isEmpty());
             return saved;
         },
         false, ""},
        {"custom paper", "data/U01.000",
         [&](TestApp& app, int size) {
             PaperDesign design;
             design.source_code = QStringLiteral("CUS");
             design.design_name = QStringLiteral("CUSTOM");
             design.design_description = padded(size).left(30000);
             QString error;
             const bool saved = WriteCustomPaper(*app.dm, design, &error);
             EXPECT_TRUE(saved || error.contains(QStringLiteral("("))) << error.toStdString();
             return saved;
         },
         false, ""},
    };
    for (const Saver& s : savers) {
        for (const int size : {3000, 24000}) {
            if (s.smallOnly && size > 3000)
                continue;
            TestApp app;
            QDir().mkpath(app.dm->folder.data());
            const QString file = QString::fromLatin1(s.file);
            app.write(file, "the user's own bytes");
            bool saved = true;
            {
                FileSizeLimit limit(64);
                saved = s.save(app, size);
            }
            EXPECT_FALSE(saved) << s.what << " at " << size;
            EXPECT_EQ(app.read(file), QByteArray("the user's own bytes"))
                << s.what << " at " << size;
            if (*s.title) {
                ASSERT_EQ(app.ui.countTitled(QString::fromLatin1(s.title)), 1)
                    << s.what << " at " << size;
                EXPECT_TRUE(app.ui.messages.back().text.contains(QStringLiteral("File too large")))
                    << s.what << ": the system's reason is shown in "
                    << app.ui.messages.back().text.toStdString();
            }
            // Without the limit the same save goes through.
            app.ui.clear();
            EXPECT_TRUE(s.save(app, size)) << s.what;
            EXPECT_NE(app.read(file), QByteArray("the user's own bytes")) << s.what;
        }
    }
}

// The master copy is there; only the disk has no room for the event's copy of it. That
// is said as it is, and the program goes on instead of asking for a re-install.
TEST(FullDisk, APaperFileThatCannotBeRestoredSaysWhyAndGoesOn) {
    TestApp app;
    const QString paper = app.dm->eventFile(QStringLiteral("C"));
    setWriteFault([&](const QString& path) { return path == paper ? ENOSPC : 0; });
    const bool read = ReadEnsembleConfig(*app.dm);
    setWriteFault({});
    EXPECT_FALSE(read);
    EXPECT_FALSE(app.ui.terminated());
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Critical Backup File (C01.000) NOT FOUND")), 0);
    ASSERT_EQ(app.ui.countTitled(QStringLiteral("PAPER SELECTIONS NOT RESTORED")), 1);
    EXPECT_TRUE(app.ui.messages.back().text.contains(qt_error_string(ENOSPC)));
    EXPECT_FALSE(QFile::exists(paper));
}

} // namespace
