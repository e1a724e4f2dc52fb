/*
 * Lays out the cover and the inside pages in twips, using a TextMeasure for widths and line
 * heights. The result is ProgramLine records whose alignment codes let the lines be placed again
 * later. The cover searches a base size from a reference text, shrinks the title until it fits,
 * then tightens the line factor until the block fits the page height. For inside pages,
 * spacingsFor and contentHeight give one vertical extent that serves both insidePageOverflows,
 * during the fitting search, and layoutInsidePage, during placement; layoutInsidePage repeats the
 * same stepping, so the two must change together. fitInsidePage runs the search and then lays the
 * page out once at the result.
 */
#include "program/program_layout.h"

#include <algorithm>
#include <cmath>

namespace {
const QString kReferenceText = QStringLiteral("Nineteen Hundred and Ninety-eight");
constexpr int kReferenceWidth = 3744; // 2.6 inches

// Takes the face by value and returns the copy with only the point size changed.
FontSpec sized(FontSpec face, double size) {
    face.points = size;
    return face;
}

// Spacings of an inside page, twips.
struct Spacings {
    int title = 0, heading = 0, subHead = 0, item = 0;
};

// Without automatic heading spacing, every step is one line height and the factor has no effect.
// With it, for h = 240 and factor 1 the steps are 960, 720, 480 and 360; with factor 0.25 they all
// clamp to 240, because no step drops below h.
Spacings spacingsFor(const ProgramPage& page, int h, double factor) {
    if (!page.autospaceHeadings)
        return {h, h, h, h};
    auto spaced = [&](double times) { return std::max(h, int(std::lround(times * h * factor))); };
    return {spaced(4.0), spaced(3.0), page.autospaceSubheads ? spaced(2.0) : h,
            page.autospaceItems ? spaced(1.5) : h};
}

// The tops of the page's lines, from a content start of 0: the title (when there is
// one), then per heading its line and its further items' lines. Returns the content's
// height, from the first line's top to the last line's foot.
int contentHeight(const ProgramPage& page, int h, const Spacings& s) {
    // Example with h = 240, steps 960/720/480/360, a title, and one heading with two items: the
    // title tops at 0, the items at 960 and 1320, so the height is 1320 + 240 = 1560.
    int y = 0;
    int last = -1;
    if (!page.title.isEmpty()) {
        last = y;
        y += s.title;
    }
    const auto& heads = page.headings;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // The gap after a heading depends on whether the heading following it is a sub head.
        const bool nextSub = i + 1 < heads.size() && heads[i + 1].subHead;
        const int next = nextSub ? s.subHead : s.heading;
        last = y;
        if (heads[i].items.isEmpty()) {
            y += next;
            continue;
        }
        for (qsizetype k = 0; k < heads[i].items.size(); ++k) {
            last = y;
            y += s.item;
        }
        // The step after the last item becomes the heading gap instead of an item step.
        y += next - s.item;
    }
    // A page with no title and no headings has height 0.
    return last < 0 ? 0 : last + h;
}

double tenths(int t) {
    return t / 10.0;
}
} // namespace

FontSpec insidePageFont(double size, const QColor& colour) {
    return FontSpec{QStringLiteral("Arial"), size, false, false, colour};
}

// The width is checked before each step, so the result is the first size wider than the reference
// width, or the limit. If 7.8 points is already too wide, 7.8 is returned.
double coverBaseSize(const FontSpec& face, TextMeasure& measure) {
    // In tenths of a point so that the steps do not drift.
    int t = int(std::lround(kCoverBaseStart * 10));
    const int limit = int(std::lround(kCoverBaseLimit * 10));
    while (t < limit &&
           measure.width(sized(face, tenths(t)), kReferenceText).count() <= kReferenceWidth)
        t += 2;
    return tenths(t);
}

CoverLayout layoutCover(const CoverText& text, const ProgramPageGeometry& page,
                        const FontSpec& face, TextMeasure& measure) {
    CoverLayout out;
    out.baseSize = coverBaseSize(face, measure);
    const int inner = page.width - 2 * page.margin;
    auto widest = [&](double size) {
        int w = 0;
        for (const QString& line : text.title)
            w = std::max(w, measure.width(sized(face, size), line).count());
        return w;
    };
    // Twice the base size in tenths: a base of 12.4 gives 248, which is 24.8 points. It then drops
    // 0.2 at a time while the widest title line overflows, but never below the 6-point floor.
    int titleTenths = int(std::lround(out.baseSize * 20));
    const int titleFloor = int(std::lround(kCoverTitleMinimum * 10));
    while (titleTenths - 2 >= titleFloor && widest(tenths(titleTenths)) > inner)
        titleTenths -= 2;
    out.titleSize = tenths(titleTenths);

    const int titleH = measure.lineHeight(sized(face, out.titleSize)).count();
    const int baseH = measure.lineHeight(sized(face, out.baseSize)).count();
    // One blank line is counted after the names and after the dates when they are present,
    // matching group's blankAfter below.
    const int baseLines = int(text.names.size() + text.dates.size() + text.locations.size()) +
                          (text.names.isEmpty() ? 0 : 1) + (text.dates.isEmpty() ? 0 : 1);
    const int room = page.height - 2 * page.margin;
    // In hundredths, from 1.55 less one step down to 1.0.
    int factor = 155;
    double total = 0;
    do {
        // The step comes first, so the first factor tried is 1.50 and the last is 1.00.
        factor -= 5;
        total = factor / 100.0 * (double(text.title.size()) * titleH + double(baseLines) * baseH);
    } while (total > room && factor > 100);
    out.lineFactor = factor / 100.0;
    // Only true when the block is still taller than the room at a factor of 1.00.
    out.overflow = total > room;

    // The block is centred vertically but never starts above the top margin: height 5000 and total
    // 3000 give y = 1000.
    double y = std::max(double(page.margin), (page.height - total) / 2.0);
    auto place = [&](const QString& line, double size, int h) {
        const int w = measure.width(sized(face, size), line).count();
        if (w > inner)
            out.lineTooWide = true;
        out.lines.push_back(ProgramLine{ProgramAlign::Center, (page.width - w) / 2,
                                        int(std::lround(y)), size, line});
        // y advances for empty lines too, so a blank title line keeps its space before the erase
        // below removes it.
        y += out.lineFactor * h;
    };
    for (const QString& line : text.title)
        place(line, out.titleSize, titleH);
    auto group = [&](const QStringList& lines, bool blankAfter) {
        for (const QString& line : lines)
            place(line, out.baseSize, baseH);
        if (blankAfter && !lines.isEmpty())
            y += out.lineFactor * baseH;
    };
    group(text.names, true);
    group(text.dates, true);
    group(text.locations, false);
    // An empty title line keeps its place but records nothing.
    out.lines.erase(std::remove_if(out.lines.begin(), out.lines.end(),
                                   [](const ProgramLine& l) { return l.text.isEmpty(); }),
                    out.lines.end());
    return out;
}

bool insidePageOverflows(const ProgramPage& page, const ProgramPageGeometry& geometry,
                         double fontSize, double spacingFactor, TextMeasure& measure) {
    // The colour does not change the line height, so black is used.
    const int h = measure.lineHeight(insidePageFont(fontSize, Qt::black)).count();
    const int height = contentHeight(page, h, spacingsFor(page, h, spacingFactor));
    return height > geometry.height - 2 * geometry.margin;
}

InsidePageLayout layoutInsidePage(const ProgramPage& page, const ProgramPageGeometry& g,
                                  const QColor& colour, TextMeasure& measure) {
    InsidePageLayout out;
    const FontSpec font = insidePageFont(page.fontSize, colour);
    const int h = measure.lineHeight(font).count();
    out.lineHeight = h;
    const Spacings s = spacingsFor(page, h, page.spacingFactor);
    const int room = g.height - 2 * g.margin;
    const int height = contentHeight(page, h, s);
    // Automatic centring splits the spare room above and below; content taller than the room
    // starts at the top margin.
    const int start = page.autoCenter ? std::max(0, (room - height) / 2) : 0;
    const int inner = g.width - 2 * g.margin;
    auto width = [&](const QString& t) { return measure.width(font, t).count(); };
    const int dot = std::max(1, width(QStringLiteral(".")));
    const int dotBlank = width(QStringLiteral(". "));
    const int blank = width(QStringLiteral(" "));

    int y = g.margin + start;
    // bandTops[0] marks the title band even when the title is empty.
    out.bandTops.push_back(y);
    if (!page.title.isEmpty()) {
        const int w = width(page.title);
        out.lineTooWide |= w > inner;
        out.lines.push_back(
            ProgramLine{ProgramAlign::Center, (g.width - w) / 2, y, page.fontSize, page.title});
        y += s.title;
    }
    const auto& heads = page.headings;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const ProgramHeading& head = heads[i];
        const bool nextSub = i + 1 < heads.size() && heads[i + 1].subHead;
        const int next = nextSub ? s.subHead : s.heading;
        out.bandTops.push_back(y);
        const int indent = head.subHead ? kSubHeadIndent : 0;
        const int x = g.margin + indent;
        out.lines.push_back(ProgramLine{head.subHead ? ProgramAlign::Indent : ProgramAlign::Left, x,
                                        y, page.fontSize, head.text});
        const int headWidth = width(head.text);
        if (head.items.isEmpty()) {
            out.lineTooWide |= indent + headWidth > inner;
            y += next;
            continue;
        }
        const int firstWidth = width(head.items.first());
        // The space on this line between the heading and its first item, which is right-aligned.
        const int free = inner - headWidth - firstWidth - indent;
        // A blank, as many dots as leave room for ". ", a blank; counted from the dot's
        // width, then checked against the real width.
        int dots = std::max(0, (free - dotBlank - 2 * blank) / dot);
        QString leader = QLatin1Char(' ') + QString(dots, QLatin1Char('.')) + QLatin1Char(' ');
        while (dots > 0 && width(leader) > free - dotBlank) {
            --dots;
            leader = QLatin1Char(' ') + QString(dots, QLatin1Char('.')) + QLatin1Char(' ');
        }
        // Flags the line even when the dots shrink to none, because the minimum gap does not fit.
        if (free < dotBlank + 2 * blank)
            out.lineTooWide = true;
        const int leaderWidth = width(leader);
        // The leader is centred in the free gap just after the heading's text.
        if (dots > 0)
            out.lines.push_back(ProgramLine{ProgramAlign::Leader,
                                            x + headWidth + (free - leaderWidth) / 2, y,
                                            page.fontSize, leader});
        for (qsizetype k = 0; k < head.items.size(); ++k) {
            const QString& item = head.items[k];
            const int w = k == 0 ? firstWidth : width(item);
            out.lineTooWide |= w > inner;
            out.lines.push_back(
                ProgramLine{ProgramAlign::Right, g.width - g.margin - w, y, page.fontSize, item});
            y += s.item;
        }
        y += next - s.item;
    }
    // The foot of the last line, because contentHeight measures from the content start used above.
    out.bottom = g.margin + start + height;
    out.overflow = height > room;
    return out;
}

// The search starts from the default size, not from page.fontSize. The max keeps the last
// 0.2-point step from going below 8.5.
PageFit fitInsidePage(const ProgramPage& page, const ProgramPageGeometry& geometry,
                      const QColor& colour, TextMeasure& measure) {
    PageFit fit;
    int size = int(std::lround(kProgramDefaultFontSize * 10));
    const int minimum = int(std::lround(kInsideMinimumSize * 10));
    int factor = 100; // hundredths
    auto overflows = [&] {
        return insidePageOverflows(page, geometry, tenths(size), factor / 100.0, measure);
    };
    while (size > minimum && overflows())
        size = std::max(minimum, size - 2);
    if (overflows()) {
        // Without automatic heading spacing, spacingsFor ignores the factor, so lowering it would
        // change nothing.
        if (!page.autospaceHeadings) {
            fit.full = PageFull::FontAtMinimum;
        } else {
            const int floor = int(std::lround(kMinimumSpacingFactor * 100));
            while (factor > floor && overflows())
                factor = std::max(floor, factor - 5);
            if (overflows())
                fit.full = PageFull::FontAndSpacingAtMinimum;
        }
    }
    fit.fontSize = tenths(size);
    fit.spacingFactor = factor / 100.0;
    // A copy, so the caller's page keeps its own size and factor.
    ProgramPage fitted = page;
    fitted.fontSize = fit.fontSize;
    fitted.spacingFactor = fit.spacingFactor;
    fit.layout = layoutInsidePage(fitted, geometry, colour, measure);
    return fit;
}

QString pageFullTitle(PageFull full) {
    switch (full) {
    case PageFull::FontAtMinimum:
        return QStringLiteral("FONT SIZE AT MINIMUM");
    case PageFull::FontAndSpacingAtMinimum:
        return QStringLiteral("FONT SIZE AND SPACING AT MINIMUM");
    case PageFull::No:
        break;
    }
    // PageFull::No gives an empty title.
    return {};
}

void drawProgramLines(Canvas& canvas, const std::vector<ProgramLine>& lines, const FontSpec& face,
                      QPoint origin) {
    // Each line is drawn at its recorded place and size in the given face; the alignment code
    // plays no part here.
    for (const ProgramLine& line : lines) {
        canvas.setFont(sized(face, line.size));
        canvas.drawText(origin + QPoint(line.x, line.y), line.text);
    }
}
