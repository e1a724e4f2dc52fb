/*
 * Lays out two one-page, letter-size proofreading reports: every ensemble item's wording in ten
 * fixed boxes, and the event's names, locations, dates and addresses. Both reports write through a
 * ReportWriter at fixed twip positions and share the heading, footer and page-size helpers. The
 * wording page first picks one title setting for all boxes in fitTitles, then draws each box with
 * that setting in drawBox. The box geometry is a constant table, which wordingBoxRect and
 * wordingBoxTitle also expose by item index.
 */
#include "lists/summary_reports.h"

namespace {
// 8.5 by 11 inches is 12240 by 15840 twips; the 12240 width is what headings and footers centre
// across.
TwipSize letter() {
    return TwipSize{Twips::fromInches(8.5), Twips::fromInches(11)};
}

struct BoxPlace {
    const char* title;
    int x, y, width, height;
};
// Twips on the letter page, indexed by item. The first two boxes are large and meet at x 6120; the
// other eight form two columns 2160 twips apart vertically.
constexpr std::array<BoxPlace, kWordingSummaryBoxes> kBoxes = {{
    {"Invitation", 1008, 1440, 5112, 4320},
    {"Announcement", 6120, 1440, 5112, 4320},
    {"Respond Card", 1440, 5760, 4680, 2160},
    {"Reception Card", 6120, 5760, 4680, 2160},
    {"Pew/Name Card", 1440, 7920, 4680, 2160},
    {"Direction Card", 6120, 7920, 4680, 2160},
    {"Place Card", 1440, 10080, 4680, 2160},
    {"Thank You Note", 6120, 10080, 4680, 2160},
    {"Informal Note", 1440, 12240, 4680, 2160},
    {"At Home Card", 6120, 12240, 4680, 2160},
}};

// The title is 14-point and the subtitle 10-point on the next line, both centred across the full
// page width, starting half an inch (720 twips) down.
void heading(ReportWriter& w, int width, const QString& title, const QString& subtitle) {
    w.setFont(QStringLiteral("Arial"), 14);
    w.moveTo(720);
    w.textCentred(0, width, title);
    w.newLine();
    w.setFont(QStringLiteral("Arial"), 10);
    w.textCentred(0, width, subtitle);
}

// The boxes' titles must stay inside their boxes, all set alike: a long paper name first
// makes every title's type smaller, then puts every paper name on a line of its own, and
// only a name too long even for that is shortened.
constexpr double kTitlePoints = 10;
constexpr double kSmallestTitlePoints = 8;
constexpr int kTitleMargin = 72;

// Chops one character at a time until the text plus the ellipsis fits. It stops at one character
// even if that is still too wide, and trims so no space sits before "...". Text that already fits
// comes back unchanged.
QString shortenedToFit(ReportWriter& w, QString text, int width) {
    const QString more = QStringLiteral("...");
    if (w.width(text) <= width)
        return text;
    while (text.size() > 1 && w.width(text + more) > width)
        text.chop(1);
    return text.trimmed() + more;
}

int titleWidth(int item) {
    // The drawn box is 50 twips narrower than its slot, and the title keeps 72 twips clear on each
    // side. An Invitation title therefore gets 5112 − 50 − 144 = 4918 twips, and a small card's
    // gets 4680 − 50 − 144 = 4486.
    return wordingBoxRect(item).width() - 50 - 2 * kTitleMargin;
}

QString layoutOf(const WordingBox& box) {
    return box.layoutName.isEmpty() ? QStringLiteral("no paper") : box.layoutName;
}

// The title's lines in the given setting.
QStringList titleLines(const WordingBox& box, bool twoLines) {
    // Either "Invitation using Ivory" on one line, or split after "using" with the paper name on a
    // second line.
    if (!twoLines)
        return {box.title + QStringLiteral(" using ") + layoutOf(box)};
    return {box.title + QStringLiteral(" using"), layoutOf(box)};
}
void footer(ReportWriter& w, int width, int y, const QString& text) {
    w.setFont(QStringLiteral("Arial"), 10);
    w.moveTo(y);
    w.textCentred(0, width, text);
}
} // namespace

QRect wordingBoxRect(int item) {
    // at() throws std::out_of_range for an item outside 0–9.
    const BoxPlace& b = kBoxes.at(std::size_t(item));
    return QRect(b.x, b.y, b.width, b.height);
}

QString wordingBoxTitle(int item) {
    return QString::fromLatin1(kBoxes.at(std::size_t(item)).title);
}

TwipSize WordingSummaryPage::pageSize() const {
    return letter();
}

bool WordingSummaryPage::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page != 1)
        return false;
    const int width = pageSize().width.count();
    ReportWriter w(canvas, origin);
    const ReportHeading& h = summary_.heading;
    heading(w, width, h.eventTypeName + QStringLiteral(" Wording Summary for ") + h.eventName,
            QStringLiteral("to be printed using the ") + summary_.fontName +
                QStringLiteral(" font (as of ") + h.today + QLatin1Char(')'));
    const TitleSetting titles = fitTitles(w);
    for (int item = 0; item < kWordingSummaryBoxes; ++item)
        drawBox(w, item, titles);
    footer(w, width, 14544, QStringLiteral("(Use this sheet to check your spelling!)"));
    return true;
}

WordingSummaryPage::TitleSetting WordingSummaryPage::fitTitles(ReportWriter& w) const {
    // One-line settings at 10, 9.5, 9, 8.5 and 8 points are all tried before any two-line setting.
    // The first setting in which every line of every box fits within its box's titleWidth is
    // chosen.
    for (const bool twoLines : {false, true})
        for (double points = kTitlePoints; points >= kSmallestTitlePoints; points -= 0.5) {
            w.setFont(QStringLiteral("Arial"), points, true);
            bool fits = true;
            for (int item = 0; item < kWordingSummaryBoxes && fits; ++item)
                for (const QString& line : titleLines(summary_.boxes[std::size_t(item)], twoLines))
                    fits = fits && w.width(line) <= titleWidth(item);
            if (fits)
                return {points, twoLines};
        }
    // If nothing fits, drawBox shortens the lines that are still too wide at this setting.
    return {kSmallestTitlePoints, true};
}

void WordingSummaryPage::drawBox(ReportWriter& w, int item, const TitleSetting& titles) const {
    const QRect r = wordingBoxRect(item);
    const WordingBox& box = summary_.boxes[std::size_t(item)];
    // The 50-twip inset leaves a visible gap between neighbouring boxes, whose slots share edges
    // in the table.
    w.canvas().drawRect(QRect(w.origin() + r.topLeft(), QSize(r.width() - 50, r.height() - 50)),
                        PenSpec{});
    w.setFont(QStringLiteral("Arial"), titles.points, true);
    w.moveTo(r.y() + 20);
    for (const QString& line : titleLines(box, titles.twoLines)) {
        w.textCentred(r.x(), r.width() - 50, shortenedToFit(w, line, titleWidth(item)));
        w.newLine();
    }
    w.setFont(QStringLiteral("Arial"), 10);
    const int h = w.lineHeight();
    const int n = int(box.lines.size());
    const int m = int(box.leftFootnote.size());
    const int k = int(box.rightFootnote.size());
    // The invitation and the announcement keep room for their footnotes below.
    const int block = item <= 1 ? n + std::max(m, k) : n;
    // Centres the wording over the whole box height, not counting the title. For example, a
    // 4320-twip Invitation with a 200-twip line height, 12 lines and footnotes of 2 and 3 lines
    // gives a block of 15 lines, so the wording starts at r.y() + (4320 − 3000) / 2 = r.y() + 660.
    w.moveTo(r.y() + (r.height() - h * block) / 2);
    for (const QString& line : box.lines) {
        w.textCentred(r.x(), r.width() - 50, line);
        w.newLine();
    }
    // Starting m lines above the drawn box's bottom edge makes the last footnote line end exactly
    // on that edge.
    w.moveTo(r.y() + r.height() - 50 - m * h);
    for (const QString& line : box.leftFootnote) {
        w.text(r.x() + 72, line);
        w.newLine();
    }
    w.moveTo(r.y() + r.height() - 50 - k * h);
    for (const QString& line : box.rightFootnote) {
        // Right-aligned 72 twips inside the drawn right edge, mirroring the left footnote's
        // indent.
        w.textRight(r.x() + r.width() - 50 - 72, line);
        w.newLine();
    }
}

TwipSize EventSummaryPage::pageSize() const {
    return letter();
}

bool EventSummaryPage::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page != 1)
        return false;
    const int width = pageSize().width.count();
    const EventSummary& s = summary_;
    ReportWriter w(canvas, origin);
    heading(w, width,
            s.heading.eventTypeName + QStringLiteral(" Event Summary for ") + s.heading.eventName,
            QStringLiteral("as of ") + s.heading.today);

    // Each section starts at the fixed height it is given, however far the previous section ran;
    // body text begins two 12-point lines below the bold heading.
    const auto section = [&](int y, const QString& title) {
        w.setFont(QStringLiteral("Arial"), 12, true);
        w.moveTo(y);
        w.textCentred(0, width, title);
        w.setFont(QStringLiteral("Arial"), 12);
        w.newLine(2);
    };
    // Draws the label at labelX with each following line at linesX, and returns the y where the
    // label started.
    const auto lines = [&](int labelX, const QString& label, int linesX, const QStringList& ls) {
        const int top = w.y();
        w.text(labelX, label);
        w.newLine();
        for (const QString& l : ls) {
            w.text(linesX, l);
            w.newLine();
        }
        return top;
    };
    const auto pair = [&](const QString& label, const QString& value) {
        w.text(1440, label);
        w.text(3600, value);
        w.newLine();
    };

    section(2160, QStringLiteral("NAMES AND OTHER INFORMATION"));
    for (const SummaryField& f : s.names) {
        w.text(1008, f.label + QLatin1Char(':'));
        w.text(6480, f.value);
        w.newLine();
    }

    section(5616, QStringLiteral("LOCATIONS"));
    // Saved so the reception column restarts on this same line, beside the event location.
    const int locationsTop = w.y();
    if (s.eventLocation)
        lines(1440, QStringLiteral("EVENT LOCATION:"), 2160, *s.eventLocation);
    if (s.receptionLocation) {
        w.moveTo(locationsTop);
        lines(6120, QStringLiteral("RECEPTION LOCATION:"), 6840, *s.receptionLocation);
    }

    section(7920, QStringLiteral("DATES AND TIMES"));
    pair(QStringLiteral("EVENT DATE:"), s.eventDate);
    pair(QStringLiteral("Printed as:"), s.eventDatePrinted);
    pair(QStringLiteral("EVENT TIME:"), s.eventTime);
    pair(QStringLiteral("Printed as:"), s.eventTimePrinted);
    w.newLine();
    if (s.receptionTime) {
        pair(QStringLiteral("RECEPTION TIME:"), s.receptionTime->first);
        pair(QStringLiteral("Printed as:"), s.receptionTime->second);
        w.newLine();
    }
    pair(QStringLiteral("RESPONSE DUE:"), s.responseDate);
    pair(QStringLiteral("Printed as:"), s.responseDatePrinted);

    section(11520, QStringLiteral("ADDRESSING"));
    // Saved so the new address sits beside the return address, as the two locations do.
    const int addressTop = w.y();
    if (s.returnAddress)
        lines(1440, QStringLiteral("RETURN ADDRESS:"), 2160, *s.returnAddress);
    if (s.newAddress) {
        w.moveTo(addressTop);
        lines(6120, QStringLiteral("NEW ADDRESS:"), 6840, *s.newAddress);
    }
    footer(w, width, 14400,
           QStringLiteral("(Use this sheet to verify information and to check your spelling!)"));
    return true;
}
