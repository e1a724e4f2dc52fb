#include "print/sheet_marks.h"

#include "paper/card_placement.h"
#include "paper/design_record.h"
#include "platform/twips.h"
#include "print/feed.h"

#include <algorithm>

namespace {
constexpr int kClear = 90;    // 1/16 inch between a mark and any card
constexpr int kLength = 540;  // 3/8 inch at most
constexpr int kShortest = 45; // a mark shorter than 1/32 inch is left out

struct Edges {
    int left, top, right, bottom;
};

Edges edgesOf(const QRect& card) {
    return {card.x(), card.y(), card.x() + card.width(), card.y() + card.height()};
}

std::vector<Edges> cardEdges(const Layout& layout) {
    std::vector<Edges> out;
    for (const QRect& card : placeCards(layout).cards)
        out.push_back(edgesOf(card));
    return out;
}

int twips(float inches) {
    return Twips::fromInches(inches).count();
}

// The room ahead of a point along one axis direction: up to the sheet's edge, or up to a
// card the line would touch (edges included), less the clearance.
int roomAhead(QPoint from, QPoint direction, const std::vector<Edges>& cards, QSize sheet) {
    const bool across = direction.y() == 0; // moving along x
    const int sign = across ? direction.x() : direction.y();
    const int along = sign * (across ? from.x() : from.y());
    const int line = across ? from.y() : from.x();
    const int end = sign > 0 ? (across ? sheet.width() : sheet.height()) : 0;
    int room = sign * end - along;
    for (const Edges& c : cards) {
        const int lo = across ? c.top : c.left;
        const int hi = across ? c.bottom : c.right;
        if (line < lo || line > hi)
            continue;
        const int nearSide = sign > 0 ? (across ? c.left : c.top) : -(across ? c.right : c.bottom);
        const int farSide = sign > 0 ? (across ? c.right : c.bottom) : -(across ? c.left : c.top);
        if (farSide < along)
            continue; // behind
        room = std::min(room, nearSide - along - kClear);
    }
    return room;
}

// A mark from a point on a card's edge outward, kept clear of the card it starts at.
void markOutward(QPoint start, QPoint direction, const std::vector<Edges>& cards, QSize sheet,
                 std::vector<QLine>& marks) {
    const QPoint from = start + direction * kClear;
    if (from.x() < 0 || from.y() < 0 || from.x() > sheet.width() || from.y() > sheet.height())
        return;
    const int length = std::min(kLength, roomAhead(from, direction, cards, sheet));
    if (length < kShortest)
        return;
    const QLine mark(from, from + direction * length);
    if (std::find(marks.begin(), marks.end(), mark) == marks.end())
        marks.push_back(mark);
}

void cornerMarks(const Edges& c, const std::vector<Edges>& cards, QSize sheet,
                 std::vector<QLine>& marks) {
    const QPoint left(-1, 0), right(1, 0), up(0, -1), down(0, 1);
    markOutward({c.left, c.top}, left, cards, sheet, marks);
    markOutward({c.left, c.top}, up, cards, sheet, marks);
    markOutward({c.right, c.top}, right, cards, sheet, marks);
    markOutward({c.right, c.top}, up, cards, sheet, marks);
    markOutward({c.left, c.bottom}, left, cards, sheet, marks);
    markOutward({c.left, c.bottom}, down, cards, sheet, marks);
    markOutward({c.right, c.bottom}, right, cards, sheet, marks);
    markOutward({c.right, c.bottom}, down, cards, sheet, marks);
}

// Two cards side by side (or one above the other) that both reach the sheet's edge: the
// cut between them is marked from that edge in.
void sharedCutMarks(const std::vector<Edges>& cards, QSize sheet, std::vector<QLine>& marks) {
    auto add = [&marks](QLine mark) {
        if (std::find(marks.begin(), marks.end(), mark) == marks.end())
            marks.push_back(mark);
    };
    for (const Edges& a : cards)
        for (const Edges& b : cards) {
            if (a.right == b.left) { // a vertical cut at a.right
                const int depth = std::min({kLength, a.bottom - a.top, b.bottom - b.top});
                if (a.top == 0 && b.top == 0)
                    add(QLine(a.right, 0, a.right, depth));
                if (a.bottom == sheet.height() && b.bottom == sheet.height())
                    add(QLine(a.right, sheet.height(), a.right, sheet.height() - depth));
            }
            if (a.bottom == b.top) { // a horizontal cut at a.bottom
                const int depth = std::min({kLength, a.right - a.left, b.right - b.left});
                if (a.left == 0 && b.left == 0)
                    add(QLine(0, a.bottom, depth, a.bottom));
                if (a.right == sheet.width() && b.right == sheet.width())
                    add(QLine(sheet.width(), a.bottom, sheet.width() - depth, a.bottom));
            }
        }
}
} // namespace

CardFold cardFold(int item, const Layout& layout) {
    if (isTwoFacePlaceCard(item, layout))
        return CardFold::Across;
    if (layout.areas.isEmpty())
        return CardFold::Flat;
    // The inside and back of a folded card carry nothing: its wording and artwork lie in
    // the half right of the fold.
    const int half = twips(layout.card_width) / 2;
    const bool wordingRight = twips(layout.areas[0].area_left) >= half;
    const bool artworkRight = !layout.hasArtwork() || twips(layout.artwork_left) >= half;
    return wordingRight && artworkRight ? CardFold::Down : CardFold::Flat;
}

SheetMarks sheetMarks(int item, const Layout& layout) {
    SheetMarks marks;
    const QSize sheet(twips(layout.sheet_width), twips(layout.sheet_height));
    const std::vector<Edges> cards = cardEdges(layout);
    for (const Edges& c : cards)
        cornerMarks(c, cards, sheet, marks.trim);
    sharedCutMarks(cards, sheet, marks.trim);

    const CardFold fold = cardFold(item, layout);
    for (const Edges& c : cards) {
        if (fold == CardFold::Across) {
            const int y = (c.top + c.bottom) / 2;
            markOutward({c.left, y}, {-1, 0}, cards, sheet, marks.fold);
            markOutward({c.right, y}, {1, 0}, cards, sheet, marks.fold);
        } else if (fold == CardFold::Down) {
            const int x = (c.left + c.right) / 2;
            markOutward({x, c.top}, {0, -1}, cards, sheet, marks.fold);
            markOutward({x, c.bottom}, {0, 1}, cards, sheet, marks.fold);
        }
    }
    return marks;
}

bool sheetMarksByDefault(const QString& sourceCode, int layoutNumber) {
    return sourceCode == QLatin1String(kPrintableCode) && layoutNumber >= 1 &&
           layoutNumber <= kDesignSlotCount;
}
