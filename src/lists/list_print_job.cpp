/*
 * Turns a print dialog's choice into page numbers and prints those pages through a PageSource as
 * one printer document. pagesToPrint gives the list for ListPrintRequest.pages; printPages repeats
 * each page for the copies itself and ends the document, or aborts it when not one page was drawn.
 */
#include "lists/list_print_job.h"

#include <algorithm>

std::vector<int> pagesToPrint(const PrintDialogResult& choice, int pageCount, int shownPage) {
    std::vector<int> pages;
    if (pageCount <= 0)
        return pages;
    switch (choice.range) {
    case PrintDialogResult::Range::Selection:
        pages.push_back(std::clamp(shownPage, 1, pageCount));
        break;
    case PrintDialogResult::Range::Pages: {
        const int from = std::max(1, choice.fromPage);
        // A range past the last page is cut at it, and one whose start lies after its end gives no
        // pages, e.g. 5 to 9 of 6 pages gives 5, 6.
        const int to = std::min(pageCount, choice.toPage);
        for (int p = from; p <= to; ++p)
            pages.push_back(p);
        break;
    }
    case PrintDialogResult::Range::All:
        for (int p = 1; p <= pageCount; ++p)
            pages.push_back(p);
        break;
    }
    return pages;
}

ListPrintResult printPages(Printer& printer, const PageSource& source,
                           const ListPrintRequest& request) {
    ListPrintResult result;
    if (request.pages.empty())
        return result;
    printer.setOrientation(source.orientation());
    printer.setCopies(1); // the loop makes the copies
    if (!printer.beginDocument(request.documentTitle)) {
        result.error = printer.lastError();
        return result;
    }
    Canvas* canvas = printer.canvas();
    const QPoint origin = source.followsPrinterShift() ? request.printerShift : QPoint();
    const int copies = std::max(1, request.copies);
    // Copies are made page by page: two copies of pages 1 and 2 print 1, 1, 2, 2.
    for (const int page : request.pages) {
        for (int c = 0; c < copies; ++c) {
            const bool there = source.hasPage(page);
            // A new sheet is begun only for a drawable page after the first one sent, so a page
            // that fails leaves no blank sheet.
            if (there && result.pagesPrinted > 0)
                printer.newPage();
            if (!there || !source.drawPage(*canvas, page, origin)) {
                result.error = QStringLiteral("Page %1 could not be drawn").arg(page);
                break;
            }
            ++result.pagesPrinted;
        }
        if (!result.error.isEmpty())
            break;
    }
    if (result.pagesPrinted == 0) {
        printer.abortDocument();
        return result;
    }
    // Also reached after a failed page when earlier pages were sent, so printed can be true while
    // error is set.
    result.printed = printer.endDocument();
    if (!result.printed && result.error.isEmpty())
        result.error = printer.lastError();
    return result;
}
