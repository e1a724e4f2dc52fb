/*
 * Paints what only the preview shows: the whole area as white paper with the red margin frame
 * drawn over it, and the respond hint at the place the layout gave it.
 */
#include "typeset/typeset_preview.h"

void drawTypesetPreviewPaper(Canvas& canvas, TwipSize area) {
    canvas.drawRect(TwipRect{{}, area}, PenSpec{Qt::white}, QColor(Qt::white));
    canvas.drawRect(typesetMarginFrame(area.width.count(), area.height.count()),
                    PenSpec{QColor(255, 0, 0)});
}

void drawRespondHint(Canvas& canvas, const TypesetLayout& layout) {
    if (!layout.respondHint)
        return;
    canvas.setFont(layout.respondHint->font);
    canvas.drawText(layout.respondHint->topCentre, layout.respondHint->text, 0, TextAlign::Center);
}
