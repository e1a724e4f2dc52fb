/*
 * Tests artwork preparation for printing. SetArtworkFlags classifies the layout's artwork name,
 * Load_Pics extracts or loads the picture into the data model's image container,
 * PaintPreparedArtwork draws it, and ResetImageBuffers clears it again. PicsApp supplies an
 * archive holding one picture and a fake printer, so printer measurements and turned prints are
 * recorded rather than sent anywhere. Each failing step must give exactly one message while the
 * preparation still finishes.
 */
#include "test_support.h"

#include "platform/fake_printer.h"
#include "state/paper/image_store.h"
#include "typeset/image_container.h"
#include "typeset/picture_archive.h"
#include "typeset/wmf_writer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {
// A 100 by 100 unit square at 100 units per inch, so one inch each way, filled solid dark green.
// Played into a box it yields a single path.
QByteArray squareMetafile() {
    WmfWriter w(QRect(0, 0, 100, 100), 100);
    const int b = w.createBrush(wmf::BsSolid, Qt::darkGreen);
    w.selectObject(b);
    w.rectangle(QRect(0, 0, 100, 100));
    return w.finish();
}

// Writes an archive whose only entry is WED01P and points the data model at the member printer.
// That printer is built before the constructor body runs and lives as long as the app.
struct PicsApp : TestApp {
    PicsApp() {
        write(QString::fromLatin1(kPictureArchiveName),
              writePictureArchive({{QStringLiteral("WED01P"), squareMetafile()}}));
        dm->printer = &printer;
    }
    FakePrinter printer;
};

// Fills an image of the given size with yellow and saves it; the file format follows the path's
// extension.
void saveImage(const QString& path, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    img.save(path);
}
} // namespace

// Both flags start true, so each case proves that the flag it does not want is cleared. The exact
// "NO" sets neither flag. A .wmf extension in any letter case sets the metafile flag. Any other
// name, even lowercase "no", sets the file flag. The return value is true when either flag is set.
TEST(ImageContainer, TheArtworkNameSetsAtMostOneFlag) {
    const struct {
        const char* file;
        bool metafile;
        bool fromFile;
    } cases[] = {
        {"NO", false, false},        {"WED01P.wmf", true, false}, {"PYOWED01P.WMF", true, false},
        {"garden.Wmf", true, false}, {"photo.jpg", false, true},  {"scan.bmp", false, true},
        {"no", false, true}, // only the exact "NO" means none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImageContainer images;
        images.ArtworkFromMetafile = images.ArtworkFromFile = true;
        EXPECT_EQ(SetArtworkFlags(images, QString::fromLatin1(c.file)), c.metafile || c.fromFile);
        EXPECT_EQ(images.ArtworkFromMetafile, c.metafile);
        EXPECT_EQ(images.ArtworkFromFile, c.fromFile);
    }
}

TEST(ImageContainer, NoArtworkPreparesNothing) {
    PicsApp app;
    const LayoutArtwork art; // "NO"
    EXPECT_FALSE(SetArtworkFlags(app.dm->images, art.file));
    // Even when called regardless, nothing is extracted, loaded or reported.
    Load_Pics(*app.dm, art);
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("~temp.wmf"))));
    EXPECT_TRUE(app.dm->images.Pic_Twips.isNull());
    EXPECT_TRUE(app.dm->images.Pic_Artwork.isNull());
    RecordingCanvas canvas;
    PaintPreparedArtwork(app.dm->images, canvas, QPoint(0, 0));
    EXPECT_TRUE(canvas.ops.empty());
}

TEST(ImageContainer, AnArchiveArtworkIsPreparedAndPaintedInItsBox) {
    PicsApp app;
    // The box starts at 0.25 by 0.5 inches and is 2 by 1 inches. At 1440 twips per inch that is
    // 2880 by 1440 twips, the size the painted path must have.
    const LayoutArtwork art{QStringLiteral("PYOWED01P.wmf"), QRectF(0.25, 0.5, 2.0, 1.0)};
    ASSERT_TRUE(SetArtworkFlags(app.dm->images, art.file));
    Load_Pics(*app.dm, art);
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_TRUE(app.dm->images.PicturesLoaded);
    EXPECT_EQ(app.dm->images.Pic_Twips.kind(), Picture::Kind::Metafile);
    // Loading pumps the UI's events exactly once.
    EXPECT_EQ(app.ui.pumpCount, 1);

    RecordingCanvas canvas;
    PaintPreparedArtwork(app.dm->images, canvas, QPoint(-360, 720));
    ASSERT_EQ(canvas.paths.size(), 1u);
    // The painted path starts at the point passed in, (-360, 720), and spans 2880 by 1440 twips.
    EXPECT_EQ(canvas.paths[0].boundingRect(), QRectF(-360, 720, 2880, 1440));

    // After the reset the twips picture is null, so a second paint draws nothing.
    ResetImageBuffers(*app.dm);
    EXPECT_TRUE(app.dm->images.Pic_Twips.isNull());
    RecordingCanvas after;
    PaintPreparedArtwork(app.dm->images, after, QPoint(0, 0));
    EXPECT_TRUE(after.ops.empty());
}

TEST(ImageContainer, AFileArtworkIsLoadedAndKeptAsABitmap) {
    PicsApp app;
    // The file is placed in the artwork folder. Load_Pics keeps a copy under kArtworkBitmapName in
    // the app folder, still 40 by 30 pixels.
    saveImage(QDir(app.dm->folder.artwork()).filePath(QStringLiteral("ours.png")), QSize(40, 30));
    const LayoutArtwork art{QStringLiteral("ours.png"), QRectF(0, 0, 1, 1)};
    ASSERT_TRUE(SetArtworkFlags(app.dm->images, art.file));
    Load_Pics(*app.dm, art);
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(app.dm->images.Pic_Artwork.pixelSize(), QSize(40, 30));
    QImage kept(app.path(QString::fromLatin1(kArtworkBitmapName)));
    EXPECT_EQ(kept.size(), QSize(40, 30));
}

TEST(ImageContainer, AVectorFileArtworkIsKeptAsABitmapOfItsOwnSize) {
    PicsApp app;
    QFile svg(QDir(app.dm->folder.artwork()).filePath(QStringLiteral("vine.svg")));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    // 96 by 48 units at 96 to the inch: one inch by half an inch.
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 96 48'>"
              "<rect width='96' height='48' fill='#8FA888'/></svg>");
    svg.close();
    const LayoutArtwork art{QStringLiteral("vine.svg"), QRectF(0, 0, 1, 0.5)};
    ASSERT_TRUE(SetArtworkFlags(app.dm->images, art.file));
    Load_Pics(*app.dm, art);
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(app.dm->images.Pic_Artwork.kind(), Picture::Kind::Metafile);
    const QImage kept(app.path(QString::fromLatin1(kArtworkBitmapName)));
    // One inch by half an inch at 200 dots per inch gives 200 by 100 pixels. The middle pixel
    // (100, 50) must carry the rectangle's fill colour exactly.
    EXPECT_EQ(kept.size(), QSize(200, 100)); // drawn at 200 dots per inch
    EXPECT_EQ(kept.pixel(100, 50), qRgb(0x8F, 0xA8, 0x88));
}

// A name with ".." or a folder part is refused before any file is read. A missing file gives "File
// not found". A metafile name absent from the archive is reported under the archive's own title.
// Every case still ends with PicturesLoaded set and the busy depth back at 0.
TEST(ImageContainer, EachFailingStepIsReportedUnderLoadPics) {
    const struct {
        const char* file;
        const char* text;
        const char* title;
    } cases[] = {
        {"missing.png", "File not found", "VRN_Global Load_Pics"},
        {"../qdx.cfg", "Invalid artwork file name: ../qdx.cfg", "VRN_Global Load_Pics"},
        {"sub/x.png", "Invalid artwork file name: sub/x.png", "VRN_Global Load_Pics"},
        {"NOTHERE.wmf", "The picture \"NOTHERE\" is not in the picture archive",
         "LOADING THUMBNAIL: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PicsApp app;
        const LayoutArtwork art{QString::fromLatin1(c.file), QRectF(0, 0, 1, 1)};
        SetArtworkFlags(app.dm->images, art.file);
        Load_Pics(*app.dm, art);
        ASSERT_EQ(app.ui.messages.size(), 1u) << "one message per failing step";
        EXPECT_EQ(app.ui.messages[0].text, QString::fromLatin1(c.text));
        EXPECT_TRUE(app.ui.messages[0].title.startsWith(QLatin1String(c.title)));
        EXPECT_TRUE(app.dm->images.PicturesLoaded) << "the preparation still completes";
        EXPECT_EQ(app.ui.busyDepth, 0);
    }
}

TEST(ImageContainer, TurnedPrintingScalesThePrinterPixelsToTwips) {
    PicsApp app;
    // A 30 by 20 bitmap stands in the place Load_Pics would have left it.
    saveImage(app.path(QString::fromLatin1(kArtworkBitmapName)), QSize(30, 20));
    MeasurePrinterPixels(*app.dm);
    // 600 dots per inch: 2.4 twips per printer pixel both ways.
    EXPECT_DOUBLE_EQ(app.dm->images.TwipsPerPixelX, 2.4);
    EXPECT_DOUBLE_EQ(app.dm->images.TwipsPerPixelY, 2.4);

    // The first print turns a quarter turn at (100, 200) with factors 2 and 3; the second turns
    // 180 degrees at the origin at natural size.
    ASSERT_TRUE(PrintPictureTurned(*app.dm, 100, 200, 2.0, 3.0, -90));
    ASSERT_TRUE(PrintPictureTurned(*app.dm, 0, 0, 1.0, 1.0, 180));
    const auto images = app.printer.recording.ofKind(RecordingCanvas::Kind::Image);
    ASSERT_EQ(images.size(), 2u);
    // A quarter turn swaps width and height: 20 x 30 pixels, times the factors.
    EXPECT_EQ(images[0].text, QStringLiteral("20x30"));
    // Traced: x 100 × 2.4 = 240, y 200 × 2.4 = 480, width 20 × 2.0 × 2.4 = 96, height 30 × 3.0 ×
    // 2.4 = 216.
    EXPECT_EQ(images[0].rect, QRect(240, 480, 96, 216));
    EXPECT_EQ(images[1].text, QStringLiteral("30x20"));
    // A half turn keeps 30 by 20: 30 × 2.4 = 72 and 20 × 2.4 = 48.
    EXPECT_EQ(images[1].rect, QRect(0, 0, 72, 48));

    // A turn of 90 is refused even while the bitmap exists. Once the bitmap is removed, even 180
    // fails. Each of the two failures leaves one message.
    EXPECT_FALSE(PrintPictureTurned(*app.dm, 0, 0, 1, 1, 90));
    QFile::remove(app.path(QString::fromLatin1(kArtworkBitmapName)));
    EXPECT_FALSE(PrintPictureTurned(*app.dm, 0, 0, 1, 1, 180));
    EXPECT_EQ(app.ui.messages.size(), 2u);
}

TEST(ImageContainer, PrinterTextBecomesTransparent) {
    PicsApp app;
    // Text starts out opaque, so a transparent result can only come from
    // SetPrinterTextTransparent.
    app.printer.recording.setTextTransparent(false);
    SetPrinterTextTransparent(*app.dm);
    app.printer.recording.drawText(QPoint(0, 0), QStringLiteral("over the art"), 0,
                                   TextAlign::Left);
    ASSERT_EQ(app.printer.recording.ops.size(), 1u);
    EXPECT_TRUE(app.printer.recording.ops[0].transparent);
}
