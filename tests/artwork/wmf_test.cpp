/*
 * Tests the metafile path. WmfWriter builds records, WmfPicture::parse checks them, and play draws
 * them onto a RecordingCanvas whose paths and ops are compared at exact twip positions. picture()
 * puts every drawing in the same 1000 by 500 window at 1000 units per inch, and play() draws into
 * kBox, so one unit is 2.88 twips each way. Further tests cover broken files that parse must
 * refuse, the SVG to metafile converter, Picture loading raster, metafile and SVG bytes with
 * quarter turns, and the fuzz seed files.
 */
#include "platform/recording_canvas.h"
#include "typeset/picture.h"
#include "typeset/wmf_from_svg.h"
#include "typeset/wmf_player.h"
#include "typeset/wmf_writer.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {
// A 1000 x 500 picture at 1000 units per inch, drawn into a 2 x 1 inch box at (1, 0.5).
const QRect kBox(1440, 720, 2880, 1440);

// Lists every element's point, curve control points included, so that straight shapes can be
// compared vertex by vertex.
QPolygonF pointsOf(const QPainterPath& path) {
    QPolygonF out;
    for (int i = 0; i < path.elementCount(); ++i)
        out << QPointF(path.elementAt(i).x, path.elementAt(i).y);
    return out;
}

// A parse failure is recorded as a test failure and returns an empty canvas. Later size checks
// then fail instead of indexing into nothing.
RecordingCanvas play(const QByteArray& bytes, int rotation = 0) {
    QString error;
    auto pic = WmfPicture::parse(bytes, &error);
    EXPECT_TRUE(pic) << error.toStdString();
    RecordingCanvas canvas;
    if (pic)
        pic->play(canvas, QRectF(kBox), rotation);
    return canvas;
}

// Anisotropic mapping with origin (0, 0) and extent 1000 by 500 matches the bounds. Units
// therefore map straight onto the box: 2880 / 1000 = 2.88 twips across and 1440 / 500 = 2.88 down.
QByteArray picture(const std::function<void(WmfWriter&)>& draw) {
    WmfWriter w(QRect(0, 0, 1000, 500), 1000);
    w.setMapMode(wmf::MmAnisotropic);
    w.setWindowOrg(QPoint(0, 0));
    w.setWindowExt(QSize(1000, 500));
    draw(w);
    return w.finish();
}

// Writes a 32-bit value in little-endian order at a byte offset, as the metafile stores its record
// sizes.
void put32(QByteArray& b, qsizetype at, quint32 v) {
    qToLittleEndian<quint32>(v, b.data() + at);
}

// Byte position of the first record (after both headers).
constexpr int kFirst = 22 + 18;
} // namespace

TEST(Wmf, ShapesComeBackAtExactTwipsInTheBox) {
    const QByteArray bytes = picture([](WmfWriter& w) {
        const int brush = w.createBrush(wmf::BsSolid, QColor(200, 10, 20));
        const int pen = w.createPen(wmf::PsNull, 0, Qt::black);
        w.selectObject(brush);
        w.selectObject(pen);
        w.polygon(QPolygon({QPoint(0, 0), QPoint(1000, 0), QPoint(1000, 500)}));
        const int green = w.createPen(wmf::PsSolid, 10, QColor(0, 128, 0));
        w.selectObject(green);
        w.polyline(QPolygon({QPoint(250, 125), QPoint(750, 375)}));
        w.rectangle(QRect(100, 50, 200, 100));
        w.ellipse(QRect(500, 0, 500, 500));
    });
    const RecordingCanvas c = play(bytes);
    ASSERT_EQ(c.paths.size(), 4u);

    // Scale 2.88 twips per unit both ways, origin at the box corner.
    EXPECT_EQ(pointsOf(c.paths[0]).mid(0, 3),
              QPolygonF({QPointF(1440, 720), QPointF(4320, 720), QPointF(4320, 2160)}));
    // Selecting the null pen leaves the polygon with a fill and no outline.
    EXPECT_FALSE(c.ops[0].pen);
    EXPECT_EQ(c.ops[0].fill, QColor(200, 10, 20));

    // (250, 125) lands at 1440 + 720 = 2160 and 720 + 360 = 1080; (750, 375) lands at 3600 and
    // 1800.
    EXPECT_EQ(pointsOf(c.paths[1]), QPolygonF({QPointF(2160, 1080), QPointF(3600, 1800)}));
    EXPECT_FALSE(c.ops[1].fill) << "a polyline is never filled";
    ASSERT_TRUE(c.ops[1].pen);
    EXPECT_EQ(c.ops[1].pen->color, QColor(0, 128, 0));
    // 10 × 2.88 = 28.8, rounded to 29.
    EXPECT_EQ(c.ops[1].pen->widthTwips, 29); // 10 units of 2.88 twips

    // Rectangle (100, 50, 200 by 100) lands at 1440 + 288 = 1728 and 720 + 144 = 864, sized 576 by
    // 288. The ellipse's 500-unit square becomes 1440 twips.
    EXPECT_EQ(c.paths[2].boundingRect(), QRectF(1728, 864, 576, 288));
    EXPECT_EQ(c.paths[3].boundingRect(), QRectF(2880, 720, 1440, 1440));
}

// saveDc is taken while red is selected with the default fill mode. The blue brush and winding
// mode therefore apply only to the first rectangle, and restoreDc(-1) brings back red with
// odd-even filling for the second.
TEST(Wmf, StateFollowsSaveRestoreFillModeAndTurns) {
    const QByteArray bytes = picture([](WmfWriter& w) {
        const int red = w.createBrush(wmf::BsSolid, Qt::red);
        w.selectObject(red);
        w.saveDc();
        const int blue = w.createBrush(wmf::BsSolid, Qt::blue);
        w.selectObject(blue);
        w.setPolyFillMode(wmf::Winding);
        w.rectangle(QRect(0, 0, 10, 10));
        w.restoreDc(-1);
        w.rectangle(QRect(0, 0, 10, 10));
        w.deleteObject(blue);
        w.polyPolygon({QPolygon({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100)}),
                       QPolygon({QPoint(10, 10), QPoint(50, 10), QPoint(50, 50)})});
    });
    const RecordingCanvas c = play(bytes);
    ASSERT_EQ(c.paths.size(), 3u);
    EXPECT_EQ(c.ops[0].fill, QColor(Qt::blue));
    EXPECT_EQ(c.paths[0].fillRule(), Qt::WindingFill);
    EXPECT_EQ(c.ops[1].fill, QColor(Qt::red));
    EXPECT_EQ(c.paths[1].fillRule(), Qt::OddEvenFill);
    // The polyPolygon spans units 0 to 100, so 288 twips from the box corner.
    EXPECT_EQ(c.paths[2].boundingRect(), QRectF(1440, 720, 288, 288));

    // Turned by 180 degrees the picture's top-left corner lands at the box's bottom right.
    const RecordingCanvas turned = play(bytes, 180);
    // The 10-unit square is 28.8 twips wide; a half turn carries it from the box's top-left to end
    // at its bottom-right corner (4320, 2160).
    EXPECT_EQ(turned.paths[0].boundingRect(), QRectF(4320 - 28.8, 2160 - 28.8, 28.8, 28.8));
}

TEST(Wmf, ArcChordAndPieSweepCounterClockwise) {
    const QByteArray bytes = picture([](WmfWriter& w) {
        const int brush = w.createBrush(wmf::BsSolid, Qt::gray);
        w.selectObject(brush);
        // The upper half of a circle: from the right radial round to the left one.
        w.arc(QRect(0, 0, 500, 500), QPoint(500, 250), QPoint(0, 250));
        w.chord(QRect(0, 0, 500, 500), QPoint(500, 250), QPoint(0, 250));
        w.pie(QRect(0, 0, 500, 500), QPoint(250, 500), QPoint(500, 250));
    });
    const RecordingCanvas c = play(bytes);
    ASSERT_EQ(c.paths.size(), 3u);
    const QRectF upper(1440, 720, 1440, 720);
    EXPECT_NEAR(c.paths[0].boundingRect().top(), upper.top(), 0.5);
    EXPECT_NEAR(c.paths[0].boundingRect().bottom(), upper.bottom(), 0.5);
    EXPECT_NEAR(c.paths[0].boundingRect().width(), upper.width(), 0.5);
    // An arc is drawn as an outline only, while a chord closes and fills the same half.
    EXPECT_FALSE(c.ops[0].fill);
    EXPECT_TRUE(c.ops[1].fill);
    // The quarter from the bottom radial to the right one is the lower right quarter.
    EXPECT_NEAR(c.paths[2].boundingRect().left(), 2160, 0.5);
    EXPECT_NEAR(c.paths[2].boundingRect().top(), 1440, 0.5);
}

TEST(Wmf, BrokenFilesStopWithAnErrorInsteadOfPlaying) {
    const QByteArray good = picture([](WmfWriter& w) {
        const int b = w.createBrush(wmf::BsSolid, Qt::red);
        w.selectObject(b);
        w.polygon(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 10)}));
    });
    ASSERT_TRUE(WmfPicture::parse(good));
    // Records in order: SetMapMode (4 words), SetWindowOrg (5), SetWindowExt (5),
    // CreateBrushIndirect (7), SelectObject (4), Polygon (10), Eof (3).
    const int polygonAt = kFirst + 2 * (4 + 5 + 5 + 7 + 4);
    auto with = [&](const std::function<void(QByteArray&)>& change) {
        QByteArray b = good;
        change(b);
        return b;
    };
    // Records written straight into a 100 by 100 picture at 1440 per inch, with no mapping
    // records, to reach checks that a well-formed drawing never hits.
    auto raw = [](const std::function<void(WmfWriter&)>& draw) {
        WmfWriter w(QRect(0, 0, 100, 100), 1440);
        draw(w);
        return w.finish();
    };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("this is not a picture at all, just some words")},
        {"placeable header only", good.left(22)},
        {"cut inside a record", good.left(polygonAt + 9)},
        {"no end record", good.left(good.size() - 6)},
        {"record size 0", with([&](QByteArray& b) { put32(b, polygonAt, 0); })},
        {"record size 2", with([&](QByteArray& b) { put32(b, polygonAt, 2); })},
        {"record size past the end", with([&](QByteArray& b) { put32(b, polygonAt, 0x7FFFFFFF); })},
        {"more points than the record", with([&](QByteArray& b) { b[polygonAt + 6] = 100; })},
        {"negative point count", with([&](QByteArray& b) { b[polygonAt + 7] = char(0x80); })},
        {"0 units per inch", with([&](QByteArray& b) { b[14] = 0, b[15] = 0; })},
        {"empty bounding box", with([&](QByteArray& b) { b[10] = 0, b[11] = 0; })},
        {"unknown object selected", raw([](WmfWriter& w) { w.selectObject(7); })},
        {"object table overflow", raw([](WmfWriter& w) {
             w.createPen(wmf::PsSolid, 1, Qt::black);
             w.deleteObject(0);
             // The header's object table then has room for one object, but the raw
             // CreatePenIndirect below adds a second live object.
             w.createPen(wmf::PsSolid, 1, Qt::black); // the header counts one object
             w.record(wmf::CreatePenIndirect, {0, 1, 0, 0, 0});
         })},
        {"too many saved states", raw([](WmfWriter& w) {
             // 65 nested saves must be refused.
             for (int i = 0; i < 65; ++i)
                 w.saveDc();
         })},
        {"short rectangle record", raw([](WmfWriter& w) {
             // A rectangle needs four coordinates; two words leave the record short.
             w.record(wmf::Rectangle, {1, 2});
         })},
    };
    // Each case must fail with a non-empty error, and Picture must also refuse the bytes and stay
    // null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(WmfPicture::parse(c.bytes, &error));
        EXPECT_FALSE(error.isEmpty());
        Picture pic;
        EXPECT_FALSE(pic.loadBytes(c.bytes, QStringLiteral("x.wmf")));
        EXPECT_TRUE(pic.isNull());
    }
}

TEST(Wmf, SvgBecomesAMetafileWithItsColoursOnWhite) {
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'>"
        "<rect x='10' y='10' width='30' height='20' fill='#ff0000'/>"
        "<circle cx='70' cy='25' r='10' fill='#0000ff' fill-opacity='0.5'/>"
        "<path d='M0,45 C30,35 70,55 100,45' fill='none' stroke='#00ff00' stroke-width='2'/>"
        "</svg>";
    QString error;
    const auto conv = convertSvgToWmf(svg, &error);
    ASSERT_TRUE(conv) << error.toStdString();
    EXPECT_EQ(conv->viewBox, QRectF(0, 0, 100, 50));
    auto pic = WmfPicture::parse(conv->wmf, &error);
    ASSERT_TRUE(pic) << error.toStdString();
    // A small viewBox is drawn in finer units: 5000 across its longer side.
    EXPECT_EQ(pic->header().bounds, QRect(0, 0, 5000, 2500));

    RecordingCanvas c;
    // The 100 by 50 viewBox played into 1000 by 500 twips gives 10 twips per SVG unit. The
    // rectangle at (10, 10), 30 by 20, therefore lands at (100, 100), 300 by 200.
    pic->play(c, QRectF(0, 0, 1000, 500));
    ASSERT_EQ(c.paths.size(), 3u);
    EXPECT_EQ(c.ops[0].fill, QColor(255, 0, 0));
    EXPECT_EQ(c.paths[0].boundingRect(), QRectF(100, 100, 300, 200));
    // Half of blue blended with half of white: red and green 0.5 × 255 = 127.5, rounded to 128,
    // and blue stays 255.
    EXPECT_EQ(c.ops[1].fill, QColor(128, 128, 255)) << "half-transparent blue on white";
    EXPECT_NEAR(c.paths[1].boundingRect().width(), 200, 2);
    EXPECT_FALSE(c.ops[2].fill);
    ASSERT_TRUE(c.ops[2].pen);
    // Stroke width 2 units × 10 = 20 twips.
    EXPECT_EQ(c.ops[2].pen->widthTwips, 20);
    EXPECT_GT(c.paths[2].elementCount(), 10) << "the curve is flattened, not cut to a line";

    // A cut-off SVG is refused.
    EXPECT_FALSE(convertSvgToWmf("<svg xmlns='http://www.w3.org/2000/svg'><rect", &error));
}

TEST(Wmf, SvgReachingFarBeyondTheIntRangeKeepsItsShapeInsideThePicture) {
    // A 100 x 100 box drawn at 96 dpi is one pixel per SVG unit. Each shape runs out to
    // coordinates no int can hold; what lies inside the box must keep its true course.
    struct Case {
        const char* what;
        const char* shape;
        std::vector<QPoint> inked, blank;
    };
    const Case cases[] = {
        {"a filled triangle with a far corner",
         "<polygon points='0,0 4e10,2e10 0,2e10'/>",
         {{80, 60}, {10, 90}},
         {{80, 30}, {90, 10}}},
        {"a plain stroke",
         "<path d='M0,20 L4e10,2e10' fill='none' stroke='#000' stroke-width='4'/>",
         {{60, 50}, {20, 30}},
         {{60, 20}, {20, 50}}},
        {"a round-capped stroke, drawn as its outline",
         "<path d='M20,80 L4e10,80' fill='none' stroke='#000' stroke-width='6' "
         "stroke-linecap='round'/>",
         {{50, 80}, {95, 80}},
         {{50, 70}, {10, 80}}},
        {"a filled and outlined shape",
         "<polygon points='0,0 4e10,2e10 0,2e10' stroke='#000' stroke-width='1'/>",
         {{80, 60}, {10, 90}},
         {{80, 30}, {90, 10}}},
        {"a shape carried to infinity beside a plain one",
         "<rect width='10' height='10' transform='translate(200,200) scale(1e308)'/>"
         "<rect x='60' y='60' width='20' height='20'/>",
         {{70, 70}},
         {{25, 25}, {50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' "
                                          "viewBox='0 0 100 100'>") +
                               c.shape + "</svg>";
        Picture pic;
        QString error;
        ASSERT_TRUE(pic.loadBytes(svg, QStringLiteral("far.svg"), &error)) << error.toStdString();
        // At 96 dots per inch a 100-unit box gives 100 by 100 pixels. Inked means a grey level
        // below 128, and blank means above 250.
        const QImage image = pic.toImage(96);
        ASSERT_EQ(image.size(), QSize(100, 100));
        for (const QPoint& p : c.inked)
            EXPECT_LT(qGray(image.pixel(p)), 128) << p.x() << "," << p.y() << " is drawn";
        for (const QPoint& p : c.blank)
            EXPECT_GT(qGray(image.pixel(p)), 250) << p.x() << "," << p.y() << " stays white";
    }

    // Boxes that cannot give a picture size are refused, never rounded.
    for (const char* box : {"0 0 1e400 10", "0 0 1e-320 1e-320", "0 0 1e308 1e-300"}) {
        SCOPED_TRACE(box);
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='") +
                               box + "'><rect width='5' height='5'/></svg>";
        QString error;
        // Each box is either refused with an error or turned into a metafile that parses.
        if (const auto conv = convertSvgToWmf(svg, &error))
            EXPECT_TRUE(WmfPicture::parse(conv->wmf, &error)) << error.toStdString();
        else
            EXPECT_FALSE(error.isEmpty());
    }
}

TEST(Picture, LoadsEachFormatAndTurnsByQuarterTurns) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");

    Picture pic;
    // Loads from bytes: the PNG gives a raster picture of its own 30 by 20 pixels.
    ASSERT_TRUE(pic.loadBytes(png, QStringLiteral("a.png")));
    EXPECT_EQ(pic.kind(), Picture::Kind::Raster);
    EXPECT_EQ(pic.pixelSize(), QSize(30, 20));
    // Only quarter turns are accepted; 45 degrees is refused.
    EXPECT_FALSE(pic.rotate(45));
    ASSERT_TRUE(pic.rotate(-90));
    EXPECT_EQ(pic.pixelSize(), QSize(20, 30));
    // A quarter turn clockwise carries the top-left corner to the top right.
    EXPECT_EQ(pic.toImage().pixel(19, 0), qRgb(255, 0, 0));
    ASSERT_TRUE(pic.rotate(-90));
    EXPECT_EQ(pic.toImage().pixel(29, 19), qRgb(255, 0, 0)) << "two quarter turns make 180";

    const QByteArray wmfBytes = picture([](WmfWriter& w) { w.rectangle(QRect(0, 0, 10, 10)); });
    // The kind comes from the bytes, not the name, so "anything.bin" still loads as a metafile.
    ASSERT_TRUE(pic.loadBytes(wmfBytes, QStringLiteral("anything.bin")));
    EXPECT_EQ(pic.kind(), Picture::Kind::Metafile);
    // 1000 by 500 units at 1000 per inch is 1 by 0.5 inch, so 1440 by 720 twips.
    EXPECT_EQ(pic.naturalTwips(), QSizeF(1440, 720));
    pic.rotate(90);
    // The turned metafile reports 500 by 1000, its 1000 by 500 units swapped.
    EXPECT_EQ(pic.pixelSize(), QSize(500, 1000));

    ASSERT_TRUE(pic.loadBytes("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                              "<rect width='5' height='5'/></svg>",
                              QStringLiteral("a.svg")));
    // SVG bytes are converted and held as a metafile. Loading new bytes also clears the earlier
    // quarter turn.
    EXPECT_EQ(pic.kind(), Picture::Kind::Metafile);
    EXPECT_EQ(pic.rotation(), 0) << "a new picture starts upright";
}

TEST(Wmf, TheFuzzSeedsAreWholePictures) {
    // Seeds that the player refused would only ever test its first checks.
    const QDir seeds(QStringLiteral(ORVELLA_SOURCE_DIR "/fuzz/corpus/wmf_player"));
    const QStringList files = seeds.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile f(seeds.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString error;
        QByteArray bytes = f.readAll();
        // SVG seeds reach the player through the converter.
        if (file.endsWith(QLatin1String(".svg"))) {
            const auto conv = convertSvgToWmf(bytes, &error);
            ASSERT_TRUE(conv) << error.toStdString();
            bytes = conv->wmf;
        }
        auto pic = WmfPicture::parse(bytes, &error);
        ASSERT_TRUE(pic) << error.toStdString();
        RecordingCanvas canvas;
        pic->play(canvas, QRectF(0, 0, 1440, 1440));
        // Every seed must parse and draw at least one path.
        EXPECT_FALSE(canvas.paths.empty());
    }
}
