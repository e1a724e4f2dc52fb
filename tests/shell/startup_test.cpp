#include "shell/config.h"
#include "shell/ensemble_buttons.h"
#include "shell/startup.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {
void installTypes(TestApp& app, const QVector<EventType>& types) {
    app.write(QStringLiteral("581204.ldr"), testTypeList(types));
    app.write(QStringLiteral("581204.html"), "<html></html>");
}
} // namespace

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

TEST(Startup, SecondStartUsesTheSavedPositionClampedToZero) {
    TestApp app;
    installTypes(app, {testWedding()});
    Config c;
    c.FirstUseDate = QStringLiteral("01/01/2026");
    c.WindowLeft = -300;
    c.WindowTop = 1500;
    Config_Put(c, app.dm->folder);
    const StartupResult start = Startup_Load(*app.dm, QString());
    EXPECT_FALSE(start.firstStart);
    EXPECT_EQ(start.savedPosition, QPoint(0, 1500));
    EXPECT_FALSE(Activation_FirstStart(*app.dm));
}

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
    };
    for (const auto& c : cases) {
        TestApp app;
        app.dm->config.BackupReminder = c.reminder;
        app.dm->config.LastBackupDate = QString::fromLatin1(c.lastBackup);
        app.clock.advanceDays(c.daysLater);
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
    std::array<ItemAssignment, 10> assigned;
    for (auto& a : assigned)
        a = {1, QStringLiteral("Invitation Primary")};
    assigned[3] = {0, QString()};
    assigned[5] = {2, QStringLiteral("None")};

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
    EXPECT_FALSE(sympathy.doit[0].visible);
    EXPECT_TRUE(sympathy.doit[7].visible && sympathy.doit[7].enabled);
    EXPECT_FALSE(sympathy.main[1].enabled);
    EXPECT_FALSE(sympathy.main[2].enabled);
}

TEST(EnsembleButtons, FailedPaperStockDisablesAllElevenAndSaysWhy) {
    TestApp app;
    app.dm->eventType = testWedding();
    EnsembleButtons_Update(*app.dm);
    app.dm->shell.PaperStockFailed = true;
    EnsembleButtons_Update(*app.dm);
    for (const auto& b : app.dm->shell.buttons.doit)
        EXPECT_FALSE(b.enabled);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("SELECT YOUR ENSEMBLE PAPER STOCK AND LAYOUTS")),
              1);
    EXPECT_EQ(app.ui.messages.back().icon, MsgIcon::Information);
}

TEST(Startup, NewInstallationStartsWithAnEmptyEventAndNoLostFileMessage) {
    TestApp app;
    app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding()}));
    app.write(QStringLiteral("581204.html"), "<html></html>");
    Startup_Load(*app.dm, QString());
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(app.read(QStringLiteral("data/E01.000")), QByteArray("\r\n").repeated(60));
}
