/*
 * Draws a PlacedText on a Canvas and checks, with gtest expectations, that a PDF read back as
 * PdfText shows the text where it was drawn. expectedTextBox predicts the text's box in twips from
 * QtCanvas measurements. expectPrintedAt shifts that box by an origin and converts it to points.
 * It then compares the ends of the text closely and checks the box across the text only for
 * containment.
 */
#include "printed_text.h"

#include "platform/qt_canvas.h"

#include <cmath>
#include <gtest/gtest.h>

void drawPlaced(Canvas& canvas, const PlacedText& p) {
    canvas.setFont(p.font);
    canvas.drawText(p.at, p.text, p.angle, p.align);
}

QRectF expectedTextBox(const PlacedText& p) {
    const double w = QtCanvas::measureWidth(p.font, p.text);
    const double h = QtCanvas::measureHeight(p.font);
    // The text starts this far from the anchor along its direction: left 0, centre -w/2, any other
    // alignment -w.
    const double start = p.align == TextAlign::Left     ? 0
                         : p.align == TextAlign::Center ? -w / 2
                                                        : -w;
    const double x = p.at.x(), y = p.at.y();
    switch (p.angle) {
    case 90:
        return QRectF(x, y - start - w, h, w);
    case 180:
        return QRectF(x - start - w, y - h, w, h);
    case 270:
        return QRectF(x - h, y + start, h, w);
    default:
        // Angles other than 90, 180 and 270 are treated as 0. At (2000, 3000) with w 1000, h 240
        // and centred text, the box runs from x 1500 to 2500 and y 3000 to 3240.
        return QRectF(x + start, y, w, h);
    }
}

void expectPrintedAt(const PdfText& pdf, int page, const PlacedText& p, QPointF origin) {
    SCOPED_TRACE(p.text.toStdString() + " at angle " + std::to_string(p.angle));
    const auto word = pdf.word(p.text, page);
    // The assertion returns from the function when the word is missing or appears more than once
    // on the page.
    ASSERT_TRUE(word) << "once on page " << page << " of " << pdf.pageCount();
    const QRectF want = expectedTextBox(p).translated(origin);
    const double tol = kPdfPositionTolerancePoints;
    const QRectF& got = word->box;
    const bool upright = p.angle == 0 || p.angle == 180;
    // Along the text, the two ends must each lie within 0.72 points of the prediction.
    if (upright) {
        EXPECT_NEAR(got.left(), pointsFromTwips(want.left()), tol);
        EXPECT_NEAR(got.right(), pointsFromTwips(want.right()), tol);
    } else {
        EXPECT_NEAR(got.top(), pointsFromTwips(want.top()), tol);
        EXPECT_NEAR(got.bottom(), pointsFromTwips(want.bottom()), tol);
    }
    // Across the text the reader's box comes from the embedded font's ascent and descent,
    // which a subset of few glyphs states smaller than the whole font: the box must lie
    // within the line's box as it was set, sides within the tolerance.
    const bool across90 = p.angle == 90 || p.angle == 270;
    const double nearSide = across90 ? got.left() - pointsFromTwips(want.left())
                                     : got.top() - pointsFromTwips(want.top());
    const double farSide = across90 ? got.right() - pointsFromTwips(want.right())
                                    : got.bottom() - pointsFromTwips(want.bottom());
    EXPECT_TRUE(nearSide >= -tol && farSide <= tol)
        << "across the text the box is off by " << nearSide << " and " << farSide << " points";
}
