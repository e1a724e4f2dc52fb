/*
 * Shows the wording over the card in two layers. WordingPreviewWidget holds one typesetting run's
 * input and output and repaints paper, frame and wording from the stored layout without refitting.
 * WordingCardWidget paints the card outline and its prepared artwork, then has preview_ paint the
 * layout's overflow outside the wording area. typeset() must run before anything is drawn, and
 * clear() returns the preview to an empty 1 by 1 pixel widget.
 */
#include "screens/wording/wording_preview_widget.h"

#include "platform/qt_canvas.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "screens/wording/typeset_preview.h"
#include "state/wording/typeset_show.h"
#include "typeset/image_container.h"

#include <cmath>
#include <QImage>
#include <QPainter>
#include <QRegion>

WordingPreviewWidget::WordingPreviewWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic"));
    // Each paint fills the whole rectangle with white first, so Qt need not erase the background.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(1, 1);
}

// Fits once with the caller's Ui so its messages appear once; the widget is sized to the area, at
// least 1 by 1 pixel.
const TypesetOutput& WordingPreviewWidget::typeset(Ui& ui, TypesetInput input) {
    input_ = std::move(input);
    const QSize px = DeviceResolution::of(*this)
                         .toPixels(TwipSize{Twips(input_.areaWidth), Twips(input_.areaHeight)})
                         .expandedTo(QSize(1, 1));
    // The fit is found once, with its messages; measurement does not depend on the
    // device, so a small image serves as the canvas.
    QImage scratch(8, 8, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QtCanvas canvas(&painter, DeviceResolution::of(*this));
    output_ = Show_WordingPRO_Pic(canvas, ui, input_);
    painter.end();
    // Painting happens only for a positive area and a fit that did not fail.
    typeset_ = input_.areaWidth > 0 && input_.areaHeight > 0 && !output_.failed;
    setFixedSize(px);
    update();
    // The parent is repainted too, since the overflow around the area is drawn on the card.
    if (parentWidget())
        parentWidget()->update();
    return output_;
}

void WordingPreviewWidget::clear() {
    input_ = TypesetInput();
    output_ = TypesetOutput();
    typeset_ = false;
    setFixedSize(1, 1);
    update();
    if (parentWidget())
        parentWidget()->update();
}

// Clips to the card minus this widget's rectangle and translates to its position, so the layout's
// own coordinates land in place and only what spills past the area shows. save and restore leave
// the card's painter as it was.
void WordingPreviewWidget::paintOverflow(QPainter& cardPainter) const {
    if (!typeset_)
        return;
    cardPainter.save();
    const QRect card(QPoint(0, 0), parentWidget() ? parentWidget()->size() : size());
    cardPainter.setClipRegion(QRegion(card).subtracted(QRegion(geometry())));
    cardPainter.translate(pos());
    cardPainter.setRenderHint(QPainter::Antialiasing, true);
    cardPainter.setRenderHint(QPainter::TextAntialiasing, true);
    // The card has painted the whole artwork already; the paper and its frame lie inside
    // the area, which is clipped away.
    QtCanvas canvas(&cardPainter, DeviceResolution::of(*this));
    drawTypesetLayout(canvas, output_.layout);
    drawRespondHint(canvas, output_.layout);
    cardPainter.restore();
}

void WordingPreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!typeset_)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Repainting draws what was already fitted and reported.
    QtCanvas canvas(&painter, DeviceResolution::of(*this));
    drawTypesetPreview(canvas, input_, output_.layout);
}

WordingCardWidget::WordingCardWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_card"));
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

int WordingCardWidget::toPixelsX(int twips) const {
    return DeviceResolution::of(*this).toPixelsX(Twips(twips));
}
int WordingCardWidget::toPixelsY(int twips) const {
    return DeviceResolution::of(*this).toPixelsY(Twips(twips));
}

// The images are held by pointer; the size is the card's twips in pixels, at least 1 by 1.
void WordingCardWidget::setCard(QSize cardTwips, std::optional<QPoint> artworkAt,
                                const ImageContainer* images) {
    artworkAt_ = artworkAt;
    images_ = images;
    setFixedSize(std::max(1, toPixelsX(cardTwips.width())),
                 std::max(1, toPixelsY(cardTwips.height())));
    update();
}

void WordingCardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(190, 190, 190));
    // Shrunk by one pixel so the grey outline's right and bottom edges fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (artworkAt_ && images_) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        QtCanvas canvas(&painter, DeviceResolution::of(*this));
        PaintPreparedArtwork(*images_, canvas, *artworkAt_);
    }
    // Drawn last, over the artwork, so the overflow shows on top of it.
    if (preview_)
        preview_->paintOverflow(painter);
}
