#pragma once

#include "paper/paper_design.h"
#include "platform/canvas.h"

#include <functional>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

// The paper stock printouts that are not ensemble sheets: the half-size paper sample,
// the thumbnail catalogue and the test print of a custom paper's dimensions. Positions
// are sheet twips; the caller hands a canvas already moved by the printer's shift.

// Paints a picture stretched into a box (twips); false when there is nothing to paint.
using PicturePainter = std::function<bool(Canvas&, const QRect&)>;

struct PaperSampleInput {
    QString designText; // the design's name, a blank and its description
    bool wide = false;  // sample_width > sample_height; square samples are tall
    // The invitation (layout 2) and accessory (layout 4) artworks and their boxes in
    // inches on the card; an empty painter leaves the card blank.
    PicturePainter largeArtwork, smallArtwork;
    QRectF largeBox, smallBox;
    // The pictures' own sizes (any unit): a picture keeps its shape, centred in its box.
    // An empty size fills the box.
    QSizeF largeNatural, smallNatural;
    int pageWidth = 12240; // the printer's page, for centred lines
};
void drawPaperSample(Canvas& canvas, const PaperSampleInput& in);

struct ThumbnailEntry {
    QString name;
    QString description;
    // An empty painter: no frame, "Picture not Available" under the description.
    PicturePainter picture;
    QSizeF sample;     // sample paper, inches
    QRectF pictureBox; // the picture on the sample paper, inches
};
struct ThumbnailCatalogueInput {
    QString sourceLine; // name / address / city / telephone
    std::vector<ThumbnailEntry> designs;
    int pageWidth = 12240;
};
inline constexpr int kThumbnailsPerPage = 16;
// Draws every page, calling canvas.newPage() between pages; the number of pages drawn.
int drawThumbnailCatalogue(Canvas& canvas, const ThumbnailCatalogueInput& in);

struct DimensionsTestInput {
    Layout layout;
    QString paperLine; // "PAPER: " + name + " / " + description
    QString slotName;
    QString artworkName; // as the user knows it; empty without artwork
    PicturePainter artwork;
    // Formats a length in the editor's unit.
    std::function<QString(double)> format;
    double extraX = 0; // inches added to the left margin (centre feed)
    // Where the printer's printable area begins, in sheet twips (minus its shift): the
    // paper's name is printed there.
    QPoint printableCorner;
};
// Every card of the slot with its measurements; the cards' rectangles (sheet twips).
std::vector<QRect> drawDimensionsTest(Canvas& canvas, const DimensionsTestInput& in);
