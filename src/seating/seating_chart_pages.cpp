#include "seating/seating_chart_pages.h"

#include "seating/seating_page_style.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

struct Geometry {
    int margin;
    int columns;
    double title, table, name;
};

// The sizes the chart is set in at its smallest; a short plan is set larger (up to
// kMostScale times) so that the chart fills its paper for the entrance.
constexpr double kMostScale = 2.5;
constexpr double kScaleStep = 0.1;

Geometry geometry(ChartPaper paper, double scale) {
    Geometry g{720, 3, 26, 13, 10.5};
    switch (chartPoster(paper)) {
    case ChartPaper::Tabloid:
        g = {1000, 4, 36, 16, 12.5};
        break;
    case ChartPaper::Poster18x24:
        g = {1440, 4, 56, 26, 20};
        break;
    default:
        break;
    }
    g.title = std::min(g.title * scale, g.title * 1.6);
    g.table *= scale;
    g.name *= scale;
    return g;
}

int headerTwips(const Geometry& g) {
    return lineTwips(g.title) + 2 * lineTwips(g.name) + lineTwips(g.table);
}

int tableHeadTwips(const Geometry& g, const SeatingTableBlock& b) {
    return lineTwips(g.table) + (b.subtitle.isEmpty() ? 0 : lineTwips(g.name)) +
           lineTwips(g.name) / 3;
}

// A whole table's height in a column, with the air after it.
int blockTwips(const Geometry& g, const SeatingTableBlock& b) {
    return tableHeadTwips(g, b) + (int(b.names.size()) + 1) * lineTwips(g.name);
}

// The columns whole blocks, kept in order, fill when a column holds at most height.
int columnsFilled(const std::vector<int>& blocks, int height) {
    int columns = 1, used = 0;
    for (int b : blocks) {
        if (used > 0 && used + b > height) {
            ++columns;
            used = 0;
        }
        used += b;
    }
    return columns;
}

// The least column height at which the blocks fill no more than columns columns.
std::optional<int> leastColumnHeight(const std::vector<int>& blocks, int columns) {
    if (blocks.empty())
        return std::nullopt;
    int low = *std::max_element(blocks.begin(), blocks.end());
    int high = std::accumulate(blocks.begin(), blocks.end(), 0);
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (columnsFilled(blocks, mid) <= columns)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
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
    // The largest size at which the chart stays on one sheet, its columns balanced; a
    // plan too long for one sheet at the smallest size runs on over several.
    for (double scale = kMostScale; scale > 1.0 + kScaleStep / 2; scale -= kScaleStep) {
        scale_ = scale;
        if (layOutAt(true) && pages_ <= 1)
            return;
    }
    scale_ = 1.0;
    if (layOutAt(true) && pages_ <= 1)
        return;
    layOutAt(false);
}

bool SeatingChartPages::layOutAt(bool balanced) {
    pieces_.clear();
    const Geometry g = geometry(data_.chartPaper, scale_);
    const int top = g.margin + headerTwips(g);
    const int bottom = pageSize().height.count() - g.margin;
    const int nameH = lineTwips(g.name);
    // Balanced, a column takes whole tables up to the least height at which the tables,
    // kept in order, fill no more columns than the sheet has.
    int share = bottom - top;
    if (balanced) {
        std::vector<int> blocks;
        for (const SeatingTableBlock& b : data_.tables)
            blocks.push_back(blockTwips(g, b));
        const std::optional<int> least = leastColumnHeight(blocks, g.columns);
        if (!least || *least > share)
            return false;
        share = *least;
    }
    int page = 1, column = 0, y = top;
    const auto nextColumn = [&] {
        y = top;
        if (++column == g.columns) {
            column = 0;
            ++page;
        }
    };
    for (int t = 0; t < int(data_.tables.size()); ++t) {
        const SeatingTableBlock& b = data_.tables[std::size_t(t)];
        if (balanced && y != top && y - top + blockTwips(g, b) > share)
            nextColumn();
        int first = 0;
        while (first < int(b.names.size())) {
            const int remaining = int(b.names.size()) - first;
            const int fit = (bottom - y - tableHeadTwips(g, b)) / nameH;
            // A table is not begun with a lone name at a column's foot.
            if (fit < std::min(remaining, 2) && y != top) {
                if (balanced)
                    return false; // a table would be split: the plain layout serves
                nextColumn();
                continue;
            }
            const int take = std::min(remaining, std::max(fit, 1));
            pieces_.push_back({page, column, y, t, first, take});
            y += tableHeadTwips(g, b) + (take + 1) * nameH;
            first += take;
            if (first < int(b.names.size()))
                nextColumn();
        }
    }
    pages_ = pieces_.empty() ? 0 : pieces_.back().page;
    return !balanced || pages_ <= 1;
}

bool SeatingChartPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page < 1 || page > pages_)
        return false;
    const Geometry g = geometry(data_.chartPaper, scale_);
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
    // A sheet that uses fewer columns than it has keeps them in its middle.
    int used = 0;
    for (const Piece& p : pieces_)
        if (p.page == page)
            used = std::max(used, p.column + 1);
    const int offset = (g.columns - used) * colWidth / 2;
    for (const Piece& p : pieces_) {
        if (p.page != page)
            continue;
        const SeatingTableBlock& b = data_.tables[std::size_t(p.table)];
        const int x = origin.x() + g.margin + offset + p.column * colWidth + colWidth / 2;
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
