/*
 * Describes how to load an envelope so it prints where envelopeOnPage puts it, both as a view of
 * the page seen from the tray and as a sentence. envelopeFeedView converts the placed rectangle to
 * inches and, for the rear tray, turns the page half round. envelopeFeedAdvice words that same
 * view, so the picture and the words come from one placement.
 */
#include "lists/envelope_feed.h"

#include <cmath>

namespace {

QRectF inches(const QRect& twips) {
    const double perInch = kTwipsPerInch;
    return QRectF(twips.x() / perInch, twips.y() / perInch, twips.width() / perInch,
                  twips.height() / perInch);
}

EnvelopeFeedView::Guide guideOf(const QRectF& envelope, const QRectF& page) {
    const double left = envelope.left() - page.left();
    const double right = page.right() - envelope.right();
    // Within a hundredth of an inch the envelope counts as centred, which absorbs twip rounding: a
    // 4.125-inch envelope at x 2.1875 on an 8.5-inch page has 2.1875 on each side.
    if (std::abs(left - right) < 0.01)
        return EnvelopeFeedView::Guide::Centred;
    return left < right ? EnvelopeFeedView::Guide::Left : EnvelopeFeedView::Guide::Right;
}

// Where the envelope's top edge points in the view, for a face turned clockwise.
QString topEdgeDirection(int turn) {
    switch (turn) {
    case 90:
        return QStringLiteral("right");
    case 180:
        return QStringLiteral("down");
    case 270:
        return QStringLiteral("left");
    default:
        return QStringLiteral("up");
    }
}

} // namespace

EnvelopeFeedView envelopeFeedView(const EnvelopeSpec& envelope, int feedPosition, int feedSide,
                                  QSize pageTwips) {
    EnvelopeFeedView view;
    view.page = QRectF(QPointF(0, 0), QSizeF(pageTwips) / double(kTwipsPerInch));
    QRectF place = inches(envelopeOnPage(envelope, feedPosition, pageTwips));
    // A wide envelope lies turned a quarter counter-clockwise on the page.
    int turn = envelope.wide() ? 270 : 0;
    if (feedSide == 1) {
        // The rear tray takes the page top edge first towards the printer behind it: the
        // page seen from there is turned half round.
        place = QRectF(view.page.width() - place.right(), view.page.height() - place.bottom(),
                       place.width(), place.height());
        // Both axes are mirrored and the turn adds 180: an upright envelope at x 0, 4.125 wide on
        // 8.5 inches, moves to x 4.375 and lies against the right guide, while a wide envelope's
        // 270 becomes 90.
        turn = (turn + 180) % 360;
        view.printerAtTop = false;
    }
    view.envelope = place;
    view.turn = turn;
    view.guide = guideOf(place, view.page);
    return view;
}

QString envelopeFeedAdvice(const EnvelopeFeedView& view, bool flapUp, int feedSide) {
    const QString face = flapUp ? QStringLiteral("flap side up") : QStringLiteral("face up");
    // feedSide only names the tray. The direction words come from the view, so the caller must
    // pass the same side to both functions.
    const QString tray = feedSide == 1 ? QStringLiteral("rear") : QStringLiteral("front");
    const QString towards = view.printerAtTop ? QStringLiteral("up") : QStringLiteral("down");
    const QString top = topEdgeDirection(view.turn);
    // Top edge first is said only when the envelope's top points at the printer: upright in the
    // front tray, or turned 180 in the rear one. A wide envelope in the front tray gives "short
    // edge first, its top edge to the left".
    const QString way = top == towards
                            ? QStringLiteral("top edge first, towards the printer")
                            : QStringLiteral("short edge first, its top edge to the %1").arg(top);
    QString guide;
    switch (view.guide) {
    case EnvelopeFeedView::Guide::Left:
        guide = QStringLiteral("against the left guide");
        break;
    case EnvelopeFeedView::Guide::Right:
        guide = QStringLiteral("against the right guide");
        break;
    case EnvelopeFeedView::Guide::Centred:
        guide = QStringLiteral("centred between the guides");
        break;
    }
    return QStringLiteral("Put the envelope %1 into the %2 tray, %3, %4, as you see it from "
                          "where you load it.")
        .arg(face, tray, way, guide);
}
