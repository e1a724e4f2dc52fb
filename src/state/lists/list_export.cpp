#include "state/lists/list_export.h"

#include "platform/printer.h"
#include "platform/ui.h"
#include "print/calibration_sheet.h"
#include "program/program_sheet.h"
#include "state/data_module.h"
#include "state/lists/list_print_session.h"
#include "state/program/program_editor.h"
#include "state/program/program_print.h"

namespace {
QString plural(int n, const QString& word) {
    return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
}
} // namespace

ExportResult ExportListPrintout(DataModule& dm, ReportKind kind, int printItem) {
    ExportResult r;
    ListPrintSession session(dm, kind);
    if (kind == ReportKind::EnvelopesLabels) {
        if (printItem < 0 || printItem >= kEnvelopeLabelItemCount) {
            r.error = QStringLiteral("there is no such envelope or label item");
            return r;
        }
        session.choosePrintItem(printItem);
    }
    session.refresh();
    if (session.itemWithoutLayout()) {
        r.error = QStringLiteral("the event's paper has no layout for %1")
                      .arg(session.printItems().value(printItem));
        return r;
    }
    const int pages = session.pageCount();
    if (pages <= 0) {
        r.error = session.pageText().isEmpty() ? QStringLiteral("there is nothing to print")
                                               : session.pageText();
        return r;
    }
    if (!session.print()) {
        r.error = QStringLiteral("the printout could not be made");
        return r;
    }
    // A sheet of return addresses prints as many copies as the guests would need.
    const int printed = pages * std::max(1, dm.printer ? dm.printer->copies() : 1);
    r.ok = true;
    r.sheets = printed;
    r.summary = kind == ReportKind::EnvelopesLabels && session.isEnvelopeItem()
                    ? plural(int(session.selectedGuests().size()), QStringLiteral("envelope"))
                    : plural(pages, QStringLiteral("page"));
    return r;
}

ExportResult ExportProgramSide(DataModule& dm, bool inside) {
    ExportResult r;
    if (!dm.eventType.hasItem(10)) {
        r.error = QStringLiteral("the event type %1 has no program").arg(dm.eventType.name);
        return r;
    }
    // The editor hands its pages over as it does before printing.
    ProgramSession editor = Program_Load(dm);
    Program_LayoutAll(dm, editor);
    if (!DataFile_Write(dm, editor)) {
        r.error = QStringLiteral("the program could not be saved for printing");
        return r;
    }
    ProgramPrintSession s = ProgramPrint_Load(dm, 0);
    if (!s.pagesRead) {
        r.error = QStringLiteral("the program's pages could not be read");
        return r;
    }
    ProgramSheetSetup(dm, s, inside ? kProgramBack : kProgramFront);
    if (!s.sheet) {
        r.error = QStringLiteral("the program's paper cannot carry this side");
        return r;
    }
    if (!Print_ProgramSheet(dm, s, 1, false)) {
        r.error = QStringLiteral("the program sheet could not be printed");
        return r;
    }
    r.ok = true;
    r.sheets = 1;
    r.summary = inside ? QStringLiteral("the program's inside pages on 1 sheet")
                       : QStringLiteral("the program's cover on 1 sheet");
    return r;
}

ExportResult ExportCalibrationSheet(DataModule& dm) {
    ExportResult r;
    QString error;
    if (!dm.printer || !printCalibrationSheet(*dm.printer, &error)) {
        r.error =
            error.isEmpty() ? QStringLiteral("the calibration sheet could not be printed") : error;
        return r;
    }
    r.ok = true;
    r.sheets = 1;
    r.summary = QStringLiteral("the calibration sheet");
    return r;
}
