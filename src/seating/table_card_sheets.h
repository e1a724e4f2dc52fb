#pragma once

#include "lists/page_source.h"
#include "print/sheet_drawing.h"
#include "seating/seating_print_data.h"

#include <vector>

// Table number cards on the ensemble's own place card paper, drawn as its place cards
// are: the design's artwork on every card, the table on both faces of a tent card, in
// the event's lettering. Tables fill the cards row by row, sheet after sheet.
class TableCardSheets : public PageSource {
public:
    // One typeset face per table, in the plan's order; the sheet without its device
    // placement (each page places it at its origin).
    TableCardSheets(SheetSpec sheet, std::vector<TypesetLayout> faces);

    int pageCount() const override;
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

private:
    SheetSpec sheet_;
    std::vector<TypesetLayout> faces_;
    int perSheet_ = 0;
};

// What a table's card says, ready for typesetting into the layout's wording area: "Table"
// over its number in large bold, or the table's name over "Table 3".
TypesetInput tableCardWording(const SeatingTableBlock& table, const FontSpec& lettering,
                              const Layout& layout);
