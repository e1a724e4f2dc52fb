// A design click in the paper stock selector on its largest printable category: the
// design loaded from the catalogue read at opening, its sample picture taken from the
// picture archive and drawn, the layouts and item labels refreshed.
#include "paper/design_record.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "screens/paper/paper_selector_screen.h"
#include "state/data_module.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// The installation files of the build tree, next to the benchmarks.
QString builtFile(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../app")).filePath(name);
}

void DesignClickOnLargestCategory(benchmark::State& state) {
    QTemporaryDir dir;
    ScriptedUi ui;
    SystemClock clock;
    DataModule dm(ui, clock, AppFolder(dir.path()));
    dm.folder.ensureSubfolders();
    for (const char* name : {"581204.ppr", "581204.pmf", "cards.dat"})
        if (!QFile::copy(builtFile(QString::fromLatin1(name)),
                         dm.folder.file(QString::fromLatin1(name)))) {
            state.SkipWithError("the installation files are not built");
            return;
        }
    dm.eventType.ItemSwitches.fill(-1);
    auto* screen = PaperSelectorScreen::openFor(dm, nullptr);
    if (!screen) {
        state.SkipWithError("the catalogue cannot be read");
        return;
    }
    PaperSelector& selector = screen->selector();
    const QVector<int> printable = selector.sourcesOf(QString::fromLatin1(kPrintableCode));
    int largest = -1;
    for (int i : printable)
        if (largest < 0 || selector.index().sources[i].design_count >
                               selector.index().sources[largest].design_count)
            largest = i;
    screen->pressPrintable();
    screen->chooseSourceRow(int(printable.indexOf(largest)));
    const int designs = int(selector.designs().size());
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % std::max(1, designs);
        screen->chooseDesignRow(row);
    }
    state.SetLabel(std::to_string(designs) + " designs");
    screen->pressCancel();
    delete screen;
}
BENCHMARK(DesignClickOnLargestCategory)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
