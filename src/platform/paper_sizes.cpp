/*
 * Maps the print settings' paper codes to Qt page size ids through one six-entry table. It also
 * gives portrait sheet sizes in twips, taken from the table's exact inches when the size is listed
 * and otherwise from the QPageSize's own definition.
 */
#include "platform/paper_sizes.h"

#include "platform/printer.h"

#include <array>

namespace {
struct KnownSize {
    int code;
    QPageSize::PageSizeId id;
    double widthInches;  // portrait; Qt states some only to two decimals (a #10 envelope
    double heightInches; // as 4.12 inches wide), so the exact sizes are kept here
};

constexpr double kMmPerInch = 25.4;
constexpr std::array<KnownSize, 6> kSizes{{
    {PaperCode::Letter, QPageSize::Letter, 8.5, 11},
    {PaperCode::Tabloid, QPageSize::Tabloid, 11, 17},
    {PaperCode::Poster18x24, QPageSize::ArchC, 18, 24},
    {PaperCode::Legal, QPageSize::Legal, 8.5, 14},
    {PaperCode::A4, QPageSize::A4, 210 / kMmPerInch, 297 / kMmPerInch},
    {PaperCode::Envelope10, QPageSize::Envelope10, 4.125, 9.5},
}};

// Converts a length in millimetres or inches; any other unit is taken as points, which is all
// portraitTwips passes besides those two.
Twips inUnits(double length, QPageSize::Unit unit) {
    if (unit == QPageSize::Millimeter)
        return Twips::fromInches(length / kMmPerInch);
    if (unit == QPageSize::Inch)
        return Twips::fromInches(length);
    return Twips::fromPoints(length);
}
} // namespace

std::optional<QPageSize::PageSizeId> pageSizeIdForPaperCode(int code) {
    for (const KnownSize& s : kSizes)
        if (s.code == code)
            return s.id;
    return std::nullopt;
}

int paperCodeForPageSize(const QPageSize& size) {
    for (const KnownSize& s : kSizes)
        if (size.id() == s.id)
            return s.code;
    // Example: QPageSize::A5 is not in the table, so it gets PaperCode::Custom.
    return PaperCode::Custom;
}

TwipSize portraitTwips(const QPageSize& size) {
    for (const KnownSize& s : kSizes)
        if (size.id() == s.id)
            return {Twips::fromInches(s.widthInches), Twips::fromInches(s.heightInches)};
    QSizeF s = size.definitionSize();
    QPageSize::Unit unit = size.definitionUnits();
    // A size defined in any other unit is read back in points, so inUnits only ever sees
    // millimetres, inches or points.
    if (unit != QPageSize::Millimeter && unit != QPageSize::Inch) {
        s = size.size(QPageSize::Point);
        unit = QPageSize::Point;
    }
    return {inUnits(s.width(), unit), inUnits(s.height(), unit)};
}
