/*
 * Serves envelopes as pages for preview or printing. Each page draws one addressee's envelope,
 * either alone or on a fed Letter sheet, and the Diagnostics pointer is optional.
 */
#include "lists/envelope_pages.h"

EnvelopePages::EnvelopePages(EnvelopeSpec envelope, std::vector<EnvelopeContent> addressees,
                             Placement placement, int feedPosition, Diagnostics* diagnostics)
    : envelope_(std::move(envelope)), addressees_(std::move(addressees)), placement_(placement),
      feedPosition_(feedPosition), diagnostics_(diagnostics) {}

int EnvelopePages::pageCount() const {
    if (addressees_.empty())
        return 0;
    // A Respond envelope is the same for everyone, so three addressees give one page and only the
    // first addressee's content is drawn.
    return envelopeIsSameForAll(envelope_.item) ? 1 : int(addressees_.size());
}

TwipSize EnvelopePages::pageSize() const {
    // As fed, every page is the portrait Letter sheet; otherwise the page is exactly the size of
    // the envelope.
    const QSize size = placement_ == Placement::AsFed ? kFedEnvelopePage : envelope_.sizeTwips();
    return TwipSize{Twips(size.width()), Twips(size.height())};
}

bool EnvelopePages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page < 1 || page > pageCount())
        return false;
    Diagnostics scratch;
    // Without a collector, problems go to a local Diagnostics that is dropped when the page is
    // done.
    Diagnostics& d = diagnostics_ ? *diagnostics_ : scratch;
    const EnvelopeContent& content = addressees_[page - 1];
    if (placement_ == Placement::EnvelopeOnly)
        drawEnvelope(canvas, envelope_, content, origin, d);
    else
        drawEnvelopeOnPage(canvas, envelope_, content, feedPosition_, kFedEnvelopePage, origin, d);
    return true;
}
