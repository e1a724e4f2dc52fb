#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
const char* const kStep = "paper catalogue";
const char* const kFiles[] = {"layouts.json", "printable.json", "vendors.json", "cards.json",
                              "ensemble.json"};

QByteArray shipped(const char* name) {
    QFile f(QStringLiteral(ORVELLA_SOURCE_DIR "/data/paper/") + QString::fromLatin1(name));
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
        QDir().mkpath(QFileInfo(f.fileName()).path());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    bool replace(const char* file, const QByteArray& from, const QByteArray& to) const {
        QByteArray text = shipped(file);
        const qsizetype at = text.indexOf(from);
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
        {"wording in the artwork's border",
         "layouts.json",
         "[0.75, 1.61, 3.5, 4.09]",
         "[0.5, 1.61, 3.75, 4.09]",
         {"paper/printable.json", "\"Golden Rings\"", "Invitation 5 x 7 (2 up)",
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
         R"("design": "Golden Rings")",
         R"("design": "Golden Rungs")",
         {"paper/ensemble.json", "no design \"Golden Rungs\""}},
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
        ASSERT_TRUE(s.replace(c.file, c.from, c.to)) << c.what << ": the fixture changed nothing";
        const auto [code, errors] = s.run();
        EXPECT_EQ(code, 1) << c.what;
        for (const QString& part : c.message)
            EXPECT_TRUE(errors.contains(part)) << c.what << ": " << errors.toStdString();
        EXPECT_FALSE(s.wrote("581204.ppr")) << c.what;
        EXPECT_FALSE(s.wrote("581204.C01")) << c.what;
    }
}

TEST(PaperBuilder, ArtworkNamesAreCheckedOnceTheArtworkSourcesExist) {
    PaperSources s;
    s.put(QStringLiteral("artwork/WED01P.svg"), "<svg/>");
    const auto [code, errors] = s.run();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("\"Golden Rings\"")));
    EXPECT_TRUE(
        errors.contains(QStringLiteral("artwork \"WED01L.wmf\" has no source artwork/WED01L.svg")))
        << errors.toStdString();
}
