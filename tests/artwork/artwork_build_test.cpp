/*
 * Runs the external data builder's picture archive step on a temporary copy of the shipped SVG
 * artwork in which one file is replaced, added or removed. It then checks the builder's exit code
 * and what it wrote to standard error. One table of cases feeds art the builder must refuse and
 * expects exit code 1 with a matching message. Another case adds a well-formed extra picture and
 * expects the build to succeed.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Runs the builder's picture archive step on a copy of the shipped artwork in which one
// file was changed (or removed); returns the exit code and what it said.
std::pair<int, QString> buildWith(const QString& file, const std::optional<QByteArray>& content) {
    // Both temporary folders are deleted when the function returns, so each call builds from a
    // fresh copy.
    QTemporaryDir src, out;
    const QDir from(QStringLiteral(ORVELLA_SOURCE_DIR "/data/artwork"));
    QDir().mkpath(src.filePath(QStringLiteral("artwork")));
    for (const QString& name : from.entryList({QStringLiteral("*.svg")}, QDir::Files))
        QFile::copy(from.filePath(name), src.filePath(QStringLiteral("artwork/") + name));
    const QString target = src.filePath(QStringLiteral("artwork/") + file);
    // The target is removed in every case: with no content it stays missing, and otherwise it is
    // written anew.
    QFile::remove(target);
    if (content) {
        QFile f(target);
        if (f.open(QIODevice::WriteOnly))
            f.write(*content);
    }
    QProcess p;
    p.start(QStringLiteral(ORVELLA_DATABUILDER),
            {QStringLiteral("--source"), src.path(), QStringLiteral("--out"), out.path(),
             QStringLiteral("--only"), QStringLiteral("picture archive")});
    // Waits at most 120 seconds for the builder to finish.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Wraps a body in an SVG root with the given viewBox. The viewBox's width to height ratio is what
// the builder checks against the P (5:7) or L (7:5) ending of the name.
QByteArray svg(const char* viewBox, const char* body) {
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='") + viewBox + "'>" + body +
           "</svg>";
}
} // namespace

TEST(ArtworkBuild, RejectsArtThatCannotServeAsADesignPicture) {
    const char* circle = "<circle cx='50' cy='50' r='20' fill='#8FA888'/>";
    const struct {
        const char* what;
        const char* file;
        std::optional<QByteArray> content;
        const char* message;
    } cases[] = {
        {"square portrait", "WED01P.svg", svg("0 0 500 500", circle),
         "WED01P.svg: the viewBox is 500 x 500; a portrait (P) picture needs 5:7"},
        {"portrait shape for a landscape picture", "CEL02L.svg", svg("0 0 500 700", circle),
         "CEL02L.svg: the viewBox is 500 x 700; a landscape (L) picture needs 7:5"},
        {"not SVG", "FAM03P.svg", QByteArray("<svg><circle"), "FAM03P.svg: the SVG cannot be read"},
        {"text in the art", "REM01L.svg",
         svg("0 0 700 500", "<text x='10' y='10'>In loving memory</text>"),
         "REM01L.svg: the art must hold no text"},
        {"draws nothing", "WED04L.svg", svg("0 0 700 500", ""),
         "WED04L.svg: the picture draws nothing"},
        {"missing design", "CEL03L.svg", std::nullopt, "CEL03L.svg: the design picture is missing"},
        {"name too long", "ABCDEFGHIJKLMNOPQ.svg", svg("0 0 500 700", circle),
         "a picture name is 1 to 16 letters"},
    };
    // Each case builds from its own copy, so exactly one file is wrong at a time. The expected
    // text only has to appear somewhere in the builder's error output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [code, said] = buildWith(QString::fromLatin1(c.file), c.content);
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(said.contains(QLatin1String(c.message))) << said.toStdString();
    }
}

TEST(ArtworkBuild, TheShippedArtBuildsIntoTheArchive) {
    // 50 by 70 is the 5:7 portrait shape, and the filled rectangle gives the art something to
    // draw, so this extra picture must not stop the build.
    const auto [code, said] = buildWith(QStringLiteral("EXTRA01P.svg"),
                                        svg("0 0 50 70", "<rect width='50' height='70'/>"));
    EXPECT_EQ(code, 0) << said.toStdString();
}
