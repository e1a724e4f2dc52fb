/*
 * Checks the binary product catalogue and the custom paper file. CheckProductFile opens the
 * catalogue, and ReadCatalogueIndex and ReadSourceDesigns list its sources and their designs.
 * LoadCurrentDesign loads the design named by the ensemble's source name, design name and 1-based
 * byte position into the data model's paper. When it can't, it sets shell.PaperStockFailed and
 * shows one titled message. catalogueListsDesign decides whether a position is an entry of some
 * source's design list; the tests separate a changed catalogue, where item layouts are cleared,
 * from an unreadable record, where they are kept.
 */
#include "paper/card_placement.h"
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "platform/twips.h"
#include "state/paper/paper_store.h"

#include "paper_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
const QString kCatalogue = QStringLiteral("581204.ppr");

// Chooses a design of the catalogue as the ensemble's current one.
void choose(TestApp& app, const QString& source, const QString& design, qint32 position) {
    app.dm->ensemble.source_name = source;
    app.dm->ensemble.design_name = design;
    app.dm->ensemble.design_position = position;
}

// Title of the message a failed design load shows: the fixed prefix, the source name, > and the
// design name.
QString failureTitle(const QString& source, const QString& design) {
    return QStringLiteral("Error Reading Product File for ") + source + QStringLiteral(" > ") +
           design;
}
} // namespace

TEST(Catalogue, EveryShippedDesignLoadsAndItsCardsFitTheirSheets) {
    TestApp app;
    // With false, the catalogue is only checked, so each design below is loaded explicitly.
    ASSERT_TRUE(CheckProductFile(*app.dm, false));
    QString error;
    const auto index = ReadCatalogueIndex(*app.dm, &error);
    ASSERT_TRUE(index) << error.toStdString();
    int vendors = 0, categories = 0, designs = 0;
    bool vendorSeen = false;
    // The selector tells a printable design by its position lying before the first
    // vendor's design count.
    qint32 firstVendorCount = 0;
    for (const PaperSource& s : index->sources)
        if (!firstVendorCount && s.source_code == QLatin1String("VEN"))
            firstVendorCount = s.count_position;
    // Only VEN and PYO sources are expected, and all PYO sources must come before the first VEN.
    // Each vendor must list at least 5 designs and each printable category at least 6.
    for (const PaperSource& s : index->sources) {
        const bool vendor = s.source_code == QLatin1String("VEN");
        ASSERT_TRUE(vendor || s.source_code == QLatin1String("PYO")) << s.source_name.toStdString();
        EXPECT_FALSE(!vendor && vendorSeen) << "printable categories come first";
        vendorSeen = vendorSeen || vendor;
        (vendor ? vendors : categories)++;
        EXPECT_GE(s.design_count, vendor ? 5 : 6) << s.source_name.toStdString();
        if (vendor) {
            EXPECT_TRUE(s.telephone.contains(QStringLiteral("555-01")));
        }
        // The design list read for a source must hold exactly the count its index entry gives.
        const auto list = ReadSourceDesigns(*app.dm, s, &error);
        ASSERT_TRUE(list) << error.toStdString();
        ASSERT_EQ(list->size(), s.design_count);
        for (const SourceDesign& sd : *list) {
            const std::string where = (s.source_name + " > " + sd.design_name).toStdString();
            choose(app, s.source_name, sd.design_name, sd.position);
            // Each design is loaded for real through the ensemble fields, so a record that lists
            // fine but doesn't parse as a design fails here.
            ASSERT_TRUE(LoadCurrentDesign(*app.dm)) << where;
            ASSERT_FALSE(app.dm->shell.PaperStockFailed) << where;
            const PaperDesign& d = app.dm->paper;
            EXPECT_EQ(d.source_code, s.source_code) << where;
            EXPECT_EQ(sd.position < firstVendorCount, !vendor) << where;
            ++designs;
            // Layouts 1 to 8 are checked unless empty or not offered. Only printable designs carry
            // artwork, and only in layouts 1 to 6. Layouts 5 and 6 have two areas and the rest
            // have one.
            for (int n = 1; n <= 8; ++n) {
                const Layout& l = d.layout(n);
                if (l.isEmpty() || l.notOffered())
                    continue;
                EXPECT_EQ(l.hasArtwork(), !vendor && n <= 6) << where << " layout " << n;
                const QRect sheet(0, 0, Twips::fromInches(l.sheet_width).count(),
                                  Twips::fromInches(l.sheet_height).count());
                // Every card must lie inside its sheet in twips, and there must be rows × columns
                // of them, so no shipped layout runs off the paper.
                const CardPlacement p = placeCards(l);
                EXPECT_EQ(p.cards.size(), l.rows * l.columns) << where << " layout " << n;
                for (const QRect& card : p.cards)
                    EXPECT_TRUE(sheet.contains(card)) << where << " layout " << n;
                EXPECT_EQ(l.area_count(), n == 5 || n == 6 ? 2 : 1) << where << " layout " << n;
            }
        }
    }
    EXPECT_GE(vendors, 3);
    EXPECT_GE(categories, 4);
    EXPECT_TRUE(app.ui.messages.empty());
    // At least 3 vendors of 5 designs and 4 categories of 6 designs make at least 39 designs, all
    // loaded without a single message.
    EXPECT_GE(designs, 3 * 5 + 4 * 6);
}

TEST(Catalogue, MasterEnsembleChoosesAShippedDesignWithEveryItemAssigned) {
    TestApp app;
    // The test expects that reading the ensemble config with FirstUseDate cleared leaves a shipped
    // PYO design chosen, which the second check, passing true, loads with no message.
    app.dm->config.FirstUseDate.clear();
    ASSERT_TRUE(CheckProductFile(*app.dm, false));
    ASSERT_TRUE(ReadEnsembleConfig(*app.dm));
    app.ui.clear();
    ASSERT_TRUE(CheckProductFile(*app.dm, true));
    EXPECT_FALSE(app.dm->shell.PaperStockFailed);
    EXPECT_EQ(app.dm->paper.source_code, QStringLiteral("PYO"));
    EXPECT_EQ(app.dm->shell.PaperStockName, app.dm->ensemble.design_name);
    // Items 0 to 9 must each name a layout the design offers and doesn't mark as not offered; item
    // 10 only has to be positive.
    for (int item = 0; item < 10; ++item) {
        const int n = app.dm->ensemble.item_layout[size_t(item)];
        EXPECT_TRUE(layoutsOffered(item, app.dm->paper).contains(n)) << item;
        EXPECT_FALSE(app.dm->paper.layout(n).notOffered()) << item;
    }
    EXPECT_GT(app.dm->ensemble.item_layout[10], 0);
    EXPECT_EQ(app.dm->paper.layout(7).layout_name.left(10), QStringLiteral("Place Card"));
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST(Catalogue, WrongProductNumberEndsTheApplication) {
    TestApp app;
    // The last argument sets the number the catalogue carries. With true, a wrong number ends the
    // program with a termination message that echoes it, rather than only failing the paper stock.
    app.write(kCatalogue, testCatalogue({testPrintableDesign()}, {}, nullptr, 123));
    EXPECT_FALSE(CheckProductFile(*app.dm, true));
    EXPECT_TRUE(app.ui.terminated());
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("INVALID ENSEMBLE FILE...  123"));
    EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("PROGRAM TERMINATION"));
}

TEST(Catalogue, UnreadableCatalogueFailsThePaperStock) {
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"three bytes", QByteArray("\x4c\xde\x08", 3)},
        {"header cut in a reserved text", testCatalogue({testPrintableDesign()}, {}).left(13)},
    };
    // Both catalogues break before any design is reached. With true, the check fails the paper
    // stock and titles the message with the ensemble's design name, but does not terminate.
    for (const auto& c : cases) {
        TestApp app;
        app.dm->ensemble.design_name = QStringLiteral("Golden Rings");
        app.write(kCatalogue, c.bytes);
        EXPECT_FALSE(CheckProductFile(*app.dm, true)) << c.what;
        EXPECT_FALSE(app.ui.terminated()) << c.what;
        ASSERT_GE(app.ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(app.ui.messages[0].text, QStringLiteral("Error Reading Product File"));
        EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("Golden Rings"));
        EXPECT_TRUE(app.dm->shell.PaperStockFailed) << c.what << ": no paper to print on";
    }
}

TEST(Catalogue, DesignThatLostItsCodeClearsTheItemLayoutsButNotTheProgram) {
    TestApp app;
    QVector<qint32> pos;
    QByteArray bytes = testCatalogue({testPrintableDesign()}, {testVendorDesign()}, &pos);
    // Positions are 1-based, so pos[1] - 1 is the offset of the vendor design's record, whose
    // first three bytes, its code, become XYZ.
    bytes.replace(pos[1] - 1, 3, "XYZ");
    app.write(kCatalogue, bytes);
    ASSERT_TRUE(CheckProductFile(*app.dm, false));
    choose(app, QStringLiteral("Larkspur Paper Atelier"), QStringLiteral("Pearl Border"), pos[1]);
    // All eleven item layouts are set so the test can see which ones the failure resets.
    app.dm->ensemble.item_layout = {1, 2, 3, 3, 4, 4, 5, 3, 4, 4, 2};
    app.dm->ensemble.source_index = 1;
    app.dm->ensemble.design_index = 4;

    // A record whose code no longer matches counts as a changed catalogue. Items 0 to 9 and both
    // indexes go back to 0 while item 10 keeps its 2, and the paper falls back to a PYO design
    // whose generic layouts are still loaded.
    EXPECT_FALSE(LoadCurrentDesign(*app.dm));
    EXPECT_TRUE(app.dm->shell.PaperStockFailed);
    EXPECT_EQ(app.dm->ensemble.item_layout, (std::array<int, 11>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(app.dm->ensemble.source_index, 0);
    EXPECT_EQ(app.dm->ensemble.design_index, 0);
    EXPECT_EQ(app.dm->paper.source_code, QStringLiteral("PYO")) << "the default design's code";
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text,
              QStringLiteral("The file containing your vendor paper selection\r\n"
                             "has changed. You must RESELECT your Ensemble paper\r\n"
                             "stock and reassign your desired paper layouts!"));
    EXPECT_EQ(app.ui.messages[0].title, failureTitle(QStringLiteral("Larkspur Paper Atelier"),
                                                     QStringLiteral("Pearl Border")));
    EXPECT_EQ(app.ui.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(app.dm->paper.layout(8).layout_name.left(8), QStringLiteral("Pew Card"))
        << "the generic layouts are still read";
}

TEST(Catalogue, PositionOfSomethingElseThatStartsWithACodeIsAChangedCatalogue) {
    TestApp app;
    QVector<qint32> pos;
    const QByteArray bytes = testCatalogue({testPrintableDesign()}, {testVendorDesign()}, &pos);
    app.write(kCatalogue, bytes);
    ASSERT_TRUE(CheckProductFile(*app.dm, false));
    // The vendor's source entry starts with "VEN" too, but it is no design record.
    const qsizetype entry = bytes.indexOf(QByteArray("VEN\x16\x00Larkspur", 13));
    ASSERT_GT(entry, 0);
    // The entry's 0-based offset plus one is its 1-based position. Starting with VEN is not
    // enough: the load must still treat this as a changed catalogue and clear items 0 to 9.
    choose(app, QStringLiteral("Larkspur Paper Atelier"), QStringLiteral("Pearl Border"),
           qint32(entry + 1));
    app.dm->ensemble.item_layout = {1, 2, 3, 3, 4, 4, 5, 3, 4, 4, 1};
    EXPECT_FALSE(LoadCurrentDesign(*app.dm));
    EXPECT_TRUE(app.dm->shell.PaperStockFailed);
    EXPECT_EQ(app.dm->ensemble.item_layout, (std::array<int, 11>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(Catalogue, DamagedDesignRecordsFailWithoutCrashing) {
    QVector<qint32> pos;
    const QByteArray good = testCatalogue({testPrintableDesign()}, {testVendorDesign()}, &pos);
    struct Case {
        const char* what;
        QByteArray bytes;
        qint32 position;
    } cases[] = {
        {"cut inside the vendor record", good.left(pos[1] + 40), pos[1]},
        {"position beyond the end", good, qint32(good.size() + 10)},
        {"position zero", good, 0},
        {"negative position", good, -5},
    };
    // Each case makes the record unreadable rather than changed: a cut record, or a position past
    // the end, zero or negative. The load must fail with exactly one titled message, leave
    // item_layout[0] as set, and leave layout 1 empty.
    for (const auto& c : cases) {
        TestApp app;
        app.write(kCatalogue, c.bytes);
        // The result is ignored because a cut catalogue may fail this check; the messages are
        // cleared so only the design load's are counted.
        CheckProductFile(*app.dm, false);
        app.ui.clear();
        choose(app, QStringLiteral("Larkspur Paper Atelier"), QStringLiteral("Pearl Border"),
               c.position);
        app.dm->ensemble.item_layout[0] = 1;
        EXPECT_FALSE(LoadCurrentDesign(*app.dm)) << c.what;
        EXPECT_TRUE(app.dm->shell.PaperStockFailed) << c.what;
        EXPECT_EQ(app.dm->ensemble.item_layout[0], 1) << c.what
                                                      << ": an unreadable record is "
                                                         "not a changed one";
        EXPECT_EQ(app.ui.countTitled(failureTitle(QStringLiteral("Larkspur Paper Atelier"),
                                                  QStringLiteral("Pearl Border"))),
                  1)
            << c.what;
        EXPECT_TRUE(app.dm->paper.layout(1).isEmpty()) << c.what << ": nothing stale to print on";
    }
}

TEST(Catalogue, IndexAndDesignListsStayInsideTheFile) {
    QVector<qint32> pos;
    const QByteArray good = testCatalogue({testPrintableDesign()}, {testVendorDesign()}, &pos);
    QString error;
    // The parse functions work on bytes in memory, without the app.
    const auto index = parseCatalogueIndex(good, &error);
    ASSERT_TRUE(index) << error.toStdString();
    ASSERT_EQ(index->sources.size(), 2);
    EXPECT_EQ(index->sources[1].city_state_zip, QStringLiteral("Brookhaven Falls, OR 97999"));
    const auto designs = parseSourceDesigns(good, index->sources[1], &error);
    ASSERT_TRUE(designs);
    ASSERT_EQ(designs->size(), 1);
    EXPECT_EQ((*designs)[0].position, pos[1]);
    // listText joins the design name and its description with one space.
    EXPECT_EQ((*designs)[0].listText(),
              QStringLiteral("Pearl Border Ivory card with a pearl shimmer border"));

    // Every truncation, and a design count far beyond the file, fail cleanly.
    for (qsizetype n = 0; n < pos[0]; ++n) {
        // Results are not checked: each prefix that ends before the first design must only parse
        // or fail, without reading past its end.
        const QByteArray cut = good.left(n);
        const auto i = parseCatalogueIndex(cut, &error);
        if (i)
            for (const auto& s : i->sources)
                parseSourceDesigns(cut, s, &error);
    }
    QByteArray huge = good;
    // count_position is 1-based, so count_position - 1 is the offset of the two count bytes
    // overwritten here. The index parser must reject the result and name the design count in its
    // error.
    huge.replace(index->sources[1].count_position - 1, 2, QByteArray("\xff\x7f", 2));
    EXPECT_FALSE(parseCatalogueIndex(huge, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("design count"))) << error.toStdString();
}

TEST(Catalogue, ADesignIsListedOnlyAtAnEntryOfSomeSourcesList) {
    QVector<qint32> pos;
    // Two printable designs and one vendor design: pos[0] and pos[1] belong to the first source,
    // pos[2] to the second.
    const QByteArray good =
        testCatalogue({testPrintableDesign(), testVendorDesign()}, {testVendorDesign()}, &pos);
    const auto index = parseCatalogueIndex(good, nullptr);
    ASSERT_TRUE(index);
    struct Case {
        const char* what;
        qint32 position;
        bool listed;
    } cases[] = {
        {"first design of the first source", pos[0], true},
        {"last design of the first source", pos[1], true},
        {"design of the second source", pos[2], true},
        {"the first source's entry, whose position the header holds",
         qint32(good.indexOf("PYO") + 1), false},
        {"the second source's entry",
         qint32(good.indexOf(QByteArray("VEN\x16\x00Larkspur", 13)) + 1), false},
        {"the second source's design count", index->sources[1].count_position, false},
    };
    for (const Case& c : cases) {
        QString error;
        // A position is listed only when it is an entry of some source's design list. Source
        // entries and count fields are not, even the first source's entry, whose position the
        // header holds.
        EXPECT_EQ(catalogueListsDesign(good, c.position, &error), std::optional<bool>(c.listed))
            << c.what << " " << error.toStdString();
    }

    // A broken index is no answer, and says why.
    for (qsizetype n = 0; n < index->sources[1].count_position + 2; ++n) {
        QString error;
        const auto listed = catalogueListsDesign(good.left(n), pos[0], &error);
        EXPECT_TRUE(listed ? !*listed : !error.isEmpty()) << n;
    }
}

TEST(Catalogue, SharedAndOverlappingDesignListsAreLookedUpInStepsWithTheFileSize) {
    // A careless lookup walks every source's list: sources times designs.
    qint32 design = 0;
    // steps counts the lookup's work. It must stay within twice the file's byte size, whether
    // every source lists the same design or the lists overlap.
    const QByteArray crowded = crowdedCatalogue(2000, 2000, &design);
    const QByteArray overlapping = overlappingCatalogue(4000);
    struct Case {
        const char* what;
        const QByteArray& bytes;
        qint32 position;
        bool listed;
    } cases[] = {
        {"every source lists the one design", crowded, design, true},
        {"every source lists another design", crowded, design - 4, false},
        {"overlapping lists holding the position", overlapping, 0x01010101, true},
        {"overlapping lists without it", overlapping, 0x0101, false},
    };
    for (const Case& c : cases) {
        QString error;
        qint64 steps = 0;
        EXPECT_EQ(catalogueListsDesign(c.bytes, c.position, &error, &steps),
                  std::optional<bool>(c.listed))
            << c.what << " " << error.toStdString();
        EXPECT_LE(steps, 2 * c.bytes.size()) << c.what;
    }
}

TEST(Catalogue, ACrowdedCatalogueStillLoadsItsDesign) {
    TestApp app;
    qint32 design = 0;
    // A catalogue built by crowdedCatalogue must still load through the app, with layout 1 equal
    // to the fixture's and no message.
    app.write(kCatalogue, crowdedCatalogue(300, 300, &design));
    ASSERT_TRUE(CheckProductFile(*app.dm, false));
    choose(app, QStringLiteral("Classic Wedding"), QStringLiteral("Golden Rings"), design);
    EXPECT_TRUE(LoadCurrentDesign(*app.dm));
    EXPECT_FALSE(app.dm->shell.PaperStockFailed);
    EXPECT_EQ(app.dm->paper.layout(1), testPrintableDesign().layout(1));
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST(Catalogue, AFailedDesignLoadKeepsTheReadersReason) {
    // The fixed changed-catalogue text. Every failed load here follows it with a blank line and
    // the reader's own reason.
    const QString given = QStringLiteral("The file containing your vendor paper selection\r\n"
                                         "has changed. You must RESELECT your Ensemble paper\r\n"
                                         "stock and reassign your desired paper layouts!");
    PaperDesign pathArt = testPrintableDesign();
    // An artwork name holding a path must be refused when the design is read.
    pathArt.layouts[1].artwork_file = QStringLiteral("../evil.wmf");
    QVector<qint32> pos;
    const QByteArray withPath = testCatalogue({pathArt}, {}, &pos);
    // nameAt is the 0-based offset where the name's field starts, so the reason's byte nameAt + 1
    // is 1-based.
    const qsizetype nameAt = withPath.indexOf(QByteArray("\x0b\x00../evil.wmf", 13));
    ASSERT_GT(nameAt, 0);
    const QByteArray good = testCatalogue({testPrintableDesign()}, {testVendorDesign()}, &pos);

    struct Case {
        const char* what;
        QByteArray bytes;
        qint32 position;
        QString reason;
    } cases[] = {
        {"artwork name with a path", withPath, pos[0],
         QStringLiteral("Invalid file name (artwork file at byte %1)").arg(nameAt + 1)},
        {"position beyond the end", good, qint32(good.size() + 10),
         QStringLiteral("Bad record position %1 (design record)").arg(good.size() + 10)},
        {"record cut after its code", good.left(pos[1] + 2), pos[1],
         QStringLiteral("Input past end of file (design name at byte %1)").arg(pos[1] + 3)},
        {"code cut", good.left(pos[1] + 1), pos[1],
         QStringLiteral("Input past end of file (design record at byte %1)").arg(pos[1])},
        {"no catalogue", QByteArray(), pos[0], QStringLiteral("File not found")},
    };
    // The reasons give 1-based byte numbers. If pos[1] were 100, the code would fill bytes 100 to
    // 102. left(102) keeps the code whole, so the name is missing at byte 103; left(101) cuts the
    // code, reported at the record's byte 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        // With no bytes the catalogue file is removed, giving the File not found case.
        if (c.bytes.isEmpty())
            QFile::remove(app.path(kCatalogue));
        else
            app.write(kCatalogue, c.bytes);
        choose(app, QStringLiteral("Classic Wedding"), QStringLiteral("Golden Rings"), c.position);
        EXPECT_FALSE(LoadCurrentDesign(*app.dm));
        EXPECT_TRUE(app.dm->shell.PaperStockFailed);
        ASSERT_EQ(app.ui.countTitled(failureTitle(QStringLiteral("Classic Wedding"),
                                                  QStringLiteral("Golden Rings"))),
                  1);
        // The assertion above guarantees one matching title, so this scan stops before running off
        // the messages.
        const auto* m = app.ui.messages.data();
        while (!m->title.startsWith(QStringLiteral("Error Reading Product File for")))
            ++m;
        EXPECT_EQ(m->text.toStdString(),
                  (given + QStringLiteral("\r\n\r\n") + c.reason).toStdString());
    }

    // The custom paper's reader says why too.
    TestApp app;
    // This source and design name load the custom paper file instead of the catalogue. With no
    // such file, the failure shows the same fixed text followed by File not found.
    app.dm->ensemble.source_name = QStringLiteral("Custom Paper Stock");
    app.dm->ensemble.design_name = QStringLiteral("CUSTOM");
    EXPECT_FALSE(LoadCurrentDesign(*app.dm));
    ASSERT_GE(app.ui.messages.size(), 1u);
    EXPECT_EQ(app.ui.messages[0].text.toStdString(),
              (given + QStringLiteral("\r\n\r\nFile not found")).toStdString());
}

TEST(CustomPaper, WrittenFileLoadsAsTheCurrentDesign) {
    TestApp app;
    PaperDesign custom = testPrintableDesign();
    custom.source_code = QStringLiteral("CUS");
    custom.design_name = QStringLiteral("CUSTOM");
    custom.picture_file = QStringLiteral("BLANK.WMF");
    custom.layouts[1].artwork_file = QStringLiteral("PYOWED02P.wmf");
    ASSERT_TRUE(WriteCustomPaper(*app.dm, custom, nullptr));
    app.dm->ensemble.source_name = QStringLiteral("Custom Paper Stock");
    app.dm->ensemble.design_name = QStringLiteral("CUSTOM");
    app.dm->ensemble.design_position = 77;
    // Loading custom paper sets design_position to 1, whatever it was before (here 77).
    ASSERT_TRUE(LoadCurrentDesign(*app.dm));
    EXPECT_EQ(app.dm->ensemble.design_position, 1);
    // Artwork names without a path are kept as written.
    EXPECT_EQ(app.dm->paper.layout(2).artwork_file, QStringLiteral("PYOWED02P.wmf"));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(app.dm->paper.layout(n), custom.layout(n)) << n;
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST(CustomPaper, FileWithAnotherCodeIsReadAsTheCustomPaperItIs) {
    TestApp app;
    PaperDesign custom = testVendorDesign(); // a vendor design saved with artwork blocks
    ASSERT_TRUE(WriteCustomPaper(*app.dm, custom, nullptr));
    // A source name of CUSTOM PAPER also selects the custom file, and that load reports the code
    // CUS even though the file holds VEN.
    app.dm->ensemble.source_name = QStringLiteral("CUSTOM PAPER");
    ASSERT_TRUE(LoadCurrentDesign(*app.dm));
    EXPECT_EQ(app.dm->paper.source_code, QStringLiteral("CUS"));
    EXPECT_EQ(app.dm->paper.layout(1), custom.layout(1));

    // ReadCustomPaper reads it whatever the code says, and keeps the code.
    ASSERT_TRUE(ReadCustomPaper(*app.dm));
    EXPECT_EQ(app.dm->paper.source_code, QStringLiteral("VEN"));
}

TEST(CustomPaper, DamagedOrMissingFileIsTold) {
    PaperDesign custom = testPrintableDesign();
    custom.source_code = QStringLiteral("CUS");
    const QByteArray good = serializeCustomPaper(custom);
    for (const QByteArray& bytes :
         {good.left(good.size() / 2), QByteArray("garbage"), QByteArray()}) {
        TestApp app;
        app.write(QStringLiteral("data/U01.000"), bytes);
        EXPECT_FALSE(ReadCustomPaper(*app.dm));
        ASSERT_EQ(app.ui.messages.size(), 1u);
        EXPECT_EQ(app.ui.messages[0].title, QStringLiteral("Error Reading Custom Paper File"));
        EXPECT_EQ(app.ui.messages[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(app.ui.messages[0].text.startsWith(QStringLiteral("Input past end of file")))
            << app.ui.messages[0].text.toStdString();

        app.ui.clear();
        app.dm->ensemble.source_name = QStringLiteral("Custom Paper Stock");
        // A custom file that can't be read also fails the paper stock when it is loaded as the
        // current design.
        EXPECT_FALSE(LoadCurrentDesign(*app.dm));
        EXPECT_TRUE(app.dm->shell.PaperStockFailed);
    }
    TestApp app;
    // A fresh app has no custom file, so the reason is File not found alone.
    EXPECT_FALSE(ReadCustomPaper(*app.dm));
    EXPECT_EQ(app.ui.messages.at(0).text, QStringLiteral("File not found"));
}
