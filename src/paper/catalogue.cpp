#include "paper/catalogue.h"

#include "paper/cards_file.h"
#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "platform/binary_io.h"
#include "platform/num_text.h"
#include "platform/ui.h"
#include "shell/data_module.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <QFile>
#include <QtEndian>
#include <vector>

namespace {
QString at(const char* what, qint64 position) {
    return QStringLiteral("%1 at byte %2").arg(QString::fromLatin1(what)).arg(position + 1);
}

bool setError(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Moves to a 1-based position inside the bytes.
bool seekTo(BinaryReader& r, qint64 position, const char* what, QString* error) {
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

QString catalogueTitle(const DataModule& dm) {
    return dm.ensemble.design_name;
}

QString loadFailureText() {
    return QStringLiteral("The file containing your vendor paper selection\r\n"
                          "has changed. You must RESELECT your Ensemble paper\r\n"
                          "stock and reassign your desired paper layouts!");
}

bool isCatalogueCode(const QString& code) {
    return code == QLatin1String(kVendorCode) || code == QLatin1String(kPrintableCode);
}

// A failed paper: the design is emptied so that nothing prints on a stale layout. The
// reader's reason, when there is one, follows the given text so that a damaged file can
// be told from a changed one.
void failDesign(DataModule& dm, const QString& sourceCode, const QString& reason = QString()) {
    dm.shell.PaperStockFailed = true;
    dm.shell.PaperStockName.clear();
    PaperDesign empty;
    empty.source_code = sourceCode;
    empty.layouts[6] = dm.paper.layouts[6];
    empty.layouts[7] = dm.paper.layouts[7];
    dm.paper = empty;
    dm.ui.message(loadFailureText() +
                      (reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason),
                  QStringLiteral("Error Reading Product File for ") + dm.ensemble.source_name +
                      QStringLiteral(" > ") + dm.ensemble.design_name,
                  MsgIcon::Exclamation);
    ReadCardsFile(dm);
}
} // namespace

std::optional<QByteArray> readPaperFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("File not found"));
        return std::nullopt;
    }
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
    for (qint32 pos : *positions) {
        if (!seekTo(r, pos, "source entry", error))
            return std::nullopt;
        PaperSource s;
        auto code = r.fixedText(3);
        auto name = r.countedText();
        auto address = r.countedText();
        auto city = r.countedText();
        auto phone = r.countedText();
        const qint64 countAt = r.position();
        auto count = r.i16();
        if (!code || !name || !address || !city || !phone || !count) {
            setError(error,
                     QStringLiteral("Input past end of file (source entry at byte %1)").arg(pos));
            return std::nullopt;
        }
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
        designs.append({*code, *name, *description, pos});
    }
    return designs;
}

std::optional<bool> catalogueListsDesign(const QByteArray& bytes, qint32 position, QString* error,
                                         qint64* steps) {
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
            const std::vector<qint64>& places = holding[size_t(first % 4)];
            const auto it = std::lower_bound(places.begin(), places.end(), first);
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

bool CheckProductFile(DataModule& dm, bool load_design) {
    QString error;
    auto bytes = readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), &error);
    BinaryReader r(bytes.value_or(QByteArray()));
    const auto product = bytes ? r.i32() : std::nullopt;
    if (product && *product != kProductNumber) {
        dm.ui.message(QStringLiteral("INVALID ENSEMBLE FILE... ") + numText(qint64(*product)),
                      QStringLiteral("PROGRAM TERMINATION"));
        dm.ui.terminate(QStringLiteral("invalid paper catalogue"));
        return false;
    }
    CatalogueHeader h;
    if (!product || !r.seek(0) || !readHeader(r, h, &error)) {
        dm.ui.message(QStringLiteral("Error Reading Product File"), catalogueTitle(dm));
        // Without a catalogue there is no paper to print on: the stock has failed.
        if (load_design) {
            dm.shell.PaperStockFailed = true;
            dm.shell.PaperStockName.clear();
            ReadCardsFile(dm);
        }
        return false;
    }
    dm.catalogue = h;
    if (load_design)
        return LoadCurrentDesign(dm);
    return true;
}

bool LoadCurrentDesign(DataModule& dm) {
    dm.shell.PaperStockFailed = false;
    EnsembleConfig& c = dm.ensemble;
    PaperDesign loaded;
    loaded.layouts[6] = dm.paper.layouts[6];
    loaded.layouts[7] = dm.paper.layouts[7];
    QString error;

    if (c.isCustomPaper()) {
        c.design_position = 1;
        auto bytes = readPaperFile(dm.eventFile(QStringLiteral("U")), &error);
        if (!bytes || !parseDesignAt(*bytes, 1, ArtworkBlocks::Always, loaded, &error)) {
            failDesign(dm, QString::fromLatin1(kCustomCode), error);
            return false;
        }
        loaded.source_code = QString::fromLatin1(kCustomCode);
    } else {
        auto bytes = readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), &error);
        if (!bytes) {
            failDesign(dm, QString(), error);
            return false;
        }
        BinaryReader r(*bytes);
        if (!seekTo(r, c.design_position, "design record", &error)) {
            failDesign(dm, QString(), error);
            return false;
        }
        const auto code = r.fixedText(3);
        if (!code) {
            failDesign(dm, QString(),
                       QStringLiteral("Input past end of file (%1)")
                           .arg(at("design record", c.design_position - 1)));
            return false;
        }
        const auto listed = catalogueListsDesign(*bytes, c.design_position, &error);
        if (!listed) {
            failDesign(dm, QString(), error);
            return false;
        }
        if (!isCatalogueCode(*code) || !*listed) {
            // The catalogue has changed under the saved choice: nothing chosen for it holds.
            // (A source entry also starts with a code; only a listed design is a design.)
            QString defaultCode;
            BinaryReader d(*bytes);
            if (seekTo(d, dm.catalogue.default_position, "default design", nullptr))
                defaultCode = d.fixedText(3).value_or(QString());
            c.source_index = 0;
            c.design_index = 0;
            for (int i = 0; i < 10; ++i)
                c.item_layout[size_t(i)] = 0;
            failDesign(dm, defaultCode);
            return false;
        }
        if (!parseDesignAt(*bytes, c.design_position, ArtworkBlocks::ByCode, loaded, &error)) {
            failDesign(dm, *code, error);
            return false;
        }
    }
    dm.paper = loaded;
    dm.shell.PaperStockName = c.design_name;
    ReadCardsFile(dm);
    return true;
}

std::optional<CatalogueIndex> ReadCatalogueIndex(const DataModule& dm, QString* error) {
    auto bytes = readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), error);
    if (!bytes)
        return std::nullopt;
    return parseCatalogueIndex(*bytes, error);
}

std::optional<QVector<SourceDesign>> ReadSourceDesigns(const DataModule& dm,
                                                       const PaperSource& source, QString* error) {
    auto bytes = readPaperFile(dm.folder.file(QString::fromLatin1(kCatalogueFileName)), error);
    if (!bytes)
        return std::nullopt;
    return parseSourceDesigns(*bytes, source, error);
}

bool ReadCustomPaper(DataModule& dm) {
    QString error;
    auto bytes = readPaperFile(dm.eventFile(QStringLiteral("U")), &error);
    if (bytes && parseDesignAt(*bytes, 1, ArtworkBlocks::Always, dm.paper, &error))
        return true;
    dm.ui.message(error, QStringLiteral("Error Reading Custom Paper File"), MsgIcon::Critical);
    return false;
}

QByteArray serializeCustomPaper(const PaperDesign& design) {
    return writeDesignRecord(design, ArtworkBlocks::Always);
}

bool WriteCustomPaper(const DataModule& dm, const PaperDesign& design, QString* error) {
    const QString path = dm.eventFile(QStringLiteral("U"));
    QString reason;
    if (writeFileAtomic(path, serializeCustomPaper(design), &reason))
        return true;
    return setError(error, QStringLiteral("Path/File access error: ") + path +
                               QStringLiteral(" (") + reason + QStringLiteral(")"));
}
