#pragma once

#include "typeset/picture.h"

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

class Canvas;

// The hidden image container: the artwork of the current layout, prepared for the
// wording preview and for printing, and the printer's twips per printer pixel.
struct ImageContainer {
    // At most one is set: the current item's artwork comes from the picture archive
    // (a metafile) or from a picture file in the artwork folder.
    bool ArtworkFromMetafile = false;
    bool ArtworkFromFile = false;

    Picture Pic_Twips;   // artwork drawn from an archive metafile
    Picture Pic_Artwork; // artwork loaded from a picture file
    Picture PicTank;     // working buffer of turned printing
    QSize artworkSize;   // the layout's artwork box, twips
    bool PicturesLoaded = false;

    double TwipsPerPixelX = 0;
    double TwipsPerPixelY = 0;
};

// A layout's artwork block: the file name ("NO" for none) and the box on the card.
struct LayoutArtwork {
    QString file = QStringLiteral("NO");
    QRectF box; // inches on the card
};

inline constexpr const char* kArtworkBitmapName = "~artwork.bmp";

// Clears both flags, then sets the one that the artwork name calls for: "NO" sets
// neither, a name ending in "WMF" (any case) the metafile flag, any other the file flag.
// True when Load_Pics is to run.
bool SetArtworkFlags(ImageContainer& images, const QString& artworkFile);

// Paints the prepared artwork at its own size with its top-left corner at the point.
void PaintPreparedArtwork(const ImageContainer& images, Canvas& canvas, QPoint at);
