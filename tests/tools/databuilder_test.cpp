/*
 * Runs the data builder as a separate process, one step at a time, over a temporary source folder.
 * Each test checks the exit code, the error text and which output files are left. Most cases take
 * a shipped source and change one text in it. They then expect exit code 1, an error that names
 * the place of the mistake, and no output file. Accepted cases expect exit code 0 and the output.
 * Each case gets fresh temporary folders, so no run sees another run's output.
 */
#include "platform/help_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
struct BuildRun {
    int exitCode = -1;
    QString errors;
};

BuildRun build(const QString& sourceDir, const QString& outDir, const QString& step) {
    QProcess p;
    // --only limits the run to the named step; its errors go to standard error, which is read back
    // as UTF-8.
    p.start(QStringLiteral(ORVELLA_DATABUILDER),
            {QStringLiteral("--source"), sourceDir, QStringLiteral("--out"), outDir,
             QStringLiteral("--only"), step});
    // Waits at most 60000 ms, one minute, for the builder to finish.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray replaceFirst(const QByteArray& text, const char* from, const char* to) {
    QByteArray out = text;
    // Only the first occurrence is replaced. When the text is not found, the bytes come back
    // unchanged, and the tests catch this by comparing with the original.
    const qsizetype at = out.indexOf(from);
    if (at >= 0)
        out.replace(at, qsizetype(qstrlen(from)), to);
    return out;
}

QByteArray realEventTypes() {
    QFile f(QStringLiteral(ORVELLA_SOURCE_DIR "/data/event_types.json"));
    // An unreadable file gives empty bytes, which the first test rejects before any case runs.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(DataBuilder, RejectsMistakesInTheEventTypesWithTheirPlace) {
    const QByteArray good = realEventTypes();
    ASSERT_FALSE(good.isEmpty());
    struct Case {
        const char* what;
        QByteArray source;
        const char* message;
    } cases[] = {
        {"syntax error", replaceFirst(good, "\"types\": [", "\"types\" ["), "event_types.json:2:"},
        {"unknown key", replaceFirst(good, "\"guests\"", "\"gusts\""), "unknown key \"gusts\""},
        {"unknown name-field code", replaceFirst(good, "\"BMN\"", "\"BXN\""),
         "\"BXN\" is not a name-field code"},
        {"duplicate type code", replaceFirst(good, "\"code\": \"02\"", "\"code\": \"01\""),
         "code 01 is used twice"},
        {"item out of range", replaceFirst(good, "[0, 1, 2, 3,", "[0, 11, 2, 3,"),
         "ensemble items are 0 to 10"},
        {"width out of range", replaceFirst(good, "\"width\": 2400", "\"width\": 0"),
         "the width must be 600 to 7200 twips"},
    };
    for (const auto& c : cases) {
        // A fixture that no longer matches the shipped file would only test the shipped file
        // again, so the whole test stops here.
        ASSERT_NE(c.source, good) << c.what << ": the fixture did not change anything";
        QTemporaryDir src, out;
        QFile f(QDir(src.path()).filePath(QStringLiteral("event_types.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.source);
        f.close();
        // The named step reads the one source file written here.
        const BuildRun r = build(src.path(), out.path(), QStringLiteral("event-type list"));
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_TRUE(r.errors.contains(QString::fromLatin1(c.message)))
            << c.what << ": " << r.errors.toStdString();
        // A rejected list leaves no type list file behind.
        EXPECT_FALSE(QFile::exists(QDir(out.path()).filePath(QStringLiteral("581204.ldr"))))
            << c.what;
    }
}

TEST(DataBuilder, NewConfigurationIsWrittenOnceAndNeverOverTheUsersOwn) {
    QTemporaryDir src, out;
    // The source folder is left empty, since this step needs no source.
    ASSERT_EQ(build(src.path(), out.path(), QStringLiteral("new configuration")).exitCode, 0);
    const QString cfg = QDir(out.path()).filePath(QStringLiteral("qdx.cfg"));
    ASSERT_TRUE(QFile::exists(cfg));
    {
        QFile f(cfg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is overwritten with other bytes, as a user's own settings would be; the second
        // build must keep them byte for byte.
        f.write("users own");
    }
    ASSERT_EQ(build(src.path(), out.path(), QStringLiteral("new configuration")).exitCode, 0);
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("users own"));
}

namespace {
// A help document with an anchor for every topic the program opens, except `leaveOut`,
// followed by `extra`.
QByteArray helpDocument(int leaveOut, const char* extra = "") {
    QByteArray html = "<html><body>\n";
    // Each topic becomes a heading with the anchor ctx followed by its number; the complete case
    // passes -1 to keep every topic.
    for (const HelpContext::Topic& topic : HelpContext::kTopics)
        if (topic.number != leaveOut)
            html += "<h2><a name=\"ctx" + QByteArray::number(topic.number) + "\"></a>" +
                    topic.title + "</h2>\n";
    // extra goes after the last topic, still inside the body.
    return html + extra + "</body></html>\n";
}
} // namespace

TEST(DataBuilder, HelpDocumentNeedsEveryTopicTheProgramOpensAndLinksThatLead) {
    struct Case {
        const char* what;
        QByteArray html;
        const char* message; // empty: the document is accepted
    } cases[] = {
        {"complete", helpDocument(-1, "<p><a href=\"#ctx144\">feeding</a></p>"), ""},
        {"a screen's topic missing", "<html><a name=\"ctx0\"></a><a name=\"ctx10\"></a></html>",
         "no anchor ctx20"},
        {"a mode's topic missing", helpDocument(HelpContext::EnvelopeFeed),
         "no anchor ctx144 for the help topic \"Feeding envelopes\""},
        {"the last topic missing", helpDocument(HelpContext::Tour), "no anchor ctx180"},
        {"a link to nowhere", helpDocument(-1, "<p><a href=\"#ctx999\">lost</a></p>"),
         "the link to \"#ctx999\" leads nowhere"},
        {"a date on its weekday",
         helpDocument(-1, "<p>(\"Saturday, the sixth of June, two thousand twenty-six\")</p>"), ""},
        {"a date on another weekday",
         helpDocument(-1,
                      "<p>(\"Saturday, the fourth of June,\ntwo thousand and twenty-six\")</p>"),
         "\"Saturday, the fourth of June, two thousand and twenty-six\" is a Thursday"},
    };
    for (const auto& c : cases) {
        QTemporaryDir src, out;
        // The builder reads help/help.html under the source folder.
        QDir(src.path()).mkpath(QStringLiteral("help"));
        QFile f(QDir(src.path()).filePath(QStringLiteral("help/help.html")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.html);
        f.close();
        const BuildRun r = build(src.path(), out.path(), QStringLiteral("help document"));
        // An empty expected message means the document must be accepted.
        const bool accepted = qstrlen(c.message) == 0;
        EXPECT_EQ(r.exitCode, accepted ? 0 : 1) << c.what << ": " << r.errors.toStdString();
        if (!accepted) {
            EXPECT_TRUE(r.errors.contains(QString::fromLatin1(c.message)))
                << c.what << ": " << r.errors.toStdString();
        }
        // The help output exists exactly when the document is accepted.
        EXPECT_EQ(QFile::exists(QDir(out.path()).filePath(QStringLiteral("581204.html"))), accepted)
            << c.what;
    }
}

// An example program must set at a comfortable size on folded Letter paper, not merely fit.
TEST(DataBuilder, ExampleProgramsSetAtAComfortableSizeOnFoldedLetter) {
    // Builds an example program whose page 1 has the given number of headings, each followed by
    // two indented lines. That makes 18 lines for 6 headings and 42 for 14.
    auto example = [](int heads) {
        QByteArray text = "Example: Test\nFor: 01\nCover: The Marriage of\nNames: First\n"
                          "Date: Formal\nLocation: yes\nPage: 1\nTitle: Order of Service\n"
                          "Layout: Auto Center, Autospace Headings, Autospace SubHeads, "
                          "Autospace Items\n";
        for (int i = 0; i < heads; ++i)
            text += "Head: Reading " + QByteArray::number(i) +
                    "\n    Ruth 1:16-17\n    Anna Whitfield\n";
        return text;
    };
    struct Case {
        int heads;
        const char* message; // empty: accepted
    } cases[] = {
        {6, ""}, {14, "page 1 sets at"}, // fits, but only crowded
    };
    for (const Case& c : cases) {
        QTemporaryDir src, out;
        QDir(src.path()).mkpath(QStringLiteral("programs"));
        // This step also reads the real event types, so they are copied into the source folder.
        QFile types(QDir(src.path()).filePath(QStringLiteral("event_types.json")));
        ASSERT_TRUE(types.open(QIODevice::WriteOnly));
        types.write(realEventTypes());
        types.close();
        QFile f(QDir(src.path()).filePath(QStringLiteral("programs/test.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(example(c.heads));
        f.close();
        const BuildRun r = build(src.path(), out.path(), QStringLiteral("example programs"));
        // Six headings must pass. Fourteen must fail with a message about the size page 1 sets at,
        // even though they fit.
        const bool accepted = qstrlen(c.message) == 0;
        EXPECT_EQ(r.exitCode, accepted ? 0 : 1) << c.heads << ": " << r.errors.toStdString();
        if (!accepted) {
            EXPECT_TRUE(r.errors.contains(QString::fromLatin1(c.message)))
                << r.errors.toStdString();
        }
    }
}
