#pragma once

#include "lists/page_source.h"
#include "seating/seating_print_data.h"

#include <vector>

// The seating chart for the entrance: the event's name, then table by table the people
// at it, in columns, on a sheet or a poster (Letter, Tabloid, 18 x 24 in). A plan that
// fits one sheet is spread evenly over its columns and set as large as the sheet allows;
// a longer one fills column after column, sheet after sheet, a table too long for a
// column going on in the next. Tables nobody sits at are left out.
class SeatingChartPages : public PageSource {
public:
    explicit SeatingChartPages(SeatingPrintData data);

    int pageCount() const override { return pages_; }
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

    // One table's part on a page, for the layout and its tests.
    struct Piece {
        int page = 1;
        int column = 0;
        int y = 0; // top, from the paper's corner
        int table = 0;
        int first = 0; // the first name of the table's list on this piece
        int count = 0;
    };
    const std::vector<Piece>& pieces() const { return pieces_; }
    // How much larger than its smallest the chart is set.
    double scale() const { return scale_; }

private:
    void layOut();
    // Lays the chart out at scale_; balanced spreads the tables evenly over one sheet's
    // columns and fails (false) when they do not fit one sheet that way.
    bool layOutAt(bool balanced);
    SeatingPrintData data_;
    double scale_ = 1.0;
    std::vector<Piece> pieces_;
    int pages_ = 0;
};

// The paper of a chart, portrait.
TwipSize chartPaperSize(ChartPaper paper);
