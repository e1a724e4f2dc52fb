// The example programs: data/programs/*.txt, one example each, become 581204.epx. Every
// page must fit the smallest program paper at a readable size, and folded Letter paper,
// the usual choice, at a comfortable one.
#include "builder.h"

#include "event/event_type.h"
#include "platform/qt_canvas.h"
#include "program/program_examples.h"
#include "program/program_layout.h"
#include "program/program_sheet.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace {
// The size below which a page on folded Letter paper reads as crowded.
constexpr double kComfortableSize = 9.5;
} // namespace

// Reads every *.txt under programs/ in name order, parses each into an example, and checks its
// type codes and the layout of its pages 1 and 2. The first failing example throws a BuildError
// that names its file, so the output is written only when every example passes.
void buildPrograms(const BuildContext& ctx) {
    const QDir dir(QDir(ctx.sourceDir).filePath(QStringLiteral("programs")));
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // An empty folder stops the build instead of writing an empty examples file.
    if (files.isEmpty())
        throw BuildError(QStringLiteral("programs/: no example program found"));
    // Codes from the event type sources; each of an example's type codes must match the two-digit
    // pattern and also be in this set.
    QSet<QString> knownTypes;
    for (const EventType& type : readEventTypeSources(ctx))
        knownTypes.insert(type.code);
    static const QRegularExpression typeCode(QStringLiteral("^[0-9]{2}$"));
    std::vector<ProgramExample> examples;
    QtTextMeasure measure;
    const PaperDesign noDesign;
    // Both geometries use the same page argument 1 and a default PaperDesign, so only the paper
    // differs between the two fits below.
    const ProgramPageGeometry smallest = programPageGeometry(ProgramPaper::CutLetter, 1, noDesign);
    const ProgramPageGeometry usual = programPageGeometry(ProgramPaper::Letter, 1, noDesign);
    for (const QString& file : files) {
        const QString where = QStringLiteral("programs/") + file;
        ProgramExample ex;
        try {
            // Parse failures arrive as std::runtime_error and are rethrown with the file's path so
            // the message says which example is at fault.
            ex = parseExampleSource(QString::fromUtf8(readSource(ctx, where)));
        } catch (const std::runtime_error& e) {
            throw BuildError(where + QStringLiteral(", ") + QString::fromStdString(e.what()));
        }
        for (const QString& code : ex.typeCodes)
            if (!typeCode.match(code).hasMatch() || !knownTypes.contains(code))
                throw BuildError(where + QStringLiteral(": no event type has the code ") + code);
        for (int p = 1; p <= 2; ++p) {
            const PageFit fit = fitInsidePage(ex.program.page(p), smallest, Qt::black, measure);
            // Any PageFull value other than No fails the page on the smallest paper, whatever font
            // size the fit reached.
            if (fit.full != PageFull::No)
                throw BuildError(where + QStringLiteral(": page %1 does not fit the smallest "
                                                        "program paper; shorten it")
                                             .arg(p));
            if (fit.layout.lineTooWide)
                throw BuildError(where + QStringLiteral(": page %1 has a head and item too wide "
                                                        "for one line on the smallest paper")
                                             .arg(p));
            // The same page is fitted again on folded Letter to judge comfort rather than mere
            // fit.
            const PageFit onLetter = fitInsidePage(ex.program.page(p), usual, Qt::black, measure);
            // The 1e-9 margin lets a fit that lands on 9.5 pt pass despite rounding. For example,
            // 9.4 pt fails, and so does 9.5 pt with a spacing factor of 0.98.
            if (onLetter.fontSize < kComfortableSize - 1e-9 || onLetter.spacingFactor < 1.0)
                throw BuildError(where + QStringLiteral(": page %1 sets at %2 pt (spacing %3) on "
                                                        "folded Letter paper; shorten it to "
                                                        "set at %4 pt or more")
                                             .arg(p)
                                             .arg(onLetter.fontSize, 0, 'f', 1)
                                             .arg(onLetter.spacingFactor, 0, 'f', 2)
                                             .arg(kComfortableSize, 0, 'f', 1));
        }
        // Added only once both of its pages have passed every check.
        examples.push_back(ex);
    }
    writeOutput(ctx, QString::fromLatin1(kProgramExamplesFileName),
                serializeExamples(examples).toUtf8());
}
