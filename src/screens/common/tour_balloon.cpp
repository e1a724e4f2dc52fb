/*
 * Draws a guided-tour balloon as a child overlay of a window: a rounded body joined to a
 * triangular pointer, masked to that outline so clicks beside it reach the window beneath. The
 * constructor sizes everything from balloonGeometry(shape) and hooks the window's events.
 * present() disables the window's other controls and takes the focus. dismiss(), closeEvent and
 * the destructor all go through releaseWindow(), which re-enables those controls and unhooks the
 * window. Keys typed into the balloon, and keys the window receives while it shows, become
 * nextPressed or endPressed; the window hiding or closing also emits endPressed.
 */
#include "screens/common/tour_balloon.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
const QColor kFill(255, 247, 168);
const QColor kLine(90, 78, 20);
// The pointer's base is therefore 22 px wide, running from base - across to base + across.
constexpr int kPointerHalf = 11; // half the pointer's width where it meets the body
} // namespace

// The geometry is worked out once from the shape; step and count only feed the accessible name.
TourBalloon::TourBalloon(QWidget* window, BalloonShape shape, const QString& text, int step,
                         int count)
    : QWidget(window), shape_(shape), geometry_(balloonGeometry(shape)) {
    setObjectName(QStringLiteral("tour_balloon"));
    // Closing deletes the balloon, and the destructor then gives the window's controls back.
    setAttribute(Qt::WA_DeleteOnClose);
    // Strong focus lets present() give the balloon the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    resize(geometry_.size);
    const QString formatted = tourFormatText(text);
    setAccessibleName(QStringLiteral("Tour step %1 of %2").arg(step).arg(count));
    setAccessibleDescription(formatted);

    label_ = new QLabel(formatted, this);
    label_->setObjectName(QStringLiteral("lbl_info"));
    label_->setFont(tourBalloonFont());
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setGeometry(geometry_.text);
    label_->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    label_->setAccessibleName(formatted);

    const QRect body = geometry_.body;
    next_ = new QPushButton(QStringLiteral(">"), this);
    next_->setObjectName(QStringLiteral("cmd_next"));
    next_->setAccessibleName(QStringLiteral("Next step"));
    next_->setToolTip(QStringLiteral("Next step (Enter)"));
    next_->setFocusPolicy(Qt::NoFocus); // the balloon keeps the keys
    // The button is 30x22, placed 10 px in from the body's right edge and 8 px up from its bottom
    // edge; with body.right() 300 and body.bottom() 200 it sits at (260, 170).
    next_->setGeometry(body.right() - 10 - 30, body.bottom() - 8 - 22, 30, 22);
    connect(next_, &QPushButton::clicked, this, &TourBalloon::nextPressed);

    close_ = new QPushButton(QStringLiteral("End tour"), this);
    close_->setObjectName(QStringLiteral("cmd_endtour"));
    close_->setAccessibleName(QStringLiteral("End the tour"));
    close_->setToolTip(QStringLiteral("End the tour (Esc)"));
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setGeometry(body.left() + 10, body.bottom() - 8 - 22, 80, 22);
    connect(close_, &QPushButton::clicked, this, &TourBalloon::endPressed);

    // The outline is the widget's shape: clicks beside the pointer reach nothing.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    // Routes the window's key, hide and close events through eventFilter; releaseWindow removes
    // the filter again.
    window->installEventFilter(this);
}

TourBalloon::~TourBalloon() {
    releaseWindow();
}

QString TourBalloon::text() const {
    return label_->text();
}

QPainterPath TourBalloon::outline() const {
    const QRectF b = QRectF(geometry_.body).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath body;
    body.addRoundedRect(b, 12, 12);
    // A balloon of shape ST has no pointer.
    if (shape_ == BalloonShape::ST)
        return body;
    // The pointer: a triangle from the tip to a base inside the body.
    const QPointF tip = geometry_.tip;
    QPointF base = tip;
    QPointF across;
    const QString code = balloonShapeCode(shape_);
    const bool corner =
        (code[0] == u'N' || code[0] == u'S') && (code[1] == u'E' || code[1] == u'W');
    // A corner shape such as "NW" sets the base 34 px in from the west edge and 8 px inside the
    // top edge, and spreads the base sideways.
    if (corner) {
        base = QPointF(code[1] == u'E' ? b.right() - 34 : b.left() + 34,
                       code[0] == u'N' ? b.top() + 8 : b.bottom() - 8);
        across = QPointF(kPointerHalf, 0);
    } else if (code[0] == u'N' || code[0] == u'S') {
        base = QPointF(tip.x(), code[0] == u'N' ? b.top() + 8 : b.bottom() - 8);
        across = QPointF(kPointerHalf, 0);
    } else {
        base = QPointF(code[0] == u'W' ? b.left() + 8 : b.right() - 8, tip.y());
        across = QPointF(0, kPointerHalf);
    }
    QPainterPath pointer;
    pointer.moveTo(tip);
    pointer.lineTo(base + across);
    pointer.lineTo(base - across);
    pointer.closeSubpath();
    // The union gives a single outline, so the stroke does not draw the triangle's base inside the
    // body.
    return body.united(pointer);
}

QPoint TourBalloon::tipInWindow() const {
    // geometry_ is in the balloon's own coordinates and pos() is in the window's, so adding the
    // two converts the tip.
    return pos() + geometry_.tip;
}

QRect TourBalloon::bodyInWindow() const {
    return geometry_.body.translated(pos());
}

void TourBalloon::present() {
    QWidget* window = parentWidget();
    // Only direct child widgets that are enabled, are not separate windows and are not the balloon
    // are disabled and remembered, so releaseWindow re-enables only what was switched off here.
    for (QObject* child : window->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == this || w->isWindow() || !w->isEnabled())
            continue;
        w->setEnabled(false);
        disabled_.append(w);
    }
    show();
    raise();
    // The window is activated before the balloon takes focus, so keys land on the balloon.
    window->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TourBalloon::dismiss() {
    releaseWindow();
    hide();
}

void TourBalloon::releaseWindow() {
    // A QPointer to a widget deleted in the meantime is null and is skipped; clearing the list
    // turns a second call into a no-op for the controls.
    for (const QPointer<QWidget>& w : disabled_)
        if (w)
            w->setEnabled(true);
    disabled_.clear();
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
}

void TourBalloon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pointerless ST balloon gets a 4 px outline, the others 2 px.
    p.setPen(QPen(kLine, shape_ == BalloonShape::ST ? 4 : 2));
    p.setBrush(kFill);
    p.drawPath(outline());
}

void TourBalloon::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Greater:
    case Qt::Key_Space:
        emit nextPressed();
        return;
    case Qt::Key_Escape:
        emit endPressed();
        return;
    default:
        break;
    }
    // Also catches a typed ">" whose key code is not Key_Greater.
    if (event->text() == QLatin1String(">")) {
        emit nextPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TourBalloon::closeEvent(QCloseEvent* event) {
    // Closed some other way (the accessibility bus, the window going): the tour ends.
    releaseWindow();
    emit endPressed();
    event->accept();
}

bool TourBalloon::eventFilter(QObject* watched, QEvent* event) {
    // The window's own Esc (a screen closes on it) must end the tour, not the screen;
    // keys reaching the window while the balloon shows belong to the balloon.
    if (watched == parentWidget() && event->type() == QEvent::KeyPress && isVisible()) {
        // The key is consumed, so the window never sees Esc or Enter while the balloon shows.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    // The window closed under the balloon (its title bar's close button): the tour ends.
    if (watched == parentWidget() &&
        (event->type() == QEvent::Hide || event->type() == QEvent::Close) && isVisible())
        emit endPressed();
    // Hide and close events are not consumed; the window still handles them.
    return QWidget::eventFilter(watched, event);
}
