#pragma once

#include "lists/page_source.h"
#include "seating/seating_print_data.h"

// Table number cards: one folding tent card per Letter sheet (landscape), the table's
// number or name on both faces so that it reads from either side of the table, in the
// event's lettering with a fine frame; fold marks at the sheet's edges.
class TableCardPages : public PageSource {
public:
    explicit TableCardPages(SeatingPrintData data);

    int pageCount() const override { return int(data_.tables.size()); }
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

private:
    SeatingPrintData data_;
};
