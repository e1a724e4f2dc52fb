#pragma once

#include "platform/canvas.h"
#include "platform/text_measure.h"
#include "program/program.h"

#include <QStringList>
#include <vector>

// How a recorded line is placed; printing places it again with the printer's widths.
enum class ProgramAlign : char16_t {
    Center = u'C', // centred across the page
    Left = u'L',   // a heading at the left margin
    Indent = u'I', // a sub head, a quarter inch in
    Leader = u'D', // the dotted leader between a heading and its first item
    Right = u'R',  // an item set flush right
};

// One text placed on a page: twips from the page's top-left corner (the top of the
// text), its size in points.
struct ProgramLine {
    ProgramAlign code = ProgramAlign::Center;
    int x = 0;
    int y = 0;
    double size = 0;
    QString text;

    bool operator==(const ProgramLine&) const = default;
};

inline constexpr int kSubHeadIndent = 360; // twips

// A page of the program as the editor shows it, in twips.
struct ProgramPageGeometry {
    int width = 0;
    int height = 0;
    int margin = 0;

    bool operator==(const ProgramPageGeometry&) const = default;
    bool usable() const { return width > 2 * margin && height > 2 * margin; }
};

// The face of the inside pages: plain Arial in the lettering colour.
FontSpec insidePageFont(double size, const QColor& colour);

// ---- Cover ----

// The cover's lines after tag substitution.
struct CoverText {
    QStringList title; // three lines; an empty one keeps its place
    QStringList names;
    QStringList dates;
    QStringList locations;
};

struct CoverLayout {
    std::vector<ProgramLine> lines;
    double baseSize = 0;
    double titleSize = 0;
    double lineFactor = 0;
    bool overflow = false;    // too tall even at the tightest spacing
    bool lineTooWide = false; // a line is wider than the page inside its margins
};

// The size the reference text first exceeds 2.6 inches at, searched from 7.8 points up in
// 0.2-point steps and never beyond the largest size a cover uses.
inline constexpr double kCoverBaseStart = 7.8;
inline constexpr double kCoverBaseLimit = 36.0;
inline constexpr double kCoverTitleMinimum = 6.0;
double coverBaseSize(const FontSpec& face, TextMeasure& measure);

// Lays the cover out in the lettering face: the title lines at twice the base size
// (smaller when one is too wide), then the names, the date and the location at the base
// size, centred, spaced as much as the page allows.
CoverLayout layoutCover(const CoverText& text, const ProgramPageGeometry& page,
                        const FontSpec& face, TextMeasure& measure);

// ---- Inside pages ----

struct InsidePageLayout {
    std::vector<ProgramLine> lines;
    // The band tops the mouse picks entries by: [0] the title, [h] heading h.
    std::vector<int> bandTops;
    int lineHeight = 0;
    int bottom = 0;           // the last line's foot
    bool overflow = false;    // the content runs into the bottom margin
    bool lineTooWide = false; // a heading and its first item do not fit on one line
};

// One layout of an inside page at its font size and spacing factor.
InsidePageLayout layoutInsidePage(const ProgramPage& page, const ProgramPageGeometry& geometry,
                                  const QColor& colour, TextMeasure& measure);

// Whether the page at a size and factor runs into its bottom margin; vertical only.
bool insidePageOverflows(const ProgramPage& page, const ProgramPageGeometry& geometry,
                         double fontSize, double spacingFactor, TextMeasure& measure);

enum class PageFull { No, FontAtMinimum, FontAndSpacingAtMinimum };

struct PageFit {
    double fontSize = kProgramDefaultFontSize;
    double spacingFactor = 1.0;
    PageFull full = PageFull::No;
    InsidePageLayout layout;
};

inline constexpr double kInsideMinimumSize = 8.5;
inline constexpr double kMinimumSpacingFactor = 0.25;

// Fits an inside page: from 10 points down in 0.2-point steps to 8.5, then (with
// automatic heading spacing) the spacing factor down in 0.05 steps to 0.25.
PageFit fitInsidePage(const ProgramPage& page, const ProgramPageGeometry& geometry,
                      const QColor& colour, TextMeasure& measure);

// The message title of a page that cannot be fitted; empty when it fits.
QString pageFullTitle(PageFull full);

// ---- Drawing ----

// Draws recorded lines with their recorded places on a page whose corner is at origin;
// the cover in its face, the inside pages in Arial.
void drawProgramLines(Canvas& canvas, const std::vector<ProgramLine>& lines, const FontSpec& face,
                      QPoint origin = {});
