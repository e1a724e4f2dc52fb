/*
 * Drives the program's session functions in the order printing uses them, with a FakePrinter or
 * with PDF files that readPdfText reads back. Program_Load reads data/R01.000 or creates it and
 * reports any problem through the recorded UI. Program_LayoutAll lays the pages out, and
 * DataFile_Write writes the file and the ~tmp.pgm hand-over. ProgramPrint_Load reads that
 * hand-over, ProgramPrint_Counts fills in the count labels, ProgramSheetSetup chooses a side and
 * ProgramPrint_Print prints it. ExportProgramSide prints a side without the print screen, and one
 * test compares its output with the Print path's.
 */
#include "pdf_text.h"
#include "platform/fake_printer.h"
#include "platform/pdf_printer.h"
#include "qstring_print.h"
#include "state/event/event_types_get.h"
#include "state/paper/paper_startup.h"
#include "state/program/program_editor.h"
#include "state/program/program_export.h"
#include "state/program/program_print.h"
#include "test_support.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>

namespace {
struct ProgramApp : TestApp {
    // A TestApp for event type 1, named Wedding, with item_layout[10] set to 2 and a built file
    // installed; the invitation-stock test sets the program paper in that same slot.
    ProgramApp() {
        dm->config.EventTypeNumber = 1;
        dm->ensemble.item_layout[10] = 2;
        dm->eventType.name = QStringLiteral("Wedding");
        installBuilt(QStringLiteral("581204.epx"));
    }
    // Adds one guest per count, zero and negative counts included; how they count is left to the
    // code under test.
    void attending(std::initializer_list<int> counts) {
        for (int n : counts) {
            GuestRecord g;
            g.full_name = QStringLiteral("Guest");
            g.attending_event = n;
            dm->guests.records.push_back(g);
        }
    }
};

// Returns the first example, or an empty ProgramExample when there is none, so callers never index
// an empty list.
ProgramExample weddingExample(DataModule& dm) {
    const auto examples = Program_Examples(dm);
    return examples.empty() ? ProgramExample{} : examples.front();
}
} // namespace

TEST(ProgramData, AFirstStartCreatesAnEmptyProgram) {
    ProgramApp app;
    // No R01.000 exists yet, so loading reports that once and writes an empty program.
    const ProgramSession s = Program_Load(*app.dm);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("An empty Program will be created!"));
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("MISSING FILE > R01.000"));
    // The written file parses back cleanly to a default Program.
    const ProgramReadResult read =
        parseProgram(QString::fromUtf8(app.read(QStringLiteral("data/R01.000"))));
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.program, Program{});
    // The hand-over holds the cover's three title lines and two empty pages.
    const auto pages = parseHandover(QString::fromUtf8(app.read(QStringLiteral("~tmp.pgm"))));
    ASSERT_TRUE(pages);
    ASSERT_EQ((*pages)[0].size(), 3u);
    for (const ProgramLine& line : (*pages)[0])
        EXPECT_EQ(line.code, ProgramAlign::Center);
    EXPECT_TRUE((*pages)[1].empty() && (*pages)[2].empty());
    EXPECT_EQ(s.program, Program{});
}

TEST(ProgramData, ADamagedFileIsKeptBeforeWhatWasReadIsSaved) {
    ProgramApp app;
    const QByteArray damaged = "7\r\n1 9\r\n0 0\r\n0\r\n";
    app.write(QStringLiteral("data/R01.000"), damaged);
    const ProgramSession s = Program_Load(*app.dm);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    const auto& m = app.ui.messages[0];
    EXPECT_EQ(m.title, QStringLiteral("MODULE: Program > DataFile_Read"));
    EXPECT_TRUE(m.text.contains(QStringLiteral("line 2"))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("R01.000.damaged"))) << m.text.toStdString();
    // The damaged file is copied byte for byte to R01.000.damaged before R01.000 is rewritten.
    EXPECT_EQ(app.read(QStringLiteral("data/R01.000.damaged")), damaged);
    // What was read before the damage is kept and the file is whole again.
    EXPECT_EQ(s.program.coverTitle, 7);
    const ProgramReadResult again =
        parseProgram(QString::fromUtf8(app.read(QStringLiteral("data/R01.000"))));
    EXPECT_FALSE(again.damaged);
    EXPECT_EQ(again.program.coverTitle, 7);
}

TEST(ProgramData, AFailedHandOverStopsPrinting) {
    ProgramApp app;
    FakePrinter printer;
    app.dm->printer = &printer;
    ProgramSession s = Program_Load(*app.dm);
    s.program = weddingExample(*app.dm).program;
    Program_LayoutAll(*app.dm, s);
    // A good write first, so the hand-over exists to be replaced.
    ASSERT_TRUE(DataFile_Write(*app.dm, s));
    // The hand-over's place is taken by a folder: the write fails and says so.
    QFile::remove(app.path(QStringLiteral("~tmp.pgm")));
    QDir().mkpath(app.path(QStringLiteral("~tmp.pgm")));
    // Cleared so the count below covers only the failing write.
    app.ui.clear();
    EXPECT_FALSE(DataFile_Write(*app.dm, s));
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("PROGRAM NOT SAVED")), 1);
    // A hand-over that cannot be read prints nothing.
    app.ui.clear();
    // The failure shows up when the hand-over is read: pagesRead stays false and one PRINT PROGRAM
    // message is shown.
    ProgramPrintSession p = ProgramPrint_Load(*app.dm, 1);
    EXPECT_FALSE(p.pagesRead);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("PRINT PROGRAM")), 1);
    EXPECT_FALSE(ProgramPrint_Print(*app.dm, p));
    // Print refuses before any document is begun.
    EXPECT_EQ(printer.documentsBegun, 0);
}

TEST(ProgramPrinting, CountsAndTheirAdvisories) {
    // Zero and negative attendance add nothing, one copy takes the singular Sheet and Program, and
    // with nobody attending one copy is still offered, along with an advisory.
    const struct {
        std::vector<int> attending;
        const char* tote;
        const char* sheets;
        const char* programs;
        int offered;
    } cases[] = {
        {{100, 20}, "Attending Wedding:  120", "You need 120 Sheets", " 120 Programs", 120},
        {{1, -4, 0}, "Attending Wedding:  1", "You need 1 Sheet", " 1 Program", 1},
        {{}, "Attending Wedding:  0", "You need 0 Sheets", " 0 Programs", 1},
    };
    for (const auto& c : cases) {
        ProgramApp app;
        FakePrinter printer;
        app.dm->printer = &printer;
        for (int n : c.attending)
            app.attending({n});
        // Loaded first so that the program and its hand-over exist for the print session.
        ProgramSession s = Program_Load(*app.dm);
        ProgramPrintSession p = ProgramPrint_Load(*app.dm, 1);
        ProgramPrint_Counts(*app.dm, p);
        // Labels are compared exactly, including the two blanks after the colon and the programs
        // label's leading blank.
        EXPECT_EQ(p.tote, QString::fromLatin1(c.tote));
        EXPECT_EQ(p.sheetsLabel, QString::fromLatin1(c.sheets));
        EXPECT_EQ(p.programsLabel, QString::fromLatin1(c.programs));
        app.ui.clear();
        // The fake dialog is set to the expected count, and the check after printing compares it
        // with the count recorded when the dialog was shown.
        printer.behaviour.dialog.copies = c.offered;
        EXPECT_TRUE(ProgramPrint_Print(*app.dm, p));
        EXPECT_EQ(printer.copiesWhenDialogShown, c.offered);
        EXPECT_EQ(app.ui.countTitled(QStringLiteral("PROGRAMS PRINT COUNT ADVISORY")),
                  c.attending.empty() ? 1 : 0);
    }
}

TEST(ProgramPrinting, AnUnusuallyLargeCountIsAskedAbout) {
    ProgramApp app;
    FakePrinter printer;
    app.dm->printer = &printer;
    // 2 + 9000 = 9002 programs, far above the usual count.
    app.attending({2, 9000});
    Program_Load(*app.dm);
    ProgramPrintSession p = ProgramPrint_Load(*app.dm, 0);
    ProgramPrint_Counts(*app.dm, p);
    printer.behaviour.dialog.copies = 9002;
    // The queued answer No stops printing before any document is begun; the answer Yes then prints
    // one document.
    app.ui.answerNext(MsgAnswer::No);
    EXPECT_FALSE(ProgramPrint_Print(*app.dm, p));
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("PROGRAMS PRINT COUNT")), 1);
    EXPECT_EQ(printer.documentsBegun, 0);
    app.ui.answerNext(MsgAnswer::Yes);
    EXPECT_TRUE(ProgramPrint_Print(*app.dm, p));
    EXPECT_EQ(printer.documentsBegun, 1);
}

// A wedding program printed to PDF, the cover and then the inside pages, read back.
TEST(ProgramPrinting, AWeddingProgramPrintsFrontAndBackAtItsPlaces) {
    ProgramApp app;
    EventRecord& e = app.dm->event;
    // Full names for both and two location lines, which the cover reads.
    e[EventField::BGN] = QStringLiteral("Eleanor");
    e[EventField::BMN] = QStringLiteral("Catherine");
    e[EventField::BSN] = QStringLiteral("Whitfield");
    e[EventField::GGN] = QStringLiteral("Samuel");
    e[EventField::GMN] = QStringLiteral("Alexander");
    e[EventField::GSN] = QStringLiteral("Okafor");
    e[EventField::WL0] = QStringLiteral("Harbourview Chapel");
    e[EventField::WL1] = QStringLiteral("Port Amberley");
    app.attending({1});
    ProgramSession s = Program_Load(*app.dm);
    s.program = weddingExample(*app.dm).program;
    ASSERT_EQ(s.program.page(1).title, QStringLiteral("Order of Service"));
    Program_LayoutAll(*app.dm, s);
    // The example fits its pages without reaching a floor or letting a line run too wide.
    EXPECT_FALSE(s.full[0] || s.full[1] || s.full[2]);
    EXPECT_FALSE(s.tooWide[1] || s.tooWide[2]);
    ASSERT_TRUE(DataFile_Write(*app.dm, s));

    QTemporaryDir out;
    // Setting ORVELLA_KEEP_TEST_PDF keeps the PDFs and prints where they are.
    out.setAutoRemove(qEnvironmentVariableIsEmpty("ORVELLA_KEEP_TEST_PDF"));
    if (!out.autoRemove())
        std::printf("PDFs in %s\n", qPrintable(out.path()));
    PdfPrinter pdf(out.filePath(QStringLiteral("front.pdf")));
    app.dm->printer = &pdf;
    // Starting from the cover page selects the front side, as asserted after the counts.
    ProgramPrintSession p = ProgramPrint_Load(*app.dm, kProgramCoverPage);
    ProgramPrint_Counts(*app.dm, p);
    ASSERT_EQ(p.side, kProgramFront);
    ASSERT_TRUE(ProgramPrint_Print(*app.dm, p));
    // The same printer writes the back to a second file once ProgramSheetSetup has switched the
    // side.
    pdf.setFilePath(out.filePath(QStringLiteral("back.pdf")));
    ProgramSheetSetup(*app.dm, p, kProgramBack);
    ASSERT_TRUE(ProgramPrint_Print(*app.dm, p));

    const PdfText front = readPdfText(out.filePath(QStringLiteral("front.pdf")));
    ASSERT_TRUE(front.error.isEmpty()) << front.error.toStdString();
    ASSERT_EQ(front.pageCount(), 1);
    EXPECT_NEAR(front.pageSizes[0].width(), 792, 1); // Letter across
    // The cover's lines are centred in its text area, 6 to 10.5 inches across.
    for (const char* word : {"Marriage", "Harbourview", "Amberley"}) {
        const auto w = front.word(QString::fromLatin1(word));
        ASSERT_TRUE(w) << word;
        EXPECT_GT(w->box.left(), 6.0 * 72);
        EXPECT_LT(w->box.right(), 10.5 * 72);
    }
    const auto marriage = *front.word(QStringLiteral("Marriage"));
    // 8.25 inches is the middle of the 6-to-10.5-inch area.
    EXPECT_NEAR(marriage.box.center().x(), 8.25 * 72, 1.0);
    // The names come above the location lines.
    EXPECT_LT(front.word(QStringLiteral("Eleanor"))->box.top(),
              front.word(QStringLiteral("Harbourview"))->box.top());

    const PdfText back = readPdfText(out.filePath(QStringLiteral("back.pdf")));
    ASSERT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    ASSERT_EQ(back.pageCount(), 1);
    // Items end flush at the text area's right edge less the page margin: the leaders
    // line up. The service page on the left half, the party page on the right.
    const double serviceRight = (0.5 + 4.5) * 72 - 72 * 0.05;
    const double partyRight = (5.5 + 0.5 + 4.5) * 72 - 72 * 0.05;
    for (const char* word : {"Voluntary", "Rondeau", "Joy"})
        EXPECT_NEAR(back.word(QString::fromLatin1(word))->box.right(), serviceRight, 1.5) << word;
    for (const char* word : {"Marlowe", "Brandt", "Carrow"})
        EXPECT_NEAR(back.find(QString::fromLatin1(word)).last().box.right(), partyRight, 1.5)
            << word;
    const auto heading = back.word(QStringLiteral("Processional"));
    ASSERT_TRUE(heading);
    // Headings start at the area's left edge plus the page margin.
    EXPECT_NEAR(heading->box.left(), (0.5 + 0.05) * 72, 1.0);
    EXPECT_NEAR(back.word(QStringLiteral("Officiant"))->box.left(), (6.0 + 0.05) * 72, 1.0);
    // Nothing below the pages' bottom margin.
    for (const PdfWord& w : back.words)
        EXPECT_LT(w.box.bottom(), 8.0 * 72) << w.text.toStdString();
}

// On invitation stock: the cover in the invitation's wording area, the inside pages on
// the halves of the same card. The shipped invitations are too small to fold into a
// program, so the program falls back to plain paper there and says so.
TEST(ProgramPrinting, OnInvitationStockTheCoverFollowsTheInvitationLayout) {
    ProgramApp app;
    for (const char* name : {"581204.ldr", "581204.pmf"})
        app.installBuilt(QString::fromLatin1(name));
    EventTypes_Get(*app.dm);
    // Event types and paper stock are loaded so that the invitation's layout is known.
    PaperStock_Load(*app.dm, true);
    app.dm->ensemble.item_layout[10] = ProgramPaper::InvitationStock;
    app.ui.clear();
    // The installed invitation cannot carry the program, so Letter is chosen and one PROGRAM PAPER
    // message is shown.
    EXPECT_EQ(Program_Load(*app.dm).option, ProgramPaper::Letter);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("PROGRAM PAPER")), 1);

    // A folding invitation, one up: 10 by 7 inches on a Letter sheet across.
    Layout folding;
    folding.layout_name = QStringLiteral("Folding Invitation");
    folding.sheet_width = 11;
    folding.sheet_height = 8.5;
    folding.rows = 1;
    folding.columns = 1;
    // The card lies centred on the sheet: (11 - 10) / 2 = 0.5 inch across and (8.5 - 7) / 2 = 0.75
    // inch down.
    folding.card_width = 10;
    folding.card_height = 7;
    TextArea area;
    area.area_left = 5.5;
    area.area_top = 0.75;
    area.area_width = 4;
    area.area_height = 5.5;
    folding.areas = {area};
    *app.dm->paper.slot(1) = folding;
    app.dm->event[EventField::BGN] = QStringLiteral("Eleanor");
    app.dm->event[EventField::GGN] = QStringLiteral("Samuel");
    app.attending({1});
    app.ui.clear();
    ProgramSession s = Program_Load(*app.dm);
    EXPECT_EQ(s.option, ProgramPaper::InvitationStock);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("PROGRAM PAPER")), 0);
    s.program = weddingExample(*app.dm).program;
    s.program.nameForm = 0;
    s.program.withDate = false;
    Program_LayoutAll(*app.dm, s);
    EXPECT_FALSE(s.full[1] || s.full[2] || s.tooWide[1] || s.tooWide[2]);
    ASSERT_TRUE(DataFile_Write(*app.dm, s));
    // The cover uses the 4 by 5.5-inch wording area with a 180-twip margin; an inside page is half
    // the card less half an inch on each side (4 inches) by the card height less an inch (6
    // inches), with the 72-twip margin.
    EXPECT_EQ(programGeometry(*app.dm, s, 0), (ProgramPageGeometry{5760, 7920, 180}));
    EXPECT_EQ(programGeometry(*app.dm, s, 1), (ProgramPageGeometry{5760, 8640, 72}));

    QTemporaryDir out;
    out.setAutoRemove(qEnvironmentVariableIsEmpty("ORVELLA_KEEP_TEST_PDF"));
    if (!out.autoRemove())
        std::printf("PDFs in %s\n", qPrintable(out.path()));
    PdfPrinter pdf(out.filePath(QStringLiteral("front.pdf")));
    app.dm->printer = &pdf;
    ProgramPrintSession p = ProgramPrint_Load(*app.dm, kProgramCoverPage);
    ProgramPrint_Counts(*app.dm, p);
    ASSERT_TRUE(p.sheet);
    EXPECT_EQ(p.sheet->itemName, QStringLiteral("Cover > Folding Invitation Stock"));
    ASSERT_TRUE(ProgramPrint_Print(*app.dm, p));
    pdf.setFilePath(out.filePath(QStringLiteral("back.pdf")));
    ProgramSheetSetup(*app.dm, p, kProgramBack);
    EXPECT_EQ(p.sheet->itemName, QStringLiteral("Insert > Folded Plain Paper to match Cover"));
    ASSERT_TRUE(ProgramPrint_Print(*app.dm, p));

    // The card lies centred on the sheet: half an inch in, three quarters down.
    const PdfText front = readPdfText(out.filePath(QStringLiteral("front.pdf")));
    ASSERT_TRUE(front.error.isEmpty()) << front.error.toStdString();
    const auto marriage = front.word(QStringLiteral("Marriage"));
    ASSERT_TRUE(marriage);
    // Card offset 0.5 + area left 5.5 + half of the 4-inch area width.
    EXPECT_NEAR(marriage->box.center().x(), (0.5 + 5.5 + 2.0) * 72, 1.0);
    const PdfText back = readPdfText(out.filePath(QStringLiteral("back.pdf")));
    ASSERT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    // Page 1 starts at the card offset plus the half-inch inset plus the margin; page 2 starts one
    // half card, 5 inches, further on.
    EXPECT_NEAR(back.word(QStringLiteral("Prelude"))->box.left(), (0.5 + 0.5 + 0.05) * 72, 1.0);
    EXPECT_NEAR(back.word(QStringLiteral("Officiant"))->box.left(), (0.5 + 5 + 0.5 + 0.05) * 72,
                1.0);
    // Items on page 1 end at the half card's right edge less the inset and the margin.
    EXPECT_NEAR(back.word(QStringLiteral("Rondeau"))->box.right(), (0.5 + 5 - 0.5 - 0.05) * 72,
                1.5);
    // Nothing falls below the card's bottom less its half-inch inset.
    for (const PdfWord& w : back.words)
        EXPECT_LT(w.box.bottom(), (0.75 + 7 - 0.5) * 72) << w.text.toStdString();
}

// The command line prints each side exactly where the printing screen's Print puts it:
// the same page, turned the same way, every word at the same place.
TEST(ProgramPrinting, TheCommandLinePrintsWhatThePrintButtonPrints) {
    // Both plain-paper options, each in a fresh app.
    for (int option : {ProgramPaper::Letter, ProgramPaper::CutLetter}) {
        ProgramApp app;
        app.dm->eventType.ItemSwitches[10] = 1;
        app.dm->ensemble.item_layout[10] = option;
        app.dm->event[EventField::BGN] = QStringLiteral("Eleanor");
        app.dm->event[EventField::GGN] = QStringLiteral("Samuel");
        app.attending({1});
        ProgramSession s = Program_Load(*app.dm);
        s.program = weddingExample(*app.dm).program;
        Program_LayoutAll(*app.dm, s);
        ASSERT_TRUE(DataFile_Write(*app.dm, s));
        QTemporaryDir out;
        for (int side : {kProgramFront, kProgramBack}) {
            const QString screen = out.filePath(QStringLiteral("screen.pdf"));
            const QString exported = out.filePath(QStringLiteral("exported.pdf"));
            PdfPrinter pdf(screen);
            app.dm->printer = &pdf;
            ProgramPrintSession p = ProgramPrint_Load(*app.dm, kProgramCoverPage);
            ProgramPrint_Counts(*app.dm, p);
            // Sets the side the way the print screen does before Print.
            ProgramSheetSetup(*app.dm, p, side);
            ASSERT_TRUE(ProgramPrint_Print(*app.dm, p));
            // A fresh printer, as the command line has, still upright.
            PdfPrinter fresh(exported);
            app.dm->printer = &fresh;
            // The bool chooses the side: true prints the back.
            const ExportResult r = ExportProgramSide(*app.dm, side == kProgramBack);
            ASSERT_TRUE(r.ok) << r.error.toStdString();

            const PdfText a = readPdfText(screen);
            const PdfText b = readPdfText(exported);
            ASSERT_TRUE(a.error.isEmpty() && b.error.isEmpty());
            // Same page sizes and the same words in the same order, each within half a point; the
            // page is landscape on both paths.
            ASSERT_EQ(a.pageSizes, b.pageSizes) << option << " side " << side;
            EXPECT_GT(b.pageSizes[0].width(), b.pageSizes[0].height());
            ASSERT_EQ(a.words.size(), b.words.size()) << option << " side " << side;
            for (qsizetype i = 0; i < a.words.size(); ++i) {
                EXPECT_EQ(a.words[i].text, b.words[i].text);
                EXPECT_NEAR(a.words[i].box.left(), b.words[i].box.left(), 0.5);
                EXPECT_NEAR(a.words[i].box.top(), b.words[i].box.top(), 0.5);
            }
        }
    }
}

// A program typed from scratch is centred on its page and spaced in groups at once.
TEST(ProgramData, ANewProgramLooksRightWithoutTickingAnything) {
    ProgramApp app;
    ProgramSession s = Program_Load(*app.dm);
    ProgramPage& page = s.program.page(1);
    page.title = QStringLiteral("Order of Service");
    for (const char* head : {"Prelude", "Vows", "Recessional"})
        page.headings.push_back(ProgramHeading{QString::fromLatin1(head), false, {}});
    // Fits page 1 only; recorded[1] then holds the title and three heading lines, with no leaders
    // since no heading has items.
    FitPage(*app.dm, s, 1, false);
    const std::vector<ProgramLine>& lines = s.recorded[1];
    ASSERT_EQ(lines.size(), 4u);
    const ProgramPageGeometry g = programGeometry(*app.dm, s, 1);
    // Centred: as much room above the title as below the last heading, give or take a line.
    const int above = lines.front().y;
    const int below = g.height - lines.back().y;
    EXPECT_GT(above, g.height / 4);
    EXPECT_NEAR(above, below, g.height / 8);
    // Spaced: headings stand well over a line apart (a 10-point line is 200 twips).
    EXPECT_GT(lines[2].y - lines[1].y, 1.5 * lines[1].size * 20);
    // Three headings come nowhere near filling the page.
    EXPECT_FALSE(s.full[1]);
}
