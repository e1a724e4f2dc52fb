#include "builder.h"

#include "shell/tour_steps.h"

// The guided tour's steps of data/tour/steps.txt, all of them, checked against the
// controls each screen has (data/tour/controls.txt, which a screen test checks against the real
// screens) and measured in the balloon font, written as the installation file.
void buildTour(const BuildContext& ctx) {
    QString error;
    const auto controls = parseTourControls(
        QString::fromUtf8(readSource(ctx, QStringLiteral("tour/controls.txt"))), &error);
    if (!controls)
        throw BuildError(QStringLiteral("tour/controls.txt: ") + error);
    const auto source = parseTourSource(
        QString::fromUtf8(readSource(ctx, QStringLiteral("tour/steps.txt"))), &error);
    if (!source)
        throw BuildError(QStringLiteral("tour/steps.txt: ") + error);
    QStringList problems = checkTourSteps(*source, *controls, QStringLiteral("master"));
    if (source->steps.size() != kTourStepCount)
        problems << QStringLiteral("the tour has %1 steps where it must have %2")
                        .arg(source->steps.size())
                        .arg(kTourStepCount);
    if (!problems.isEmpty())
        throw BuildError(QStringLiteral("tour/steps.txt: ") +
                         problems.join(QStringLiteral("\ntour/steps.txt: ")));
    writeOutput(ctx, tourStepsFileName(), tourStepsToJson(source->steps));
}
