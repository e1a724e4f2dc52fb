// A poster printed in pieces on Letter sheets, read back from what is drawn.
#include "lists/tiled_pages.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>
#include <QRegion>

namespace {

// A poster with a small word at each given point (left aligned, top edge at the point).
class WordPoster : public PageSource {
public:
    // A PageSource for tests: each page draws every word as "word/page" at its point, so the text
    // shows which poster page it came from.
    WordPoster(QSize size, std::vector<std::pair<QString, QPoint>> words, int pages = 1)
        : size_(size), words_(std::move(words)), pages_(pages) {}
    int pageCount() const override { return pages_; }
    // The poster size is given in twips, so it passes through unchanged.
    TwipSize pageSize() const override { return {Twips(size_.width()), Twips(size_.height())}; }
    // Page numbers start at 1; any page outside 1 to pages_ draws nothing and returns false.
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override {
        if (page < 1 || page > pages_)
            return false;
        FontSpec f;
        f.points = 10;
        canvas.setFont(f);
        for (const auto& [text, at] : words_)
            canvas.drawText(origin + at, QStringLiteral("%1/%2").arg(text).arg(page));
        return true;
    }

private:
    QSize size_;
    std::vector<std::pair<QString, QPoint>> words_;
    int pages_;
};

// 8.5 by 11 inches at 1440 twips per inch.
constexpr int kLetterW = 12240, kLetterH = 15840;

// Draws one sheet at the origin and keeps only the operations of the given kind. A failed draw is
// flagged through EXPECT_TRUE and yields no operations.
std::vector<RecordingCanvas::Op> drawn(const TiledPages& tiles, int page,
                                       RecordingCanvas::Kind kind) {
    RecordingCanvas canvas;
    EXPECT_TRUE(tiles.drawPage(canvas, page, QPoint(0, 0)));
    return canvas.ofKind(kind);
}

} // namespace

TEST(TiledPages, ThePiecesCoverThePosterOnceAndLieOnTheirSheets) {
    struct Case {
        const char* poster;
        QSize size;
        int rows, columns;
    } cases[] = {
        {"Tabloid", {15840, 24480}, 2, 2},
        {"18 x 24 in", {25920, 34560}, 3, 3},
        {"a sheet's printable room exactly", {10800, 14400}, 1, 1},
        {"wide", {30000, 10000}, 1, 3},
    };
    // Each case is consistent with dividing the poster by a sheet's 10800 by 14400 twip room and
    // rounding up. Tabloid, 15840 by 24480, gives 2 by 2; 18 by 24 inches, 25920 by 34560, gives 3
    // by 3; and the wide case, 30000 by 10000, gives 1 row of 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poster);
        TiledPages tiles(
            std::make_unique<WordPoster>(c.size, std::vector<std::pair<QString, QPoint>>{}),
            QStringLiteral("Chart"));
        ASSERT_EQ(tiles.rows(), c.rows);
        ASSERT_EQ(tiles.columns(), c.columns);
        EXPECT_EQ(tiles.pageCount(), c.rows * c.columns);
        EXPECT_EQ(tiles.pageSize().width.count(), kLetterW);
        EXPECT_EQ(tiles.pageSize().height.count(), kLetterH);
        qint64 area = 0;
        for (int p = 1; p <= tiles.pageCount(); ++p) {
            const QRect t = tiles.tile(p);
            area += qint64(t.width()) * t.height();
            // The pieces must lie inside the poster and not overlap. Together with the area check
            // at the end, this means they cover the poster exactly once.
            EXPECT_TRUE(QRect(QPoint(0, 0), c.size).contains(t));
            for (int q = 1; q < p; ++q)
                EXPECT_FALSE(tiles.tile(q).intersects(t)) << p << " and " << q;
            // The piece and its marks keep the half inch margin free of the piece.
            const QRect onSheet(tiles.tileOnSheet(p), t.size());
            EXPECT_TRUE(QRect(kTileMarginTwips, kTileMarginTwips, kLetterW - 2 * kTileMarginTwips,
                              kLetterH - 2 * kTileMarginTwips)
                            .contains(onSheet));
            for (const RecordingCanvas::Op& line : drawn(tiles, p, RecordingCanvas::Kind::Line)) {
                EXPECT_TRUE(QRect(0, 0, kLetterW, kLetterH).contains(line.at));
                EXPECT_TRUE(QRect(0, 0, kLetterW, kLetterH).contains(line.to));
                // A mark may touch the piece's edge but may not lie inside it; the rectangle
                // shrunk by one twip on each side allows for the edge.
                EXPECT_FALSE(onSheet.adjusted(1, 1, -1, -1).contains(line.at))
                    << "mark on the piece";
            }
        }
        EXPECT_EQ(area, qint64(c.size.width()) * c.size.height());
    }
}

// Each poster page takes four sheets, so sheets 1 to 4 belong to poster page 1 and sheets 5 to 8
// to page 2. Tiles go by rows, so "se" lands on the last tile of each set, and "across", at x
// 7800, is still drawn when it crosses the cut at 7920.
TEST(TiledPages, EachWordPrintsOnThePiecesItTouchesAtItsPlace) {
    // Tabloid in four pieces, cut at x 7920 and y 12240.
    const std::vector<std::pair<QString, QPoint>> words = {
        {QStringLiteral("nw"), {1000, 1000}},
        {QStringLiteral("se"), {12000, 20000}},
        {QStringLiteral("across"), {7800, 5000}}, // crosses the upright cut
    };
    TiledPages tiles(std::make_unique<WordPoster>(QSize(15840, 24480), words, 2),
                     QStringLiteral("Chart"));
    ASSERT_EQ(tiles.pageCount(), 8);
    struct Expect {
        QString text;
        std::vector<int> sheets;
    } expected[] = {
        {QStringLiteral("nw/1"), {1}},        {QStringLiteral("se/1"), {4}},
        {QStringLiteral("across/1"), {1, 2}}, {QStringLiteral("nw/2"), {5}},
        {QStringLiteral("se/2"), {8}},        {QStringLiteral("across/2"), {5, 6}},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text.toStdString());
        std::vector<int> found;
        for (int p = 1; p <= tiles.pageCount(); ++p)
            for (const RecordingCanvas::Op& op : drawn(tiles, p, RecordingCanvas::Kind::Text)) {
                if (op.text != e.text)
                    continue;
                found.push_back(p);
                // Back on the poster, the word stands where the poster drew it.
                const QPoint onPoster = op.at - tiles.tileOnSheet(p) + tiles.tile(p).topLeft();
                // The text before the slash is the poster's word, without the page number.
                const QString base = e.text.section(u'/', 0, 0);
                for (const auto& [text, at] : words) {
                    if (text == base) {
                        EXPECT_EQ(onPoster, at);
                    }
                }
            }
        EXPECT_EQ(found, e.sheets);
    }
    // The margin line says where each sheet goes.
    bool said = false;
    // Sheet 6 is poster page 2's second sheet: row 1, piece 2 of that row.
    for (const RecordingCanvas::Op& op : drawn(tiles, 6, RecordingCanvas::Kind::Text))
        said = said || op.text.contains(QStringLiteral("row 1 of 2, piece 2 of 2 (poster 2 of 2)"));
    EXPECT_TRUE(said);
}

TEST(TiledPages, WhatCrossesThePiecesEdgeIsCoveredInTheMargin) {
    TiledPages tiles(std::make_unique<WordPoster>(QSize(15840, 24480),
                                                  std::vector<std::pair<QString, QPoint>>{
                                                      {QStringLiteral("across"), {7800, 5000}}}),
                     QStringLiteral("Chart"));
    for (int p : {1, 2}) {
        SCOPED_TRACE(p);
        RecordingCanvas canvas;
        ASSERT_TRUE(tiles.drawPage(canvas, p, QPoint(0, 0)));
        const QRect onSheet(tiles.tileOnSheet(p), tiles.tile(p).size());
        // White covers drawn after the word fill all the sheet but the piece.
        QRegion uncovered(0, 0, kLetterW, kLetterH);
        bool afterWord = false;
        for (const RecordingCanvas::Op& op : canvas.ops) {
            afterWord = afterWord || op.kind == RecordingCanvas::Kind::Text;
            if (afterWord && op.kind == RecordingCanvas::Kind::Rect && op.fill == QColor(Qt::white))
                uncovered -= QRegion(op.rect);
        }
        // What remains uncovered must be exactly the piece, so the part of "across" that spills
        // past the piece's edge is hidden on both sheets.
        EXPECT_EQ(uncovered, QRegion(onSheet));
    }
}
