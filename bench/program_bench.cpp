// Every edit of an inside page refits it: this measures one refit of the largest page a
// program holds (100 headings of 15 items) on the smallest program paper, on a real font.
#include "platform/qt_canvas.h"
#include "program/program_layout.h"
#include "program/program_sheet.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>

namespace {
ProgramPage largestPage() {
    ProgramPage p;
    p.title = QStringLiteral("Order of Service");
    p.autoCenter = true;
    p.autospaceHeadings = true;
    p.autospaceSubheads = true;
    p.autospaceItems = true;
    for (int h = 0; h < kProgramMaxHeadings; ++h) {
        ProgramHeading heading{QStringLiteral("Reading number %1").arg(h + 1), h % 4 == 3, {}};
        for (int i = 0; i < kProgramMaxItems; ++i)
            heading.items << QStringLiteral("Read by a Friend of the Couple %1").arg(i + 1);
        p.headings.push_back(heading);
    }
    return p;
}

void BM_RefitLargestPage(benchmark::State& state) {
    const ProgramPage page = largestPage();
    const ProgramPageGeometry smallest =
        programPageGeometry(ProgramPaper::CutLetter, 1, PaperDesign{});
    QtTextMeasure measure;
    std::size_t lines = 0;
    for (auto _ : state) {
        const PageFit fit = fitInsidePage(page, smallest, Qt::black, measure);
        lines = fit.layout.lines.size();
        benchmark::DoNotOptimize(fit);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_RefitLargestPage)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
