#pragma once

#include "typeset/wmf_format.h"

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <vector>

// Builds a placeable metafile record by record. Coordinates are logical units
// (16-bit); the bounding box and the units per inch say how large the picture is.
// Object handles follow the player's rule: a new object takes the lowest free slot.
class WmfWriter {
public:
    WmfWriter(const QRect& bounds, int unitsPerInch);

    int createPen(wmf::PenStyle style, int width, const QColor& color);
    int createBrush(wmf::BrushStyle style, const QColor& color, int hatch = 0);
    void selectObject(int handle);
    void deleteObject(int handle);

    void setWindowOrg(QPoint org);
    void setWindowExt(QSize ext);
    void setMapMode(wmf::MapMode mode);
    void setPolyFillMode(wmf::PolyFillMode mode);
    void setBkMode(wmf::BkMode mode);
    void saveDc();
    void restoreDc(int which = -1);

    // Polygons and polylines longer than a record can hold are split.
    void polygon(const QPolygon& points);
    void polyline(const QPolygon& points);
    void polyPolygon(const std::vector<QPolygon>& polygons);
    void rectangle(const QRect& r);
    void roundRect(const QRect& r, QSize corner);
    void ellipse(const QRect& r);
    // Arc, chord and pie run counter-clockwise from the start radial to the end radial.
    void arc(const QRect& r, QPoint start, QPoint end);
    void chord(const QRect& r, QPoint start, QPoint end);
    void pie(const QRect& r, QPoint start, QPoint end);
    void moveTo(QPoint p);
    void lineTo(QPoint p);

    // Appends the end record and returns the whole file.
    QByteArray finish();

    // Raw access for tests that need a malformed record.
    void record(quint16 function, const std::vector<qint16>& params);

private:
    void boxRecord(quint16 function, const QRect& r);
    void arcRecord(quint16 function, const QRect& r, QPoint start, QPoint end);
    int takeSlot();

    QRect bounds_;
    int unitsPerInch_;
    QByteArray body_;
    std::vector<bool> used_;
    int maxObjects_ = 0;
    quint32 maxRecordWords_ = 0;
    bool finished_ = false;
};

// A metafile colour reference: 0x00BBGGRR.
quint32 wmfColorRef(const QColor& c);
QColor wmfColor(quint32 ref);
