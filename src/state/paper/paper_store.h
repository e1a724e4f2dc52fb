#pragma once

#include "paper/cards_file.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"

#include <optional>

class DataModule;

// Reads cards.dat of the application folder into the shared design; a failure is told
// to the user and the layouts keep what was read.
bool ReadCardsFile(DataModule& dm);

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
// The same from catalogue bytes already read (the selector reads the file once).
bool LoadCurrentDesign(DataModule& dm, const QByteArray* catalogue);

// The selector's catalogue reads; they tell nothing themselves (the selector does).
std::optional<CatalogueIndex> ReadCatalogueIndex(const DataModule& dm, QString* error);

std::optional<QVector<SourceDesign>> ReadSourceDesigns(const DataModule& dm,
                                                       const PaperSource& source, QString* error);

// Reads the event's custom paper file into the shared design (slots 1..6, artwork
// blocks for every slot that is not empty); a failure is told to the user and the
// design keeps what was read.
bool ReadCustomPaper(DataModule& dm);

// Writes the design as the event's custom paper file (atomically); false with the
// reason when it cannot be written.
bool WriteCustomPaper(const DataModule& dm, const PaperDesign& design, QString* error);

// Reads the event's C file into the shared configuration; on any failure tells the
// user, keeps the damaged file as .damaged, restores the file from the master copy and
// reads it again. False when the configuration could not be read (the application
// may have been ended: see Ui::terminated).
bool ReadEnsembleConfig(DataModule& dm);

// Copies the master copy over the event's C file; ends the application when it cannot.
bool RestoreEnsembleConfig(DataModule& dm);

// Writes the event's C file from the shared configuration (atomically).
bool WriteEnsembleConfig(DataModule& dm);
