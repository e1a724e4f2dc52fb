#pragma once

#include "platform/canvas.h"
#include "platform/printer.h"
#include "platform/twips.h"

#include <QPoint>

// One printout of the list print screen, page by page. The preview, the PDF printer and
// the printer all draw through drawPage, so what is seen is what prints.
class PageSource {
public:
    virtual ~PageSource() = default;

    // Pages to print; 0 when there is nothing to print.
    virtual int pageCount() const = 0;
    // The paper as the pages are drawn on it (twips, as oriented).
    virtual TwipSize pageSize() const = 0;
    PageOrientation orientation() const {
        const TwipSize size = pageSize();
        return size.width > size.height ? PageOrientation::Landscape : PageOrientation::Portrait;
    }
    // Whether the printer's shift for its unprintable margins moves the page onto the
    // paper's corner; a list that is positioned from the printable area says no.
    virtual bool followsPrinterShift() const { return true; }
    // Whether page n can be drawn now; asked before a sheet is begun for it, so that a
    // page that cannot be drawn leaves no blank sheet.
    virtual bool hasPage(int page) const { return page >= 1 && page <= pageCount(); }
    // Draws page n (from 1) with the paper's top-left corner at origin; false, having
    // drawn nothing, for a page it does not have.
    virtual bool drawPage(Canvas& canvas, int page, QPoint origin) const = 0;
};
