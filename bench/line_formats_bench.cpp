// Every line-based data file read at 1, 4 and 16 MB, with the CR LF line ends the program
// writes: reading must grow in step with the file, never with its square.
#include "event/event_data.h"
#include "paper/ensemble_config.h"
#include "platform/diagnostics.h"
#include "platform/text_files.h"
#include "program/program_examples.h"
#include "program/program_file.h"
#include "wording/wording_file.h"

#include <benchmark/benchmark.h>

namespace {

// The sample's lines over and over, to the size asked for.
QString grown(const QString& sample, qsizetype bytes) {
    QString text;
    // Reserving one sample beyond the target covers the last append, which can overshoot by up to
    // one sample, so the string is allocated only once.
    text.reserve(bytes + sample.size());
    // Sizes are QString lengths in UTF-16 units: kLines is 44 characters, so a 1 MB target of
    // 1048576 takes 23832 copies and ends at 1048608 characters.
    while (text.size() < bytes)
        text += sample;
    return text;
}

void ReadAll(benchmark::State& state, const QString& sample, void (*read)(const QString&)) {
    // The argument is in megabytes, and the text is built before the timed loop so that only the
    // reading is measured.
    const QString text = grown(sample, state.range(0) * 1024 * 1024);
    for (auto _ : state)
        read(text);
    // Throughput comes from the text's QString length times the number of iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}

void lines(const QString& text) {
    LineReader r(text);
    // Reads until next() returns an empty value; DoNotOptimize keeps each line's size from being
    // discarded.
    while (const auto line = r.next())
        benchmark::DoNotOptimize(line->size());
}
void eventData(const QString& text) {
    EventRecord record;
    benchmark::DoNotOptimize(parseEventData(text, record).linesRead);
}
void program(const QString& text) {
    benchmark::DoNotOptimize(parseProgram(text).line);
}
void ensemble(const QString& text) {
    benchmark::DoNotOptimize(parseEnsembleConfig(text).has_value());
}
void examples(const QString& text) {
    Diagnostics d;
    benchmark::DoNotOptimize(parseExamples(text, d).size());
}
void wordings(const QString& text) {
    benchmark::DoNotOptimize(parseWordingFile(text).ok);
}

const QString kLines = QStringLiteral("A line of text as the data files hold them\r\n");

// Registers one reader with its sample at 1, 4 and 16 MB, so the three times show whether reading
// grows in step with the size.
#define LINE_FORMAT(name, sample, read)                                                            \
    BENCHMARK_CAPTURE(ReadAll, name, sample, read)                                                 \
        ->Arg(1)                                                                                   \
        ->Arg(4)                                                                                   \
        ->Arg(16)                                                                                  \
        ->Unit(benchmark::kMillisecond)

LINE_FORMAT(Lines, kLines, &lines);
// Each sample is the writer's output for a default record, so every reader gets text in its own
// format.
LINE_FORMAT(EventData, serializeEventData(EventRecord{}, QStringLiteral("Wedding")), &eventData);
LINE_FORMAT(Program, serializeProgram(Program{}), &program);
LINE_FORMAT(EnsembleConfig, serializeEnsembleConfig(EnsembleConfig{}), &ensemble);
LINE_FORMAT(ProgramExamples, serializeExamples({ProgramExample{}}), &examples);
LINE_FORMAT(Wordings, serializeWordingFile(placeholderWordings()), &wordings);

} // namespace

// The library's own main: no Qt application object is created before these readers run.
BENCHMARK_MAIN();
