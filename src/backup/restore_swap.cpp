/*
 * Swaps staged folders into place through a journal file beside them. beginSwap records which
 * folders existed, in the "staging" state. completeSwap rewrites the record as "swapping", then
 * renames each current folder aside and its staged folder into place; on a failure undoSwap
 * reverses the renames. At start, recoverInterruptedSwap reads any record left behind: it finishes
 * a swap marked swapping and undoes one still staging. Set-aside copies are found and pruned by
 * their name pattern alone.
 */
#include "backup/restore_swap.h"

#include "backup/backup_files.h"

#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// A record whose first line differs is refused as unreadable.
const QByteArray kFirstLine("ORVELLA RESTORE 1");
const QString kAsideMark = QStringLiteral(".before-restore-");

struct Journal {
    SwapPlan plan;
    // Staging becomes swapping only after every folder is staged, so this flag decides between
    // finish and undo.
    bool swapping = false; // every folder was staged; the renames had begun
    QStringList hadFolder; // the folders that existed before the swap
};

QString journalPath(const QString& app) {
    return QDir(app).filePath(QString::fromLatin1(kRestoreJournal));
}

bool isSwapFolder(const QString& name) {
    return name == QLatin1String("data") || name == QLatin1String("custom") ||
           name == QLatin1String("database");
}

// The record is plain lines, for example "stamp …", "state staging", "folder data had", "folder
// custom new". It replaces any earlier record whole.
bool writeJournal(const Journal& j, QString* why) {
    QByteArray text = kFirstLine + "\nstamp " + j.plan.stamp.toLatin1() + "\nstate " +
                      (j.swapping ? "swapping" : "staging") + "\n";
    for (const QString& f : j.plan.folders)
        text += "folder " + f.toLatin1() + (j.hadFolder.contains(f) ? " had" : " new") + "\n";
    return replaceFileWhole(journalPath(j.plan.app), text, why);
}

// The parse is strict. Any line other than a valid stamp, a state, or a folder named data, custom
// or database makes the whole record unreadable, and so does a missing stamp or folder list. A
// state other than "swapping" reads as staging. A third word other than "had" reads as new.
std::optional<Journal> readJournal(const QString& app, QString* why) {
    QByteArray bytes;
    if (!readPlainFile(journalPath(app), 64 * 1024, &bytes, why))
        return std::nullopt;
    Journal j;
    j.plan.app = app;
    // Trimmed first so the final newline adds no empty line. An empty line inside the record is
    // still refused.
    const QList<QByteArray> lines = bytes.trimmed().split('\n');
    if (lines.isEmpty() || lines.front() != kFirstLine) {
        *why = QStringLiteral("the restore's record cannot be read");
        return std::nullopt;
    }
    static const QRegularExpression stamp(QStringLiteral("^[0-9]{8}-[0-9]{6}$"));
    for (const QByteArray& line : lines.mid(1)) {
        const QStringList parts = QString::fromLatin1(line).split(QLatin1Char(' '));
        if (parts.size() == 2 && parts[0] == QLatin1String("stamp") &&
            stamp.match(parts[1]).hasMatch())
            j.plan.stamp = parts[1];
        else if (parts.size() == 2 && parts[0] == QLatin1String("state"))
            j.swapping = parts[1] == QLatin1String("swapping");
        else if (parts.size() == 3 && parts[0] == QLatin1String("folder") &&
                 isSwapFolder(parts[1])) {
            j.plan.folders << parts[1];
            if (parts[2] == QLatin1String("had"))
                j.hadFolder << parts[1];
        } else {
            *why = QStringLiteral("the restore's record cannot be read");
            return std::nullopt;
        }
    }
    if (j.plan.stamp.isEmpty() || j.plan.folders.isEmpty()) {
        *why = QStringLiteral("the restore's record cannot be read");
        return std::nullopt;
    }
    return j;
}

// A dangling link counts as present. QFileInfo::exists follows links and would report it missing,
// and a rename onto it would then clash.
bool exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// backupStep is asked before each rename, so a stop falls between two renames, as a crash would.
bool renameFolder(const QString& from, const QString& to) {
    return backupStep(QStringLiteral("rename %1 to %2")
                          .arg(QFileInfo(from).fileName(), QFileInfo(to).fileName())) &&
           QDir().rename(from, to);
}

// Every folder back as it was before the swap; false when one cannot be.
bool undoSwap(const Journal& j) {
    bool whole = true;
    for (auto it = j.plan.folders.crbegin(); it != j.plan.folders.crend(); ++it) {
        const QString current = QDir(j.plan.app).filePath(*it);
        const QString staged = stagedFolder(j.plan, *it);
        const QString aside = asideFolder(j.plan, *it);
        const bool placed = !exists(staged) && exists(current);
        if (j.hadFolder.contains(*it)) {
            if (!exists(aside))
                continue; // never moved
            if (placed && !QDir().rename(current, staged)) {
                whole = false;
                continue;
            }
            whole = QDir().rename(aside, current) && whole;
        } else if (placed) {
            whole = QDir().rename(current, staged) && whole;
        }
    }
    if (!whole)
        return false;
    for (const QString& f : j.plan.folders)
        QDir(stagedFolder(j.plan, f)).removeRecursively();
    QFile::remove(journalPath(j.plan.app));
    syncFolder(j.plan.app);
    return true;
}

// Every staged folder in place (a swap whose staging was complete); false when one
// cannot be put there.
bool finishSwap(const Journal& j, QString* why) {
    for (const QString& f : j.plan.folders) {
        const QString current = QDir(j.plan.app).filePath(f);
        const QString staged = stagedFolder(j.plan, f);
        const QString aside = asideFolder(j.plan, f);
        if (!exists(staged))
            continue; // already in place
        if (exists(current) && (exists(aside) || !renameFolder(current, aside))) {
            *why =
                QStringLiteral("%1 cannot be moved aside").arg(QDir::toNativeSeparators(current));
            return false;
        }
        if (!renameFolder(staged, current)) {
            *why =
                QStringLiteral("%1 cannot be put in place").arg(QDir::toNativeSeparators(current));
            return false;
        }
    }
    syncFolder(j.plan.app);
    if (!backupStep(QStringLiteral("remove the restore's record")))
        return false;
    QFile::remove(journalPath(j.plan.app));
    syncFolder(j.plan.app);
    return true;
}

// Which folders exist is checked now, at the time of the call.
Journal journalOf(const SwapPlan& plan) {
    Journal j;
    j.plan = plan;
    for (const QString& f : plan.folders)
        if (exists(QDir(plan.app).filePath(f)))
            j.hadFolder << f;
    return j;
}
} // namespace

QString stagedFolder(const SwapPlan& plan, const QString& folder) {
    // For "data": "<app>/data.restoring".
    return QDir(plan.app).filePath(folder + QStringLiteral(".restoring"));
}

QString asideFolder(const SwapPlan& plan, const QString& folder) {
    // For "data": "<app>/data.before-restore-<stamp>".
    return QDir(plan.app).filePath(folder + kAsideMark + plan.stamp);
}

bool beginSwap(const SwapPlan& plan, QString* why) {
    return backupStep(QStringLiteral("write the restore's record")) &&
           writeJournal(journalOf(plan), why);
}

SwapResult completeSwap(const SwapPlan& plan) {
    SwapResult out;
    Journal j = journalOf(plan);
    // Read back: which folders existed is what the record said before staging.
    QString why;
    // If the record written by beginSwap can be read, its view of which folders existed is used;
    // otherwise the check just made stands.
    if (const auto written = readJournal(plan.app, &why))
        j.hadFolder = written->hadFolder;
    j.swapping = true;
    // Writing "swapping" is the point of no return. After it, a crash makes the next start finish
    // the swap instead of undoing it.
    if (!backupStep(QStringLiteral("mark the restore staged")) || !writeJournal(j, &why)) {
        abandonSwap(plan);
        out.error = why.isEmpty() ? QStringLiteral("The restore could not be begun.") : why;
        return out;
    }
    if (finishSwap(j, &why)) {
        out.ok = true;
        return out;
    }
    out.error = why;
    // If the undo leaves anything out of place, changed is set and undoSwap keeps the record, so
    // the next start tries again.
    out.changed = !undoSwap(j);
    return out;
}

void abandonSwap(const SwapPlan& plan) {
    for (const QString& f : plan.folders)
        QDir(stagedFolder(plan, f)).removeRecursively();
    QFile::remove(journalPath(plan.app));
}

// With no record there is nothing to do. An unreadable record is reported as Failed and left in
// place. A record still staging is undone; the fixed message is used only when that undo fails.
SwapRecovery recoverInterruptedSwap(const QString& app) {
    SwapRecovery out;
    if (!exists(journalPath(app)))
        return out;
    QString why;
    const std::optional<Journal> j = readJournal(app, &why);
    if (!j) {
        out.kind = SwapRecovery::Kind::Failed;
        out.error = why;
        return out;
    }
    out.stamp = j->plan.stamp;
    if (j->swapping) {
        out.kind = finishSwap(*j, &why) ? SwapRecovery::Kind::Finished : SwapRecovery::Kind::Failed;
    } else {
        out.kind = undoSwap(*j) ? SwapRecovery::Kind::Undone : SwapRecovery::Kind::Failed;
        why = QStringLiteral("the data before the restore cannot be put back");
    }
    if (out.kind == SwapRecovery::Kind::Failed)
        out.error = why;
    return out;
}

QStringList setAsideStamps(const QString& app) {
    // Only data copies are matched. Custom or database copies with no data copy of the same stamp
    // are neither listed nor pruned.
    static const QRegularExpression aside(
        QStringLiteral("^data\\.before-restore-([0-9]{8}-[0-9]{6})$"));
    QStringList stamps;
    for (const QString& name : QDir(app).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = aside.match(name);
        if (m.hasMatch())
            stamps << m.captured(1);
    }
    // The stamps have fixed-width digits, so a descending string sort is newest first.
    std::sort(stamps.begin(), stamps.end(), std::greater<>());
    return stamps;
}

void pruneSetAsides(const QString& app) {
    const QStringList stamps = setAsideStamps(app);
    // With five stamps, the two oldest lose their data, custom and database copies.
    for (const QString& stamp : stamps.mid(kKeptSetAsides))
        for (const char* folder : {"data", "custom", "database"})
            QDir(QDir(app).filePath(QString::fromLatin1(folder) + kAsideMark + stamp))
                .removeRecursively();
}
