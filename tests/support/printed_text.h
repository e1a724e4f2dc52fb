#pragma once

#include "pdf_text.h"
#include "platform/canvas.h"

// Texts drawn at known places, and the check that a PDF shows each where it was drawn.
struct PlacedText {
    QString text; // one word, as the PDF reader splits words
    QPoint at;    // twips on the canvas
    int angle = 0;
    TextAlign align = TextAlign::Left;
    FontSpec font{QStringLiteral("Arial"), 12.0};
};

void drawPlaced(Canvas& canvas, const PlacedText& p);

// The glyph box the text should have, in twips on the canvas: it runs in its direction
// from where its alignment starts it, with its top edge through the point, its top
// facing left at 90 degrees, down at 180 and right at 270.
QRectF expectedTextBox(const PlacedText& p);

// The word's box within 0.01 inch of where it should be (a gtest check); origin is where
// the canvas's corner lies on the sheet, in twips. Both ends along the text are checked,
// and the side its baseline is on: where the reader puts the top side comes from the
// font's ascent as the PDF's producer states it, and a print filter may restate it.
void expectPrintedAt(const PdfText& pdf, int page, const PlacedText& p, QPointF origin);
