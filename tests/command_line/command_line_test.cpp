// The program without a window: printouts to PDF, guest lists from CSV files, and a clear
// message with a non-zero status for everything that cannot be done.
#include "guests/guest_file.h"
#include "pdf_text.h"
#include "platform/single_instance.h"
#include "qstring_print.h"
#include "state/shell/command_line.h"
#include "state/shell/export_kinds.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// A wedding folder whose event 01.000 has the given guests.
struct CommandLine : ::testing::Test {
    TestApp app;

    void SetUp() override { app.prepareWeddingStart(); }

    void guests(const std::vector<GuestRecord>& records) {
        app.write(QStringLiteral("data/G01.000"), formatGuestFile(records).toLatin1());
    }
    QString csv(const QString& name, const QByteArray& bytes) {
        app.write(name, bytes);
        return app.path(name);
    }
    Outcome run(QStringList args) {
        args.prepend(QStringLiteral("orvella"));
        if (!args.contains(QStringLiteral("--help")) && !args.contains(QStringLiteral("--folder")))
            args << QStringLiteral("--folder") << app.dir.path();
        Outcome o;
        QTextStream out(&o.out);
        QTextStream err(&o.err);
        const CommandLineFolders folders{builtAppDir(), app.path(QStringLiteral("user")),
                                         app.path(QStringLiteral("share"))};
        o.status = runCommandLine(args, folders, out, err);
        return o;
    }
    QString pdf(const char* name) const { return app.path(QString::fromLatin1(name)); }
};

GuestRecord guest(const char* nameLine, const char* last, int status = GuestStatus::Invited) {
    GuestRecord g;
    g.name_line = QString::fromUtf8(nameLine);
    g.last_name = QString::fromUtf8(last);
    g.status = status;
    g.attending_event = g.attending_reception = 1;
    g.rebuildFullName();
    return g;
}

QStringList wordsOf(const PdfText& text) {
    QStringList out;
    for (const PdfWord& w : text.words)
        out << w.text;
    return out;
}

} // namespace

TEST_F(CommandLine, ExportsAnEnsembleItemToAPdfWithAOneLineSummary) {
    guests({guest("Anna", "Berg"), guest("Carl", "Dahl"), guest("Eva", "Eng", 0)});
    app.write(QStringLiteral("invitations.pdf"), "an earlier file, replaced");
    const Outcome o = run({QStringLiteral("--export"), QStringLiteral("invitations"),
                           QStringLiteral("--output"), pdf("invitations.pdf")});
    ASSERT_EQ(o.status, 0) << qPrintable(o.err);
    EXPECT_EQ(
        o.out,
        QStringLiteral("printed 2 Invitations on 1 sheet to %1\n").arg(pdf("invitations.pdf")));
    const PdfText text = readPdfText(pdf("invitations.pdf"));
    ASSERT_TRUE(text.error.isEmpty()) << qPrintable(text.error);
    EXPECT_EQ(text.pageCount(), 1);
    EXPECT_FALSE(text.words.isEmpty());
    // Nothing else is left beside the output.
    EXPECT_EQ(QDir(app.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("invitations.pdf")});
}

TEST_F(CommandLine, GuestsOfARunArePrintedWithoutTouchingTheEventsList) {
    guests({guest("Zoe", "Young")});
    const QByteArray listBefore = app.read(QStringLiteral("data/G01.000"));
    // More guests than the event's list could hold.
    QByteArray rows = "First Name,Last Name,ZIP,Table\n";
    for (int i = 0; i < 1005; ++i)
        rows += "Guest,Family" + QByteArray::number(i) + ",02134," +
                QByteArray::number(i % 40 + 1) + "\n";
    const QString file = csv(QStringLiteral("run.csv"), rows);
    const Outcome o =
        run({QStringLiteral("--export"), QStringLiteral("place-cards"), QStringLiteral("--guests"),
             file, QStringLiteral("--output"), pdf("cards.pdf")});
    ASSERT_EQ(o.status, 0) << qPrintable(o.err);
    EXPECT_TRUE(o.out.startsWith(QStringLiteral("printed 1005 Place Cards on ")))
        << qPrintable(o.out);
    const PdfText text = readPdfText(pdf("cards.pdf"));
    ASSERT_TRUE(text.error.isEmpty()) << qPrintable(text.error);
    const QStringList words = wordsOf(text);
    EXPECT_TRUE(words.contains(QStringLiteral("Family0")));
    EXPECT_TRUE(words.contains(QStringLiteral("Family1004")));
    EXPECT_FALSE(words.contains(QStringLiteral("Young")));
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), listBefore);
}

TEST_F(CommandLine, EveryFailureSaysWhatAndLeavesNoFile) {
    guests({guest("Zoe", "Young")});
    const QByteArray listBefore = app.read(QStringLiteral("data/G01.000"));
    const QString out = pdf("out.pdf");
    const QString missing = app.path(QStringLiteral("missing.csv"));
    const QString binary =
        csv(QStringLiteral("photo.csv"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const QString nameless =
        csv(QStringLiteral("nameless.csv"), "Last Name,City\nBerg,Lund\n,Oslo\n");
    const QString notAFolder = app.path(QStringLiteral("nowhere"));
    QDir().mkpath(app.path(QStringLiteral("empty")));
    const QString ex = QStringLiteral("--export"), o = QStringLiteral("--output");
    struct Case {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{}, 2, "nothing to do"},
        {{QStringLiteral("--frobnicate")}, 2, "unknown option --frobnicate"},
        {{ex, QStringLiteral("invitations")}, 2, "--export needs --output FILE.pdf"},
        {{ex, QStringLiteral("invitations"), o, app.path(QStringLiteral("out.txt"))},
         2,
         "must be a .pdf"},
        {{ex, QStringLiteral("banners"), o, out}, 2, "there is no printout called \"banners\""},
        {{QStringLiteral("--check"), QStringLiteral("banners")}, 2, "banners"},
        {{QStringLiteral("--check"), QStringLiteral("labels"), ex, QStringLiteral("invitations"), o,
          out},
         2,
         "--check goes alone"},
        {{ex, QStringLiteral("invitations"), o, app.path(QStringLiteral("no/such/out.pdf"))},
         1,
         "there is no folder for the output file"},
        {{ex, QStringLiteral("invitations"), o, out, QStringLiteral("--guests"), missing},
         1,
         "There is no file"},
        {{ex, QStringLiteral("invitations"), o, out, QStringLiteral("--guests"), binary},
         1,
         "binary data"},
        {{ex, QStringLiteral("invitations"), o, out, QStringLiteral("--guests"), nameless},
         1,
         "line 3: no name"},
        {{ex, QStringLiteral("invitations"), o, out, QStringLiteral("--folder"), notAFolder},
         1,
         "there is no folder"},
        {{ex, QStringLiteral("invitations"), o, out, QStringLiteral("--folder"),
          app.path(QStringLiteral("empty"))},
         1,
         "is not an Orvella folder"},
        {{ex, QStringLiteral("invitations"), o, out, QStringLiteral("--import-guests"), nameless,
          QStringLiteral("--guests"), nameless},
         2,
         "cannot go together"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << qPrintable(c.args.join(u' '));
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("orvella: ")));
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << qPrintable(r.err);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out)) << qPrintable(c.args.join(u' '));
    }
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), listBefore);
}

TEST_F(CommandLine, ListsLabelsAndReportsPrintAsTheirPrintButtonWould) {
    guests({guest("Anna", "Berg"), guest("Carl", "Dahl"),
            guest("Eva", "Eng", GuestStatus::UnderConsideration)});
    struct Case {
        const char* what;
        const char* word; // a word the first page must show
        int pages;
    } cases[] = {
        {"address-labels", "Berg", 1}, // the invited guests on one sheet
        {"guest-list", "Dahl", 1},
        {"totals", "Totals", 1},
        {"calibration", "calibration", 1},
    };
    for (const Case& c : cases) {
        const QString file = pdf(c.what) + QStringLiteral(".pdf");
        const Outcome r = run({QStringLiteral("--export"), QString::fromLatin1(c.what),
                               QStringLiteral("--output"), file});
        ASSERT_EQ(r.status, 0) << c.what << ": " << qPrintable(r.err);
        const PdfText text = readPdfText(file);
        ASSERT_TRUE(text.error.isEmpty()) << qPrintable(text.error);
        EXPECT_EQ(text.pageCount(), c.pages) << c.what;
        EXPECT_TRUE(
            wordsOf(text).join(u' ').contains(QString::fromLatin1(c.word), Qt::CaseInsensitive))
            << c.what;
    }
}

TEST_F(CommandLine, ReturnAddressLabelsNeedTheReturnAddress) {
    guests({guest("Anna", "Berg")});
    const QString file = pdf("return.pdf");
    const QStringList args{QStringLiteral("--export"), QStringLiteral("return-labels"),
                           QStringLiteral("--output"), file};
    const Outcome none = run(args);
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no return address"))) << qPrintable(none.err);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(CommandLine, CheckListsTheProblemsAndSaysSoInItsStatus) {
    guests({guest("Anna", "Berg")});
    const QString clean = csv(QStringLiteral("clean.csv"),
                              "Name,Address 1,City\nAnna Berg,1 Elm Street,\"Lund, ST 02134\"\n");
    const QString twice = csv(QStringLiteral("twice.csv"),
                              "Name,Address 1,City\nAnna Berg,1 Elm Street,\"Lund, ST 02134\"\n"
                              "Anna Berg,1 Elm Street,\"Lund, ST 02134\"\nCarl Dahl,,\n");
    const Outcome ok = run(
        {QStringLiteral("--check"), QStringLiteral("labels"), QStringLiteral("--guests"), clean});
    EXPECT_EQ(ok.status, 0) << qPrintable(ok.out + ok.err);
    const Outcome found = run(
        {QStringLiteral("--check"), QStringLiteral("labels"), QStringLiteral("--guests"), twice});
    EXPECT_EQ(found.status, 1) << qPrintable(found.out + found.err);
    EXPECT_TRUE(found.out.contains(QStringLiteral("Carl Dahl"))) << qPrintable(found.out);
    EXPECT_TRUE(found.out.contains(QStringLiteral("Anna Berg"))) << qPrintable(found.out);
}

TEST_F(CommandLine, NothingToPrintIsAFailure) {
    // Nobody invited, nobody attending.
    guests({guest("Zoe", "Young", GuestStatus::UnderConsideration)});
    const Outcome inv = run({QStringLiteral("--export"), QStringLiteral("invitations"),
                             QStringLiteral("--output"), pdf("inv.pdf")});
    EXPECT_EQ(inv.status, 1);
    EXPECT_TRUE(inv.err.contains(QStringLiteral("no Invitations to print"))) << qPrintable(inv.err);
    EXPECT_FALSE(QFile::exists(pdf("inv.pdf")));
    const QString file = csv(QStringLiteral("away.csv"), "Name,Attending,Table\nAl Adams,0,4\n");
    const Outcome cards =
        run({QStringLiteral("--export"), QStringLiteral("place-cards"), QStringLiteral("--guests"),
             file, QStringLiteral("--output"), pdf("cards.pdf")});
    EXPECT_EQ(cards.status, 1);
    EXPECT_TRUE(cards.err.contains(QStringLiteral("No guest is attending")))
        << qPrintable(cards.err);
    EXPECT_FALSE(QFile::exists(pdf("cards.pdf")));
}

TEST_F(CommandLine, ALostGuestListIsNotPrintedFrom) {
    // No list file: the program starts a one-guest list, which is nobody to print for.
    const Outcome o = run({QStringLiteral("--export"), QStringLiteral("invitations"),
                           QStringLiteral("--output"), pdf("inv.pdf")});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("guest list could not be read")))
        << qPrintable(o.err);
    EXPECT_FALSE(QFile::exists(pdf("inv.pdf")));
}

TEST_F(CommandLine, ImportGuestsAddsOrReplacesAllOrNothing) {
    guests({guest("Zoe", "Young")});
    const QString good = csv(QStringLiteral("good.csv"), "First,Last,Zip\nAnna,Berg,02134\n");
    const Outcome added = run({QStringLiteral("--import-guests"), good});
    ASSERT_EQ(added.status, 0) << qPrintable(added.err);
    EXPECT_EQ(added.out,
              QStringLiteral("added 1 guest from %1; the list now holds 2 guests\n").arg(good));
    GuestFileContent saved =
        parseGuestFile(QString::fromLatin1(app.read(QStringLiteral("data/G01.000"))));
    ASSERT_EQ(saved.records.size(), 2u);
    EXPECT_EQ(saved.records[0].city_state_zip, QStringLiteral("02134"));

    const QByteArray before = app.read(QStringLiteral("data/G01.000"));
    const QString ragged =
        csv(QStringLiteral("ragged.csv"), "First,Last\nAnna,Berg\nCarl,Dahl,extra\n");
    const Outcome refused =
        run({QStringLiteral("--import-guests"), ragged, QStringLiteral("--replace")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("line 3: 3 fields where the header has 2 columns")))
        << qPrintable(refused.err);
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), before);

    const Outcome replaced =
        run({QStringLiteral("--import-guests"), good, QStringLiteral("--replace")});
    ASSERT_EQ(replaced.status, 0) << qPrintable(replaced.err);
    saved = parseGuestFile(QString::fromLatin1(app.read(QStringLiteral("data/G01.000"))));
    ASSERT_EQ(saved.records.size(), 1u);
    EXPECT_EQ(saved.records[0].full_name, QStringLiteral("Anna Berg"));
}

TEST_F(CommandLine, NoImportWhileTheProgramHasTheListOpen) {
    guests({guest("Zoe", "Young")});
    const QByteArray before = app.read(QStringLiteral("data/G01.000"));
    SingleInstance running(app.dir.path());
    ASSERT_TRUE(running.acquire());
    const Outcome o =
        run({QStringLiteral("--import-guests"), csv(QStringLiteral("good.csv"), "Last\nBerg\n")});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("Orvella is running on"))) << qPrintable(o.err);
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), before);
}

TEST_F(CommandLine, HelpListsEveryPrintout) {
    const Outcome o = run({QStringLiteral("--help")});
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.err.isEmpty());
    for (const ExportKind& k : exportKinds())
        EXPECT_TRUE(o.out.contains(QStringLiteral("  ") + k.name + u' ')) << qPrintable(k.name);
    EXPECT_TRUE(o.out.contains(QStringLiteral("--import-guests FILE.csv")));
}

TEST_F(CommandLine, TheProgramRunsWithoutADisplay) {
    guests({guest("Anna", "Berg")});
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(builtAppDir() + QStringLiteral("/orvella"),
            {QStringLiteral("--export"), QStringLiteral("invitations"), QStringLiteral("--output"),
             pdf("run.pdf"), QStringLiteral("--folder"), app.dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("printed 1 Invitation on 1 sheet to %1\n").arg(pdf("run.pdf")));
    // Only notes of what the program would have said on the way, if anything.
    for (const QByteArray& line : p.readAllStandardError().split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("orvella: note: ")) << line.constData();
    EXPECT_TRUE(readPdfText(pdf("run.pdf")).error.isEmpty());

    p.start(builtAppDir() + QStringLiteral("/orvella"),
            {QStringLiteral("--export"), QStringLiteral("labels"), QStringLiteral("--output"),
             pdf("run2.pdf")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("no printout called \"labels\""));
}
