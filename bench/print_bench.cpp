// A personalised print run: place cards, ten to a sheet, each card's wording typeset
// again with its guest's name, the artwork on every card, written to a PDF. The cost must
// grow with the guests alone and the memory stay flat (maxrss_mb is the process's peak).
#include "event/event_record.h"
#include "guests/guest_list.h"
#include "layout_fixtures.h"
#include "platform/pdf_printer.h"
#include "platform/qt_canvas.h"
#include "print/print_job.h"
#include "typeset/picture.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {
Layout placeCardSheet() {
    // The 5 and 2 counts give the ten cards a sheet holds, and the 2.5 by 1.5 inch entry matches
    // the wording area set in BM_PlaceCards.
    Layout l = cardLayout(QStringLiteral("Place cards 10 to a sheet"), {8.5, 11}, 5, 2, {3.75, 2.0},
                          {1.0, 0.25, 2.5, 1.5}, {0.25, 0});
    // Artwork placement is in inches, since the draw callback converts width and height with
    // Twips::fromInches. The file name matches the one the picture is loaded under.
    l.artwork_file = QStringLiteral("sprig.png");
    l.artwork_left = 0.125f;
    l.artwork_top = 0.25f;
    l.artwork_width = 0.75f;
    l.artwork_height = 1.5f;
    return l;
}

Picture sprig() {
    // A 150 by 300 transparent image with six ellipses alternating between x 40 and x 70; the last
    // starts at y 230, so all of them fit inside.
    QImage image(150, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(90, 130, 80));
    for (int i = 0; i < 6; ++i)
        painter.drawEllipse(QRectF(40 + (i % 2) * 30, 30 + i * 40, 40, 24));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded to PNG in memory, so the benchmark needs no image file; loadBytes takes
    // the bytes along with a file name.
    image.save(&buffer, "PNG");
    Picture picture;
    picture.loadBytes(png, QStringLiteral("sprig.png"));
    return picture;
}

GuestList guests(int count) {
    static const char* const first[] = {"Anna",  "Ben",   "Clara", "David", "Elena",
                                        "Felix", "Grace", "Henry", "Iris",  "Jonas"};
    static const char* const last[] = {"Marsh",   "Lane",       "Whitfield", "Ortega",
                                       "Brennan", "Castellano", "Holt"};
    GuestList list;
    list.records.clear();
    for (int i = 0; i < count; ++i) {
        GuestRecord g;
        // Ten first names by seven last names: guest 13 gets David and Lane.
        g.full_name = QStringLiteral("%1 %2").arg(QLatin1String(first[i % 10]),
                                                  QLatin1String(last[(i / 10) % 7]));
        // Eight guests to a table: guests 0 to 7 are at table 1 and guest 8 at table 2.
        g.table_nr = QString::number(1 + i / 8);
        list.records.push_back(g);
    }
    return list;
}

double maxRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_PlaceCards(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const GuestList list = guests(count);
    const EventRecord event;
    const Picture artwork = sprig();
    const Layout layout = placeCardSheet();

    PrintJobRequest request;
    request.documentTitle = QStringLiteral("Place Cards");
    request.sheet.layout = layout;
    request.sheet.item = 6;
    // Captures artwork and layout by reference, and both outlive the loop. The point is taken as
    // twips, and the rectangle is sized from the layout's inches.
    request.sheet.drawArtwork = [&artwork, &layout](Canvas& canvas, QPoint at) {
        artwork.draw(canvas, TwipRect{{Twips(at.x()), Twips(at.y())},
                                      {Twips::fromInches(layout.artwork_width),
                                       Twips::fromInches(layout.artwork_height)}}
                                 .toQRect());
    };
    PersonalWording wording;
    wording.input.item = 6;
    wording.input.letteringFont = FontSpec{QStringLiteral("Times New Roman"), 12.0, false, true};
    // At 1440 twips to the inch, the wording area is 3600 by 2160, the same 2.5 by 1.5 inches as
    // in the layout.
    wording.input.areaWidth = Twips::fromInches(2.5).count();
    wording.input.areaHeight = Twips::fromInches(1.5).count();
    wording.lines = {
        WordingLine{QStringLiteral("[GRN]"), QStringLiteral("B"), QStringLiteral("1.5")},
        WordingLine{QStringLiteral("Table [GTN]")}};
    // The sources point at event and list, which live until the function returns, past every print
    // job.
    wording.sources.event = &event;
    wording.sources.guests = &list;
    request.personal = wording;

    int sheets = 0;
    for (auto _ : state) {
        PdfPrinter printer(dir.filePath(QStringLiteral("cards.pdf")));
        PrintList printList;
        // Guest numbers run from 1 to count. The print list is rebuilt on each iteration, so
        // building it counts in the time.
        for (int g = 1; g <= count; ++g)
            printList.guests.push_back(g);
        QtTextMeasure measure;
        const PrintJobResult result = runPrintJob(printer, request, printList, measure);
        if (!result.printed)
            state.SkipWithError(qPrintable(result.error));
        // At ten cards to a sheet, 1000 guests give 100 sheets; the counter keeps the figure from
        // the last run.
        sheets = result.sheetsPrinted;
    }
    state.counters["sheets"] = sheets;
    state.counters["pdf_kb"] =
        double(QFileInfo(dir.filePath(QStringLiteral("cards.pdf"))).size()) / 1024;
    state.counters["maxrss_mb"] = maxRssMegabytes();
    state.SetComplexityN(count);
}
} // namespace

BENCHMARK(BM_PlaceCards)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) {
    // Set before QGuiApplication so that the offscreen platform is chosen and measuring and
    // painting need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
