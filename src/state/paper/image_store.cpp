/*
 * Loads a layout's artwork into the shared image container dm.images and prints it. Load_Pics
 * fills Pic_Twips from the picture archive through a temporary folder. It fills Pic_Artwork from
 * the artwork folder and also saves that image as the artwork bitmap file. PrintPictureTurned
 * later reads the bitmap back into PicTank, turns it and draws it on the printer canvas, scaled by
 * the twips-per-pixel values from MeasurePrinterPixels. ResetImageBuffers clears all three buffers
 * and the loaded flag.
 */
#include "state/paper/image_store.h"

#include "platform/app_folder.h"
#include "platform/binary_io.h"
#include "platform/canvas.h"
#include "platform/num_text.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "typeset/image_container.h"
#include "typeset/picture_archive.h"

#include <cmath>
#include <QDir>
#include <QTemporaryDir>

namespace {
const QString kLoadPicsTitle = QStringLiteral("VRN_Global Load_Pics");

// Artwork names come from paper files; they must name a file in the artwork folder.
bool isPlainFileName(const QString& name) {
    // Separators of both kinds and any ".." are rejected, so "sub/a.bmp" and "..x.bmp" are refused
    // while "a.bmp" passes.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) &&
           name != QLatin1String(".");
}

QSize boxTwips(const QRectF& inches) {
    // The box is given in inches and kept in twips; for example, 2 by 1.5 inches gives 2880 by
    // 2160.
    return TwipSize{Twips::fromInches(inches.width()), Twips::fromInches(inches.height())}
        .toQSize();
}
} // namespace

void Load_Pics(DataModule& dm, const LayoutArtwork& artwork) {
    ImageContainer& images = dm.images;
    dm.ui.busy(true);
    images.artworkSize = boxTwips(artwork.box);

    if (images.ArtworkFromMetafile) {
        images.Pic_Twips.clear();
        // The extraction reports its own failure; loading a missing file would only
        // say the same thing again. The picture passes through the system's temporary
        // folder, never the application folder, and is gone once read.
        const QTemporaryDir temp;
        const int kind = int(PictureKind::Metafile);
        if (!temp.isValid()) {
            dm.ui.message(QStringLiteral("No temporary folder for the artwork: ") +
                              temp.errorString(),
                          kLoadPicsTitle, MsgIcon::Exclamation);
        } else if (ExtractArchivePicture(dm, artwork.file, kind, temp.path())) {
            QString error;
            if (!images.Pic_Twips.load(QDir(temp.path()).filePath(tempPictureName(kind)), &error))
                dm.ui.message(error, kLoadPicsTitle, MsgIcon::Exclamation);
        }
        // If extraction ended the application, for example because the archive belongs to another
        // product, loading stops at once and the busy state is cleared.
        if (dm.ui.terminated()) {
            dm.ui.busy(false);
            return;
        }
    }

    if (images.ArtworkFromFile) {
        images.Pic_Artwork.clear();
        QString error;
        // The name is checked before the path is built, so a name taken from a paper file cannot
        // reach outside the artwork folder.
        if (!isPlainFileName(artwork.file))
            dm.ui.message(QStringLiteral("Invalid artwork file name: ") + artwork.file,
                          kLoadPicsTitle, MsgIcon::Exclamation);
        else if (!images.Pic_Artwork.load(QDir(dm.folder.artwork()).filePath(artwork.file), &error))
            dm.ui.message(error, kLoadPicsTitle, MsgIcon::Exclamation);
        else if (!images.Pic_Artwork.saveImage(
                     dm.folder.file(QString::fromLatin1(kArtworkBitmapName)), &error))
            dm.ui.message(error, kLoadPicsTitle, MsgIcon::Exclamation);
    }

    // PicturesLoaded is set even after a failed load; each failure has already been reported.
    images.PicturesLoaded = true;
    dm.ui.busy(false);
    dm.ui.pump();
}

void ResetImageBuffers(DataModule& dm) {
    dm.images.Pic_Twips.clear();
    dm.images.Pic_Artwork.clear();
    dm.images.PicTank.clear();
    dm.images.PicturesLoaded = false;
}

bool PrintPictureTurned(DataModule& dm, int x, int y, double widthFactor, double heightFactor,
                        int degrees) {
    const QString title = QStringLiteral("PrintPictureTurned");
    // Any other angle is refused before the printer or the bitmap is touched.
    if (degrees != 180 && degrees != -90) {
        dm.ui.message(QStringLiteral("Pictures are turned by 180 or -90 degrees only"), title,
                      MsgIcon::Exclamation);
        return false;
    }
    Canvas* canvas = dm.printer && dm.printer->available() ? dm.printer->canvas() : nullptr;
    if (!canvas) {
        dm.ui.message(QStringLiteral("No printer is available"), title, MsgIcon::Exclamation);
        return false;
    }
    ImageContainer& images = dm.images;
    QString error;
    if (!images.PicTank.load(dm.folder.file(QString::fromLatin1(kArtworkBitmapName)), &error)) {
        dm.ui.message(error, title, MsgIcon::Exclamation);
        return false;
    }
    images.PicTank.rotate(degrees);
    // Pixel sizes are measured on first use and kept in dm.images for later calls.
    if (images.TwipsPerPixelX <= 0 || images.TwipsPerPixelY <= 0)
        MeasurePrinterPixels(dm);
    const QSize px = images.PicTank.pixelSize();
    const double tx = images.TwipsPerPixelX, ty = images.TwipsPerPixelY;
    // Position and size go from pixels to twips. For example, at 15 twips per pixel a
    // 100-pixel-wide picture with widthFactor 0.5 is 750 twips wide, and x 10 becomes 150.
    const QRect box(int(std::lround(x * tx)), int(std::lround(y * ty)),
                    int(std::lround(px.width() * widthFactor * tx)),
                    int(std::lround(px.height() * heightFactor * ty)));
    images.PicTank.draw(*canvas, box);
    return true;
}

void MeasurePrinterPixels(DataModule& dm) {
    if (!dm.printer || dm.printer->dpiX() <= 0 || dm.printer->dpiY() <= 0)
        return;
    const DeviceResolution printer(dm.printer->dpiX(), dm.printer->dpiY());
    const int twipsW = dm.printer->pageWidthTwips(), twipsH = dm.printer->pageHeightTwips();
    const qint64 pixelsW = qint64(printer.pixelsX(twipsW));
    const qint64 pixelsH = qint64(printer.pixelsY(twipsH));
    if (pixelsW <= 0 || pixelsH <= 0)
        return;
    // Twips per pixel is page twips over page pixels. For example, at 600 dpi an 8.5-inch page is
    // 12240 twips and 5100 pixels, giving 2.4.
    dm.images.TwipsPerPixelX = double(twipsW) / double(pixelsW);
    dm.images.TwipsPerPixelY = double(twipsH) / double(pixelsH);
}

void SetPrinterTextTransparent(DataModule& dm) {
    if (dm.printer && dm.printer->available() && dm.printer->canvas())
        dm.printer->canvas()->setTextTransparent(true);
}

bool ExtractArchivePicture(DataModule& dm, const QString& pictureName, int kind,
                           const QString& folder) {
    const QString archive = dm.folder.file(QString::fromLatin1(kPictureArchiveName));
    const QString title = QStringLiteral("LOADING THUMBNAIL: ") + archive;
    const QString temp = tempPictureName(kind);
    // An unknown kind has no temporary name and is refused before the archive is opened.
    if (temp.isEmpty()) {
        dm.ui.message(QStringLiteral("Unknown picture kind") + numText(qint64(kind)), title,
                      MsgIcon::Exclamation);
        return false;
    }
    const QString target = QDir(folder).filePath(temp);
    const ArchiveCopy copy = copyArchivePicture(archive, pictureName, target);
    switch (copy.status) {
    case ArchiveCopy::Status::Copied:
        return true;
    // An archive of another product ends the application; the message shows the product number
    // read beside the expected one.
    case ArchiveCopy::Status::WrongProduct:
        dm.ui.message(QStringLiteral("Invalid File > ") + numText(qint64(copy.productRead)) +
                          QStringLiteral(" net ") + numText(qint64(kProductNumber)),
                      QStringLiteral("Program Termination"), MsgIcon::Critical);
        dm.ui.terminate(QStringLiteral("picture archive of another product"));
        return false;
    case ArchiveCopy::Status::NotFound:
    case ArchiveCopy::Status::Failed:
        // A partial target left by a failed copy is removed, so no stale picture is loaded later.
        QFile::remove(target);
        break;
    }
    dm.ui.message(copy.error, title, MsgIcon::Exclamation);
    return false;
}
