// Checking a personalised run before it prints: 1000 guests' place cards, envelopes and
// address labels measured in the real fonts, as the print would measure them. The check
// runs before every personalised print, so it must stay well under a fifth of a second.
#include "event/event_record.h"
#include "guests/guest_list.h"
#include "lists/run_check.h"
#include "platform/qt_canvas.h"
#include "support/sample_guests.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>

namespace {
// Builds 1000 sample guests; each benchmark calls it once, outside its timed loop, so building the
// list is never timed.
GuestList thousandGuests() {
    GuestList list;
    list.records = sampleGuests(1000);
    return list;
}

// Guest numbers run from 1 to guest_count: for 1000 guests this yields 1, 2, ..., 1000, and an
// empty list yields an empty vector.
std::vector<int> everyone(const GuestList& list) {
    std::vector<int> out;
    for (int n = 1; n <= list.guest_count(); ++n)
        out.push_back(n);
    return out;
}

void BM_CheckPlaceCards(benchmark::State& state) {
    GuestList guests = thousandGuests();
    EventRecord event;
    PersonalWording wording;
    wording.input.letteringFont = FontSpec{QStringLiteral("Times New Roman"), 12};
    wording.input.item = 6;
    wording.input.areaWidth = 3600;  // 2.5 inches
    wording.input.areaHeight = 2160; // 1.5 inches
    wording.lines = {WordingLine{QStringLiteral("[GRN]")},
                     WordingLine{QStringLiteral("Table [GTN]")}};
    // The wording keeps pointers to the local event and guest list, so both must live until the
    // loop below ends.
    wording.sources.event = &event;
    wording.sources.guests = &guests;
    PrintList list;
    for (int n : everyone(guests))
        list.guests.push_back(n);
    // The run's entries are worked out once, before timing starts, so each iteration times only
    // the check itself.
    const std::vector<int> entries = runEntries(list);
    for (auto _ : state) {
        // The measure is built anew in every iteration, so its setup cost is part of each timed
        // check.
        QtTextMeasure measure;
        const RunCheck check =
            checkPersonalisedCards(wording, list, entries, QStringLiteral("Place Card"), measure);
        // Keeping the problem count alive stops the compiler from dropping the check whose result
        // would otherwise go unused.
        benchmark::DoNotOptimize(check.problems.size());
    }
}
BENCHMARK(BM_CheckPlaceCards)->Unit(benchmark::kMillisecond);

void BM_CheckEnvelopes(benchmark::State& state) {
    const GuestList guests = thousandGuests();
    EnvelopeSpec envelope;
    envelope.widthInches = 9.5;
    envelope.heightInches = 4.125;
    envelope.font = FontSpec{QStringLiteral("Times New Roman"), 12};
    const QStringList hosts = {QStringLiteral("Mr. and Mrs. Robert Hale"),
                               QStringLiteral("14 Linden Avenue"),
                               QStringLiteral("Springfield, ST 02134")};
    const std::vector<int> numbers = everyone(guests);
    for (auto _ : state) {
        // A canvas with no painter serves only to measure; like the place cards' measure, it is
        // rebuilt in each iteration.
        QtCanvas measure(nullptr, 1440, 1440);
        const RunCheck check = checkEnvelopes(envelope, hosts, guests, numbers,
                                              QStringLiteral("Invitation Envelopes"), measure);
        benchmark::DoNotOptimize(check.problems.size());
    }
}
BENCHMARK(BM_CheckEnvelopes)->Unit(benchmark::kMillisecond);

void BM_CheckLabels(benchmark::State& state) {
    const GuestList guests = thousandGuests();
    LabelRun run;
    run.sheet.name = QStringLiteral("30 per sheet");
    run.sheet.rows = 10;
    // Ten rows of three columns make the 30 labels per sheet that the sheet's name gives.
    run.sheet.columns = 3;
    run.sheet.labelWidth = 2.625;
    run.sheet.labelHeight = 1;
    run.sheet.gapX = 0.125;
    run.font = FontSpec{QStringLiteral("Arial"), 10};
    const std::vector<int> numbers = everyone(guests);
    for (auto _ : state) {
        QtCanvas measure(nullptr, 1440, 1440);
        const RunCheck check = checkLabels(run, guests, numbers, measure);
        benchmark::DoNotOptimize(check.problems.size());
    }
}
BENCHMARK(BM_CheckLabels)->Unit(benchmark::kMillisecond);
} // namespace

// The platform is set even if the environment already names one, so every run measures the same
// way.
int main(int argc, char** argv) {
    // Measuring text needs the font database of a Gui application, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The application is built first because it removes the Qt options it knows from argc and
    // argv, which leaves only the benchmark's own flags here.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Shutdown clears the benchmark library's state while the Gui application still exists.
    benchmark::Shutdown();
    return 0;
}
