#pragma once

#include "platform/twips.h"

#include <optional>
#include <QPageSize>

// The print settings' paper size codes and Qt's page sizes, one table for every printer.

// Poster sizes for the seating chart, beside the codes in printer.h.
namespace PaperCode {
inline constexpr int Tabloid = 3;
// A poster size without a code of its own in the print settings.
inline constexpr int Poster18x24 = 257;
} // namespace PaperCode

// Qt's page size for a code; nothing for a code no printer here offers.
std::optional<QPageSize::PageSizeId> pageSizeIdForPaperCode(int code);
// The code of a page size; PaperCode::Custom when it has none.
int paperCodeForPageSize(const QPageSize& size);
// The whole sheet in portrait orientation, exact for the sizes with a code and otherwise
// from the size's own definition (Qt's sizes in points are rounded to whole points).
TwipSize portraitTwips(const QPageSize& size);
