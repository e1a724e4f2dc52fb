// The paper stock selector and the custom paper editor, opened from the main screen and
// driven as a user does. ORVELLA_SCREENSHOT_DIR, when set, receives pictures of the
// screens and the printouts for a look by eye.
#include "paper/catalogue.h"
#include "paper/design_record.h"
#include "platform/fake_printer.h"
#include "platform/pdf_printer.h"
#include "screens/common/help_window.h"
#include "screens/paper/custom_paper_screen.h"
#include "screens/paper/paper_selector_screen.h"
#include "screens/shell/master_screen.h"
#include "state/paper/paper_printouts.h"
#include "state/paper/paper_store.h"
#include "state/print/print_run.h"

#include "pdf_text.h"
#include "qstring_print.h"
#include "sheet_expectations.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Walks every top-level widget and returns the first one that has this object name and is visible,
// cast to T. The result is null when no such window is shown, and also when the cast to T fails.
template <typename T> T* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return qobject_cast<T*>(w);
    // Callers check this null with ASSERT_NE, so a window that failed to open stops the test
    // before it is used.
    return nullptr;
}

// Does nothing unless ORVELLA_SCREENSHOT_DIR is set, so a normal run writes no files; the picture
// lands at <dir>/<name>.png.
void screenshot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // Pending events are handled first so the grab shows the widget after its latest changes have
    // been laid out and painted.
    QApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Yields an empty array when the file cannot be opened. A file that is missing both before and
// after an action therefore still compares equal.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies a printout next to the screenshots under the given name, only when the directory variable
// is set.
void keepPdf(const QString& path, const QString& name) {
    const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // QFile::copy does not overwrite an existing file, so the old copy is removed first;
        // otherwise a second run would keep the stale PDF.
        QFile::remove(dir + QLatin1Char('/') + name);
        QFile::copy(path, dir + QLatin1Char('/') + name);
    }
}

// The main screen on a wedding with the shipped paper (Fine Rule, a printable design).
struct SelectorFixture {
    // The PDF printer is built on out.pdf in the test's own folder and is plugged into the data
    // model before the main screen is created. Tests that need another printer or file reassign
    // the same pointer or call setFilePath later.
    SelectorFixture() : printer(app.path(QStringLiteral("out.pdf"))) {
        app.prepareWeddingStart();
        app.dm->printer = &printer;
        master = std::make_unique<MasterScreen>(*app.dm, help);
        // The result is kept rather than checked here, so each test can stop with
        // ASSERT_TRUE(f.loaded).
        loaded = master->load();
        master->show();
        QApplication::processEvents();
    }
    // Deletes any selector ("get_papers") or custom editor ("frm_custom") window a test left
    // behind. This runs before the members are destroyed, so the next fixture, including the next
    // row of a table test, finds only its own windows through visibleWindow.
    ~SelectorFixture() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("get_papers") ||
                w->objectName() == QLatin1String("frm_custom"))
                delete w;
    }

    // Opens the selector as a user does, through the main screen's btn_ensemble button. It returns
    // null if the selector did not become visible.
    PaperSelectorScreen* open() {
        master->findChild<QPushButton*>(QStringLiteral("btn_ensemble"))->click();
        QApplication::processEvents();
        return visibleWindow<PaperSelectorScreen>("get_papers");
    }
    // Item numbers 0 to 9 map to the labels lbl_paper_0 to lbl_paper_9. An item with no layout
    // reads "Press to Select".
    QString label(PaperSelectorScreen* s, int item) {
        return s->findChild<QLabel*>(QStringLiteral("lbl_paper_%1").arg(item))->text();
    }
    // The custom editor opened from the selector, answering the offer to start from the
    // current design.
    CustomPaperScreen* openEditor(PaperSelectorScreen* s, MsgAnswer startFromCurrent) {
        // The answer is queued only when the selector is not already on the custom kind "CUS",
        // since only then is the offer expected. This leaves no queued answer behind to be taken
        // by a later question.
        if (s->selector().currentKind() != QLatin1String("CUS"))
            app.ui.answerNext(startFromCurrent);
        s->pressCustom();
        QApplication::processEvents();
        return visibleWindow<CustomPaperScreen>("frm_custom");
    }

    // Holds the data model (app.dm) and the scripted message layer (app.ui), whose queued answers,
    // message counts and beep count the tests read.
    TestApp app;
    PdfPrinter printer;
    HelpWindow help;
    // Declared after help and printer, so it is destroyed before both: it receives help by
    // reference and reaches printer through the data model.
    std::unique_ptr<MasterScreen> master;
    bool loaded = false;
};
} // namespace

TEST(PaperSelectorScreen, OpensFromTheMainScreenAndCancelPutsEverythingBack) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    // The ensemble, the event's "C" file and its bytes are captured before the selector opens, as
    // the reference for everything Cancel must restore.
    const EnsembleConfig entry = f.app.dm->ensemble;
    const QString cFile = f.app.dm->eventFile(QStringLiteral("C"));
    const QByteArray entryFile = fileBytes(cFile);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(f.master->isVisible()) << "the main screen hides while the selector is up";
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Wedding Ensemble Paper Stock Selector"));

    s->pressPrintable();
    EXPECT_EQ(s->shownPanel(), 0);
    screenshot(s, QStringLiteral("selector-printable"));
    const QString entryLabel = f.label(s, 0);
    EXPECT_NE(entryLabel, QStringLiteral("Press to Select"));

    // Any row other than the entry one will do. For example, entry row 0 picks row 1, and entry
    // row 3 picks row 0.
    const int entryRow = s->selector().designIndex();
    s->chooseDesignRow(entryRow == 0 ? 1 : 0);
    EXPECT_NE(f.app.dm->ensemble.design_name, entry.design_name);
    // Moving to another design leaves all ten item labels unassigned.
    for (int item = 0; item < 10; ++item)
        EXPECT_EQ(f.label(s, item), QStringLiteral("Press to Select")) << item;
    s->chooseDesignRow(entryRow);
    EXPECT_EQ(f.app.dm->ensemble.design_name, entry.design_name);
    EXPECT_EQ(f.label(s, 0), entryLabel) << "the entry design shows its assignments again";

    s->pressVendors();
    screenshot(s, QStringLiteral("selector-vendor"));
    EXPECT_EQ(s->selector().currentKind(), QStringLiteral("VEN"));
    s->pressCancel();
    QApplication::processEvents();
    EXPECT_TRUE(f.master->isVisible());
    // After Cancel, the ensemble, the shared paper's design name and the file's bytes all match
    // what was captured on entry.
    EXPECT_EQ(f.app.dm->ensemble, entry);
    EXPECT_EQ(f.app.dm->paper.design_name, entry.design_name);
    EXPECT_EQ(fileBytes(cFile), entryFile) << "Cancel writes nothing";
}

TEST(PaperSelectorScreen, CancelAfterTheCustomEditorStillRestoresTheEntryLayouts) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    const EnsembleConfig entry = f.app.dm->ensemble;
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    s->pressPrintable();
    // Row 2, or row 3 when row 2 is already current, so the design really changes before item 0 is
    // given layout 2.
    s->chooseDesignRow(s->selector().designIndex() == 2 ? 3 : 2);
    s->pressEachPaper();
    s->pressItem(0);
    s->chooseLayout(2);
    screenshot(s, QStringLiteral("selector-items"));
    // The editor comes and goes: the selector is activated again.
    CustomPaperScreen* editor = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(s->isVisible());
    editor->pressFunction(2); // Exit
    QApplication::processEvents();
    // Leaving the editor must bring the selector back. Only then does its Cancel still have the
    // entry layouts to restore.
    ASSERT_TRUE(s->isVisible());
    s->pressCancel();
    EXPECT_EQ(f.app.dm->ensemble.design_name, entry.design_name);
    EXPECT_EQ(f.app.dm->ensemble.item_layout, entry.item_layout);
}

TEST(PaperSelectorScreen, OkIsRefusedWithoutAKeyItemOrAnyItemOfTheEvent) {
    struct Row {
        const char* what;
        // Item 0 is given layout 1 and any other listed item layout 3.
        std::vector<int> assigned; // items given layout 3 or 1
        int notInEvent;            // an item the event leaves out, or -1
        const char* title;
    };
    // The first row assigns only item 7, so there is no key item. The second assigns item 0 but
    // switches it off in the event. Each row expects its own refusal title exactly once.
    const Row rows[] = {
        {"only thank you notes", {7}, -1, "KEY ENSEMBLE PAPER STOCK LAYOUT NOT SELECTED"},
        {"invitations left out of the event",
         {0},
         0,
         "ENSEMBLE PAPER STOCK and each PAPER's LAYOUT"},
    };
    for (const Row& r : rows) {
        // A fresh fixture per row. The destructor of the previous row's fixture has already
        // removed its selector window.
        SelectorFixture f;
        ASSERT_TRUE(f.loaded);
        if (r.notInEvent >= 0)
            f.app.dm->eventType.ItemSwitches[size_t(r.notInEvent)] = 0;
        PaperSelectorScreen* s = f.open();
        ASSERT_NE(s, nullptr);
        s->pressEachPaper();
        // Every item is unassigned first, so only the row's items carry a layout when OK is
        // pressed.
        for (int item = 0; item < 10; ++item)
            s->selector().assignNone(item);
        for (int item : r.assigned)
            s->selector().assign(item, item == 0 ? 1 : 3);
        // The message log is emptied so the count reflects only what this OK press produced.
        f.app.ui.clear();
        s->pressOk();
        EXPECT_EQ(f.app.ui.countTitled(QString::fromLatin1(r.title)), 1) << r.what;
        EXPECT_TRUE(s->isVisible()) << r.what << ": the selector stays open";
    }
}

TEST(PaperSelectorScreen, AnItemOnACustomSlotThatIsDeletedIsReleasedAndTold) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    CustomPaperScreen* editor = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(editor, nullptr);
    // Function 4 saves the standard set and function 2 leaves the editor. After that the selector
    // is on the custom kind.
    editor->pressFunction(4); // Save the standard set
    editor->pressFunction(2);
    QApplication::processEvents();
    ASSERT_TRUE(s->isVisible());
    EXPECT_EQ(s->selector().currentKind(), QStringLiteral("CUS"));
    s->pressEachPaper();
    s->pressItem(0);
    // Item 0 goes on slot 1 and item 1 on slot 2. Slot 2 is the one deleted in the second visit.
    s->chooseLayout(1);
    s->pressItem(1);
    s->chooseLayout(2);
    s->pressOk();
    QApplication::processEvents();
    ASSERT_EQ(f.app.dm->ensemble.design_name, QStringLiteral("CUSTOM"));
    ASSERT_EQ(f.app.dm->ensemble.item_layout[1], 2);

    s = f.open();
    ASSERT_NE(s, nullptr);
    editor = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(editor, nullptr);
    // The Ok answers the confirmation that deleteSlot asks for.
    f.app.ui.answerNext(MsgAnswer::Ok);
    editor->deleteSlot(2);
    editor->pressFunction(4);
    // The log is cleared after saving, so the count below sees only the notice given when the
    // editor closes.
    f.app.ui.clear();
    editor->pressFunction(2);
    QApplication::processEvents();
    // Item 0, on the surviving slot 1, keeps layout 1; only the item on the deleted slot is
    // released.
    EXPECT_EQ(f.app.dm->ensemble.item_layout[1], 0) << "no item points at an empty slot";
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("PAPER LAYOUT REMOVED")), 1);
    EXPECT_EQ(f.label(s, 1), QStringLiteral("Press to Select"));
    s->pressOk();
    EXPECT_EQ(f.app.dm->ensemble.item_layout[0], 1);
}

TEST(PaperSelectorScreen, ThumbnailsAndSamplePrintToThePdfPrinter) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    s->pressPrintable();
    const QString design = f.app.dm->ensemble.design_name;
    const int designs = int(s->selector().designs().size());
    ASSERT_GT(designs, 0);

    f.printer.setFilePath(f.app.path(QStringLiteral("thumbnails.pdf")));
    s->findChild<QPushButton*>(QStringLiteral("btn_thumbnails"))->click();
    keepPdf(f.printer.filePath(), QStringLiteral("thumbnails.pdf"));
    const PdfText thumbs = readPdfText(f.printer.filePath());
    ASSERT_TRUE(thumbs.error.isEmpty()) << qPrintable(thumbs.error);
    // Sixteen thumbnails to a page, rounded up. For example, 17 designs give (17 + 15) / 16 = 2
    // pages, and 16 designs give 1.
    EXPECT_EQ(thumbs.pageCount(), (designs + 15) / 16);
    EXPECT_EQ(thumbs.find(QStringLiteral("Thumbnails")).size(), 1);
    // The word "Available" is expected only on a thumbnail that has no picture, so its absence
    // means every design was drawn with one.
    EXPECT_TRUE(thumbs.find(QStringLiteral("Available")).isEmpty())
        << "every shipped design has its picture";
    EXPECT_EQ(f.app.dm->ensemble.design_name, design) << "the current design stays";

    f.printer.setFilePath(f.app.path(QStringLiteral("sample.pdf")));
    s->findChild<QPushButton*>(QStringLiteral("btn_sample"))->click();
    keepPdf(f.printer.filePath(), QStringLiteral("sample.pdf"));
    const PdfText sample = readPdfText(f.printer.filePath());
    ASSERT_TRUE(sample.error.isEmpty()) << qPrintable(sample.error);
    EXPECT_EQ(sample.pageCount(), 1);
    const auto grain = sample.word(QStringLiteral("Short"));
    ASSERT_TRUE(grain);
    // "Use Short Grain Stock" is centred on 2340 twips, 12672 twips down (two lines).
    EXPECT_GT(grain->box.top(), pointsFromTwips(12672));
}

TEST(CustomPaperScreen, UnitsTypedValuesAndTheBeep) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    CustomPaperScreen* e = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("EDITING Custom Paper Stock"));
    e->chooseItem(EditItem::Wording);
    struct Row {
        LengthUnit unit;
        int step;
        // The rows show 4 inches as "4.00" in decimals, "4" in fractions, and "102" in millimetres
        // (4 × 25.4 = 101.6, rounded).
        const char* width; // the standard wording width, 4 inches
        const char* picture;
    };
    for (const Row& r : {Row{LengthUnit::Decimals, 0, "4.00", "editor-decimals"},
                         Row{LengthUnit::Fractions, 1, "4", "editor-fractions"},
                         Row{LengthUnit::Millimeters, 2, "102", "editor-millimeters"}}) {
        e->chooseUnit(r.unit);
        e->chooseStep(r.step);
        EXPECT_EQ(e->box(2)->text(), QString::fromLatin1(r.width));
        screenshot(e, QString::fromLatin1(r.picture));
    }
    e->chooseUnit(LengthUnit::Fractions);
    e->chooseStep(1);
    // The wording's left edge is half an inch, shown in sixteenths as 8/16.
    EXPECT_EQ(e->box(0)->text(), QStringLiteral("8/16")) << "the wording's left edge";

    // A pasted text that cannot be a length does not reach the box.
    e->box(2)->setText(QStringLiteral("4"));
    // The inserted text "x;" is refused as a whole, so the box keeps "4".
    e->box(2)->insert(QStringLiteral("x;"));
    EXPECT_EQ(e->box(2)->text(), QStringLiteral("4"));

    e->chooseItem(EditItem::PaperStock);
    e->chooseUnit(LengthUnit::Decimals);
    e->chooseStep(0);
    const int beeps = f.app.ui.beeps;
    // A paper 2 inches wide cannot hold wording whose right edge is at 0.5 + 4 = 4.5 inches.
    // Refresh beeps and shows that edge instead.
    e->typeValue(2, QStringLiteral("2"));
    e->pressRefresh();
    EXPECT_EQ(f.app.ui.beeps, beeps + 1);
    EXPECT_EQ(e->box(2)->text(), QStringLiteral("4.50")) << "the wording's right edge";
    e->chooseItem(EditItem::Wording);
    // At step 0 each spin moves 0.1 inch, so four steps take 0.5 to 0.1. The fifth would go below
    // the limit and only beeps.
    for (int i = 0; i < 4; ++i) // the left edge from 0.5 down to 0.1
        e->spin(0, -1);
    EXPECT_EQ(e->box(0)->text(), QStringLiteral("0.10"));
    e->spin(0, -1);
    EXPECT_EQ(f.app.ui.beeps, beeps + 2) << "a step past the limit beeps";
    EXPECT_TRUE(e->editor().changesPending());

    // The file name box refuses a character a file name cannot hold.
    f.app.ui.clear();
    // A slash typed into the file name box is answered with the INVALID CHARACTER message.
    QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
    QApplication::sendEvent(e->fileNameBox(), &slash);
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("INVALID CHARACTER")), 1);

    // Leaving with changes asks; No closes without saving.
    f.app.ui.answerNext(MsgAnswer::No);
    e->pressFunction(2);
    QApplication::processEvents();
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("CUSTOM PAPER WARNING")), 1);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(QFile::exists(f.app.dm->eventFile(QStringLiteral("U"))));
}

TEST(CustomPaperScreen, AnotherUnitShowsValuesWithoutChangingThoseNotEdited) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    CustomPaperScreen* e = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(e, nullptr);
    e->chooseItem(EditItem::Wording);
    struct Row {
        LengthUnit unit;
        const char* width; // typed in that unit
        const char* widthInDecimals;
    };
    for (const Row& r :
         {Row{LengthUnit::Fractions, "3", "3.00"}, Row{LengthUnit::Millimeters, "76", "2.99"}}) {
        SCOPED_TRACE(int(r.unit));
        e->chooseUnit(LengthUnit::Decimals);
        // The four wording boxes are left, top, width and height, set in decimals to 0.5, 0.62, 4
        // and 5.37.
        for (int box = 0; box < 4; ++box)
            e->typeValue(box, QString::fromLatin1(std::array{"0.5", "0.62", "4", "5.37"}[box]));
        e->pressRefresh();
        e->chooseUnit(r.unit);
        e->typeValue(2, QString::fromLatin1(r.width));
        e->pressRefresh();
        e->chooseUnit(LengthUnit::Decimals);
        // Top and height were only shown in the other unit, never typed, so they come back
        // unrounded even though 0.62 and 5.37 are not whole sixteenths.
        EXPECT_EQ(e->box(1)->text(), QStringLiteral("0.62")) << "top, not edited";
        EXPECT_EQ(e->box(3)->text(), QStringLiteral("5.37")) << "height, not edited";
        EXPECT_EQ(e->box(2)->text(), QString::fromLatin1(r.widthInDecimals));
    }
}

TEST(CustomPaperScreen, InternalStockArtworkLeavesTheChosenDesignAlone) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    const PaperDesign chosen = f.app.dm->paper;
    CustomPaperScreen* e = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(e, nullptr);
    e->chooseItem(EditItem::Artwork);
    // Source 3 lists the internal stock. The list must have more than three entries so that row 3
    // exists.
    e->chooseArtworkSource(3);
    const auto stock = e->editor().internalStock();
    ASSERT_GT(stock.size(), 3);
    e->chooseArtworkRow(3);
    const Layout& l = e->editor().layout();
    EXPECT_TRUE(l.artwork_file.startsWith(QStringLiteral("PYO"))) << qPrintable(l.artwork_file);
    EXPECT_GT(l.artwork_width, 0);
    EXPECT_NE(e->editor().artworkPicture(1), nullptr);
    // Picking artwork changes only the editor's own layout, never the data model's current design.
    EXPECT_EQ(f.app.dm->paper, chosen) << "the shared design is still the one chosen";
    screenshot(e, QStringLiteral("editor-artwork"));
    // The queued No answers the question about unsaved changes when leaving.
    f.app.ui.answerNext(MsgAnswer::No);
    e->pressFunction(2);
}

TEST(CustomPaperScreen, SavedCustomPaperIsChosenAndItsTestPrintLandsWhereMeasured) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    CustomPaperScreen* e = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(e, nullptr);
    e->chooseItem(EditItem::Wording);
    e->typeValue(0, QStringLiteral("0.75"));
    e->typeValue(1, QStringLiteral("1"));
    e->pressRefresh();
    e->fileNameBox()->setText(QStringLiteral("Garden Party"));
    // The name is given both to the box and to the editor, and it is expected in the saved design
    // and on the test print.
    e->editor().setFileName(QStringLiteral("Garden Party"));
    e->pressFunction(4);
    EXPECT_FALSE(e->editor().changesPending());

    f.printer.setFilePath(f.app.path(QStringLiteral("dimensions.pdf")));
    // Function 3 prints the dimensions test sheet to the printer's current file.
    e->pressFunction(3);
    keepPdf(f.printer.filePath(), QStringLiteral("dimensions.pdf"));
    const PdfText pdf = readPdfText(f.printer.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    // The dotted frame lies 1/8 inch inside the wording area at 0.75, 1 inch.
    const auto left = pdf.find(QStringLiteral("FOOTNOTE"));
    ASSERT_EQ(left.size(), 2);
    // 0.75 + 0.125 = 0.875 inch, which is 1260 twips or 63 points.
    const double frameLeft = pointsFromTwips(0.875 * 1440);
    EXPECT_NEAR(std::min(left[0].box.left(), left[1].box.left()), frameLeft,
                kPdfPositionTolerancePoints);
    const auto title = pdf.word(QStringLiteral("AREA"));
    ASSERT_TRUE(title);
    // 1 + 0.125 = 1.125 inch, which is 1620 twips or 81 points, allowed 2 points either way.
    EXPECT_NEAR(title->box.top(), pointsFromTwips(1.125 * 1440), 2.0);
    EXPECT_TRUE(pdf.word(QStringLiteral("Party")));

    e->pressFunction(2);
    QApplication::processEvents();
    s->pressEachPaper();
    s->pressItem(0);
    s->chooseLayout(1);
    s->pressOk();
    QApplication::processEvents();
    EXPECT_TRUE(f.master->isVisible());
    // The event's paper is now the custom paper, read from its file.
    LoadCurrentDesign(*f.app.dm);
    EXPECT_EQ(f.app.dm->paper.source_code, QStringLiteral("CUS"));
    EXPECT_EQ(f.app.dm->paper.design_name, QStringLiteral("Garden Party"));
    ASSERT_FALSE(f.app.dm->paper.layout(1).areas.isEmpty());
    EXPECT_FLOAT_EQ(f.app.dm->paper.layout(1).areas[0].area_left, 0.75f);
    EXPECT_EQ(f.app.dm->ensemble.item_layout[0], 1);
}

TEST(CustomPaperScreen, StartingFromTheCurrentDesignSavesACustomizedCopy) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    const PaperDesign current = f.app.dm->paper;
    CustomPaperScreen* e = f.openEditor(s, MsgAnswer::Yes);
    ASSERT_NE(e, nullptr);
    // Answering Yes reports the printable design being loaded. Its layout 1 becomes the editor's
    // starting layout.
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("LOAD PRINTABLE GRAPHIC LAYOUT > ")), 1);
    EXPECT_EQ(e->editor().layout().layout_name, current.layout(1).layout_name);
    e->pressFunction(4);
    QString error;
    PaperDesign saved;
    // The saved "U" file is read back and design 1 parsed from it with ArtworkBlocks::Always,
    // independently of the editor.
    const auto bytes = readPaperFile(f.app.dm->eventFile(QStringLiteral("U")), &error);
    ASSERT_TRUE(bytes) << qPrintable(error);
    ASSERT_TRUE(parseDesignAt(*bytes, 1, ArtworkBlocks::Always, saved, &error))
        << qPrintable(error);
    EXPECT_EQ(saved.source_code, QStringLiteral("CUS"));
    // The copy's name is the current design's name followed directly by "(Customized)", with no
    // space.
    EXPECT_EQ(saved.design_name, current.design_name + QStringLiteral("(Customized)"));
    // The printable design's artwork is taken from the picture archive.
    EXPECT_TRUE(saved.layout(1).artwork_file.startsWith(QStringLiteral("PYO")))
        << qPrintable(saved.layout(1).artwork_file);
    // Slot 5 of the copy stays empty.
    EXPECT_TRUE(saved.layout(5).isEmpty());
    e->pressFunction(2);
}

TEST(PaperSelectorScreen, ProgramOptionZeroTakesTheProgramOffTheMainScreen) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    auto* programButton = f.master->findChild<QPushButton*>(QStringLiteral("btn_doit_10"));
    ASSERT_NE(programButton, nullptr);
    // The program item's button, btn_doit_10, is shown on the main screen before the change.
    ASSERT_TRUE(programButton->isVisibleTo(f.master.get()));
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    s->pressProgram();
    // The program options are panel 2 of the selector.
    EXPECT_EQ(s->shownPanel(), 2);
    screenshot(s, QStringLiteral("selector-program"));
    s->findChild<QRadioButton*>(QStringLiteral("opt_program_0"))->click();
    s->pressOk();
    QApplication::processEvents();
    // Option 0 leaves item 10 with layout 0, and the main screen then hides its button.
    EXPECT_EQ(f.app.dm->ensemble.item_layout[10], 0);
    EXPECT_FALSE(programButton->isVisibleTo(f.master.get()));
}

TEST(PaperSelectorScreen, PrintoutsFollowThePrinterShiftAndACancelledSetupPrintsNothing) {
    struct Row {
        const char* what;
        bool dialogAccepts;
        bool refusesLetter;
        int documents;
        // The number of PRINTER PAPER SETTINGS messages expected.
        int told; // the printer check's message
    };
    // A cancelled printer dialog and a failed paper check both end no document; only the failed
    // check shows a message.
    const Row rows[] = {
        {"printed", true, false, 1, 0},
        {"set-up cancelled", false, false, 0, 0},
        {"printer check fails", true, true, 0, 1},
    };
    for (const Row& r : rows) {
        SelectorFixture f;
        ASSERT_TRUE(f.loaded);
        FakePrinter::Behaviour b; // 150 pixels at 600 per inch: a shift of -360 twips
        b.dialogAccepts = r.dialogAccepts;
        b.refusesLetter = r.refusesLetter;
        FakePrinter fake(b);
        f.app.dm->printer = &fake;
        PaperSelectorScreen* s = f.open();
        ASSERT_NE(s, nullptr);
        s->pressPrintable();
        f.app.ui.clear();
        s->findChild<QPushButton*>(QStringLiteral("btn_thumbnails"))->click();
        EXPECT_EQ(fake.documentsEnded, r.documents) << r.what;
        EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("PRINTER PAPER SETTINGS")), r.told) << r.what;
        // When nothing is expected to be said, the message log must be completely empty, not just
        // free of that title.
        if (r.told == 0) {
            EXPECT_TRUE(f.app.ui.messages.empty()) << r.what << ": nothing to say";
        }
        if (r.documents == 0)
            continue;
        // The rectangles recorded on the fake canvas are the thumbnail frames, in drawing order.
        const auto frames = fake.recording.ofKind(RecordingCanvas::Kind::Rect);
        ASSERT_FALSE(frames.empty());
        // The first thumbnail's frame: column 0.5 inch, row 1 inch, both 360 twips earlier.
        EXPECT_EQ(frames[0].rect.top(), 1440 - 360) << r.what;
        // The frame's centre is at 720 + 1350 − 360 = 1710 twips. That is 1350 twips into a column
        // starting at half an inch, before the printer's shift.
        EXPECT_EQ(frames[0].rect.left() + frames[0].rect.width() / 2, 720 + 1350 - 360)
            << "centred in its column";
    }
}

TEST(CustomPaperScreen, FinishingTheShapesWithoutBothPrimariesLoadsTheStandardSet) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    CustomPaperScreen* e = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(e, nullptr);
    // Function 0 starts a new set. With shape 1 alone in slot 1, finishing lacks both primaries
    // and loads the standard set, which has "Invitation Primary" in slot 1.
    e->pressFunction(0); // New
    e->chooseShape(1, 1);
    screenshot(e, QStringLiteral("editor-shapes"));
    e->finishShapes();
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("NO PRIMARY LAYOUTS SELECTED")), 1);
    EXPECT_EQ(e->editor().paper().slot(1).layout_name, QStringLiteral("Invitation Primary"));

    e->pressFunction(0);
    // Shapes 7 in slot 1 and 3 in slot 3 carry both primaries, so finishing keeps them and leaves
    // slot 2 empty.
    e->chooseShape(1, 7);
    e->chooseShape(3, 3);
    e->finishShapes();
    EXPECT_EQ(e->editor().paper().slot(1).layout_name, QStringLiteral("Square BiFold"));
    EXPECT_TRUE(e->editor().paper().slot(2).isEmpty());
    EXPECT_EQ(e->editor().paper().slot(3).layout_name, QStringLiteral("Wide NonFold"));
    // Deleting: never the Invitation Primary; another slot after the user's OK.
    f.app.ui.clear();
    e->deleteSlot(1);
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("CANNOT DELETE INVITATION PRIMARY")), 1);
    // Cancel on the confirmation keeps slot 3.
    f.app.ui.answerNext(MsgAnswer::Cancel);
    e->deleteSlot(3);
    EXPECT_FALSE(e->editor().paper().slot(3).isEmpty());
    f.app.ui.answerNext(MsgAnswer::No);
    e->pressFunction(2);
}

TEST(CustomPaperScreen, ArtworkNamesThatLeaveTheArtworkFolderAreRefusedOnReading) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    CustomPaper paper = standardCustomSet();
    // The artwork name climbs out of the artwork folder with "..". It is written unchecked through
    // WriteCustomPaper so that the reading side is what gets tested.
    paper.slot(1).artwork_file = QStringLiteral("../qdx.cfg");
    QString error;
    ASSERT_TRUE(
        WriteCustomPaper(*f.app.dm, customDesignToSave(paper, QStringLiteral("Odd")), &error));
    // The editor is built before reading, so its current set can be compared after the refused
    // read.
    CustomPaperEditor editor(*f.app.dm, QStringLiteral("CUS"));
    const CustomPaper before = editor.paper();
    EXPECT_FALSE(editor.readCustomFile());
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("Error Reading Custom Paper File")), 1);
    EXPECT_EQ(f.app.ui.countContaining(QStringLiteral("Invalid file name")), 1);
    // A refused file leaves the editor's set unchanged and loads no artwork picture for slot 1.
    EXPECT_EQ(editor.paper().design, before.design) << "the set in the editor stays";
    EXPECT_EQ(editor.artworkPicture(1), nullptr);

    // A name without a way out is kept.
    paper.slot(1).artwork_file = QStringLiteral("rose.bmp");
    ASSERT_TRUE(
        WriteCustomPaper(*f.app.dm, customDesignToSave(paper, QStringLiteral("Odd")), &error));
    // The same file rewritten with a plain name reads back with the name unchanged.
    EXPECT_TRUE(editor.readCustomFile());
    EXPECT_EQ(editor.paper().slot(1).artwork_file, QStringLiteral("rose.bmp"));
}

TEST(PaperSelectorScreen, ACatalogueWhosePicturesCannotBeReadShowsNoPictureAtAll) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    s->pressPrintable();
    // The archive goes away after the selector has shown a picture.
    ASSERT_TRUE(QFile::remove(f.app.path(QStringLiteral("581204.pmf"))));
    std::vector<Picture> pictures;
    // The catalogue has one entry per design. With the archive gone, none of them may carry a
    // picture.
    const ThumbnailCatalogueInput in = ThumbnailCatalogueOf(*f.app.dm, s->selector(), pictures);
    ASSERT_EQ(int(in.designs.size()), int(s->selector().designs().size()));
    for (const ThumbnailEntry& e : in.designs)
        EXPECT_FALSE(e.picture) << qPrintable(e.name);
    s->chooseDesignRow(1);
    // With no picture to show, the sample picture label is hidden rather than left showing an old
    // image.
    EXPECT_FALSE(s->findChild<QLabel*>(QStringLiteral("pic_sample"))->isVisibleTo(s));
}

TEST(CustomPaperScreen, ACustomPaperChosenInTheSelectorPrintsItsTestSheetWhereMeasured) {
    SelectorFixture f;
    ASSERT_TRUE(f.loaded);
    PaperSelectorScreen* s = f.open();
    ASSERT_NE(s, nullptr);
    CustomPaperScreen* e = f.openEditor(s, MsgAnswer::No);
    ASSERT_NE(e, nullptr);
    // A 7 x 5 inch flat card with its wording at 1, 0.75 inch, 5 x 3.5 inches.
    e->chooseItem(EditItem::PaperStock);
    // On the paper stock, boxes 2 and 3 are width and height: 7 by 5 inches.
    e->typeValue(2, QStringLiteral("7"));
    e->typeValue(3, QStringLiteral("5"));
    e->pressRefresh();
    e->chooseItem(EditItem::Wording);
    for (const auto& [box, text] : {std::pair{0, "1"}, {1, "0.75"}, {2, "5"}, {3, "3.5"}})
        e->typeValue(box, QString::fromLatin1(text));
    e->pressRefresh();
    e->pressFunction(4);
    e->pressFunction(2);
    QApplication::processEvents();
    s->pressEachPaper();
    s->pressItem(0);
    s->chooseLayout(1);
    s->pressOk();
    QApplication::processEvents();
    ASSERT_TRUE(f.master->isVisible());
    const Layout& l = f.app.dm->paper.layout(1);
    // The chosen design is now the 7-inch-wide card with its wording 1 inch from the left.
    ASSERT_FLOAT_EQ(l.sheet_width, 7);
    ASSERT_FLOAT_EQ(l.areas[0].area_left, 1);

    // The main screen's Invitations, the wording screen's Print, the test print.
    f.printer.setFilePath(f.app.path(QStringLiteral("custom-sheet.pdf")));
    // btn_doit_0 on the main screen opens the wording screen ("frm_paper"). Its Print button leads
    // to the print screen ("frm_printpaper"), whose test print writes the PDF.
    f.master->findChild<QPushButton*>(QStringLiteral("btn_doit_0"))->click();
    QWidget* wording = visibleWindow<QWidget>("frm_paper");
    ASSERT_NE(wording, nullptr);
    f.app.ui.answerNext(MsgAnswer::No);
    wording->findChild<QPushButton*>(QStringLiteral("btn_print"))->click();
    QApplication::processEvents();
    QWidget* print = visibleWindow<QWidget>("frm_printpaper");
    ASSERT_NE(print, nullptr);
    print->findChild<QPushButton*>(QStringLiteral("btn_testprint"))->click();
    keepPdf(f.printer.filePath(), QStringLiteral("custom-sheet.pdf"));

    const PdfText pdf = readPdfText(f.printer.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    TypesetLayout words;
    // Rebuilds the print request from the same data model and feed. Its typeset lines are placed
    // into `words` and compared against the PDF.
    const PrintJobRequest request =
        printJobRequest(*f.app.dm, EvaluateFeed(*f.app.dm), true, words);
    ASSERT_EQ(request.sheet.layout, l) << "the test sheet is the custom paper";
    const auto line =
        std::find_if(words.lines.begin(), words.lines.end(),
                     [](const TypesetLine& t) { return !t.text.trimmed().isEmpty(); });
    ASSERT_NE(line, words.lines.end());
    // The first word of the first non-blank line is the text to look for on the page.
    const QString firstWord = line->text.section(QLatin1Char(' '), 0, 0);
    QList<PlacedText> firstWords;
    // Only placements whose text is that whole line are kept. Each is turned into the first word
    // at the top-left of its expected box, and exactly one must exist.
    for (const PlacedText& p :
         placedTextsOf(request.sheet, std::vector<const TypesetLayout*>(1, &words)))
        if (p.text == line->text)
            firstWords.push_back(PlacedText{firstWord, expectedTextBox(p).topLeft().toPoint(), 0,
                                            TextAlign::Left, p.font});
    ASSERT_EQ(firstWords.size(), 1);
    // Page 1 must show that word where the placement puts it, with no extra offset.
    expectSheetPrinted(pdf, 1, firstWords, QPointF(0, 0));
    // And that place lies inside the measured wording area of the card, as fed.
    const std::vector<QRect> cards = sheetCards(l);
    ASSERT_EQ(cards.size(), 1u);
    ASSERT_EQ(request.sheet.turn, SheetTurn::Upright);
    const QPoint sheetAt = sheetOnDevice(request.sheet).topLeft();
    // The wording area on the device is the sheet origin plus the card origin, moved 1440 twips (1
    // inch) right and 1080 (0.75 inch) down. It is 7200 by 5040 twips (5 by 3.5 inches).
    const QRect area(sheetAt.x() + cards[0].left() + 1440, sheetAt.y() + cards[0].top() + 1080,
                     7200, 5040);
    const auto word = pdf.find(firstWord, 1);
    ASSERT_FALSE(word.isEmpty());
    const QRectF areaPoints(pointsFromTwips(area.left()), pointsFromTwips(area.top()),
                            pointsFromTwips(area.width()), pointsFromTwips(area.height()));
    // The word's centre, converted to points, must fall inside that area.
    EXPECT_TRUE(areaPoints.contains(word.first().box.center())) << "the wording area";
    // Return closes the print screen before the fixture tears down.
    print->findChild<QPushButton*>(QStringLiteral("btn_return"))->click();
    QApplication::processEvents();
}
