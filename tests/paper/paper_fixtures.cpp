/*
 * Builds paper designs and catalogue byte images for tests. testLayout gives a measured layout
 * with one wording area inset half a unit on every side. testPrintableDesign fills the six layout
 * slots from it, and testVendorDesign copies that design and clears every picture and artwork
 * field. testCatalogue, crowdedCatalogue and overlappingCatalogue use BinaryWriter to write one
 * header shape: a 32-bit number, a 32-bit default design position, a 16-bit source count, two
 * counted texts and one 32-bit position per source. Source entries and design records from
 * writeDesignRecord follow, and every position written is a 1-based file offset.
 */
#include "paper_fixtures.h"

#include "paper/design_record.h"
#include "platform/binary_io.h"

Layout testLayout(const QString& name, float sheetW, float sheetH, int rows, int columns,
                  float cardW, float cardH) {
    Layout l;
    l.layout_name = name;
    l.sheet_width = sheetW;
    l.sheet_height = sheetH;
    l.rows = rows;
    l.columns = columns;
    l.card_width = cardW;
    l.card_height = cardH;
    TextArea a;
    a.area_number = 1;
    a.area_name = QStringLiteral("Wording");
    // The area starts at (0.5, 0.5) and is one unit narrower and shorter than the card, so a 5 x 7
    // card gets a 4 x 6 area.
    a.area_left = 0.5f;
    a.area_top = 0.5f;
    a.area_width = cardW - 1;
    a.area_height = cardH - 1;
    l.areas = {a};
    return l;
}

PaperDesign testPrintableDesign() {
    PaperDesign d;
    d.source_code = QStringLiteral("PYO");
    d.design_name = QStringLiteral("Golden Rings");
    d.design_description = QStringLiteral("Climbing ivy \xe9t\xe9"); // Latin-1 text survives
    d.picture_file = QStringLiteral("WED01P.wmf");
    d.picture_left = 0.25f;
    d.picture_top = 0.35f;
    d.picture_width = 4.5f;
    d.picture_height = 6.3f;
    d.sample_width = 5;
    d.sample_height = 7;
    // Slot 0 holds two 5 x 7 cards side by side on an 11 x 8.5 sheet, with a 0.5 gap between
    // columns and its artwork box set to the same place as the design's picture.
    Layout inv = testLayout(QStringLiteral("Invitation 5 x 7 (2 up)"), 11, 8.5f, 1, 2, 5, 7);
    inv.column_gap = 0.5f;
    inv.shift_x = 0.5f;
    inv.artwork_file = QStringLiteral("WED01P.wmf");
    inv.artwork_left = 0.25f;
    inv.artwork_top = 0.35f;
    inv.artwork_width = 4.5f;
    inv.artwork_height = 6.3f;
    inv.envelope_width = 7.25f;
    inv.envelope_height = 5.25f;
    inv.flap_style = 1;
    Layout fold = testLayout(QStringLiteral("Folded Invitation 10 x 7"), 10, 7, 1, 1, 10, 7);
    fold.envelope_width = 7.25f;
    fold.envelope_height = 5.25f;
    fold.flap_style = 2;
    Layout acc =
        testLayout(QStringLiteral("Accessory Card 5.5 x 4.25 (4 up)"), 11, 8.5f, 2, 2, 5.5f, 4.25f);
    acc.artwork_file = QStringLiteral("WED01L.wmf");
    acc.artwork_left = 0.3f;
    acc.artwork_top = 0.375f;
    acc.artwork_width = 4.9f;
    acc.artwork_height = 3.5f;
    acc.envelope_width = 5.75f;
    acc.envelope_height = 4.375f;
    acc.flap_style = 3;
    Layout none = testLayout(QStringLiteral("None"), 8.5f, 11, 1, 1, 8.5f, 11);
    none.envelope_width = 9.5f;
    none.envelope_height = 4.125f;
    none.flap_style = 1;
    Layout tent =
        testLayout(QStringLiteral("Tent Place Card 3.5 x 2 (6 up)"), 11, 8.5f, 2, 3, 3.5f, 4);
    // The tent's second face copies the first wording area whole, so it keeps the same box; only
    // its number and name change.
    TextArea back = tent.areas.first();
    back.area_number = 2;
    back.area_name = QStringLiteral("Back");
    tent.areas.append(back);
    tent.artwork_file = QStringLiteral("WED01L.wmf");
    tent.artwork_width = 2.8f;
    tent.artwork_height = 2;
    // Slots are filled by index, and slot 5 stays a default Layout with nothing measured.
    d.layouts[0] = inv;
    d.layouts[1] = fold;
    d.layouts[2] = acc;
    d.layouts[3] = none;
    d.layouts[4] = tent;
    d.layouts[5] = Layout{}; // PNA
    return d;
}

PaperDesign testVendorDesign() {
    // Starting from the printable design keeps every layout measurement, so only picture and
    // artwork fields differ between the two fixtures.
    PaperDesign d = testPrintableDesign();
    d.source_code = QStringLiteral("VEN");
    d.design_name = QStringLiteral("Pearl Border");
    d.design_description = QStringLiteral("Ivory card with a pearl shimmer border");
    d.picture_file = QStringLiteral("NO");
    d.picture_left = d.picture_top = d.picture_width = d.picture_height = 0;
    d.sample_width = d.sample_height = 0;
    // Each of the kDesignSlotCount slots gets the same no-artwork values, the empty default slot
    // included.
    for (int i = 0; i < kDesignSlotCount; ++i) {
        Layout& l = d.layouts[size_t(i)];
        l.artwork_file = QStringLiteral("NO");
        l.artwork_left = l.artwork_top = l.artwork_width = l.artwork_height = 0;
    }
    return d;
}

QByteArray testCatalogue(const QVector<PaperDesign>& printable, const QVector<PaperDesign>& vendor,
                         QVector<qint32>* positions, qint32 product) {
    // Each source is written as a 3-character code, four counted texts, a 16-bit design count, one
    // 32-bit position per design, then the design records themselves.
    struct Src {
        const char* code;
        const char* name;
        QVector<PaperDesign> designs;
    };
    const QVector<Src> sources = {{"PYO", "Classic Wedding", printable},
                                  {"VEN", "Larkspur Paper Atelier", vendor}};
    // Header: product, default position (patched), count, two reserved texts, positions.
    const qint64 headerSize = 4 + 4 + 2 + 2 + 2 + 4 * sources.size();
    QByteArray body;
    QVector<qint32> sourcePos, designPos;
    for (const Src& s : sources) {
        // A source's position is taken before its entry is appended to body, so it points at the
        // entry's first byte.
        sourcePos.append(qint32(headerSize + body.size() + 1));
        BinaryWriter e;
        e.fixedText(QString::fromLatin1(s.code), 3)
            .countedText(QString::fromLatin1(s.name))
            .countedText(QStringLiteral("210 Quillmark Lane"))
            .countedText(QStringLiteral("Brookhaven Falls, OR 97999"))
            .countedText(QStringLiteral("(541) 555-0142"))
            .i16(qint16(s.designs.size()));
        // at is the 0-based offset of this source's first record: everything written so far, this
        // entry's fixed part and its position table. Each design's position is at + 1, and at
        // grows by the record's size, so records follow one another with no gaps.
        qint64 at = headerSize + body.size() + e.size() + 4 * s.designs.size();
        QByteArray records;
        for (const PaperDesign& d : s.designs) {
            designPos.append(qint32(at + 1));
            // The position table goes into e before any record exists, which is why records are
            // gathered apart and joined after e.
            e.i32(qint32(at + 1));
            const QByteArray rec = writeDesignRecord(d, ArtworkBlocks::ByCode);
            records += rec;
            at += rec.size();
        }
        body += e.result() + records;
    }
    BinaryWriter h;
    // The default position is the first design written, or 0 when both lists are empty.
    h.i32(product).i32(designPos.value(0, 0)).i16(qint16(sources.size()));
    h.countedText(QString()).countedText(QString());
    for (qint32 p : sourcePos)
        h.i32(p);
    // positions is optional; when given it receives printable designs' positions first, then
    // vendor ones.
    if (positions)
        *positions = designPos;
    return h.result() + body;
}

QByteArray crowdedCatalogue(int sources, int designs, qint32* designPosition) {
    // Same header rule as testCatalogue: three sources give 14 + 12 = 26 bytes, and every source
    // position is 27, so all sources name one entry.
    const qint64 headerSize = 4 + 4 + 2 + 2 + 2 + 4 * qint64(sources);
    const qint32 entry = qint32(headerSize + 1);
    BinaryWriter e;
    // The entry's texts are empty, so its fixed part is 3 + 4 * 2 + 2 = 13 bytes.
    e.fixedText(QStringLiteral("PYO"), 3);
    for (int text = 0; text < 4; ++text)
        e.countedText(QString());
    e.i16(qint16(designs));
    // The single design record sits right after the position table; with three sources and two
    // designs it is at 26 + 13 + 8 + 1 = 48. Every table slot and the header's default position
    // hold this one value.
    const qint32 design = qint32(headerSize + e.size() + 4 * qint64(designs) + 1);
    for (int i = 0; i < designs; ++i)
        e.i32(design);
    e.bytes(writeDesignRecord(testPrintableDesign(), ArtworkBlocks::ByCode));
    BinaryWriter h;
    h.i32(581204).i32(design).i16(qint16(sources)).countedText(QString()).countedText(QString());
    for (int i = 0; i < sources; ++i)
        h.i32(entry);
    if (designPosition)
        *designPosition = design;
    return h.result() + e.result();
}

QByteArray overlappingCatalogue(int sources) {
    const qint64 headerSize = 4 + 4 + 2 + 2 + 2 + 4 * qint64(sources);
    BinaryWriter h;
    // The default position is the first source start, inside the run of 0x01 bytes rather than at
    // a design record.
    h.i32(581204).i32(qint32(headerSize + 1)).i16(qint16(sources));
    h.countedText(QString()).countedText(QString());
    for (int i = 0; i < sources; ++i)
        h.i32(qint32(headerSize + 1 + i));
    // Code, four texts of 257 bytes, a count of 257 and its positions, from each start.
    const int entrySize = 3 + 4 * (2 + 257) + 2 + 4 * 257;
    // The run is sources bytes longer than one entry, so the entry that starts sources - 1 bytes
    // in still lies wholly inside the file.
    return h.result() + QByteArray(sources + entrySize, '\x01');
}
