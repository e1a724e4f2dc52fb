/*
 * Writes a backup to a target folder in an order that leaves a complete listed set to find if the
 * write stops. writeBackup checks that the target is outside the program's folders, collects the
 * data files, builds the set and checks for room. stageSet then writes every entry, and the list
 * last, into the staging folder. placeSet removes the old list, replaces each file whole and
 * writes the new list last. tidyTarget then removes what the new set does not hold. Each step asks
 * backupStep before it starts.
 */
#include "backup/backup_store.h"

#include "backup/backup_files.h"
#include "backup/backup_manifest.h"
#include "backup/backup_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A path that does not exist has no canonical form, so its cleaned absolute path is used; a target
// that has not been made yet can still be compared.
QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

// Compares whole path parts: "/a/data2" is not within "/a/data".
bool within(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// An estimate: each entry's bytes and path length plus 100 for its line in the list, with folders
// counted too. For example, a 1000-byte file "data/A" adds 1106.
qint64 setBytes(const QVector<SetEntry>& entries) {
    qint64 needed = 0;
    for (const SetEntry& e : entries)
        needed += e.bytes.size() + e.path.size() + 100; // and its line in the list
    return needed;
}

// Every file of the set, and its list last, into the staging folder.
bool stageSet(const QVector<SetEntry>& entries, const QByteArray& manifest, const QString& staging,
              const BackupProgress& progress, int total, QString* error) {
    int done = 0;
    for (const SetEntry& e : entries) {
        const QString path = QDir(staging).filePath(e.path);
        if (!backupStep(QStringLiteral("stage ") + e.path))
            return false;
        if (e.folder) {
            if (!QDir().mkpath(path)) {
                *error = QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(path));
                return false;
            }
            continue;
        }
        if (!writeSyncedFile(path, e.bytes, error))
            return false;
        if (e.countsAs > 0) {
            done += e.countsAs;
            if (progress)
                progress(e.progressName, done - 1, total);
        }
    }
    if (!backupStep(QStringLiteral("stage the list")))
        return false;
    const bool written = writeSyncedFile(QDir(staging).filePath(QString::fromLatin1(kManifestName)),
                                         manifest, error);
    // The folder is synced even when the list's write failed.
    syncFolder(staging);
    return written;
}

// The staged set's files over the target's, the list after them.
bool placeSet(const QVector<SetEntry>& entries, const QByteArray& manifest, const QDir& to,
              QString* error) {
    const QString list = to.filePath(QString::fromLatin1(kManifestName));
    if (!backupStep(QStringLiteral("retire the old list")))
        return false;
    if (QFileInfo::exists(list) && !QFile::remove(list)) {
        *error = QStringLiteral("%1 cannot be replaced").arg(QDir::toNativeSeparators(list));
        return false;
    }
    syncFolder(to.path());
    for (const SetEntry& e : entries) {
        const QString path = to.filePath(e.path);
        if (!backupStep(QStringLiteral("place ") + e.path))
            return false;
        // replaceFileWhole sets error itself; only a folder that mkpath cannot make needs a
        // message here.
        if (e.folder ? !QDir().mkpath(path) : !replaceFileWhole(path, e.bytes, error)) {
            if (e.folder)
                *error = QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    return backupStep(QStringLiteral("place the list")) && replaceFileWhole(list, manifest, error);
}

// What an earlier backup left that this one does not hold would only confuse a reader:
// a custom paper deleted since, an older disk's wordings, files of the set's folders.
void tidyTarget(const QVector<SetEntry>& entries, const QDir& to) {
    // Nothing here can fail the backup; a declined step only leaves the old files in place.
    if (!backupStep(QStringLiteral("tidy the target")))
        return;
    QSet<QString> kept;
    for (const SetEntry& e : entries)
        kept.insert(e.path);
    // Only top-level files are looked at: loose custom papers that the set does not keep, and the
    // older wording container.
    for (const QString& name : to.entryList(QDir::Files))
        if ((isDataFileName(name, kCustomPaperKind) && !kept.contains(name)) ||
            name == QString::fromLatin1(kOldWordingContainer))
            QFile::remove(to.filePath(name));
    QStringList areas{QStringLiteral("data"), QString::fromLatin1(kArtworkFolder)};
    for (const char* folder : kBackedUpFolders)
        areas << QString::fromLatin1(folder);
    for (const QString& area : areas)
        removeUnlisted(to.path(), area, kept);
    // The staging folder is removed only after the placed set and its list are complete.
    QDir(to.filePath(QString::fromLatin1(kBackupStaging))).removeRecursively();
    QDir(to.filePath(QStringLiteral("data.previous"))).removeRecursively(); // an older form's
}
} // namespace

// Canonical paths keep links and ".." from disguising the target. The target is refused when it is
// the data folder's parent or lies inside the data folder; other folders inside the parent are
// allowed.
QString backupTargetProblem(const QString& dataFolder, const QString& target) {
    const QString data = canonical(dataFolder);
    const QString app = canonical(QFileInfo(dataFolder).absolutePath());
    const QString to = canonical(target);
    if (to == app || within(to, data))
        return QStringLiteral("The backup cannot go into Orvella's own folder or its data "
                              "folder: choose another folder or a removable disk.");
    return {};
}

// With everyFile set, files of unknown kind go too, under the container limit. Files that cannot
// be read are left out without a message.
QVector<DataFile> collectDataFiles(const QString& dataFolder, bool everyFile) {
    QVector<DataFile> files;
    const QDir dir(dataFolder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::System, QDir::Name)) {
        const char kind = dataFileKind(name);
        if (!everyFile && kind == 0)
            continue;
        DataFile f{name, {}};
        QString why;
        if (readPlainFile(dir.filePath(name), kind ? dataFileMaxBytes(kind) : kMaxContainerBytes,
                          &f.bytes, &why))
            files.push_back(f);
    }
    return files;
}

BackupOutcome writeBackup(const QString& dataFolder, const QString& target, BackupForm form,
                          qint64 availableBytes, const BackupProgress& progress) {
    BackupOutcome out;
    out.error = backupTargetProblem(dataFolder, target);
    if (!out.error.isEmpty())
        return out;
    const QVector<DataFile> files = collectDataFiles(dataFolder, form == BackupForm::Folder);
    QVector<SetEntry> entries;
    if (!backupSetOf(dataFolder, form, files, &entries, &out.diagnostics)) {
        out.error = out.diagnostics.items().front().what;
        return out;
    }
    const qint64 needed = setBytes(entries);
    // A negative availableBytes means the free space is unknown, and the check is skipped. Kb
    // values are rounded down, so needing 250999 bytes reads as 250 Kb.
    if (availableBytes >= 0 && needed > availableBytes) {
        out.error = QStringLiteral("There is no room for the backup: it needs %1 Kb, the disk "
                                   "has %2 Kb free.")
                        .arg(needed / 1000)
                        .arg(availableBytes / 1000);
        return out;
    }
    const QDir to(target);
    const QString staging = to.filePath(QString::fromLatin1(kBackupStaging));
    // A staging folder left by an earlier backup that was stopped is discarded before this one
    // starts.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) {
        out.error = QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(target));
        return out;
    }
    const QByteArray manifest = manifestOf(entries);
    if (!stageSet(entries, manifest, staging, progress, int(files.size()), &out.error)) {
        QDir(staging).removeRecursively(); // the previous backup is as it was
        if (out.error.isEmpty())
            out.error = QStringLiteral("The backup was stopped.");
        return out;
    }
    if (!placeSet(entries, manifest, to, &out.error)) {
        // The staged set stays: it is complete, and a reader takes it.
        out.previousKept = false;
        if (out.error.isEmpty())
            out.error = QStringLiteral("The backup was stopped.");
        return out;
    }
    tidyTarget(entries, to);
    out.ok = true;
    // Counts the data files collected, not the entries, so folders, containers and artwork are not
    // included.
    out.files = int(files.size());
    return out;
}

// For each file, pairs it with the modification time of the data file it would replace, or a null
// QDateTime when there is no such file.
QVector<Replacement> restoreReplaces(const QString& dataFolder, const QVector<DataFile>& files) {
    QVector<Replacement> out;
    for (const DataFile& f : files) {
        const QFileInfo current(QDir(dataFolder).filePath(f.name));
        out.push_back(Replacement{f.name, current.exists() ? current.lastModified() : QDateTime()});
    }
    return out;
}
