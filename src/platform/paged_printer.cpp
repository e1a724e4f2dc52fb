/*
 * DocumentCanvas forwards drawing to a QtCanvas only while attached, and keeps font and text
 * transparency across documents. PagedPrinter owns one QPainter and drives the begin, draw,
 * newPage, end cycle, asking the subclass's openDevice for the device and its closeDevice to
 * settle the output. beginDocument attaches the canvas with a callback to newPage. finish detaches
 * it before the painter ends, so no drawing reaches an ended painter. pages_ counts sheets from 1
 * in each document.
 */
#include "platform/paged_printer.h"

#include <QPagedPaintDevice>

void DocumentCanvas::attach(QPainter* painter, DeviceResolution resolution,
                            std::function<void()> newPage) {
    // The stored font and transparency are replayed on the fresh QtCanvas, so settings made
    // between documents take effect in this one.
    drawing_.emplace(painter, resolution, std::move(newPage));
    drawing_->setFont(font_);
    drawing_->setTextTransparent(transparent_);
}

void DocumentCanvas::setFont(const FontSpec& font) {
    font_ = font;
    if (drawing_)
        drawing_->setFont(font);
}

void DocumentCanvas::drawText(QPoint at, const QString& text, int angle, TextAlign align) {
    if (drawing_)
        drawing_->drawText(at, text, angle, align);
}

void DocumentCanvas::drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) {
    if (drawing_)
        drawing_->drawRect(rect, pen, fill);
}

void DocumentCanvas::drawLine(QPoint from, QPoint to, const PenSpec& pen) {
    if (drawing_)
        drawing_->drawLine(from, to, pen);
}

void DocumentCanvas::drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                              std::optional<QColor> fill) {
    if (drawing_)
        drawing_->drawPath(path, pen, fill);
}

void DocumentCanvas::drawImage(const QImage& image, const QRect& box) {
    if (drawing_)
        drawing_->drawImage(image, box);
}

void DocumentCanvas::setTextTransparent(bool transparent) {
    transparent_ = transparent;
    if (drawing_)
        drawing_->setTextTransparent(transparent);
}

void DocumentCanvas::newPage() {
    if (drawing_)
        drawing_->newPage();
}

PagedPrinter::~PagedPrinter() {
    // A document left open is not a finished one. Subclasses have already gone, so the
    // painter is only ended here; their own destructors withdraw what they wrote.
    canvas_.detach();
    if (painter_.isActive())
        painter_.end();
}

bool PagedPrinter::beginDocument(const QString& title) {
    lastError_.clear();
    // A second begin while the painter is active is refused rather than restarting the open
    // document.
    if (painter_.isActive()) {
        lastError_ = QStringLiteral("A document is already being printed");
        return false;
    }
    QString error;
    QPagedPaintDevice* device = openDevice(title, &error);
    if (!device) {
        lastError_ = error;
        return false;
    }
    if (!painter_.begin(device)) {
        error.clear();
        // The device was opened but no document started, so the subclass is told NotStarted to
        // release it; its own message, if any, wins over the generic one.
        closeDevice(Ending::NotStarted, &error);
        lastError_ =
            error.isEmpty() ? QStringLiteral("Printing could not start on %1").arg(name()) : error;
        return false;
    }
    device_ = device;
    // The first sheet exists as soon as the painter begins; newPage counts only the sheets after
    // it.
    pages_ = 1;
    canvas_.attach(&painter_, DeviceResolution(device->logicalDpiX(), device->logicalDpiY()),
                   [this] { newPage(); });
    return true;
}

void PagedPrinter::newPage() {
    if (!painter_.isActive() || !device_)
        return;
    // A sheet the device would not add is not counted.
    if (device_->newPage())
        ++pages_;
}

bool PagedPrinter::endDocument() {
    if (!painter_.isActive()) {
        lastError_ = QStringLiteral("No document is being printed");
        return false;
    }
    return finish(Ending::Finished);
}

void PagedPrinter::abortDocument() {
    if (painter_.isActive())
        finish(Ending::Aborted);
}

bool PagedPrinter::finish(Ending ending) {
    // Detaching first means the canvas can no longer draw through a painter that is about to end.
    canvas_.detach();
    if (ending == Ending::Aborted)
        withdrawDocument();
    const bool ended = painter_.end();
    device_ = nullptr;
    QString error;
    const bool closed = closeDevice(ending, &error);
    // An aborted document reports false without setting lastError_, and closeDevice's error is
    // dropped.
    if (ending == Ending::Aborted)
        return false;
    if (!closed || !ended) {
        lastError_ =
            error.isEmpty() ? QStringLiteral("%1 did not take the document").arg(name()) : error;
        return false;
    }
    return true;
}
