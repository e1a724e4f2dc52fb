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
