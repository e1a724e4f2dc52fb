/*
 * Runs list printouts and the calibration sheet without a screen and returns an ExportResult
 * holding either error text or a sheet count and a summary. ExportListPrintout takes a
 * ListPrintSession through the same order the screen uses: construct it, silence information
 * messages, choose the print item, refresh, then check for a missing layout and an empty printout
 * before print(). Each failing step returns at once with its own error text.
 */
#include "state/lists/list_export.h"

#include "platform/printer.h"
#include "platform/ui.h"
#include "print/calibration_sheet.h"
#include "state/data_module.h"
#include "state/lists/list_print_session.h"

namespace {
// plural(1, "page") gives "1 page", plural(3, "label") gives "3 labels", and 0 also takes the "s".
QString plural(int n, const QString& word) {
    return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
}
} // namespace

ExportResult ExportListPrintout(DataModule& dm, ReportKind kind, int printItem) {
    ExportResult r;
    ListPrintSession session(dm, kind);
    // labelFontAdvisory checks informationShown_, so turning it off here keeps the font message
    // box from appearing during an export.
    session.setInformationShown(false);
    if (kind == ReportKind::EnvelopesLabels) {
        // This is checked here because choosePrintItem ignores an out-of-range index, which would
        // otherwise quietly print item 0.
        if (printItem < 0 || printItem >= kEnvelopeLabelItemCount) {
            r.error = QStringLiteral("there is no such envelope or label item");
            return r;
        }
    }
    // Only these two kinds have print items; the other kinds ignore printItem.
    if (kind == ReportKind::EnvelopesLabels || kind == ReportKind::MailingList)
        session.choosePrintItem(printItem);
    session.refresh();
    if (session.itemWithoutLayout()) {
        r.error = QStringLiteral("the event's paper has no layout for %1")
                      .arg(session.printItems().value(printItem));
        return r;
    }
    const int pages = session.pageCount();
    // pageText explains the empty case (no layout, no label sheets, no return address, no guests).
    // The generic text is used only when pageText is empty.
    if (pages <= 0) {
        r.error = session.pageText().isEmpty() ? QStringLiteral("there is nothing to print")
                                               : session.pageText();
        return r;
    }
    if (!session.print()) {
        r.error = QStringLiteral("the printout could not be made");
        return r;
    }
    // What the file holds: a sheet of return addresses, or a respond envelope, prints as
    // many copies as the guests need.
    const int printed = session.printedPages();
    r.diagnostics = session.runDiagnostics();
    r.ok = true;
    r.sheets = printed;
    r.summary = kind == ReportKind::EnvelopesLabels && session.isEnvelopeItem()
                    ? plural(printed, QStringLiteral("envelope"))
                    : plural(printed, QStringLiteral("page"));
    // Only the addressee labels item can leave blanks. With 23 guests on 10-label sheets the
    // summary reads "3 pages (the last 7 labels left blank; ...)".
    if (const int blank = session.blankLabels(); blank > 0)
        r.summary += session.fillBlanks()
                         ? QStringLiteral(" (the last %1 filled with the return address)")
                               .arg(plural(blank, QStringLiteral("label")))
                         : QStringLiteral(" (the last %1 left blank; --fill-return-address "
                                          "fills them)")
                               .arg(plural(blank, QStringLiteral("label")));
    return r;
}

ExportResult ExportCalibrationSheet(DataModule& dm) {
    ExportResult r;
    QString error;
    // A missing printer, and a failure that leaves error empty, both get the generic message.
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
