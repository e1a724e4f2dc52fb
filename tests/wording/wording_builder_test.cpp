/*
 * Runs the wording data builder as a separate process on source files written into a temporary
 * folder, then checks its exit code, its error text and the libraries it writes. build() copies in
 * the shipped paper sources and runs the paper catalogue step before the wording libraries step,
 * because the wordings are checked against that paper. Both steps share one output folder, which
 * BuilderRun keeps alive through a shared pointer. Good sources must read back through
 * parseLibrary, and each bad source must fail with a message that names its file and, where it
 * applies, its line.
 */
#include "platform/binary_io.h"
#include "wording/wording_library.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// The wedding includes items 0, 5, 6 and 10 and has two name fields; the sympathy type includes
// only item 7 and has HNR. Tags and items outside a type can therefore be tried against it.
const char* const kTypes = R"({"types": [
  {"code": "01", "name": "Wedding",
   "fields": [{"code": "BGN", "width": 2400, "label": "Bride's First Name"},
              {"code": "GGN", "width": 2400, "label": "Groom's First Name"}],
   "dateLocation": true, "reception": true, "atHome": false, "items": [0, 5, 6, 10],
   "guests": true, "weddingPapers": false, "receptionCount": false, "brideGroom": true},
  {"code": "04", "name": "Sympathy",
   "fields": [{"code": "HNR", "width": 2400, "label": "Name"}],
   "dateLocation": false, "reception": false, "atHome": false, "items": [7],
   "guests": false, "weddingPapers": false, "receptionCount": false, "brideGroom": false}
]})";

using Files = std::map<QString, QByteArray>;

// Lines starting with "##" are comments, and "=" starts a titled wording. The sympathy file uses
// CRLF line ends and a non-ASCII dash, both of which must come through the build.
Files goodSources() {
    return {
        {"event_types.json", kTypes},
        {"wordings/01/item0.txt", "## invitations\n= Formal\n[BGN] and [GGN]\n\nrequest the "
                                  "pleasure\n\n\n= Short\nJoin us\non [WDY], the [WDN] of [WMN]\n"},
        {"wordings/01/item5.txt", "= Directions\nDirections to\n[WL0]\n[WL2]\n[WL3]\n"},
        {"wordings/01/item6.txt", "= Guest\n[GRN]\n[GTN]\n= Individual names\n[GIN]\n"},
        {"wordings/01/addins.txt", "= Reception\nReception to follow\n[RL0]\n"},
        {"wordings/01/footnotes.txt", "= Reply\nKindly reply by [RDT]\n"},
        {"wordings/04/item7.txt",
         "= Thanks\r\nThe family of [HNR]\r\nthanks you \u2013 gratefully\r\n"},
    };
}

// exitCode stays -1 until a run fills it. outDir is shared so the result can be copied freely
// while the temporary folder, removed when its last owner goes, stays on disk for readOut.
struct BuilderRun {
    int exitCode = -1;
    QString errors;
    std::shared_ptr<QTemporaryDir> outDir = std::make_shared<QTemporaryDir>();
    QString out;
};

// The wordings are checked against the master ensemble's paper: the shipped paper
// sources are built first, as the full build does.
void addShippedPaper(Files& files) {
    // The source tree's location comes in as a macro; a paper file that fails to open is skipped.
    const QDir paper(QStringLiteral(ORVELLA_SOURCE_DIR "/data/paper"));
    for (const QString& name : paper.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(paper.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.emplace(QStringLiteral("paper/") + name, f.readAll());
    }
}

// Runs a single step named through --only and waits up to 60 seconds. The result carries no output
// path; build() sets out and outDir itself.
BuilderRun runStep(const QString& source, const QString& out, const char* step) {
    BuilderRun r;
    QProcess p;
    p.start(QStringLiteral(ORVELLA_DATABUILDER),
            {QStringLiteral("--source"), source, QStringLiteral("--out"), out,
             QStringLiteral("--only"), QString::fromLatin1(step)});
    p.waitForFinished(60000);
    r.exitCode = p.exitCode();
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// files is taken by value, so the shipped paper can be added without touching the caller's map.
// mkpath makes nested folders such as wordings/01 before each file is written.
BuilderRun build(Files files, bool withPaper = true) {
    if (withPaper)
        addShippedPaper(files);
    QTemporaryDir src;
    for (const auto& [name, bytes] : files) {
        const QString path = QDir(src.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    auto outDir = std::make_shared<QTemporaryDir>();
    if (withPaper) {
        // If the paper step fails, its result is returned at once with out empty, so the test sees
        // that step's errors.
        const BuilderRun paper = runStep(src.path(), outDir->path(), "paper catalogue");
        if (paper.exitCode != 0)
            return paper;
    }
    // src is removed when this function returns, after both runs; the output folder lives on
    // through r.outDir.
    BuilderRun r = runStep(src.path(), outDir->path(), "wording libraries");
    r.outDir = outDir;
    r.out = outDir->path();
    return r;
}

// A missing output file reads as an empty array instead of stopping the test here.
QByteArray readOut(const BuilderRun& r, const char* name) {
    QFile f(QDir(r.out).filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(WordingBuilder, GoodSourcesBecomeTheThreeLibraries) {
    const BuilderRun r = build(goodSources());
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // Wordings are read per type and item, add-ins and footnotes per type. A count of -1 marks a
    // type that has none, as with sympathy, which has no add-in or footnote sources.
    const LibraryRead inv =
        parseLibrary(LibraryKind::Wordings, readOut(r, kWordingLibraryFile), "01", 0);
    ASSERT_EQ(inv.status, LibraryRead::Status::Ok);
    ASSERT_EQ(inv.entries.size(), 2);
    EXPECT_EQ(inv.entries[0].title, QStringLiteral("Formal"));
    // Comments go, inner blank lines stay, trailing ones are dropped.
    EXPECT_EQ(inv.entries[0].lines, (QStringList{"[BGN] and [GGN]", "", "request the pleasure"}));
    const LibraryRead thanks =
        parseLibrary(LibraryKind::Wordings, readOut(r, kWordingLibraryFile), "04", 7);
    ASSERT_EQ(thanks.entries.size(), 1);
    // The CRLF ends are gone from the thank-you lines, and the dash survives.
    ASSERT_GE(thanks.entries[0].lines.size(), 2);
    EXPECT_EQ(thanks.entries[0].lines[1], QStringLiteral("thanks you \u2013 gratefully"));
    EXPECT_EQ(parseLibrary(LibraryKind::AddIns, readOut(r, kAddInLibraryFile), "01").count, 1);
    EXPECT_EQ(parseLibrary(LibraryKind::AddIns, readOut(r, kAddInLibraryFile), "04").count, -1);
    EXPECT_EQ(parseLibrary(LibraryKind::Footnotes, readOut(r, kFootnoteLibraryFile), "04").count,
              -1);
    const LibraryRead feet =
        parseLibrary(LibraryKind::Footnotes, readOut(r, kFootnoteLibraryFile), "01");
    ASSERT_EQ(feet.entries.size(), 1);
    EXPECT_EQ(feet.entries[0].lines, QStringList{"Kindly reply by [RDT]"});
}

TEST(WordingBuilder, RejectsMistakesWithTheirFileAndLine) {
    struct Case {
        const char* what;
        const char* file;
        std::optional<QByteArray> content; // nothing: the file is removed
        const char* message;
    } cases[] = {
        {"unknown tag", "wordings/01/item0.txt", "= A\nline\nDear [XYZ],\n",
         "item0.txt:3: unknown tag [XYZ]"},
        {"name field the type lacks", "wordings/01/item0.txt", "= A\n[HNR]\n",
         "item0.txt:2: the tag [HNR] needs the name field HNR, which event type 01 (Wedding)"},
        {"too many lines for place cards", "wordings/01/item6.txt", "= A\n1\n2\n3\n4\n5\n6\n7\n",
         "item6.txt:1: \"A\" has 7 lines; at most 6 fit here"},
        {"missing item file", "wordings/01/item6.txt", std::nullopt,
         "item6.txt: missing: event type 01 (Wedding) includes item 6 (Place Cards)"},
        {"missing type folder", "wordings/04/item7.txt", std::nullopt,
         "04: missing: event type 04 (Sympathy) needs its wording folder"},
        {"empty file", "wordings/01/footnotes.txt", "## nothing yet\n",
         "footnotes.txt: the file holds no wording"},
        {"title without lines", "wordings/01/item0.txt", "= A\nline\n= B\n\n\n= C\nline\n",
         "item0.txt:3: the title \"B\" has no lines"},
        {"outside Windows-1252", "wordings/01/item0.txt", "= A\nWith love \xE2\x9D\xA4\n",
         "item0.txt:2: a character outside Windows-1252"},
        {"double quote", "wordings/01/addins.txt", "= A\nThe \"Barn\"\n",
         "addins.txt:2: a double quote"},
        {"text before the first title", "wordings/01/item0.txt", "line\n= A\nline\n",
         "item0.txt:1: text before the first"},
        {"a bracket that is no tag", "wordings/01/item0.txt", "= A\n[note\n",
         "item0.txt:2: a \"[\" that does not start a tag"},
        {"guest tag on invitations", "wordings/01/item0.txt", "= A\nDear [GRN]\n",
         "item0.txt:2: the guest tag [GRN] belongs on place cards only"},
        {"guest and individual name together", "wordings/01/item6.txt", "= A\n[GRN]\n[GIN]\n",
         "item6.txt:1: [GRN] and [GIN] cannot share a wording"},
        {"individual names not last", "wordings/01/item6.txt", "= A\n[GIN]\n= B\n[GRN]\n",
         "item6.txt:1: [GIN] belongs in the last place card wording only"},
        {"blank before WTP", "wordings/01/item0.txt", "= A\nat [WTM] [WTP]\n",
         "item0.txt:2: [WTP] brings its own leading blank"},
        {"footnote too long", "wordings/01/footnotes.txt", "= A\n1\n2\n3\n4\n",
         "footnotes.txt:1: \"A\" has 4 lines; at most 3 fit here"},
        {"item the type does not include", "wordings/04/item0.txt", "= A\nline\n",
         "item0.txt: event type 04 (Sympathy) does not include item 0"},
        {"misspelt file name", "wordings/01/addin.txt", "= A\nline\n",
         "addin.txt: not a wording source name"},
        {"curly apostrophe", "wordings/01/item0.txt", "= A\nline\nLet\u2019s celebrate!\n",
         "item0.txt:3: a curly quote (\u2019); the wordings use straight quotes"},
        {"curly double quotes", "wordings/01/addins.txt", "= A\nas we say \u201CI do\u201D\n",
         "addins.txt:2: a curly quote (\u201C)"},
        {"curly quote in a title", "wordings/01/item0.txt", "= We\u2019re engaged\nline\n",
         "item0.txt:1: a curly quote"},
        {"unspaced ellipsis", "wordings/01/item0.txt", "= A\nShh... it's a surprise!\n",
         "item0.txt:2: an unspaced ellipsis"},
        {"ellipsis character", "wordings/01/footnotes.txt", "= A\nUntil then\u2026\n",
         "footnotes.txt:2: an unspaced ellipsis"},
        {"ampersand", "wordings/01/item0.txt", "= A\n[BGN] & [GGN]\n", "item0.txt:2: an ampersand"},
    };
    for (const Case& c : cases) {
        Files files = goodSources();
        const QString name = QString::fromLatin1(c.file);
        if (c.content)
            files[name] = *c.content;
        else
            files.erase(name);
        const BuilderRun r = build(files);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << r.errors.toStdString();
        EXPECT_FALSE(QFile::exists(QDir(r.out).filePath(QStringLiteral("581204.ew")))) << c.what;
    }
}

TEST(WordingBuilder, WordingsThatDoNotFitTheirDefaultPaperFailTheBuild) {
    // Each wording is filled in with the sample event and guest and typeset in ROR mode
    // on its item's layout in the master ensemble.
    struct Case {
        const char* what;
        const char* file;
        const char* content;
        QStringList message;
    } cases[] = {
        {"a guest name that grows too wide once substituted",
         "wordings/01/item6.txt",
         "= Fits\n[GRN]\n[GTN]\n= Too wide\n[GRN] and guest\n= Individual\n[GIN]\n",
         {"item6.txt:4: event type 01 (Wedding), Place Cards, wording 2 \"Too wide\" does not fit "
          "in ROR mode on the master ensemble's layout 6",
          "line too wide: \"Mr. and Mrs. Henry Castellano and guest\""}},
        {"the date spelt out on one line",
         "wordings/01/item0.txt",
         "= A\n[BGN] and [GGN]\non [WDY], the [WDN] of [WMN], [WYR]\n",
         {"item0.txt:1: event type 01 (Wedding), Invitations, wording 1 \"A\"",
          "line too wide: \"on Saturday, the twenty-fifth of September, two thousand and "
          "twenty-seven\""}},
        {"more lines than a direction card holds",
         "wordings/01/item5.txt",
         "= Short\nDirections to\n[WL0]\n= Both places\nCeremony\n[WL0]\n[WL1]\n[WL2]\n[WL3]\n"
         "Reception\n[RL0]\n[RL1]\n[RL2]\n[RL3]\n",
         {"item5.txt:4: event type 01 (Wedding), Direction Cards, wording 2 \"Both places\"",
          "TOO MANY LINES (10 lines need"}},
        {"a footnote wider than the invitation",
         "wordings/01/footnotes.txt",
         "= Reply\nKindly reply by [RDT]\n= Long\nKindly reply to the bride's parents by [RDT]\n",
         {"footnotes.txt:3: event type 01 (Wedding), footnote 2 \"Long\" does not fit in ROR "
          "mode on the master ensemble's layout 1",
          "(Invitations): footnote line too wide: \"Kindly reply to the bride's parents by August "
          "28, 2027\""}},
    };
    for (const Case& c : cases) {
        Files files = goodSources();
        files[QString::fromLatin1(c.file)] = c.content;
        const BuilderRun r = build(files);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        for (const QString& part : c.message)
            EXPECT_TRUE(r.errors.contains(part)) << c.what << ": " << r.errors.toStdString();
        // Only the wording that does not fit is reported.
        EXPECT_TRUE(r.errors.contains(QStringLiteral("1 mistake(s)")))
            << c.what << ": " << r.errors.toStdString();
        EXPECT_FALSE(QFile::exists(QDir(r.out).filePath(QStringLiteral("581204.ew")))) << c.what;
    }
}

TEST(WordingBuilder, FitCheckNeedsThePaperBuiltFirst) {
    // With the paper step skipped, the output folder lacks the paper the fit check needs, so the
    // wording step must fail and name what was not built.
    const BuilderRun r = build(goodSources(), false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("581204.C01: not built; the wordings are checked "
                                                 "against the master ensemble's paper")))
        << r.errors.toStdString();
}
