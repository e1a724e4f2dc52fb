/*
 * Runs the program printing screen from a ProgramPrintSession. ProgramPrint_Load reads the pages
 * from the editor's hand-over file, prepares the artwork and sets up the sheet for the side
 * matching the editor's page. ProgramPrint_Counts derives the copy count and labels from the guest
 * list. Print and TestPrint check the printer, turn it to the sheet's shape and then call
 * Print_ProgramSheet, which places the text with the printer's own measurements and draws. Every
 * print path first requires both a sheet and pagesRead. dm.print.TestPrintMode and PrinterOK are
 * set around each print.
 */
#include "state/program/program_print.h"

#include "platform/num_text.h"
#include "platform/printer.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/diagnostics_tell.h"
#include "state/printer_checks.h"
#include "state/program/program_editor.h"

#include <cmath>
#include <QDir>

ProgramPrintSession ProgramPrint_Load(DataModule& dm, int editorPage) {
    ProgramPrintSession s;
    Diagnostics notes;
    s.option = usableProgramOption(dm.ensemble.item_layout[10], dm.paper, notes);
    const QString path = programHandoverPath(dm);
    const auto text = readTextFile(path);
    QString error;
    // A missing file and a parse error both leave pagesRead false, differing only in the message
    // text. The artwork and sheet are still set up, but no print path will run.
    const auto pages = text ? parseHandover(*text, &error) : std::nullopt;
    if (pages) {
        s.pages = *pages;
        s.pagesRead = true;
    } else {
        dm.ui.message(QStringLiteral("The typeset program could not be read from") + kCr +
                          QDir::toNativeSeparators(path) + kCr +
                          (text ? error : QStringLiteral("The file is missing.")) + kCr + kCr +
                          QStringLiteral("Return to the program editor and press Print again."),
                      QStringLiteral("PRINT PROGRAM"), MsgIcon::Exclamation);
    }
    s.artwork = Program_PrepareArtwork(dm, s.option);
    // The cover page maps to the front; any other page maps to the back.
    ProgramSheetSetup(dm, s, editorPage == kProgramCoverPage ? kProgramFront : kProgramBack);
    return s;
}

void ProgramSheetSetup(DataModule& dm, ProgramPrintSession& s, int side) {
    s.side = side;
    Diagnostics diagnostics;
    s.sheet = programSheet(s.option, side, dm.paper, diagnostics);
    Diagnostics_Tell(dm.ui, diagnostics);
}

// The labels use the singular only for a count of 1; for example, 3 gives "3 Sheets" and "3
// Programs". An unnamed event type is shown as "Event".
void ProgramPrint_Counts(DataModule& dm, ProgramPrintSession& s) {
    s.count = programCopyCount(dm.guests);
    const QString type = dm.eventType.name.isEmpty() ? QStringLiteral("Event") : dm.eventType.name;
    s.tote = QStringLiteral("Attending ") + type + QStringLiteral(": ") + numText(qint64(s.count));
    s.sheetsLabel = QStringLiteral("You need") + numText(qint64(s.count)) +
                    (s.count == 1 ? QStringLiteral(" Sheet") : QStringLiteral(" Sheets"));
    s.programsLabel = numText(qint64(s.count)) +
                      (s.count == 1 ? QStringLiteral(" Program") : QStringLiteral(" Programs"));
}

std::vector<TypesetLayout> ProgramPrint_Placed(DataModule& dm, const ProgramPrintSession& s,
                                               TextMeasure& measure) {
    // Both are needed to place anything, so either missing gives no placed pages.
    if (!s.sheet || !s.pagesRead)
        return {};
    return placeProgramSheet(*s.sheet, s.pages, programLettering(dm), measure);
}

bool Print_ProgramSheet(DataModule& dm, const ProgramPrintSession& s, int copies, bool testPrint) {
    if (!s.sheet || !s.pagesRead || !dm.printer)
        return false;
    Printer& printer = *dm.printer;
    BusyGuard busy(dm.ui);
    // When the device makes copies, one sheet is sent with the count set on the device. Otherwise
    // the device is set to 1 and the sheet is drawn once per copy. For example, 5 copies without
    // device copies gives 5 pages in one document.
    const bool deviceCopies = printer.deviceMakesCopies();
    // A count below 1 is raised to 1.
    copies = std::max(1, copies);
    printer.setCopies(deviceCopies ? copies : 1);
    if (!printer.beginDocument(QStringLiteral("Event Program"))) {
        dm.ui.message(printer.lastError(), QStringLiteral("Printing Problem"),
                      MsgIcon::Exclamation);
        return false;
    }
    Canvas* canvas = printer.canvas();
    // Centring, flush-right items and leaders are measured on the printer itself.
    CanvasTextMeasure measure(*canvas);
    const std::vector<TypesetLayout> placed = ProgramPrint_Placed(dm, s, measure);
    ProgramSheetOptions options;
    options.testPrint = testPrint;
    // The shifts last measured by CheckOrient or GetPrinterShiftAndOrientation are rounded to
    // whole device units.
    options.deviceOffset =
        QPoint(int(std::lround(dm.print.PrinterShiftX)), int(std::lround(dm.print.PrinterShiftY)));
    const int sends = deviceCopies ? 1 : copies;
    for (int i = 0; i < sends; ++i) {
        if (i > 0)
            printer.newPage();
        drawProgramSheet(*canvas, *s.sheet, placed, options, s.artwork);
    }
    if (!printer.endDocument()) {
        dm.ui.message(printer.lastError(), QStringLiteral("Printing Problem"),
                      MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void ProgramPrint_SetOrientation(DataModule& dm, const ProgramPrintSession& s) {
    if (!s.sheet)
        return;
    const Layout& l = s.sheet->layout;
    // A sheet wider than it is tall sets 0, which means landscape; otherwise 1, which means
    // portrait. Mode 1 then applies Letter and that orientation and measures the margins for it.
    dm.print.OrientationMode = l.sheet_width > l.sheet_height ? 0 : 1;
    GetPrinterShiftAndOrientation(dm, 1);
}

bool ProgramPrint_Print(DataModule& dm, ProgramPrintSession& s) {
    if (!s.sheet || !s.pagesRead)
        return false;
    if (!dm.printer || !dm.printer->available()) {
        CheckOrient(dm); // says that there is no printer
        return false;
    }
    if (!PrinterPaperSize(dm))
        return false;
    int count = s.count;
    // With no attendance count, the dialog starts at one copy and the user is told why.
    if (count <= 0) {
        count = 1;
        dm.ui.message(QStringList{QStringLiteral("You have not marked your Guest List with the"),
                                  QStringLiteral("number of Guests attending the event. You can"),
                                  QStringLiteral("return to the Guest List and mark those guests"),
                                  QStringLiteral("who have responded and enter the number"),
                                  QStringLiteral("attending so you have an accurate count."),
                                  QString(),
                                  QStringLiteral("Or simply select the number of copies you need"),
                                  QStringLiteral("in the following Printer Dialog.")}
                          .join(kCr),
                      QStringLiteral("PROGRAMS PRINT COUNT ADVISORY"), MsgIcon::Information);
    }
    dm.printer->useDefaultPrinter();
    dm.printer->setCopies(count);
    if (!dm.printer->printDialog())
        return false; // cancelled: nothing is said
    // The dialog's count, at least 1, is what prints; above kLargeProgramCount any answer other
    // than Yes cancels.
    const int copies = std::max(1, dm.printer->dialogResult().copies);
    if (copies > kLargeProgramCount &&
        dm.ui.message(QStringLiteral("You are about to print") + numText(qint64(copies)) +
                          QStringLiteral(" programs, one sheet each.") + kCr +
                          QStringLiteral("Check the attendance counts in the Guest List if that "
                                         "is more than you expected.") +
                          kCr + kCr + QStringLiteral("Print them all?"),
                      QStringLiteral("PROGRAMS PRINT COUNT"), MsgIcon::Question,
                      MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // PrinterOK is set before turning the printer, and GetPrinterShiftAndOrientation never clears
    // it.
    dm.print.PrinterOK = true;
    ProgramPrint_SetOrientation(dm, s);
    const bool printed = Print_ProgramSheet(dm, s, copies, false);
    // TestPrintMode is cleared whether or not printing succeeded.
    dm.print.TestPrintMode = false;
    return printed;
}

bool ProgramPrint_TestPrint(DataModule& dm, ProgramPrintSession& s) {
    if (!s.sheet || !s.pagesRead)
        return false;
    if (!dm.printer || !dm.printer->available()) {
        CheckOrient(dm);
        return false;
    }
    if (!PrinterPaperSize(dm))
        return false;
    // A test print is one copy with no print dialog. TestPrintMode is set only for its duration.
    dm.print.TestPrintMode = true;
    dm.print.PrinterOK = true;
    ProgramPrint_SetOrientation(dm, s);
    const bool printed = Print_ProgramSheet(dm, s, 1, true);
    dm.print.TestPrintMode = false;
    return printed;
}
