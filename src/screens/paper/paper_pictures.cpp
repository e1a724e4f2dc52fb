/*
 * Draws scaled previews of paper onto white images. layoutPicture draws a layout's sheet, its grid
 * of cards and its text areas, with optional fold lines and artwork. samplePicture draws a
 * design's sample sheet with its picture. Both size the image with whiteImage. Card and picture
 * rectangles are handled in twips (1440 per inch), while sheet and area sizes are in inches scaled
 * by px = scale × dpi.
 */
#include "screens/paper/paper_pictures.h"

#include "paper/card_placement.h"
#include "platform/qt_canvas.h"
#include "typeset/picture.h"

#include <cmath>
#include <QPainter>

namespace {
// Adds one pixel beyond the rounded-up size so the outline drawn at the far edge lands inside the
// image, and never returns less than 2×2. Example: 8.5 in at px 14.4 gives ceil(122.4) + 1 = 124
// pixels.
QImage whiteImage(double widthInches, double heightInches, double px) {
    const int w = std::max(2, int(std::ceil(widthInches * px)) + 1);
    const int h = std::max(2, int(std::ceil(heightInches * px)) + 1);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}
} // namespace

QImage layoutPicture(const Layout& l, double scale, double dpi, int folds, const Picture* artwork) {
    const double px = scale * dpi; // pixels per real inch
    QImage image = whiteImage(l.sheet_width, l.sheet_height, px);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Converts twips to pixels: the card rectangles from placeCards are in twips, which is why the
    // artwork offsets below are multiplied by 1440.
    const double toPx = px / 1440.0;
    const CardPlacement placed = placeCards(l);
    // Artwork is drawn only when a picture is given, the layout has artwork and both artwork sides
    // are positive. It goes into every card, offset by the artwork's left and top.
    if (artwork && l.hasArtwork() && l.artwork_width > 0 && l.artwork_height > 0) {
        QtCanvas canvas(&p, px, px);
        for (const QRect& card : placed.cards)
            artwork->draw(canvas, QRect(card.left() + int(std::lround(l.artwork_left * 1440)),
                                        card.top() + int(std::lround(l.artwork_top * 1440)),
                                        int(std::lround(l.artwork_width * 1440)),
                                        int(std::lround(l.artwork_height * 1440))));
    }
    if (folds > 1) {
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // Folds cross the longer side, and a square sheet counts as across the width. Example: an
        // 11 in wide sheet with folds 3 gets lines at 11·px/3 and 22·px/3.
        const bool acrossWidth = l.sheet_width >= l.sheet_height;
        for (int k = 1; k < folds; ++k) {
            if (acrossWidth) {
                const double x = l.sheet_width * px * k / folds;
                p.drawLine(QPointF(x, 0), QPointF(x, l.sheet_height * px));
            } else {
                const double y = l.sheet_height * px * k / folds;
                p.drawLine(QPointF(0, y), QPointF(l.sheet_width * px, y));
            }
        }
    }
    // The outlines come after the artwork and fold lines so they are drawn on top of them.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, l.sheet_width * px, l.sheet_height * px));
    for (const QRect& card : placed.cards) {
        const QRectF c(card.left() * toPx, card.top() * toPx, card.width() * toPx,
                       card.height() * toPx);
        p.drawRect(c);
        for (const TextArea& a : l.areas) {
            // Text area positions are in inches relative to their card, so they are scaled by px
            // and offset from the card's pixel rectangle.
            const QRectF r(c.left() + a.area_left * px, c.top() + a.area_top * px,
                           a.area_width * px, a.area_height * px);
            // The grey fill appears only on layouts without artwork, so it never hides a picture.
            if (!l.hasArtwork())
                p.fillRect(r, QColor(225, 225, 225));
            p.drawRect(r);
        }
    }
    return image;
}

QImage samplePicture(const PaperDesign& d, const Picture& picture, double scale, double dpi) {
    const double px = scale * dpi;
    QImage image = whiteImage(d.sample_width, d.sample_height, px);
    QPainter p(&image);
    {
        QtCanvas canvas(&p, px, px);
        picture.draw(canvas, QRect(int(std::lround(d.picture_left * 1440)),
                                   int(std::lround(d.picture_top * 1440)),
                                   int(std::lround(d.picture_width * 1440)),
                                   int(std::lround(d.picture_height * 1440))));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(0, 0, d.sample_width * px, d.sample_height * px));
    return image;
}
