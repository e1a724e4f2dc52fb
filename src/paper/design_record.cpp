/*
 * Reads and writes one design record of the paper catalogue as a binary stream: a three-character
 * source code, the design's texts and picture placement, then layout slots 1 to 6 in slot order.
 * RecordReader wraps the BinaryReader and checks each value against the limits in paper_design.h.
 * It latches the first failure, after which every read returns a zero value, so callers read
 * straight through and test failed() only where a branch depends on it. writeLayout emits the
 * fields in the same order and under the same conditions as readLayout (empty slot, artwork block,
 * envelope slot), which is what lets a written record be read back.
 */
#include "paper/design_record.h"

#include "platform/binary_io.h"

#include <cmath>

namespace {
// Reads the record's fields in order and stops at the first one that fails; the
// message says what and where.
class RecordReader {
public:
    // The reader is held by reference and must outlive this object. error may be null, in which
    // case failures are only latched.
    RecordReader(BinaryReader& r, QString* error) : r_(r), error_(error) {}

    bool failed() const { return failed_; }

    // On end of input the error points at the start of the counted string, not at the place where
    // the read ran out.
    QString text(const char* what) {
        if (failed_)
            return {};
        const qint64 at = r_.position();
        auto t = r_.countedText();
        if (!t) {
            fail(what, at, "Input past end of file");
            return QString();
        }
        return *t;
    }
    // The code has no count before it and is always three characters; hasArtworkBlock uses its
    // value to decide whether the slots carry an artwork block.
    QString code() {
        if (failed_)
            return {};
        const qint64 at = r_.position();
        auto t = r_.fixedText(3);
        if (!t) {
            fail("source code", at, "Input past end of file");
            return QString();
        }
        return *t;
    }
    // A length or size: finite, not negative, not absurd.
    float size(const char* what) { return number(what, 0.0); }
    // A file name taken from the record: never a path.
    QString fileName(const char* what) {
        if (failed_)
            return {};
        const qint64 at = r_.position();
        QString t = text(what);
        // Any slash, backslash or ".." anywhere in the name fails the record, so "a..b" is
        // rejected as well as "../x"; the error points at the start of the name.
        if (!failed_ && (t.contains(u'/') || t.contains(u'\\') || t.contains(QLatin1String(".."))))
            fail(what, at, "Invalid file name");
        return t;
    }
    // A position or shift: finite and not absurd, either sign.
    float offset(const char* what) { return number(what, -kMaxMeasure); }
    // Reads a 16-bit integer and accepts 0 through max inclusive; for the flap style, a max of 3
    // accepts 0..3 and rejects 4 or -1.
    int count(const char* what, int max) {
        if (failed_)
            return 0;
        const qint64 at = r_.position();
        auto v = r_.i16();
        if (!v) {
            fail(what, at, "Input past end of file");
            return 0;
        }
        if (*v < 0 || *v > max) {
            fail(what, at, "Invalid value");
            return 0;
        }
        return *v;
    }

private:
    // Shared check behind size and offset: min is 0 for sizes and -kMaxMeasure for offsets, and
    // the top is kMaxMeasure for both. NaN and infinity fail, 100.0 passes, 100.5 fails, and -2.0
    // passes only as an offset.
    float number(const char* what, double min) {
        if (failed_)
            return 0;
        const qint64 at = r_.position();
        auto v = r_.f32();
        if (!v) {
            fail(what, at, "Input past end of file");
            return 0.0f;
        }
        if (!std::isfinite(*v) || *v < min || *v > kMaxMeasure) {
            fail(what, at, "Invalid value");
            return 0.0f;
        }
        return *v;
    }
    // The failed_ guard at the top of every reader means this runs at most once per record,
    // because fileName's name check only runs when text succeeded. Positions are shown 1-based: a
    // read that fails at reader position 40 gives "Input past end of file (sheet width at byte
    // 41)".
    void fail(const char* what, qint64 at, const char* why) {
        failed_ = true;
        if (error_)
            *error_ = QStringLiteral("%1 (%2 at byte %3)")
                          .arg(QString::fromLatin1(why), QString::fromLatin1(what))
                          .arg(at + 1);
    }
    BinaryReader& r_;
    QString* error_;
    bool failed_ = false;
};

// Resets the slot first, so nothing from a previous design survives in a slot that is empty or
// fails. An empty slot is stored as its name alone (kEmptySlotName) with nothing after it, and
// writeLayout mirrors this.
void readLayout(RecordReader& in, Layout& l, int slot, bool artworkBlock) {
    l = Layout{};
    l.layout_name = in.text("layout name");
    if (in.failed() || l.isEmpty())
        return;
    l.sheet_width = in.size("sheet width");
    l.sheet_height = in.size("sheet height");
    l.rows = in.count("rows", kMaxGridCount);
    l.columns = in.count("columns", kMaxGridCount);
    l.card_width = in.size("card width");
    l.card_height = in.size("card height");
    l.column_gap = in.size("column gap");
    l.row_gap = in.size("row gap");
    l.shift_x = in.offset("shift x");
    l.shift_y = in.offset("shift y");
    const int areas = in.count("area count", kMaxAreaCount);
    // An area is appended only when all of its fields were read, so areas holds only complete
    // entries and area_count() can be below the count given in the file.
    for (int i = 0; i < areas && !in.failed(); ++i) {
        TextArea a;
        // 32767 is the 16-bit maximum, so only a negative area number is rejected here.
        a.area_number = in.count("area number", 32767);
        a.area_name = in.text("area name");
        a.align_h = in.text("horizontal alignment");
        a.align_v = in.text("vertical alignment");
        a.area_left = in.offset("area left");
        a.area_top = in.offset("area top");
        a.area_width = in.size("area width");
        a.area_height = in.size("area height");
        if (!in.failed())
            l.areas.append(a);
    }
    // Whether the block is present depends on the record, not on the slot: either every non-empty
    // slot of the record has it or none does.
    if (artworkBlock) {
        l.artwork_file = in.fileName("artwork file");
        l.artwork_left = in.offset("artwork left");
        l.artwork_top = in.offset("artwork top");
        l.artwork_width = in.size("artwork width");
        l.artwork_height = in.size("artwork height");
        // A blank artwork name is stored as kNoArtwork so that hasArtwork() reports no artwork.
        if (l.artwork_file.isEmpty())
            l.artwork_file = QString::fromLatin1(kNoArtwork);
    }
    // Only slots 1 to 4 carry envelope fields; slots 5 and 6 end after the artwork block or after
    // the areas.
    if (slot <= kEnvelopeSlotCount) {
        l.envelope_width = in.size("envelope width");
        l.envelope_height = in.size("envelope height");
        l.flap_style = in.count("flap style", 3);
    }
}

// Fields are written in readLayout's order. A field added to one function must be added to the
// other at the same place, or every later slot is read out of step.
void writeLayout(BinaryWriter& w, const Layout& l, int slot, bool artworkBlock) {
    w.countedText(l.layout_name);
    // Writes only the name for an empty slot, matching readLayout's early return.
    if (l.isEmpty())
        return;
    w.f32(l.sheet_width).f32(l.sheet_height);
    w.i16(qint16(l.rows)).i16(qint16(l.columns));
    w.f32(l.card_width).f32(l.card_height).f32(l.column_gap).f32(l.row_gap);
    w.f32(l.shift_x).f32(l.shift_y);
    w.i16(qint16(l.areas.size()));
    for (const TextArea& a : l.areas) {
        w.i16(qint16(a.area_number)).countedText(a.area_name);
        w.countedText(a.align_h).countedText(a.align_v);
        w.f32(a.area_left).f32(a.area_top).f32(a.area_width).f32(a.area_height);
    }
    if (artworkBlock) {
        w.countedText(l.artwork_file);
        w.f32(l.artwork_left).f32(l.artwork_top).f32(l.artwork_width).f32(l.artwork_height);
    }
    if (slot <= kEnvelopeSlotCount)
        w.f32(l.envelope_width).f32(l.envelope_height).i16(qint16(l.flap_style));
}
} // namespace

// Under ByCode only PYO and CUS records have the block; any other code, VEN included, does not.
bool hasArtworkBlock(const QString& sourceCode, ArtworkBlocks artwork) {
    if (artwork == ArtworkBlocks::Always)
        return true;
    return sourceCode == QLatin1String(kPrintableCode) || sourceCode == QLatin1String(kCustomCode);
}

bool readDesignRecord(BinaryReader& reader, ArtworkBlocks artwork, PaperDesign& design,
                      QString* error) {
    // A single RecordReader spans the whole record, so the first failure anywhere stops every
    // later read.
    RecordReader in(reader, error);
    design.source_code = in.code();
    design.design_name = in.text("design name");
    design.design_description = in.text("design description");
    design.picture_file = in.fileName("picture file");
    design.picture_left = in.offset("picture left");
    design.picture_top = in.offset("picture top");
    design.picture_width = in.size("picture width");
    design.picture_height = in.size("picture height");
    design.sample_width = in.size("sample width");
    design.sample_height = in.size("sample height");
    const bool art = hasArtworkBlock(design.source_code, artwork);
    // Slots 1..6 go into layouts[0..5]. After a failure, the slots following the failing one keep
    // their previous contents, and layouts 7 and 8 are never touched here.
    for (int slot = 1; slot <= kDesignSlotCount && !in.failed(); ++slot)
        readLayout(in, design.layouts[size_t(slot - 1)], slot, art);
    return !in.failed();
}

// Values are written without the limit checks that readDesignRecord applies, so a design holding,
// for example, a 120-inch sheet produces a record that readDesignRecord rejects.
QByteArray writeDesignRecord(const PaperDesign& design, ArtworkBlocks artwork) {
    BinaryWriter w;
    // Written into the fixed three-character field that code() reads back.
    w.fixedText(design.source_code, 3);
    w.countedText(design.design_name)
        .countedText(design.design_description)
        .countedText(design.picture_file);
    w.f32(design.picture_left).f32(design.picture_top);
    w.f32(design.picture_width).f32(design.picture_height);
    w.f32(design.sample_width).f32(design.sample_height);
    // Derived from the design's own source code, so reading the record back needs the same
    // ArtworkBlocks value to find the same blocks.
    const bool art = hasArtworkBlock(design.source_code, artwork);
    for (int slot = 1; slot <= kDesignSlotCount; ++slot)
        writeLayout(w, design.layouts[size_t(slot - 1)], slot, art);
    return w.result();
}
