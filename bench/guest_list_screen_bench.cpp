// The guest list manager at its full size: opening it over 999 guests, and moving to the
// next guest. Run it as it is and with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 under a
// desktop with an accessibility bus, where every change to a control is also announced.
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "screens/guests/guest_list_screen.h"
#include "state/data_module.h"
#include "state/guests/guest_list_file.h"
#include "support/sample_guests.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// An event with a full guest list on disk, as the main screen leaves it.
struct FullList {
    QTemporaryDir dir;
    ScriptedUi ui;
    SystemClock clock;
    DataModule dm{ui, clock, AppFolder(dir.path())};
    QWidget opener;

    FullList() {
        dm.folder.ensureSubfolders();
        dm.config.EventTypeNumber = 1;
        dm.config.EventNumber = 5;
        dm.eventType = weddingEventType();
        dm.guests.records = sampleGuests(kGuestAddLimit);
        GuestList_Write(dm);
        dm.guests.records.clear();
        opener.show();
    }
};

void label(benchmark::State& state) {
    state.SetLabel(QAccessible::isActive() ? "accessibility active" : "no accessibility");
}

void OpenManager(benchmark::State& state) {
    FullList list;
    for (auto _ : state) {
        auto* screen = new GuestListScreen(list.dm, &list.opener);
        screen->open();
        // Showing, laying out and announcing the window happen in the event loop.
        QApplication::processEvents();
        state.PauseTiming();
        delete screen;
        list.opener.show();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (list.dm.guests.guest_count() != kGuestAddLimit || !list.ui.messages.empty())
        state.SkipWithError("the manager did not open the whole list quietly");
    label(state);
}
BENCHMARK(OpenManager)->Unit(benchmark::kMillisecond);

void NextGuest(benchmark::State& state) {
    FullList list;
    std::unique_ptr<GuestListScreen> screen(new GuestListScreen(list.dm, &list.opener));
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->open();
    QApplication::processEvents();
    auto* next = screen->findChild<QPushButton*>(QStringLiteral("btn_rec_3"));
    auto* first = screen->findChild<QPushButton*>(QStringLiteral("btn_rec_0"));
    for (auto _ : state) {
        if (!next->isEnabled()) {
            state.PauseTiming();
            first->click();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        next->click();
        QApplication::processEvents();
    }
    if (list.dm.guests.current_guest < 2 || !list.ui.messages.empty())
        state.SkipWithError("the manager did not move through the list quietly");
    label(state);
}
BENCHMARK(NextGuest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
