// Every stationery face prints as itself: embedded in the PDF, with the accented letters
// of guests' names drawn by the face and not by a stand-in font.
#include "lists/run_check.h"
#include "paper/stationery_faces.h"
#include "pdf_text.h"
#include "platform/pdf_printer.h"
#include "platform/qt_canvas.h"
#include "platform/text_measure.h"
#include "print/print_job.h"
#include "print_fixtures.h"
#include "test_support.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRawFont>
#include <QTemporaryDir>

namespace {
// Names with accented letters and a hyphen; every face must cover every character in them except
// the space.
const QStringList kNames{QStringLiteral("Éléonore Dvořák"), QStringLiteral("Zoë Brontë-Núñez"),
                         QStringLiteral("José Ångström"), QStringLiteral("Françoise Dupré")};

StationeryFaces shippedFaces() {
    QFile f(QDir(builtAppDir()).filePath(QString::fromLatin1(kStationeryFacesFileName)));
    // A faces file that is missing or fails to parse yields no faces, which the tests' isEmpty
    // assertions then report.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parseStationeryFaces(f.readAll()).value_or(StationeryFaces{});
}
} // namespace

TEST(StationeryFacesPdf, EachFaceIsEmbeddedAndDrawsTheAccentedNamesItself) {
    const StationeryFaces faces = shippedFaces();
    ASSERT_FALSE(faces.faces.isEmpty()) << "the built list of faces";
    const Layout layout = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    QTemporaryDir dir;
    for (const StationeryFace& face : faces.faces) {
        SCOPED_TRACE(face.id.toStdString());
        const FontSpec lettering{face.family, 12.0, face.bold, face.italic};
        // The font system draws each letter in the face itself.
        const QRawFont raw = QRawFont::fromFont(QtCanvas::referenceFont(lettering));
        // Spaces are exempt; any other character the raw font lacks fails, naming both the guest
        // name and the letter.
        for (const QString& name : kNames)
            for (const QChar c : name)
                EXPECT_TRUE(c == u' ' || raw.supportsCharacter(c))
                    << name.toStdString() << " " << QString(c).toStdString();

        PdfPrinter printer(dir.filePath(face.id + QStringLiteral(".pdf")));
        PrintJobRequest r;
        r.documentTitle = face.label;
        r.sheet.layout = layout;
        r.sheet.item = 6;
        PersonalWording p;
        const TextArea& a = layout.areas[0];
        p.input = wording({}, Twips::fromInches(a.area_width).count(),
                          Twips::fromInches(a.area_height).count());
        p.input.item = 6;
        p.input.letteringFont = lettering;
        // Each card's text comes from the tag [GIN] filled from the list's names.
        p.lines = {WordingLine{QStringLiteral("[GIN]")}};
        r.personal = p;
        PrintList list;
        // Guest numbers 1 to 4 pair with the four names in order.
        for (int g = 1; g <= kNames.size(); ++g)
            list.guests.push_back(g);
        list.names = kNames;
        QtTextMeasure measure;
        const PrintJobResult result = runPrintJob(printer, r, list, measure);
        ASSERT_TRUE(result.printed) << result.error.toStdString();

        QString error;
        const QList<PdfFont> fonts = pdfFonts(printer.filePath(), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Exactly one font in the PDF: a fallback font for any letter the face lacks would add a
        // second one.
        ASSERT_EQ(fonts.size(), 1) << "one face, no stand-in for a letter it lacks";
        EXPECT_TRUE(fonts[0].embedded) << fonts[0].name.toStdString();
        const PdfText text = readPdfText(printer.filePath());
        for (const QString& name : kNames)
            EXPECT_EQ(text.find(name.section(u' ', 1)).size(), 1) << name.toStdString();
    }
}

namespace {
// Dark pixels of a rectangle of a page drawn at dpi, the rectangle given in twips.
int inkIn(const QImage& page, const QRect& twips, int dpi) {
    // Converts twips to pixels with integer division by kTwipsPerInch; at 50 dpi a card 6120 twips
    // wide becomes 212 pixels.
    const QRect px(twips.x() * dpi / kTwipsPerInch, twips.y() * dpi / kTwipsPerInch,
                   twips.width() * dpi / kTwipsPerInch, twips.height() * dpi / kTwipsPerInch);
    int dark = 0;
    // Loops stop at the image's width and height; a pixel counts as ink when its gray level is
    // below 160.
    for (int y = px.top(); y <= px.bottom() && y < page.height(); ++y)
        for (int x = px.left(); x <= px.right() && x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 160;
    return dark;
}
} // namespace

// The run check says what a character the face lacks prints as, and the PDF, drawn as a
// printer would draw it, shows just that: a box or a stand-in face leaves ink, nothing
// leaves none.
TEST(StationeryFacesPdf, TheCheckSaysWhatALackingCharacterReallyPrints) {
    const StationeryFaces faces = shippedFaces();
    ASSERT_FALSE(faces.faces.isEmpty()) << "the built list of faces";
    const Layout layout = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    const std::vector<QRect> cards = sheetCards(layout);
    // Three names the face may lack, and an empty name for the fourth card, which serves as the
    // blank reference.
    const QStringList names{QStringLiteral("\u738b\u5c0f\u660e"), QStringLiteral("\U0001F389"),
                            QStringLiteral("\uE000"), QString()};
    QTemporaryDir dir;
    for (const StationeryFace& face : faces.faces) {
        SCOPED_TRACE(face.id.toStdString());
        PersonalWording p;
        const TextArea& a = layout.areas[0];
        p.input = wording({}, Twips::fromInches(a.area_width).count(),
                          Twips::fromInches(a.area_height).count());
        p.input.item = 6;
        p.input.letteringFont = FontSpec{face.family, 12.0, face.bold, face.italic};
        p.lines = {WordingLine{QStringLiteral("[GIN]")}};
        PrintList list;
        // All four entries belong to guest 1, which matches the single empty record in guests that
        // the check reads through p.sources.
        for (int g = 1; g <= names.size(); ++g)
            list.guests.push_back(1);
        list.names = names;
        GuestList guests;
        guests.records.resize(1);
        p.sources.guests = &guests;

        QtTextMeasure measure;
        const RunCheck check = checkPersonalisedCards(p, list, runEntries(list),
                                                      QStringLiteral("Place Card"), measure);
        PdfPrinter printer(dir.filePath(face.id + QStringLiteral(".pdf")));
        PrintJobRequest r;
        r.sheet.layout = layout;
        r.sheet.item = 6;
        r.personal = p;
        const PrintJobResult result = runPrintJob(printer, r, list, measure);
        ASSERT_TRUE(result.printed) << result.error.toStdString();
        constexpr int kDpi = 50;
        QString error;
        const QImage page = pdfPageImage(printer.filePath(), 1, kDpi, &error);
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        // Ink on the nameless card is the baseline that each named card is compared with.
        const int blank = inkIn(page, cards[3], kDpi); // the card without a name
        for (int k = 0; k < 3; ++k) {
            if (QtCanvas::fontHasGlyphs(p.input.letteringFont, names[k]))
                continue; // a face may draw a private character itself
            const auto said = std::find_if(
                check.problems.begin(), check.problems.end(), [&](const RunProblem& pr) {
                    return pr.kind == RunProblemKind::MissingGlyph && pr.detail.contains(names[k]);
                });
            ASSERT_NE(said, check.problems.end()) << k << " " << runCheckText(check).toStdString();
            // A detail saying the character does not print at all means the card must show no more
            // ink than the blank card; the two other wordings mean it must show more.
            const bool nothing = said->detail.contains(QStringLiteral("does not print at all"));
            EXPECT_TRUE(nothing ||
                        said->detail.contains(QStringLiteral("prints as an empty box")) ||
                        said->detail.contains(QStringLiteral("instead")))
                << said->detail.toStdString();
            EXPECT_EQ(inkIn(page, cards[std::size_t(k)], kDpi) > blank, !nothing)
                << said->detail.toStdString();
        }
    }
}
