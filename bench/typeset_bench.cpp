// One typesetting pass runs on every edit of a wording: this measures a 12-line wording
// with a two-line footnote on each side, on a real font, in both modes.
#include "platform/qt_canvas.h"
#include "platform/scripted_ui.h"
#include "state/wording/typeset_show.h"
#include "typeset/typeset_engine.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {
TypesetInput invitation(TypesetMode mode) {
    TypesetInput in;
    in.lineText = {"Mr. and Mrs. Robert Lane",
                   "request the honour of your presence",
                   "at the marriage of their daughter",
                   "Katherine Anne",
                   "to",
                   "Mr. Daniel James Marsh",
                   "on Saturday, the fourth of June",
                   "two thousand and five",
                   "at half past seven in the evening",
                   "Saint Brendan's Chapel",
                   "Hollow Creek Road",
                   "Millbrook, Vermont"};
    in.lineSlots = 12;
    for (int i = 0; i < 12; ++i) {
        in.lineScale << (i == 3 || i == 5 ? "1.5" : "1.0");
        in.lineWeight << (i == 3 || i == 5 ? "B" : "N");
    }
    in.leftFootnote = {"Reception to follow", "Millbrook Inn"};
    in.rightFootnote = {"Kindly respond", "by the fifteenth of May"};
    in.letteringFont = FontSpec{QStringLiteral("Times New Roman"), 12.0};
    in.mode = mode;
    in.areaWidth = Twips::fromInches(5).count();
    in.areaHeight = Twips::fromInches(7).count();
    return in;
}

void typeset(benchmark::State& state, TypesetMode mode) {
    QImage preview(480, 672, QImage::Format_RGB32);
    QPainter painter(&preview);
    QtCanvas canvas(&painter, 96, 96);
    ScriptedUi ui;
    const TypesetInput in = invitation(mode);
    for (auto _ : state) {
        auto out = Show_WordingPRO_Pic(canvas, ui, in);
        benchmark::DoNotOptimize(out);
    }
}

// The wording screen repaints its preview with one pass at the size already found (every
// scroll and expose); this is that pass, against the full fit above.
void BM_PreviewRepaint(benchmark::State& state) {
    QImage preview(480, 672, QImage::Format_RGB32);
    QPainter painter(&preview);
    QtCanvas canvas(&painter, 96, 96);
    ScriptedUi ui;
    const TypesetInput in = invitation(TypesetMode::ForceFit);
    const double size = Show_WordingPRO_Pic(canvas, ui, in).passSize;
    for (auto _ : state) {
        auto out = Set_WordingPRO_Pic(canvas, ui, in, size, false);
        benchmark::DoNotOptimize(out);
    }
}

// A print job lays out each personalised card again, without drawing or messages.
void BM_LayoutForPrint(benchmark::State& state) {
    QtTextMeasure measure;
    const TypesetInput in = invitation(TypesetMode::RorUzararo);
    const double size = fitTypeset(in, measure).passSize;
    for (auto _ : state) {
        auto layout = layoutTypeset(in, size, measure);
        benchmark::DoNotOptimize(layout);
    }
}

void BM_TypesetRorUzararo(benchmark::State& s) {
    typeset(s, TypesetMode::RorUzararo);
}
void BM_TypesetForceFit(benchmark::State& s) {
    typeset(s, TypesetMode::ForceFit);
}
} // namespace

BENCHMARK(BM_TypesetRorUzararo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypesetForceFit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutForPrint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
