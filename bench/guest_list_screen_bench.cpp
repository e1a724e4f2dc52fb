// The guest list manager at its full size: opening it over 999 guests, and moving to the
// next guest. Run it as it is and with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 under a
// desktop with an accessibility bus, where every change to a control is also announced.
#include "guests/guest_list_file.h"
#include "guests/guest_list_screen.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "shell/data_module.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

EventType wedding() {
    EventType t;
    t.code = QStringLiteral("01");
    t.name = QStringLiteral("Wedding");
    t.ItemSwitches.fill(-1);
    t.GuestsSwitch = -1;
    t.WeddingPapersSwitch = -1;
    t.ReceptionCountSwitch = -1;
    t.BrideGroomSwitch = -1;
    return t;
}

std::vector<GuestRecord> guests(int count) {
    const QStringList lastNames = {"Okafor",  "de Vries", "Lindqvist", "Moreau",   "Tanaka",
                                   "Brennan", "Abara",    "Novak",     "Castillo", "Haddad"};
    std::vector<GuestRecord> out;
    for (int i = 0; i < count; ++i) {
        GuestRecord g;
        g.last_name = lastNames[i % lastNames.size()] + QString::number(i);
        g.name_line = QStringLiteral("Mr. and Mrs. Jean-Luc");
        g.address1 = QStringLiteral("%1 Linden Avenue, Apt. 3").arg(i);
        g.city_state_zip = QStringLiteral("Springfield, IL 62704");
        g.telephone = QStringLiteral("(555) 013-2244");
        g.inner_envelope = QStringLiteral("Mr. and Mrs. Moreau");
        g.status = i % 4;
        g.friend_of = i % 3;
        g.wedding_party = i % 7 == 0 ? 1 : 0;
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
        dm.eventType = wedding();
        dm.guests.records = guests(kGuestAddLimit);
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
