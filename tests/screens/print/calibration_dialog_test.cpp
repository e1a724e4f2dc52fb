/*
 * Drives the printer calibration dialog and the print-paper screen's calibration line through a
 * test application whose printer is a fake that records what is drawn. Each fixture assigns the
 * fake printer to the data module and runs Calibration_Install before any dialog or screen is
 * built. Tests then type into controls, click them and switch combo boxes by object name, and
 * check the labels, the stored profiles and the printer's active calibration. Modal windows are
 * driven by a zero-delay timer queued before the click that opens them. A screenshot-directory
 * environment variable, when set, names a folder for pictures.
 */
#include "layout_fixtures.h"
#include "platform/fake_printer.h"
#include "print/calibration_sheet.h"
#include "screens/print/calibration_dialog.h"
#include "screens/print/print_paper_screen.h"
#include "state/print/calibration_store.h"
#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
// Fixture: a test application whose fake printer reports the feed "Manual feed", with the
// calibration dialog open and offered the printer names "Den inkjet" and "Fake".
struct Calibrating {
    // The printer is assigned and Calibration_Install runs before the dialog is built, so the
    // dialog opens on that printer and feed, as the first test asserts.
    Calibrating() {
        FakePrinter::Behaviour b;
        b.feed = QStringLiteral("Manual feed");
        printer = FakePrinter(b);
        app.dm->printer = &printer;
        Calibration_Install(*app.dm);
        dialog = std::make_unique<CalibrationDialog>(
            *app.dm, nullptr, QStringList{QStringLiteral("Den inkjet"), QStringLiteral("Fake")});
        dialog->show();
        // Processes pending events so the shown dialog has laid out and run its queued updates
        // before the test reads it.
        QApplication::processEvents();
    }
    // Looks a child up by object name. A missing one records a non-fatal failure naming it, so the
    // output says which control was absent.
    template <typename T = QPushButton> T* find(const char* name) const {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Sets the text programmatically. The tests check right after that the live result label
    // reacts to this as it would to typing.
    void type(const char* name, const QString& text) const { find<QLineEdit>(name)->setText(text); }
    QString result() const { return find<QLabel>("lbl_result")->text(); }
    // Saves a picture of the dialog only when the screenshot-directory variable is set, so
    // ordinary runs write no files.
    void snapshot(const QString& name) const {
        const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dialog->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // Members are destroyed in reverse order: the dialog first, then the printer, then the
    // application.
    TestApp app;
    FakePrinter printer;
    std::unique_ptr<CalibrationDialog> dialog;
};
} // namespace

// Starting state: printer and feed come from the program's printer, there are five feed choices,
// Save and Remove are disabled with no readings or profile, and the label prompts for the
// readings.
TEST(CalibrationDialog, OpensOnTheProgramsPrinterAndFeedAndEveryControlIsNamed) {
    Calibrating c;
    EXPECT_EQ(c.dialog->printerName(), QStringLiteral("Fake"));
    EXPECT_EQ(c.dialog->feed(), QStringLiteral("Manual feed"));
    EXPECT_EQ(c.find<QComboBox>("cbo_feed")->count(), 5);
    EXPECT_FALSE(c.find("btn_save")->isEnabled());
    EXPECT_FALSE(c.find("btn_remove")->isEnabled());
    EXPECT_EQ(c.result(), QStringLiteral("Enter the four readings."));
    // Every focusable control that is not a label must expose a non-empty accessible name. The
    // failure message gives the widget's class and object name.
    for (QWidget* w : c.dialog->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(w))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

// Typing the fourth reading turns the prompt into the described calibration. Saving stores it
// under the printer and feed and makes it the printer's active calibration. Another feed shows no
// profile, and removal asks for confirmation first.
TEST(CalibrationDialog, ReadingsShowTheirMeaningLiveAndSaveForThePrinterAndFeed) {
    Calibrating c;
    c.type("txt_reading_left", QStringLiteral("-0.03"));
    c.type("txt_reading_right", QStringLiteral("-0.05"));
    c.type("txt_reading_upper", QStringLiteral("+0.02"));
    EXPECT_EQ(c.result(), QStringLiteral("Enter the four readings."));
    // The lower reading carries a unit suffix and the upper one a plus sign, and both must parse
    // for the result to appear.
    c.type("txt_reading_lower", QStringLiteral("0.035 in"));
    c.snapshot(QStringLiteral("calibration_dialog"));
    // The expected value is computed from the same four numbers by calibrationFromReadings. The
    // label is therefore compared with describeCalibration of that result rather than with fixed
    // text.
    const auto expected = calibrationFromReadings({-0.03, -0.05, 0.02, 0.035}).calibration;
    ASSERT_TRUE(expected);
    EXPECT_EQ(c.result(), describeCalibration(*expected));
    ASSERT_TRUE(c.find("btn_save")->isEnabled());

    c.find("btn_save")->click();
    const CalibrationProfile* saved = c.app.dm->print.calibrationProfiles.find(
        QStringLiteral("Fake"), QStringLiteral("Manual feed"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->calibration, *expected);
    EXPECT_TRUE(c.find<QLabel>("lbl_saved")->text().startsWith(QStringLiteral("Saved for")));
    EXPECT_EQ(c.printer.activeCalibration(), expected) << "the next printout uses it";

    // Another feed of the same printer has none of its own.
    c.find<QComboBox>("cbo_feed")->setCurrentText(QStringLiteral("Main tray"));
    EXPECT_FALSE(c.find("btn_remove")->isEnabled());
    const QString saying = c.find<QLabel>("lbl_saved")->text();
    // The message says there is no profile for this feed and names the feed the printer reports,
    // "Manual feed".
    EXPECT_TRUE(saying.startsWith(QStringLiteral("No profile"))) << saying.toStdString();
    EXPECT_TRUE(saying.contains(QStringLiteral("reports its feed as \"Manual feed\" now")))
        << saying.toStdString();

    // Removing asks first; No keeps it.
    c.find<QComboBox>("cbo_feed")->setCurrentText(QStringLiteral("Manual feed"));
    // answerNext queues the reply to the next confirmation message. With No, the profile for Fake
    // and Manual feed is still found.
    c.app.ui.answerNext(MsgAnswer::No);
    c.find("btn_remove")->click();
    EXPECT_TRUE(c.app.dm->print.calibrationProfiles.find(QStringLiteral("Fake"),
                                                         QStringLiteral("Manual feed")));
    // With Yes, the store is empty, the printer has no active calibration and Remove is disabled
    // again.
    c.app.ui.answerNext(MsgAnswer::Yes);
    c.find("btn_remove")->click();
    EXPECT_TRUE(c.app.dm->print.calibrationProfiles.all().empty());
    EXPECT_FALSE(c.printer.activeCalibration());
    EXPECT_FALSE(c.find("btn_remove")->isEnabled());
}

// Each case overwrites all four fields in the order left, right, upper, lower, so nothing carries
// over from the case before. The result must contain the case's message, Save stays disabled and
// entered() is empty.
TEST(CalibrationDialog, BadEntriesAreExplainedAndCannotBeSaved) {
    Calibrating c;
    const struct {
        const char* name;
        const char* fields[4];
        const char* says;
    } cases[] = {
        {"not a number",
         {"-0.03", "abc", "0", "0"},
         "\"abc\" is not a number (Reading of the right"},
        {"off the scale", {"0.6", "0", "0", "0"}, "outside its scale"},
        {"scale beyond 2 %", {"-0.2", "0.2", "0", "0"}, "shrinks the page by 8.6 %"},
    };
    // Object names of the four reading fields, indexed like the fields array of each case.
    const char* const edits[] = {"txt_reading_left", "txt_reading_right", "txt_reading_upper",
                                 "txt_reading_lower"};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (int i = 0; i < 4; ++i)
            c.type(edits[i], QString::fromLatin1(k.fields[i]));
        EXPECT_TRUE(c.result().contains(QString::fromLatin1(k.says))) << c.result().toStdString();
        EXPECT_FALSE(c.find("btn_save")->isEnabled());
        EXPECT_FALSE(c.dialog->entered());
    }

    // The ruler way reads its own four entries.
    c.find<QRadioButton>("opt_way_1")->click();
    // opt_way_1 selects the ruler way, whose prompt asks for four distances instead of readings.
    EXPECT_EQ(c.result(), QStringLiteral("Enter the four distances you measured."));
    c.type("txt_ruler_a_left", QStringLiteral("0.55"));
    c.type("txt_ruler_b_left", QStringLiteral("8.08"));
    // A trailing inch mark after the number is accepted.
    c.type("txt_ruler_a_top", QStringLiteral("0.48\""));
    c.type("txt_ruler_c_top", QStringLiteral("10.46"));
    ASSERT_TRUE(c.dialog->entered());
    // landed(8.0) of the horizontal result is 8.08, the value typed into txt_ruler_b_left.
    EXPECT_NEAR(c.dialog->entered()->x.landed(8.0), 8.08, 1e-9);
    EXPECT_TRUE(c.find("btn_save")->isEnabled());
}

// Printing the sheet while "Den inkjet" is chosen goes through the print dialog. Afterwards the
// calibration dialog shows "Fake" and "Rear tray", the printer and feed that printing used.
TEST(CalibrationDialog, PrintingTheSheetTakesOverThePrintDialogsPrinterAndFeed) {
    Calibrating c;
    c.find<QComboBox>("cbo_printer")->setCurrentText(QStringLiteral("Den inkjet"));
    // The feed changes after the fixture is built, so it can reach the dialog only through
    // printing.
    c.printer.behaviour.feed = QStringLiteral("Rear tray");
    // A profile of the printer does not move the sheet that measures it.
    ASSERT_TRUE(Calibration_Save(
        *c.app.dm,
        {QStringLiteral("Fake"), QStringLiteral("Rear tray"), {{0.2, 1.01}, {0.1, 1.0}}}));
    // Exactly one print dialog shown and one document finished.
    c.find("btn_printsheet")->click();
    EXPECT_EQ(c.printer.dialogsShown, 1);
    EXPECT_EQ(c.printer.documentsEnded, 1);
    // The sheet draws one line per calibration tick plus eight more.
    EXPECT_EQ(c.printer.recording.ofKind(RecordingCanvas::Kind::Line).size(),
              calibrationTicks().size() + 8);
    const auto first = c.printer.recording.ofKind(RecordingCanvas::Kind::Line).front();
    // The first line lies 360 twips short of its tick's x in twips (1440 per inch). This shows the
    // Fake/Rear tray profile saved above did not shift it.
    EXPECT_EQ(first.at.x() + 360, qRound(calibrationTicks().front().line.x1() * 1440));
    EXPECT_EQ(c.dialog->printerName(), QStringLiteral("Fake"));
    EXPECT_EQ(c.dialog->feed(), QStringLiteral("Rear tray"));
    // Remove is enabled because a profile now exists for Fake and Rear tray.
    EXPECT_TRUE(c.find("btn_remove")->isEnabled());

    // Cancelling the print dialog prints nothing and says nothing.
    c.printer.behaviour.dialogAccepts = false;
    // With dialogAccepts false, the click begins no further document (documentsBegun stays 1) and
    // leaves no message.
    c.find("btn_printsheet")->click();
    EXPECT_EQ(c.printer.documentsBegun, 1);
    EXPECT_TRUE(c.app.ui.messages.empty());
}

namespace {
// Fixture: a print-paper screen over a fake printer with a saved profile for "Fake" and
// "Automatic", a 2 by 2 place-card layout and one wording line, so a test print has something to
// draw.
struct PrintScreenWithProfile {
    PrintScreenWithProfile() {
        DataModule& d = *app.dm;
        d.printer = &printer;
        Calibration_Install(d);
        EXPECT_TRUE(Calibration_Save(d, {QStringLiteral("Fake"),
                                         QStringLiteral("Automatic"),
                                         {{0.03, 1.002}, {-0.01, 0.999}}}));
        d.eventType.name = QStringLiteral("Wedding");
        d.paper.layouts[0] = cardLayout(QStringLiteral("Place cards 2 by 2"), {8.5, 11}, 2, 2,
                                        {4.25, 5.5}, {0.5, 1.0, 3.25, 2.0});
        d.shell.CurrentLayout = 1;
        d.wording.shown.lines = {WordingLine{QStringLiteral("Hello")}};
        d.wording.shown.out = d.wording.shown.lines;
        d.wording.shown.lineSlots = 1;
        // The screen has no parent, so the destructor deletes it. The destructor body runs before
        // the members app and printer are destroyed.
        screen = new PrintPaperScreen(d, nullptr);
        screen->show();
        QApplication::processEvents();
    }
    ~PrintScreenWithProfile() { delete screen; }
    TestApp app;
    FakePrinter printer;
    PrintPaperScreen* screen = nullptr;
};
} // namespace

TEST(CalibrationLine, PrintScreenShowsTheProfileAndCanLeaveItOffForThisRun) {
    // Held in a unique_ptr so the fixture can be torn down partway through the test before a new
    // one is built.
    auto s = std::make_unique<PrintScreenWithProfile>();
    auto* line = s->screen->findChild<QLabel*>(QStringLiteral("lbl_calibration"));
    auto* off = s->screen->findChild<QCheckBox*>(QStringLiteral("chk_calibration_off"));
    ASSERT_TRUE(line && off);
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        s->screen->grab().save(dir + QStringLiteral("/print_paper_calibration.png"));
    // The line names the profile's printer and feed.
    EXPECT_TRUE(line->text().contains(QStringLiteral("profile for Fake, Automatic")))
        << line->text().toStdString();
    ASSERT_TRUE(off->isEnabled());
    EXPECT_TRUE(s->printer.activeCalibration());

    // Turning calibration off clears the printer's active calibration at once, and the line says
    // so.
    off->click();
    EXPECT_FALSE(s->printer.activeCalibration());
    EXPECT_TRUE(line->text().contains(QStringLiteral("turned off for this run")));
    s->screen->findChild<QPushButton*>(QStringLiteral("btn_testprint"))->click();
    // The test print went out unmoved: its first outline lies where the sheet puts it.
    const auto rects = s->printer.recording.ofKind(RecordingCanvas::Kind::Rect);
    ASSERT_FALSE(rects.empty());
    // The test print's first rectangle starts at (-360, -360) twips, its uncalibrated place.
    EXPECT_EQ(rects.front().rect.topLeft(), QPoint(-360, -360));

    // The next opening of a print screen prints calibrated again.
    s.reset();
    // A fresh application starts with calibrationOff false, and a new print screen reactivates the
    // profile, so the switch holds for one run only.
    EXPECT_FALSE(TestApp().dm->print.calibrationOff);
    PrintScreenWithProfile again;
    EXPECT_FALSE(again.app.dm->print.calibrationOff);
    EXPECT_TRUE(again.printer.activeCalibration());
}

TEST(CalibrationLine, CalibrationButtonOpensTheScreenAndTheLineFollowsWhatWasSaved) {
    PrintScreenWithProfile s;
    auto* line = s.screen->findChild<QLabel*>(QStringLiteral("lbl_calibration"));
    bool opened = false;
    // The calibration button opens the dialog modally, so this callback runs inside that dialog's
    // event loop. It removes the Automatic profile, with Yes queued for the confirmation, and
    // closes the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CalibrationDialog*>(QApplication::activeModalWidget());
        // An ASSERT here only returns from the callback; the opened flag lets the test see whether
        // the callback ran.
        ASSERT_TRUE(dialog);
        opened = true;
        dialog->findChild<QComboBox*>(QStringLiteral("cbo_feed"))
            ->setCurrentText(QStringLiteral("Automatic"));
        s.app.ui.answerNext(MsgAnswer::Yes);
        dialog->findChild<QPushButton*>(QStringLiteral("btn_remove"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btn_close"))->click();
    });
    s.screen->findChild<QPushButton*>(QStringLiteral("btn_calibration"))->click();
    EXPECT_TRUE(opened);
    // After the dialog closes, the line reports no profile and the off checkbox is disabled.
    EXPECT_TRUE(line->text().contains(QStringLiteral("none for Fake, Automatic")))
        << line->text().toStdString();
    EXPECT_FALSE(
        s.screen->findChild<QCheckBox*>(QStringLiteral("chk_calibration_off"))->isEnabled());
}

TEST(CalibrationDialog, ShowsTheSheetAsItPrints) {
    Calibrating c;
    QSize shown;
    // The sheet view opens modally from btn_showsheet. This callback records its picture's size,
    // saves a screenshot when asked and closes it.
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(view);
        if (auto* picture = view->findChild<QLabel*>(QStringLiteral("pic_sheet")))
            shown = picture->pixmap().size();
        const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            view->grab().save(dir + QStringLiteral("/calibration_sheet_view.png"));
        view->findChild<QPushButton*>(QStringLiteral("btn_close"))->click();
    });
    c.find("btn_showsheet")->click();
    const double dpi = c.dialog->logicalDpiX();
    // 8.5 by 11 inches at the dialog's logical dpi, truncated to whole pixels.
    EXPECT_EQ(shown, QSize(int(8.5 * dpi), int(11 * dpi)));

    // The picture holds the sheet's ink: a corner cross's centre is dark, the margin white.
    const QImage sheet = calibrationSheetPicture(100);
    // Takes the darkest grey of pixel (50, 50) and its eight neighbours, so antialiased ink just
    // beside that pixel still counts.
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, qGray(sheet.pixel(50 + dx, 50 + dy)));
    EXPECT_LT(darkest, 200);
    // Pixel (20, 20) must be pure white.
    EXPECT_EQ(qGray(sheet.pixel(20, 20)), 255);
}
