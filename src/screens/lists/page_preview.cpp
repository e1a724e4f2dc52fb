/*
 * Renders printout pages to images and shows them in two widgets: a small preview that scales the
 * page to fit, and a scrolling zoom view at the screen's own resolution. Both draw through
 * renderPagePicture, which hands a QtCanvas to the PageSource, so the screen shows what the
 * printer draws. The preview keeps its last picture and redraws it only when the page's size on
 * screen or the screen's pixel ratio changes; showPage drops it. A click or key in the preview
 * emits zoomRequested with a place as page fractions. The zoom view emits backRequested, and the
 * owner switches between the two.
 */
#include "screens/lists/page_preview.h"

#include "platform/qt_canvas.h"

#include <algorithm>
#include <cmath>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// Pixels left free on each side of the preview page; the grey frame and the dotted focus ring are
// drawn inside this border.
constexpr int kMargin = 4;
constexpr double kPreviewScale = 0.35; // inch on screen per inch of paper

// Pixels per inch at which the whole page fits the room, the smaller of the two axis ratios; e.g.
// a Letter page (8.5 x 11 in) in 340 x 440 pixels gives min(40, 40) = 40. Returns 0 for a page
// without area or an empty room, which callers treat as nothing to show.
double fittingDpi(TwipSize page, QSize room) {
    if (page.width.count() <= 0 || page.height.count() <= 0 || room.isEmpty())
        return 0;
    return std::min(room.width() / page.width.inches(), room.height() / page.height.inches());
}

bool isActivationKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
           key == Qt::Key_Select;
}
} // namespace

QImage renderPagePicture(const PageSource& source, int page, DeviceResolution resolution,
                         double pixelRatio) {
    const QSize size = resolution.toPixels(source.pageSize());
    // Pages count from 1; a page outside 1..pageCount or a zero-sized page gives a null image.
    if (size.isEmpty() || page < 1 || page > source.pageCount())
        return {};
    // Ratios below 1 are raised to 1. The picture has ratio times as many pixels each way, rounded
    // up, and carries that ratio, so its device-independent size is the page size at the
    // resolution; paintEvent compares that size to decide when to redraw.
    const double ratio = std::max(1.0, pixelRatio);
    QImage picture(
        QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
        QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QtCanvas canvas(&painter, resolution);
    source.drawPage(canvas, page, QPoint());
    return picture;
}

PagePreviewWidget::PagePreviewWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_preview"));
    const QString tip = QStringLiteral("Page preview: click to see the page at full size");
    setToolTip(tip);
    setAccessibleName(tip);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PagePreviewWidget::showPage(const PageSource* source, int page) {
    source_ = source;
    page_ = page;
    picture_ = QImage();
    updateGeometry();
    update();
}

std::optional<DeviceResolution> PagePreviewWidget::resolution() const {
    // Nothing to show without a source, with a page out of range, or when the widget leaves no
    // room inside the margins.
    if (!source_ || page_ < 1 || page_ > source_->pageCount())
        return std::nullopt;
    const double dpi = fittingDpi(source_->pageSize(),
                                  rect().adjusted(kMargin, kMargin, -kMargin, -kMargin).size());
    if (dpi <= 0)
        return std::nullopt;
    return DeviceResolution(dpi, dpi);
}

QRect PagePreviewWidget::pageRect() const {
    const std::optional<DeviceResolution> res = resolution();
    if (!res)
        return {};
    const QSize size = res->toPixels(source_->pageSize());
    // The page is centred in the widget at the fitting resolution; an empty rect means no page,
    // which the mouse and key handlers check before asking for the zoom.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QSize PagePreviewWidget::sizeHint() const {
    // Room for a Letter page either way round.
    const DeviceResolution res = DeviceResolution::of(*this);
    // Square, so a tall or a wide page fits; e.g. at 96 dpi, 11 x 0.35 x 96 = 369.6, rounded to
    // 370, plus 8 for the margins gives 378 x 378.
    const int side = int(std::lround(11.0 * kPreviewScale * res.dpiX())) + 2 * kMargin;
    return QSize(side, side);
}

void PagePreviewWidget::paintEvent(QPaintEvent*) {
    const std::optional<DeviceResolution> res = resolution();
    if (!res)
        return;
    const QRect page = pageRect();
    const double ratio = devicePixelRatioF();
    // Re-render only when there is no picture yet, when the page rectangle has changed size after
    // a resize, or when the window is on a screen of another pixel ratio; otherwise the cached
    // picture is reused.
    if (picture_.isNull() || picture_.deviceIndependentSize().toSize() != page.size() ||
        picture_.devicePixelRatio() != std::max(1.0, ratio))
        picture_ = renderPagePicture(*source_, page_, *res, ratio);
    QPainter painter(this);
    painter.drawImage(page.topLeft(), picture_);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // A grey frame one pixel outside the page's top and left; the dotted focus ring below lies two
    // pixels further out.
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight));
        focus.setStyle(Qt::DotLine);
        painter.setPen(focus);
        painter.drawRect(page.adjusted(-3, -3, 2, 2));
    }
}

void PagePreviewWidget::mousePressEvent(QMouseEvent* event) {
    const QRect page = pageRect();
    if (event->button() != Qt::LeftButton || page.isEmpty()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The click as a fraction of the page, clamped to 0..1 so a click in the margin picks the
    // nearest edge; e.g. (50, 100) on a 200 x 400 page gives (0.25, 0.25).
    const QPointF p = event->position() - QPointF(page.topLeft());
    emit zoomRequested(QPointF(std::clamp(p.x() / page.width(), 0.0, 1.0),
                               std::clamp(p.y() / page.height(), 0.0, 1.0)));
}

void PagePreviewWidget::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event->key()) && !pageRect().isEmpty()) {
        // A key gives no place, so the zoom opens at the top left.
        emit zoomRequested(QPointF(0, 0));
        return;
    }
    QWidget::keyPressEvent(event);
}

PageZoomView::PageZoomView(QWidget* parent) : QScrollArea(parent), pageWidget_(new QLabel) {
    setObjectName(QStringLiteral("Pic_Zoom_Tank"));
    setAccessibleName(QStringLiteral("Page at full size: click or press Escape to go back"));
    setToolTip(accessibleName());
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    pageWidget_->setObjectName(QStringLiteral("Pic_Zoom"));
    pageWidget_->setCursor(Qt::PointingHandCursor);
    pageWidget_->installEventFilter(this);
    setWidget(pageWidget_);
    // One small step is a tenth of an inch, a large one an inch.
    const DeviceResolution res = DeviceResolution::of(*this);
    // max(1, ...) keeps each step at least one pixel whatever the screen's resolution.
    verticalScrollBar()->setSingleStep(std::max(1, int(res.pixelsY(144))));
    horizontalScrollBar()->setSingleStep(std::max(1, int(res.pixelsX(144))));
}

void PageZoomView::showPage(const PageSource* source, int page, QPointF at) {
    const DeviceResolution res = DeviceResolution::of(*this);
    // Rendered at the widget's own screen resolution, so the page shows at its real size; a null
    // source gives an empty picture and an empty label.
    picture_ = source ? renderPagePicture(*source, page, res, devicePixelRatioF()) : QImage();
    auto* label = static_cast<QLabel*>(pageWidget_);
    label->setPixmap(QPixmap::fromImage(picture_));
    label->resize(picture_.deviceIndependentSize().toSize());
    verticalScrollBar()->setPageStep(std::max(1, int(res.pixelsY(1440))));
    horizontalScrollBar()->setPageStep(std::max(1, int(res.pixelsX(1440))));
    // The ranges follow the label's size once the layout has run.
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // Each bar goes to the same fraction of its current maximum; e.g. at.y 0.5 with a maximum of
    // 800 gives 400.
    v->setValue(int(std::lround(at.y() * v->maximum())));
    h->setValue(int(std::lround(at.x() * h->maximum())));
}

bool PageZoomView::eventFilter(QObject* watched, QEvent* event) {
    // A press anywhere on the page picture goes back and is consumed, so the scroll area does not
    // act on it.
    if (watched == pageWidget_ && event->type() == QEvent::MouseButtonPress) {
        emit backRequested();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void PageZoomView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || isActivationKey(event->key())) {
        emit backRequested();
        return;
    }
    // Other keys fall through to the scroll area, which scrolls with the arrow and page keys.
    QScrollArea::keyPressEvent(event);
}
