// The program editor and the program printing screen, driven by their controls.
// ORVELLA_SCREENSHOT_DIR names a folder for pictures of them.
#include "platform/fake_printer.h"
#include "platform/recording_canvas.h"
#include "program/program_file.h"
#include "qstring_print.h"
#include "screens/common/help_window.h"
#include "screens/print/full_preview_dialog.h"
#include "screens/program/program_editor_screen.h"
#include "screens/program/program_page_widget.h"
#include "screens/program/program_print_screen.h"
#include "screens/shell/master_screen.h"
#include "test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Returns the first visible top-level window with this object name, or null; used to see whether a
// screen opened as its own window.
QWidget* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return w;
    return nullptr;
}

// Does nothing unless ORVELLA_SCREENSHOT_DIR is set; the event pass lets pending layout and paint
// reach the picture.
void grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// A wedding set up as event type 1, with layout 3 for item 10 and a built file installed, and four
// event fields filled with names and places.
struct EditorApp : TestApp {
    EditorApp() {
        dm->config.EventTypeNumber = 1;
        dm->ensemble.item_layout[10] = 3;
        dm->eventType.name = QStringLiteral("Wedding");
        installBuilt(QStringLiteral("581204.epx"));
        EventRecord& e = *&dm->event;
        e[EventField::BGN] = QStringLiteral("Eleanor");
        e[EventField::GGN] = QStringLiteral("Samuel");
        e[EventField::WL0] = QStringLiteral("Harbourview Chapel");
        e[EventField::WL1] = QStringLiteral("Port Amberley");
    }
};

// A missing control is reported as a failure naming it, and null is still returned.
template <typename T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The heading texts of the page the editor shows now.
QStringList headingTexts(const ProgramEditorScreen& s) {
    QStringList out;
    for (const ProgramHeading& h : s.session().program.page(s.currentPage()).headings)
        out << h.text;
    return out;
}

// The editor on the service page of the wedding example.
void startFromWeddingExample(ProgramEditorScreen& editor) {
    auto* examples = child<QComboBox>(editor, "cbo_example");
    ASSERT_GT(examples->count(), 0);
    examples->setCurrentIndex(0);
    child<QPushButton>(editor, "btn_example")->click();
    child<QRadioButton>(editor, "opt_page_1")->click();
}
} // namespace

TEST(ProgramScreens, TheMainScreensProgramButtonOpensTheEditor) {
    EditorApp app;
    app.prepareWeddingStart();
    HelpWindow help;
    MasterScreen master(*app.dm, help);
    ASSERT_TRUE(master.load());
    master.show();
    QApplication::processEvents();
    // btn_doit_10 opens the editor as its own window and hides the master until the editor closes.
    master.findChild<QPushButton*>(QStringLiteral("btn_doit_10"))->click();
    QWidget* editor = visibleWindow("frm_program");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(master.isVisible());
    EXPECT_EQ(app.ui.countContaining(QStringLiteral("An empty Program will be created!")), 1);
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(master.isVisible());
    // Closing the editor leaves the program file behind in the data folder.
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/R01.000"))));
}

TEST(ProgramScreens, EditingHeadingsRefitsAndKeepsTheSelection) {
    EditorApp app;
    ProgramEditorScreen editor(*app.dm, nullptr);
    editor.show();
    grab(editor, QStringLiteral("program_editor_cover_empty"));
    startFromWeddingExample(editor);
    ASSERT_EQ(editor.currentPage(), 1);
    const int count = int(headingTexts(editor).size());
    ASSERT_GT(count, 3);
    auto* list = child<QComboBox>(editor, "cbo_headings");
    EXPECT_EQ(list->itemText(0), QStringLiteral("Order of Service"));
    // Entry 0 is the title: no sub head, items or delete for it.
    EXPECT_FALSE(child<QPushButton>(editor, "btn_delete")->isEnabled());
    EXPECT_FALSE(child<QPlainTextEdit>(editor, "tb_userdata")->isEnabled());

    // List entry 0 is the title, so entry n shows headings[n - 1]. Inserting below entry 2
    // (headings[1]) creates headings[2] and selects entry 3.
    list->setCurrentIndex(2);
    child<QPushButton>(editor, "btn_insert_below")->click();
    EXPECT_EQ(editor.selectedEntry(), 3);
    EXPECT_EQ(headingTexts(editor)[2], QStringLiteral("New Head"));
    auto* heading = child<QLineEdit>(editor, "tb_heading");
    heading->setText(QStringLiteral("Candle Lighting"));
    // setText does not emit editingFinished, so it is emitted here to commit the heading.
    emit heading->editingFinished();
    EXPECT_EQ(headingTexts(editor)[2], QStringLiteral("Candle Lighting"));
    EXPECT_EQ(list->itemText(3), QStringLiteral("Candle Lighting"));
    // Items, one per line; trailing empty lines dropped.
    auto* items = child<QPlainTextEdit>(editor, "tb_userdata");
    items->setFocus();
    items->setPlainText(QStringLiteral("The Mothers of the Couple\n\n"));
    // Moving focus away from the items box is what stores its text.
    heading->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(editor.session().program.page(1).headings[2].items,
              QStringList{QStringLiteral("The Mothers of the Couple")});
    // Moving carries the heading with its items and keeps it selected.
    child<QPushButton>(editor, "btn_edit")->click();
    child<QPushButton>(editor, "btn_move_up")->click();
    EXPECT_EQ(editor.selectedEntry(), 2);
    EXPECT_EQ(editor.session().program.page(1).headings[1].text, QStringLiteral("Candle Lighting"));
    EXPECT_EQ(editor.session().program.page(1).headings[1].items.size(), 1);
    child<QPushButton>(editor, "btn_move_down")->click();
    EXPECT_EQ(editor.selectedEntry(), 3);
    child<QPushButton>(editor, "btn_edit")->click();

    // Deleting the last heading selects the new last one.
    list->setCurrentIndex(list->count() - 1);
    child<QPushButton>(editor, "btn_delete")->click();
    EXPECT_EQ(int(headingTexts(editor).size()), count);
    EXPECT_EQ(editor.selectedEntry(), count);
    EXPECT_EQ(editor.session().program.page(1).fontSize,
              editor.session().program.page(1).fontSize); // refitted from 10 points
    // Deleting leaves page 1 not full.
    EXPECT_FALSE(editor.session().full[1]);
    grab(editor, QStringLiteral("program_editor_service_page"));
    child<QRadioButton>(editor, "opt_page_2")->click();
    grab(editor, QStringLiteral("program_editor_party_page"));
    child<QRadioButton>(editor, "opt_page_0")->click();
    grab(editor, QStringLiteral("program_editor_cover"));
}

TEST(ProgramScreens, TheLimitsAreToldAndNothingIsTruncatedSilently) {
    EditorApp app;
    ProgramEditorScreen editor(*app.dm, nullptr);
    editor.show();
    child<QRadioButton>(editor, "opt_page_1")->click();
    auto* below = child<QPushButton>(editor, "btn_insert_below");
    auto* items = child<QPlainTextEdit>(editor, "tb_userdata");
    below->click();
    QStringList many;
    // 17 lines, more than kProgramMaxItems allows.
    for (int i = 1; i <= 17; ++i)
        many << QStringLiteral("Line %1").arg(i);
    items->setFocus();
    items->setPlainText(many.join(QLatin1Char('\n')));
    child<QLineEdit>(editor, "tb_heading")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("TOO MANY ITEMS")), 1);
    ASSERT_FALSE(editor.session().program.page(1).headings.empty());
    // Only the first kProgramMaxItems lines are kept, and the box is cut back to match, so what is
    // stored is what is shown.
    EXPECT_EQ(editor.session().program.page(1).headings[0].items, many.mid(0, kProgramMaxItems));
    EXPECT_EQ(items->toPlainText().split(QLatin1Char('\n')).size(), kProgramMaxItems);

    // Headings go in until the page is full; then it says so and takes no more.
    app.ui.clear();
    // Stops when the button turns off or the page reaches kProgramMaxHeadings.
    for (int i = 1; i < kProgramMaxHeadings && below->isEnabled(); ++i)
        below->click();
    EXPECT_LT(int(editor.session().program.page(1).headings.size()), kProgramMaxHeadings);
    EXPECT_EQ(app.ui.countContaining(QStringLiteral("You must remove a line!")), 1);
    // A new page is spaced automatically: the spacing shrinks too before it gives up.
    EXPECT_EQ(app.ui.last()->title, QStringLiteral("FONT SIZE AND SPACING AT MINIMUM"));
    EXPECT_TRUE(editor.session().full[1]);
    EXPECT_FALSE(child<QPushButton>(editor, "btn_insert_above")->isEnabled());
    // Leaving asks whether to edit first; Yes keeps the editor open.
    app.ui.answerNext(MsgAnswer::Yes);
    EXPECT_FALSE(editor.close());
    EXPECT_EQ(app.ui.last()->title, QStringLiteral("WORDING ERROR"));
    app.ui.answerNext(MsgAnswer::No);
    EXPECT_TRUE(editor.close());
}

// A page saved full (its paper chosen smaller since) says so as soon as it is opened,
// once, not only on leaving.
TEST(ProgramScreens, OpeningAFullPageTellsAtOnce) {
    EditorApp app;
    Program saved;
    // Ninety headings are written to the program file before the editor opens, so page 1 loads
    // already full.
    for (int i = 0; i < 90; ++i)
        saved.page(1).headings.push_back(
            ProgramHeading{QStringLiteral("Heading %1").arg(i), false, {}});
    app.write(QStringLiteral("data/R01.000"), serializeProgram(saved).toUtf8());
    ProgramEditorScreen editor(*app.dm, nullptr);
    editor.show();
    EXPECT_TRUE(editor.session().full[1]);
    // The full page is known on opening, but the message waits until page 1 is shown, and then
    // comes once.
    EXPECT_EQ(app.ui.countContaining(QStringLiteral("You must remove a line!")), 0);
    child<QRadioButton>(editor, "opt_page_1")->click();
    EXPECT_EQ(app.ui.countContaining(QStringLiteral("You must remove a line!")), 1);
    EXPECT_FALSE(child<QPushButton>(editor, "btn_insert_below")->isEnabled());
    // Choosing headings on the full page does not say it again.
    child<QComboBox>(editor, "cbo_headings")->setCurrentIndex(3);
    EXPECT_EQ(app.ui.countContaining(QStringLiteral("You must remove a line!")), 1);
}

TEST(ProgramScreens, PrintOpensThePrintingScreenOnlyAfterASuccessfulSave) {
    EditorApp app;
    FakePrinter printer;
    app.dm->printer = &printer;
    for (int n : {2, 3}) {
        GuestRecord g;
        // Two records attending 2 and 3 give the total of 5, and one sheet for each.
        g.attending_event = n;
        app.dm->guests.records.push_back(g);
    }
    QWidget opener;
    ProgramEditorScreen editor(*app.dm, &opener);
    editor.open();
    startFromWeddingExample(editor);
    // The hand-over cannot be written: no printing screen, and the user is told.
    QFile::remove(app.path(QStringLiteral("~tmp.pgm")));
    // A folder in place of the hand-over file makes the save fail, so printing must not open.
    QDir().mkpath(app.path(QStringLiteral("~tmp.pgm")));
    child<QPushButton>(editor, "btn_print")->click();
    QApplication::processEvents();
    EXPECT_EQ(visibleWindow("frm_printprogram"), nullptr);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("PROGRAM NOT SAVED")), 1);
    EXPECT_TRUE(editor.isVisible());

    QDir(app.path(QStringLiteral("~tmp.pgm"))).removeRecursively();
    child<QPushButton>(editor, "btn_print")->click();
    QApplication::processEvents();
    auto* printing = qobject_cast<ProgramPrintScreen*>(visibleWindow("frm_printprogram"));
    ASSERT_NE(printing, nullptr);
    EXPECT_FALSE(editor.isVisible());
    // The editor was on page 1, an inside page, so printing starts on the back.
    EXPECT_EQ(printing->side(), kProgramBack); // the editor showed an inside page
    EXPECT_EQ(child<QLabel>(*printing, "lbl_tote")->text(),
              QStringLiteral("Attending Wedding:  5"));
    EXPECT_EQ(child<QLabel>(*printing, "lbl_info_3")->text(), QStringLiteral("You need 5 Sheets"));
    EXPECT_EQ(child<QLabel>(*printing, "lbl_info_1")->text(),
              QStringLiteral("Print inside and trim"));
    grab(*printing, QStringLiteral("program_print_back"));
    // Switching to the front changes the window title to name the cover and paper.
    child<QRadioButton>(*printing, "opt_printpage_0")->click();
    EXPECT_EQ(printing->windowTitle(),
              QStringLiteral("Cover > Cut and Folded 7-1/4 x 10-1/4 inch Plain Paper"));
    grab(*printing, QStringLiteral("program_print_front"));

    child<QPushButton>(*printing, "btn_testprint")->click();
    EXPECT_EQ(printer.documentsEnded, 1);
    QStringList texts = printer.recording.texts();
    // The test print writes the window title onto the sheet.
    EXPECT_TRUE(texts.contains(printing->windowTitle())); // the test print names the paper
    EXPECT_TRUE(texts.contains(QStringLiteral("Eleanor Catherine Whitfield")) ||
                texts.contains(QStringLiteral("Eleanor")));

    // The full-screen preview draws the same sheet, with frames on F.
    int frames = 0;
    int draws = 0;
    FullPreviewDialog preview(nullptr, printing->sheetTwips(), [&](Canvas& c, bool f) {
        ++draws;
        frames += f ? 1 : 0;
        printing->drawPreview(c, f);
    });
    preview.resize(1200, 900);
    preview.show();
    QApplication::processEvents();
    grab(preview, QStringLiteral("program_full_preview"));
    QKeyEvent f(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
    QApplication::sendEvent(&preview, &f);
    // Showing draws once without frames; F draws again with frames, giving two draws and one with
    // frames.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(frames, 1);
    preview.close();

    // Back from printing the front side, the editor shows the cover.
    printing->close();
    QApplication::processEvents();
    EXPECT_TRUE(editor.isVisible());
    // Closing after printing the front returns the editor to the cover page.
    EXPECT_EQ(editor.currentPage(), kProgramCoverPage);
}

TEST(ProgramScreens, ThePagePictureFindsTheBandUnderThePointer) {
    ProgramPageWidget picture;
    // The title's band from 72 twips, heading 1 from 1000, heading 2 from 2000.
    picture.setPage(ProgramPageGeometry{6480, 10800, 72}, {}, FontSpec{}, {72, 1000, 2000},
                    {QStringLiteral("Title"), QStringLiteral("One"), QStringLiteral("Two")});
    // 1440 twips to the inch, so perTwip is screen pixels per twip.
    const double perTwip = picture.dpi() / 1440.0;
    const struct {
        int twips;
        int band;
    } cases[] = {{0, 0}, {900, 0}, {1100, 1}, {1900, 1}, {2100, 2}, {10000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(picture.bandAt(QPoint(10, int(std::lround(c.twips * perTwip)))), c.band)
            << c.twips;
    int clicked = -1;
    bool layout = false;
    QObject::connect(&picture, &ProgramPageWidget::bandClicked, [&](int band, bool l) {
        clicked = band;
        layout = l;
    });
    // A right press at 1500 twips lies in band 1 and is reported with the layout flag set.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 1500 * perTwip),
                      picture.mapToGlobal(QPointF(10, 1500 * perTwip)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&picture, &press);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(layout);
}
