#include "paper/card_placement.h"

#include "platform/twips.h"

CardPlacement placeCards(const Layout& layout, double extraX) {
    CardPlacement p;
    // Computed in double from the stored single-precision values, so that measured
    // quarter and eighth inches land on exact twips.
    const double cw = layout.card_width;
    const double ch = layout.card_height;
    const double gx = layout.column_gap;
    const double gy = layout.row_gap;
    p.marginX = (double(layout.sheet_width) - layout.columns * cw) / 2.0 - layout.shift_x + extraX;
    p.marginY = (double(layout.sheet_height) - layout.rows * ch) / 2.0 - layout.shift_y;
    if (layout.rows <= 0 || layout.columns <= 0 || layout.rows > kMaxGridCount ||
        layout.columns > kMaxGridCount)
        return p;
    p.cards.reserve(layout.rows * layout.columns);
    // Each corner is rounded once from its inch position, so that rounding never adds up
    // along a row.
    const TwipSize card{Twips::fromInches(cw), Twips::fromInches(ch)};
    for (int r = 0; r < layout.rows; ++r) {
        const Twips y = Twips::fromInches(r * ch + gy / 2.0 + r * gy + p.marginY);
        for (int c = 0; c < layout.columns; ++c) {
            const Twips x = Twips::fromInches(c * cw + gx / 2.0 + c * gx + p.marginX);
            p.cards.append(TwipRect{{x, y}, card}.toQRect());
        }
    }
    return p;
}
