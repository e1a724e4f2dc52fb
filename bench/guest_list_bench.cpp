// The guest list at its full size: read, sort, save and read again, as closing the
// manager and returning to the main screen do.
#include "guests/guest_file.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "state/data_module.h"
#include "state/guests/guest_list_file.h"
#include "support/sample_guests.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

void ReadSortSaveReread(benchmark::State& state) {
    QTemporaryDir dir;
    ScriptedUi ui;
    SystemClock clock;
    DataModule dm(ui, clock, AppFolder(dir.path()));
    dm.folder.ensureSubfolders();
    dm.config.EventTypeNumber = 1;
    dm.eventType.ReceptionCountSwitch = -1;
    dm.guests.records = sampleGuests(1000, true);
    GuestList_Write(dm);
    for (auto _ : state) {
        GuestList_Read(dm);
        GuestList_SortSave(dm);
        GuestList_Read(dm);
        benchmark::DoNotOptimize(dm.guests.guest_count());
    }
    if (dm.guests.guest_count() != 1000 || !ui.messages.empty())
        state.SkipWithError("the list did not survive the round trip");
}
BENCHMARK(ReadSortSaveReread)->Unit(benchmark::kMillisecond);

// The same without the disk: parsing, sorting and formatting alone.
void ParseSortFormatParse(benchmark::State& state) {
    const QString text = formatGuestFile(sampleGuests(1000, true));
    for (auto _ : state) {
        GuestFileContent read = parseGuestFile(text);
        const QString saved = formatGuestFile(sortedForSave(std::move(read.records), true));
        benchmark::DoNotOptimize(parseGuestFile(saved).records.size());
    }
}
BENCHMARK(ParseSortFormatParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
