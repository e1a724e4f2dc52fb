// Renders every picture of the built archive through our metafile player onto a
// QtCanvas over a QImage, and checks that each one is art that frames a wording.
// With ORVELLA_ARTWORK_PNG set to a folder, the renderings are also saved there as PNG
// files, for a look by eye.
#include "test_support.h"

#include "platform/qt_canvas.h"
#include "typeset/picture.h"
#include "typeset/picture_archive.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace {
struct Ink {
    double border = 0; // share of inked pixels outside the middle 60%
    double middle = 0; // share of inked pixels inside it
};

bool inked(QRgb c) {
    return qRed(c) < 245 || qGreen(c) < 245 || qBlue(c) < 245;
}

Ink measure(const QImage& img) {
    const QRect middle(int(img.width() * 0.2), int(img.height() * 0.2), int(img.width() * 0.6),
                       int(img.height() * 0.6));
    qint64 inMiddle = 0, middleAll = 0, inBorder = 0, borderAll = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool ink = inked(img.pixel(x, y));
            if (middle.contains(x, y)) {
                ++middleAll;
                inMiddle += ink;
            } else {
                ++borderAll;
                inBorder += ink;
            }
        }
    return {double(inBorder) / double(borderAll), double(inMiddle) / double(middleAll)};
}
} // namespace

TEST(ArtworkRender, EveryDesignPictureDrawsArtAroundAnOpenMiddle) {
    const QString archive = QDir(builtAppDir()).filePath(QString::fromLatin1(kPictureArchiveName));
    std::vector<QString> names = listPictureArchive(archive);
    // The blank sample picture of custom papers is white by design.
    const auto blank = std::find(names.begin(), names.end(), QStringLiteral("BLANK"));
    ASSERT_NE(blank, names.end());
    names.erase(blank);
    ASSERT_EQ(names.size(), 60u) << "five families of six designs, each portrait and landscape";
    const QString pngDir = qEnvironmentVariable("ORVELLA_ARTWORK_PNG");
    QTemporaryDir tmp;
    // Contact sheets of the portrait and the landscape pictures, six to a row.
    QImage sheets[2] = {QImage(6 * 250, 5 * 350, QImage::Format_RGB32),
                        QImage(6 * 280, 5 * 200, QImage::Format_RGB32)};
    int placed[2] = {0, 0};
    for (QImage& sheet : sheets)
        sheet.fill(QColor(200, 200, 200));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = tmp.filePath(name + QStringLiteral(".wmf"));
        ASSERT_EQ(copyArchivePicture(archive, name, file).status, ArchiveCopy::Status::Copied);
        Picture pic;
        QString error;
        ASSERT_TRUE(pic.load(file, &error)) << error.toStdString();
        ASSERT_EQ(pic.kind(), Picture::Kind::Metafile);

        const bool portrait = name.endsWith(QLatin1Char('P'));
        const QSize px = portrait ? QSize(500, 700) : QSize(700, 500);
        EXPECT_NEAR(double(pic.pixelSize().width()) / pic.pixelSize().height(),
                    double(px.width()) / px.height(), 0.01);
        QImage img(px, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            // 500 pixels across a 5-inch box: 100 dots per inch.
            QtCanvas canvas(&painter, 100, 100);
            pic.draw(canvas, QRect(0, 0, px.width() * 1440 / 100, px.height() * 1440 / 100));
        }
        if (!pngDir.isEmpty()) {
            img.save(QDir(pngDir).filePath(name + QStringLiteral(".png")));
            const int k = portrait ? 0 : 1;
            const QSize cell = portrait ? QSize(250, 350) : QSize(280, 200);
            QPainter sheet(&sheets[k]);
            sheet.setRenderHint(QPainter::SmoothPixmapTransform);
            const QRect at((placed[k] % 6) * cell.width(), (placed[k] / 6) * cell.height(),
                           cell.width(), cell.height());
            sheet.drawImage(at.adjusted(3, 3, -3, -3), img);
            ++placed[k];
        }
        const Ink ink = measure(img);
        EXPECT_GT(ink.border, 0.02) << "too little art around the wording";
        EXPECT_LT(ink.border, 0.5) << "the art would drown the paper";
        EXPECT_LT(ink.middle, 0.02) << "the art reaches into the wording's place";
    }
    if (!pngDir.isEmpty()) {
        sheets[0].save(QDir(pngDir).filePath(QStringLiteral("portrait_sheet.png")));
        sheets[1].save(QDir(pngDir).filePath(QStringLiteral("landscape_sheet.png")));
    }
}
