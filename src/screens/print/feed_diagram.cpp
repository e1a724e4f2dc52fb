#include "screens/print/feed_diagram.h"

#include "platform/twips.h"
#include "print/sheet_drawing.h"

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

FeedDiagram::Geometry FeedDiagram::geometry() const {
    const State& s = state_;
    Geometry g;
    // Everything at one tenth of its size, fitted to the widget.
    double pageW = s.pageWidthTwips, pageH = s.pageHeightTwips;
    if (s.landscape)
        std::swap(pageW, pageH);
    const double scale = std::min((width() - 20) / pageW, (height() - 20) / pageH);
    g.printer = QRectF((width() - pageW * scale) / 2, (height() - pageH * scale) / 2, pageW * scale,
                       pageH * scale);
    g.inch = kTwipsPerInch * scale;
    double sheetW = s.layout.sheet_width * g.inch, sheetH = s.layout.sheet_height * g.inch;
    if (s.wideSheet)
        std::swap(sheetW, sheetH);
    const double x =
        s.feedPosition == 1 ? g.printer.center().x() - sheetW / 2 : g.printer.right() - sheetW;
    const double y = s.feedSide == 0 ? g.printer.top() : g.printer.bottom() - sheetH;
    g.sheet = QRectF(x, y, sheetW, sheetH);
    // The sheet as read, in inches, onto the sheet as it lies when fed: turned by a half
    // for an upright sheet, by a quarter for a wide one.
    const double in = g.inch;
    if (!s.wideSheet)
        g.fromSheet = QTransform(-in, 0, 0, -in, g.sheet.right(), g.sheet.bottom());
    else if (s.feedReversed)
        g.fromSheet = QTransform(0, -in, in, 0, g.sheet.left(), g.sheet.bottom());
    else
        g.fromSheet = QTransform(0, in, -in, 0, g.sheet.right(), g.sheet.top());
    return g;
}

std::vector<QRectF> FeedDiagram::wordingOutlines() const {
    const Geometry g = geometry();
    const Layout& layout = state_.layout;
    std::vector<QRectF> out;
    for (const QRect& card : sheetCards(layout)) {
        const QPointF corner = QPointF(card.topLeft()) / kTwipsPerInch;
        for (const TextArea& a : layout.areas) {
            const QRectF area(corner + QPointF(a.area_left, a.area_top),
                              QSizeF(a.area_width, a.area_height));
            out.push_back(g.fromSheet.mapRect(area));
        }
    }
    return out;
}

void FeedDiagram::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing);
    const State& s = state_;
    const Geometry g = geometry();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(g.printer);
    // The bar marks the side the paper goes in.
    const double barY = s.feedSide == 0 ? g.printer.top() - 6 : g.printer.bottom() + 2;
    p.fillRect(QRectF(g.printer.left() + g.printer.width() * 0.1, barY, g.printer.width() * 0.8, 4),
               Qt::darkGray);
    p.setBrush(Qt::white);
    p.drawRect(g.sheet);

    // The corner that reads as the upper left: a red inch square.
    const QRectF corner = g.fromSheet.mapRect(QRectF(0, 0, 1, 1));
    p.fillRect(corner, Qt::red);
    // Every card's wording areas, where the wording will land on the sheet as fed.
    p.setBrush(Qt::NoBrush);
    for (const QRectF& area : wordingOutlines())
        p.drawRect(area);
}
