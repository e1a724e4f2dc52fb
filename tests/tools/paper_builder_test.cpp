/*
 * Tests the paper catalogue step of the data builder. PaperSources copies the shipped paper
 * sources into a temporary source folder. A test can then replace one text in one file or add
 * files such as artwork, and run the builder on that step alone. Each test then checks the exit
 * code, pieces of the error text and which output files exist. The art tests copy every shipped
 * SVG and then swap in a portrait picture with a single added shape.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// The step name passed to --only.
const char* const kStep = "paper catalogue";
constexpr auto kArtDir = ORVELLA_SOURCE_DIR "/data/artwork";
// The five sources copied from data/paper into every source folder.
const char* const kFiles[] = {"layouts.json", "printable.json", "vendors.json", "cards.json",
                              "ensemble.json"};

QByteArray shipped(const char* name) {
    QFile f(QStringLiteral(ORVELLA_SOURCE_DIR "/data/paper/") + QString::fromLatin1(name));
    // Empty bytes when the shipped file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy of the shipped paper sources with one text replaced in one file.
struct PaperSources {
    QTemporaryDir src, out;
    PaperSources() {
        QDir(src.path()).mkpath(QStringLiteral("paper"));
        for (const char* name : kFiles)
            put(QStringLiteral("paper/") + QString::fromLatin1(name), shipped(name));
    }
    void put(const QString& rel, const QByteArray& bytes) const {
        QFile f(QDir(src.path()).filePath(rel));
        // Relative names may hold folders, such as artwork/, which are made before writing.
        QDir().mkpath(QFileInfo(f.fileName()).path());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    bool replace(const char* file, const QByteArray& from, const QByteArray& to) const {
        // Starts from the shipped file, not the copy already in src, so a second replace on the
        // same file drops the first one.
        QByteArray text = shipped(file);
        const qsizetype at = text.indexOf(from);
        // Returns false and leaves the copy untouched when the text is absent; the tests stop on
        // false, so an outdated fixture is not taken for a real case.
        if (at < 0)
            return false;
        text.replace(at, from.size(), to);
        put(QStringLiteral("paper/") + QString::fromLatin1(file), text);
        return true;
    }
    std::pair<int, QString> run() const {
        QProcess p;
        p.start(QStringLiteral(ORVELLA_DATABUILDER),
                {QStringLiteral("--source"), src.path(), QStringLiteral("--out"), out.path(),
                 QStringLiteral("--only"), QString::fromLatin1(kStep)});
        // Waits up to one minute for the builder.
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    bool wrote(const char* name) const {
        return QFile::exists(QDir(out.path()).filePath(QString::fromLatin1(name)));
    }
};
} // namespace

TEST(PaperBuilder, ShippedSourcesBuildTheThreeFiles) {
    PaperSources s;
    const auto [code, errors] = s.run();
    // The unchanged shipped sources must build all three files.
    ASSERT_EQ(code, 0) << errors.toStdString();
    EXPECT_TRUE(s.wrote("581204.ppr"));
    EXPECT_TRUE(s.wrote("cards.dat"));
    EXPECT_TRUE(s.wrote("581204.C01"));
}

TEST(PaperBuilder, MistakesInTheSourcesNameTheirFileDesignAndLayout) {
    struct Case {
        const char* what;
        const char* file;
        QByteArray from, to;
        QStringList message;
    } cases[] = {
        {"cards pushed off the sheet by a shift",
         "layouts.json",
         R"("card": [5, 7], "gap": [0.5, 0], "shift": [0.5, 0],
      "areas": [{"name": "Wording", "box": [0.5)",
         R"("card": [5, 7], "gap": [0.5, 0], "shift": [-0.5, 0],
      "areas": [{"name": "Wording", "box": [0.5)",
         {"paper/vendors.json", "\"Pearl Border\"", "Invitation 1 (Flat Invitation 5 x 7 (2 up))",
          "outside the 15840 x 12240 sheet"}},
        {"an envelope smaller than the folded card",
         "layouts.json",
         R"("fold": "side",
      "areas": [{"name": "Wording", "box": [5.5, 0.75, 4, 5.5]}],
      "envelope": {"size": [7.25, 5.25])",
         R"("fold": "side",
      "areas": [{"name": "Wording", "box": [5.5, 0.75, 4, 5.5]}],
      "envelope": {"size": [6, 5])",
         {"Folded Invitation 10 x 7", "envelope does not hold the 5 x 7 card"}},
        {"a folded card whose wording is not on its front half",
         "layouts.json",
         "[4.625, 0.5, 3.5, 4.5]",
         "[2.5, 0.5, 3.5, 4.5]",
         {"Folded Note 4.25 x 5.5 (2 up)", "would not read this card's fold as \"side\""}},
        {"wording in the artwork's border",
         "layouts.json",
         "[0.75, 1.61, 3.5, 4.09]",
         "[0.5, 1.61, 3.75, 4.09]",
         {"paper/printable.json", "\"Fine Rule\"", "Invitation 5 x 7 (2 up)",
          "the wording area reaches into the artwork's border"}},
        {"an area outside its card",
         "cards.json",
         "[0.375, 0.375, 3.5, 2]",
         "[0.375, 0.375, 4.5, 2]",
         {"paper/cards.json", "pewCard", "area 1 \"Wording\" does not lie inside the card"}},
        {"a tent with one face",
         "layouts.json",
         R"(, {"name": "Back", "box": [0.25, 0.25, 3, 1.5]}])",
         "]",
         {"Tent 1 (Tent Place Card 3.5 x 2 (6 up))", "two text areas"}},
        {"a slot naming no layout",
         "vendors.json",
         R"("ven-inv-tea", "ven-inv-5x7")",
         R"("ven-inv-teaa", "ven-inv-5x7")",
         {"paper/vendors.json", "\"Autumn Leaf\"", "no layout \"ven-inv-teaa\""}},
        {"a default design that is not shipped",
         "ensemble.json",
         R"("design": "Fine Rule")",
         R"("design": "Fine Rul")",
         {"paper/ensemble.json", "no design \"Fine Rul\""}},
        {"a wedding design as the master copy's",
         "ensemble.json",
         R"("source": "Simple Elegance",
  "design": "Fine Rule")",
         R"("source": "Classic Wedding",
  "design": "Golden Rings")",
         {"paper/ensemble.json", "\"Golden Rings\" of \"Classic Wedding\" is the master copy's",
          "not a printable category marked \"everyEventType\"", "\"Simple Elegance\""}},
        {"the master copy's category no longer marked for every event type",
         "printable.json",
         R"("everyEventType": true)",
         R"("everyEventType": false)",
         {"paper/ensemble.json", "\"Fine Rule\" of \"Simple Elegance\"", "(choose from: none)"}},
        {"a vendor design as the master copy's",
         "ensemble.json",
         R"("source": "Simple Elegance",
  "design": "Fine Rule")",
         R"("source": "Larkspur Paper Atelier",
  "design": "Pearl Border")",
         {"paper/ensemble.json", "\"Pearl Border\" of \"Larkspur Paper Atelier\""}},
        {"a default item on a layout it may not use",
         "ensemble.json",
         "[1, 2, 3, 3, 4, 4, 6, 3, 4, 4, 2]",
         "[3, 2, 3, 3, 4, 4, 6, 3, 4, 4, 2]",
         {"paper/ensemble.json", "item 0 cannot use layout 3"}},
        {"a negative gap",
         "cards.json",
         R"("gap": [0.25, 0.125])",
         R"("gap": [-0.25, 0.125])",
         {"paper/cards.json", "placeCard", "gaps cannot be negative"}},
    };
    for (const auto& c : cases) {
        PaperSources s;
        // Each case starts from a fresh copy, so only its own replacement differs from the shipped
        // sources.
        ASSERT_TRUE(s.replace(c.file, c.from, c.to)) << c.what << ": the fixture changed nothing";
        const auto [code, errors] = s.run();
        EXPECT_EQ(code, 1) << c.what;
        // Every listed piece must appear in the error text, which names the file, design and
        // layout where the mistake lies.
        for (const QString& part : c.message)
            EXPECT_TRUE(errors.contains(part)) << c.what << ": " << errors.toStdString();
        // After a mistake, neither the catalogue nor the master ensemble file may be written.
        EXPECT_FALSE(s.wrote("581204.ppr")) << c.what;
        EXPECT_FALSE(s.wrote("581204.C01")) << c.what;
    }
}

TEST(PaperBuilder, ArtworkNamesAreCheckedOnceTheArtworkSourcesExist) {
    PaperSources s;
    // A single SVG makes the artwork sources exist, and the design's other artwork then has no
    // source, which fails the build.
    s.put(QStringLiteral("artwork/ELG01P.svg"), "<svg/>");
    const auto [code, errors] = s.run();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("\"Fine Rule\"")));
    EXPECT_TRUE(
        errors.contains(QStringLiteral("artwork \"ELG01L.wmf\" has no source artwork/ELG01L.svg")))
        << errors.toStdString();
}

namespace {
// A portrait picture for the 5 x 7 invitation layouts (art box 4.5 x 6.3 inches, so 111
// units an inch): a border, plus one shape placed against the wording area, whose
// margin frame runs from 69.4 to 430.6 across and from 153.9 to 580.6 down.
QByteArray portraitArt(const char* shape) {
    // A viewBox of 500 by 700 over the 4.5 by 6.3 inch art box gives 500 / 4.5 = 111.1 units an
    // inch across and 700 / 6.3 = 111.1 down. The rect is a border drawn 20 units in from each
    // edge.
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 500 700">)"
                      R"(<rect x="20" y="20" width="460" height="660" fill="none" )"
                      R"(stroke="#2E4163" stroke-width="2"/>)") +
           shape + "</svg>";
}
} // namespace

// The heart spans 220 to 280 units across, which is 1.98 to 2.52 inches in the art box and well
// inside the frame's 69.4 to 430.6; the error reports it as 2.23-2.77 on the card. The top
// hairline at 155.5, with a width of 1.5, covers 154.75 to 156.25, inside the frame's top of
// 153.9. The one at 146 covers 145.25 to 146.75 and stays above the frame. The sprig ends at (80,
// 570), past 69.4 across and above 580.6 down, so it enters the foot left corner.
TEST(PaperBuilder, ArtInsideAWordingAreasMarginFrameFailsWithTheDesignLayoutAndPlace) {
    struct Case {
        const char* what;
        const char* shape;   // added to the Fine Rule's portrait art; null: the shipped art
        QStringList message; // empty: the build passes
    } cases[] = {
        {"the shipped art", nullptr, {}},
        {"a heart in the middle of the wording",
         R"(<circle cx="250" cy="360" r="30" fill="#EDB9BE"/>)",
         {"paper/printable.json: \"Fine Rule\", Invitation 1 (Invitation 5 x 7 (2 up)), area 1 "
          "\"Wording\": artwork/ELG01P.svg has ink inside the margin frame (across 0.88-4.13 "
          "in, down 1.74-5.58 in on the card) at its middle (across 2.23-2.77 in, down "
          "3.32-3.86 in)",
          "Invitation 2 (Folded Invitation 10 x 7)", "on 2 layout(s)"}},
        {"a hairline just inside the frame's top edge",
         R"(<path d="M200,155.5 L300,155.5" stroke="#A9ADB4" stroke-width="1.5"/>)",
         {"\"Fine Rule\", Invitation 1", "at its top (across"}},
        {"a sprig reaching into the frame's foot left corner",
         R"(<path d="M30,670 L80,570" stroke="#8FA888" stroke-width="6"/>)",
         {"\"Fine Rule\", Invitation 1", "at its foot left (across"}},
        // Between the wording area's edge and its frame the art may reach: nothing is
        // printed there.
        {"a hairline inside the area but outside its frame",
         R"(<path d="M200,146 L300,146" stroke="#A9ADB4" stroke-width="1.5"/>)",
         {}},
    };
    for (const auto& c : cases) {
        PaperSources s;
        // All shipped art is copied so that every artwork name has its source; only ELG01P.svg is
        // swapped, and only when the case adds a shape.
        for (const QString& name :
             QDir(QString::fromLatin1(kArtDir)).entryList({QStringLiteral("*.svg")}, QDir::Files)) {
            QFile f(QDir(QString::fromLatin1(kArtDir)).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            s.put(QStringLiteral("artwork/") + name, f.readAll());
        }
        // A null shape keeps the shipped art, which must pass.
        if (c.shape)
            s.put(QStringLiteral("artwork/ELG01P.svg"), portraitArt(c.shape));
        const auto [code, errors] = s.run();
        // An empty message list means the build must pass and write the catalogue.
        if (c.message.isEmpty()) {
            EXPECT_EQ(code, 0) << c.what << ": " << errors.toStdString();
            EXPECT_TRUE(s.wrote("581204.ppr")) << c.what;
            continue;
        }
        // A failing case must name the design, layout, area and place of the ink, and write no
        // catalogue.
        EXPECT_EQ(code, 1) << c.what;
        for (const QString& part : c.message)
            EXPECT_TRUE(errors.contains(part)) << c.what << ": " << errors.toStdString();
        EXPECT_FALSE(s.wrote("581204.ppr")) << c.what;
    }
}
