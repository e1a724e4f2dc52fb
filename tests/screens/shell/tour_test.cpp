// The guided tour on the real screens: the whole tour on a new installation, and the
// ways it must end cleanly.
#include "guests/guest_file.h"
#include "guests/guest_record.h"
#include "screens/common/help_window.h"
#include "screens/common/tour_balloon.h"
#include "screens/shell/master_screen.h"
#include "screens/shell/tour_driver.h"
#include "shell/config.h"
#include "shell/tour_steps.h"
#include "state/config_store.h"

#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QSet>

namespace {
// A new installation: the built installation files and the settings of a first start.
struct NewInstallation {
    // Only files whose names start with "581204.", plus cards.dat and labels.dat, are copied from
    // the built folder. A default Config is then written, so loading the main screen sees a first
    // start.
    NewInstallation() {
        const QDir built(builtAppDir());
        for (const QString& name : built.entryList(QDir::Files)) {
            if (name.startsWith(QLatin1String("581204.")) || name == QLatin1String("cards.dat") ||
                name == QLatin1String("labels.dat"))
                app.installBuilt(name);
        }
        Config_Put(Config{}, app.dm->folder);
        master = std::make_unique<MasterScreen>(*app.dm, help);
    }
    // Screens are closed before the main screen is destroyed. Processing events afterwards lets
    // their deferred deletions run before the TestApp and its data are torn down.
    ~NewInstallation() {
        // Screens the tour left open go before the state they use.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != master.get() && w->isVisible())
                w->close();
        master.reset();
        QApplication::processEvents();
    }
    // Shows the main screen; the first start offers the tour and starts it.
    void start() {
        ASSERT_TRUE(master->load());
        master->show();
        settle();
    }
    // Four rounds, each processing events and then delivering deferred deletes. This lets a
    // chained step finish (a press opens a screen, then its balloon appears), and it lets widgets
    // removed with deleteLater be gone before checks such as findChild<TourBalloon*>() == nullptr.
    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    TourDriver& tour() const { return *master->tour(); }
    TourBalloon* balloon() const { return tour().balloon(); }
    // Sends only a key press, with no release, straight to the widget, bypassing focus.
    static void key(QWidget* to, int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
    }
    // Every control of the main screen's window usable (nothing left disabled).
    static QStringList disabledChildren(QWidget* window) {
        QStringList out;
        for (QObject* c : window->children())
            if (auto* w = qobject_cast<QWidget*>(c); w && !w->isWindow() && !w->isEnabled())
                out << w->objectName();
        return out;
    }

    TestApp app;
    HelpWindow help;
    std::unique_ptr<MasterScreen> master;
};

// Reads the shipped controls list from the source tree. A file that will not parse gives an empty
// TourControls, which walkWholeTour rejects through its isEmpty check.
TourControls shippedControls() {
    QFile f(QStringLiteral(ORVELLA_SOURCE_DIR "/data/tour/controls.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString error;
    return parseTourControls(QString::fromUtf8(f.readAll()), &error).value_or(TourControls{});
}

// The distance from a point to a rectangle (0 inside it).
int distance(const QPoint& p, const QRect& r) {
    const int dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const int dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return std::max(dx, dy);
}
// Presses Return on each balloon until the tour stops, checking each shown step against its screen
// and control, and checks afterwards that everything was put back.
void walkWholeTour(int invitedGuests) {
    // Windows an earlier test in this process left open are not the tour's.
    QSet<QWidget*> openBefore;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            openBefore.insert(w);
    NewInstallation f;
    // The guest file is written before start(), so the screens find invited guests as soon as they
    // load.
    if (invitedGuests > 0) {
        std::vector<GuestRecord> guests;
        for (int i = 1; i <= invitedGuests; ++i) {
            GuestRecord g;
            g.name_line = QStringLiteral("Mr. and Mrs. Guest%1").arg(i);
            g.last_name = QStringLiteral("Family%1").arg(i);
            g.address1 = QStringLiteral("%1 Elm Street").arg(i);
            g.city_state_zip = QStringLiteral("Ourtown, State");
            g.status = GuestStatus::Invited;
            g.rebuildFullName();
            guests.push_back(g);
        }
        QDir().mkpath(f.app.dm->folder.data());
        QFile file(f.app.dm->eventFile(QStringLiteral("G")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatGuestFile(guests).toUtf8());
    }
    f.start();
    // The first start asks exactly once whether to show the tour.
    ASSERT_EQ(f.app.ui.countTitled(QStringLiteral("SHOW TOUR GUIDE")), 1);
    ASSERT_TRUE(f.tour().running()) << "the first start runs the tour";

    const QString paperBefore = f.app.dm->shell.PaperStockName;
    const TourControls controls = shippedControls();
    ASSERT_FALSE(controls.isEmpty());
    QSet<QString> screensSeen;
    const QString shots = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    int shown = 0;
    // A step is passed over only when its control is missing, hidden or disabled.
    int skipped = 0;
    // Called for each passed-over step. If several visible windows share the step's screen name,
    // the last one found is used; the step's control there must be missing, hidden or disabled.
    QObject::connect(&f.tour(), &TourDriver::stepSkipped, [&](int i) {
        ++skipped;
        const TourStep& step = f.tour().run().steps()[i];
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == step.screen && w->isVisible())
                window = w;
        ASSERT_NE(window, nullptr) << "step " << i;
        auto* control = window->findChild<QWidget*>(step.control);
        EXPECT_TRUE(!control || !control->isVisible() || !control->isEnabled())
            << "step " << i << " " << qPrintable(step.control) << " was skipped but usable";
    });
    while (f.tour().running()) {
        TourBalloon* b = f.balloon();
        ASSERT_NE(b, nullptr) << "step " << f.tour().run().current();
        const TourStep& step = f.tour().run().step();
        QWidget* window = b->parentWidget();
        // A balloon is a child of the screen its step names, so its parent widget tells which
        // screen is showing.
        ASSERT_EQ(window->objectName(), step.screen) << "step " << shown;
        ASSERT_TRUE(window->isVisible());
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->accessibleDescription(), tourFormatText(step.text));
        // The listed controls of every screen the tour visits exist there.
        if (!screensSeen.contains(step.screen)) {
            screensSeen.insert(step.screen);
            for (const QString& name : controls.value(step.screen))
                EXPECT_NE(window->findChild<QWidget*>(name), nullptr)
                    << qPrintable(step.screen) << " has no " << qPrintable(name);
        }
        // The balloon points at its control, inside the window, and the rest is disabled.
        EXPECT_TRUE(window->rect().contains(b->geometry())) << "step " << shown;
        // Balloons of shape ST are not tied to a control here. Every other shape must have its tip
        // within 4 pixels of the control's rectangle, in window coordinates, and its body must not
        // overlap that rectangle.
        if (step.shape != BalloonShape::ST) {
            auto* control = window->findChild<QWidget*>(step.control);
            ASSERT_NE(control, nullptr);
            const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_LE(distance(b->tipInWindow(), at), 4)
                << "step " << shown << " " << qPrintable(step.control);
            EXPECT_FALSE(b->bodyInWindow().intersects(at))
                << "step " << shown << ": the balloon hides part of " << qPrintable(step.control);
        }
        // While a step shows, the window must still have controls disabled.
        EXPECT_FALSE(NewInstallation::disabledChildren(window).isEmpty());
        // Pictures are numbered by shown + 1000 × invitedGuests, padded to four digits, so the two
        // runs do not overwrite each other. For example, step 7 with 3 guests is saved as "3007".
        if (!shots.isEmpty())
            window->grab().save(
                QDir(shots).filePath(QStringLiteral("tour-%1-%2.png")
                                         .arg(shown + 1000 * invitedGuests, 4, 10, QChar(u'0'))
                                         .arg(balloonShapeCode(step.shape))));
        NewInstallation::key(b, Qt::Key_Return);
        NewInstallation::settle();
        ++shown;
        // A bound of 500 steps stops a tour that never ends from hanging the test.
        ASSERT_LT(shown, 500) << "the tour does not end";
    }
    ASSERT_NE(f.app.ui.last(), nullptr);
    ASSERT_EQ(f.app.ui.last()->title, QStringLiteral("END OF TOUR"));
    ASSERT_TRUE(f.app.ui.last()->text.startsWith(QStringLiteral("Thanks for your patience.")))
        << "ended early at step " << shown << ": " << qPrintable(f.app.ui.last()->text);
    EXPECT_EQ(f.tour().run().count(), kTourStepCount);
    // Each step either showed a balloon (counted in `shown`) or raised stepSkipped (counted in
    // `skipped`); none is lost.
    EXPECT_EQ(shown + skipped, f.tour().run().count()) << "every step showed or was skipped";
    EXPECT_LT(skipped, 10) << "a new installation shows nearly every step";
    ASSERT_NE(f.app.ui.last(), nullptr);
    EXPECT_EQ(f.app.ui.last()->title, QStringLiteral("END OF TOUR"));
    EXPECT_TRUE(f.app.ui.last()->text.startsWith(QStringLiteral("Thanks for your patience.")));
    QStringList seen = screensSeen.values();
    seen.sort();
    // Every screen named in the controls list must have been visited, and no other screen.
    EXPECT_EQ(QStringList(controls.keys()), seen)
        << "the tour visits every screen whose controls it lists";
    // Back on a usable main screen, every other screen closed again.
    EXPECT_TRUE(f.master->isVisible());
    EXPECT_EQ(NewInstallation::disabledChildren(f.master.get()), QStringList());
    EXPECT_EQ(f.master->findChild<TourBalloon*>(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != f.master.get() && w->isVisible() && !openBefore.contains(w))
            ADD_FAILURE() << qPrintable(w->objectName()) << " is still open";
    EXPECT_FALSE(f.app.dm->shell.TourRunning);
    // The tour may visit the paper screens but must leave the chosen paper stock as it was.
    EXPECT_EQ(f.app.dm->shell.PaperStockName, paperBefore) << "the tour changed the paper";
}
} // namespace

// The whole tour, on a new installation and on an event whose guest list makes more of
// the screens' features usable: every step shows beside its control or is passed over
// because its control is not usable, and the tour ends where it began.
TEST(Tour, RunsToItsEndOnANewInstallationAndComesBack) {
    // Each case builds its own NewInstallation inside walkWholeTour, so the second run starts from
    // fresh files and settings.
    const struct {
        const char* what;
        int invitedGuests;
    } cases[] = {
        {"a new installation", 0},
        {"an event with invited guests", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        walkWholeTour(c.invitedGuests);
    }
}

// Each case starts a fresh installation and ends the tour on its first balloon. The balloon may be
// ended through a key to the balloon, a key to its window, the end button, or closing it.
TEST(Tour, EscTheEndButtonOrClosingTheBalloonEndsItAndFreesTheScreen) {
    const struct {
        const char* how;
        std::function<void(TourBalloon*)> end;
    } cases[] = {
        {"Esc", [](TourBalloon* b) { NewInstallation::key(b, Qt::Key_Escape); }},
        {"Esc sent to the window",
         [](TourBalloon* b) { NewInstallation::key(b->parentWidget(), Qt::Key_Escape); }},
        {"end button",
         [](TourBalloon* b) {
             b->findChild<QPushButton*>(QStringLiteral("cmd_endtour"))->click();
         }},
        {"closing the balloon", [](TourBalloon* b) { b->close(); }},
    };
    for (const auto& c : cases) {
        NewInstallation f;
        f.start();
        ASSERT_NE(f.balloon(), nullptr) << c.how;
        // Before ending, the main screen must show some controls disabled; otherwise the checks
        // that follow would prove nothing.
        ASSERT_FALSE(NewInstallation::disabledChildren(f.master.get()).isEmpty());
        c.end(f.balloon());
        NewInstallation::settle();
        EXPECT_FALSE(f.tour().running()) << c.how;
        EXPECT_FALSE(f.app.dm->shell.TourRunning) << c.how;
        EXPECT_EQ(f.master->findChild<TourBalloon*>(), nullptr) << c.how;
        EXPECT_EQ(NewInstallation::disabledChildren(f.master.get()), QStringList()) << c.how;
        EXPECT_TRUE(f.master->isVisible()) << c.how;
    }
}

// The tour is advanced while its balloon sits on the main screen. The first screen it opens must
// be data_names, and closing that screen must stop the tour and free the main screen.
TEST(Tour, ClosingTheScreenUnderTheBalloonEndsIt) {
    NewInstallation f;
    f.start();
    while (f.tour().running() && f.balloon()->parentWidget() == f.master.get()) {
        NewInstallation::key(f.balloon(), Qt::Key_Return);
        NewInstallation::settle();
    }
    ASSERT_TRUE(f.tour().running());
    QWidget* names = f.balloon()->parentWidget();
    ASSERT_EQ(names->objectName(), QStringLiteral("data_names"));
    names->close();
    NewInstallation::settle();
    EXPECT_FALSE(f.tour().running());
    EXPECT_TRUE(f.master->isVisible());
    EXPECT_EQ(NewInstallation::disabledChildren(f.master.get()), QStringList());
}

// The main screen's Names button is spoiled just before the step that presses it: it is either
// disabled or disconnected so that it opens nothing. Either way the tour must stop with an end
// message that gives the reason.
TEST(Tour, AMissingButtonOrAScreenThatDidNotOpenEndsItWithAReason) {
    const struct {
        const char* what;
        std::function<void(QPushButton*)> spoil;
        const char* reason;
    } cases[] = {
        {"disabled button", [](QPushButton* b) { b->setEnabled(false); },
         "the button it wanted to press (Names) is not available"},
        {"button opens nothing", [](QPushButton* b) { b->disconnect(); },
         "the screen it needs next"},
    };
    for (const auto& c : cases) {
        NewInstallation f;
        f.start();
        // Up to the step that presses the main screen's Names button.
        while (f.tour().running() && f.tour().run().step().press.isEmpty()) {
            NewInstallation::key(f.balloon(), Qt::Key_Return);
            NewInstallation::settle();
        }
        ASSERT_EQ(f.tour().run().step().press, QStringLiteral("btn_main_0"));
        auto* names = f.master->findChild<QPushButton*>(QStringLiteral("btn_main_0"));
        c.spoil(names);
        // Old messages are cleared, so last() can only be the message raised by this press.
        f.app.ui.clear();
        NewInstallation::key(f.balloon(), Qt::Key_Return);
        NewInstallation::settle();
        EXPECT_FALSE(f.tour().running()) << c.what;
        ASSERT_NE(f.app.ui.last(), nullptr) << c.what;
        EXPECT_EQ(f.app.ui.last()->title, QStringLiteral("END OF TOUR")) << c.what;
        EXPECT_TRUE(f.app.ui.last()->text.contains(QString::fromUtf8(c.reason)))
            << c.what << ": " << qPrintable(f.app.ui.last()->text);
        EXPECT_TRUE(f.master->isVisible()) << c.what;
        EXPECT_EQ(f.master->findChild<TourBalloon*>(), nullptr) << c.what;
        QStringList disabled = NewInstallation::disabledChildren(f.master.get());
        EXPECT_EQ(disabled, QStringList()) << c.what;
    }
}

// A step about a control this event does not show, or shows disabled, is passed over
// without a word; the tour goes on with the next one. A skipped step that would have
// pressed the button to the next screen still presses it.
TEST(Tour, AStepWhoseControlIsMissingOrDisabledIsSkippedSilently) {
    const struct {
        const char* what;
        const char* control;
        std::function<void(QWidget*)> spoil;
    } cases[] = {
        {"hidden", "btn_seating", [](QWidget* w) { w->hide(); }},
        {"hidden, the step leaves its screen", "btn_set_rsp", [](QWidget* w) { w->hide(); }},
        {"disabled inside a frame", "btn_set_wed", [](QWidget* w) { w->setEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewInstallation f;
        f.start();
        const QVector<TourStep>& steps = f.tour().run().steps();
        int target = -1;
        for (int i = 1; i < steps.size() && target < 0; ++i)
            if (steps[i].control == QLatin1String(c.control))
                target = i;
        ASSERT_GT(target, 0);
        // Both steps must be on the same screen and the earlier one must press nothing, so that
        // spoiling through the earlier balloon's parent reaches the control's screen.
        ASSERT_EQ(steps[target - 1].screen, steps[target].screen);
        ASSERT_TRUE(steps[target - 1].press.isEmpty());
        QVector<int> skipped;
        QObject::connect(&f.tour(), &TourDriver::stepSkipped, [&](int i) { skipped << i; });
        while (f.tour().running() && f.tour().run().current() < target - 1) {
            NewInstallation::key(f.balloon(), Qt::Key_Return);
            NewInstallation::settle();
        }
        ASSERT_EQ(f.tour().run().current(), target - 1);
        // Spoiled while the step before shows, as an event without the feature would be.
        c.spoil(f.balloon()->parentWidget()->findChild<QWidget*>(steps[target].control));
        skipped.clear();
        const int said = int(f.app.ui.messages.size());
        NewInstallation::key(f.balloon(), Qt::Key_Return);
        NewInstallation::settle();
        EXPECT_TRUE(f.tour().running());
        EXPECT_EQ(skipped, QVector<int>{target});
        // Skipping moves past the target in the same press, straight from target − 1 to target +
        // 1.
        EXPECT_EQ(f.tour().run().current(), target + 1);
        EXPECT_EQ(int(f.app.ui.messages.size()), said);
        ASSERT_NE(f.balloon(), nullptr);
        EXPECT_EQ(f.balloon()->parentWidget()->objectName(), steps[target + 1].screen);
    }
}

// Three next() calls without settling between them must advance only one step and open only one
// names screen.
TEST(Tour, ASecondNextBeforeTheStepShowsIsIgnored) {
    NewInstallation f;
    f.start();
    while (f.tour().running() && f.tour().run().step().press.isEmpty()) {
        NewInstallation::key(f.balloon(), Qt::Key_Return);
        NewInstallation::settle();
    }
    const int pressing = f.tour().run().current();
    // Both presses arrive before the names screen's balloon could show.
    f.tour().next();
    f.tour().next();
    f.tour().next();
    NewInstallation::settle();
    EXPECT_EQ(f.tour().run().current(), pressing + 1);
    ASSERT_NE(f.balloon(), nullptr);
    EXPECT_EQ(f.balloon()->parentWidget()->objectName(), QStringLiteral("data_names"));
    int namesScreens = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        namesScreens += w->objectName() == QLatin1String("data_names") && w->isVisible();
    EXPECT_EQ(namesScreens, 1);
}

// The ">" key moves from step 0 to step 1. A Ctrl+Shift+T release sent to the main screen must
// neither offer the tour nor restart it. Step numbers for accessibility start at 1, so step index
// 1 is announced as "Tour step 2 of".
TEST(Tour, KeysGoOnAndCtrlShiftTDoesNotRestartIt) {
    NewInstallation f;
    f.start();
    ASSERT_TRUE(f.tour().running());
    NewInstallation::key(f.balloon(), Qt::Key_Greater, QStringLiteral(">"));
    NewInstallation::settle();
    EXPECT_EQ(f.tour().run().current(), 1);
    f.app.ui.clear();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(f.master.get(), &release);
    NewInstallation::settle();
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("RUN THE TOUR GUIDE?")), 0);
    EXPECT_EQ(f.tour().run().current(), 1);
    ASSERT_NE(f.balloon(), nullptr);
    EXPECT_EQ(f.balloon()->findChild<QPushButton*>(QStringLiteral("cmd_next"))->accessibleName(),
              QStringLiteral("Next step"));
    EXPECT_TRUE(f.balloon()->accessibleName().startsWith(QStringLiteral("Tour step 2 of")));
}
