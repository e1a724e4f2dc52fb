/*
 * Encodes drawing calls as metafile records appended to a body buffer, and finish() prefixes the
 * placeable and standard headers to it. Each record goes through record(), which also tracks the
 * largest record size for the header. Object handles come from takeSlot(), which marks used slots
 * and keeps their high-water mark for the header's object count. Coordinates are saturated to 16
 * bits, and outlines over the per-record point limit are thinned or split into several records.
 */
#include "typeset/wmf_writer.h"

#include "platform/binary_io.h"

#include <algorithm>
#include <QtEndian>

namespace {
// A polygon record holds a signed 16-bit point count.
constexpr int kMaxPointsPerRecord = 32000;

// Keeps every n-th point so that an outline fits one record; at the sizes we draw
// the dropped points are far below a printer dot apart.
QPolygon decimated(const QPolygon& points, qsizetype limit) {
    if (points.size() <= limit)
        return points;
    // step is the ceiling of size over limit: 70000 points with a limit of 32000 give step 3 and
    // keep indices 0, 3, 6 and on, 23334 points; the last point is kept only when its index is a
    // multiple of step.
    const qsizetype step = (points.size() + limit - 1) / limit;
    QPolygon out;
    for (qsizetype i = 0; i < points.size(); i += step)
        out << points[i];
    return out;
}

void put16(QByteArray& out, qint16 v) {
    char b[2];
    qToLittleEndian<qint16>(v, b);
    out.append(b, 2);
}

qint16 clamp16(int v) {
    // Out-of-range values saturate rather than wrap, so 40000 becomes 32767.
    return qint16(std::clamp(v, -32768, 32767));
}
} // namespace

quint32 wmfColorRef(const QColor& c) {
    // Red sits in the low byte: (255, 128, 0) gives 0x000080FF.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QColor wmfColor(quint32 ref) {
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

WmfWriter::WmfWriter(const QRect& bounds, int unitsPerInch)
    : bounds_(bounds), unitsPerInch_(unitsPerInch) {}

void WmfWriter::record(quint16 function, const std::vector<qint16>& params) {
    // The size counts the header words as well as the parameters.
    const quint32 words = quint32(wmf::kRecordHeaderWords + params.size());
    // The largest record size goes into the file header.
    maxRecordWords_ = std::max(maxRecordWords_, words);
    char b[4];
    qToLittleEndian<quint32>(words, b);
    body_.append(b, 4);
    put16(body_, qint16(function));
    for (qint16 p : params)
        put16(body_, p);
}

int WmfWriter::takeSlot() {
    // The lowest free slot is reused, as the player's create() expects; the table grows only when
    // no slot is free.
    auto it = std::find(used_.begin(), used_.end(), false);
    int slot = int(it - used_.begin());
    if (it == used_.end())
        used_.push_back(true);
    else
        *it = true;
    // The high-water mark becomes the header's object count, which the player uses to size its
    // table.
    maxObjects_ = std::max(maxObjects_, int(used_.size()));
    return slot;
}

int WmfWriter::createPen(wmf::PenStyle style, int width, const QColor& color) {
    const quint32 ref = wmfColorRef(color);
    // The third word is the unused y of the pen width; the colour follows as low and high words,
    // where the player reads it.
    record(wmf::CreatePenIndirect,
           {qint16(style), clamp16(width), 0, qint16(ref & 0xFFFF), qint16(ref >> 16)});
    return takeSlot();
}

int WmfWriter::createBrush(wmf::BrushStyle style, const QColor& color, int hatch) {
    const quint32 ref = wmfColorRef(color);
    record(wmf::CreateBrushIndirect,
           {qint16(style), qint16(ref & 0xFFFF), qint16(ref >> 16), qint16(hatch)});
    return takeSlot();
}

void WmfWriter::selectObject(int handle) {
    record(wmf::SelectObject, {qint16(handle)});
}

void WmfWriter::deleteObject(int handle) {
    record(wmf::DeleteObject, {qint16(handle)});
    // Freeing the slot lets the next create take it, as the player's deleteObject does; an
    // out-of-range handle is written but frees nothing.
    if (handle >= 0 && handle < int(used_.size()))
        used_[size_t(handle)] = false;
}

void WmfWriter::setWindowOrg(QPoint org) {
    // y comes before x in coordinate records.
    record(wmf::SetWindowOrg, {clamp16(org.y()), clamp16(org.x())});
}

void WmfWriter::setWindowExt(QSize ext) {
    record(wmf::SetWindowExt, {clamp16(ext.height()), clamp16(ext.width())});
}

void WmfWriter::setMapMode(wmf::MapMode mode) {
    record(wmf::SetMapMode, {qint16(mode)});
}

void WmfWriter::setPolyFillMode(wmf::PolyFillMode mode) {
    record(wmf::SetPolyFillMode, {qint16(mode)});
}

void WmfWriter::setBkMode(wmf::BkMode mode) {
    record(wmf::SetBkMode, {qint16(mode)});
}

void WmfWriter::saveDc() {
    record(wmf::SaveDc, {});
}

void WmfWriter::restoreDc(int which) {
    record(wmf::RestoreDc, {clamp16(which)});
}

void WmfWriter::polygon(const QPolygon& points) {
    // A long outline is thinned rather than split, so it stays one closed shape.
    const QPolygon pts = decimated(points, kMaxPointsPerRecord);
    std::vector<qint16> p;
    p.reserve(size_t(1 + 2 * pts.size()));
    p.push_back(qint16(pts.size()));
    for (const QPoint& pt : pts) {
        p.push_back(clamp16(pt.x()));
        p.push_back(clamp16(pt.y()));
    }
    record(wmf::Polygon, p);
}

void WmfWriter::polyline(const QPolygon& points) {
    // Parts step by one less than the limit, so each part begins at the previous part's last point
    // and the line stays joined: 64000 points give parts starting at 0, 31999 and 63998, the last
    // with 2 points. Fewer than two points write no record.
    for (qsizetype from = 0; from + 1 < points.size(); from += kMaxPointsPerRecord - 1) {
        const QPolygon part = points.mid(from, kMaxPointsPerRecord);
        std::vector<qint16> p;
        p.reserve(size_t(1 + 2 * part.size()));
        p.push_back(qint16(part.size()));
        for (const QPoint& pt : part) {
            p.push_back(clamp16(pt.x()));
            p.push_back(clamp16(pt.y()));
        }
        record(wmf::Polyline, p);
    }
}

void WmfWriter::polyPolygon(const std::vector<QPolygon>& polygons) {
    if (polygons.empty())
        return;
    qsizetype total = 0;
    for (const QPolygon& poly : polygons)
        total += poly.size();
    // Holes need all outlines in one record, so a long set is thinned, not split.
    std::vector<QPolygon> parts = polygons;
    // Only the first 4000 outlines are written.
    if (parts.size() > 4000)
        parts.resize(4000);
    if (total > kMaxPointsPerRecord) {
        // factor is the ceiling of total over the limit, and each outline keeps about size /
        // (factor + 1) points, at least 3: with 64000 points, factor 2 keeps about a third of
        // each.
        const qsizetype factor = (total + kMaxPointsPerRecord - 1) / kMaxPointsPerRecord;
        for (QPolygon& poly : parts)
            poly = decimated(poly, std::max<qsizetype>(3, poly.size() / (factor + 1)));
    }
    std::vector<qint16> p;
    p.push_back(qint16(parts.size()));
    for (const QPolygon& poly : parts)
        p.push_back(qint16(poly.size()));
    for (const QPolygon& poly : parts)
        for (const QPoint& pt : poly) {
            p.push_back(clamp16(pt.x()));
            p.push_back(clamp16(pt.y()));
        }
    record(wmf::PolyPolygon, p);
}

void WmfWriter::boxRecord(quint16 function, const QRect& r) {
    // The box goes out bottom, right, top, left, the order the player's boxOf reads.
    record(function, {clamp16(r.y() + r.height()), clamp16(r.x() + r.width()), clamp16(r.y()),
                      clamp16(r.x())});
}

void WmfWriter::rectangle(const QRect& r) {
    boxRecord(wmf::Rectangle, r);
}

void WmfWriter::ellipse(const QRect& r) {
    boxRecord(wmf::Ellipse, r);
}

void WmfWriter::roundRect(const QRect& r, QSize corner) {
    record(wmf::RoundRect,
           {clamp16(corner.height()), clamp16(corner.width()), clamp16(r.y() + r.height()),
            clamp16(r.x() + r.width()), clamp16(r.y()), clamp16(r.x())});
}

void WmfWriter::arcRecord(quint16 function, const QRect& r, QPoint start, QPoint end) {
    // The end point comes first, then the start point, then the box, each y before x.
    record(function, {clamp16(end.y()), clamp16(end.x()), clamp16(start.y()), clamp16(start.x()),
                      clamp16(r.y() + r.height()), clamp16(r.x() + r.width()), clamp16(r.y()),
                      clamp16(r.x())});
}

void WmfWriter::arc(const QRect& r, QPoint start, QPoint end) {
    arcRecord(wmf::Arc, r, start, end);
}

void WmfWriter::chord(const QRect& r, QPoint start, QPoint end) {
    arcRecord(wmf::Chord, r, start, end);
}

void WmfWriter::pie(const QRect& r, QPoint start, QPoint end) {
    arcRecord(wmf::Pie, r, start, end);
}

void WmfWriter::moveTo(QPoint p) {
    record(wmf::MoveTo, {clamp16(p.y()), clamp16(p.x())});
}

void WmfWriter::lineTo(QPoint p) {
    record(wmf::LineTo, {clamp16(p.y()), clamp16(p.x())});
}

QByteArray WmfWriter::finish() {
    // The end record is added once, so a second call returns the same file.
    if (!finished_) {
        record(wmf::Eof, {});
        finished_ = true;
    }
    BinaryWriter head;
    // Placeable header; its checksum is the XOR of its first ten words.
    BinaryWriter place;
    // The key, a zero handle, the bounds corners, units per inch held in 1..65535 because
    // readWmfHeader rejects 0, and a zero reserved word.
    place.u32(wmf::kPlaceableKey)
        .u16(0)
        .i16(clamp16(bounds_.x()))
        .i16(clamp16(bounds_.y()))
        .i16(clamp16(bounds_.x() + bounds_.width()))
        .i16(clamp16(bounds_.y() + bounds_.height()))
        .u16(quint16(std::clamp(unitsPerInch_, 1, 65535)))
        .u32(0);
    quint16 sum = 0;
    const QByteArray& pb = place.result();
    // The ten words are the 20 bytes written so far.
    for (int i = 0; i < 20; i += 2)
        sum ^= qFromLittleEndian<quint16>(pb.constData() + i);
    place.u16(sum);

    // The size in words covers the standard header and the records, not the placeable header.
    const quint32 totalWords = quint32((wmf::kMetaHeaderBytes + body_.size()) / 2);
    head.u16(1) // in memory
        .u16(9) // header words
        .u16(0x0300)
        .u32(totalWords)
        .u16(quint16(maxObjects_))
        .u32(maxRecordWords_)
        .u16(0);
    return place.result() + head.result() + body_;
}
