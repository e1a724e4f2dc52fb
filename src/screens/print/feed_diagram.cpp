#include "screens/print/feed_diagram.h"

#include "platform/twips.h"

#include <QPainter>

FeedDiagram::FeedDiagram(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_tank"));
    setAccessibleName(QStringLiteral("How to feed the paper stock"));
    setMinimumSize(220, 260);
}

void FeedDiagram::setState(const State& state) {
    state_ = state;
    update();
}

void FeedDiagram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing);
    const State& s = state_;
    // Everything at one tenth of its size, fitted to the widget.
    double pageW = s.pageWidthTwips, pageH = s.pageHeightTwips;
    if (s.landscape)
        std::swap(pageW, pageH);
    const double scale = std::min((width() - 20) / pageW, (height() - 20) / pageH);
    const QRectF printer((width() - pageW * scale) / 2, (height() - pageH * scale) / 2,
                         pageW * scale, pageH * scale);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(printer);
    // The bar marks the side the paper goes in.
    const double barY = s.feedSide == 0 ? printer.top() - 6 : printer.bottom() + 2;
    p.fillRect(QRectF(printer.left() + printer.width() * 0.1, barY, printer.width() * 0.8, 4),
               Qt::darkGray);

    const double inch = kTwipsPerInch * scale;
    double sheetW = s.layout.sheet_width * inch, sheetH = s.layout.sheet_height * inch;
    if (s.wideSheet)
        std::swap(sheetW, sheetH);
    const double x =
        s.feedPosition == 1 ? printer.center().x() - sheetW / 2 : printer.right() - sheetW;
    const double y = s.feedSide == 0 ? printer.top() : printer.bottom() - sheetH;
    const QRectF sheet(x, y, sheetW, sheetH);
    p.setBrush(Qt::white);
    p.drawRect(sheet);

    // The corner that reads as the upper left, where the sheet lies as it is fed: turned
    // by a half for an upright sheet, by a quarter for a wide one.
    QPointF corner;
    if (!s.wideSheet)
        corner = QPointF(sheet.right() - inch, sheet.bottom() - inch);
    else if (s.feedReversed)
        corner = QPointF(sheet.left(), sheet.bottom() - inch);
    else
        corner = QPointF(sheet.right() - inch, sheet.top());
    p.fillRect(QRectF(corner, QSizeF(inch, inch)), Qt::red);
}
