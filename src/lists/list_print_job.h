#pragma once

#include "lists/page_source.h"
#include "platform/printer.h"

#include <vector>

// The pages a print dialog's choice asks for, in order: all pages, the range (kept
// within the pages there are) or the page shown. Empty when there is nothing to print.
std::vector<int> pagesToPrint(const PrintDialogResult& choice, int pageCount, int shownPage);

struct ListPrintRequest {
    QString documentTitle;
    std::vector<int> pages;
    int copies = 1;
    QPoint printerShift; // where the paper's corner lies on the printer's canvas
};

struct ListPrintResult {
    int pagesPrinted = 0; // pages sent, copies included
    bool printed = false; // the document was ended
    QString error;        // what stopped the job; empty when nothing did
};

// Prints the pages as one document, each page as many times as the copies, on the
// source's paper orientation. The first page that cannot be drawn ends the document
// there: what was printed stays printed, and the job is not started again.
ListPrintResult printPages(Printer& printer, const PageSource& source,
                           const ListPrintRequest& request);
