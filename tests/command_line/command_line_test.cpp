// The program without a window: printouts to PDF, guest lists from CSV files, and a clear
// message with a non-zero status for everything that cannot be done.
#include "event/event_data.h"
#include "guests/guest_file.h"
#include "paper/ensemble_config.h"
#include "pdf_text.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"
#include "platform/pdf_printer.h"
#include "platform/single_instance.h"
#include "program/program_examples.h"
#include "program/program_file.h"
#include "program/program_sheet.h"
#include "qstring_print.h"
#include "seating/seating_file.h"
#include "state/guests/guest_list_file.h"
#include "state/lists/list_print_session.h"
#include "state/shell/command_line.h"
#include "state/shell/export_kinds.h"
#include "state/shell/startup.h"
#include "test_support.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// status stays -1 unless runCommandLine sets it; out and err collect the two text streams of one
// run.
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
        // The guest file is written as Latin-1; the names these tests use are all ASCII.
        app.write(QStringLiteral("data/G01.000"), formatGuestFile(records).toLatin1());
    }
    // Writes the bytes under the test folder and returns the full path, ready to pass after
    // --guests or --import-guests.
    QString csv(const QString& name, const QByteArray& bytes) {
        app.write(name, bytes);
        return app.path(name);
    }
    // The program name goes first, as the first argument. --folder pointing at the test folder is
    // added unless the arguments already name a folder or ask for help, so failure cases can pass
    // their own bad --folder.
    Outcome run(QStringList args) {
        args.prepend(QStringLiteral("orvella"));
        if (!args.contains(QStringLiteral("--help")) && !args.contains(QStringLiteral("--folder")))
            args << QStringLiteral("--folder") << app.dir.path();
        Outcome o;
        QTextStream out(&o.out);
        QTextStream err(&o.err);
        // The application, user and share folders the command line resolves files from; the last
        // two lie inside the test folder.
        const CommandLineFolders folders{builtAppDir(), app.path(QStringLiteral("user")),
                                         app.path(QStringLiteral("share"))};
        o.status = runCommandLine(args, folders, out, err);
        return o;
    }
    QString pdf(const char* name) const { return app.path(QString::fromLatin1(name)); }
    // The event's data: the given fields and the return address the labels print.
    void eventData(EventRecord event = {}) {
        event[EventField::IR0] = QStringLiteral("Eleanor Whitfield");
        event[EventField::IR1] = QStringLiteral("12 Harbour Road");
        event[EventField::IR2] = QStringLiteral("Port Amberley, ST 02135");
        app.write(QStringLiteral("data/E01.000"),
                  serializeEventData(event, QStringLiteral("Our Wedding")).toLatin1());
    }

    // The event's saved program: the first shipped wedding example, on a program paper.
    void program(int paperOption) {
        // Takes the first shipped example for event 01 and saves it as the event's program. It
        // then copies the shipped ensemble settings with one layout entry set to the chosen
        // program paper.
        app.installBuilt(QStringLiteral("581204.epx"));
        Diagnostics notes;
        const auto examples = examplesFor(
            parseExamples(QString::fromUtf8(app.read(QStringLiteral("581204.epx"))), notes),
            QStringLiteral("01"));
        // A fatal assertion in this helper returns only from the helper, so the calling test
        // carries on without a program.
        ASSERT_FALSE(examples.empty());
        app.write(QStringLiteral("data/R01.000"),
                  serializeProgram(examples.front().program).toUtf8());
        auto config =
            parseEnsembleConfig(QString::fromLatin1(app.read(QStringLiteral("581204.C01"))));
        ASSERT_TRUE(config);
        config->item_layout[10] = paperOption;
        app.write(QStringLiteral("data/C01.000"), serializeEnsembleConfig(*config).toLatin1());
    }
};

// Every helper guest attends both the event and the reception. Its full name is rebuilt from the
// name fields so it matches what the printouts show.
GuestRecord guest(const char* nameLine, const char* last, int status = GuestStatus::Invited) {
    GuestRecord g;
    g.name_line = QString::fromUtf8(nameLine);
    g.last_name = QString::fromUtf8(last);
    g.status = status;
    g.attending_event = g.attending_reception = 1;
    g.rebuildFullName();
    return g;
}

// Adds a street and city line, for the printouts that need an address.
GuestRecord addressed(const char* nameLine, const char* last) {
    GuestRecord g = guest(nameLine, last);
    g.address1 = QStringLiteral("12 Linden Row");
    g.city_state_zip = QStringLiteral("Harbourton, ST 01234");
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
    // The third guest has status 0 and is left out, so the summary counts 2 invitations on one
    // sheet.
    guests({guest("Anna", "Berg"), guest("Carl", "Dahl"), guest("Eva", "Eng", 0)});
    // An existing file at the output path is replaced, not refused.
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
    // The event's own guest is absent from the cards, and its list file keeps its bytes.
    EXPECT_FALSE(words.contains(QStringLiteral("Young")));
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), listBefore);
}

TEST_F(CommandLine, EveryFailureSaysWhatAndLeavesNoFile) {
    guests({guest("Zoe", "Young")});
    const QByteArray listBefore = app.read(QStringLiteral("data/G01.000"));
    const QString out = pdf("out.pdf");
    const QString missing = app.path(QStringLiteral("missing.csv"));
    // The explicit length of 16 is needed because the bytes hold NULs that would end a plain C
    // string early.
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
    // Each case must say what went wrong on err under the program's prefix, print nothing on out
    // and leave no output file.
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << qPrintable(c.args.join(u' '));
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("orvella: ")));
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << qPrintable(r.err);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out)) << qPrintable(c.args.join(u' '));
    }
    // None of the failing runs touched the event's guest list.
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
        // Words are joined and matched without regard to case, since printouts may set a heading
        // in capitals.
        EXPECT_TRUE(
            wordsOf(text).join(u' ').contains(QString::fromLatin1(c.word), Qt::CaseInsensitive))
            << c.what;
    }
}

TEST_F(CommandLine, ReturnAddressLabelsNeedTheReturnAddress) {
    // Without eventData() no return address exists, so the return labels fail with status 1 and no
    // file.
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
    // The quoted city field keeps its comma inside one column.
    const QString clean = csv(QStringLiteral("clean.csv"),
                              "Name,Address 1,City\nAnna Berg,1 Elm Street,\"Lund, ST 02134\"\n");
    // Same entry twice plus a guest with no address: the check reports problems, exits 1 and names
    // both guests on out.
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
    // Said as a sentence, whatever the printout is called.
    for (auto [what, called] : {std::pair{"invitations", "the invitations"},
                                std::pair{"place-card-list", "the place-card name list"}}) {
        const Outcome none = run({QStringLiteral("--export"), QString::fromLatin1(what),
                                  QStringLiteral("--output"), pdf("none.pdf")});
        EXPECT_EQ(none.status, 1) << what;
        EXPECT_TRUE(none.err.startsWith(
            QStringLiteral("orvella: could not print %1: ").arg(QString::fromLatin1(called))))
            << qPrintable(none.err);
    }
    // The one guest in the CSV has Attending 0, so no place card can be printed.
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
    // Import adds the CSV's guests to the event's list and reports how many were added and how
    // many the list now holds.
    const Outcome added = run({QStringLiteral("--import-guests"), good});
    ASSERT_EQ(added.status, 0) << qPrintable(added.err);
    EXPECT_EQ(added.out,
              QStringLiteral("added 1 guest from %1; the list now holds 2 guests\n").arg(good));
    GuestFileContent saved =
        parseGuestFile(QString::fromLatin1(app.read(QStringLiteral("data/G01.000"))));
    ASSERT_EQ(saved.records.size(), 2u);
    // The first record is the imported guest; its Zip column lands in city_state_zip.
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

    // --replace drops the earlier guests, leaving only the imported one.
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
    // Holding the single-instance lock on the folder stands for the program running there, and the
    // import must refuse to write.
    SingleInstance running(app.dir.path());
    ASSERT_TRUE(running.acquire());
    const Outcome o =
        run({QStringLiteral("--import-guests"), csv(QStringLiteral("good.csv"), "Last\nBerg\n")});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("Orvella is running on"))) << qPrintable(o.err);
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), before);
}

TEST_F(CommandLine, NoImportOnAFullDiskAndItSaysSo) {
    guests({guest("Zoe", "Young")});
    const QByteArray before = app.read(QStringLiteral("data/G01.000"));
    const QString file = csv(QStringLiteral("good.csv"), "Last\nBerg\n");
    Outcome o;
    {
        // A file-size limit of 0 makes the save fail. The message must name the full disk and not
        // blame a running instance.
        FileSizeLimit full(0);
        o = run({QStringLiteral("--import-guests"), file});
    }
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("there is no room on the disk")))
        << qPrintable(o.err);
    EXPECT_FALSE(o.err.contains(QStringLiteral("running"))) << qPrintable(o.err);
    EXPECT_EQ(app.read(QStringLiteral("data/G01.000")), before);
}

// A folder on read-only media is a clear error, not a run on another folder's event.
TEST_F(CommandLine, AFolderThatCannotBeWrittenIsAClearError) {
    guests({guest("Anna", "Berg")});
    // The hook returns EROFS only for the probe file. It is cleared before the checks, so a
    // failing check cannot leave the fault in place for later tests.
    setWriteFault([](const QString& path) {
        return path.endsWith(QStringLiteral("~orvella.probe")) ? EROFS : 0;
    });
    const Outcome o = run({QStringLiteral("--export"), QStringLiteral("guest-list"),
                           QStringLiteral("--output"), app.path(QStringLiteral("list.pdf"))});
    setWriteFault({});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("cannot be written (the disk is read-only)")))
        << qPrintable(o.err);
    EXPECT_TRUE(o.out.isEmpty());
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("list.pdf"))));
}

// Under a file-size limit the program is not ended by the limit's signal: the write
// fails and the program says so, as on a full disk.
TEST_F(CommandLine, AFileSizeLimitIsAFailedWriteNotAnEnd) {
    std::vector<GuestRecord> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(guest("Anna", "Berg"));
    guests(many);
    QProcess p;
    p.setChildProcessModifier([] {
        // SIGXFSZ goes back to its default action, which ends the process. The program must
        // therefore cope with the limit itself to exit normally with status 1.
        std::signal(SIGXFSZ, SIG_DFL); // as a shell starts it, whatever this test process set
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // RLIMIT_FSIZE counts bytes, so files are capped at 8192 bytes, which the guest list of
        // 300 guests is meant to exceed.
        limit.rlim_cur = 8192;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(builtAppDir() + QStringLiteral("/orvella"),
            {QStringLiteral("--export"), QStringLiteral("guest-list"), QStringLiteral("--output"),
             pdf("big.pdf"), QStringLiteral("--folder"), app.dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
    // "File too large" is the system's text for the write error the limit produces, passed on in
    // the message.
    EXPECT_TRUE(err.contains(QStringLiteral("File too large"))) << qPrintable(err);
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
    // With no display variables and no platform override, the run must still print without a
    // window.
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

    // "labels" names a check but no printout, so exporting it is a command-line error with status
    // 2.
    p.start(builtAppDir() + QStringLiteral("/orvella"),
            {QStringLiteral("--export"), QStringLiteral("labels"), QStringLiteral("--output"),
             pdf("run2.pdf")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("no printout called \"labels\""));

    // The check of an installation opens no window either.
    p.start(builtAppDir() + QStringLiteral("/orvella"), {QStringLiteral("--check-start")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // --check-start reports on the installation, including where the user files are.
    EXPECT_TRUE(p.readAllStandardOutput().contains("user files: "));
}

TEST_F(CommandLine, APdfGetsThePermissionsOfAnyNewFileOfTheUser) {
    guests({guest("Anna", "Berg")});
    const struct {
        mode_t umask;
        QFile::Permissions expected;
    } cases[] = {
        {022, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther},
        {027, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup},
        {077, QFile::ReadOwner | QFile::WriteOwner},
    };
    // QFile::permissions also reports the current user's bits, so only the owner, group and other
    // bits are compared.
    const QFile::Permissions ownerGroupOther =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
        QFile::ExeOther;
    // A new file gets 0666 minus the umask: with 022 it is rw-r--r--, with 077 rw-------. The
    // previous umask is restored at the end.
    const mode_t before = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        ::umask(c.umask);
        const QString file = pdf("totals.pdf");
        const Outcome o = run({QStringLiteral("--export"), QStringLiteral("totals"),
                               QStringLiteral("--output"), file});
        ASSERT_EQ(o.status, 0) << qPrintable(o.err);
        EXPECT_EQ(QFile::permissions(file) & ownerGroupOther, c.expected);
    }
    ::umask(before);
}

namespace {
// A copy of the built application folder that has never been started: its installation
// files and the settings they come with, nothing else.
QString neverStartedCopy(const QTemporaryDir& dir) {
    const QDir built(builtAppDir());
    for (const QString& name : built.entryList(QDir::Files))
        if (name != QStringLiteral("orvella"))
            QFile::copy(built.filePath(name), QDir(dir.path()).filePath(name));
    return dir.path();
}
} // namespace

// Each kind runs once in a never-started copy without a display. Standard error must stay empty,
// and no file whose name starts with ~ may be left in the folder.
TEST(CommandLineFirstRun, ANewInstallationPrintsAtOnceWithoutAlarmAndLeavesNoTemporaryFile) {
    const struct {
        const char* kind;
        bool guests; // the addressees from a file
    } cases[] = {{"calibration", false}, {"totals", false}, {"place-cards", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QTemporaryDir dir;
        const QString folder = neverStartedCopy(dir);
        const QString csv = dir.filePath(QStringLiteral("guests.csv"));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("First Name,Last Name,Table\nAnna,Berg,3\nCarl,Dahl,4\n");
        f.close();
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        QStringList args{QStringLiteral("--export"), QString::fromLatin1(c.kind),
                         QStringLiteral("--output"), out,
                         QStringLiteral("--folder"), folder};
        if (c.guests)
            args << QStringLiteral("--guests") << csv;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(builtAppDir() + QStringLiteral("/orvella"), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString()) << "nothing alarming";
        EXPECT_TRUE(p.readAllStandardOutput().startsWith("printed "));
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// Every printout lands on a Letter page, upright or across, with all its text on the page;
// the program's sheets lie across it as the program printing screen prints them.
TEST_F(CommandLine, EveryPrintoutLiesWhollyOnItsPage) {
    // Someone for every printout: seated guests with an individual name, an announcement
    // and a reception-only guest, and the hosts' return address.
    std::vector<GuestRecord> list{guest("Anna", "Berg"), guest("Carl", "Dahl"),
                                  guest("Eva", "Eng", GuestStatus::AnnouncementOnly),
                                  guest("Finn", "Ford", GuestStatus::ReceptionOnly)};
    for (GuestRecord& g : list) {
        g.address1 = QStringLiteral("1 Elm Street");
        g.city_state_zip = QStringLiteral("Lund, ST 02134");
        g.table_nr = QStringLiteral("4");
    }
    // One individual name and the mix of statuses give every printout someone to print: a seated
    // guest, an announcement-only guest and a reception-only guest.
    list[0].indv_count = 1;
    list[0].indv_names[0] = QStringLiteral("Anna");
    list[2].attending_event = list[2].attending_reception = 0;
    list[3].attending_event = 0;
    guests(list);
    // The seating plan whose table 4 they sit at, for the seating printouts.
    SeatingPlan seating;
    // Four tables of eight seats, so table 4 exists for the guests seated at it.
    for (int t = 0; t < 4; ++t)
        seating.addTable(8);
    app.write(QStringLiteral("data/T01.000"), formatSeatingFile(seating).toUtf8());
    EventRecord event;
    event[EventField::BGN] = QStringLiteral("Eleanor");
    event[EventField::GGN] = QStringLiteral("Samuel");
    eventData(event);
    // Only the program printouts change with the program paper, so the other printouts run on the
    // first paper alone.
    for (int paper :
         {ProgramPaper::Letter, ProgramPaper::CutLetter, ProgramPaper::InvitationStock}) {
        program(paper);
        for (const ExportKind& k : exportKinds()) {
            const bool isProgram = k.name.startsWith(QStringLiteral("program"));
            if (paper != ProgramPaper::Letter && !isProgram)
                continue;
            const QString file = app.path(k.name + QStringLiteral(".pdf"));
            const Outcome r =
                run({QStringLiteral("--export"), k.name, QStringLiteral("--output"), file});
            ASSERT_EQ(r.status, 0) << qPrintable(k.name + QStringLiteral(": ") + r.err);
            const PdfText text = readPdfText(file);
            ASSERT_TRUE(text.error.isEmpty()) << qPrintable(k.name + text.error);
            ASSERT_GE(text.pageCount(), 1) << qPrintable(k.name);
            for (const QSizeF& page : text.pageSizes) {
                // Sorting the sides makes the check independent of orientation: a Letter page is
                // 612 by 792 points in either direction.
                const QSizeF upright(std::min(page.width(), page.height()),
                                     std::max(page.width(), page.height()));
                EXPECT_NEAR(upright.width(), 612, 1) << qPrintable(k.name);
                EXPECT_NEAR(upright.height(), 792, 1) << qPrintable(k.name);
                if (isProgram) {
                    EXPECT_GT(page.width(), page.height()) << qPrintable(k.name);
                }
            }
            EXPECT_FALSE(text.words.isEmpty()) << qPrintable(k.name);
            for (const PdfWord& w : text.words) {
                // Page numbers of words start at 1; every word's box must lie wholly inside its
                // own page.
                const QRectF page(QPointF(0, 0), text.pageSizes[w.page - 1]);
                EXPECT_TRUE(page.contains(w.box))
                    << qPrintable(k.name + QStringLiteral(": ") + w.text);
            }
        }
    }
}

// A program that would not print as composed is refused, and nothing is written.
TEST_F(CommandLine, AProgramThatCannotPrintIsRefusedWithoutWritingAnything) {
    guests({guest("Anna", "Berg")});
    program(ProgramPaper::Letter);
    QByteArray full = app.read(QStringLiteral("data/R01.000"));
    struct Case {
        const char* what;
        QByteArray file; // the program file; empty for none
        const char* says;
    };
    std::vector<Case> cases;
    {
        // Far more headings than a page holds: the page cannot be fitted.
        Program p;
        // Ninety headings, each with an item, overflow a page at any size; the message names the
        // page that does not fit.
        for (int i = 0; i < 90; ++i)
            p.page(1).headings.push_back(ProgramHeading{
                QStringLiteral("Heading %1").arg(i), false, {QStringLiteral("Item")}});
        cases.push_back(
            {"program-inside", serializeProgram(p).toUtf8(), "Left Service Page does not fit"});
        Program wide;
        wide.page(2).headings.push_back(ProgramHeading{
            QStringLiteral("A heading far too long for any program page to carry on one line, "
                           "however small it is set"),
            false,
            {}});
        cases.push_back({"program-inside", serializeProgram(wide).toUtf8(), "too wide"});
    }
    // The first third of a good program followed by a line that is no number is reported as
    // damaged.
    cases.push_back({"program", full.left(full.size() / 3) + "\nnot a number\n", "is damaged"});
    cases.push_back({"program", QByteArray(), "has no program yet"});
    for (const Case& c : cases) {
        // An empty case removes the program file, for the event that has none yet.
        if (c.file.isEmpty())
            QFile::remove(app.path(QStringLiteral("data/R01.000")));
        else
            app.write(QStringLiteral("data/R01.000"), c.file);
        // The data folder's files and the ~tmp.pgm file are snapshot before the run; a refused
        // program may change neither.
        const auto before = filesOf(app.path(QStringLiteral("data")));
        const QByteArray handover = app.read(QStringLiteral("~tmp.pgm"));
        const Outcome r = run({QStringLiteral("--export"), QString::fromLatin1(c.what),
                               QStringLiteral("--output"), pdf("program.pdf")});
        EXPECT_EQ(r.status, 1) << c.says;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << qPrintable(r.err);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf("program.pdf"))) << c.says;
        EXPECT_EQ(filesOf(app.path(QStringLiteral("data"))), before) << c.says;
        EXPECT_EQ(app.read(QStringLiteral("~tmp.pgm")), handover) << c.says;
    }
}

TEST_F(CommandLine, TheAddressStyleAndLabelSheetChosenOnScreenOutliveARestartAndReachTheExport) {
    guests({addressed("Anna", "Berg"), addressed("Carl", "Dahl")});
    int tenUp = -1;
    {
        // The screen's session on the started program: Indented labels on the 10-up sheet.
        Startup_Load(*app.dm, QString());
        ListPrintSession session(*app.dm, ReportKind::EnvelopesLabels);
        // The loop keeps the last template with 10 labels per sheet.
        for (int i = 0; i < int(session.labelTemplates().size()); ++i)
            if (session.labelTemplates()[std::size_t(i)].perSheet() == 10)
                tenUp = i;
        // Requiring an index above 0 keeps the later label_stock check from passing on a zero
        // value.
        ASSERT_GT(tenUp, 0);
        session.choosePrintItem(kAddresseeLabels);
        session.chooseAddressStyle(AddressStyle::Indented);
        session.chooseLabelTemplate(tenUp);
        // No Return to Ensemble, no exit: the choice is on disk at once.
    }
    {
        ScriptedUi ui;
        // A second DataModule with a fresh UI on the same folder can know only what was saved to
        // disk.
        DataModule restarted(ui, app.clock, app.dm->folder, nullptr);
        Startup_Load(restarted, QString());
        EXPECT_EQ(restarted.ensemble.address_style[kAddresseeLabels], int(AddressStyle::Indented));
        EXPECT_EQ(restarted.ensemble.label_stock, tenUp);
    }
    const Outcome r = run({QStringLiteral("--export"), QStringLiteral("address-labels"),
                           QStringLiteral("--output"), pdf("labels.pdf")});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    const PdfText text = readPdfText(pdf("labels.pdf"));
    ASSERT_TRUE(text.error.isEmpty()) << qPrintable(text.error);
    const auto name = text.word(QStringLiteral("Berg"));
    // value(0) gives a default word if the street is not found, which the comparison below then
    // fails on.
    const auto street = text.find(QStringLiteral("Linden")).value(0);
    ASSERT_TRUE(name);
    // The 10-up sheet's first label is two inches tall from half an inch down: its text
    // lies well below where the 30-up sheet's one-inch label would put it.
    EXPECT_GT(name->box.center().y(), 90.0);
    // Indented: the street starts right of the name.
    EXPECT_GT(street.box.left(), text.word(QStringLiteral("Anna"))->box.left() + 2);
}

TEST_F(CommandLine, TheLabelCheckChecksTheSheetTheEventPrintsOn) {
    // Four lines fit a one-inch label but not a half-inch one at any readable size.
    GuestRecord four = addressed("Anna", "Berg");
    four.address2 = QStringLiteral("Apartment 4");
    guests({four, addressed("Carl", "Dahl")});
    const QStringList check{QStringLiteral("--check"), QStringLiteral("address-labels")};
    // On the event's sheet at the start, the four-line address passes the check.
    const Outcome onThirty = run(check);
    EXPECT_EQ(onThirty.status, 0) << qPrintable(onThirty.out + onThirty.err);
    {
        Startup_Load(*app.dm, QString());
        ListPrintSession session(*app.dm, ReportKind::EnvelopesLabels);
        int eightyUp = -1;
        for (int i = 0; i < int(session.labelTemplates().size()); ++i)
            if (session.labelTemplates()[std::size_t(i)].perSheet() == 80)
                eightyUp = i;
        ASSERT_GE(eightyUp, 0);
        session.chooseLabelTemplate(eightyUp);
    }
    // "labels" is accepted as a check name as well as "address-labels", and both check the sheet
    // the event prints on.
    for (const char* what : {"address-labels", "labels"}) {
        const Outcome onEighty = run({QStringLiteral("--check"), QString::fromLatin1(what)});
        EXPECT_EQ(onEighty.status, 1) << what;
        EXPECT_TRUE(onEighty.out.contains(QStringLiteral("Anna Berg: 4 lines do not fit")))
            << qPrintable(onEighty.out);
        // Three lines fit, small: said, not left off.
        EXPECT_TRUE(onEighty.out.contains(QStringLiteral("Carl Dahl: the address fits only at")))
            << qPrintable(onEighty.out);
    }
    // The export agrees: the four-line label is left blank, and says so.
    const Outcome printed = run({QStringLiteral("--export"), QStringLiteral("address-labels"),
                                 QStringLiteral("--output"), pdf("labels.pdf")});
    ASSERT_EQ(printed.status, 0) << qPrintable(printed.err);
    const PdfText text = readPdfText(pdf("labels.pdf"));
    // The label that cannot fit is left blank, so its name is absent from the file, and the run
    // names the guest on err.
    EXPECT_TRUE(text.find(QStringLiteral("Berg")).isEmpty());
    EXPECT_EQ(text.find(QStringLiteral("Dahl")).size(), 1);
    EXPECT_TRUE(printed.err.contains(QStringLiteral("Anna Berg"))) << qPrintable(printed.err);
    // The return address labels are checked as well.
    const Outcome returns = run({QStringLiteral("--check"), QStringLiteral("return-labels")});
    // Status 2 would mean the check name was refused; 0 or 1 means the return labels were checked.
    EXPECT_NE(returns.status, 2) << qPrintable(returns.out + returns.err);
}

// What the summary line says is what the file holds; the labels after the last guest stay
// blank unless asked for; each list printout prints what its button prints.
TEST_F(CommandLine, ListExportsSayWhatTheFileHoldsAndFillLabelsOnlyWhenAsked) {
    std::vector<GuestRecord> list;
    // 31 addressed guests and one reception-only guest. On a 30-label sheet that takes 2 pages, 60
    // labels, of which 60 - 31 = 29 are left over.
    for (int i = 0; i < 31; ++i)
        list.push_back(addressed("Guest", qPrintable(QStringLiteral("Family%1").arg(i))));
    list.push_back(guest("Rita", "Reception", GuestStatus::ReceptionOnly));
    guests(list);
    eventData();
    struct Case {
        QStringList args;
        int pages;
        const char* says;
        // How many times the return address surname appears in the file.
        int returnAddresses; // "Whitfield" on the pages
    } cases[] = {
        {{QStringLiteral("address-labels")},
         2,
         "printed 2 pages (the last 29 labels left blank",
         0},
        {{QStringLiteral("address-labels"), QStringLiteral("--fill-return-address")},
         2,
         "printed 2 pages (the last 29 labels filled with the return address)",
         29},
        // 31 invited guests: 2 sheets of return addresses, one envelope each.
        {{QStringLiteral("return-labels")}, 2, "printed 2 pages to", 60},
        {{QStringLiteral("respond-envelopes")}, 31, "printed 31 envelopes to", 31},
    };
    for (const Case& c : cases) {
        const QString file = pdf("out.pdf");
        // The printout's name goes after --export and any extra flags after the output file.
        QStringList args{QStringLiteral("--export"), c.args.front(), QStringLiteral("--output"),
                         file};
        args << c.args.mid(1);
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << qPrintable(c.args.join(u' ') + r.err);
        EXPECT_TRUE(r.out.startsWith(QString::fromLatin1(c.says))) << qPrintable(r.out);
        const PdfText text = readPdfText(file);
        EXPECT_EQ(text.pageCount(), c.pages) << qPrintable(c.args.join(u' '));
        EXPECT_EQ(text.find(QStringLiteral("Whitfield")).size(), c.returnAddresses)
            << qPrintable(c.args.join(u' '));
    }
    // Names and Addresses is the portrait list; the guest list is the landscape one.
    for (auto [what, portrait] :
         {std::pair{"mailing-list", true}, std::pair{"guest-list", false}}) {
        const Outcome r = run({QStringLiteral("--export"), QString::fromLatin1(what),
                               QStringLiteral("--output"), pdf("list.pdf")});
        ASSERT_EQ(r.status, 0) << what << qPrintable(r.err);
        const PdfText text = readPdfText(pdf("list.pdf"));
        ASSERT_GE(text.pageCount(), 1);
        EXPECT_EQ(text.pageSizes[0].width() < text.pageSizes[0].height(), portrait) << what;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("printed %1 page").arg(text.pageCount())))
            << qPrintable(r.out);
    }
}

// A problem many guests share is one warning line with the count and the first guests;
// the check of the same printout lists every one of them.
TEST_F(CommandLine, ARunWarnsOncePerKindOfProblemAndTheCheckListsEveryGuest) {
    QByteArray file = "Name,Address 1,City,Table\n";
    QStringList tooLong;
    // Six overlong names, told apart by a last letter from A to F, plus two short names that raise
    // no warning.
    for (int i = 0; i < 6; ++i) {
        tooLong << QStringLiteral("Maximiliane Oppenheimer-Castellanos-Featherstonehaugh %1")
                       .arg(QChar(u'A' + i));
        file += tooLong.back().toUtf8() + ",1 Elm Row,\"Lund, ST 02134\",4\n";
    }
    file += "Anna Berg,2 Elm Row,\"Lund, ST 02134\",5\nCarl Dahl,3 Elm Row,\"Lund, ST 02134\",6\n";
    const QString guestsFile = csv(QStringLiteral("long.csv"), file);
    for (const char* what : {"place-cards", "address-labels"}) {
        SCOPED_TRACE(what);
        const Outcome printed =
            run({QStringLiteral("--export"), QString::fromLatin1(what), QStringLiteral("--guests"),
                 guestsFile, QStringLiteral("--output"), pdf("run.pdf")});
        ASSERT_EQ(printed.status, 0) << qPrintable(printed.err);
        // Said once: no other warning, and no note telling it again.
        QStringList lines = printed.err.split(u'\n', Qt::SkipEmptyParts);
        // A line is kept if it is a warning or mentions a long name, so a note repeating the
        // warning would also be caught by the count of one.
        lines.removeIf([&](const QString& l) {
            return !l.startsWith(QStringLiteral("orvella: warning: ")) &&
                   !l.contains(tooLong[0].left(20));
        });
        ASSERT_EQ(lines.size(), 1) << qPrintable(printed.err);
        // The one line gives the count, the first three names and how many more.
        EXPECT_TRUE(lines[0].contains(QStringLiteral("(6 guests: %1, %2, %3 and 3 more)")
                                          .arg(tooLong[0], tooLong[1], tooLong[2])))
            << qPrintable(lines[0]);
        EXPECT_TRUE(lines[0].endsWith(
            QStringLiteral("orvella --check %1 lists every one").arg(QString::fromLatin1(what))))
            << qPrintable(lines[0]);
        // The check of the same guests fails with status 1 and lists all six names.
        const Outcome checked = run({QStringLiteral("--check"), QString::fromLatin1(what),
                                     QStringLiteral("--guests"), guestsFile});
        EXPECT_EQ(checked.status, 1);
        for (const QString& name : tooLong)
            EXPECT_TRUE(checked.out.contains(name)) << qPrintable(checked.out);
    }
}

// Every list printout named on the command line prints what the screen prints when the user
// picks the item of that caption: the same first page, word for word.
TEST_F(CommandLine, EveryListExportPrintsWhatItsScreenItemPrints) {
    std::vector<GuestRecord> list{addressed("Anna", "Berg"), addressed("Carl", "Dahl")};
    list.push_back(guest("Rita", "Reception", GuestStatus::ReceptionOnly));
    list.push_back(guest("Nils", "Norr", GuestStatus::AnnouncementOnly));
    for (GuestRecord& g : list) {
        g.address1 = QStringLiteral("3 Quay Lane");
        g.city_state_zip = QStringLiteral("Harbourton, ST 01234");
    }
    list[0].indv_count = 1;
    list[0].indv_names[0] = QStringLiteral("Anna");
    guests(list);
    eventData();
    struct Case {
        const char* what;
        ReportKind kind;
        // The item is chosen on the screen by its caption; a null caption leaves the screen's only
        // item in place.
        const char* caption; // the item the screen's list offers; none for a one-item screen
    } cases[] = {
        {"envelopes", ReportKind::EnvelopesLabels, "Invitation Envelope"},
        {"announcement-envelopes", ReportKind::EnvelopesLabels, "Announcement Envelope"},
        {"respond-envelopes", ReportKind::EnvelopesLabels, "Respond Envelope"},
        {"reception-envelopes", ReportKind::EnvelopesLabels, "Reception Envelope"},
        {"thank-you-envelopes", ReportKind::EnvelopesLabels, "Thank You Note Envelope"},
        {"informal-envelopes", ReportKind::EnvelopesLabels, "Informal Note Envelope"},
        {"at-home-envelopes", ReportKind::EnvelopesLabels, "At Home Envelope"},
        {"address-labels", ReportKind::EnvelopesLabels, "Addressee Labels"},
        {"return-labels", ReportKind::EnvelopesLabels, "Return Address Labels"},
        {"guest-list", ReportKind::MailingList, "Name/Addr/Data"},
        {"mailing-list", ReportKind::MailingList, "Names and Addresses"},
        {"place-card-list", ReportKind::PlaceCardList, nullptr},
        {"wordings-summary", ReportKind::Wordings, nullptr},
        {"summary", ReportKind::Information, nullptr},
        {"totals", ReportKind::Totals, nullptr},
    };
    const auto firstPage = [](const QString& file) {
        QStringList words;
        const PdfText text = readPdfText(file);
        // The test's clock and the command line's differ: "as of" dates are left out.
        static const QRegularExpression date(QStringLiteral("\\d+/\\d+/\\d{4}"));
        for (const PdfWord& w : text.words)
            if (w.page == 1)
                words << QString(w.text).replace(date, QStringLiteral("DATE"));
        return words;
    };
    // The model loads the event and its guest list once, and old UI messages are cleared so a
    // failure shows this print's message.
    Startup_Load(*app.dm, QString());
    GuestList_Read(*app.dm);
    app.ui.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString exported = pdf("exported.pdf");
        const Outcome r = run({QStringLiteral("--export"), QString::fromLatin1(c.what),
                               QStringLiteral("--output"), exported});
        ASSERT_EQ(r.status, 0) << qPrintable(r.err);

        const QString onScreen = pdf("screen.pdf");
        PdfPrinter printer(onScreen);
        // The screen prints into its own PDF. The pointer is cleared after printing, since the
        // printer is destroyed at the end of each loop pass.
        app.dm->printer = &printer;
        ListPrintSession session(*app.dm, c.kind);
        if (c.caption) {
            const int index = int(session.printItems().indexOf(QString::fromLatin1(c.caption)));
            ASSERT_GE(index, 0) << qPrintable(session.printItems().join(u'|'));
            session.choosePrintItem(index);
        }
        session.refresh();
        const bool printed = session.print();
        ASSERT_TRUE(printed) << qPrintable(
            app.ui.messages.empty() ? QString()
                                    : app.ui.messages.back().title + QStringLiteral(": ") +
                                          app.ui.messages.back().text);
        app.dm->printer = nullptr;

        const QStringList expected = firstPage(onScreen);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(firstPage(exported), expected);
        // Both files are removed so the next case cannot read a stale one.
        QFile::remove(exported);
        QFile::remove(onScreen);
    }
}
