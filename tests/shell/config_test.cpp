/*
 * Checks the settings file format and how it is read back. serializeConfig and parseConfig must
 * round-trip every field, reserved ones included. Config_Get sorts a file into read, missing or
 * damaged. A damaged file is moved aside with a .damaged suffix and reported once by title, and
 * the caller's Config is reset to a default-built one. A missing file resets it without any
 * message.
 */
#include "shell/config.h"

#include "state/config_store.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

// Every field is set away from its default so that a round trip that dropped or shifted any one of
// them fails the equality below. The values include negative window and feed numbers and a name
// with a comma, an apostrophe and a non-ASCII letter.
TEST(Config, RoundTripCarriesReservedItems) {
    Config c;
    c.FirstUseDate = QStringLiteral("01/02/2026");
    c.WindowLeft = -120;
    c.WindowTop = 3000;
    c.BackupReminder = 1;
    c.FeedSide = 1;
    c.FeedPosition = 1;
    c.ReservedFeed1 = 7;
    c.ReservedFeed2 = -9;
    c.EventNumber = 12;
    c.EventTypeNumber = 3;
    c.EventName = QStringLiteral("Zoë's Wedding, June");
    c.TypesetMode = {-1, 0, -1, 0, -1, 0, -1, 0, -1, 0};
    c.Reserved9 = QStringLiteral("keep me");
    c.LastBackupDate = QStringLiteral("05/06/2026");
    c.Reserved11 = QStringLiteral("eleven");
    c.Reserved12 = QStringLiteral("twelve");
    c.BackupPath = QStringLiteral("/media/usb/Orvella backup");
    const QString text = serializeConfig(c);
    // The opening lines show the layout. The date comes first in quotes, then left and top joined
    // by a comma, then the reminder alone, then the feed side, feed position and two reserved feed
    // numbers on one line. Each line ends with CRLF.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("\"01/02/2026\"\r\n-120,3000\r\n1\r\n1,1,7,-9\r\n")));
    EXPECT_EQ(parseConfig(text), c);
}

TEST(Config, MissingOrDamagedFileStartsFromANewFile) {
    const Config fresh;
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", serializeConfig(fresh).toUtf8().left(30)},
        {"garbage", QByteArray("\x00\xff\x13garbage", 10)},
        {"text where a number belongs", "\"\"\r\nleft,0\r\n"},
        {"unterminated quote", "\"01/02/2026\r\n0,0\r\n"},
        {"event number out of range",
         serializeConfig(fresh).toUtf8().replace("\r\n0\r\n1\r\n", "\r\n5000\r\n1\r\n")},
    };
    for (const auto& c : cases) {
        TestApp app;
        app.write(QStringLiteral("qdx.cfg"), c.bytes);
        Config got;
        // A non-default value is set before the call so that the equality below proves Config_Get
        // overwrote the target rather than leaving it untouched.
        got.EventNumber = 99;
        EXPECT_EQ(Config_Get(got, app.dm->folder, app.ui), ConfigReadResult::Damaged) << c.what;
        EXPECT_EQ(got, fresh) << c.what;
        EXPECT_EQ(app.ui.countTitled(QStringLiteral("SETTINGS FILE DAMAGED")), 1) << c.what;
        EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("qdx.cfg.damaged")))) << c.what;
    }
    TestApp app;
    Config got;
    EXPECT_EQ(Config_Get(got, app.dm->folder, app.ui), ConfigReadResult::Missing);
    EXPECT_EQ(got, fresh);
    EXPECT_TRUE(app.ui.messages.empty()) << "a missing file is simply a first start";
    EXPECT_TRUE(got.FirstUseDate.isEmpty());
    EXPECT_EQ(got.EventTypeNumber, 1) << "a new installation opens on the wedding";
}

TEST(Config, PutThenGetGivesTheSameValues) {
    TestApp app;
    Config c;
    c.EventName = QStringLiteral("a \"quoted\" name");
    ASSERT_TRUE(Config_Put(c, app.dm->folder));
    Config back;
    ASSERT_EQ(Config_Get(back, app.dm->folder, app.ui), ConfigReadResult::Read);
    // Double quotes inside a saved text come back as single quotes after Config_Put and
    // Config_Get.
    EXPECT_EQ(back.EventName, QStringLiteral("a 'quoted' name"));
}
