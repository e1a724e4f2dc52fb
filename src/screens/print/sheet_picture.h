#pragma once

#include "platform/twips.h"
#include "print/sheet_drawing.h"

#include <functional>
#include <QImage>
#include <vector>

// The previews draw the sheet as it is read: upright, without the printer's shift, the
// test print's outlines or its footer, and otherwise exactly as the print draws it.
SheetSpec previewSheetSpec(SheetSpec sheetSpec, bool frames);

// The sheet's size in twips.
TwipSize sheetTwips(const Layout& layout);

// One entry per card of the sheet: cards[k] for card k, or no wording on any card when
// cards is empty (the frames and the artwork alone).
std::vector<const TypesetLayout*> previewCards(const Layout& layout,
                                               const std::vector<TypesetLayout>& cards);

// The white sheet with its cards drawn at the resolution (pixels per inch of the widget
// it is shown on); pixelRatio more device pixels keep it sharp on a high-density screen.
// A null image for a sheet without a size.
QImage renderSheetPicture(const SheetSpec& preview, const std::vector<TypesetLayout>& cards,
                          DeviceResolution resolution, double pixelRatio = 1.0);

// The same for any drawing of a sheet of that size (twips): a white picture the drawing
// is made on.
QImage renderSheetPicture(TwipSize sheet, const std::function<void(Canvas&)>& draw,
                          DeviceResolution resolution, double pixelRatio = 1.0);
