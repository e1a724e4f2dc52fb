#pragma once

#include "lists/label_sheet.h"
#include "lists/page_source.h"
#include "platform/shape_ahead.h"

#include <memory>

// Label sheets as pages: the addressees' sheets, or the one sheet of return addresses.
class LabelPages : public PageSource {
public:
    explicit LabelPages(LabelRun run, Diagnostics* diagnostics = nullptr);

    // No addressees, no sheets; a return-address sheet is always there.
    int pageCount() const override;
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

    const LabelRun& run() const { return run_; }

private:
    void shapeNextSheet(int page) const;

    LabelRun run_;
    Diagnostics* diagnostics_;
    // A run of sheets has the next sheet's lines shaped on a second thread while it
    // prints one.
    mutable std::unique_ptr<ShapeAhead> ahead_;
};
