#include "screens/lists/envelope_feed_picture.h"

#include <QPainter>
#include <QPainterPath>

EnvelopeFeedPicture::EnvelopeFeedPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_envfeed"));
    setAccessibleName(QStringLiteral("How to feed the envelopes"));
    setMinimumSize(220, 260);
}

void EnvelopeFeedPicture::setState(const State& state) {
    state_ = state;
    setAccessibleDescription(advice(state));
    update();
}

QString EnvelopeFeedPicture::advice(const State& s) {
    const QString side = s.flapUp ? QStringLiteral("flap side up") : QStringLiteral("face up");
    const QString edge = s.feedPosition == 1 ? QStringLiteral("centred in the tray")
                                             : QStringLiteral("against the side guide");
    const QString tray = s.feedSide == 1 ? QStringLiteral("rear") : QStringLiteral("front");
    const QString way = s.wide ? QStringLiteral("short edge first, its top edge to the left")
                               : QStringLiteral("top edge first");
    return QStringLiteral("Put the envelope %1 into the %2 tray, %3, %4.")
        .arg(side, tray, way, edge);
}

void EnvelopeFeedPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing);
    const State& s = state_;
    // The printer's Letter page from above, fitted to the widget.
    const double pageW = 8.5, pageH = 11;
    const double scale = std::min((width() - 24) / pageW, (height() - 24) / pageH);
    const QRectF page((width() - pageW * scale) / 2, (height() - pageH * scale) / 2, pageW * scale,
                      pageH * scale);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(page);
    // The bar stands for the printer at the edge the envelope goes in from.
    const double barY = s.feedSide == 0 ? page.top() - 7 : page.bottom() + 3;
    p.fillRect(QRectF(page.left() + page.width() * 0.1, barY, page.width() * 0.8, 4), Qt::darkGray);

    // Turned for a wide envelope: its height runs across the page.
    const double w = (s.wide ? s.heightInches : s.widthInches) * scale;
    const double h = (s.wide ? s.widthInches : s.heightInches) * scale;
    const double x = s.feedPosition == 1 ? page.center().x() - w / 2 : page.right() - w;
    const double y = s.feedSide == 0 ? page.top() : page.bottom() - h;
    const QRectF env(x, y, std::min(w, page.width()), std::min(h, page.height()));
    p.setBrush(QColor(255, 253, 240));
    p.drawRect(env);

    // Drawn in the envelope's own upright frame, then turned for a wide envelope so that
    // its top edge lies at the left.
    p.save();
    p.translate(env.topLeft());
    double ew = env.width(), eh = env.height();
    if (s.wide) {
        p.translate(0, eh);
        p.rotate(-90);
        std::swap(ew, eh);
    }
    p.setBrush(Qt::NoBrush);
    if (s.flapUp) {
        QPainterPath flap;
        flap.moveTo(0, 0);
        flap.lineTo(ew / 2, eh * 0.45);
        flap.lineTo(ew, 0);
        p.drawPath(flap);
        p.drawLine(QPointF(0, eh), QPointF(ew * 0.4, eh * 0.55));
        p.drawLine(QPointF(ew, eh), QPointF(ew * 0.6, eh * 0.55));
    } else {
        // The stamp in the upper right and the address lines in the middle show the face.
        p.fillRect(QRectF(ew * 0.82, eh * 0.08, ew * 0.12, eh * 0.16), QColor(200, 60, 60));
        p.setPen(QPen(Qt::darkGray, 2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(ew * 0.35, eh * (0.5 + 0.1 * i)),
                       QPointF(ew * (i == 1 ? 0.62 : 0.72), eh * (0.5 + 0.1 * i)));
        p.drawLine(QPointF(ew * 0.06, eh * 0.1), QPointF(ew * 0.3, eh * 0.1));
        p.drawLine(QPointF(ew * 0.06, eh * 0.17), QPointF(ew * 0.26, eh * 0.17));
    }
    p.restore();

    // The arrow points the way the envelope travels: towards the printer's bar.
    p.setPen(QPen(Qt::blue, 2));
    const QPointF from = env.center();
    const QPointF tip(from.x(), s.feedSide == 0 ? env.top() + 4 : env.bottom() - 4);
    const double back = s.feedSide == 0 ? 7 : -7;
    p.drawLine(from, tip);
    p.drawLine(tip, tip + QPointF(-6, back));
    p.drawLine(tip, tip + QPointF(6, back));
}
