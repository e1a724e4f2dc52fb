#pragma once

#include "guests/guest_list.h"
#include "lists/page_source.h"
#include "lists/report_text.h"

#include <array>

// Friend columns of the totals: 0 bride, 1 groom, 2 both.
inline constexpr int kFriendColumns = 3;
using FriendCounts = std::array<int, kFriendColumns>;

// The guest counts of the totals report, over the whole list.
struct GuestTotals {
    int guests = 0;
    FriendCounts friends{};                        // every guest, by friend_of
    std::array<int, 4> byStatus{};                 // by GuestStatus
    std::array<FriendCounts, 4> friendsByStatus{}; // by status, then friend_of
    int giftsReceived = 0;
    int thankYousSent = 0;
    int attendingEvent = 0;
    int attendingReception = 0;
    int individualNames = 0; // the sum of indv_count

    // The individual names are meant to match one of the attendance counts.
    bool namesAdvisory() const {
        return individualNames > 0 && individualNames != attendingEvent &&
               individualNames != attendingReception;
    }
    bool operator==(const GuestTotals&) const = default;
};

// Counts the list. A guest whose friend_of is none of 0 to 2 counts in no friend column,
// and one whose status is outside the table counts only in the total.
GuestTotals countGuestTotals(const GuestList& guests);

// The totals report: one Letter page.
class TotalsPage : public PageSource {
public:
    TotalsPage(GuestTotals totals, bool guestsOn, ReportHeading heading)
        : totals_(totals), guestsOn_(guestsOn), heading_(std::move(heading)) {}

    int pageCount() const override { return 1; }
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

private:
    GuestTotals totals_;
    bool guestsOn_;
    ReportHeading heading_;
};
