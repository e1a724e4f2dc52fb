// The stationery faces step of the data builder: the shipped faces, and the mistakes a
// list of faces can hold.
#include "paper/stationery_faces.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Exit code and standard error of one builder run.
struct BuildRun {
    int exitCode = -1;
    QString errors;
};

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The step over a source folder holding the real event types and the given faces, into
// a folder holding the built libraries and paper it checks the faces against.
BuildRun buildFaces(const QByteArray& faces, QTemporaryDir& out) {
    // The source folder is removed when this function returns, after the process has finished. out
    // belongs to the caller, so the built lettering.json can still be read.
    QTemporaryDir src;
    QDir(src.path()).mkpath(QStringLiteral("lettering"));
    QFile::copy(QStringLiteral(ORVELLA_SOURCE_DIR "/data/event_types.json"),
                QDir(src.path()).filePath(QStringLiteral("event_types.json")));
    QFile f(QDir(src.path()).filePath(QStringLiteral("lettering/faces.json")));
    if (f.open(QIODevice::WriteOnly))
        f.write(faces);
    f.close();
    // The built files are copied into the output folder, where the step reads them to check the
    // faces.
    for (const char* name : {"581204.ew", "581204.C01", "581204.ppr", "cards.dat"})
        QFile::copy(QDir(builtAppDir()).filePath(QString::fromLatin1(name)),
                    QDir(out.path()).filePath(QString::fromLatin1(name)));
    QProcess p;
    p.start(QStringLiteral(ORVELLA_DATABUILDER),
            {QStringLiteral("--source"), src.path(), QStringLiteral("--out"), out.path(),
             QStringLiteral("--only"), QStringLiteral("stationery faces")});
    // Allows up to 180000 ms, three minutes, against the one minute the other builder tests allow.
    p.waitForFinished(180000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray realFaces() {
    return readFile(QStringLiteral(ORVELLA_SOURCE_DIR "/data/lettering/faces.json"));
}

// Takes the text by value and changes only the first occurrence; an unmatched text comes back
// unchanged.
QByteArray replaced(QByteArray text, const char* from, const char* to) {
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, qsizetype(qstrlen(from)), to);
    return text;
}
} // namespace

TEST(LetteringBuilder, EveryShippedFaceFitsEveryWordingWhereItIsOfferedAndEveryTypeHasOne) {
    QTemporaryDir out;
    const BuildRun r = buildFaces(realFaces(), out);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const auto faces =
        parseStationeryFaces(readFile(QDir(out.path()).filePath(QStringLiteral("lettering.json"))));
    ASSERT_TRUE(faces);
    // Between five and eight faces ship.
    EXPECT_GE(faces->faces.size(), 5);
    EXPECT_LE(faces->faces.size(), 8);
    // Type codes are two digits with a leading zero: type 7 is looked up as "07", and type 12 as
    // "12".
    for (int type = 1; type <= 12; ++type)
        EXPECT_NE(faces->defaultFor(QStringLiteral("%1").arg(type, 2, 10, QLatin1Char('0'))),
                  nullptr)
            << type;
    // Every withheld item must carry a reason that is not blank.
    for (const StationeryFace& f : faces->faces)
        for (auto it = f.withheld.begin(); it != f.withheld.end(); ++it)
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << "withheld without why";
}

TEST(LetteringBuilder, AFaceMissingUnfitOrWithheldWithoutCauseStopsTheBuild) {
    const QByteArray good = realFaces();
    struct Case {
        const char* what;
        QByteArray source;
        const char* message;
    };
    const Case cases[] = {
        {"a face the machine does not have",
         replaced(good, "\"family\": \"C059\"", "\"family\": \"No Such Face Sans\""),
         "is not installed"},
        {"a face without the accented letters of guests' names",
         replaced(good, "\"family\": \"URW Bookman\",", "\"family\": \"Baskervald ADF Std\","),
         "lacks letters of guests' names: "},
        {"a face that does not fit where it is offered",
         replaced(good, "\"family\": \"Linux Libertine O\"", "\"family\": \"C059\""),
         "(C059): item 2: "},
        {"withheld where every wording fits",
         replaced(good, "\"family\": \"Linux Libertine O\",",
                  "\"family\": \"Linux Libertine O\", \"withheld\": {\"3\": \"no cause\"},"),
         "item 3 is withheld, but every wording fits there"},
        {"a type starting on a face withheld for one of its items",
         replaced(good, "\"01\": \"oldstyle-italic\"", "\"01\": \"chancery\""),
         "Wedding starts on \"chancery\", which is withheld for its item 2"},
        {"a type without a face", replaced(good, "\"12\": \"bookface\"", "\"99\": \"bookface\""),
         "no event type has the code \"99\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A replacement that no longer matches the shipped faces would leave the good file in
        // place, so the test stops.
        ASSERT_NE(c.source, good) << "the fixture changed nothing";
        QTemporaryDir out;
        const BuildRun r = buildFaces(c.source, out);
        // Each mistake must end the step with exit code 1, name itself in the error text, and
        // leave no lettering.json.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains(QString::fromLatin1(c.message))) << r.errors.toStdString();
        EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("lettering.json"))));
    }
}
