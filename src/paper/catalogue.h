#pragma once

#include "paper/design_record.h"
#include "paper/paper_design.h"

#include <optional>
#include <QByteArray>
#include <QString>
#include <QVector>

class DataModule;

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

// Opens the catalogue, checks its product number (a wrong one ends the application)
// and reads its header into the shared state; with load_design it then loads the
// current design. A catalogue that cannot be read is told to the user; when a design
// was to be loaded the paper stock is then marked failed.
bool CheckProductFile(DataModule& dm, bool load_design);

// Loads the design named by the ensemble configuration into the shared design, then
// the generic layouts. On failure PaperStockFailed is set, the user is told to reselect
// the paper, and the generic layouts are still read. A catalogue record that is no
// longer a vendor or printable design also clears the layouts chosen for items 0 to 9.
//
// A custom paper file is one design record whatever code it carries: a file whose
// code is not "CUS" (written by an older version, or edited by hand) is read as the
// custom paper it is laid out as, with artwork blocks, and becomes "CUS" when loaded.
// Only a record that cannot be read that way fails.
bool LoadCurrentDesign(DataModule& dm);

// The selector's catalogue reads; they tell nothing themselves (the selector does).
std::optional<CatalogueIndex> ReadCatalogueIndex(const DataModule& dm, QString* error);
std::optional<QVector<SourceDesign>> ReadSourceDesigns(const DataModule& dm,
                                                       const PaperSource& source, QString* error);

// Reads the event's custom paper file into the shared design (slots 1..6, artwork
// blocks for every slot that is not empty); a failure is told to the user and the
// design keeps what was read.
bool ReadCustomPaper(DataModule& dm);

// The custom paper file "U" + file key: one design record with every artwork block.
QByteArray serializeCustomPaper(const PaperDesign& design);
// Writes the design as the event's custom paper file (atomically); false with the
// reason when it cannot be written.
bool WriteCustomPaper(const DataModule& dm, const PaperDesign& design, QString* error);
