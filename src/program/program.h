#pragma once

#include <array>
#include <QString>
#include <QStringList>
#include <vector>

// The event program: a cover composed from the event data and two inside pages, the
// order of service (page 1) and the party page (page 2).

inline constexpr int kProgramCoverPage = 0;
inline constexpr int kProgramPageCount = 3; // cover, left service page, right party page
// What one page holds; the file reader treats anything beyond as damage.
inline constexpr int kProgramMaxHeadings = 100;
inline constexpr int kProgramMaxItems = 15;
inline constexpr double kProgramDefaultFontSize = 10.0;

struct ProgramHeading {
    QString text;
    bool subHead = false; // indented a quarter inch under the heading before it
    QStringList items;    // the first stands on the heading's line behind a leader

    bool operator==(const ProgramHeading&) const = default;
};

struct ProgramPage {
    // A new page is centred and spaced in groups: it looks right before anything is
    // ticked; a long page can switch the spacing off.
    bool autoCenter = true;
    bool autospaceHeadings = true;
    bool autospaceSubheads = true;
    bool autospaceItems = true;
    double fontSize = kProgramDefaultFontSize; // points; reduced by fitting
    double spacingFactor = 1.0;                // reduced by fitting
    QString title;
    std::vector<ProgramHeading> headings;

    bool operator==(const ProgramPage&) const = default;
};

struct Program {
    int coverTitle = 0; // index into the cover title list
    bool withNames = false;
    int nameForm = 0; // 0 first names, 1 with middle names, 2 full names
    bool withDate = false;
    int dateForm = 0; // 0 formal, 1 informal
    bool withLocation = false;
    std::array<ProgramPage, 2> pages; // pages 1 and 2

    ProgramPage& page(int number) { return pages[std::size_t(number - 1)]; }
    const ProgramPage& page(int number) const { return pages[std::size_t(number - 1)]; }
    bool operator==(const Program&) const = default;
};

struct CoverTitle {
    const char* shown;
    std::array<const char*, 3> lines;
};
inline constexpr int kCoverTitleCount = 31;
const std::array<CoverTitle, kCoverTitleCount>& coverTitles();

inline constexpr int kNameFormCount = 3;
inline constexpr int kDateFormCount = 2;
