/*
 * Builds the guided tour's step data by running the data builder tool on temporary copies of the
 * shipped step and control texts. It checks that the shipped texts give a readable steps file with
 * kTourStepCount entries. It also checks that four kinds of broken input make the tool exit with
 * code 1 and print a message naming tour/steps.txt. buildTour is the only route to the tool, and
 * each failing case edits the shipped text in one place.
 */
#include "shell/tour_steps.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Returns an empty array when the file cannot be opened; the empty check on the steps text then
// stops the test before it builds from nothing.
QByteArray shipped(const char* name) {
    QFile f(QStringLiteral(ORVELLA_SOURCE_DIR "/data/tour/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TourBuild {
    int exitCode = -1;
    QString errors;
    QByteArray output;
};

// Each call writes both texts under a fresh tour folder, runs the builder limited to the guided
// tour and waits up to 60 seconds. It returns the exit code, standard error and whatever steps
// file the tool left in the output folder, or an empty array if that file cannot be opened.
TourBuild buildTour(const QByteArray& steps, const QByteArray& controls) {
    QTemporaryDir src, out;
    QDir().mkpath(src.filePath(QStringLiteral("tour")));
    for (const auto& [name, bytes] :
         {std::pair{"tour/steps.txt", steps}, std::pair{"tour/controls.txt", controls}}) {
        QFile f(src.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QProcess p;
    p.start(QStringLiteral(ORVELLA_DATABUILDER),
            {QStringLiteral("--source"), src.path(), QStringLiteral("--out"), out.path(),
             QStringLiteral("--only"), QStringLiteral("guided tour")});
    p.waitForFinished(60000);
    QFile built(out.filePath(tourStepsFileName()));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()),
            built.open(QIODevice::ReadOnly) ? built.readAll() : QByteArray()};
}
} // namespace

TEST(TourBuilder, BuildsTheShippedStepsAndRefusesBadOnes) {
    const QByteArray steps = shipped("steps.txt");
    const QByteArray controls = shipped("controls.txt");
    ASSERT_FALSE(steps.isEmpty());
    const TourBuild good = buildTour(steps, controls);
    ASSERT_EQ(good.exitCode, 0) << qPrintable(good.errors);
    QString error;
    const auto built = tourStepsFromJson(good.output, &error);
    ASSERT_TRUE(built.has_value()) << qPrintable(error);
    EXPECT_EQ(built->size(), kTourStepCount);

    // Each case changes one input and gives the text that must appear in the tool's errors. The
    // last case removes one step's heading and its two text lines, so the count message reports
    // one step fewer.
    const struct {
        const char* what;
        QByteArray steps;
        QByteArray controls;
        const char* message;
    } cases[] = {
        {"a control the screen lacks",
         QByteArray(steps).replace("step data_names NE tb_vName_0", "step data_names NE tb_none"),
         controls, "data_names has no control tb_none"},
        {"a control dropped from the list", steps, QByteArray(controls).replace(" btn_set_wed", ""),
         "data_dtg has no control btn_set_wed"},
        {"a text too long for its balloon",
         QByteArray(steps).replace("    Back to the main screen.\n",
                                   QByteArray("    ") +
                                       QByteArray("Back to the main screen. ").repeated(30) + "\n"),
         controls, "does not fit"},
        {"a step left out",
         QByteArray(steps).replace("step master SW btn_seating\n"
                                   "    Seating Plan puts your guests at tables, by hand or "
                                   "automatically, and prints the\n"
                                   "    seating chart and table cards.\n",
                                   ""),
         controls, "the tour has 104 steps where it must have 105"},
    };
    for (const auto& c : cases) {
        // Guards against a replace that matched nothing, which would rebuild the unchanged shipped
        // input and so not test the fault the case names.
        ASSERT_TRUE(c.steps != steps || c.controls != controls) << c.what;
        const TourBuild r = buildTour(c.steps, c.controls);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_TRUE(r.errors.contains(QLatin1String("tour/steps.txt: ")) &&
                    r.errors.contains(QLatin1String(c.message)))
            << c.what << ": " << qPrintable(r.errors);
    }
}
