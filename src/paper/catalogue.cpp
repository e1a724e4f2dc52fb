/*
 * Reads the binary paper catalogue: a header, a table of source positions, source entries each
 * followed by a table of design positions, and design records. Stored positions are 1-based byte
 * offsets, which seekTo checks and turns into reader offsets. parseCatalogueIndex reads the header
 * and every source, and parseSourceDesigns follows one source's design table. catalogueListsDesign
 * asks whether any source's table holds a position, and lookupCatalogueDesign uses that to tell a
 * design record from anything else. Failures give nullopt or false, with the reason in the
 * optional error string.
 */
#include "paper/catalogue.h"

#include "paper/cards_file.h"
#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "platform/binary_io.h"
#include "platform/num_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <QFile>
#include <QtEndian>
#include <vector>

namespace {
// Reader offsets are 0-based, so offset 0 is reported as byte 1.
QString at(const char* what, qint64 position) {
    return QStringLiteral("%1 at byte %2").arg(QString::fromLatin1(what)).arg(position + 1);
}

// Returns false so a caller can return its result directly.
bool setError(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Moves to a 1-based position inside the bytes.
bool seekTo(BinaryReader& r, qint64 position, const char* what, QString* error) {
    // One past the end is accepted: with 100 bytes, positions 1 to 101 pass, and any read at 101
    // then finds no bytes.
    if (position < 1 || position > r.size() + 1)
        return setError(error, QStringLiteral("Bad record position %1 (%2)")
                                   .arg(position)
                                   .arg(QString::fromLatin1(what)));
    return r.seek(position - 1);
}

// A count followed by that many 32-bit positions; the count must fit the bytes left
// before anything is reserved for it.
std::optional<QVector<qint32>> readPositions(BinaryReader& r, int count, const char* what,
                                             QString* error) {
    // The product is taken in qint64 so a large count cannot overflow. The check comes before
    // reserve, so a bad count never allocates, and the i32 reads that follow fit within the bytes
    // counted.
    if (count < 0 || qint64(count) * 4 > r.remaining()) {
        setError(error, QStringLiteral("Bad record number: %1").arg(at(what, r.position())));
        return std::nullopt;
    }
    QVector<qint32> positions;
    positions.reserve(count);
    for (int i = 0; i < count; ++i)
        positions.append(*r.i32());
    return positions;
}

// Every field is read before any is checked; the two reserved texts are read only to step past
// them. A negative source count is refused.
bool readHeader(BinaryReader& r, CatalogueHeader& h, QString* error) {
    auto product = r.i32();
    auto def = r.i32();
    auto count = r.i16();
    auto reserved1 = r.countedText();
    auto reserved2 = r.countedText();
    if (!product || !def || !count || !reserved1 || !reserved2)
        return setError(error, QStringLiteral("Input past end of file (catalogue header)"));
    if (*count < 0)
        return setError(error, QStringLiteral("Bad record number (source count)"));
    h.product = *product;
    h.default_position = *def;
    h.source_count = *count;
    return true;
}

} // namespace

std::optional<QByteArray> readPaperFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("File not found"));
        return std::nullopt;
    }
    // The size is checked before readAll, so an oversized file is never loaded. Any open failure
    // is reported as not found.
    if (f.size() > kMaxPaperFileSize) {
        setError(error, QStringLiteral("File too large"));
        return std::nullopt;
    }
    return f.readAll();
}

std::optional<CatalogueIndex> parseCatalogueIndex(const QByteArray& bytes, QString* error) {
    BinaryReader r(bytes);
    CatalogueIndex index;
    if (!readHeader(r, index.header, error))
        return std::nullopt;
    auto positions = readPositions(r, index.header.source_count, "source positions", error);
    if (!positions)
        return std::nullopt;
    // Each entry is reached by an absolute seek, so sources may lie anywhere and in any order.
    for (qint32 pos : *positions) {
        if (!seekTo(r, pos, "source entry", error))
            return std::nullopt;
        PaperSource s;
        auto code = r.fixedText(3);
        auto name = r.countedText();
        auto address = r.countedText();
        auto city = r.countedText();
        auto phone = r.countedText();
        // Taken before the count is read and stored 1-based, so parseSourceDesigns can seek
        // straight back to the count.
        const qint64 countAt = r.position();
        auto count = r.i16();
        if (!code || !name || !address || !city || !phone || !count) {
            setError(error,
                     QStringLiteral("Input past end of file (source entry at byte %1)").arg(pos));
            return std::nullopt;
        }
        // The design table follows the count, so it must fit in the bytes left.
        if (*count < 0 || qint64(*count) * 4 > r.remaining()) {
            setError(error,
                     QStringLiteral("Bad record number: %1").arg(at("design count", countAt)));
            return std::nullopt;
        }
        s.source_code = *code;
        s.source_name = *name;
        s.address = *address;
        s.city_state_zip = *city;
        s.telephone = *phone;
        s.count_position = qint32(countAt + 1);
        s.design_count = *count;
        index.sources.append(s);
    }
    return index;
}

std::optional<QVector<SourceDesign>> parseSourceDesigns(const QByteArray& bytes,
                                                        const PaperSource& source, QString* error) {
    BinaryReader r(bytes);
    if (!seekTo(r, source.count_position, "design count", error))
        return std::nullopt;
    auto count = r.i16();
    if (!count) {
        setError(error, QStringLiteral("Input past end of file (design count)"));
        return std::nullopt;
    }
    auto positions = readPositions(r, *count, "design positions", error);
    if (!positions)
        return std::nullopt;
    QVector<SourceDesign> designs;
    designs.reserve(positions->size());
    for (qint32 pos : *positions) {
        if (!seekTo(r, pos, "design record", error))
            return std::nullopt;
        auto code = r.fixedText(3);
        auto name = r.countedText();
        auto description = r.countedText();
        if (!code || !name || !description) {
            setError(error,
                     QStringLiteral("Input past end of file (design record at byte %1)").arg(pos));
            return std::nullopt;
        }
        // The design's own position is kept so it can be passed to parseDesignAt.
        designs.append({*code, *name, *description, pos});
    }
    return designs;
}

std::optional<bool> catalogueListsDesign(const QByteArray& bytes, qint32 position, QString* error,
                                         qint64* steps) {
    // work counts the bytes scanned plus one per source, and is handed back through steps even
    // when the result is an error.
    qint64 work = 0;
    const auto result = [&]() -> std::optional<bool> {
        BinaryReader r(bytes);
        CatalogueHeader header;
        if (!readHeader(r, header, error))
            return std::nullopt;
        const auto sources = readPositions(r, header.source_count, "source positions", error);
        if (!sources)
            return std::nullopt;

        // Sources may share one design list, or overlap theirs, so walking each list
        // would cost sources times designs. Instead the places that hold the position are
        // found once, grouped by byte offset modulo 4, and each list only asks whether
        // one of them lies inside it at one of its entries.
        std::array<std::vector<qint64>, 4> holding;
        // The position is matched as four little-endian bytes at every offset. Offsets are visited
        // in ascending order, so each group ends up sorted for lower_bound.
        char wanted[4];
        qToLittleEndian<qint32>(position, wanted);
        for (qint64 offset = 0; offset + 4 <= bytes.size(); ++offset)
            if (std::memcmp(bytes.constData() + offset, wanted, 4) == 0)
                holding[size_t(offset % 4)].push_back(offset);
        work += bytes.size();

        bool listed = false;
        for (qint32 entry : *sources) {
            ++work;
            // Only where the design list lies matters here: the texts are skipped.
            if (!seekTo(r, entry, "source entry", error))
                return std::nullopt;
            // The three-byte code is skipped, then four texts, each a 16-bit length and that many
            // bytes. A missing, negative or overlong length stops the walk.
            bool whole = r.skip(3);
            for (int text = 0; text < 4 && whole; ++text) {
                const auto length = r.i16();
                whole = length && *length >= 0 && r.skip(*length);
            }
            const qint64 countAt = r.position();
            const auto designs = whole ? r.i16() : std::nullopt;
            if (!designs) {
                setError(
                    error,
                    QStringLiteral("Input past end of file (source entry at byte %1)").arg(entry));
                return std::nullopt;
            }
            if (*designs < 0 || qint64(*designs) * 4 > r.remaining()) {
                setError(error,
                         QStringLiteral("Bad record number: %1").arg(at("design count", countAt)));
                return std::nullopt;
            }
            const qint64 first = r.position();
            // With first = 102 and 3 designs, the entries sit at 102, 106 and 110. holding[2] is
            // searched for the first place at or after 102, and the design is listed if that place
            // is below 114.
            const std::vector<qint64>& places = holding[size_t(first % 4)];
            const auto it = std::lower_bound(places.begin(), places.end(), first);
            // Once the design is found the walk goes on, so a later bad source entry still turns
            // the answer into an error.
            listed = listed || (it != places.end() && *it < first + qint64(*designs) * 4);
        }
        return listed;
    }();
    if (steps)
        *steps = work;
    return result;
}

bool parseDesignAt(const QByteArray& bytes, qint32 position, ArtworkBlocks artwork,
                   PaperDesign& design, QString* error) {
    BinaryReader r(bytes);
    if (!seekTo(r, position, "design record", error))
        return false;
    return readDesignRecord(r, artwork, design, error);
}

QByteArray serializeCustomPaper(const PaperDesign& design) {
    return writeDesignRecord(design, ArtworkBlocks::Always);
}

std::optional<CatalogueHeader> parseCatalogueHeader(const QByteArray& bytes, QString* error) {
    BinaryReader r(bytes);
    CatalogueHeader h;
    if (!readHeader(r, h, error))
        return std::nullopt;
    return h;
}

// On a seek, read or listing error, only out.error is set and out is returned as built.
CatalogueDesignLookup lookupCatalogueDesign(const QByteArray& bytes, qint32 position,
                                            qint32 defaultPosition) {
    CatalogueDesignLookup out;
    BinaryReader r(bytes);
    if (!seekTo(r, position, "design record", &out.error))
        return out;
    const auto code = r.fixedText(3);
    if (!code) {
        // position - 1 because at adds one back, so the byte is reported as stored.
        out.error =
            QStringLiteral("Input past end of file (%1)").arg(at("design record", position - 1));
        return out;
    }
    const auto listed = catalogueListsDesign(bytes, position, &out.error);
    if (!listed)
        return out;
    const bool isCatalogueCode =
        *code == QLatin1String(kVendorCode) || *code == QLatin1String(kPrintableCode);
    // A source entry also starts with a code; only a listed design is a design.
    if (!isCatalogueCode || !*listed) {
        out.status = CatalogueDesignLookup::Status::Changed;
        BinaryReader d(bytes);
        if (seekTo(d, defaultPosition, "default design", nullptr))
            out.code = d.fixedText(3).value_or(QString());
        return out;
    }
    out.status = CatalogueDesignLookup::Status::Design;
    out.code = *code;
    return out;
}
