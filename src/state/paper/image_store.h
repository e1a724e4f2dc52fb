#pragma once

#include "typeset/image_container.h"
#include "typeset/picture_archive.h"

class DataModule;

// Prepares the layout's artwork in the container. Each failing step is reported
// ("VRN_Global Load_Pics") and the next step runs.
void Load_Pics(DataModule& dm, const LayoutArtwork& artwork);

// Clears every picture buffer of the container.
void ResetImageBuffers(DataModule& dm);

// Prints the prepared file artwork turned by 180 or -90 degrees on the printer's page:
// destination in printer pixels, size the turned picture's pixel size times the
// factors. False (after a message) when it cannot.
bool PrintPictureTurned(DataModule& dm, int x, int y, double widthFactor, double heightFactor,
                        int degrees);

// The printer's twips per printer pixel, from its printable page in pixels and twips.
void MeasurePrinterPixels(DataModule& dm);

// Text on the printer leaves the background behind it untouched.
void SetPrinterTextTransparent(DataModule& dm);

// Writes the picture to the temporary file of its kind (tempPictureName) in folder.
// A foreign archive ends the application; a failure is reported and false returned.
// On any failure, a name that the archive does not hold included, the kind's temporary
// file is removed, so that no earlier picture is ever shown in its place.
bool ExtractArchivePicture(DataModule& dm, const QString& pictureName, int kind,
                           const QString& folder);
