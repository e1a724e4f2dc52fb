// Builds the installation files of the application folder from the readable sources
// under data/, checking them on the way; a mistake fails the build with its place.
#include "builder.h"

#include <cstdio>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>

int main(int argc, char** argv) {
    // Wordings are measured in the printer fonts, which needs the font system but no
    // display: the build may run on a machine without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    BuildContext ctx;
    QString only; // one step by name, for checking a single source
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--source"))
            ctx.sourceDir = args[++i];
        else if (args[i] == QLatin1String("--out"))
            ctx.outDir = args[++i];
        else if (args[i] == QLatin1String("--only"))
            only = args[++i];
    }
    if (ctx.sourceDir.isEmpty() || ctx.outDir.isEmpty()) {
        std::fprintf(stderr, "usage: orvella_databuilder --source DATA_DIR --out APP_DIR "
                             "[--only STEP]\n");
        return 2;
    }
    QDir().mkpath(ctx.outDir);

    const struct {
        const char* name;
        void (*run)(const BuildContext&);
    } steps[] = {
        {"event-type list", buildEventTypes}, {"new configuration", buildNewConfig},
        {"help document", buildHelp},         {"picture archive", buildArtwork},
        {"paper catalogue", buildPaper},      {"wording libraries", buildWordings},
        {"stationery faces", buildLettering}, {"example programs", buildPrograms},
        {"label sheets", buildLabels},        {"guided tour", buildTour},
    };
    for (const auto& step : steps) {
        if (!only.isEmpty() && only != QLatin1String(step.name))
            continue;
        try {
            step.run(ctx);
        } catch (const BuildError& e) {
            std::fprintf(stderr, "orvella_databuilder: %s: %s\n", step.name, e.what());
            return 1;
        }
    }
    return 0;
}
