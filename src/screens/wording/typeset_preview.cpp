/*
 * Paints the preview-only paper as a white rectangle over the whole area with a red margin frame
 * on it, then the wording over both.
 */
#include "screens/wording/typeset_preview.h"

#include "typeset/typeset_engine.h"

void drawTypesetPreviewPaper(Canvas& canvas, TwipSize area) {
    canvas.drawRect(TwipRect{{}, area}, PenSpec{Qt::white}, QColor(Qt::white));
    canvas.drawRect(typesetMarginFrame(area.width.count(), area.height.count()),
                    PenSpec{QColor(255, 0, 0)});
}

void drawTypesetPreview(Canvas& canvas, const TypesetInput& in, const TypesetLayout& layout) {
    drawTypesetPreviewPaper(canvas, layout.area);
    drawTypesetWording(canvas, in, layout);
}
