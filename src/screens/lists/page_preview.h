#pragma once

#include "lists/page_source.h"
#include "platform/twips.h"

#include <optional>
#include <QImage>
#include <QScrollArea>
#include <QWidget>

// One page of a printout as a white picture at the resolution given (pixels per inch);
// pixelRatio more device pixels keep it sharp on a high-density screen. A null image for
// a page that is not there.
QImage renderPagePicture(const PageSource& source, int page, DeviceResolution resolution,
                         double pixelRatio = 1.0);

// The small preview "pic_preview": the page scaled to fit, drawn by the page source as the
// printer draws it. A click, or Enter or Space when it has the focus, asks for the zoom
// view at that place (as fractions of the page's width and height).
class PagePreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PagePreviewWidget(QWidget* parent = nullptr);

    // The source must outlive the widget's use of it; nullptr shows no page.
    void showPage(const PageSource* source, int page);
    QRect pageRect() const;
    QSize sizeHint() const override;

signals:
    void zoomRequested(QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<DeviceResolution> resolution() const;

    const PageSource* source_ = nullptr;
    int page_ = 0;
    QImage picture_;
};

// The zoom view "Pic_Zoom_Tank": the page at full size with scroll bars. A click on the
// page, or Escape, Enter or Space, asks to go back to the preview.
class PageZoomView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageZoomView(QWidget* parent = nullptr);

    // Shows the page and scrolls so that the place (fractions of the page) is in view as
    // the scroll bars' same proportion of their range.
    void showPage(const PageSource* source, int page, QPointF at);

signals:
    void backRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* pageWidget_;
    QImage picture_;
};
