#pragma once

#include "paper/design_record.h"
#include "paper/paper_design.h"

#include <optional>
#include <QByteArray>
#include <QString>
#include <QVector>

inline constexpr const char* kCatalogueFileName = "581204.ppr";
// Installation files are small; anything larger is not ours.
inline constexpr qint64 kMaxPaperFileSize = 16 * 1024 * 1024;

struct CatalogueIndex {
    CatalogueHeader header;
    QVector<PaperSource> sources;
};

// The header and the source entries, without the product number check. Every position
// is followed only within the bytes; the reason of a failure names the byte.
std::optional<CatalogueIndex> parseCatalogueIndex(const QByteArray& bytes, QString* error);
// The designs of one source: code, name, description and position of each.
std::optional<QVector<SourceDesign>> parseSourceDesigns(const QByteArray& bytes,
                                                        const PaperSource& source, QString* error);
// Whether some source of the catalogue lists a design record at the 1-based position;
// nothing (and the reason) when the index is broken. The work grows with the file's
// size, however many sources share or overlap their design lists; `steps`, when given,
// receives how many bytes and entries were looked at.
std::optional<bool> catalogueListsDesign(const QByteArray& bytes, qint32 position,
                                         QString* error = nullptr, qint64* steps = nullptr);
// One design record at a 1-based position.
bool parseDesignAt(const QByteArray& bytes, qint32 position, ArtworkBlocks artwork,
                   PaperDesign& design, QString* error);

// Reads a whole paper file; nothing (and the reason) when it is missing or too large.
std::optional<QByteArray> readPaperFile(const QString& path, QString* error);

// The custom paper file "U" + file key: one design record with every artwork block.
QByteArray serializeCustomPaper(const PaperDesign& design);

// The catalogue's header, read from its start.
std::optional<CatalogueHeader> parseCatalogueHeader(const QByteArray& bytes, QString* error);

// What the catalogue holds at a saved design position: the design, a record that cannot
// be read, or something that is no longer a listed design (the catalogue has changed;
// code is then the default design's code).
struct CatalogueDesignLookup {
    enum class Status { Unreadable, Design, Changed };
    Status status = Status::Unreadable;
    QString code;
    QString error; // why it could not be read
};
CatalogueDesignLookup lookupCatalogueDesign(const QByteArray& bytes, qint32 position,
                                            qint32 defaultPosition);
