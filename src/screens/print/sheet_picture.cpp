/*
 * Builds the pictures the print previews show. previewSheetSpec reduces a spec to the sheet as it
 * is read, sheetTwips gives its size, and previewCards turns the typeset cards into the pointer
 * list drawSheet takes. The first renderSheetPicture joins these and hands a drawSheet call to the
 * second, which sizes a white RGB32 image from the resolution and pixel ratio and lets any drawing
 * paint on it through a QtCanvas.
 */
#include "screens/print/sheet_picture.h"

#include "platform/qt_canvas.h"

#include <cmath>
#include <QPainter>

SheetSpec previewSheetSpec(SheetSpec sheetSpec, bool frames) {
    sheetSpec.turn = SheetTurn::Upright;
    sheetSpec.deviceOffset = QPoint();
    sheetSpec.testPrint = false;
    sheetSpec.frames = frames;
    return sheetSpec;
}

TwipSize sheetTwips(const Layout& layout) {
    return TwipSize{Twips::fromInches(layout.sheet_width), Twips::fromInches(layout.sheet_height)};
}

std::vector<const TypesetLayout*> previewCards(const Layout& layout,
                                               const std::vector<TypesetLayout>& cards) {
    // With no cards the list still has one null entry per card of the layout, so drawSheet draws
    // every frame and artwork without wording; otherwise the pointers point into cards and are
    // only good while that vector lives.
    if (cards.empty())
        return std::vector<const TypesetLayout*>(sheetCards(layout).size(), nullptr);
    std::vector<const TypesetLayout*> out;
    out.reserve(cards.size());
    for (const TypesetLayout& card : cards)
        out.push_back(&card);
    return out;
}

QImage renderSheetPicture(const SheetSpec& preview, const std::vector<TypesetLayout>& cards,
                          DeviceResolution resolution, double pixelRatio) {
    return renderSheetPicture(
        sheetTwips(preview.layout),
        [&](Canvas& canvas) { drawSheet(canvas, preview, previewCards(preview.layout, cards)); },
        resolution, pixelRatio);
}

QImage renderSheetPicture(TwipSize sheet, const std::function<void(Canvas&)>& draw,
                          DeviceResolution resolution, double pixelRatio) {
    const QSize size = resolution.toPixels(sheet);
    // A sheet with no width or height in pixels gives a null QImage, which callers test with
    // isNull.
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    // Ratios below 1 become 1. A 340 by 440 pixel sheet at ratio 1.5 makes a 510 by 660 image,
    // which still measures 340 by 440 once its device pixel ratio is set.
    const double ratio = std::max(1.0, pixelRatio);
    QImage picture(
        QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
        QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    // A new QImage's pixels are not set, so the sheet is painted white before the drawing.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QtCanvas canvas(&painter, resolution);
    draw(canvas);
    return picture;
}
