#include "platform/paper_sizes.h"

#include "platform/printer.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<int, QPageSize::PageSizeId>, 4> kSizes{{
    {PaperCode::Letter, QPageSize::Letter},
    {PaperCode::Legal, QPageSize::Legal},
    {PaperCode::A4, QPageSize::A4},
    {PaperCode::Envelope10, QPageSize::Envelope10},
}};

Twips inUnits(double length, QPageSize::Unit unit) {
    if (unit == QPageSize::Millimeter)
        return Twips::fromInches(length / 25.4);
    if (unit == QPageSize::Inch)
        return Twips::fromInches(length);
    return Twips::fromPoints(length);
}
} // namespace

std::optional<QPageSize::PageSizeId> pageSizeIdForPaperCode(int code) {
    for (const auto& [c, id] : kSizes)
        if (c == code)
            return id;
    return std::nullopt;
}

int paperCodeForPageSize(const QPageSize& size) {
    for (const auto& [c, id] : kSizes)
        if (size.id() == id)
            return c;
    return PaperCode::Custom;
}

TwipSize portraitTwips(const QPageSize& size) {
    QSizeF s = size.definitionSize();
    QPageSize::Unit unit = size.definitionUnits();
    if (unit != QPageSize::Millimeter && unit != QPageSize::Inch) {
        s = size.size(QPageSize::Point);
        unit = QPageSize::Point;
    }
    return {inUnits(s.width(), unit), inUnits(s.height(), unit)};
}
