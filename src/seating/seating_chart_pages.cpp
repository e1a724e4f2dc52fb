#include "seating/seating_chart_pages.h"

#include "seating/seating_page_style.h"

namespace {

struct Geometry {
    int margin;
    int columns;
    double title, table, name;
};

Geometry geometry(ChartPaper paper) {
    switch (chartPoster(paper)) {
    case ChartPaper::Tabloid:
        return {1000, 4, 36, 16, 12.5};
    case ChartPaper::Poster18x24:
        return {1440, 4, 56, 26, 20};
    default:
        break;
    }
    return {720, 3, 26, 13, 10.5};
}

int headerTwips(const Geometry& g) {
    return lineTwips(g.title) + 2 * lineTwips(g.name) + lineTwips(g.table);
}

int tableHeadTwips(const Geometry& g, const SeatingTableBlock& b) {
    return lineTwips(g.table) + (b.subtitle.isEmpty() ? 0 : lineTwips(g.name)) +
           lineTwips(g.name) / 3;
}

} // namespace

TwipSize chartPaperSize(ChartPaper paper) {
    switch (chartPoster(paper)) {
    case ChartPaper::Tabloid:
        return {Twips::fromInches(11), Twips::fromInches(17)};
    case ChartPaper::Poster18x24:
        return {Twips::fromInches(18), Twips::fromInches(24)};
    default:
        break;
    }
    return {Twips::fromInches(8.5), Twips::fromInches(11)};
}

SeatingChartPages::SeatingChartPages(SeatingPrintData data) : data_(std::move(data)) {
    layOut();
}

TwipSize SeatingChartPages::pageSize() const {
    return chartPaperSize(data_.chartPaper);
}

void SeatingChartPages::layOut() {
    const Geometry g = geometry(data_.chartPaper);
    const int top = g.margin + headerTwips(g);
    const int bottom = pageSize().height.count() - g.margin;
    const int nameH = lineTwips(g.name);
    int page = 1, column = 0, y = top;
    bool used = false;
    const auto nextColumn = [&] {
        y = top;
        if (++column == g.columns) {
            column = 0;
            ++page;
        }
    };
    for (int t = 0; t < int(data_.tables.size()); ++t) {
        const SeatingTableBlock& b = data_.tables[std::size_t(t)];
        int first = 0;
        while (first < int(b.names.size())) {
            const int remaining = int(b.names.size()) - first;
            const int fit = (bottom - y - tableHeadTwips(g, b)) / nameH;
            // A table is not begun with a lone name at a column's foot.
            if (fit < std::min(remaining, 2) && y != top) {
                nextColumn();
                continue;
            }
            const int take = std::min(remaining, std::max(fit, 1));
            pieces_.push_back({page, column, y, t, first, take});
            used = true;
            y += tableHeadTwips(g, b) + (take + 1) * nameH;
            first += take;
            if (first < int(b.names.size()))
                nextColumn();
        }
    }
    pages_ = used ? pieces_.back().page : 0;
}

bool SeatingChartPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page < 1 || page > pages_)
        return false;
    const Geometry g = geometry(data_.chartPaper);
    const int width = pageSize().width.count();
    const int inner = width - 2 * g.margin;
    const int colWidth = inner / g.columns;
    const QColor ink = data_.lettering.color;
    canvas.setTextTransparent(true);
    int y = origin.y() + g.margin;
    const int centre = origin.x() + width / 2;
    const QString title = data_.eventName.isEmpty() ? QStringLiteral("Seating") : data_.eventName;
    FontSpec f = letteringAt(data_.lettering, g.title);
    f.points = fittingPoints(canvas, f, title, inner);
    canvas.setFont(f);
    canvas.drawText(QPoint(centre, y), title, 0, TextAlign::Center);
    y += lineTwips(g.title);
    FontSpec sub = letteringAt(data_.lettering, g.name);
    sub.italic = true;
    canvas.setFont(sub);
    canvas.drawText(QPoint(centre, y), QStringLiteral("Please find your table"), 0,
                    TextAlign::Center);
    y += lineTwips(g.name) + lineTwips(g.name) / 2;
    drawRule(canvas, QPoint(centre, y), inner / 3, ink);
    for (const Piece& p : pieces_) {
        if (p.page != page)
            continue;
        const SeatingTableBlock& b = data_.tables[std::size_t(p.table)];
        const int x = origin.x() + g.margin + p.column * colWidth + colWidth / 2;
        int at = origin.y() + p.y;
        const QString head = p.first > 0 ? b.title + QStringLiteral(" (continued)") : b.title;
        FontSpec tf = letteringAt(data_.lettering, g.table, true);
        tf.points = fittingPoints(canvas, tf, head, colWidth - 240);
        canvas.setFont(tf);
        canvas.drawText(QPoint(x, at), head, 0, TextAlign::Center);
        at += lineTwips(g.table);
        FontSpec nf = letteringAt(data_.lettering, g.name);
        if (!b.subtitle.isEmpty()) {
            FontSpec sf = nf;
            sf.italic = true;
            canvas.setFont(sf);
            canvas.drawText(QPoint(x, at), b.subtitle, 0, TextAlign::Center);
            at += lineTwips(g.name);
        }
        drawRule(canvas, QPoint(x, at), colWidth / 4, ink);
        at += lineTwips(g.name) / 3;
        for (int i = p.first; i < p.first + p.count; ++i) {
            const QString& name = b.names[i];
            FontSpec one = nf;
            one.points = fittingPoints(canvas, nf, name, colWidth - 240);
            canvas.setFont(one);
            canvas.drawText(QPoint(x, at), name, 0, TextAlign::Center);
            at += lineTwips(g.name);
        }
    }
    return true;
}
