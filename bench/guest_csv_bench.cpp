// Guest lists from spreadsheets: reading and mapping a 10,000-row CSV file (target: under
// 200 ms), and a print shop's runs from such a file through the command line, measured as
// the whole process they are.
#include "guests/guest_csv.h"
#include "support/sample_guests.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 10000;

std::vector<GuestRecord> runGuests(int count = kRows) {
    std::vector<GuestRecord> guests = sampleGuests(count);
    for (std::size_t i = 0; i < guests.size(); ++i) {
        guests[i].status = GuestStatus::Invited;
        guests[i].table_nr = QString::number(i % 40 + 1);
    }
    return guests;
}

void ReadAndMapCsv(benchmark::State& state) {
    const QByteArray csv = formatGuestCsv(runGuests());
    for (auto _ : state) {
        const CsvTable table = readCsvTable(csv);
        const GuestImportPlan plan = planGuestImport(table, suggestGuestColumns(table.header), -1);
        if (!plan.canImport() || plan.rows.size() != std::size_t(kRows))
            state.SkipWithError("the file did not read whole");
        benchmark::DoNotOptimize(plan.rows.data());
    }
    state.counters["bytes"] = double(csv.size());
}
BENCHMARK(ReadAndMapCsv)->Unit(benchmark::kMillisecond);

// orvella --export WHAT --guests FILE.csv --output FILE.pdf, start to exit, with as many
// guests in the file as the argument says, on a folder holding the build's installation
// files. Each printout the command line can make is measured by one registration below.
void ExportProcess(benchmark::State& state, const char* what) {
    const QString appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../app");
    QTemporaryDir dir;
    for (const QString& name : QDir(appDir).entryList(QDir::Files))
        if (name != QStringLiteral("orvella"))
            QFile::copy(QDir(appDir).filePath(name), dir.filePath(name));
    QFile csv(dir.filePath(QStringLiteral("guests.csv")));
    if (!csv.open(QIODevice::WriteOnly) ||
        csv.write(formatGuestCsv(runGuests(int(state.range(0))))) < 0) {
        state.SkipWithError("the guest file could not be written");
        return;
    }
    csv.close();
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const QStringList args{QStringLiteral("--export"), QString::fromLatin1(what),
                           QStringLiteral("--guests"), csv.fileName(),
                           QStringLiteral("--output"), pdf,
                           QStringLiteral("--folder"), dir.path()};
    for (auto _ : state) {
        QProcess p;
        p.start(QDir(appDir).filePath(QStringLiteral("orvella")), args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
    }
    state.counters["pdf_bytes"] = double(QFile(pdf).size());
}
BENCHMARK_CAPTURE(ExportProcess, PlaceCards, "place-cards")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(ExportProcess, AddressLabels, "address-labels")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(ExportProcess, Envelopes, "envelopes")
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
