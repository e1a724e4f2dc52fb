/*
 * Runs Startup_Load against a TestApp folder and checks how the chosen paper stock is loaded. The
 * checks cover the messages shown, the PaperStockFailed flag and name, the eleven item buttons'
 * enabled and visible states, and the event's ensemble file under data. installTypes writes the
 * event type list and config; chooseShipped then points the ensemble at a design found in the
 * shipped catalogue, and a test may break that choice before startup. The order is fixed: files
 * and config first, then Startup_Load, then checks on app.dm and app.ui.
 */
#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "shell/config.h"
#include "state/config_store.h"
#include "state/ensemble_buttons.h"
#include "state/paper/paper_startup.h"
#include "state/paper/paper_store.h"
#include "state/shell/main_actions.h"
#include "state/shell/startup.h"

#include "event_type_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// A first start leaves FirstUseDate unset, and otherwise it is filled. The first two tests differ
// only in this, which separates a new installation from an existing one whose ensemble file is
// gone.
void installTypes(TestApp& app, bool firstStart) {
    app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding()}));
    app.write(QStringLiteral("581204.html"), "<html></html>");
    Config c;
    c.EventTypeNumber = 1;
    if (!firstStart)
        c.FirstUseDate = QStringLiteral("01/02/2026");
    Config_Put(c, app.dm->folder);
}

// Chooses a shipped design by name into the event's ensemble file.
void chooseShipped(TestApp& app, const QString& source, const QString& design,
                   std::array<int, 11> layouts) {
    // Walks the index's sources, then that source's designs, matching both by name; the design's
    // catalogue position is what the ensemble file records. A failed ASSERT here ends only this
    // helper, and FAIL is reached only when no name matched.
    QString error;
    const auto index = ReadCatalogueIndex(*app.dm, &error);
    ASSERT_TRUE(index);
    for (const auto& s : index->sources) {
        if (s.source_name != source)
            continue;
        const auto designs = ReadSourceDesigns(*app.dm, s, &error);
        ASSERT_TRUE(designs);
        for (const auto& d : *designs) {
            if (d.design_name != design)
                continue;
            app.dm->config.EventTypeNumber = 1;
            app.dm->ensemble.source_name = source;
            app.dm->ensemble.design_name = design;
            app.dm->ensemble.design_position = d.position;
            // layouts holds one layout slot number per item button, and 0 gives an item no layout.
            app.dm->ensemble.item_layout = layouts;
            ASSERT_TRUE(WriteEnsembleConfig(*app.dm));
            return;
        }
    }
    FAIL() << "no shipped design " << design.toStdString();
}
} // namespace

TEST(PaperStartup, NewInstallationLoadsTheDefaultPaperQuietly) {
    TestApp app;
    installTypes(app, true);
    // With no ensemble file yet, the event's file under data must come out byte-identical to the
    // installed master 581204.C01.
    Startup_Load(*app.dm, QString());
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_FALSE(app.dm->shell.PaperStockFailed);
    EXPECT_EQ(app.dm->shell.PaperStockName, QStringLiteral("Fine Rule"));
    EXPECT_EQ(mainTitleWithPaper(app.dm->shell.PaperStockName),
              QStringLiteral("Tessavo's Orvella using Paper Stock Fine Rule"));
    EXPECT_EQ(app.read(QStringLiteral("data/C01.000")), app.read(QStringLiteral("581204.C01")));
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(app.dm->shell.buttons.doit[size_t(i)].enabled) << i;

    // Button numbers and CurrentLayout values need not agree: pressing 6 gives 6, but pressing 10
    // gives 1.
    EnsembleButton_Press(*app.dm, 6);
    EXPECT_EQ(app.dm->shell.CurrentLayout, 6) << "place cards on the default tent, Tent 2";
    EnsembleButton_Press(*app.dm, 10);
    EXPECT_EQ(app.dm->shell.CurrentLayout, 1);
}

TEST(PaperStartup, LostEnsembleFileOfAnExistingInstallationIsRestoredWithBothMessages) {
    TestApp app;
    // Unlike the new installation, FirstUseDate is set, and that alone brings both messages while
    // the paper still loads.
    installTypes(app, false);
    Startup_Load(*app.dm, QString());
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Missing C.000")), 1);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Critical Backup File Found")), 1);
    EXPECT_FALSE(app.dm->shell.PaperStockFailed);
}

TEST(PaperStartup, FailedPaperDisablesAllElevenButtons) {
    TestApp app;
    installTypes(app, false);
    chooseShipped(app, QStringLiteral("Classic Wedding"), QStringLiteral("Golden Rings"),
                  {1, 2, 3, 3, 4, 4, 5, 3, 4, 4, 2});
    // The design's position no longer holds a design.
    app.dm->ensemble.design_position = 3;
    ASSERT_TRUE(WriteEnsembleConfig(*app.dm));
    Startup_Load(*app.dm, QString());
    // A failed read gives two messages, the error titled with source and design and the chooser
    // prompt, each exactly once.
    EXPECT_TRUE(app.dm->shell.PaperStockFailed);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("Error Reading Product File for Classic Wedding > "
                                                "Golden Rings")),
              1);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("SELECT YOUR ENSEMBLE PAPER STOCK AND LAYOUTS")),
              1);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(app.dm->shell.buttons.doit[size_t(i)].enabled) << i;
    EXPECT_TRUE(app.dm->shell.PaperStockName.isEmpty()) << "the title names no failed paper";
}

TEST(PaperStartup, ItemsOnLayoutNoneOrWithoutLayoutStayDisabled) {
    TestApp app;
    installTypes(app, false);
    // Dove of Peace offers no second invitation: its slot 2 is "None".
    chooseShipped(app, QStringLiteral("Remembrance"), QStringLiteral("Dove of Peace"),
                  {1, 2, 3, 0, 4, 4, 7, 3, 4, 4, 2});
    Startup_Load(*app.dm, QString());
    ASSERT_FALSE(app.dm->shell.PaperStockFailed);
    ASSERT_EQ(app.dm->paper.layout(2).layout_name, QStringLiteral("None"));
    const auto& doit = app.dm->shell.buttons.doit;
    EXPECT_TRUE(doit[0].enabled);
    EXPECT_FALSE(doit[1].enabled) << "layout None";
    EXPECT_TRUE(doit[1].visible);
    EXPECT_FALSE(doit[3].enabled) << "no layout";
    EXPECT_TRUE(doit[6].enabled) << "the generic place card";
    EXPECT_TRUE(doit[10].enabled);
}

TEST(PaperStartup, FailedPaperStillShowsTheEventTypesButtons) {
    TestApp app;
    app.write(QStringLiteral("581204.ldr"), testTypeList({testWedding(), testSympathy()}));
    app.write(QStringLiteral("581204.html"), "<html></html>");
    Config c;
    // Event type 4 is the sympathy type in the written list, and removing 581204.ppr makes the
    // paper fail.
    c.EventTypeNumber = 4;
    c.FirstUseDate = QStringLiteral("01/02/2026");
    Config_Put(c, app.dm->folder);
    QFile::remove(app.path(QStringLiteral("581204.ppr")));
    Startup_Load(*app.dm, QString());
    ASSERT_TRUE(app.dm->shell.PaperStockFailed);
    // A paper failure does not end the application: captions and visibility still come from the
    // event type, and only enabled is cleared.
    EXPECT_FALSE(app.ui.terminated());
    const auto& doit = app.dm->shell.buttons.doit;
    EXPECT_FALSE(doit[0].visible) << "sympathy has no invitations";
    EXPECT_EQ(doit[4].caption, QStringLiteral("Name Cards"));
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(doit[size_t(i)].enabled) << i;
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("SELECT YOUR ENSEMBLE PAPER STOCK AND LAYOUTS")),
              1);
}

TEST(PaperStartup, ANewEventStartsOnItsTypesStationeryFaceAndAChosenFontIsKept) {
    TestApp app;
    app.installBuilt(QStringLiteral("lettering.json"));
    // The master is read before startup so it can be compared afterwards with what startup wrote.
    const QByteArray master = app.read(QStringLiteral("581204.C01"));
    installTypes(app, true);
    Startup_Load(*app.dm, QString());
    EXPECT_TRUE(app.ui.messages.empty());
    // StationeryFaces_Read gives the faces list installed from lettering.json; defaultFor takes
    // the event type code, here 01.
    const StationeryFaces faces = StationeryFaces_Read(*app.dm);
    const StationeryFace* wedding = faces.defaultFor(QStringLiteral("01"));
    ASSERT_NE(wedding, nullptr) << "the built list gives the wedding a face";
    auto started = parseEnsembleConfig(QString::fromUtf8(app.read(QStringLiteral("data/C01.000"))));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->font_name, wedding->family);
    EXPECT_EQ(started->font_italic, wedding->italic);
    // Only the lettering differs from the master copy, which stays as installed.
    auto fromMaster = parseEnsembleConfig(QString::fromUtf8(master));
    ASSERT_TRUE(fromMaster);
    // Copying the three font fields across makes the comparison cover every other ensemble field.
    fromMaster->font_name = started->font_name;
    fromMaster->font_bold = started->font_bold;
    fromMaster->font_italic = started->font_italic;
    EXPECT_EQ(*started, *fromMaster);
    EXPECT_EQ(app.read(QStringLiteral("581204.C01")), master);

    // The user's own choice is the event's from then on.
    app.dm->ensemble.font_name = QStringLiteral("Arial");
    app.dm->ensemble.font_italic = false;
    ASSERT_TRUE(WriteEnsembleConfig(*app.dm));
    const QByteArray chosen = app.read(QStringLiteral("data/C01.000"));
    // A second TestApp stands for a later run: the same built faces, an existing installation, and
    // the saved file put back under data.
    TestApp again;
    again.installBuilt(QStringLiteral("lettering.json"));
    installTypes(again, false);
    again.write(QStringLiteral("data/C01.000"), chosen);
    Startup_Load(*again.dm, QString());
    EXPECT_EQ(again.dm->ensemble.font_name, QStringLiteral("Arial"));
    // Startup must not rewrite a font the user chose, even one that is not the type's default
    // face.
    EXPECT_EQ(again.read(QStringLiteral("data/C01.000")), chosen);
}
