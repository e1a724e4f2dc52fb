// The whole way to paper: the main screen, the wording screen's Print, the print paper
// screen's test print, and the PDF it makes.
#include "platform/pdf_printer.h"
#include "screens/common/help_window.h"
#include "screens/shell/master_screen.h"
#include "shell/config.h"
#include "state/config_store.h"
#include "state/guests/guest_list_file.h"
#include "state/print/print_run.h"

#include "event_type_fixtures.h"
#include "sheet_expectations.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QPushButton>

namespace {
// Returns the first top-level widget that has this object name and is visible, or nullptr when
// there is none; a hidden window with the same name is passed over.
QWidget* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName) && w->isVisible())
            return w;
    return nullptr;
}
} // namespace

TEST(PrintFlow, FromTheMainScreenToATestSheetWhereThePreviewPutsIt) {
    TestApp app;
    app.prepareWeddingStart();
    // The printer writes into a PDF inside the test app's folder. Setting it on the data module
    // sends the test print there, so the pages can be read back below.
    PdfPrinter printer(app.path(QStringLiteral("test-sheet.pdf")));
    app.dm->printer = &printer;
    HelpWindow help;
    MasterScreen master(*app.dm, help);
    ASSERT_TRUE(master.load());
    master.show();
    QApplication::processEvents();

    master.findChild<QPushButton*>(QStringLiteral("btn_doit_0"))->click();
    QWidget* wording = visibleWindow("frm_paper");
    ASSERT_NE(wording, nullptr);
    // The answer is queued before the click, because any question would come up while the click is
    // being handled.
    app.ui.answerNext(MsgAnswer::No); // should the wording not fit, print anyway
    wording->findChild<QPushButton*>(QStringLiteral("btn_print"))->click();
    QApplication::processEvents();
    QWidget* print = visibleWindow("frm_printpaper");
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(wording->isVisible());
    print->findChild<QPushButton*>(QStringLiteral("btn_testprint"))->click();

    const PdfText pdf = readPdfText(printer.filePath());
    // Kept for a look when ORVELLA_SCREENSHOT_DIR names a folder.
    if (const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(printer.filePath(), dir + QStringLiteral("/print-flow-test-sheet.pdf"));
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    EXPECT_EQ(pdf.pageCount(), 1);
    // Where the sheet drawing puts the invitation's lines on this paper.
    TypesetLayout words;
    // The request is built from the same data module and feed as the test print, so it gives the
    // sheet the print used; `words` receives the typeset lines of the wording.
    const PrintJobRequest request = printJobRequest(*app.dm, EvaluateFeed(*app.dm), true, words);
    ASSERT_FALSE(words.lines.empty());
    // One card per cell of the sheet. For example, 2 rows by 2 columns give 4 cards, and each card
    // must carry the first word exactly once.
    const int cards = request.sheet.layout.rows * request.sheet.layout.columns;
    // The first line that holds text; its first word starts where the line starts.
    const auto line =
        std::find_if(words.lines.begin(), words.lines.end(),
                     [](const TypesetLine& l) { return !l.text.trimmed().isEmpty(); });
    ASSERT_NE(line, words.lines.end());
    // The text before the first space; for "Mr. and Mrs. Lund" this is "Mr.".
    const QString firstWord = line->text.section(QLatin1Char(' '), 0, 0);
    QList<PlacedText> firstWords;
    // The same layout is given for every card, so each card gets its own copy of the wording. Only
    // the placements of the chosen line are kept, cut down to the first word at the top-left of
    // the line's expected box.
    for (const PlacedText& p : placedTextsOf(
             request.sheet, std::vector<const TypesetLayout*>(std::size_t(cards), &words)))
        if (p.text == line->text)
            firstWords.push_back(PlacedText{firstWord, expectedTextBox(p).topLeft().toPoint(), 0,
                                            TextAlign::Left, p.font});
    // A count below `cards` means some card lacked the line; a count above it means the line text
    // occurs twice in the layout.
    ASSERT_EQ(firstWords.size(), cards);
    // With a zero offset, the words must stand in the PDF exactly where the sheet drawing placed
    // them.
    expectSheetPrinted(pdf, 1, firstWords, QPointF(0, 0));

    // Return from the print paper screen goes back to the wording screen, not to the main screen.
    print->findChild<QPushButton*>(QStringLiteral("btn_return"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(wording->isVisible()) << "the wording screen comes back";
}

TEST(PrintFlow, GoToGuestOpensTheGuestListOnThatGuestAndReturnsWhereItCameFrom) {
    TestApp app;
    app.prepareWeddingStart();
    HelpWindow help;
    MasterScreen master(*app.dm, help);
    ASSERT_TRUE(master.load());
    master.show();
    QApplication::processEvents();
    GuestList& guests = app.dm->guests;
    // The list is emptied so that it holds exactly these three guests. They are written to the
    // event's file so the guest list screen can read them when it opens.
    guests.records.clear();
    for (const char* last : {"Berg", "Cole", "Dunn"}) {
        GuestRecord g;
        g.name_line = QStringLiteral("Ms.");
        g.last_name = QString::fromLatin1(last);
        g.rebuildFullName();
        guests.records.push_back(g);
    }
    ASSERT_TRUE(GuestList_Write(*app.dm));

    // A plain widget takes the place of the calling screen: opening the guest list must hide it,
    // and closing the list must show it again.
    QWidget returnTo;
    returnTo.setObjectName(QStringLiteral("print_screen_stand_in"));
    returnTo.show();
    // The number passed in becomes the guest list's current guest, as checked below.
    master.openGuestList(&returnTo, 3);
    QApplication::processEvents();
    QWidget* list = visibleWindow("guest_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(guests.current_guest, 3);
    EXPECT_FALSE(returnTo.isVisible());
    list->close();
    QApplication::processEvents();
    EXPECT_TRUE(returnTo.isVisible());
}
