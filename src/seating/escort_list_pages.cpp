/*
 * Lays out a seating escort list on letter pages in twips: a header with the event name, an italic
 * subtitle and a rule, then two columns of name and table rows joined by dot leaders. pageCount
 * and drawPage both use linesPerColumn, so they agree on how many names each page holds.
 */
#include "seating/escort_list_pages.h"

#include "seating/seating_page_style.h"

namespace {
// Twips: 900 is a 0.625-inch margin and 600 a gap between columns.
constexpr int kMargin = 900;
constexpr int kGutter = 600;
constexpr int kColumns = 2;
constexpr double kTitlePoints = 24;
constexpr double kLinePoints = 11;

int headerTwips() {
    // The title line and three body lines, covering the subtitle and the rule below it; names
    // start below this.
    return lineTwips(kTitlePoints) + 3 * lineTwips(kLinePoints);
}
} // namespace

EscortListPages::EscortListPages(SeatingPrintData data) : data_(std::move(data)) {}

TwipSize EscortListPages::pageSize() const {
    return {Twips::fromInches(8.5), Twips::fromInches(11)};
}

int EscortListPages::linesPerColumn() const {
    // The page's 15840 twips less two margins (14040), less the header, divided by the body line
    // height.
    return (pageSize().height.count() - 2 * kMargin - headerTwips()) / lineTwips(kLinePoints);
}

int EscortListPages::pageCount() const {
    const int perPage = kColumns * linesPerColumn();
    // Rounds up: e.g. 250 names at 100 per page make 3 pages; an empty list has none.
    return (int(data_.escorts.size()) + perPage - 1) / perPage;
}

bool EscortListPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    // Pages are numbered from 1; other numbers draw nothing.
    if (page < 1 || page > pageCount())
        return false;
    const int width = pageSize().width.count();
    const int inner = width - 2 * kMargin;
    // E.g. 12240 twips wide: inner 10440, less one gutter 9840, so each column is 4920.
    const int colWidth = (inner - kGutter * (kColumns - 1)) / kColumns;
    const int centre = origin.x() + width / 2;
    canvas.setTextTransparent(true);
    int y = origin.y() + kMargin;
    const QString title = data_.eventName.isEmpty() ? QStringLiteral("Seating") : data_.eventName;
    FontSpec tf = letteringAt(data_.lettering, kTitlePoints);
    tf.points = fittingPoints(canvas, tf, title, inner);
    canvas.setFont(tf);
    canvas.drawText(QPoint(centre, y), title, 0, TextAlign::Center);
    y += lineTwips(kTitlePoints);
    FontSpec sub = letteringAt(data_.lettering, kLinePoints);
    sub.italic = true;
    canvas.setFont(sub);
    canvas.drawText(QPoint(centre, y), QStringLiteral("Please find your table"), 0,
                    TextAlign::Center);
    y += lineTwips(kLinePoints) * 3 / 2;
    drawRule(canvas, QPoint(centre, y), inner / 3, data_.lettering.color);
    const int top = origin.y() + kMargin + headerTwips();
    const int most = linesPerColumn();
    const int first = (page - 1) * kColumns * most;
    // The page's names shared evenly between its columns (a short list is not one long
    // column beside an empty one).
    const int onPage = std::min(int(data_.escorts.size()) - first, kColumns * most);
    // E.g. 7 names give 4 rows, so the columns hold 4 and 3.
    const int lines = (onPage + kColumns - 1) / kColumns;
    const FontSpec nf = letteringAt(data_.lettering, kLinePoints);
    for (int i = first; i < first + onPage; ++i) {
        const SeatingEscortEntry& e = data_.escorts[std::size_t(i)];
        const int column = (i - first) / lines;
        const int x = origin.x() + kMargin + column * (colWidth + kGutter);
        const int at = top + ((i - first) % lines) * lineTwips(kLinePoints);
        canvas.setFont(nf);
        const int tableWidth = canvas.textWidth(e.table);
        // The table sits at the column's right edge; the name then shrinks to fit the rest less
        // 360 twips.
        canvas.drawText(QPoint(x + colWidth, at), e.table, 0, TextAlign::Right);
        FontSpec name = nf;
        name.points = fittingPoints(canvas, nf, e.name, colWidth - tableWidth - 360);
        canvas.setFont(name);
        const int nameWidth = canvas.textWidth(e.name);
        canvas.drawText(QPoint(x, at), e.name, 0, TextAlign::Left);
        // Dot leaders between the name and its table, set in the list's own size.
        canvas.setFont(nf);
        // Leaders fill the gap less 240 twips and end 120 twips before the table; none are drawn
        // unless more than one dot fits.
        const int gap = colWidth - tableWidth - nameWidth - 240;
        const int dot = std::max(1, canvas.textWidth(QStringLiteral(". ")));
        if (gap > dot)
            canvas.drawText(QPoint(x + colWidth - tableWidth - 120, at),
                            QStringLiteral(". ").repeated(gap / dot).trimmed(), 0,
                            TextAlign::Right);
    }
    return true;
}
