// The seating plan screen at a wedding's size: 300 guests at 30 tables. One drag step is
// a guest dropped on another table (the guest list's table number changes, the rules are
// checked again, the plan is laid out) and the plan repainted; it should stay well under
// 16 ms, one frame, for a drag to keep up with the hand.
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "screens/seating/plan_canvas.h"
#include "screens/seating/seating_screen.h"
#include "state/data_module.h"
#include "state/seating/seating_store.h"
#include "support/sample_guests.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// 300 single guests, seated ten to a table at 30 tables of twelve.
struct SeatedWedding {
    QTemporaryDir dir;
    ScriptedUi ui;
    SystemClock clock;
    DataModule dm{ui, clock, AppFolder(dir.path())};

    SeatedWedding() {
        dm.folder.ensureSubfolders();
        dm.config.EventTypeNumber = 1;
        dm.config.EventNumber = 5;
        dm.eventType = weddingEventType();
        dm.guests.records = sampleGuests(300);
        SeatingPlan plan;
        for (int t = 0; t < 30; ++t)
            plan.addTable(12);
        for (std::size_t i = 0; i < dm.guests.records.size(); ++i) {
            GuestRecord& g = dm.guests.records[i];
            g.status = GuestStatus::Invited;
            g.response_received = 1;
            g.attending_event = g.attending_reception = 1;
            g.indv_count = 0;
            g.indv_names = {};
            g.table_nr = QString::number(1 + int(i) / 10);
        }
        SeatingPlan_Write(dm, plan);
    }
};

void DragOneGuestAndRepaint(benchmark::State& state) {
    SeatedWedding w;
    SeatingScreen screen(w.dm, nullptr);
    screen.resize(1280, 800);
    screen.show();
    QApplication::processEvents();
    auto* canvas = screen.findChild<PlanCanvas*>(QStringLiteral("plan_canvas"));
    QImage frame(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Back and forth between two tables, so the plan stays the same size.
        const int guest = 1 + step % 300;
        const int table = (step / 300) % 2 == 0 ? (guest / 10 + 1) % 30 : (guest - 1) / 10;
        screen.seatGuest(guest, table);
        canvas->render(&frame);
        ++step;
    }
    if (!canvas || w.dm.guests.guest_count() != 300 || !w.ui.messages.empty())
        state.SkipWithError("the plan did not take the moves quietly");
    state.counters["tables"] = double(screen.plan().tables.size());
}
BENCHMARK(DragOneGuestAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
