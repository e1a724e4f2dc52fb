/*
 * Presents a run of label sheets as pages. The page count and size come from the run's template.
 * Drawing a page first sets the next sheet's lines shaping on a second thread, then draws its own
 * sheet.
 */
#include "lists/label_pages.h"

#include <cmath>

LabelPages::LabelPages(LabelRun run, Diagnostics* diagnostics)
    : run_(std::move(run)), diagnostics_(diagnostics) {}

int LabelPages::pageCount() const {
    if (!labelTemplateProblem(run_.sheet).isEmpty())
        return 0;
    if (run_.returnAddressOnly)
        return 1;
    return run_.addressees.empty() ? 0 : labelSheetCount(run_);
}

TwipSize LabelPages::pageSize() const {
    return TwipSize{Twips(int(std::lround(run_.sheet.sheetWidth * kTwipsPerInch))),
                    Twips(int(std::lround(run_.sheet.sheetHeight * kTwipsPerInch)))};
}

bool LabelPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page < 1 || page > pageCount())
        return false;
    shapeNextSheet(page);
    Diagnostics scratch;
    // With no diagnostics given, reports go to a throwaway list. Subtracting the device offset
    // cancels the one drawLabelSheet adds, so labels land relative to origin alone.
    drawLabelSheet(canvas, run_, page, diagnostics_ ? *diagnostics_ : scratch,
                   origin - run_.deviceOffset);
    return true;
}

void LabelPages::shapeNextSheet(int page) const {
    // The previous request is collected before any new one is made.
    if (ahead_)
        ahead_->collect();
    const int next = page + 1;
    if (run_.returnAddressOnly || next > pageCount())
        return;
    QStringList lines;
    for (int k = 0; k < run_.sheet.perSheet(); ++k)
        if (const std::optional<LabelText> text = labelText(run_, next, k))
            lines += *text->lines;
    if (!ahead_)
        ahead_ = std::make_unique<ShapeAhead>();
    ahead_->request(run_.font, lines);
}
