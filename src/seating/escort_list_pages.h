#pragma once

#include "lists/page_source.h"
#include "seating/seating_print_data.h"

// The alphabetical escort list for the entrance: "Name . . . . Table 7" in two columns
// on Letter pages, under the event's name.
class EscortListPages : public PageSource {
public:
    explicit EscortListPages(SeatingPrintData data);

    int pageCount() const override;
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

    // The lines a column holds.
    int linesPerColumn() const;

private:
    SeatingPrintData data_;
};
