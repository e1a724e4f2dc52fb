/*
 * Runs the program without a window. parse turns the arguments into Options, rejecting unknown
 * options, repeated values and missing values, and checkCombination enforces which options go
 * together. runCommandLine prints the help or hands the Options to Run, which checks the targets
 * and builds a DataModule over a ScriptedUi that answers every question. Run takes the
 * single-instance lock when the guest list would change, loads the event, then dispatches to a
 * check, seating, a replies import, or a guest import followed by an export. Failures go to err
 * with status 1 (2 for usage); a successful run writes its summary to out.
 */
#include "state/shell/command_line.h"

#include "platform/app_folder.h"
#include "platform/clock.h"
#include "platform/pdf_printer.h"
#include "platform/scripted_ui.h"
#include "platform/single_instance.h"
#include "state/data_module.h"
#include "state/guests/guest_list_csv.h"
#include "state/guests/guest_list_file.h"
#include "state/lists/run_check_procedures.h"
#include "state/replies/reply_import.h"
#include "state/seating/seating_command.h"
#include "state/shell/export_kinds.h"
#include "state/shell/portable_folder.h"
#include "state/shell/startup.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <sys/stat.h>

namespace {

// Exit status for anything that went wrong after the arguments made sense; kUsage marks arguments
// that make no sense, and only usage failures get the pointer to --help.
constexpr int kFailed = 1;
constexpr int kUsage = 2;
// Rows whose problems a failed guest file lists; the rest are counted.
constexpr int kProblemsListed = 10;

// An empty string means the value option was not given, since parse rejects empty values;
// importMode stays unset unless --add or --replace appears, which lets checkCombination tell
// whether one was given.
struct Options {
    bool help = false;
    bool seat = false;
    bool afresh = false;
    QString exportKind;
    QString output;
    QString folder;
    QString guests;
    QString importGuests;
    QString check;
    QString importReplies;
    bool applyReplies = false;
    std::optional<GuestImportMode> importMode;
    bool fillReturnAddress = false;
};

// The error to report and the exit status to return with it; the status defaults to kFailed.
struct Failure {
    int status = kFailed;
    QString text;
};

// The options that take a value, given either as the next argument or after '='; isCommandLineRun
// also uses this list to recognise a command-line run.
const QStringList kValueOptions{QStringLiteral("--export"),        QStringLiteral("--output"),
                                QStringLiteral("--folder"),        QStringLiteral("--guests"),
                                QStringLiteral("--import-guests"), QStringLiteral("--check"),
                                QStringLiteral("--import-replies")};

// Options that do not go together, or one without the other it belongs to.
std::optional<Failure> checkCombination(const Options& o) {
    // The replies import is settled first and returns early, so the --seat and --export rules
    // below never see a run with --import-replies; --seat, --export, --import-guests, --check,
    // --guests and --output are refused beside it.
    if (o.applyReplies && o.importReplies.isEmpty())
        return Failure{kUsage, QStringLiteral("--apply belongs to --import-replies")};
    if (!o.importReplies.isEmpty()) {
        if (o.seat || !o.exportKind.isEmpty() || !o.importGuests.isEmpty() || !o.check.isEmpty() ||
            !o.guests.isEmpty() || !o.output.isEmpty())
            return Failure{kUsage, QStringLiteral("--import-replies goes alone (with --apply "
                                                  "and --folder)")};
        return std::nullopt;
    }
    // Once --seat has passed these two checks, the later rules about --export, --output and
    // --guests are not applied to it.
    if (o.afresh && !o.seat)
        return Failure{kUsage, QStringLiteral("--afresh belongs to --seat")};
    if (o.seat && (!o.exportKind.isEmpty() || !o.importGuests.isEmpty() || !o.check.isEmpty() ||
                   !o.guests.isEmpty()))
        return Failure{kUsage, QStringLiteral("--seat goes alone (with --afresh and --folder)")};
    if (o.seat)
        return std::nullopt;
    // From here the run is an export, a check or a guest import; --folder given alone, for
    // example, ends here with status 2.
    if (o.exportKind.isEmpty() && o.importGuests.isEmpty() && o.check.isEmpty())
        return Failure{kUsage,
                       QStringLiteral("nothing to do: give --export, --check, --import-guests, "
                                      "--import-replies or --seat")};
    if (!o.check.isEmpty() && (!o.exportKind.isEmpty() || !o.importGuests.isEmpty()))
        return Failure{kUsage, QStringLiteral("--check goes alone (with --guests and --folder)")};
    // --export and --output must come as a pair, and the output name must end in .pdf in any
    // letter case, so OUT.PDF passes.
    if (!o.exportKind.isEmpty() && o.output.isEmpty())
        return Failure{kUsage, QStringLiteral("--export needs --output FILE.pdf")};
    if (o.exportKind.isEmpty() && !o.output.isEmpty())
        return Failure{kUsage, QStringLiteral("--output belongs to --export")};
    if (!o.output.isEmpty() && !o.output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return Failure{kUsage,
                       QStringLiteral("the output file must be a .pdf file: %1").arg(o.output)};
    // --guests is accepted only with --export or --check; beside --import-guests it is refused
    // next, because --guests prints from a list kept for this run while the import writes the
    // event's list.
    if (!o.guests.isEmpty() && o.exportKind.isEmpty() && o.check.isEmpty())
        return Failure{kUsage, QStringLiteral("--guests belongs to --export or --check")};
    if (!o.guests.isEmpty() && !o.importGuests.isEmpty())
        return Failure{kUsage, QStringLiteral("--guests and --import-guests cannot go together: "
                                              "--guests leaves the event's list as it is")};
    if (o.importMode && o.importGuests.isEmpty())
        return Failure{kUsage, QStringLiteral("--add and --replace belong to --import-guests")};
    return std::nullopt;
}

// Walks the arguments after the program name. A '--name=value' argument is split at its first '=',
// so '--output=a=b.pdf' gives the value 'a=b.pdf'. Flags may repeat, but a value option given
// twice fails. Help skips the combination checks, so '--help --seat --export x' still prints the
// help.
std::optional<Failure> parse(const QStringList& arguments, Options& o) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = arg.indexOf(u'=');
            arg.startsWith(QStringLiteral("--")) && eq > 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
            hasValue = true;
        }
        // Flags take no value: a '=value' attached to one is dropped, so '--seat=no' still sets
        // seat.
        if (arg == u"--help" || arg == u"-h") {
            o.help = true;
            continue;
        }
        if (arg == u"--seat" || arg == u"--afresh") {
            (arg == u"--seat" ? o.seat : o.afresh) = true;
            continue;
        }
        if (arg == u"--apply") {
            o.applyReplies = true;
            continue;
        }
        if (arg == u"--fill-return-address") {
            o.fillReturnAddress = true;
            continue;
        }
        // The later of --add and --replace wins, since each one overwrites importMode.
        if (arg == u"--add" || arg == u"--replace") {
            o.importMode = arg == u"--add" ? GuestImportMode::Add : GuestImportMode::Replace;
            continue;
        }
        // A word that was not consumed as a value lands here and is reported as an unexpected
        // argument rather than an unknown option.
        if (!kValueOptions.contains(arg))
            return Failure{kUsage, arg.startsWith(u'-')
                                       ? QStringLiteral("unknown option %1").arg(arg)
                                       : QStringLiteral("unexpected argument %1").arg(arg)};
        // Without '=', the next argument is taken as the value even when it starts with '-', so
        // '--output --seat' sets the output to '--seat'.
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return Failure{kUsage, QStringLiteral("%1 needs a value").arg(arg)};
            value = arguments[++i];
        }
        // '--output=' or an empty next argument fails here, which keeps an empty string meaning
        // 'not given' in Options.
        if (value.isEmpty())
            return Failure{kUsage, QStringLiteral("%1 needs a value").arg(arg)};
        // The final fallback is --import-guests, the one value option not named in the chain.
        QString* target = arg == u"--export"           ? &o.exportKind
                          : arg == u"--output"         ? &o.output
                          : arg == u"--folder"         ? &o.folder
                          : arg == u"--guests"         ? &o.guests
                          : arg == u"--check"          ? &o.check
                          : arg == u"--import-replies" ? &o.importReplies
                                                       : &o.importGuests;
        if (!target->isEmpty())
            return Failure{kUsage, QStringLiteral("%1 is given twice").arg(arg)};
        *target = value;
    }
    if (o.help)
        return std::nullopt;
    return checkCombination(o);
}

// Flattens a message for err: a CR LF pair or a lone LF becomes a space, then simplified() trims
// the text and collapses runs of whitespace to single spaces.
QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    return text.simplified();
}

// What the program would have shown in message boxes, for a failure's explanation.
QStringList toldMessages(const ScriptedUi& ui) {
    // Information boxes and boxes without an icon are skipped, and a 'title: text' line already
    // collected is not added again, so a warning shown twice appears once.
    QStringList out;
    for (const ScriptedUi::Message& m : ui.messages) {
        if (m.icon == MsgIcon::Information || m.icon == MsgIcon::None)
            continue;
        const QString line = oneLine(m.title) + QStringLiteral(": ") + oneLine(m.text);
        if (!out.contains(line))
            out.push_back(line);
    }
    return out;
}

// An unknown name is a usage error (2), while a known printout without a print function is a plain
// failure (1).
std::optional<Failure> checkExportKind(const QString& name) {
    const ExportKind* kind = findExportKind(name);
    if (!kind)
        return Failure{kUsage, QStringLiteral("there is no printout called \"%1\"; orvella --help "
                                              "lists them")
                                   .arg(name)};
    if (!kind->print)
        return Failure{kFailed, QStringLiteral("%1 cannot be printed from the command line in "
                                               "this version of Orvella")
                                    .arg(kind->description)};
    return std::nullopt;
}

// A folder counts as holding the installation files when it has a file named kProductNumberText
// with the .ldr extension.
bool holdsInstallationFiles(const QString& dir) {
    return QFileInfo::exists(
        QDir(dir).filePath(QString::fromLatin1(kProductNumberText) + QStringLiteral(".ldr")));
}

// Without --folder, AppFolder_Locate picks the folder from the executable, user-data and
// installed-data directories. With it, the folder must exist and hold the settings file
// kConfigFileName. The installation files then come from the folder itself when it holds them,
// else from the executable's directory when that does, else from the installed-data directory.
std::optional<Failure> chooseFolder(const Options& o, const CommandLineFolders& f, AppFolder& out) {
    if (o.folder.isEmpty()) {
        out = AppFolder_Locate(f.executableDir, f.userDataDir, f.installedDataDir);
        return std::nullopt;
    }
    const QFileInfo info(o.folder);
    if (!info.isDir())
        return Failure{kFailed, QStringLiteral("there is no folder %1").arg(o.folder)};
    // A relative --folder is made absolute here, so every later step and message works on the full
    // path.
    const QString root = info.absoluteFilePath();
    if (!QFileInfo::exists(QDir(root).filePath(QString::fromLatin1(kConfigFileName))))
        return Failure{kFailed, QStringLiteral("%1 is not an Orvella folder: it has no settings "
                                               "file %2")
                                    .arg(root, QString::fromLatin1(kConfigFileName))};
    if (holdsInstallationFiles(root))
        out = AppFolder(root);
    else
        out = AppFolder(root, holdsInstallationFiles(f.executableDir) ? f.executableDir
                                                                      : f.installedDataDir);
    return std::nullopt;
}

// The guests of a CSV file under the suggested mapping, or why they cannot be taken.
std::optional<Failure> planFromFile(const QString& path, int room, GuestImportPlan& plan,
                                    std::vector<GuestColumn>* columns = nullptr) {
    // room goes to planGuestImport unchanged: callers pass -1 for a list used by this run only and
    // GuestImport_Room for an import.
    const CsvTable table = GuestCsv_ReadFile(path);
    if (!table.ok)
        return Failure{kFailed, QStringLiteral("%1: %2").arg(path, table.error)};
    const std::vector<GuestColumn> mapping = suggestGuestColumns(table.header);
    if (columns)
        *columns = mapping;
    plan = planGuestImport(table, mapping, room);
    // Mapping problems come first, then at most kProblemsListed rows. listed keeps counting past
    // that limit, so with 13 bad rows, 10 are listed and 'and 3 more rows with problems' follows.
    QStringList why = plan.mappingProblems;
    int listed = 0;
    for (const GuestImportRow& row : plan.rows) {
        if (row.problems.isEmpty())
            continue;
        if (listed++ < kProblemsListed)
            why.push_back(QStringLiteral("line %1: %2")
                              .arg(row.line)
                              .arg(row.problems.join(QStringLiteral("; "))));
    }
    if (listed > kProblemsListed)
        why.push_back(
            QStringLiteral("and %1 more rows with problems").arg(listed - kProblemsListed));
    // Any problem refuses the whole file, so an import is all or nothing; a file without problems
    // but with no rows is refused separately below.
    if (!why.isEmpty())
        return Failure{kFailed, QStringLiteral("%1 cannot be taken, nothing was changed:\n  %2")
                                    .arg(path, why.join(QStringLiteral("\n  ")))};
    if (plan.rows.empty())
        return Failure{kFailed, QStringLiteral("%1 holds no guests").arg(path)};
    return std::nullopt;
}

// True when any mapped column carries an attendance count for the event or the reception.
bool attendanceGiven(const std::vector<GuestColumn>& mapping) {
    return std::any_of(mapping.begin(), mapping.end(), [](GuestColumn c) {
        return c == GuestColumn::AttendingEvent || c == GuestColumn::AttendingReception;
    });
}

// A temporary file is readable by its owner only; the PDF is the user's own document and
// gets the permissions every new file of theirs gets.
bool giveUsualPermissions(const QString& path) {
    // umask can only be read by setting it, so it is set to 0 and restored at once. The file then
    // gets read-write for everyone minus the mask: 0666 & ~022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
}

// Adds an 's' unless n is 1, so 0 gives '0 guests' and 1 gives '1 guest'.
QString plural(int n, const QString& word) {
    return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
}

// The --check word that checks the guests of an export, if there is one.
QString checkWordFor(const QString& exportKind) {
    // The name is compared trimmed and lower-cased against the four personalised printouts. Any
    // other name gives an empty string, which warnRunDiagnostics reads as 'no check to suggest'.
    const QString kind = exportKind.trimmed().toLower();
    for (const char* word : {"place-cards", "envelopes", "address-labels", "return-labels"})
        if (kind == QLatin1String(word))
            return kind;
    return {};
}

// One command-line run. o_ is held by reference, so the Options must outlive the Run. told_
// collects the message boxes to repeat after a failure, and warned_ holds the diagnostics already
// written, so that notes are not said twice.
class Run {
public:
    Run(const Options& o, QTextStream& out, QTextStream& err) : o_(o), out_(out), err_(err) {}

    // Writes the failure, then each collected told_ line, and adds the --help pointer only for
    // usage errors. It returns the failure's status so callers can return fail(...) directly.
    int fail(const Failure& f) {
        err_ << "orvella: " << f.text << "\n";
        for (const QString& m : told_)
            err_ << "orvella: " << m << "\n";
        if (f.status == kUsage)
            err_ << "orvella --help lists the options.\n";
        err_.flush();
        return f.status;
    }

    int run(const CommandLineFolders& folders) {
        AppFolder folder;
        // Targets are checked before any DataModule exists, so a bad printout name or folder fails
        // without starting up.
        if (auto f = checkTargets(folders, folder))
            return fail(*f);
        ScriptedUi ui; // every question answered as Enter would
        SystemClock clock;
        // The printer starts with no file path; exportTo points it at a temporary file just before
        // printing.
        PdfPrinter printer(QString{});
        DataModule dm(ui, clock, folder, &printer);
        // Changing the list while the program has it open would lose one or the other.
        SingleInstance instance(folder.root());
        // Only runs that change the guest list take the lock: a guest import, --seat, or a replies
        // import with --apply. An export or a check can run beside an open window.
        const bool changesList = !o_.importGuests.isEmpty() || o_.seat || o_.applyReplies;
        // An empty cannotWrite() is taken to mean another instance holds the folder; otherwise the
        // folder could not be locked and its reason is given.
        if (changesList && !instance.acquire())
            return fail({kFailed, instance.cannotWrite().isEmpty()
                                      ? QStringLiteral("Orvella is running on %1; close it "
                                                       "before changing its guest list")
                                            .arg(QDir::toNativeSeparators(folder.root()))
                                      : QStringLiteral("cannot import into %1: %2")
                                            .arg(QDir::toNativeSeparators(folder.root()),
                                                 instance.cannotWrite())});
        Startup_Load(dm, qEnvironmentVariable("PATH"));
        // A start-up that ended the program is reported together with the boxes it showed, since
        // only those say why.
        if (ui.terminated()) {
            told_ = toldMessages(ui);
            return fail({kFailed, QStringLiteral("Orvella could not start on %1")
                                      .arg(QDir::toNativeSeparators(folder.root()))});
        }
        // Check, seating and replies import each return directly. Otherwise a guest import may
        // come before an export, and both results join the summary line.
        if (!o_.check.isEmpty())
            return check(dm);
        if (o_.seat)
            return seat(dm);
        if (!o_.importReplies.isEmpty())
            return importReplies(dm);
        QStringList summary;
        if (!o_.importGuests.isEmpty())
            if (auto f = importGuests(dm, ui, summary))
                return fail(*f);
        if (!o_.exportKind.isEmpty()) {
            if (auto f = takeAddressees(dm, ui))
                return fail(*f);
            // Boxes from loading and importing are cleared, so the notes written after the export
            // come from printing alone.
            ui.clear();
            // The preset answer for filling the labels after the last guest, which
            // --fill-return-address turns on.
            dm.shell.FillBlankLabelsAnswer = o_.fillReturnAddress;
            const std::optional<QString> printed = exportTo(dm, printer);
            // exportTo has already reported the failure through fail, so only the status is
            // returned.
            if (!printed)
                return kFailed;
            // What the user would have been told on the way (paper to feed reversed, a
            // file rebuilt) still matters to whoever prints the file.
            for (const QString& m : toldMessages(ui))
                if (!alreadyWarned(m))
                    err_ << "orvella: note: " << m << "\n";
            err_.flush();
            summary.push_back(*printed);
        }
        // Written only when every step succeeded, e.g. 'added 3 guests from a.csv; the list now
        // holds 40 guests; printed ... to out.pdf'.
        out_ << summary.join(QStringLiteral("; ")) << "\n";
        out_.flush();
        return 0;
    }

private:
    // Seats the event's guests automatically; the conflicts on err, status 1, when no
    // plan holds.
    int seat(DataModule& dm) {
        // Rebuilt means the event's saved list could not be read; the run stops rather than seat a
        // list that is not the saved one.
        if (GuestList_Read(dm) == GuestReadOutcome::Rebuilt)
            return fail({kFailed, QStringLiteral("the event's guest list could not be read")});
        // With afresh, everyone except guests fixed to a table is seated again; without it, those
        // seated keep their tables.
        const SeatCommandResult r = Seating_Command(dm, o_.afresh);
        if (!r.ok) {
            // Each conflict is written on its own line after the failure text, through fail's
            // told_ loop.
            told_ = r.conflicts;
            return fail({kFailed, QStringLiteral("no seating holds every rule; nothing was "
                                                 "changed:")});
        }
        out_ << r.summary << "\n";
        for (const QString& n : r.notes)
            out_ << "note: " << n << "\n";
        out_.flush();
        return 0;
    }

    // Reads the replies saved from the mail program and prints the review; applies them
    // only with --apply, and never over an answer changed by hand since.
    int importReplies(DataModule& dm) {
        if (GuestList_Read(dm) == GuestReadOutcome::Rebuilt)
            return fail({kFailed, QStringLiteral("the event's guest list could not be read")});
        const RepliesRead read = Replies_Read(dm, o_.importReplies);
        if (!read.ok)
            return fail({kFailed, read.error});
        out_ << QStringLiteral("read %1 from %2")
                    .arg(plural(read.messages, QStringLiteral("message")), o_.importReplies)
             << "\n";
        for (const QString& line : reviewReport(read.review))
            out_ << line << "\n";
        // Without --apply the printed review is the whole result, and the status is 0.
        if (!o_.applyReplies) {
            out_ << "nothing was changed; give --apply to apply these replies\n";
            out_.flush();
            return 0;
        }
        int changed = 0;
        QString why;
        // On success, changed holds the number of guests updated; on failure, why holds the reason
        // that fail reports.
        if (!Replies_Apply(dm, read.review, false, &changed, nullptr, &why))
            return fail({kFailed, why});
        out_ << QStringLiteral("applied the replies of %1")
                    .arg(plural(changed, QStringLiteral("guest")));
        // Replies marked AskFirst were not applied; their count is reported together with where to
        // apply them by hand.
        if (const int kept = read.review.count(ReviewAction::AskFirst))
            out_ << QStringLiteral("; kept %1 changed by hand (apply those in the guest list "
                                   "manager's Read Replies)")
                        .arg(kept);
        out_ << "\n";
        out_.flush();
        return 0;
    }

    // The printout's name, the folder to work on and the output's folder, before starting.
    std::optional<Failure> checkTargets(const CommandLineFolders& folders, AppFolder& folder) {
        // The printout name is checked first, then the folder, then whether the folder can be
        // written, and last the output's folder; the first problem found is the one reported.
        if (!o_.exportKind.isEmpty())
            if (auto f = checkExportKind(o_.exportKind))
                return f;
        if (auto f = chooseFolder(o_, folders, folder))
            return f;
        // Start-up writes the folder; one that cannot be written is said so, never swapped.
        if (const QString why = PortableFolder_Problem(folder); !why.isEmpty())
            return Failure{kFailed, why};
        // Only the output's directory must exist; the file itself may be absent or is replaced.
        if (!o_.output.isEmpty() && !QFileInfo(QFileInfo(o_.output).absolutePath()).isDir())
            return Failure{
                kFailed,
                QStringLiteral("there is no folder for the output file %1").arg(o_.output)};
        return std::nullopt;
    }

    // Puts the file's guests into the event's list; what was done goes to summary.
    std::optional<Failure> importGuests(DataModule& dm, ScriptedUi& ui, QStringList& summary) {
        // The current list is read first, so that GuestImport_Room is measured against it.
        GuestList_Read(dm);
        // Without --add or --replace, the file's guests are added.
        const GuestImportMode mode = o_.importMode.value_or(GuestImportMode::Add);
        GuestImportPlan plan;
        if (auto f = planFromFile(o_.importGuests, GuestImport_Room(dm, mode), plan))
            return f;
        // Boxes are cleared before applying, so a failure repeats only what the apply itself
        // showed.
        ui.clear();
        QString why;
        if (!GuestImport_Apply(dm, plan, mode, &why)) {
            told_ = toldMessages(ui);
            return Failure{kFailed, why};
        }
        summary.push_back(
            QStringLiteral("%1 %2 from %3; the list now holds %4")
                .arg(mode == GuestImportMode::Add ? QStringLiteral("added")
                                                  : QStringLiteral("replaced the list with"),
                     plural(int(plan.rows.size()), QStringLiteral("guest")), o_.importGuests,
                     plural(dm.guests.guest_count(), QStringLiteral("guest"))));
        return std::nullopt;
    }

    // The guests an export prints for: those of --guests, or the event's own list.
    std::optional<Failure> takeAddressees(DataModule& dm, ScriptedUi& ui) {
        // With --guests, the in-memory list is replaced by the file's guests for this run; nothing
        // in this function writes that list back.
        if (!o_.guests.isEmpty()) {
            GuestImportPlan plan;
            std::vector<GuestColumn> mapping;
            if (auto f = planFromFile(o_.guests, -1, plan, &mapping))
                return f;
            dm.guests = GuestList{};
            dm.guests.records = plan.guests();
            // Everyone in the file is an addressee of this run: without counts of their
            // own, each guest attends, so that place cards are made for all of them.
            if (!attendanceGiven(mapping))
                for (GuestRecord& g : dm.guests.records)
                    g.attending_event = g.attending_reception = 1;
        } else if (o_.importGuests.isEmpty()) {
            if (GuestList_Read(dm) == GuestReadOutcome::Rebuilt) {
                told_ = toldMessages(ui);
                return Failure{kFailed, QStringLiteral("the event's guest list could not be "
                                                       "read and was started afresh; look at "
                                                       "it in the guest list manager before "
                                                       "printing from it")};
            }
        }
        return std::nullopt;
    }

    // Checks a personalised run; the list of problems on out, status 1 when there are any.
    int check(DataModule& dm) {
        // Left empty when the event's own list is checked; that list is read into dm instead.
        std::optional<std::vector<GuestRecord>> guests;
        if (!o_.guests.isEmpty()) {
            GuestImportPlan plan;
            if (auto f = planFromFile(o_.guests, -1, plan))
                return fail(*f);
            guests = plan.guests();
        } else if (GuestList_Read(dm) == GuestReadOutcome::Rebuilt) {
            return fail({kFailed, QStringLiteral("the event's guest list could not be read")});
        }
        QString said;
        QTextStream to(&said);
        // The check writes into a string first, so a usage status can become a one-line error on
        // err, while any other status passes the text to out unchanged.
        const int status = runCheckCommand(dm, o_.check, guests, to);
        to.flush();
        if (status == kUsage)
            return fail({kUsage, oneLine(said)});
        out_ << said;
        out_.flush();
        return status;
    }

    // The printout into a file beside the output, renamed over it once whole.
    std::optional<QString> exportTo(DataModule& dm, PdfPrinter& printer) {
        const ExportKind* kind = findExportKind(o_.exportKind);
        const QFileInfo target(o_.output);
        // The temporary file sits in the output's own directory under a hidden name, so the final
        // rename stays on one filesystem and a failed print leaves an earlier output untouched.
        QTemporaryFile part(target.absolutePath() + QStringLiteral("/.orvella-XXXXXX.pdf"));
        if (!part.open()) {
            fail({kFailed,
                  QStringLiteral("%1 cannot be written: %2").arg(o_.output, part.errorString())});
            return std::nullopt;
        }
        // Closed at once: only its unique name is wanted, and the printer writes to that path
        // itself.
        part.close();
        printer.setFilePath(part.fileName());
        const ExportResult result = kind->print(dm);
        for (const QString& w : result.warnings)
            err_ << "orvella: warning: " << oneLine(w) << "\n";
        warnRunDiagnostics(result.diagnostics);
        if (!result.ok) {
            // dm.ui refers to the ScriptedUi built in run, whose collected boxes explain the
            // failure.
            told_ = toldMessages(dynamic_cast<ScriptedUi&>(dm.ui));
            fail({kFailed, QStringLiteral("could not print %1: %2")
                               .arg(kind->description, oneLine(result.error))});
            return std::nullopt;
        }
        // Replaces an earlier file in one step: it is never half there.
        giveUsualPermissions(part.fileName());
        // The rename replaces an existing target. On error the temporary file is still set to
        // auto-remove, so it is deleted when part goes out of scope.
        std::error_code renamed;
        std::filesystem::rename(std::filesystem::path(part.fileName().toStdString()),
                                std::filesystem::path(target.absoluteFilePath().toStdString()),
                                renamed);
        if (renamed) {
            fail({kFailed, QStringLiteral("%1 cannot be written: %2")
                               .arg(o_.output, QString::fromStdString(renamed.message()))});
            return std::nullopt;
        }
        // Auto-remove is turned off once the file has moved to the output name.
        part.setAutoRemove(false);
        return QStringLiteral("printed %1 to %2").arg(result.summary, o_.output);
    }

    // What the run found per guest: one line per kind, with the count and the first few
    // guests; the check of the same printout lists every one.
    void warnRunDiagnostics(const Diagnostics& found) {
        // Each counted diagnostic is recorded in warned_ before it is printed, so alreadyWarned
        // can drop a box saying the same thing. The hint to run a check is added only when more
        // subjects exist than kSubjectsNamed and the printout has a check word.
        const QString check = checkWordFor(o_.exportKind);
        for (const Diagnostics::Counted& c : found.counted()) {
            const QString what = oneLine(c.diagnostic.what);
            warned_.push_back(what);
            QString line = what;
            if (const QString tail = countedTail(c); !tail.isEmpty())
                line += QLatin1Char(' ') + tail;
            if (c.subjects.size() > kSubjectsNamed && !check.isEmpty())
                line += QStringLiteral("; orvella --check %1 lists every one").arg(check);
            err_ << "orvella: warning: " << line << "\n";
        }
    }

    // The program would have told it in a box as well: said once is enough.
    bool alreadyWarned(const QString& told) const {
        // A told message is dropped when any warning text appears inside it, not only on an exact
        // match.
        return std::any_of(warned_.begin(), warned_.end(),
                           [&](const QString& w) { return told.contains(w); });
    }

    const Options& o_;
    QTextStream& out_;
    QTextStream& err_;
    QStringList told_;
    QStringList warned_;
};

} // namespace

// Compares the part of each argument before any '='. Only the names listed here decide it:
// arguments holding only --apply, --afresh or unknown words do not make a command-line run.
bool isCommandLineRun(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString a = arguments[i].section(u'=', 0, 0);
        if (a == u"--help" || a == u"-h" || kValueOptions.contains(a) || a == u"--add" ||
            a == u"--replace" || a == u"--seat" || a == u"--fill-return-address")
            return true;
    }
    return false;
}

// The list of printouts comes from exportKinds(), with names padded to 21 columns and kinds
// without a print function marked; the rest is fixed text.
QString commandLineHelp() {
    QString kinds;
    for (const ExportKind& k : exportKinds())
        kinds += QStringLiteral("  %1%2%3\n")
                     .arg(k.name.leftJustified(21) + QLatin1Char(' '), k.description,
                          k.print ? QString() : QStringLiteral(" (not yet from the command line)"));
    return QStringLiteral(
               "Usage: orvella                 start Orvella with its window\n"
               "       orvella --export WHAT --output FILE.pdf [--folder DIR] [--guests FILE.csv]\n"
               "       orvella --import-guests FILE.csv [--add | --replace] [--folder DIR]\n"
               "       orvella --check WHAT [--guests FILE.csv] [--folder DIR]\n"
               "       orvella --seat [--afresh] [--folder DIR]\n"
               "       orvella --import-replies MAILBOX|FOLDER [--apply] [--folder DIR]\n"
               "       orvella --check-start   start without a window, say what start-up found\n"
               "       orvella --help          show this text\n"
               "\n"
               "Without a window and without a display, Orvella prints the current event's\n"
               "papers to a PDF file exactly as its Print buttons would, or reads a guest list\n"
               "from a spreadsheet. It prints one line saying what it did; on any problem it\n"
               "says what went wrong, writes no file, changes nothing and exits with status 1\n"
               "(2 for arguments that make no sense).\n"
               "\n"
               "  --export WHAT           the printout to make (see below)\n"
               "  --output FILE.pdf       the PDF file to write; an existing one is replaced\n"
               "  --folder DIR            the Orvella folder whose current event is printed\n"
               "                          (the one holding qdx.cfg); the usual one by default\n"
               "  --guests FILE.csv       the addressees of this run, from a comma- or\n"
               "                          tab-separated file with a header row, as many as it\n"
               "                          holds; the event's own guest list is not changed\n"
               "  --fill-return-address   fill the labels after the last guest with the\n"
               "                          return address (they are left blank otherwise)\n"
               "  --import-guests FILE.csv\n"
               "                          put the file's guests into the current event's guest\n"
               "                          list, all of them or none\n"
               "  --add                   add them to the guests already there (the default)\n"
               "  --replace               replace the guests already there\n"
               "  --check WHAT            check every guest of a personalised run before it\n"
               "                          prints (WHAT: place-cards, envelopes,\n"
               "                          address-labels or return-labels):\n"
               "                          names that do not fit, missing address lines,\n"
               "                          characters the font lacks, guests listed twice;\n"
               "                          status 1 when a problem is found\n"
               "  --seat                  seat the current event's guests at the seating\n"
               "                          plan's tables automatically, keeping those seated\n"
               "                          now; every table number goes into the guest list.\n"
               "                          When no seating holds every rule, says which wishes\n"
               "                          conflict, changes nothing, status 1\n"
               "  --afresh                with --seat: seat everyone again, except guests\n"
               "                          fixed to a table\n"
               "  --import-replies MAILBOX|FOLDER\n"
               "                          read the guests' replies from a mailbox file (mbox)\n"
               "                          or a folder of saved messages (.eml) and print the\n"
               "                          review: each reply beside the guest's answer now,\n"
               "                          the messages that could not be used and why\n"
               "  --apply                 with --import-replies: apply the replies to the\n"
               "                          guest list (answers changed by hand are kept)\n"
               "\n"
               "The guest file's columns are recognised by their headers (First Name, Last\n"
               "Name, Address 1, City, State, ZIP, Postal Code, Telephone, Table ...); every\n"
               "field is kept as text, so a ZIP code keeps its leading zeros. UTF-8 (with or\n"
               "without a byte-order mark), UTF-16 and Windows-1252 files are read.\n"
               "\n"
               "Printouts (WHAT):\n") +
           kinds +
           QStringLiteral("\n"
                          "Example:\n"
                          "  orvella --export place-cards --guests table-plan.csv --output "
                          "place-cards.pdf\n"
                          "  orvella --check envelopes --guests mailing.csv\n");
}

// Parse errors are reported here, before any Run exists, always with the --help pointer, since
// parse returns only usage failures.
int runCommandLine(const QStringList& arguments, const CommandLineFolders& folders,
                   QTextStream& out, QTextStream& err) {
    Options o;
    if (const auto f = parse(arguments, o)) {
        err << "orvella: " << f->text << "\norvella --help lists the options.\n";
        err.flush();
        return f->status;
    }
    // Help wins over every other option and never touches a folder.
    if (o.help) {
        out << commandLineHelp();
        out.flush();
        return 0;
    }
    // The Run is a temporary, and o lives for the whole call, which the reference Run keeps to it
    // requires.
    return Run(o, out, err).run(folders);
}
