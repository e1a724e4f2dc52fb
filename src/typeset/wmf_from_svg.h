#pragma once

#include <optional>
#include <QByteArray>
#include <QRectF>
#include <QString>

struct SvgConversion {
    QByteArray wmf;
    QRectF viewBox; // the SVG's own coordinate box
};

// Turns an SVG drawing into a placeable metafile: whatever the SVG renderer paints
// (shapes, paths, gradients, strokes) is recorded as filled and stroked polygons,
// curves flattened finely enough for print. Colours with transparency are mixed onto
// white, since a metafile has no transparency and our art is printed on white paper.
// The picture's logical units are `scale` per SVG unit, raised where needed so that
// the longer side spans at least 5000 units.
std::optional<SvgConversion> convertSvgToWmf(const QByteArray& svg, QString* error = nullptr,
                                             double scale = 10.0);
