// The guest list at its full size: read, sort, save and read again, as closing the
// manager and returning to the main screen do.
#include "guests/guest_file.h"
#include "guests/guest_list_file.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "shell/data_module.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

std::vector<GuestRecord> thousandGuests() {
    const QStringList lastNames = {"Okafor",  "de Vries", "Lindqvist", "Moreau",   "Tanaka",
                                   "Brennan", "Abara",    "Novak",     "Castillo", "Haddad"};
    std::vector<GuestRecord> out;
    for (int i = 0; i < 1000; ++i) {
        GuestRecord g;
        // Reverse order so that the sort has work to do.
        g.last_name = lastNames[(999 - i) % lastNames.size()] + QString::number(999 - i);
        g.name_line = QStringLiteral("Mr. and Mrs. Jean-Luc");
        g.address1 = QStringLiteral("%1 Linden Avenue, Apt. 3").arg(i);
        g.city_state_zip = QStringLiteral("Springfield, IL 62704");
        g.telephone = QStringLiteral("(555) 013-2244");
        g.inner_envelope = QStringLiteral("Mr. and Mrs. Moreau");
        g.status = i % 4;
        g.friend_of = i % 3;
        g.attending_event = 2;
        g.attending_reception = 2;
        g.table_nr = QString::number(i % 40);
        g.gift_description = QStringLiteral("Crystal vase, hand-blown");
        g.indv_count = 2;
        g.indv_names[0] = QStringLiteral("Jean-Luc");
        g.indv_names[1] = QStringLiteral("Zoë");
        g.rebuildFullName();
        out.push_back(g);
    }
    return out;
}

void ReadSortSaveReread(benchmark::State& state) {
    QTemporaryDir dir;
    ScriptedUi ui;
    SystemClock clock;
    DataModule dm(ui, clock, AppFolder(dir.path()));
    dm.folder.ensureSubfolders();
    dm.config.EventTypeNumber = 1;
    dm.eventType.ReceptionCountSwitch = -1;
    dm.guests.records = thousandGuests();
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
    const QString text = formatGuestFile(thousandGuests());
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
