// The envelope feed panel's picture and words against the printed page: where the envelope
// prints, the picture shows it, and the words say what the picture shows.
#include "lists/envelope_feed.h"
#include "lists/envelope_pages.h"
#include "platform/recording_canvas.h"
#include "screens/lists/envelope_feed_picture.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// The bounding box and the centre of the picture's pixels of one colour.
struct Blob {
    QRectF box;
    QPointF centre;
};
Blob pixelsOf(const QImage& image, QColor colour) {
    Blob b;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) {
                b.box |= QRectF(x, y, 1, 1);
                sx += x;
                sy += y;
                ++n;
            }
    if (n > 0)
        b.centre = QPointF(sx / n, sy / n);
    return b;
}

// Where the printed page has the envelope (its test-print outline) and which way its text
// runs (0 upright, 90 turned with the envelope's top edge at the page's left).
struct Printed {
    QRectF place; // as fractions of the page
    int textAngle = -1;
};
Printed printedEnvelope(const EnvelopeSpec& envelope, int feedPosition) {
    EnvelopeSpec e = envelope;
    e.testPrint = true;
    EnvelopeContent content;
    content.guestAddress = {QStringLiteral("Ms. Guest"), QStringLiteral("12 Elm Street")};
    content.returnAddress = {QStringLiteral("The Hosts"), QStringLiteral("1 Main Street")};
    EnvelopePages pages(e, {content}, EnvelopePages::Placement::AsFed, feedPosition);
    RecordingCanvas canvas;
    pages.drawPage(canvas, 1, QPoint(0, 0));
    Printed p;
    const auto rects = canvas.ofKind(RecordingCanvas::Kind::Rect);
    const auto texts = canvas.ofKind(RecordingCanvas::Kind::Text);
    if (rects.size() != 1 || texts.empty())
        return p;
    const QRectF r = rects[0].rect;
    const QSizeF page(kFedEnvelopePage);
    p.place = QRectF(r.x() / page.width(), r.y() / page.height(), r.width() / page.width(),
                     r.height() / page.height());
    p.textAngle = texts[0].angle;
    return p;
}

} // namespace

TEST(EnvelopeFeedPicture, PictureWordsAndPrintAgreeForEveryFeed) {
    enum Side { Front = 0, Rear = 1 };
    struct Case {
        const char* name;
        double width, height;
        int position, side;
        const char* guide; // words
        const char* way;   // words
        double expectLeft; // the envelope's left in the picture, as a fraction of the page
        bool atTop;        // the envelope (and the printer's bar) at the picture's top
    };
    const Case cases[] = {
        {"upright, front, against the edge", 7.25, 5.25, 0, Front, "against the left guide",
         "top edge first", 0, true},
        {"upright, front, centred", 7.25, 5.25, 1, Front, "centred between the guides",
         "top edge first", 0.0735, true},
        {"upright, front, far edge", 7.25, 5.25, 2, Front, "against the right guide",
         "top edge first", 0.147, true},
        {"upright, rear, against the edge", 7.25, 5.25, 0, Rear, "against the right guide",
         "top edge first", 0.147, false},
        {"upright, rear, centred", 7.25, 5.25, 1, Rear, "centred between the guides",
         "top edge first", 0.0735, false},
        {"wide, front, against the edge", 9.5, 4.125, 0, Front, "against the left guide",
         "short edge first, its top edge to the left", 0, true},
        {"wide, rear, against the edge", 9.5, 4.125, 0, Rear, "against the right guide",
         "short edge first, its top edge to the right", 1 - 4.125 / 8.5, false},
        {"wide, rear, centred", 9.5, 4.125, 1, Rear, "centred between the guides",
         "short edge first, its top edge to the right", (1 - 4.125 / 8.5) / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeSpec stock;
        stock.widthInches = c.width;
        stock.heightInches = c.height;

        // The print: where the envelope lies and which way its top edge points.
        const Printed printed = printedEnvelope(stock, c.position);
        ASSERT_GE(printed.textAngle, 0);
        EXPECT_DOUBLE_EQ(printed.place.top(), 0) << "the page's leading edge";
        // The picture is the page as seen from the tray: turned half round at the rear.
        QRectF expected = printed.place;
        QPointF topEdge = printed.textAngle == 90 ? QPointF(-1, 0) : QPointF(0, -1);
        if (c.side == Rear) {
            expected = QRectF(1 - printed.place.right(), 1 - printed.place.bottom(),
                              printed.place.width(), printed.place.height());
            topEdge = -topEdge;
        }
        EXPECT_NEAR(expected.left(), c.expectLeft, 0.002);

        EnvelopeFeedPicture picture;
        picture.resize(260, 320);
        EnvelopeFeedPicture::State s;
        s.widthInches = c.width;
        s.heightInches = c.height;
        s.feedPosition = c.position;
        s.feedSide = c.side;
        picture.setState(s);
        QImage image(picture.size(), QImage::Format_RGB32);
        picture.render(&image);
        if (const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR"); !dir.isEmpty())
            image.save(dir + QStringLiteral("/envelope_feed_%1.png").arg(&c - cases));
        const Blob paper = pixelsOf(image, QColor(235, 235, 235));
        const Blob envelope = pixelsOf(image, QColor(255, 253, 240));
        const Blob stamp = pixelsOf(image, QColor(200, 60, 60));
        const Blob bar = pixelsOf(image, QColor(Qt::darkGray));
        ASSERT_FALSE(paper.box.isEmpty());
        ASSERT_FALSE(envelope.box.isEmpty());
        ASSERT_FALSE(stamp.box.isEmpty());
        const QRectF page = paper.box | envelope.box;
        const double tolerance = 3.0 / page.width();
        EXPECT_NEAR((envelope.box.left() - page.left()) / page.width(), expected.left(), tolerance);
        EXPECT_NEAR((envelope.box.right() - page.left()) / page.width(), expected.right(),
                    tolerance);
        EXPECT_NEAR((envelope.box.top() - page.top()) / page.height(), expected.top(), tolerance);
        EXPECT_NEAR((envelope.box.bottom() - page.top()) / page.height(), expected.bottom(),
                    tolerance);
        EXPECT_EQ(envelope.box.center().y() < page.center().y(), c.atTop);
        // The printer's bar meets the envelope's edge, the page's leading one.
        EXPECT_EQ(bar.centre.y() < page.center().y(), c.atTop);
        // The stamp sits at the face's top-right corner: ahead of the centre the way the
        // printed top edge points, and to its right as seen from below that edge.
        const QPointF fromCentre = stamp.centre - envelope.box.center();
        const QPointF rightOfTop(-topEdge.y(), topEdge.x());
        EXPECT_GT(QPointF::dotProduct(fromCentre, topEdge), 0);
        EXPECT_GT(QPointF::dotProduct(fromCentre, rightOfTop), 0);

        const QString words = EnvelopeFeedPicture::advice(s);
        EXPECT_TRUE(words.contains(QLatin1String(c.guide))) << words.toStdString();
        EXPECT_TRUE(words.contains(QLatin1String(c.way))) << words.toStdString();
        EXPECT_TRUE(words.contains(c.side == Rear ? QLatin1String("rear tray")
                                                  : QLatin1String("front tray")));
    }
}
