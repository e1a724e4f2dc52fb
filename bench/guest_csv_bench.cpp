// Guest lists from spreadsheets: reading and mapping a 10,000-row CSV file (target: under
// 200 ms), and a print shop's run of 10,000 personalised cards from such a file through
// the command line, measured as the whole process it is.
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

std::vector<GuestRecord> runGuests() {
    std::vector<GuestRecord> guests = sampleGuests(kRows);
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

// orvella --export place-cards --guests 10000.csv --output cards.pdf, start to exit, on a
// folder holding the build's installation files.
void ExportPlaceCardsProcess(benchmark::State& state) {
    const QString appDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../app");
    QTemporaryDir dir;
    for (const QString& name : QDir(appDir).entryList(QDir::Files))
        if (name != QStringLiteral("orvella"))
            QFile::copy(QDir(appDir).filePath(name), dir.filePath(name));
    QFile csv(dir.filePath(QStringLiteral("guests.csv")));
    if (!csv.open(QIODevice::WriteOnly) || csv.write(formatGuestCsv(runGuests())) < 0) {
        state.SkipWithError("the guest file could not be written");
        return;
    }
    csv.close();
    const QStringList args{QStringLiteral("--export"), QStringLiteral("place-cards"),
                           QStringLiteral("--guests"), csv.fileName(),
                           QStringLiteral("--output"), dir.filePath(QStringLiteral("cards.pdf")),
                           QStringLiteral("--folder"), dir.path()};
    for (auto _ : state) {
        QProcess p;
        p.start(QDir(appDir).filePath(QStringLiteral("orvella")), args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
    }
    state.counters["pdf_bytes"] = double(QFile(dir.filePath(QStringLiteral("cards.pdf"))).size());
}
BENCHMARK(ExportPlaceCardsProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
