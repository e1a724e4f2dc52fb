/*
 * Drives the paper print screen end to end against a test application whose printer writes a PDF,
 * then reads the PDF back to check what reached the page. PrintScreen fills the data module with
 * an event, a paper, one layout, one wording line and a guest list before it builds and shows the
 * screen, so the screen sees a complete setup the first time it opens. The tests click named
 * buttons, read named labels and combo boxes, count message boxes by title through the test UI,
 * and inspect the preview picture and the screen's session.
 */
#include "layout_fixtures.h"
#include "pdf_text.h"
#include "platform/pdf_printer.h"
#include "screens/print/print_paper_screen.h"
#include "screens/print/sheet_preview_widget.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
Layout fourUp() {
    // A 2 by 2 layout of 4.25 by 5.5 inch cards on an 8.5 by 11 sheet, so one sheet holds four
    // cards.
    return cardLayout(QStringLiteral("Place cards 2 by 2"), {8.5, 11}, 2, 2, {4.25, 5.5},
                      {0.5, 1.0, 3.25, 2.0});
}

GuestRecord invited(const char* name, int reception = 1) {
    GuestRecord g;
    g.full_name = QString::fromLatin1(name);
    g.status = GuestStatus::Invited;
    // A reception value of 0 marks a guest who does not attend the reception; the smart print test
    // expects such a guest to be left out of its list.
    g.attending_reception = reception;
    return g;
}

struct PrintScreen {
    explicit PrintScreen(int item, const QString& line, std::vector<GuestRecord> guests = {},
                         Layout layout = fourUp(), const char* sourceCode = "VEN")
        : printer(app.path(QStringLiteral("out.pdf"))) {
        DataModule& d = *app.dm;
        d.printer = &printer;
        d.paper.source_code = QString::fromLatin1(sourceCode);
        d.eventType.name = QStringLiteral("Wedding");
        d.eventType.ReceptionSwitch = 1;
        d.paper.layouts[0] = layout;
        d.shell.CurrentLayout = 1;
        d.wording.item = item;
        d.wording.shown.lines = {WordingLine{line}};
        d.wording.shown.out = {WordingLine{line}};
        d.wording.shown.lineSlots = 1;
        d.guests.records = std::move(guests);
        // The data module is filled first because the screen works out its counts and advice when
        // it opens, as the first test checks.
        screen = new PrintPaperScreen(d, nullptr);
        screen->show();
        QApplication::processEvents();
    }
    // The body deletes the screen before printer and app are destroyed, so the screen never
    // outlives the data module it was given.
    ~PrintScreen() { delete screen; }
    // A picture of the screen for a look, when ORVELLA_SCREENSHOT_DIR names a folder.
    void snapshot(const QString& name) const {
        const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            screen->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    template <typename T = QPushButton> T* find(const char* name) const {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    TestApp app;
    PdfPrinter printer;
    PrintPaperScreen* screen = nullptr;
};
} // namespace

TEST(PrintPaperScreen, OpensWithItsCountsAndAdviceOncePerOpening) {
    // The default GuestRecord is not counted: two invited guests fit on one four-up sheet, which
    // gives 1 Sheet and 2 Invitations.
    PrintScreen s(0, QStringLiteral("Hello"),
                  {invited("Anna Berg"), invited("Ben Cole"), GuestRecord{}});
    s.snapshot(QStringLiteral("print_paper_invitation"));
    EXPECT_EQ(s.find<QLabel>("lbl_info_3")->text(), QStringLiteral("You need 1 Sheet"));
    EXPECT_EQ(s.find<QLabel>("lbl_info_5")->text(), QStringLiteral(" 2 Invitations"));
    EXPECT_EQ(s.app.ui.countTitled(QStringLiteral("Invitation PRINT ADVISORY")), 1);
    // A message box or dialog activates the window again; the advice is not repeated.
    s.screen->hide();
    s.screen->show();
    QApplication::processEvents();
    EXPECT_EQ(s.app.ui.countTitled(QStringLiteral("Invitation PRINT ADVISORY")), 1);
}

TEST(PrintPaperScreen, ATestPrintGoesToThePrinterAsOneSheet) {
    PrintScreen s(0, QStringLiteral("Hello"), {invited("Anna Berg")});
    s.find("btn_testprint")->click();
    const PdfText pdf = readPdfText(s.printer.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    EXPECT_EQ(pdf.pageCount(), 1);
    // There are four matches on page 1 because a test print fills every card of the 2 by 2 sheet
    // even with one guest; the stock label appears once.
    EXPECT_EQ(pdf.find(QStringLiteral("Hello"), 1).size(), 4);
    EXPECT_EQ(pdf.find(QStringLiteral("STOCK:"), 1).size(), 1);
}

TEST(PrintPaperScreen, SmartPrintShowsABoxPerCardAndPrintsTheWholeList) {
    PrintScreen s(6, QStringLiteral("[GRN]"),
                  {invited("Anna"), invited("Ben"), invited("Cara"), invited("Dan"), invited("Eva"),
                   invited("Finn", 0)});
    s.find("btn_print")->click();
    ASSERT_TRUE(s.screen->smartPrintPanel()->isVisible());
    s.snapshot(QStringLiteral("print_paper_smartprint"));
    int shown = 0;
    // All ten boxes exist whatever the layout, but only as many as the sheet has cards should be
    // visible.
    for (int k = 0; k < 10; ++k)
        shown += s.find<QComboBox>(qPrintable(QStringLiteral("cbo_smartprint_%1").arg(k)))
                     ->isVisibleTo(s.screen);
    EXPECT_EQ(shown, 4) << "one box per card of the sheet";
    EXPECT_EQ(s.find<QComboBox>("cbo_smartprintstart")->count(), 5) << "Finn does not attend";
    s.find("cmd_smartprint_0")->click();
    const PdfText pdf = readPdfText(s.printer.filePath());
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    // Five attending guests on four-up cards need two sheets, so the fifth guest is alone on page
    // 2.
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.find(QStringLiteral("Eva"), 2).size(), 1);
}

TEST(PrintPaperScreen, APersonalisedPrintWithNobodyToPrintStartsNoJob) {
    PrintScreen s(6, QStringLiteral("[GRN]"), {invited("Anna", 0)});
    // Clearing drops the advisory raised on opening, so the count below sees only what the click
    // raised.
    s.app.ui.clear();
    s.find("btn_print")->click();
    EXPECT_FALSE(s.screen->smartPrintPanel()->isVisible());
    EXPECT_EQ(s.app.ui.countTitled(QStringLiteral("NO INVITEES ON GUEST LIST")), 1);
    // No PDF file at all shows the printer was never started.
    EXPECT_FALSE(QFile::exists(s.printer.filePath()));
}

TEST(PrintPaperScreen, ALayoutWithoutCardsDisablesPrinting) {
    Layout none = fourUp();
    // Zero rows gives zero cards per sheet.
    none.rows = 0;
    PrintScreen s(0, QStringLiteral("Hello"), {invited("Anna")}, none);
    EXPECT_EQ(s.app.ui.countTitled(QStringLiteral("Module Check_GuestList")), 1);
    EXPECT_FALSE(s.find("btn_print")->isEnabled());
    EXPECT_FALSE(s.find("btn_testprint")->isEnabled());
}

TEST(PrintPaperScreen, FeedOptionsShowForTheSheetOnScreenOnly) {
    PrintScreen narrow(
        0, QStringLiteral("Hello"), {invited("Anna")},
        cardLayout(QStringLiteral("Notes 5 by 7"), {5, 7}, 1, 1, {5, 7}, {0.5, 0.5, 4, 6}));
    EXPECT_TRUE(narrow.find("btn_printshift")->isVisibleTo(narrow.screen));
    // A Letter sheet after a non-Letter one: the earlier sheet's flag does not carry over.
    PrintScreen letter(0, QStringLiteral("Hello"), {invited("Anna")});
    // The flag is set after a Letter screen has opened, and then the screen is rebuilt; the hidden
    // button shows the flag is worked out again from the current sheet rather than kept.
    letter.app.dm->print.NonLetterSheet = true;
    delete letter.screen;
    letter.screen = new PrintPaperScreen(*letter.app.dm, nullptr);
    letter.screen->show();
    QApplication::processEvents();
    EXPECT_FALSE(letter.find("btn_printshift")->isVisibleTo(letter.screen));
}

TEST(PrintPaperScreen, TrimAndFoldMarksFollowThePaperAndTheSwitchShowsThemInThePreview) {
    Layout tent = cardLayout(QStringLiteral("Tent 3 by 2"), {8.5, 11}, 3, 2, {3.5, 3},
                             {0.25, 1.6, 3.0, 1.2}, {0.5, 0.5});
    // The back face copies the front area but has its own number and a higher top, so the tent
    // card has two text areas.
    TextArea back = tent.areas[0];
    back.area_number = 2;
    back.area_top = 0.2f;
    tent.areas.push_back(back);
    struct Case {
        const char* source;
        int item;
        bool marks;
        bool bothFacesShown;
    };
    // Marks start on for the PYO paper source and off for VEN; the both-faces switch is shown for
    // item 6 and hidden for item 0.
    const Case cases[] = {{"PYO", 6, true, true}, {"VEN", 6, false, true}, {"PYO", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " item " + std::to_string(c.item));
        PrintScreen s(c.item, QStringLiteral("Hello"), {invited("Anna Berg")}, tent, c.source);
        auto* marks = s.find<QCheckBox>("ck_sheetmarks");
        auto* faces = s.find<QCheckBox>("ck_bothfaces");
        ASSERT_TRUE(marks && faces);
        EXPECT_EQ(marks->isChecked(), c.marks);
        EXPECT_EQ(faces->isVisible(), c.bothFacesShown);
        EXPECT_TRUE(faces->isChecked());
        // The preview is grabbed before the click, so the test can show that the switch redraws
        // the preview and does not only change the session.
        const QImage before = s.screen->preview()->grab().toImage();
        marks->click();
        QApplication::processEvents();
        EXPECT_EQ(s.screen->session().sheet.marks, !c.marks);
        EXPECT_NE(s.screen->preview()->grab().toImage(), before) << "the preview draws the marks";
        // The both-faces switch is exercised only in the cases where it is shown.
        if (!c.bothFacesShown)
            continue;
        faces->click();
        EXPECT_FALSE(s.screen->session().sheet.nameOnBothFaces);
    }
}
