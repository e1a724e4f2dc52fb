/*
 * Builds the folders a restore or an undo will put in place and hands them to the swap.
 * applyRestore picks a stamp, clears any staged folders left by an earlier failure, and writes the
 * swap's record. It then stages the data folder, each backed-up folder and the missing artwork. If
 * any step fails, the staged folders and the record are dropped. undoLastRestore stages copies of
 * the newest set-aside folders the same way, so the current data is in turn set aside under a
 * fresh stamp.
 */
#include "backup/backup_files.h"
#include "backup/backup_store.h"
#include "backup/restore_swap.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Formats now as yyyyMMdd-hhmmss. If a data folder set aside under that stamp already exists, it
// tries one second later, so "…-101500" becomes "…-101501". Only the data copy's name is checked,
// not the custom or database copies.
QString stampOf(const QString& app, QDateTime now) {
    // Two restores in one second keep both copies.
    for (;;) {
        const QString stamp = now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
        if (!QFileInfo::exists(QDir(app).filePath(QStringLiteral("data.before-restore-") + stamp)))
            return stamp;
        now = now.addSecs(1);
    }
}

// Each name may hold subfolders, which are created first. The loop stops at the first failure and
// leaves the files already written. An empty list succeeds and writes nothing.
bool writeInto(const QString& folder, const QVector<DataFile>& files, QString* error) {
    for (const DataFile& f : files) {
        const QString path = QDir(folder).filePath(f.name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            *error = QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(path));
            return false;
        }
        if (!writeSyncedFile(path, f.bytes, error))
            return false;
    }
    return true;
}

// The data folder as it will be: the current files, the backup's laid over them.
bool stageData(const SwapPlan& plan, const QString& dataFolder, const QVector<DataFile>& files,
               QString* error) {
    const QString staged = stagedFolder(plan, QStringLiteral("data"));
    // A stop here leaves error empty, so stagingFailed reports its own message.
    if (!backupStep(QStringLiteral("stage data")))
        return false;
    if (!QDir().mkpath(staged)) {
        *error = QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(staged));
        return false;
    }
    // The order matters. Every current file is copied first and the backup's files are written
    // after them, so a name in both takes the backup's bytes. A current file the backup lacks
    // stays.
    return writeInto(staged, collectDataFiles(dataFolder, true), error) &&
           writeInto(staged, files, error);
}

// A backed-up folder as the backup holds it.
bool stageFolder(const SwapPlan& plan, const QString& folder, const BackupContents& contents,
                 QString* error) {
    const QString staged = stagedFolder(plan, folder);
    if (!backupStep(QStringLiteral("stage ") + folder))
        return false;
    // A leftover from an interrupted attempt is removed so that no file absent from the backup
    // survives into the staged copy.
    QDir(staged).removeRecursively();
    const QString prefix = folder + QLatin1Char('/');
    QDir().mkpath(staged);
    // Subfolders are made even when empty, so empty folders in the backup come back too.
    for (const QString& sub : contents.subfolders)
        if (sub.startsWith(prefix))
            QDir().mkpath(QDir(staged).filePath(sub.mid(prefix.size())));
    QVector<DataFile> files;
    // Only this folder's files are taken, with the prefix cut: "custom/Ivory tents.cus" is written
    // as "Ivory tents.cus" inside custom.restoring.
    for (const DataFile& f : contents.folderFiles)
        if (f.name.startsWith(prefix))
            files.push_back(DataFile{f.name.mid(prefix.size()), f.bytes});
    return writeInto(staged, files, error);
}

// The pictures the restored custom papers name that this installation lacks; a picture
// already here stays as it is.
bool addMissingArtwork(const QString& app, const BackupContents& contents, QString* error) {
    // Unlike the other steps, this one writes straight into the application folder rather than
    // into a staged one.
    if (!backupStep(QStringLiteral("add artwork")))
        return false;
    const QString prefix = QString::fromLatin1(kArtworkFolder) + QLatin1Char('/');
    for (const DataFile& f : contents.folderFiles) {
        const QString path = QDir(app).filePath(f.name);
        // A dangling link does not count as existing under QFileInfo::exists, so isSymLink is
        // checked too; such a path is left alone rather than written through.
        if (!f.name.startsWith(prefix) || QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
            !replaceFileWhole(path, f.bytes, error)) {
            // The generic message covers a failed mkpath, which sets no reason of its own.
            if (error->isEmpty())
                *error = QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    return true;
}

// On failure, changed comes from the swap: it is true only when the current folders could not be
// put back. On success, setAside names the data folder's new place, which the caller can show or
// undo.
RestoreOutcome swapStaged(const SwapPlan& plan, RestoreOutcome out) {
    const SwapResult swap = completeSwap(plan);
    if (!swap.ok) {
        out.changed = swap.changed;
        out.error = swap.error;
        return out;
    }
    out.ok = true;
    out.setAside = asideFolder(plan, QStringLiteral("data"));
    return out;
}

// abandonSwap removes every staged folder of the plan and the record.
RestoreOutcome stagingFailed(const SwapPlan& plan, RestoreOutcome out, const QString& error) {
    abandonSwap(plan);
    out.error = error.isEmpty() ? QStringLiteral("The restore was stopped.") : error;
    return out;
}
} // namespace

RestoreOutcome applyRestore(const QString& dataFolder, const QVector<DataFile>& files,
                            const QDateTime& now, const BackupContents* contents) {
    RestoreOutcome out;
    SwapPlan plan;
    // The folders that get swapped sit beside the data folder, in its parent.
    plan.app = QFileInfo(dataFolder).absolutePath();
    plan.stamp = stampOf(plan.app, now);
    plan.folders << QStringLiteral("data");
    if (contents)
        plan.folders += contents->backedUpFolders;
    QString error;
    for (const QString& f : plan.folders)
        QDir(stagedFolder(plan, f)).removeRecursively(); // an earlier failure's
    // From here until completeSwap marks the record, a crash leads the next start to undo, not
    // finish.
    if (!beginSwap(plan, &error))
        return stagingFailed(plan, out, error);
    if (!stageData(plan, dataFolder, files, &error))
        return stagingFailed(plan, out, error);
    if (contents) {
        for (const QString& f : contents->backedUpFolders)
            if (!stageFolder(plan, f, *contents, &error))
                return stagingFailed(plan, out, error);
        if (!addMissingArtwork(plan.app, *contents, &error))
            return stagingFailed(plan, out, error);
    }
    out = swapStaged(plan, out);
    if (out.ok)
        pruneSetAsides(plan.app);
    return out;
}

RestoreOutcome undoLastRestore(const QString& dataFolder, const QDateTime& now) {
    RestoreOutcome out;
    const QString app = QFileInfo(dataFolder).absolutePath();
    // Newest first. An empty list means no restore has left a data copy to go back to.
    const QStringList stamps = setAsideStamps(app);
    if (stamps.isEmpty()) {
        out.error = QStringLiteral("There is no restore to undo.");
        return out;
    }
    // The copy being undone keeps its stamp. The new plan gets a fresh one, so the folders now
    // current are set aside under a different name.
    SwapPlan undone{app, stamps.front(), {}};
    SwapPlan plan{app, stampOf(app, now), {}};
    // Only the folders the undone restore actually set aside take part. A custom folder the
    // restore never touched is left as it is.
    for (const char* folder : {"data", "custom", "database"})
        if (QFileInfo(asideFolder(undone, QString::fromLatin1(folder))).isDir())
            plan.folders << QString::fromLatin1(folder);
    QString error;
    if (!beginSwap(plan, &error))
        return stagingFailed(plan, out, error);
    for (const QString& f : plan.folders) {
        if (!backupStep(QStringLiteral("stage ") + f))
            return stagingFailed(plan, out, error);
        // The set-aside copy is copied rather than renamed, so it survives if the swap fails.
        if (!copyPlainTree(asideFolder(undone, f), stagedFolder(plan, f), &error))
            return stagingFailed(plan, out, error);
    }
    out = swapStaged(plan, out);
    // Once the swap succeeds, the copies just restored are removed. The data they replaced now
    // sits aside under plan's stamp.
    if (out.ok)
        for (const QString& f : plan.folders)
            QDir(asideFolder(undone, f)).removeRecursively();
    // Unlike applyRestore, this prunes whatever the outcome.
    pruneSetAsides(app);
    return out;
}
