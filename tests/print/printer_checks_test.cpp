/*
 * Tests the printer checks against a fake printer whose behaviour each test sets. CheckOrient
 * measures the unprintable-margin shifts and validates paper and orientation. PrinterPaperSize
 * asks for Letter. GetPrinterShiftAndOrientation applies a job's orientation, and PrinterSetup_Run
 * wraps the setup dialog. Results are read from the data module's print state, the fake's recorded
 * settings and the messages the test app collects. CheckFixture points the data module at its
 * printer and sets IsNTFamily true for every test.
 */
#include "platform/fake_printer.h"
#include "state/printer_checks.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {
struct CheckFixture {
    explicit CheckFixture(FakePrinter::Behaviour b = {}) : printer(b) {
        app.dm->printer = &printer;
        app.dm->shell.IsNTFamily = true;
    }
    TestApp app;
    FakePrinter printer;
    DataModule& dm() { return *app.dm; }
};
} // namespace

TEST(PrinterChecks, CheckOrientMeasuresEachAxisByItsOwnResolution) {
    struct Case {
        const char* name;
        int offsetX, offsetY, dpiX, dpiY;
        double shiftX, shiftY;
    };
    // Each shift is minus the offset in inches, in twips: 150 / 600 × 1440 = 360 gives -360, and
    // 100 / 300 × 1440 = 480 gives -480, each axis using its own resolution.
    const Case cases[] = {
        {"no unprintable margin", 0, 0, 600, 600, 0, 0},
        {"a quarter inch at 600 dpi", 150, 150, 600, 600, -360, -360},
        {"unequal offsets and resolutions", 150, 100, 600, 300, -360, -480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrinter::Behaviour b;
        b.offsetPixelsX = c.offsetX;
        b.offsetPixelsY = c.offsetY;
        b.dpiX = c.dpiX;
        b.dpiY = c.dpiY;
        CheckFixture f(b);
        CheckOrient(f.dm());
        EXPECT_TRUE(f.dm().print.PrinterOK);
        EXPECT_DOUBLE_EQ(f.dm().print.PrinterShiftX, c.shiftX);
        EXPECT_DOUBLE_EQ(f.dm().print.PrinterShiftY, c.shiftY);
        EXPECT_TRUE(f.app.ui.messages.empty());
    }
}

TEST(PrinterChecks, ADriverThatKeepsLandscapeIsRefusedButStillMeasured) {
    FakePrinter::Behaviour b;
    b.keepsLandscape = true;
    CheckFixture f(b);
    // The driver keeps the page landscape, so the check fails. The shift is still measured from
    // the default behaviour's offset, giving -360.
    CheckOrient(f.dm());
    EXPECT_FALSE(f.dm().print.PrinterOK);
    EXPECT_DOUBLE_EQ(f.dm().print.PrinterShiftX, -360);
    ASSERT_EQ(f.app.ui.messages.size(), 2u);
    EXPECT_EQ(f.app.ui.messages[0].title, QStringLiteral("PRINTER PAPER SETTINGS"));
    // The paper-size line and the orientation line share one critical message, each ending in CR
    // LF. A separate advisory follows.
    EXPECT_EQ(f.app.ui.messages[0].text,
              QStringLiteral("You must set your printer to LTR paper size!\r\n"
                             "You must set your printer to PORTRAIT orientation!\r\n"));
    EXPECT_EQ(f.app.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.app.ui.messages[1].title, QStringLiteral("PRINTER ADVISORY"));
}

TEST(PrinterChecks, NoPrinterOrNoResolutionIsAnErrorNotADivisionByZero) {
    struct Case {
        const char* name;
        bool installed;
        int dpiX;
    };
    for (const Case& c : {Case{"no printer", false, 600}, Case{"no resolution", true, 0}}) {
        SCOPED_TRACE(c.name);
        FakePrinter::Behaviour b;
        b.installed = c.installed;
        b.dpiX = c.dpiX;
        CheckFixture f(b);
        // A marker value shows whether CheckOrient wrote the shifts; it must stay at -99 when
        // there is no printer or the resolution is 0.
        f.dm().print.PrinterShiftX = -99;
        CheckOrient(f.dm());
        EXPECT_FALSE(f.dm().print.PrinterOK);
        EXPECT_DOUBLE_EQ(f.dm().print.PrinterShiftX, -99) << "the shifts stay as they were";
        ASSERT_EQ(f.app.ui.messages.size(), 1u);
        // The title ends with the routine's name, and the icon is an exclamation, not the critical
        // icon used for wrong paper settings.
        EXPECT_TRUE(f.app.ui.messages[0].title.endsWith(QStringLiteral(" in CheckOrient")));
        EXPECT_EQ(f.app.ui.messages[0].icon, MsgIcon::Exclamation);
    }
}

TEST(PrinterChecks, PaperSizeRefusalNamesTheSizeTheDriverKept) {
    FakePrinter::Behaviour b;
    b.refusesLetter = true;
    CheckFixture f(b);
    EXPECT_FALSE(PrinterPaperSize(f.dm()));
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    // The title carries the paper code the fake reports keeping.
    EXPECT_EQ(f.app.ui.messages[0].title, QStringLiteral("PRINTER PAPER SIZE 9 ERROR"));

    // A default fake accepts Letter, so the check passes with no message.
    CheckFixture ok;
    EXPECT_TRUE(PrinterPaperSize(ok.dm()));
    EXPECT_TRUE(ok.app.ui.messages.empty());
}

TEST(PrinterChecks, ApplyingTheJobsOrientationLeavesItWhenTheJobHasNone) {
    struct Case {
        int orientationMode;
        PageOrientation after;
    };
    // Mode 1 turns the page portrait; -1 and 0 leave the landscape set just before the call.
    for (const Case& c : {Case{-1, PageOrientation::Landscape}, Case{1, PageOrientation::Portrait},
                          Case{0, PageOrientation::Landscape}}) {
        CheckFixture f;
        f.printer.setOrientation(PageOrientation::Landscape);
        f.printer.setPaperSize(PaperCode::A4);
        f.dm().print.OrientationMode = c.orientationMode;
        GetPrinterShiftAndOrientation(f.dm(), 1);
        EXPECT_EQ(f.printer.orientation(), c.after) << c.orientationMode;
        // In every case the paper comes back as Letter and the Y shift is measured, -360 with the
        // default fake.
        EXPECT_EQ(f.printer.paperSize(), PaperCode::Letter);
        EXPECT_DOUBLE_EQ(f.dm().print.PrinterShiftY, -360);
    }
}

TEST(PrinterChecks, PrinterSetupShowsLetterAndSaysWhatBecomesOfAnotherPaper) {
    struct Case {
        const char* name;
        bool accepts;
        int picked; // 0: the user leaves the paper shown
        int told;   // messages about the paper
    };
    const Case cases[] = {
        {"Letter kept", true, 0, 0},
        {"A4 picked", true, PaperCode::A4, 1},
        {"Legal picked", true, PaperCode::Legal, 1},
        {"cancelled", false, PaperCode::A4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrinter::Behaviour b;
        b.dialogAccepts = c.accepts;
        b.setupPaper = c.picked;
        CheckFixture f(b);
        // The fake starts on A4, yet the dialog must open showing Letter.
        f.printer.setPaperSize(PaperCode::A4); // where the system's settings left it
        EXPECT_EQ(PrinterSetup_Run(f.dm()), c.accepts);
        EXPECT_EQ(f.printer.paperWhenSetupShown, PaperCode::Letter);
        // Picking A4 or Legal gives one paper-size message saying it was set back to Letter;
        // keeping Letter or cancelling gives none.
        EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("PRINTER PAPER SIZE")), c.told);
        if (c.told > 0) {
            EXPECT_TRUE(f.app.ui.messages[0].text.contains(QStringLiteral("set back to Letter")));
        }
        // Whatever the outcome, cancel included, the printer is left on Letter.
        EXPECT_EQ(f.printer.paperSize(), PaperCode::Letter) << "the program prints on Letter";
    }
}
