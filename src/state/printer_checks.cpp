/*
 * Checks the shared printer for Letter paper and records its margin shifts in dm.print, where
 * printing reads them as the drawing offset. Each public function gets its printer through
 * usablePrinter, which is null both when there is no printer object and when the one there is not
 * available. Failures are reported through failure, which ends the busy state before the message
 * is shown. CheckOrient is the full check and the only one that sets PrinterOK. PrinterSetup_Run
 * ends by calling it, so the paper and orientation are forced again after the user's dialog.
 */
#include "state/printer_checks.h"

#include "platform/paper_sizes.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "state/data_module.h"

namespace {
const QString kNoPrinter = QStringLiteral("No printer is installed");

QString checkFailureText() {
    return QStringLiteral("This error may be due to:\r\n"
                          "1) No printer connected\r\n"
                          "2) No or Bad printer driver\r\n"
                          "3) Bad Font or Windows font manager problem");
}

// The busy state is ended first, so a failure never leaves the UI busy. The message title is the
// description followed by the name of the calling function passed in where.
void failure(DataModule& dm, const QString& description, const char* where, const QString& text) {
    dm.ui.busy(false);
    dm.ui.message(text, description + QString::fromLatin1(where), MsgIcon::Exclamation);
}

Printer* usablePrinter(DataModule& dm) {
    return dm.printer && dm.printer->available() ? dm.printer : nullptr;
}

// The shifts of the printer's margins; false when the device reports no resolution.
bool measureShift(DataModule& dm, Printer& printer) {
    // The shifts are stored only when the conversion succeeds; on failure the shifts measured last
    // stay in dm.print.
    const auto shift = printerShiftOf(printer.physicalOffsetX(), printer.physicalOffsetY(),
                                      printer.dpiX(), printer.dpiY());
    if (!shift)
        return false;
    dm.print.PrinterShiftX = shift->x;
    dm.print.PrinterShiftY = shift->y;
    return true;
}
} // namespace

void CheckOrient(DataModule& dm) {
    // PrinterOK starts true and each failing check clears it, so it ends true only when a printer
    // exists, kept Letter portrait and reported a resolution.
    dm.print.PrinterOK = true;
    Printer* printer = usablePrinter(dm);
    if (!printer) {
        dm.print.PrinterOK = false;
        failure(dm, kNoPrinter, " in CheckOrient", checkFailureText());
        return;
    }
    // The settings are read back after being set, because the printer may not keep them; the
    // read-back is what decides the check.
    printer->setPaperSize(PaperCode::Letter);
    printer->setOrientation(PageOrientation::Portrait);
    if (printer->paperSize() != PaperCode::Letter ||
        printer->orientation() != PageOrientation::Portrait) {
        dm.ui.message(QStringLiteral("You must set your printer to LTR paper size!\r\n"
                                     "You must set your printer to PORTRAIT orientation!\r\n"),
                      QStringLiteral("PRINTER PAPER SETTINGS"), MsgIcon::Critical);
        dm.print.PrinterOK = false;
        // The advisory follows the critical message only when shell.IsNTFamily is set.
        if (dm.shell.IsNTFamily)
            PrinterAdvisory_Show(dm.ui);
    }
    // There is no return after a failed paper check, so the margins are measured either way.
    if (!measureShift(dm, *printer)) {
        dm.print.PrinterOK = false;
        failure(dm, QStringLiteral("The printer reports no resolution"), " in CheckOrient",
                checkFailureText());
    }
}

void GetPrinterShiftAndOrientation(DataModule& dm, int mode) {
    Printer* printer = usablePrinter(dm);
    const QString text = QStringLiteral("Error reading printer data possibly due to:\r\n"
                                        "1) No printer connected\r\n"
                                        "2) No or Bad printer driver");
    if (!printer) {
        failure(dm, kNoPrinter, " in GetPrinterShiftAndOrientation", text);
        return;
    }
    // Only mode 1 touches the paper; an OrientationMode other than 0 or 1 leaves the orientation
    // as it was. Any other mode only measures.
    if (mode == 1) {
        printer->setPaperSize(PaperCode::Letter);
        if (dm.print.OrientationMode == 1)
            printer->setOrientation(PageOrientation::Portrait);
        else if (dm.print.OrientationMode == 0)
            printer->setOrientation(PageOrientation::Landscape);
    }
    // Unlike CheckOrient, a failure here leaves PrinterOK as it was.
    if (!measureShift(dm, *printer))
        failure(dm, QStringLiteral("The printer reports no resolution"),
                " in GetPrinterShiftAndOrientation", text);
}

bool PrinterPaperSize(DataModule& dm) {
    Printer* printer = usablePrinter(dm);
    if (!printer) {
        failure(dm, kNoPrinter, " in PrinterPaperSize", checkFailureText());
        return false;
    }
    printer->setPaperSize(PaperCode::Letter);
    // The message title carries the numeric paper code the printer kept instead.
    if (printer->paperSize() == PaperCode::Letter)
        return true;
    dm.ui.message(QStringLiteral("Please reset your printer to . . .\r\n"
                                 "standard LETTER size (8.5 by 11 inch) paper!"),
                  QStringLiteral("PRINTER PAPER SIZE %1 ERROR").arg(printer->paperSize()),
                  MsgIcon::Critical);
    return false;
}

void PrinterAdvisory_Show(Ui& ui) {
    ui.message(QStringLiteral("Your printer may not accept the paper or orientation that\r\n"
                              "this program sets. If so, press Printer Setup, choose\r\n"
                              "Letter paper and Portrait orientation, and print again.\r\n"
                              "\r\n"
                              "To make them the printer's defaults, open your system's\r\n"
                              "printer settings (or the print dialog's Properties) and\r\n"
                              "set Letter and Portrait there."),
               QStringLiteral("PRINTER ADVISORY"), MsgIcon::Critical);
}

bool PrinterSetup_Run(DataModule& dm) {
    Printer* printer = usablePrinter(dm);
    if (!printer) {
        // CheckOrient also clears PrinterOK here.
        CheckOrient(dm); // says that there is no printer
        return false;
    }
    // Switching to the default printer comes before forcing Letter, so the dialog opens on that
    // printer with Letter selected.
    printer->useDefaultPrinter();
    // The dialog shows the paper the program will use.
    printer->setPaperSize(PaperCode::Letter);
    if (!printer->setupDialog())
        return false;
    const int chosen = printer->paperSize();
    if (chosen != PaperCode::Letter) {
        // A code with no known page size is named "another size" in the message.
        const auto id = pageSizeIdForPaperCode(chosen);
        const QString name = id ? QPageSize(*id).name() : QStringLiteral("another size");
        dm.ui.message(QStringLiteral("You chose %1 paper.\r\n"
                                     "Orvella lays out every paper stock on a Letter sheet "
                                     "(8.5 by 11 inches) and prints on Letter paper:\r\n"
                                     "the printer is set back to Letter.\r\n\r\n"
                                     "Paper stock of another size is fed as the Feed Options "
                                     "show.")
                          .arg(name),
                      QStringLiteral("PRINTER PAPER SIZE"), MsgIcon::Information);
    }
    // This runs whatever the user chose, forcing Letter portrait on the printer the dialog left
    // selected and measuring its margins again.
    CheckOrient(dm);
    return true;
}
