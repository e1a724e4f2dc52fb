/*
 * Exercises the program's main screen through its behaviour. The fixture writes a list of two
 * event types, a help document holding only the ctx0 anchor, and a configuration, then builds the
 * screen on them; show() must load it before showing. Each test picks an event type or a first
 * start, then checks button labels and states, window geometry converted from twips, the tour
 * prompt, refusal of a second instance, the help anchors, the backup prompt on exit, and the trip
 * from the guest list to the seating plan and back. Message boxes are recorded by app.ui and
 * answered in advance with answerNext.
 */
#include "screens/common/help_window.h"
#include "screens/shell/master_screen.h"
#include "shell/config.h"
#include "state/config_store.h"

#include "event_type_fixtures.h"
#include "guests/guest_file.h"
#include "seating/seating_file.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
struct MasterFixture {
    // The tests use 1 for the wedding type and 4 for the sympathy type, as the frame titles show.
    // firstStart leaves the configuration without a first use date or saved position.
    explicit MasterFixture(qint16 typeNumber = 1, bool firstStart = false) {
        app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding(), testSympathy()}));
        app.write(QStringLiteral("581204.html"), "<html><a name=\"ctx0\"></a></html>");
        Config c;
        c.EventTypeNumber = typeNumber;
        if (!firstStart) {
            c.FirstUseDate = QStringLiteral("05/01/2026");
            c.LastBackupDate = QStringLiteral("06/03/2026");
            c.BackupReminder = -1;
            // The saved position is in twips. The test that checks it expects the negative top to
            // come out as 0 on screen.
            c.WindowLeft = 1500;
            c.WindowTop = -45;
        }
        Config_Put(c, app.dm->folder);
        screen = std::make_unique<MasterScreen>(*app.dm, help);
    }
    QPushButton* button(const QString& name) const { return screen->findChild<QPushButton*>(name); }
    void show() {
        // load() returns false for a refused second instance, so a failed load stops the test
        // here.
        ASSERT_TRUE(screen->load());
        screen->show();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    TestApp app;
    HelpWindow help;
    std::unique_ptr<MasterScreen> screen;
};
} // namespace

TEST(MasterScreen, WeddingShowsWeddingPapersAndGuestList) {
    MasterFixture f(1);
    f.show();
    EXPECT_EQ(f.button("btn_doit_4")->text(), QStringLiteral("Pew Cards"));
    EXPECT_EQ(f.button("btn_doit_9")->text(), QStringLiteral("At Home Cards"));
    EXPECT_EQ(f.button("btn_main_4")->text(), QStringLiteral("Guest List"));
    EXPECT_TRUE(f.button("btn_main_1")->isEnabled());
    // All eleven paper buttons, numbered 0 to 10, show for a wedding.
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(f.button(QStringLiteral("btn_doit_%1").arg(i))->isVisible()) << i;
    EXPECT_EQ(f.screen->findChild<QGroupBox*>("frame_event")->title(),
              QStringLiteral("Wedding . . ."));
    EXPECT_TRUE(f.button("btn_event")->isVisible());
    EXPECT_EQ(f.button("btn_doit_0")->toolTip(), QStringLiteral("Select/Edit wording and Print"));
    EXPECT_EQ(f.screen->windowTitle(),
              QStringLiteral("Tessavo's Orvella using Paper Stock Fine Rule"));
    // Printing individual names stays disabled until names are entered.
    EXPECT_FALSE(f.button("btn_print_1")->isEnabled()) << "no individual names yet";
}

TEST(MasterScreen, TypeWithoutWeddingPapersOrGuestsRelabels) {
    MasterFixture f(4);
    f.show();
    EXPECT_EQ(f.button("btn_doit_4")->text(), QStringLiteral("Name Cards"));
    EXPECT_EQ(f.button("btn_doit_9")->text(), QStringLiteral("Address Cards"));
    EXPECT_EQ(f.button("btn_main_4")->text(), QStringLiteral("Mailing List"));
    // Without wedding papers the first paper button is hidden, and the first two main data buttons
    // are disabled.
    EXPECT_FALSE(f.button("btn_doit_0")->isVisible());
    EXPECT_TRUE(f.button("btn_doit_9")->isVisible());
    EXPECT_FALSE(f.button("btn_main_1")->isEnabled());
    EXPECT_FALSE(f.button("btn_main_2")->isEnabled());
    EXPECT_EQ(f.screen->findChild<QGroupBox*>("frame_event")->title(),
              QStringLiteral("Sympathy Acknowledgement . . ."));
}

TEST(MasterScreen, SecondStartTakesTheSavedPositionAndShowsNoTour) {
    MasterFixture f(1);
    f.show();
    const double dpi = f.screen->logicalDpiX();
    // Twips become pixels as twips × dpi / 1440. At 96 dpi this gives 1500 → 100 px for the left
    // edge, and a size of 9375 × 7080 → 625 × 472.
    EXPECT_EQ(f.screen->pos(), QPoint(int(1500 * dpi / 1440), 0));
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("SHOW TOUR GUIDE")), 0);
    EXPECT_EQ(f.screen->size(),
              QSize(int(9375 * dpi / 1440), int(7080 * f.screen->logicalDpiY() / 1440)));
}

TEST(MasterScreen, FirstStartIsCentredAndOffersTheTour) {
    MasterFixture f(1, true);
    f.show();
    const QRect avail = f.screen->screen()->availableGeometry();
    // A first start centres the window within two pixels of the available area, and offers the
    // tour once.
    EXPECT_NEAR(f.screen->geometry().center().x(), avail.center().x(), 2);
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("SHOW TOUR GUIDE")), 1);
    Config saved;
    Config_Get(saved, f.app.dm->folder, f.app.ui);
    EXPECT_EQ(saved.FirstUseDate, QStringLiteral("06/04/2026"));
    EXPECT_EQ(saved.BackupReminder, -1);
}

TEST(MasterScreen, SecondInstanceShowsTheMessageAndLeavesTheFirstAlone) {
    MasterFixture f(1);
    f.show();
    // The configuration bytes are compared before and after, to show that the refused instance
    // writes nothing.
    const QByteArray configBefore = f.app.read(QStringLiteral("qdx.cfg"));
    MasterScreen second(*f.app.dm, f.help);
    EXPECT_FALSE(second.load());
    ASSERT_FALSE(f.app.ui.messages.empty());
    const auto& m = f.app.ui.messages.back();
    EXPECT_EQ(m.title, QStringLiteral("Orvella"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("You are already running this application!")));
    second.close();
    EXPECT_EQ(f.app.read(QStringLiteral("qdx.cfg")), configBefore);
}

TEST(MasterScreen, CtrlShiftTAsksAndHelpOpensAtTheRightPlace) {
    MasterFixture f(1);
    f.show();
    f.app.ui.answerNext(MsgAnswer::Cancel);
    // The shortcut acts on key release, and its prompt is answered with Cancel in advance.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(f.screen.get(), &release);
    ASSERT_EQ(f.app.ui.countTitled(QStringLiteral("RUN THE TOUR GUIDE?")), 1);
    EXPECT_EQ(f.app.ui.messages.back().buttons, MsgButtons::OkCancel);

    f.button("cmd_help")->click();
    EXPECT_EQ(f.help.currentAnchor(), QStringLiteral("ctx0"));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(f.button("btn_main_0"), &f1);
    // F1 on the first main button opens ctx10. The help button opens the contents, ctx0.
    EXPECT_EQ(f.help.currentAnchor(), QStringLiteral("ctx10"));
}

TEST(MasterScreen, ExitSavesThePositionAndYesToBackupKeepsRunning) {
    MasterFixture f(1);
    f.app.dm->config.LastBackupDate.clear();
    f.show();
    // The backup date is set only after loading, and the exit prompt's title must carry exactly
    // this value.
    f.app.dm->config.LastBackupDate = QStringLiteral("05/01/2026");
    f.app.ui.answerNext(MsgAnswer::Yes);
    // close() returns false when the close is refused, and the screen stays shown.
    EXPECT_FALSE(f.screen->close()) << "Yes cancels the close";
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("LAST BACKUP WAS ON 05/01/2026")), 1);
    EXPECT_TRUE(f.screen->isVisible());
    f.app.ui.answerNext(MsgAnswer::No);
    EXPECT_TRUE(f.screen->close());
    Config saved;
    Config_Get(saved, f.app.dm->folder, f.app.ui);
    // On exit the position is saved in twips, the same value positionTwips reports.
    EXPECT_EQ(QPoint(saved.WindowLeft, saved.WindowTop), f.screen->positionTwips());
}

// The guest list manager opens the seating plan over itself; a guest seated there shows
// its table in the manager on return.
TEST(MasterScreen, GuestListOpensTheSeatingPlanAndShowsTheTableOnReturn) {
    MasterFixture f(1);
    GuestRecord g;
    g.name_line = QStringLiteral("Ann");
    g.last_name = QStringLiteral("Ames");
    g.status = GuestStatus::Invited;
    g.rebuildFullName();
    // One guest and one table of eight seats, written before the screen loads.
    f.app.write(QStringLiteral("data/G01.000"), formatGuestFile({g}).toUtf8());
    SeatingPlan plan;
    plan.addTable(8);
    f.app.write(QStringLiteral("data/T01.000"), formatSeatingFile(plan).toUtf8());
    f.show();
    f.screen->mainButtonPressed(4);
    QApplication::processEvents();
    QWidget* guests = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"guest_list" && w->isVisible())
            guests = w;
    ASSERT_NE(guests, nullptr);
    auto* open = guests->findChild<QPushButton*>(QStringLiteral("btn_seating"));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isVisible());
    open->click();
    QApplication::processEvents();
    QWidget* seating = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"seating" && w->isVisible())
            seating = w;
    ASSERT_NE(seating, nullptr);
    // The guest list is hidden while the seating plan is open, and shown again when it closes.
    EXPECT_FALSE(guests->isVisible()) << "the seating plan takes the manager's place";
    auto* table = seating->findChild<QComboBox*>(QStringLiteral("cbo_table"));
    ASSERT_NE(table, nullptr);
    table->setCurrentIndex(table->findText(QStringLiteral("Table 1")));
    seating->close();
    QApplication::processEvents();
    EXPECT_TRUE(guests->isVisible());
    auto* field = guests->findChild<QLineEdit*>(QStringLiteral("tb_invite_7"));
    ASSERT_NE(field, nullptr);
    // tb_invite_7 in the guest list shows the table chosen in the seating plan.
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    guests->close();
}
