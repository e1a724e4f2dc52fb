#pragma once

#include "print/sheet_drawing.h"
#include "printed_text.h"

#include <QList>

// Every text of a sheet as the sheet drawing places it on the device canvas (twips):
// what a printed PDF of the same sheet must show.
QList<PlacedText> placedTextsOf(const SheetSpec& sheetSpec,
                                const std::vector<const TypesetLayout*>& cards);

// Each placed text on the page within 0.01 inch; a text that appears several times is
// matched in reading order (a gtest check).
void expectSheetPrinted(const PdfText& pdf, int page, const QList<PlacedText>& texts,
                        QPointF origin);
