/*
 * Draws the editor's page picture at its real size and maps pointer positions to heading bands.
 * setPage stores the geometry, lines, font and band tops, sizes the widget from twips at the
 * screen's DPI, and repaints. bandAt turns a widget y back into twips, and both the hover tooltip
 * and the click signal use it.
 */
#include "screens/program/program_page_widget.h"

#include "platform/qt_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

ProgramPageWidget::ProgramPageWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_page"));
    setAccessibleName(QStringLiteral("Page picture"));
    setMouseTracking(true);
    // paintEvent fills the whole rect white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // A non-positive logical DPI falls back to the fixed default, so the twip conversions always
    // get a positive resolution.
    dpi_ = logicalDpiX() > 0 ? logicalDpiX() : DeviceResolution::kFallbackDpi;
}

void ProgramPageWidget::setPage(const ProgramPageGeometry& geometry,
                                const std::vector<ProgramLine>& lines, const FontSpec& face,
                                std::vector<int> bands, QStringList bandNames) {
    geometry_ = geometry;
    lines_ = lines;
    face_ = face;
    bands_ = std::move(bands);
    bandNames_ = std::move(bandNames);
    const DeviceResolution r(dpi_, dpi_);
    setFixedSize(r.toPixels(TwipSize{Twips(geometry.width), Twips(geometry.height)}));
    update();
}

int ProgramPageWidget::bandAt(QPoint at) const {
    if (bands_.empty())
        return -1;
    const int y = DeviceResolution(dpi_, dpi_).fromPixelsY(at.y()).count();
    int band = 0;
    // bands_ holds band tops in twips in rising order, and the last top at or above y wins, so
    // anything above bands_[1] is band 0; for example, tops {0, 2000, 3500} and a y of 2500 give
    // band 1.
    for (std::size_t i = 1; i < bands_.size(); ++i)
        if (y >= bands_[i])
            band = int(i);
    return band;
}

void ProgramPageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QtCanvas canvas(&painter, DeviceResolution(dpi_, dpi_));
    const int m = geometry_.margin;
    canvas.drawRect(QRect(m, m, geometry_.width - 2 * m, geometry_.height - 2 * m),
                    PenSpec{Qt::red}, std::nullopt);
    // The artwork is painted before the lines so the text stays on top.
    if (artwork_)
        artwork_(canvas, artworkAt_);
    drawProgramLines(canvas, lines_, face_);
}

void ProgramPageWidget::mouseMoveEvent(QMouseEvent* event) {
    const int band = bandAt(event->position().toPoint());
    if (band < 0 || band >= bandNames_.size()) {
        setToolTip(QString());
        return;
    }
    const QString tip = QStringLiteral("Edit Text - Left Click <") + bandNames_[band] +
                        QStringLiteral("> Right Click - Edit Layout");
    // The tip is shown again only when the band changes, so moving within one band does not keep
    // popping it up.
    if (tip != toolTip()) {
        setToolTip(tip);
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
    }
}

void ProgramPageWidget::mousePressEvent(QMouseEvent* event) {
    const int band = bandAt(event->position().toPoint());
    // Any button other than the right one, the middle one included, asks for the text edit.
    if (band >= 0)
        emit bandClicked(band, event->button() == Qt::RightButton);
}
