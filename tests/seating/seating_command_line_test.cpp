// Seating and the seating printouts from the command line, read back from the PDF.
#include "guests/guest_file.h"
#include "paper/ensemble_config.h"
#include "pdf_text.h"
#include "qstring_print.h"
#include "seating/seating_file.h"
#include "seating_fixtures.h"
#include "state/shell/command_line.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <map>
#include <QFile>
#include <QTextStream>

namespace {

// status starts at -1 and is replaced by the value runCommandLine returns, so a test that asserts
// on it without a run sees neither 0, 1 nor 2; out and err collect whatever the command writes to
// its two streams.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Each test gets its own TestApp, prepared by prepareWeddingStart before the test body runs.
// guests and plan write the files the command reads, run executes it against that folder, and
// savedGuests reads back the guest file the command may have rewritten, so the usual order is
// write, run, read back.
struct SeatingCommandLine : ::testing::Test {
    TestApp app;

    void SetUp() override { app.prepareWeddingStart(); }

    // Overwrites data/G01.000 in the test folder, so it must come before run for the command to
    // see these records.
    void guests(const std::vector<GuestRecord>& records) {
        app.write(QStringLiteral("data/G01.000"), formatGuestFile(records).toUtf8());
    }
    void plan(const SeatingPlan& p) {
        app.write(QStringLiteral("data/T01.000"), formatSeatingFile(p).toUtf8());
    }
    std::vector<GuestRecord> savedGuests() const {
        // Parses the file as it stands on disk after the run, so it reflects only what the command
        // wrote.
        return parseGuestFile(QString::fromUtf8(app.read(QStringLiteral("data/G01.000")))).records;
    }
    // The program name is put in front as the first argument and --folder is appended, so every
    // command works on this test's folder and never on a default one.
    Outcome run(QStringList args) {
        args.prepend(QStringLiteral("orvella"));
        args << QStringLiteral("--folder") << app.dir.path();
        Outcome o;
        QTextStream out(&o.out);
        QTextStream err(&o.err);
        // Built app folder first, then the user and share subfolders of the test folder.
        const CommandLineFolders folders{builtAppDir(), app.path(QStringLiteral("user")),
                                         app.path(QStringLiteral("share"))};
        o.status = runCommandLine(args, folders, out, err);
        return o;
    }
};

// Sixteen guests with distinct last names, in households of one to three.
std::vector<GuestRecord> party() {
    const char* names[] = {"Ames", "Bell", "Cole", "Dean", "Eck",  "Fox",  "Gray",  "Hart",
                           "Ives", "Jory", "Kemp", "Lund", "Moss", "Nash", "Oakes", "Pike"};
    std::vector<GuestRecord> out;
    for (int i = 0; i < 16; ++i)
        out.push_back(guest("Mr.", names[i], 1 + i % 3));
    return out; // 31 people
}

// count tables, all with the same number of seats, in the order addTable numbers them.
SeatingPlan tables(int count, int seats) {
    SeatingPlan p;
    for (int i = 0; i < count; ++i)
        p.addTable(seats);
    return p;
}

TEST_F(SeatingCommandLine, SeatsEveryGuestAndWritesTheTableNumbers) {
    guests(party());
    // Four tables of 8 give 32 seats for 31 people, so one seat is left spare.
    SeatingPlan p = tables(4, 8);
    // Ames is index 0 and Pike index 15, which the check on saved[0] and saved[15] below relies
    // on; Bell and Cole are indices 1 and 2.
    p.addWish(WishKind::Together, QStringLiteral("Mr. Ames"), QStringLiteral("Mr. Pike"));
    p.addWish(WishKind::Apart, QStringLiteral("Mr. Bell"), QStringLiteral("Mr. Cole"));
    plan(p);
    const Outcome o = run({QStringLiteral("--seat")});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_EQ(o.out, QStringLiteral("seated 16 guest entries (31 people) at 4 tables; 1 of 1 "
                                    "sit-together wishes met\n"));
    const std::vector<GuestRecord> saved = savedGuests();
    ASSERT_EQ(saved.size(), 16u);
    // Adds up attending_event per table number, so a table's load counts people, not guest
    // entries.
    std::map<QString, int> load;
    for (const GuestRecord& g : saved)
        load[g.table_nr] += g.attending_event;
    for (const auto& [table, people] : load) {
        EXPECT_TRUE(table == u"1" || table == u"2" || table == u"3" || table == u"4")
            << table.toStdString();
        EXPECT_LE(people, 8) << "table " << table.toStdString();
    }
    EXPECT_EQ(saved[0].table_nr, saved[15].table_nr);
    EXPECT_NE(saved[1].table_nr, saved[2].table_nr);
}

// Cole, Fox, Ives and Lund are indices 2, 5, 8 and 11, so each is a household of 3 (1 + i % 3 =
// 3), and the 12 people fixed to table 3 cannot fit its 8 seats.
TEST_F(SeatingCommandLine, NoSeatingSaysWhichWishesConflictAndChangesNothing) {
    std::vector<GuestRecord> g = party();
    guests(g);
    SeatingPlan p = tables(4, 8);
    p.setFixed(QStringLiteral("Mr. Cole"), 3);
    p.setFixed(QStringLiteral("Mr. Fox"), 3);
    p.setFixed(QStringLiteral("Mr. Ives"), 3);
    p.setFixed(QStringLiteral("Mr. Lund"), 3);
    plan(p);
    // Captured before the run so the comparison at the end proves the guest file is byte for byte
    // untouched after the failed seating.
    const QByteArray before = app.read(QStringLiteral("data/G01.000"));
    const Outcome o = run({QStringLiteral("--seat")});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.out.isEmpty());
    EXPECT_TRUE(o.err.contains(QStringLiteral("Table 3 has 8 seats but the Cole household, the Fox "
                                              "household, the Ives household and the Lund "
                                              "household, fixed to it, need 12.")))
        << o.err.toStdString();
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), before);
}

// Each argument list on its own must end with status 2, the status these two combinations get from
// the command line.
TEST_F(SeatingCommandLine, SeatOptionsThatMakeNoSense) {
    for (const QStringList& args :
         {QStringList{QStringLiteral("--afresh")},
          QStringList{QStringLiteral("--seat"), QStringLiteral("--export"),
                      QStringLiteral("escort-list")}}) {
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 2) << args.join(u' ').toStdString();
    }
}

// One "Table N" heading found on a page: x is the heading's horizontal middle, y its top, and
// number the word that follows "Table".
struct Header {
    int page;
    double x;
    double y;
    QString number;
};

// "Table" followed by its number on the same line: the table headings of a printout.
std::vector<Header> tableHeadings(const PdfText& text) {
    std::vector<Header> out;
    for (qsizetype i = 0; i + 1 < text.words.size(); ++i) {
        const PdfWord& w = text.words[i];
        const PdfWord& n = text.words[i + 1];
        if (w.text == u"Table" && n.page == w.page && qAbs(n.box.top() - w.box.top()) < 2)
            out.push_back({w.page, (w.box.left() + n.box.right()) / 2, w.box.top(), n.text});
    }
    return out;
}

TEST_F(SeatingCommandLine, PrintoutsShowEverySeatedGuestOnceAtTheirTable) {
    std::vector<GuestRecord> g = party();
    // Tables are handed out in turn, 1, 2, 3, 4, 1, ...; with ten seats a table gets at most
    // 1+2+3+1 = 7 people.
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i].table_nr = QString::number(1 + int(i) % 4);
    // Dean is index 3, so table 4 keeps only the other guests given it.
    g[3].table_nr.clear(); // Dean is not seated: on neither list
    guests(g);
    plan(tables(4, 10));
    const QString chart = app.path(QStringLiteral("chart.pdf"));
    const QString escort = app.path(QStringLiteral("escort.pdf"));
    const QString cards = app.path(QStringLiteral("cards.pdf"));
    // The three printouts come from separate runs on the same guest list and plan.
    for (const auto& [kind, file] : {std::pair{QStringLiteral("seating-chart"), chart},
                                     std::pair{QStringLiteral("escort-list"), escort},
                                     std::pair{QStringLiteral("table-cards"), cards}}) {
        const Outcome o = run({QStringLiteral("--export"), kind, QStringLiteral("--output"), file});
        ASSERT_EQ(o.status, 0) << kind.toStdString() << ": " << o.err.toStdString();
    }
    const PdfText c = readPdfText(chart);
    const PdfText e = readPdfText(escort);
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    ASSERT_TRUE(e.error.isEmpty()) << e.error.toStdString();
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_EQ(e.pageCount(), 1);
    const std::vector<Header> headings = tableHeadings(c);
    // Exactly four headings means no other "Table" plus word pair on the chart sits on one line.
    ASSERT_EQ(headings.size(), 4u);
    for (std::size_t i = 0; i < g.size(); ++i) {
        SCOPED_TRACE(g[i].last_name.toStdString());
        const QList<PdfWord> onChart = c.find(g[i].last_name);
        const QList<PdfWord> onList = e.find(g[i].last_name);
        if (g[i].table_nr.isEmpty()) {
            EXPECT_TRUE(onChart.isEmpty());
            EXPECT_TRUE(onList.isEmpty());
            continue;
        }
        ASSERT_EQ(onChart.size(), 1);
        ASSERT_EQ(onList.size(), 1);
        // On the chart: under its table's heading, in the same column.
        const PdfWord& name = onChart.front();
        // Keeps the heading that lies above the name (smaller top), within 90 points of the name's
        // centre horizontally, and lowest among such; that is the nearest heading over the name's
        // column.
        const Header* above = nullptr;
        for (const Header& h : headings)
            if (h.y < name.box.top() && qAbs(h.x - name.box.center().x()) < 90 &&
                (!above || h.y > above->y))
                above = &h;
        ASSERT_NE(above, nullptr);
        EXPECT_EQ(above->number, g[i].table_nr);
        // On the escort list: its table next on the same line ("Table 3" after the leaders).
        const PdfWord& entry = onList.front();
        qsizetype table = -1;
        // Picks, on the entry's line and to the right of the name, the "Table" word furthest left,
        // then reads its number from the following word.
        for (qsizetype k = 0; k + 1 < e.words.size(); ++k) {
            const PdfWord& w = e.words[k];
            if (w.page == entry.page && qAbs(w.box.top() - entry.box.top()) < 2 &&
                w.text == u"Table" && w.box.left() > entry.box.left() &&
                (table < 0 || w.box.left() < e.words[table].box.left()))
                table = k;
        }
        ASSERT_GE(table, 0);
        EXPECT_EQ(e.words[table + 1].text, g[i].table_nr);
    }
    const PdfText t = readPdfText(cards);
    // Each table number has to appear exactly twice on the cards, so no other text on them may
    // contain these digits as words.
    for (int table = 1; table <= 4; ++table)
        EXPECT_EQ(t.find(QString::number(table)).size(), 2) << "both faces of card " << table;
}

// Table cards go on the ensemble's place card paper, four tent cards to the sheet with
// the design's frame; without place card paper, one plain folding card to a Letter sheet.
TEST_F(SeatingCommandLine, TableCardsOnThePlaceCardPaperOrPlain) {
    std::vector<GuestRecord> g = party();
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i].table_nr = QString::number(1 + int(i) % 5);
    guests(g);
    SeatingPlan p = tables(5, 10);
    // Index 4 is the fifth table, number 5; the cards must show its name and, below it, its
    // number.
    p.tables[4].name = QStringLiteral("Garden Room");
    plan(p);
    struct Case {
        const char* paper;
        bool placeCardPaper;
        int sheets;
        QSizeF sheetSize;
    } cases[] = {{"place card paper", true, 2, {612, 792}}, {"plain", false, 5, {792, 612}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        // The configuration is read afresh from 581204.C01 for each case, so the plain case's
        // change does not carry over and the paper case writes it unchanged.
        auto config =
            parseEnsembleConfig(QString::fromLatin1(app.read(QStringLiteral("581204.C01"))));
        ASSERT_TRUE(config);
        // The plain case zeroes entry 6 of item_layout before the configuration is written to
        // data/C01.000.
        if (!c.placeCardPaper)
            config->item_layout[6] = 0;
        app.write(QStringLiteral("data/C01.000"), serializeEnsembleConfig(*config).toLatin1());
        const QString file = app.path(QStringLiteral("cards.pdf"));
        // Removed first so that the file read below can only come from this run.
        QFile::remove(file);
        const Outcome o = run({QStringLiteral("--export"), QStringLiteral("table-cards"),
                               QStringLiteral("--output"), file});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_TRUE(o.out.contains(QStringLiteral("the table cards on %1 sheets").arg(c.sheets)))
            << o.out.toStdString();
        const PdfText t = readPdfText(file);
        ASSERT_EQ(t.pageCount(), c.sheets);
        EXPECT_EQ(t.pageSizes.front(), c.sheetSize);
        // Each table on both faces of its card, both faces on one sheet.
        for (const QString& label : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                     QStringLiteral("4"), QStringLiteral("Garden")}) {
            const QList<PdfWord> faces = t.find(label);
            ASSERT_EQ(faces.size(), 2) << label.toStdString();
            EXPECT_EQ(faces[0].page, faces[1].page);
        }
        // "5" is not among the labels above; it is the number printed below "Garden Room" on both
        // faces.
        EXPECT_EQ(t.find(QStringLiteral("5")).size(), 2) << "the named table's number below it";
    }
}

} // namespace

namespace {

// The chart tiled on Letter stands, once its pieces are put together, where the poster's
// own chart stands.
TEST_F(SeatingCommandLine, TiledChartPutTogetherIsThePoster) {
    std::vector<GuestRecord> g = party();
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i].table_nr = QString::number(1 + int(i) % 4);
    guests(g);
    SeatingPlan p = tables(4, 10);
    const QString poster = app.path(QStringLiteral("poster.pdf"));
    const QString tiled = app.path(QStringLiteral("tiled.pdf"));
    for (const auto& [paper, file] :
         {std::pair{ChartPaper::Tabloid, poster}, std::pair{ChartPaper::TabloidTiled, tiled}}) {
        // The same plan is written again with each paper before its export, so the two charts
        // differ only in paper.
        p.chartPaper = paper;
        plan(p);
        const Outcome o = run({QStringLiteral("--export"), QStringLiteral("seating-chart"),
                               QStringLiteral("--output"), file});
        ASSERT_EQ(o.status, 0) << o.err.toStdString();
    }
    const PdfText whole = readPdfText(poster);
    const PdfText pieces = readPdfText(tiled);
    ASSERT_TRUE(pieces.error.isEmpty()) << pieces.error.toStdString();
    // Four Letter pages: the two by two pieces of the Tabloid sheet.
    ASSERT_EQ(pieces.pageCount(), 4);
    for (const QSizeF& size : pieces.pageSizes)
        EXPECT_EQ(size, QSizeF(612, 792));
    // Tabloid in two by two pieces of 5.5 x 8.5 in, each centred on its sheet.
    const auto onPoster = [](const PdfWord& w) {
        const int k = w.page - 1;
        return w.box.topLeft() - QPointF(108, 90) + QPointF(396 * (k % 2), 612 * (k / 2));
    };
    for (const GuestRecord& guest : g) {
        SCOPED_TRACE(guest.last_name.toStdString());
        const std::optional<PdfWord> there = whole.word(guest.last_name);
        ASSERT_TRUE(there);
        const QList<PdfWord> found = pieces.find(guest.last_name);
        ASSERT_FALSE(found.isEmpty());
        // A name near a seam can appear on more than one piece; every copy must map to the
        // poster's position within a point.
        for (const PdfWord& w : found) {
            EXPECT_NEAR(onPoster(w).x(), there->box.left(), 1.0);
            EXPECT_NEAR(onPoster(w).y(), there->box.top(), 1.0);
        }
    }
}

} // namespace

namespace {

// Place cards in table order come off table by table, whatever the guest list's order.
TEST_F(SeatingCommandLine, PlaceCardsByTableComeTableByTable) {
    std::vector<GuestRecord> g = party();
    g.resize(8);
    // Tables are given out of order: table 1 holds Bell, Eck and Hart, table 2 Cole, Dean and
    // Gray, table 3 Ames and Fox, which gives the expected order below when guests keep list order
    // within a table.
    const char* tablesOf[] = {"3", "1", "2", "2", "1", "3", "2", "1"};
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i].table_nr = QString::fromLatin1(tablesOf[i]);
    guests(g);
    const QString file = app.path(QStringLiteral("places.pdf"));
    const Outcome o = run({QStringLiteral("--export"), QStringLiteral("place-cards-by-table"),
                           QStringLiteral("--output"), file});
    ASSERT_EQ(o.status, 0) << o.err.toStdString();
    const PdfText t = readPdfText(file);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    // Each card's first appearance, sheet by sheet, row by row, left to right.
    struct At {
        int page;
        double y, x;
        QString name;
    };
    std::vector<At> seen;
    for (const GuestRecord& guest : g)
        for (const PdfWord& w : t.find(guest.last_name))
            seen.push_back({w.page, std::round(w.box.top() / 36), w.box.left(), w.text});
    std::sort(seen.begin(), seen.end(), [](const At& a, const At& b) {
        return std::tie(a.page, a.y, a.x) < std::tie(b.page, b.y, b.x);
    });
    QStringList order;
    // Only the first sighting of each name counts, so a card's name appearing twice does not
    // change the order.
    for (const At& a : seen)
        if (!order.contains(a.name))
            order << a.name;
    EXPECT_EQ(order, (QStringList{"Bell", "Eck", "Hart", "Cole", "Dean", "Gray", "Ames", "Fox"}));
}

} // namespace
