/*
 * Shows one sheet scaled to fit the widget. setSheet and clear store the spec and cards and drop
 * the cached picture. resolution finds the dots per inch at which the sheet fits inside the
 * margins, and sheetRect centres the sheet at that size. paintEvent renders through
 * renderSheetPicture only when the cached picture no longer matches, then adds a grey border and,
 * with the focus, a dotted frame. A left click or an activating key emits activated.
 */
#include "screens/print/sheet_preview_widget.h"

#include "screens/print/sheet_picture.h"

#include <algorithm>
#include <cmath>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMargin = 4; // room for the sheet's border and the focus frame
// sizeHint's fraction of the real size, used while the longer side is at most kLongSide inches.
constexpr double kPreviewScale = 0.4;
constexpr double kLongSide = 11.0;
constexpr double kLongSideShown = 4.4;
const QString kGuide = QStringLiteral("PREVIEW is a guide to show WHERE the Wording prints");

// Pixels per inch at which a sheet of the given twips fits into room, or 0.
double fittingDpi(TwipSize sheet, QSize room) {
    // No sheet size or no room gives 0, which resolution turns into no value.
    if (sheet.width.count() <= 0 || sheet.height.count() <= 0 || room.isEmpty())
        return 0;
    // The smaller ratio lets both sides fit. An 8.5 by 11 inch sheet in 300 by 300 pixels gives
    // min(35.3, 27.3), so 27.27 dpi.
    return std::min(room.width() / sheet.width.inches(), room.height() / sheet.height.inches());
}
} // namespace

SheetPreviewWidget::SheetPreviewWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_preview"));
    setToolTip(kGuide);
    setAccessibleName(kGuide);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void SheetPreviewWidget::setSheet(const SheetSpec& sheetSpec, std::vector<TypesetLayout> cards) {
    // frames is passed through unchanged, so only the turn, the printer offset and the test print
    // are reset.
    sheetSpec_ = previewSheetSpec(sheetSpec, sheetSpec.frames);
    cards_ = std::move(cards);
    // Dropping the picture makes paintEvent render again even when the new sheet has the same
    // size. updateGeometry is needed because sizeHint follows the sheet's size.
    picture_ = QImage();
    updateGeometry();
    update();
}

void SheetPreviewWidget::clear() {
    sheetSpec_.reset();
    cards_.clear();
    picture_ = QImage();
    updateGeometry();
    update();
}

std::optional<DeviceResolution> SheetPreviewWidget::resolution() const {
    if (!sheetSpec_)
        return std::nullopt;
    // The fit leaves kMargin pixels on every side, so the grey border and the focus frame, drawn
    // up to 3 pixels outside the sheet, stay inside the widget.
    const double dpi = fittingDpi(sheetTwips(sheetSpec_->layout),
                                  rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).size());
    if (dpi <= 0)
        return std::nullopt;
    return DeviceResolution(dpi, dpi);
}

QRect SheetPreviewWidget::sheetRect() const {
    const std::optional<DeviceResolution> res = resolution();
    if (!res)
        return {};
    const QSize size = res->toPixels(sheetTwips(sheetSpec_->layout));
    // Integer division puts any odd leftover pixel on the right or the bottom.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QSize SheetPreviewWidget::sizeHint() const {
    // With no sheet, or a sheet lacking either size, an 8.5 by 11 inch sheet is assumed.
    double w = 8.5, h = 11.0;
    if (sheetSpec_ && sheetSpec_->layout.sheet_width > 0 && sheetSpec_->layout.sheet_height > 0)
        w = sheetSpec_->layout.sheet_width, h = sheetSpec_->layout.sheet_height;
    const double longer = std::max(w, h);
    // At 96 dpi a Letter sheet hints 326 + 8 by 422 + 8 pixels. An 11 by 17 sheet gets the scale
    // 4.4 / 17, about 0.259, and hints 211 + 8 by 422 + 8.
    const double scale = longer > kLongSide ? kLongSideShown / longer : kPreviewScale;
    const DeviceResolution res = DeviceResolution::of(*this);
    return QSize(int(std::lround(w * scale * res.dpiX())) + 2 * kMargin,
                 int(std::lround(h * scale * res.dpiY())) + 2 * kMargin);
}

void SheetPreviewWidget::paintEvent(QPaintEvent*) {
    const std::optional<DeviceResolution> res = resolution();
    if (!res)
        return;
    const QRect sheet = sheetRect();
    const double ratio = devicePixelRatioF();
    // Drawn again only when the sheet, the widget's size or the screen changed.
    if (picture_.isNull() || picture_.deviceIndependentSize().toSize() != sheet.size() ||
        picture_.devicePixelRatio() != std::max(1.0, ratio))
        picture_ = renderSheetPicture(*sheetSpec_, cards_, *res, ratio);
    QPainter painter(this);
    painter.drawImage(sheet.topLeft(), picture_);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect reaches one pixel past right() and bottom(), so this line
    // lies just outside the picture on all four sides.
    painter.drawRect(sheet.adjusted(-1, -1, 0, 0));
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight));
        focus.setStyle(Qt::DotLine);
        painter.setPen(focus);
        painter.drawRect(sheet.adjusted(-3, -3, 2, 2));
    }
}

void SheetPreviewWidget::mousePressEvent(QMouseEvent* event) {
    // Only the left button activates; other buttons keep QWidget's handling.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    emit activated();
}

void SheetPreviewWidget::keyPressEvent(QKeyEvent* event) {
    // Other keys go to QWidget's handler.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        emit activated();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
