// The guest import dialog opening on the largest files the reader accepts: one as wide as
// the column limit, one as long as the size limit allows (target: under a second each).
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "screens/guests/guest_import_dialog.h"
#include "state/data_module.h"
#include "support/sample_guests.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

namespace {

// As many columns as a file may have, the first few named as a spreadsheet names them.
QByteArray wideFile() {
    QByteArray text = "Last Name,First Name,Street,City";
    for (qsizetype i = 4; i < kCsvMaxColumns; ++i)
        text += ",Notes " + QByteArray::number(i);
    text += '\n';
    for (int r = 0; r < 200; ++r) {
        text += "Berg" + QByteArray::number(r) + ",Anna,1 Elm St,Boston";
        text += QByteArray(kCsvMaxColumns - 4, ',') + '\n';
    }
    return text;
}

// Guests up to the size limit: several hundred thousand rows.
QByteArray longFile() {
    const QByteArray one = formatGuestCsv(sampleGuests(1000));
    const qsizetype header = one.indexOf('\n') + 1;
    QByteArray text = one;
    while (text.size() + one.size() - header < kCsvMaxBytes)
        text += one.mid(header);
    return text;
}

void OpenDialog(benchmark::State& state, QByteArray (*file)()) {
    QTemporaryDir dir;
    ScriptedUi ui;
    SystemClock clock;
    DataModule dm{ui, clock, AppFolder(dir.path())};
    dm.folder.ensureSubfolders();
    dm.config.EventTypeNumber = 1;
    dm.config.EventNumber = 5;
    dm.eventType = weddingEventType();
    const QByteArray bytes = file();
    const CsvTable table = readCsvTable(bytes);
    if (!table.ok) {
        state.SkipWithError(qPrintable(table.error));
        return;
    }
    for (auto _ : state) {
        GuestImportDialog d(dm, table, QStringLiteral("guests.csv"), nullptr);
        d.show();
        QApplication::processEvents();
        state.PauseTiming();
        d.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["rows"] = double(table.rows.size());
    state.counters["columns"] = double(table.header.size());
}
BENCHMARK_CAPTURE(OpenDialog, Widest, &wideFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDialog, Longest, &longFile)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
