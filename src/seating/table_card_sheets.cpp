/*
 * Lays the typeset table faces onto place card sheets, perSheet_ faces to a page in plan order,
 * and builds the wording each face is typeset from. The constructor counts the cards on one sheet
 * from its layout. Each page takes its slice of faces and hands them to drawSheet, with the sheet
 * turned upright and placed at the page origin.
 */
#include "seating/table_card_sheets.h"

#include "wording/wording_line.h"

// perSheet_ reads sheet_, which is declared before it and so is already filled when this
// initializer runs.
TableCardSheets::TableCardSheets(SheetSpec sheet, std::vector<TypesetLayout> faces)
    : sheet_(std::move(sheet)), faces_(std::move(faces)),
      perSheet_(int(sheetCards(sheet_.layout).size())) {}

int TableCardSheets::pageCount() const {
    if (perSheet_ <= 0)
        return 0;
    // Rounds up: seven faces at three per sheet make three pages, and the last page holds one
    // card.
    return (int(faces_.size()) + perSheet_ - 1) / perSheet_;
}

TwipSize TableCardSheets::pageSize() const {
    return {Twips::fromInches(sheet_.layout.sheet_width),
            Twips::fromInches(sheet_.layout.sheet_height)};
}

bool TableCardSheets::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page < 1 || page > pageCount())
        return false;
    std::vector<const TypesetLayout*> cards;
    for (int k = (page - 1) * perSheet_; k < std::min(page * perSheet_, int(faces_.size())); ++k)
        cards.push_back(&faces_[std::size_t(k)]);
    SheetSpec placed = sheet_;
    placed.turn = SheetTurn::Upright;
    placed.deviceOffset = origin;
    drawSheet(canvas, placed, cards);
    return true;
}

TypesetInput tableCardWording(const SeatingTableBlock& table, const FontSpec& lettering,
                              const Layout& layout) {
    TypesetInput in;
    if (table.subtitle.isEmpty() && table.title.startsWith(QStringLiteral("Table "))) {
        in.lineText = {QStringLiteral("Table"), table.title.mid(6)};
        in.lineScale = {QStringLiteral("1.0"), QStringLiteral("2.5")};
        in.lineWeight = {QString(), QStringLiteral("B")};
    } else {
        in.lineText = {table.title, table.subtitle};
        in.lineScale = {QStringLiteral("1.5"), QStringLiteral("1.0")};
        in.lineWeight = {QStringLiteral("B"), QString()};
    }
    in.lineSlots = int(in.lineText.size());
    in.mode = TypesetMode::ForceFit;
    in.letteringFont = lettering;
    in.item = kPlaceCardsItem;
    // Without a wording area, the size stays at TypesetInput's defaults.
    if (!layout.areas.isEmpty()) {
        in.areaWidth = Twips::fromInches(layout.areas[0].area_width).count();
        in.areaHeight = Twips::fromInches(layout.areas[0].area_height).count();
    }
    return in;
}
