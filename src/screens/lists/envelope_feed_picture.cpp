#include "screens/lists/envelope_feed_picture.h"

#include "lists/envelope_feed.h"

#include <QPainter>
#include <QPainterPath>

namespace {

EnvelopeFeedView viewOf(const EnvelopeFeedPicture::State& s) {
    EnvelopeSpec e;
    e.widthInches = s.widthInches;
    e.heightInches = s.heightInches;
    return envelopeFeedView(e, s.feedPosition, s.feedSide, kFedEnvelopePage);
}

// The envelope's face or flap side, drawn upright in a w x h frame.
void drawEnvelopeSide(QPainter& p, bool flapUp, double ew, double eh) {
    p.setBrush(Qt::NoBrush);
    if (flapUp) {
        QPainterPath flap;
        flap.moveTo(0, 0);
        flap.lineTo(ew / 2, eh * 0.45);
        flap.lineTo(ew, 0);
        p.drawPath(flap);
        p.drawLine(QPointF(0, eh), QPointF(ew * 0.4, eh * 0.55));
        p.drawLine(QPointF(ew, eh), QPointF(ew * 0.6, eh * 0.55));
        return;
    }
    // The stamp in the upper right and the address lines in the middle show the face.
    p.fillRect(QRectF(ew * 0.82, eh * 0.08, ew * 0.12, eh * 0.16), QColor(200, 60, 60));
    p.setPen(QPen(Qt::darkGray, 2));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(ew * 0.35, eh * (0.5 + 0.1 * i)),
                   QPointF(ew * (i == 1 ? 0.62 : 0.72), eh * (0.5 + 0.1 * i)));
    p.drawLine(QPointF(ew * 0.06, eh * 0.1), QPointF(ew * 0.3, eh * 0.1));
    p.drawLine(QPointF(ew * 0.06, eh * 0.17), QPointF(ew * 0.26, eh * 0.17));
}

} // namespace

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
    return envelopeFeedAdvice(viewOf(s), s.flapUp, s.feedSide);
}

void EnvelopeFeedPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setRenderHint(QPainter::Antialiasing);
    const EnvelopeFeedView view = viewOf(state_);
    // The page in the tray as the user sees it, fitted to the widget.
    const double scale =
        std::min((width() - 24) / view.page.width(), (height() - 24) / view.page.height());
    const QRectF page((width() - view.page.width() * scale) / 2,
                      (height() - view.page.height() * scale) / 2, view.page.width() * scale,
                      view.page.height() * scale);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(page);
    // The bar stands for the printer, at the edge the page goes in.
    const double barY = view.printerAtTop ? page.top() - 7 : page.bottom() + 3;
    p.fillRect(QRectF(page.left() + page.width() * 0.1, barY, page.width() * 0.8, 4), Qt::darkGray);

    const QRectF env(page.left() + view.envelope.left() * scale,
                     page.top() + view.envelope.top() * scale, view.envelope.width() * scale,
                     view.envelope.height() * scale);
    p.setBrush(QColor(255, 253, 240));
    p.drawRect(env);

    // The face is drawn upright about the envelope's centre, then turned as it lies.
    p.save();
    p.translate(env.center());
    p.rotate(view.turn);
    const bool across = view.turn == 90 || view.turn == 270;
    const double ew = across ? env.height() : env.width();
    const double eh = across ? env.width() : env.height();
    p.translate(-ew / 2, -eh / 2);
    drawEnvelopeSide(p, state_.flapUp, ew, eh);
    p.restore();

    // The arrow points the way the envelope travels: towards the printer's bar.
    p.setPen(QPen(Qt::blue, 2));
    const QPointF from = env.center();
    const QPointF tip(from.x(), view.printerAtTop ? env.top() + 4 : env.bottom() - 4);
    const double back = view.printerAtTop ? 7 : -7;
    p.drawLine(from, tip);
    p.drawLine(tip, tip + QPointF(-6, back));
    p.drawLine(tip, tip + QPointF(6, back));
}
