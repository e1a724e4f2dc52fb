// The turned sheets printed to a PDF: every name lands where the sheet drawing put it,
// read back from the file, so that a turned sheet reads the right way up once fed.
#include "platform/pdf_printer.h"
#include "platform/text_measure.h"
#include "print/print_job.h"
#include "print_fixtures.h"
#include "sheet_expectations.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {
QStringList kNames{"Anna", "Ben", "Cara", "Dan", "Eva", "Finn"};

// Guest numbers 1 to 6 pair with the six names in order; a fresh list is built for each use.
PrintList namesList() {
    PrintList list;
    for (int g = 1; g <= kNames.size(); ++g)
        list.guests.push_back(g);
    list.names = kNames;
    return list;
}
} // namespace

TEST(TurnedPdf, NamesLandWhereTheTurnedSheetPutsThemOnEveryPath) {
    struct Case {
        const char* name;
        Layout layout;
        SheetTurn turn;
    };
    Layout wide = gridLayout(10, 7, 2, 2, 4.5, 3.25);
    wide.shift_x = 0.3f;
    wide.shift_y = 0.2f;
    wide.column_gap = 0.25f;
    wide.row_gap = 0.125f;
    Layout reversed = gridLayout(8.5, 11, 3, 2, 3.5, 2);
    reversed.shift_x = -0.15f;
    reversed.shift_y = 0.4f;
    const Case cases[] = {
        {"90", wide, SheetTurn::Turn90},
        {"270", wide, SheetTurn::Turn270},
        {"180", reversed, SheetTurn::Turn180},
    };
    QTemporaryDir dir;
    // Kept for a look when asked: ORVELLA_KEEP_TEST_PDF=1.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ORVELLA_KEEP_TEST_PDF"));
    if (!dir.autoRemove())
        std::printf("PDFs in %s\n", qPrintable(dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPrinterOptions options;
        // The first two margins, 360 and 180 twips, come back negated as the printer and device
        // shift, and as the origin of 360, 180 against which the placed texts are checked.
        options.margins = PdfMargins{Twips(360), Twips(180), Twips(270), Twips(450)};
        PdfPrinter printer(dir.filePath(QString::fromLatin1(c.name) + ".pdf"), options);
        const QPoint shift(-360, -180);

        PrintJobRequest r;
        r.documentTitle = QStringLiteral("Turned");
        r.sheet.layout = c.layout;
        r.sheet.turn = c.turn;
        r.printerShift = shift;
        r.sheet.deviceOffset = shift;
        PersonalWording p;
        const TextArea& a = c.layout.areas[0];
        p.input = wording({}, Twips::fromInches(a.area_width).count(),
                          Twips::fromInches(a.area_height).count());
        p.input.letteringFont.name = QStringLiteral("Arial");
        p.lines = {WordingLine{QStringLiteral("[GIN]")}};
        r.personal = p;
        PrintList list = namesList();
        QtTextMeasure measure;
        const PrintJobResult result = runPrintJob(printer, r, list, measure);
        ASSERT_TRUE(result.printed) << result.error.toStdString();

        // What the sheet drawing placed, card by card, from the same wordings.
        PrintList again = namesList();
        // Calibrates with the same measure the job used, so the reference layouts are built the
        // same way as the printed ones.
        const double calibrated = *calibrateBaseSize(measure, typesetFace(p.input));
        std::vector<TypesetLayout> words;
        const int cardCount = c.layout.rows * c.layout.columns;
        // Cards are numbered from 1, with one personalised wording per card of the first sheet.
        for (int i = 1; i <= cardCount; ++i) {
            Diagnostics d;
            words.push_back(personaliseCard(p, again, i, calibrated, measure, d));
        }
        std::vector<const TypesetLayout*> cards;
        for (const auto& w : words)
            cards.push_back(&w);
        const PdfText pdf = readPdfText(printer.filePath());
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        // With four cards per sheet the six names need two pages; with six cards they fit on one.
        ASSERT_EQ(pdf.pageCount(), cardCount == 4 ? 2 : 1) << "six names";
        expectSheetPrinted(pdf, 1, placedTextsOf(r.sheet, cards), QPointF(360, 180));
        // Every placed text must carry the turn's angle, with the SheetTurn value read as degrees,
        // so Turn90 expects 90.
        for (const auto& t : placedTextsOf(r.sheet, cards))
            EXPECT_EQ(t.angle, int(c.turn));
    }
}
