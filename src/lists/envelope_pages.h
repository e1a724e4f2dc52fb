#pragma once

#include "lists/envelope_drawing.h"
#include "lists/page_source.h"

#include <vector>

// Envelopes as pages: one envelope per addressee, or one page for an envelope addressed
// the same to everyone. As a preview each page is the envelope itself; as fed, each page
// is a portrait Letter sheet with the envelope where the feed puts it (turned when wide),
// so one document carries every envelope of a run.
class EnvelopePages : public PageSource {
public:
    enum class Placement { EnvelopeOnly, AsFed };

    EnvelopePages(EnvelopeSpec envelope, std::vector<EnvelopeContent> addressees,
                  Placement placement, int feedPosition = 0, Diagnostics* diagnostics = nullptr);

    int pageCount() const override;
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

    const EnvelopeSpec& envelope() const { return envelope_; }

private:
    EnvelopeSpec envelope_;
    std::vector<EnvelopeContent> addressees_;
    Placement placement_;
    int feedPosition_;
    Diagnostics* diagnostics_;
};
