#pragma once

#include "guests/guest_list.h"
#include "lists/page_source.h"
#include "lists/report_text.h"

#include <array>
#include <QStringList>
#include <vector>

// A page of the names list fills up at this many lines.
inline constexpr int kPlaceCardListLinesPerPage = 40;

using PlaceCardNameRow = std::array<QString, 3>;
// The guest's individual names in the list's three columns: the first row leaves its
// first column empty (it stands under the guest's name), later rows take three names.
// An empty name slot ends the row it falls in; it is not printed.
std::vector<PlaceCardNameRow> placeCardNameGrid(const QStringList& names);

// The lines one guest takes: the name line, the rows of its grid and an empty line.
int placeCardGuestLines(const GuestRecord& guest);

// Where each page starts: the guest number (from 1) of its first listed guest. Only
// guests with individual names are listed; a page ends after the guest that brings it
// to 40 lines or more. Empty when no guest has names. The one pagination of the list,
// used by the page label, the print range, Next and the print loop alike.
std::vector<int> placeCardPageStarts(const GuestList& guests);

// The place-card names list: every guest with individual names and those names, the
// guests not marked Invited in italics. It reads the list it is given, which must
// outlive it. Drawn from the printable area's corner (no printer shift).
class PlaceCardListPages : public PageSource {
public:
    PlaceCardListPages(const GuestList& guests, ReportHeading heading);

    int pageCount() const override { return int(starts_.size()); }
    TwipSize pageSize() const override;
    bool followsPrinterShift() const override { return false; }
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

private:
    const GuestList& guests_;
    ReportHeading heading_;
    std::vector<int> starts_;
};
