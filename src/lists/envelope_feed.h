#pragma once

#include "lists/envelope_drawing.h"

#include <QRectF>
#include <QString>

// How the user puts an envelope into the printer, seen from where they stand at the tray.
// The page goes in top edge first, so the view turns the page until its top edge meets the
// printer: upright for the front tray, turned half round for the rear one. The envelope lies
// in it exactly where the print puts it on the page; the feed picture draws this view and
// the advice words describe it, so neither can tell the user something the print does not do.
struct EnvelopeFeedView {
    enum class Guide { Left, Centred, Right };

    QRectF page;              // inches, x to the right and y down as the user sees the tray
    QRectF envelope;          // the envelope within the page
    int turn = 0;             // degrees clockwise the envelope's upright face is turned: 0 to 270
    bool printerAtTop = true; // where the page meets the printer
    Guide guide = Guide::Left;
};

// The view of an envelope fed at feedPosition (0 against the edge, 1 centred, 2 the far
// edge) into the front (feedSide 0) or rear (1) tray, on a page of pageTwips.
EnvelopeFeedView envelopeFeedView(const EnvelopeSpec& envelope, int feedPosition, int feedSide,
                                  QSize pageTwips);

// The advice in words for the same view.
QString envelopeFeedAdvice(const EnvelopeFeedView& view, bool flapUp, int feedSide);
