#pragma once

#include "guests/guest_list.h"
#include "lists/page_source.h"
#include "lists/report_text.h"

#include <vector>

// The two layouts of the guest (or mailing) list report.
enum class GuestListLayout {
    NameAddrData = 0,      // landscape, every field, 5 guests a page
    NamesAndAddresses = 1, // portrait, names and addresses, 10 guests a page
};

// Which guests the report lists.
enum class GuestFilter { Full = 0, FriendsOfBride = 1, FriendsOfGroom = 2 };

// The guest numbers (from 1) the filter lets through, in list order; friends of both
// are friends of each.
std::vector<int> filteredGuests(const GuestList& guests, GuestFilter filter);

int guestsPerPage(GuestListLayout layout);
// Pages for that many listed guests: every page full but the last; none for no guests.
int guestListPageCount(int listed, GuestListLayout layout);

// What the invitation status prints as; empty for a status the list does not know.
QString inviteText(int status);

struct GuestListOptions {
    GuestListLayout layout = GuestListLayout::NameAddrData;
    GuestFilter filter = GuestFilter::Full;
    bool guestsOn = true;     // a guest list; off, a mailing list without guest data
    bool brideGroomOn = true; // the event has a bride and a groom
    ReportHeading heading;
};

// " Guest List", " Bride's Guest List", " Groom's Guest List" or " Mailing List".
QString guestListTitlePart(const GuestListOptions& options);

// The guest or mailing list, page by page. It reads the list it is given, which must
// outlive it.
class GuestListPages : public PageSource {
public:
    GuestListPages(const GuestList& guests, GuestListOptions options);

    int pageCount() const override;
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

    const std::vector<int>& listed() const { return listed_; }
    const GuestListOptions& options() const { return options_; }

private:
    void drawGuest(ReportWriter& w, int number) const;

    const GuestList& guests_;
    GuestListOptions options_;
    std::vector<int> listed_;
};
