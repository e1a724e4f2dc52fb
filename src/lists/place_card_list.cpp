/*
 * Lays out and draws the place-card names list. Each guest's individual names are split into
 * three-column rows, the rows give the guest's line count, the line counts give the page starts,
 * and drawPage lists the guests from one start up to the next. starts_ is computed once in the
 * constructor, and pageCount and drawPage both read it.
 */
#include "lists/place_card_list.h"

namespace {
// X positions of the three name columns, in the page width's units; the guest's full name prints
// at the first.
constexpr std::array<int, 3> kColumns = {1150, 4500, 8064};

std::vector<PlaceCardNameRow> gridOf(const GuestRecord& g) {
    return g.indv_count > 0 ? placeCardNameGrid(g.individualNames())
                            : std::vector<PlaceCardNameRow>{};
}
} // namespace

// column starts at 1 so the first row leaves the slot under the guest's name empty; close resets
// it to 0 so later rows take three names. E.g. A, B, empty, C, D, E, F gives {-, A, B}, {C, D, E},
// {F, -, -}. An empty name in a row with nothing in it yet is skipped.
std::vector<PlaceCardNameRow> placeCardNameGrid(const QStringList& names) {
    std::vector<PlaceCardNameRow> rows;
    PlaceCardNameRow row;
    std::size_t column = 1;
    bool filled = false;
    const auto close = [&] {
        rows.push_back(row);
        row = {};
        filled = false;
        column = 0;
    };
    for (const QString& name : names) {
        const QString text = name.trimmed();
        if (text.isEmpty()) {
            if (filled)
                close();
            continue;
        }
        if (column == row.size())
            close();
        row[column++] = text;
        filled = true;
    }
    if (filled)
        rows.push_back(row);
    return rows;
}

int placeCardGuestLines(const GuestRecord& guest) {
    const std::size_t rows = gridOf(guest).size();
    // E.g. five names make two rows (A, B, then C, D, E), so 4 lines; no names, 0 lines.
    return rows == 0 ? 0 : 2 + int(rows);
}

std::vector<int> placeCardPageStarts(const GuestList& guests) {
    std::vector<int> starts;
    int lines = 0;
    for (int n = 1; n <= guests.guest_count(); ++n) {
        const int guestLines = placeCardGuestLines(guests.guest(n));
        if (guestLines == 0)
            continue;
        // The test comes before the guest's lines are added, so a page runs past 40 by its last
        // guest: at 38 lines a 5-line guest makes 43, and the next listed guest starts a new page.
        if (starts.empty() || lines >= kPlaceCardListLinesPerPage) {
            starts.push_back(n);
            lines = 0;
        }
        lines += guestLines;
    }
    return starts;
}

PlaceCardListPages::PlaceCardListPages(const GuestList& guests, ReportHeading heading)
    : guests_(guests), heading_(std::move(heading)), starts_(placeCardPageStarts(guests)) {}

TwipSize PlaceCardListPages::pageSize() const {
    return TwipSize{Twips::fromInches(8.5), Twips::fromInches(11)};
}

bool PlaceCardListPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    // A page outside 1..pageCount draws nothing.
    if (page < 1 || page > pageCount())
        return false;
    const int width = pageSize().width.count();
    ReportWriter w(canvas, origin);
    w.setFont(QStringLiteral("Arial"), 14);
    w.moveTo(576);
    w.textCentred(0, width,
                  heading_.eventTypeName + QStringLiteral(" Place Card Names List for ") +
                      heading_.eventName);
    w.newLine();
    w.setFont(QStringLiteral("Arial"), 10);
    w.textCentred(0, width,
                  QStringLiteral("Any Guests in Italic are not marked Invited (as of ") +
                      heading_.today + QLatin1Char(')'));
    w.moveTo(1080);
    w.text(10000, QStringLiteral("Page %1").arg(page));
    w.moveTo(1440);
    // The page ends before the next page's first guest, or after the last guest; guests without
    // names in between are skipped.
    const int end = page < pageCount() ? starts_[std::size_t(page)] : guests_.guest_count() + 1;
    for (int n = starts_[std::size_t(page - 1)]; n < end; ++n) {
        const GuestRecord& g = guests_.guest(n);
        const std::vector<PlaceCardNameRow> rows = gridOf(g);
        if (rows.empty())
            continue;
        // Any status other than Invited sets the number, name and individual names in italics.
        const bool italic = g.status != GuestStatus::Invited;
        w.setFont(QStringLiteral("Arial"), 10, false, italic);
        w.textRight(1000, QString::number(n));
        w.setFont(QStringLiteral("Arial"), 10, true, italic);
        w.text(kColumns[0], g.full_name.trimmed());
        w.setFont(QStringLiteral("Arial"), 10, false, italic);
        w.newLine();
        for (const PlaceCardNameRow& row : rows) {
            for (std::size_t c = 0; c < row.size(); ++c)
                w.text(kColumns[c], row[c]);
            w.newLine();
        }
        w.newLine();
    }
    return true;
}
