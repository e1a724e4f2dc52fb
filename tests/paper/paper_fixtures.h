#pragma once

#include "paper/paper_design.h"

#include <QByteArray>
#include <QVector>

// A measured layout with one wording area (and a second face for tents).
Layout testLayout(const QString& name, float sheetW, float sheetH, int rows, int columns,
                  float cardW, float cardH);
// A printable design with every kind of slot: two invitations, two accessories, a tent
// and an empty sixth slot.
PaperDesign testPrintableDesign();
// The same measured as vendor stock: no artwork anywhere.
PaperDesign testVendorDesign();

// A small catalogue: one printable category and one vendor, each with the given designs.
// positions receives each design record's 1-based position, in order.
QByteArray testCatalogue(const QVector<PaperDesign>& printable, const QVector<PaperDesign>& vendor,
                         QVector<qint32>* positions = nullptr, qint32 product = 581204);

// Catalogues whose every count and position lies inside the file, laid out to make a
// careless reader slow. In the crowded one every source is the same entry, listing its
// one design again and again; *designPosition receives that design's position.
QByteArray crowdedCatalogue(int sources, int designs, qint32* designPosition = nullptr);
// In the overlapping one the sources are entries one byte apart in a run of 0x01 bytes,
// so each lists 257 designs at position 0x01010101, and no two lists are the same.
QByteArray overlappingCatalogue(int sources);
