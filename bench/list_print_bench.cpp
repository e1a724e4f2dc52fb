// The guest list report of a large wedding: 1000 guests with ten individual names each,
// five to a landscape page (200 pages), paginated and printed to a PDF; and the
// place-card names list of the same guests. The cost must grow with the guests alone
// and the memory stay flat (maxrss_mb is the process's peak).
#include "lists/guest_list_report.h"
#include "lists/list_print_job.h"
#include "lists/place_card_list.h"
#include "platform/pdf_printer.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {
// Builds count guests with every field filled and every individual name slot used, so each row of
// the report carries its full load.
GuestList guests(int count) {
    static const char* const first[] = {"Adele", "Bruno", "Carla", "Dmitri", "Elin", "Felix"};
    static const char* const last[] = {"Albright", "Brennan", "Castell", "Dorsey", "Everly"};
    GuestList list;
    list.records.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        GuestRecord g;
        // First names cycle every 6 guests and last names every 30, and the index suffix keeps
        // each last name unique: guest 7 gets Bruno and Brennan7.
        g.name_line = QStringLiteral("Mr. and Mrs. %1").arg(QLatin1String(first[i % 6]));
        g.last_name = QLatin1String(last[(i / 6) % 5]) + QString::number(i);
        g.rebuildFullName();
        g.address1 = QStringLiteral("%1 Larkspur Avenue").arg(100 + i);
        g.address2 = QStringLiteral("Apartment %1").arg(i % 40);
        // Guest 0 gets zip 04000: 4000 plus i mod 900, behind a leading zero.
        g.city_state_zip = QStringLiteral("Riverbend, ST 0%1").arg(4000 + i % 900);
        // The suffix is padded to two digits, so guest 7 gets 555-0107.
        g.telephone = QStringLiteral("555-01%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        g.inner_envelope = QStringLiteral("Mr. and Mrs. %1").arg(g.last_name);
        g.status = i % 4;
        g.friend_of = i % 3;
        g.response_received = i % 2;
        g.attending_event = 2;
        g.attending_reception = 2;
        // Ten guests to a table: guests 0 to 9 sit at table 1 and guest 10 at table 2.
        g.table_nr = QString::number(1 + i / 10);
        g.indv_count = kIndvNameSlots;
        for (int n = 0; n < kIndvNameSlots; ++n)
            g.indv_names[std::size_t(n)] = QStringLiteral("Name %1-%2").arg(i).arg(n + 1);
        list.records.push_back(g);
    }
    return list;
}

double maxRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes. It is the process's
    // high-water mark, not its current use.
    return double(usage.ru_maxrss) / 1024.0;
}

ReportHeading heading() {
    return ReportHeading{QStringLiteral("Wedding"), QStringLiteral("Our Wedding"),
                         QStringLiteral("6/4/2026")};
}

// make builds the Source inside the timed loop, so pagination is measured together with printing.
// Source must provide pageCount().
template <typename Source>
void printAll(benchmark::State& state, const char* file,
              const std::function<Source(const GuestList&)>& make) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const GuestList list = guests(count);
    int pages = 0;
    for (auto _ : state) {
        const Source source = make(list);
        // Each iteration writes the same file again, so the size reported after the loop is the
        // size from the last run.
        PdfPrinter printer(dir.filePath(QString::fromLatin1(file)));
        ListPrintRequest request;
        request.documentTitle = QStringLiteral("List");
        request.pages = pagesToPrint(PrintDialogResult{}, source.pageCount(), 1);
        const ListPrintResult result = printPages(printer, source, request);
        // A failed print marks the run as an error, but the loop goes on; pages keeps the last
        // iteration's count.
        if (!result.printed)
            state.SkipWithError(qPrintable(result.error));
        pages = result.pagesPrinted;
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kb"] =
        double(QFileInfo(dir.filePath(QString::fromLatin1(file))).size()) / 1024;
    state.counters["maxrss_mb"] = maxRssMegabytes();
    // With Complexity(oN) on the registrations, this fits the 100-guest and 1000-guest times to a
    // linear curve.
    state.SetComplexityN(count);
}

void BM_GuestListReport(benchmark::State& state) {
    GuestListOptions options;
    options.heading = heading();
    // The lambda captures options by reference. It is only called inside printAll, while options
    // is still alive.
    printAll<GuestListPages>(state, "guests.pdf", [&options](const GuestList& list) {
        return GuestListPages(list, options);
    });
}

void BM_PlaceCardNamesList(benchmark::State& state) {
    printAll<PlaceCardListPages>(state, "names.pdf", [](const GuestList& list) {
        return PlaceCardListPages(list, heading());
    });
}

// Times the page breaks of the place-card names list alone, with no drawing and no PDF.
void BM_PlaceCardPagination(benchmark::State& state) {
    const GuestList list = guests(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(placeCardPageStarts(list));
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_GuestListReport)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PlaceCardNamesList)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PlaceCardPagination)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is constructed, because the platform plugin is chosen
    // then; offscreen lets fonts and painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
