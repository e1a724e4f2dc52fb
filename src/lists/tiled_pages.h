#pragma once

#include "lists/page_source.h"

#include <memory>
#include <QRect>

// A large printout (a poster) on Letter sheets: each page of the poster is cut into
// tiles of equal size, one per sheet, centred with trim marks at the tile's corners and
// a line in the margin that says where the sheet goes. Cut along the marks and butt the
// pieces edge to edge, row by row, to make the poster. Every tile is drawn by the
// poster's own drawPage; what lies wholly outside a tile is left out, and what crosses
// its edge is covered up to the trim line, so that the margins hold only the marks.
class TiledPages : public PageSource {
public:
    // Title names the poster in the margin line.
    TiledPages(std::unique_ptr<PageSource> poster, QString title);

    int pageCount() const override { return poster_->pageCount() * rows_ * columns_; }
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Sheet n's part of its poster page (poster twips), and where it lies on the sheet.
    QRect tile(int page) const;
    QPoint tileOnSheet(int page) const;

private:
    std::unique_ptr<PageSource> poster_;
    QString title_;
    int rows_ = 1, columns_ = 1;
};

// The room a Letter sheet leaves for a tile: half an inch kept free all round for the
// marks and the margin line.
inline constexpr int kTileMarginTwips = 720;
