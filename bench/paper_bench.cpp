// Loading the paper stock from a catalogue whose every count and position lies inside
// the file, but whose 32767 sources all list the same 32767 designs: the lookup of the
// chosen design must grow with the file, not with sources times designs.
#include "paper/catalogue.h"
#include "paper_fixtures.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "state/data_module.h"
#include "state/paper/paper_store.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

void ListedDesignInCrowdedCatalogue(benchmark::State& state) {
    qint32 design = 0;
    const QByteArray bytes = crowdedCatalogue(32767, 32767, &design);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogueListsDesign(bytes, design));
    if (catalogueListsDesign(bytes, design) != std::optional<bool>(true))
        state.SkipWithError("the design was not found");
    state.SetLabel(std::to_string(bytes.size() / 1024) + " KB");
}
BENCHMARK(ListedDesignInCrowdedCatalogue)->Unit(benchmark::kMillisecond);

void LoadDesignFromCrowdedCatalogue(benchmark::State& state) {
    QTemporaryDir dir;
    ScriptedUi ui;
    SystemClock clock;
    DataModule dm(ui, clock, AppFolder(dir.path()));
    qint32 design = 0;
    QFile f(dm.folder.file(QString::fromLatin1(kCatalogueFileName)));
    if (!f.open(QIODevice::WriteOnly) || f.write(crowdedCatalogue(32767, 32767, &design)) < 0) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    f.close();
    dm.ensemble.design_position = design;
    bool loaded = true;
    for (auto _ : state)
        loaded = LoadCurrentDesign(dm) && loaded;
    if (!loaded)
        state.SkipWithError("the design did not load");
}
BENCHMARK(LoadDesignFromCrowdedCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
