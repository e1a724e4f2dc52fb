/*
 * Prints each poster page as a grid of Letter sheets, one tile per sheet, in poster-page order and
 * row by row within each poster page. The constructor fixes the grid from the poster's page size.
 * tile and tileOnSheet turn a sheet number into its slice of the poster and where that slice sits
 * on the sheet. drawPage runs the poster's drawPage through a TileCanvas, then whites out the
 * margins and adds the trim marks and a caption.
 */
#include "lists/tiled_pages.h"

#include <algorithm>

namespace {

constexpr int kMarkGap = 90;     // between a tile's corner and its marks
// Gap and length together reach 450 twips from a corner, inside the 720 twips that
// kTileMarginTwips keeps free beside a tile no wider than the room.
constexpr int kMarkLength = 360; // each mark's length

TwipSize letter() {
    return {Twips::fromInches(8.5), Twips::fromInches(11)};
}

// Ceiling division, never below one. A poster width of 34560 twips over 10800 twips of room gives
// (34560 + 10799) / 10800 = 4 columns; a zero or negative length gives 1.
int pieces(int length, int room) {
    return std::max(1, (length + room - 1) / room);
}

// Passes on what touches the tile, moved onto the sheet; the rest is dropped.
class TileCanvas : public Canvas {
public:
    // The tile is in poster twips. The shift is added to every point passed below, so poster
    // coordinates land on the sheet. Font and measuring calls go straight through, so sizes match
    // the real device.
    TileCanvas(Canvas& below, const QRect& tile, QPoint shift)
        : below_(below), tile_(tile), shift_(shift) {}

    using Canvas::drawRect;
    using Canvas::drawText;

    void setFont(const FontSpec& font) override { below_.setFont(font); }
    FontSpec font() const override { return below_.font(); }
    int textWidth(const QString& text) override { return below_.textWidth(text); }
    int textHeight() override { return below_.textHeight(); }
    bool hasGlyphs(const QString& text) override { return below_.hasGlyphs(text); }
    void drawText(QPoint at, const QString& text, int angle, TextAlign align) override {
        // Only unrotated text is culled. Its box is built from its measured width, its alignment
        // and the line height, with at.y() as the top; rotated text always passes.
        if (angle == 0) {
            const int w = below_.textWidth(text);
            const int left = align == TextAlign::Left     ? at.x()
                             : align == TextAlign::Center ? at.x() - w / 2
                                                          : at.x() - w;
            if (!touches(QRect(left, at.y(), w, below_.textHeight())))
                return;
        }
        below_.drawText(at + shift_, text, angle, align);
    }
    void drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) override {
        if (touches(rect))
            below_.drawRect(rect.translated(shift_), pen, fill);
    }
    void drawLine(QPoint from, QPoint to, const PenSpec& pen) override {
        // Normalizing makes the box valid for a line drawn right to left or upwards before it is
        // tested against the tile.
        if (touches(QRect(from, to).normalized().adjusted(0, 0, 1, 1)))
            below_.drawLine(from + shift_, to + shift_, pen);
    }
    void drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                  std::optional<QColor> fill) override {
        if (touches(path.boundingRect().toAlignedRect()))
            below_.drawPath(path.translated(shift_), pen, fill);
    }
    void drawImage(const QImage& image, const QRect& box) override {
        if (touches(box))
            below_.drawImage(image, box.translated(shift_));
    }
    void setTextTransparent(bool transparent) override { below_.setTextTransparent(transparent); }
    // Does nothing: the poster draws into a single sheet, and TiledPages decides where sheets
    // begin.
    void newPage() override {}

private:
    bool touches(const QRect& r) const { return r.intersects(tile_); }
    Canvas& below_;
    QRect tile_;
    QPoint shift_;
};

} // namespace

TiledPages::TiledPages(std::unique_ptr<PageSource> poster, QString title)
    : poster_(std::move(poster)), title_(std::move(title)) {
    const TwipSize size = poster_->pageSize();
    const TwipSize sheet = letter();
    columns_ = pieces(size.width.count(), sheet.width.count() - 2 * kTileMarginTwips);
    rows_ = pieces(size.height.count(), sheet.height.count() - 2 * kTileMarginTwips);
}

TwipSize TiledPages::pageSize() const {
    return letter();
}

// Sheets wrap per poster page, so every poster page uses the same grid. Edges come from w * column
// / columns_, so slices meet without gaps: 34560 twips over 4 columns gives lefts 0, 8640, 17280
// and 25920.
QRect TiledPages::tile(int page) const {
    const int k = (page - 1) % (rows_ * columns_);
    const TwipSize size = poster_->pageSize();
    const int w = size.width.count(), h = size.height.count();
    const int row = k / columns_, column = k % columns_;
    const int left = w * column / columns_, top = h * row / rows_;
    return QRect(left, top, w * (column + 1) / columns_ - left, h * (row + 1) / rows_ - top);
}

// The offset is relative to the sheet's top-left corner. An 8640-twip tile on the 12240-twip sheet
// starts (12240 - 8640) / 2 = 1800 twips in.
QPoint TiledPages::tileOnSheet(int page) const {
    const QRect t = tile(page);
    const TwipSize sheet = letter();
    return QPoint((sheet.width.count() - t.width()) / 2, (sheet.height.count() - t.height()) / 2);
}

bool TiledPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page < 1 || page > pageCount())
        return false;
    const int perPoster = rows_ * columns_;
    // With 2 rows and 4 columns, perPoster is 8, so sheet 9 is poster page 2, tile 0.
    const int posterPage = (page - 1) / perPoster + 1;
    const QRect t = tile(page);
    const QPoint at = origin + tileOnSheet(page);
    // The shift maps the tile's top-left poster point onto its place on the sheet. The poster
    // draws at (0, 0), so its coordinates stay in poster twips.
    TileCanvas tileCanvas(canvas, t, at - t.topLeft());
    // A poster failure ends the sheet before any cover, marks or caption are drawn.
    if (!poster_->drawPage(tileCanvas, posterPage, QPoint(0, 0)))
        return false;
    // What crosses the tile's edge is covered up to the trim line.
    const TwipSize sheet = letter();
    const QRect paper(origin, QSize(sheet.width.count(), sheet.height.count()));
    const QRect onSheet(at, t.size());
    PenSpec none;
    none.color = Qt::white;
    const QColor white(Qt::white);
    // Four white bands fill the sheet above, below, left and right of the tile; the side bands
    // span only the tile's height. QRect's right and bottom are inclusive, hence the + 1.
    canvas.drawRect(QRect(paper.left(), paper.top(), paper.width(), onSheet.top() - paper.top()),
                    none, white);
    canvas.drawRect(
        QRect(paper.left(), onSheet.bottom() + 1, paper.width(), paper.bottom() - onSheet.bottom()),
        none, white);
    canvas.drawRect(
        QRect(paper.left(), onSheet.top(), onSheet.left() - paper.left(), onSheet.height()), none,
        white);
    canvas.drawRect(QRect(onSheet.right() + 1, onSheet.top(), paper.right() - onSheet.right(),
                          onSheet.height()),
                    none, white);
    PenSpec mark;
    mark.color = Qt::black;
    // Right and bottom corners move one unit out so they sit past the tile's last inclusive edge.
    // dx and dy point away from the tile, so each corner gets one horizontal and one vertical mark
    // running outwards along the edges.
    for (const QPoint corner :
         {onSheet.topLeft(), onSheet.topRight() + QPoint(1, 0), onSheet.bottomLeft() + QPoint(0, 1),
          onSheet.bottomRight() + QPoint(1, 1)}) {
        const int dx = corner.x() == onSheet.left() ? -1 : 1;
        const int dy = corner.y() == onSheet.top() ? -1 : 1;
        canvas.drawLine(corner + QPoint(dx * kMarkGap, 0),
                        corner + QPoint(dx * (kMarkGap + kMarkLength), 0), mark);
        canvas.drawLine(corner + QPoint(0, dy * kMarkGap),
                        corner + QPoint(0, dy * (kMarkGap + kMarkLength)), mark);
    }
    // Row and piece are 1-based: with 4 columns, k = 5 is row 2, piece 2.
    const int k = (page - 1) % perPoster;
    QString where = QStringLiteral("%1: row %2 of %3, piece %4 of %5")
                        .arg(title_)
                        .arg(k / columns_ + 1)
                        .arg(rows_)
                        .arg(k % columns_ + 1)
                        .arg(columns_);
    if (poster_->pageCount() > 1)
        where += QStringLiteral(" (poster %1 of %2)").arg(posterPage).arg(poster_->pageCount());
    FontSpec small;
    small.name = QStringLiteral("Arial");
    small.points = 8;
    small.color = Qt::gray;
    canvas.setFont(small);
    // The caption is centred across the sheet, kMarkGap + kMarkLength / 2 = 270 twips below the
    // tile, level with the middle of the bottom marks.
    canvas.drawText(
        QPoint(origin.x() + sheet.width.count() / 2, onSheet.bottom() + kMarkGap + kMarkLength / 2),
        where + QStringLiteral(" \u2014 cut on the marks, butt the edges"), 0, TextAlign::Center);
    return true;
}
