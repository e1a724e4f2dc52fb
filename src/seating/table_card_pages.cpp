/*
 * Draws each table's tent card on its own landscape Letter sheet. Both halves get a frame and the
 * fold is marked at the side edges. Each face line is then fitted to the width and drawn centred
 * on the lower half, and drawn again turned 180 degrees about the sheet's centre for the upper
 * half.
 */
#include "seating/table_card_pages.h"

#include "seating/seating_page_style.h"

namespace {

// Gap in twips from the sheet edge or the fold to each frame; 540 twips is three eighths of an
// inch.
constexpr int kInset = 540;

struct CardLine {
    QString text;
    FontSpec font;
    int height;
};

// The face's lines: "Table" over a large number, or a name over its number.
std::vector<CardLine> faceLines(const SeatingTableBlock& b, const FontSpec& lettering) {
    if (b.subtitle.isEmpty() && b.title.startsWith(QStringLiteral("Table "))) {
        // mid(6) drops the six characters of "Table ", so "Table 12" reads "Table" over a large
        // "12".
        const QString number = b.title.mid(6);
        return {{QStringLiteral("Table"), letteringAt(lettering, 40), lineTwips(40)},
                {number, letteringAt(lettering, 160, true), lineTwips(150)}};
    }
    std::vector<CardLine> lines{{b.title, letteringAt(lettering, 80, true), lineTwips(80)}};
    if (!b.subtitle.isEmpty())
        lines.push_back({b.subtitle, letteringAt(lettering, 32), lineTwips(32)});
    return lines;
}

} // namespace

TableCardPages::TableCardPages(SeatingPrintData data) : data_(std::move(data)) {}

TwipSize TableCardPages::pageSize() const {
    return {Twips::fromInches(11), Twips::fromInches(8.5)};
}

bool TableCardPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    // Pages run from 1 to the table count, and page n shows table n − 1.
    if (page < 1 || page > pageCount())
        return false;
    const int w = pageSize().width.count(), h = pageSize().height.count();
    // The sheet is 15840 by 12240 twips, so the fold lies at 6120 and each frame is 14760 by 5040.
    const int fold = h / 2;
    const QColor ink = data_.lettering.color;
    canvas.setTextTransparent(true);
    PenSpec frame;
    frame.color = ink;
    frame.widthTwips = 15;
    // The lower face stands upright; the upper one is the same turned half round, so the
    // folded card reads from both sides.
    canvas.drawRect(
        QRect(origin.x() + kInset, origin.y() + fold + kInset, w - 2 * kInset, fold - 2 * kInset),
        frame);
    canvas.drawRect(
        QRect(origin.x() + kInset, origin.y() + kInset, w - 2 * kInset, fold - 2 * kInset), frame);
    PenSpec mark;
    mark.color = Qt::gray;
    mark.style = LineStyle::Dash;
    canvas.drawLine(QPoint(origin.x(), origin.y() + fold),
                    QPoint(origin.x() + 360, origin.y() + fold), mark);
    canvas.drawLine(QPoint(origin.x() + w - 360, origin.y() + fold),
                    QPoint(origin.x() + w, origin.y() + fold), mark);
    std::vector<CardLine> lines = faceLines(data_.tables[std::size_t(page - 1)], data_.lettering);
    int total = 0;
    for (CardLine& l : lines) {
        // Each line is sized for a width of w − 4·kInset, 13680 twips, which is narrower than its
        // frame.
        l.font.points = fittingPoints(canvas, l.font, l.text, w - 4 * kInset);
        total += l.height;
    }
    const int cx = origin.x() + w / 2;
    int y = fold + (fold - total) / 2; // from the paper's top, on the lower face
    for (const CardLine& l : lines) {
        canvas.setFont(l.font);
        canvas.drawText(QPoint(cx, origin.y() + y), l.text, 0, TextAlign::Center);
        canvas.drawText(QPoint(cx, origin.y() + h - y), l.text, 180, TextAlign::Center);
        y += l.height;
    }
    return true;
}
