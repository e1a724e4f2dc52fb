/*
 * Sets which of the container's two artwork buffers applies from a layout's artwork name, then
 * paints that buffer into a box of the prepared artwork size. SetArtworkFlags must run first,
 * because painting draws nothing while both flags are clear.
 */
#include "typeset/image_container.h"

#include "platform/canvas.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "typeset/picture_archive.h"

#include <cmath>
#include <QDir>

bool SetArtworkFlags(ImageContainer& images, const QString& artworkFile) {
    images.ArtworkFromMetafile = false;
    images.ArtworkFromFile = false;
    if (artworkFile == QLatin1String("NO"))
        return false;
    // Only the last three characters are tested, so "rose.wmf" and "rosewmf" both select the
    // metafile.
    if (artworkFile.right(3).toUpper() == QLatin1String("WMF"))
        images.ArtworkFromMetafile = true;
    else
        images.ArtworkFromFile = true;
    return true;
}

void PaintPreparedArtwork(const ImageContainer& images, Canvas& canvas, QPoint at) {
    const QRect box(at, images.artworkSize);
    if (box.isEmpty())
        return;
    if (images.ArtworkFromMetafile)
        images.Pic_Twips.draw(canvas, box);
    else if (images.ArtworkFromFile)
        images.Pic_Artwork.draw(canvas, box);
}
