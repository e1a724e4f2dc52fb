/*
 * Reads Windows metafiles and plays their records onto a Canvas. readWmfHeader finds the picture's
 * logical bounds, either from the placeable header or, for a plain file, from its first window
 * records. playWmfRecords walks every record through RecordWalker, which bounds each record's size
 * against the file, and hands each one to a Player. The Player keeps a GDI-like drawing state, an
 * object table and a stack of saved states, and builds shapes as QPainterPaths in logical units
 * that draw() maps into the target box in twips. WmfPicture::parse plays the same records with a
 * null canvas as a full check before anything is drawn.
 */
#include "typeset/wmf_player.h"

#include "platform/canvas.h"
#include "platform/twips.h"
#include "typeset/wmf_format.h"
#include "typeset/wmf_writer.h"

#include <cmath>
#include <numbers>
#include <QPainterPath>
#include <QtEndian>
#include <QTransform>
#include <vector>

namespace {

// Reads a signed little-endian word; the caller must make sure two bytes are there.
qint16 s16(const char* p) {
    return qFromLittleEndian<qint16>(p);
}
quint16 u16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

// One record as it lies in the file: function and parameter words.
struct Rec {
    quint16 function = 0;
    const char* params = nullptr;
    qint64 count = 0; // parameter words

    // Reads parameter word i with no bounds check; run() and the shape readers compare against
    // count first.
    qint16 at(qint64 i) const { return s16(params + 2 * i); }
    quint16 uat(qint64 i) const { return u16(params + 2 * i); }
};

// Walks the records with every size checked against the file end; a size below the
// record header or past the end stops the walk with an error, never a hang.
class RecordWalker {
public:
    // Keeps a reference to the bytes, so they must outlive the walker.
    RecordWalker(const QByteArray& bytes, qint64 start) : bytes_(bytes), pos_(start) {}

    // True with the next record; false at the end record or on an error.
    bool next(Rec& rec) {
        if (done_)
            return false;
        const qint64 left = bytes_.size() - pos_;
        // Six bytes is the smallest record header: a 32-bit size in words and a 16-bit function.
        if (left < 6)
            return fail(QStringLiteral("the metafile ends without its end record"));
        const char* p = bytes_.constData() + pos_;
        const quint32 words = u32(p);
        // A size below the header would not move the position past the header, and a size of 0
        // would leave the walk on the same record forever.
        if (words < quint32(wmf::kRecordHeaderWords))
            return fail(QStringLiteral("a record at byte %1 has the size %2").arg(pos_).arg(words));
        // Multiplying in 64 bits keeps a size near 2^32 words from wrapping.
        if (qint64(words) * 2 > left)
            return fail(
                QStringLiteral("a record at byte %1 reaches past the end of the file").arg(pos_));
        rec.function = u16(p + 4);
        rec.params = p + 6;
        rec.count = qint64(words) - wmf::kRecordHeaderWords;
        recordAt_ = pos_;
        // The size counts the header too, so the next record starts words * 2 bytes on.
        pos_ += qint64(words) * 2;
        // The end record stops the walk with no error, so callers tell the end from a failure by
        // error() being empty.
        if (rec.function == wmf::Eof) {
            done_ = true;
            return false;
        }
        return true;
    }

    bool fail(const QString& why) {
        error_ = why;
        done_ = true;
        return false;
    }
    const QString& error() const { return error_; }
    qint64 recordAt() const { return recordAt_; }

private:
    const QByteArray& bytes_;
    qint64 pos_;
    qint64 recordAt_ = 0;
    bool done_ = false;
    QString error_;
};

// The fewest parameter words each played record needs.
qint64 minParams(quint16 function) {
    // Records not listed, including SaveDc and any unknown function, need no words and pass
    // unchecked; the polygon records need only their count word here, because their own readers
    // check the rest.
    switch (function) {
    case wmf::SetBkMode:
    case wmf::SetMapMode:
    case wmf::SetPolyFillMode:
    case wmf::RestoreDc:
    case wmf::SelectObject:
    case wmf::DeleteObject:
        return 1;
    case wmf::SetWindowOrg:
    case wmf::SetWindowExt:
    case wmf::MoveTo:
    case wmf::LineTo:
        return 2;
    case wmf::CreatePenIndirect:
        return 5;
    case wmf::CreateBrushIndirect:
    case wmf::Rectangle:
    case wmf::Ellipse:
        return 4;
    case wmf::RoundRect:
        return 6;
    case wmf::Arc:
    case wmf::Chord:
    case wmf::Pie:
        return 8;
    case wmf::Polygon:
    case wmf::Polyline:
    case wmf::PolyPolygon:
        return 1;
    default:
        return 0;
    }
}

// Records that create an object take a slot in the table even when we do not draw
// with them (fonts, palettes, pattern brushes, regions), so later handles stay right.
bool createsObject(quint16 function) {
    switch (function) {
    case wmf::CreatePenIndirect:
    case wmf::CreateBrushIndirect:
    case 0x02FB: // font
    case 0x00F7: // palette
    case 0x01F9: // pattern brush
    case 0x0142: // device-independent pattern brush
    case 0x06FF: // region
        return true;
    default:
        return false;
    }
}

// One slot of the object table; Free marks a slot that create() may fill, and penWidth is set even
// for a null pen.
struct Obj {
    enum class Kind { Free, Pen, Brush, Other };
    Kind kind = Kind::Free;
    std::optional<PenSpec> pen; // nothing for a null pen
    int penWidth = 0;           // logical units
    std::optional<QColor> fill; // nothing for a null brush
};

// The drawing state that SaveDc copies and RestoreDc brings back; before any selection the pen is
// a default PenSpec and the brush fills white.
struct DcState {
    Obj pen{Obj::Kind::Pen, PenSpec{}, 0, std::nullopt};
    Obj brush{Obj::Kind::Brush, std::nullopt, 0, QColor(Qt::white)};
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF windowOrg;
    QSizeF windowExt;
    QPointF position;
};

// Sorting the corners makes a box given as left 100, right 0 the same as left 0, right 100.
QRectF boxOf(const Rec& r, int first) {
    // Box records list bottom, right, top, left.
    const double bottom = r.at(first), right = r.at(first + 1), top = r.at(first + 2),
                 left = r.at(first + 3);
    return QRectF(QPointF(std::min(left, right), std::min(top, bottom)),
                  QPointF(std::max(left, right), std::max(top, bottom)));
}

// The counter-clockwise angle of a radial through p, in the screen's sense (y down).
double radialAngle(const QRectF& box, QPointF p) {
    const QPointF c = box.center();
    // A flat box falls back to 1 so the division stays finite.
    const double w = box.width() > 0 ? box.width() : 1.0;
    const double h = box.height() > 0 ? box.height() : 1.0;
    // Normalise to a circle so that the radial meets the ellipse where GDI puts it.
    return std::atan2(-(p.y() - c.y()) / h, (p.x() - c.x()) / w) * 180.0 / std::numbers::pi;
}

class Player {
public:
    // The rotation is brought into 0..359, so -90 becomes 270; the window starts as the header's
    // bounds until records change it.
    Player(const WmfHeader& header, Canvas* canvas, const QRectF& box, int rotation)
        : canvas_(canvas), box_(box), rotation_(((rotation % 360) + 360) % 360) {
        dc_.windowOrg = header.bounds.topLeft();
        dc_.windowExt = header.bounds.size();
    }

    QString run(const QByteArray& bytes, qint64 start, int declaredObjects) {
        // The count is checked before the table is sized, so a large count in the header cannot
        // allocate a huge table.
        if (declaredObjects > wmf::kMaxObjects)
            return QStringLiteral("the metafile declares %1 objects").arg(declaredObjects);
        objects_.assign(size_t(declaredObjects), Obj{});
        RecordWalker walk(bytes, start);
        Rec rec;
        while (walk.next(rec)) {
            // Checking the minimum here lets play() and its helpers read their fixed parameters
            // without checks of their own.
            if (rec.count < minParams(rec.function))
                return QStringLiteral("a record at byte %1 is too short").arg(walk.recordAt());
            QString why = play(rec);
            if (!why.isEmpty())
                return QStringLiteral("%1 (record at byte %2)").arg(why).arg(walk.recordAt());
        }
        // Empty when the walk reached the end record, otherwise why it stopped.
        return walk.error();
    }

private:
    QString play(const Rec& r) {
        // Object records are handled before the switch, whatever their kind, so each one takes a
        // slot.
        if (createsObject(r.function))
            return create(r);
        switch (r.function) {
        case wmf::SetWindowOrg:
            // Coordinate records store y before x.
            dc_.windowOrg = QPointF(r.at(1), r.at(0));
            break;
        case wmf::SetWindowExt:
            dc_.windowExt = QSizeF(r.at(1), r.at(0));
            break;
        case wmf::SetPolyFillMode:
            dc_.fillRule = r.uat(0) == wmf::Winding ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case wmf::SetMapMode:
        case wmf::SetBkMode:
            // The picture is always mapped onto the whole box, and we draw no text or
            // hatching that a background mode would change.
            break;
        case wmf::SaveDc:
            // The stack is bounded so a run of SaveDc records cannot grow it without end.
            if (saved_.size() >= size_t(wmf::kMaxSavedStates))
                return QStringLiteral("too many saved states");
            saved_.push_back(dc_);
            break;
        case wmf::RestoreDc:
            restore(r.at(0));
            break;
        case wmf::SelectObject:
            return select(r.uat(0));
        case wmf::DeleteObject:
            return deleteObject(r.uat(0));
        case wmf::MoveTo:
            dc_.position = QPointF(r.at(1), r.at(0));
            break;
        default:
            // Everything else, drawn or not, goes to drawShape.
            return drawShape(r);
        }
        return {};
    }

    QString deleteObject(quint16 h) {
        // A deleted slot becomes Free again, so the next created object reuses the lowest such
        // slot, as WmfWriter::takeSlot does.
        if (h >= objects_.size() || objects_[h].kind == Obj::Kind::Free)
            return QStringLiteral("object %1 is deleted but does not exist").arg(h);
        objects_[h] = Obj{};
        return {};
    }

    QString drawShape(const Rec& r) {
        QPainterPath path;
        switch (r.function) {
        case wmf::LineTo: {
            const QPointF to(r.at(1), r.at(0));
            // LineTo draws from the current position and then moves it to its end point, so a
            // chain of LineTo records forms one connected line.
            path.moveTo(dc_.position);
            path.lineTo(to);
            draw(path, false);
            dc_.position = to;
            break;
        }
        case wmf::Polygon:
        case wmf::Polyline:
            return polygon(r);
        case wmf::PolyPolygon:
            return polyPolygon(r);
        case wmf::Rectangle:
            path.addRect(boxOf(r, 0));
            draw(path, true);
            break;
        case wmf::RoundRect:
            // The corner words are the corner ellipse's height and width, halved here to radii;
            // the box follows them from word 2.
            path.addRoundedRect(boxOf(r, 2), std::abs(r.at(1)) / 2.0, std::abs(r.at(0)) / 2.0);
            draw(path, true);
            break;
        case wmf::Ellipse:
            path.addEllipse(boxOf(r, 0));
            draw(path, true);
            break;
        case wmf::Arc:
        case wmf::Chord:
        case wmf::Pie:
            arc(r);
            break;
        default:
            // Records that change nothing we draw (text, palettes, clipping) are passed.
            break;
        }
        return {};
    }

    QString polygon(const Rec& r) {
        const qint64 n = r.at(0);
        // A negative count, or one whose points run past the record, is rejected before any point
        // is read; n = 3 needs 7 words.
        if (n < 0 || 1 + 2 * n > r.count)
            return QStringLiteral("a polygon claims more points than its record holds");
        QPolygonF poly;
        poly.reserve(n);
        for (qint64 i = 0; i < n; ++i)
            poly << QPointF(r.at(1 + 2 * i), r.at(2 + 2 * i));
        QPainterPath path;
        path.addPolygon(poly);
        // Only Polygon is closed and filled; Polyline is stroked as an open path.
        if (r.function == wmf::Polygon)
            path.closeSubpath();
        draw(path, r.function == wmf::Polygon);
        return {};
    }

    QString create(const Rec& r) {
        // Taking the lowest free slot is the handle rule writers follow, so handles in later
        // records name the right object.
        auto slot = std::find_if(objects_.begin(), objects_.end(),
                                 [](const Obj& o) { return o.kind == Obj::Kind::Free; });
        // Full means every slot the header declared is in use.
        if (slot == objects_.end())
            return QStringLiteral("the object table is full");
        Obj o;
        if (r.function == wmf::CreatePenIndirect) {
            o.kind = Obj::Kind::Pen;
            // Only the low four bits of the style word choose the line style; the width is made
            // positive.
            const quint16 style = r.uat(0) & 0x0F;
            o.penWidth = std::abs(r.at(1));
            if (style != wmf::PsNull) {
                PenSpec pen;
                // The colour reference is split over two words, low word first.
                pen.color = wmfColor(quint32(r.uat(3)) | (quint32(r.uat(4)) << 16));
                // Dash-dot is drawn as a dash and dash-dot-dot as a dot.
                pen.style = style == wmf::PsDash || style == wmf::PsDashDot     ? LineStyle::Dash
                            : style == wmf::PsDot || style == wmf::PsDashDotDot ? LineStyle::Dot
                                                                                : LineStyle::Solid;
                o.pen = pen;
            }
        } else if (r.function == wmf::CreateBrushIndirect) {
            o.kind = Obj::Kind::Brush;
            // A hatched brush is drawn as a solid tint of its colour: a printer dot
            // pattern would be lost at card size anyway.
            if (r.uat(0) == wmf::BsSolid || r.uat(0) == wmf::BsHatched)
                o.fill = wmfColor(quint32(r.uat(1)) | (quint32(r.uat(2)) << 16));
        } else {
            // Other kinds only hold their slot; selecting them changes nothing.
            o.kind = Obj::Kind::Other;
        }
        *slot = o;
        return {};
    }

    QString select(quint16 h) {
        if (h >= objects_.size() || objects_[h].kind == Obj::Kind::Free)
            return QStringLiteral("object %1 is selected but does not exist").arg(h);
        // The object is copied into the state, so deleting it later leaves the current pen or
        // brush in place.
        if (objects_[h].kind == Obj::Kind::Pen)
            dc_.pen = objects_[h];
        else if (objects_[h].kind == Obj::Kind::Brush)
            dc_.brush = objects_[h];
        return {};
    }

    void restore(int which) {
        // Negative: relative to the newest saved state; positive: the n-th saved state.
        qint64 keep = which < 0 ? qint64(saved_.size()) + which : qint64(which) - 1;
        // Out of range is ignored. With three saved states, -1 gives keep 2, so the newest state
        // is restored and removed; 1 gives keep 0 and empties the stack.
        if (keep < 0 || keep >= qint64(saved_.size()))
            return;
        dc_ = saved_[size_t(keep)];
        saved_.resize(size_t(keep));
    }

    QString polyPolygon(const Rec& r) {
        // The counts are unsigned, so even 65535 counts of 65535 points sum without overflow in
        // qint64.
        const qint64 polys = r.uat(0);
        if (1 + polys > r.count)
            return QStringLiteral("a polygon set claims more polygons than its record holds");
        qint64 total = 0;
        for (qint64 i = 0; i < polys; ++i)
            total += r.uat(1 + i);
        if (1 + polys + 2 * total > r.count)
            return QStringLiteral("a polygon set claims more points than its record holds");
        // All outlines go into one path, so the fill rule decides which inner outlines cut holes.
        QPainterPath path;
        qint64 at = 1 + polys;
        for (qint64 i = 0; i < polys; ++i) {
            const qint64 n = r.uat(1 + i);
            QPolygonF poly;
            poly.reserve(n);
            for (qint64 k = 0; k < n; ++k, at += 2)
                poly << QPointF(r.at(at), r.at(at + 1));
            path.addPolygon(poly);
            path.closeSubpath();
        }
        draw(path, true);
        return {};
    }

    void arc(const Rec& r) {
        // The box follows the end and start points from word 4; the points are stored y before x.
        const QRectF box = boxOf(r, 4);
        const QPointF end(r.at(1), r.at(0)), start(r.at(3), r.at(2));
        const double a0 = radialAngle(box, start);
        double sweep = radialAngle(box, end) - a0;
        // The sweep is made positive, counter-clockwise: start 90 and end 0 give -90, turned into
        // 270, and equal radials give a full 360.
        while (sweep <= 0)
            sweep += 360.0;
        QPainterPath path;
        // A pie joins both arc ends to the centre, a chord joins the ends to each other, and an
        // arc stays open and is only stroked.
        if (r.function == wmf::Pie) {
            path.moveTo(box.center());
            path.arcTo(box, a0, sweep);
            path.closeSubpath();
        } else {
            path.arcMoveTo(box, a0);
            path.arcTo(box, a0, sweep);
            if (r.function == wmf::Chord)
                path.closeSubpath();
        }
        draw(path, r.function != wmf::Arc);
    }

    // Logical units to twips: the window onto the box, then the turn about its centre.
    QTransform transform() const {
        // A zero window extent falls back to 1 to avoid dividing by zero.
        const double w = dc_.windowExt.width() != 0 ? dc_.windowExt.width() : 1.0;
        const double h = dc_.windowExt.height() != 0 ? dc_.windowExt.height() : 1.0;
        const bool quarter = rotation_ == 90 || rotation_ == 270;
        // For a quarter turn the picture is laid out in the box's transposed size, so after
        // turning it fills the box.
        const QSizeF target = quarter ? box_.size().transposed() : box_.size();
        // The steps act on a point from last to first. With window (0,0) 1000 by 500, box (0,0)
        // 1440 by 720 and no turn, (1000,500) scales to (1440,720), is centred to (720,360) and
        // lands on (1440,720).
        QTransform t;
        t.translate(box_.center().x(), box_.center().y());
        // On a y-down page Qt turns clockwise for a positive angle, so the negated angle turns
        // counter-clockwise.
        t.rotate(-rotation_);
        t.translate(-target.width() / 2.0, -target.height() / 2.0);
        t.scale(target.width() / w, target.height() / h);
        t.translate(-dc_.windowOrg.x(), -dc_.windowOrg.y());
        return t;
    }

    void draw(const QPainterPath& logical, bool filled) {
        // With no canvas the records are only checked.
        if (!canvas_)
            return;
        const QTransform t = transform();
        std::optional<PenSpec> pen = dc_.pen.pen;
        if (pen && dc_.pen.penWidth > 0) {
            // The square root of the determinant is the mean scale of the two axes: a scale of
            // 1.44 on both gives 1.44, so a pen 10 units wide becomes 14 twips, never below 1; a
            // width of 0 keeps the PenSpec's own width.
            const double scale = std::sqrt(std::abs(t.determinant()));
            pen->widthTwips = std::max(1, int(std::lround(dc_.pen.penWidth * scale)));
        }
        // Open shapes never fill, even with a brush selected.
        const std::optional<QColor> fill = filled ? dc_.brush.fill : std::nullopt;
        // A null pen on an unfilled shape, or with a null brush, draws nothing.
        if (!pen && !fill)
            return;
        QPainterPath path = t.map(logical);
        path.setFillRule(dc_.fillRule);
        canvas_->drawPath(path, pen, fill);
    }

    Canvas* canvas_;
    QRectF box_;
    int rotation_;
    DcState dc_;
    std::vector<DcState> saved_;
    std::vector<Obj> objects_;
};

} // namespace

std::optional<WmfHeader> readWmfHeader(const QByteArray& bytes, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<WmfHeader> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The size cap comes first, so nothing larger is examined.
    if (bytes.size() > wmf::kMaxFileBytes)
        return fail(QStringLiteral("the metafile is too large"));
    WmfHeader h;
    qint64 pos = 0;
    bool placeable = false;
    // A placeable file starts with a fixed key, and its bounds and units per inch come before the
    // standard header.
    if (bytes.size() >= 4 && u32(bytes.constData()) == wmf::kPlaceableKey) {
        if (bytes.size() < wmf::kPlaceableHeaderBytes)
            return fail(QStringLiteral("the metafile header is cut off"));
        const char* p = bytes.constData();
        const int left = s16(p + 6), top = s16(p + 8), right = s16(p + 10), bottom = s16(p + 12);
        h.bounds = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                         QSize(std::abs(right - left), std::abs(bottom - top)));
        h.unitsPerInch = u16(p + 14);
        // Zero units per inch would divide by zero in naturalTwips.
        if (h.unitsPerInch == 0)
            return fail(QStringLiteral("the metafile gives 0 units per inch"));
        pos = wmf::kPlaceableHeaderBytes;
        placeable = true;
    }
    if (bytes.size() - pos < wmf::kMetaHeaderBytes)
        return fail(QStringLiteral("the metafile header is cut off"));
    const char* m = bytes.constData() + pos;
    const quint16 type = u16(m), headerWords = u16(m + 2);
    // The standard header must give type 1 or 2 and a length of nine words.
    if ((type != 1 && type != 2) || headerWords != 9)
        return fail(QStringLiteral("this is not a Windows metafile"));
    h.firstRecord = pos + wmf::kMetaHeaderBytes;

    if (!placeable) {
        // A plain metafile sizes itself with its window records.
        RecordWalker walk(bytes, h.firstRecord);
        Rec rec;
        std::optional<QPoint> org;
        std::optional<QSize> ext;
        // The search stops once both records are found; a walk error only ends it here, and the
        // later full play reports it.
        while ((!org || !ext) && walk.next(rec)) {
            // Records too short to hold a point are skipped.
            if (rec.count < 2)
                continue;
            if (rec.function == wmf::SetWindowOrg && !org)
                org = QPoint(rec.at(1), rec.at(0));
            else if (rec.function == wmf::SetWindowExt && !ext)
                ext = QSize(rec.at(1), rec.at(0));
        }
        if (!ext)
            return fail(QStringLiteral("the metafile does not say how large it is"));
        // A missing origin defaults to (0, 0); only the extent is required.
        h.bounds = QRect(org.value_or(QPoint()), *ext);
    }
    // An empty picture has no size to scale into a box.
    if (h.bounds.width() == 0 || h.bounds.height() == 0)
        return fail(QStringLiteral("the metafile's picture is empty"));
    return h;
}

QString playWmfRecords(const QByteArray& bytes, const WmfHeader& header, Canvas* canvas,
                       const QRectF& box, int rotation) {
    const qint64 metaAt = header.firstRecord - wmf::kMetaHeaderBytes;
    // The object count lies 10 bytes into the standard header, after its type, header length,
    // version and 32-bit file size; the header must come from readWmfHeader on the same bytes.
    const int objects = u16(bytes.constData() + metaAt + 10);
    Player player(header, canvas, box, rotation);
    return player.run(bytes, header.firstRecord, objects);
}

std::optional<WmfPicture> WmfPicture::parse(const QByteArray& bytes, QString* error) {
    auto header = readWmfHeader(bytes, error);
    if (!header)
        return std::nullopt;
    const QString why =
        playWmfRecords(bytes, *header, nullptr, QRectF(0, 0, kTwipsPerInch, kTwipsPerInch), 0);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    WmfPicture pic;
    pic.bytes_ = bytes;
    pic.header_ = *header;
    return pic;
}

QSizeF WmfPicture::naturalTwips() const {
    // Bounds of 5000 by 2500 at 1000 units per inch are 5 by 2.5 inches, each then multiplied by
    // kTwipsPerInch.
    return QSizeF(header_.bounds.width() * double(kTwipsPerInch) / header_.unitsPerInch,
                  header_.bounds.height() * double(kTwipsPerInch) / header_.unitsPerInch);
}

void WmfPicture::play(Canvas& canvas, const QRectF& box, int rotation) const {
    // The error text is dropped, because parse already played these same bytes without one.
    playWmfRecords(bytes_, header_, &canvas, box, rotation);
}
