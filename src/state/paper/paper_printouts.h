#pragma once

#include "print/paper_printouts.h"
#include "typeset/picture.h"

#include <optional>
#include <QString>

class DataModule;
class PaperSelector;
struct Layout;

// The printer set-up dialog (following the system's default printer), then the printer
// check. False when nothing is to print: the dialog was cancelled (quietly) or the check
// failed (the check has told the user).
bool PaperPrinterSetup(DataModule& dm);

// A picture of the archive (a design's sample or a printable artwork); nothing when the
// archive does not hold it or it cannot be read. Quiet: the caller decides what to say.
std::optional<Picture> ArchivedPicture(DataModule& dm, const QString& name);
// A layout's artwork: from the archive for "PYO" names and metafiles, else from the
// artwork folder; nothing for "NO" or a name that is not a plain file name.
std::optional<Picture> LayoutArtworkPicture(DataModule& dm, const QString& artworkFile);

// The paper sample of the selector's current design, after the set-up and the check.
bool PrintPaperSample(DataModule& dm, const PaperSelector& selector);
// Every design of the selector's current source, 16 to a page; the selector's design
// stays as it was. The number of pages printed (0 when nothing printed).
int PrintThumbnailCatalog(DataModule& dm, const PaperSelector& selector);

// The catalogue's pages for a source, as drawn (for the printer and for tests).
ThumbnailCatalogueInput ThumbnailCatalogueOf(DataModule& dm, const PaperSelector& selector,
                                             std::vector<Picture>& pictures);
PaperSampleInput PaperSampleOf(DataModule& dm, const QString& designText,
                               std::vector<Picture>& pictures);

// Draws on the current printer in one document: the canvas handed to draw is moved by
// the printer's shift. False (after a message titled title) when the printer fails.
bool PrintOnPrinter(DataModule& dm, const QString& document, const QString& title,
                    const std::function<void(Canvas&)>& draw);
