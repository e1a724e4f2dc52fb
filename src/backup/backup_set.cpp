/*
 * Builds the entries a backup writes, and checks whether a folder holds a complete set.
 * backupSetOf turns the data files into entries, either loose under data/ (folder form) or packed
 * by kind into containers at the top, then adds the backed-up folders and the artwork that custom
 * papers name; manifestOf lists these entries in the same order. findCompleteSet works the other
 * way: it reads a list from the staging folder or from the folder itself, and readListedSet reads
 * each listed file within maxBytesOf's limit and matches it to its line. removeUnlisted clears
 * away what a list does not keep.
 */
#include "backup/backup_set.h"

#include "backup/backup_files.h"
#include "backup/backup_manifest.h"
#include "paper/catalogue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
// The limit for files that are neither data files nor containers.
constexpr qint64 kMaxOtherFileBytes = 64 * 1024 * 1024;

// The largest file a path of a set may hold.
qint64 maxBytesOf(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    const bool dataPlace =
        !path.contains(QLatin1Char('/')) || path.startsWith(QStringLiteral("data/"));
    if (dataPlace && dataFileKind(name) != 0)
        return dataFileMaxBytes(dataFileKind(name));
    for (char kind : kContainerKinds)
        if (path == containerFileName(kind))
            return kMaxContainerBytes;
    return kMaxOtherFileBytes;
}

// A folder's plain files and subfolders, whole, below prefix; links are not followed.
void addTree(const QString& folder, const QString& prefix, QVector<SetEntry>* entries) {
    // The folder's entry comes before its contents, so staging or placing in list order makes the
    // folder before its files.
    entries->push_back(SetEntry{prefix, {}, true, 0, {}});
    const QDir dir(folder);
    // Name order makes the list come out the same from one backup to the next. Hidden and system
    // files are included.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                                     QDir::Hidden | QDir::System,
                                                 QDir::Name)) {
        const QString path = prefix + QLatin1Char('/') + fi.fileName();
        if (fi.isSymLink())
            continue; // only the user's own files travel
        if (fi.isDir()) {
            addTree(fi.filePath(), path, entries);
        } else {
            SetEntry e{path, {}, false, 0, {}};
            QString why;
            // A file that is too large or is not a plain file is left out without a message.
            if (readPlainFile(fi.filePath(), kMaxOtherFileBytes, &e.bytes, &why))
                entries->push_back(e);
        }
    }
}

// Names come from the custom papers being backed up and from every .cus file under custom/, so the
// artwork of papers kept in that folder goes too. The artwork folder entry is added just before
// the first picture that reads, so a list never holds an empty artwork folder.
void addArtwork(const QDir& app, const QVector<DataFile>& files, QVector<SetEntry>* entries) {
    QStringList names;
    for (const DataFile& f : files)
        if (dataFileKind(f.name) == kCustomPaperKind)
            names += artworkNamedBy(f.bytes);
    QDirIterator it(app.filePath(QStringLiteral("custom")), {QStringLiteral("*.cus")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QByteArray bytes;
        QString why;
        if (readPlainFile(it.next(), kMaxPaperFileSize, &bytes, &why))
            names += artworkNamedBy(bytes);
    }
    names.removeDuplicates();
    names.sort();
    bool first = true;
    for (const QString& name : names) {
        SetEntry e{QString::fromLatin1(kArtworkFolder) + QLatin1Char('/') + name, {}, false, 0, {}};
        QString why;
        if (!readPlainFile(app.filePath(e.path), kMaxOtherFileBytes, &e.bytes, &why))
            continue; // a picture that is not there is reported where the paper is used
        if (first)
            entries->push_back(SetEntry{QString::fromLatin1(kArtworkFolder), {}, true, 0, {}});
        first = false;
        entries->push_back(e);
    }
}

// The set's files read from a folder and matched to the list; the reason when not.
bool readListedSet(const QString& folder, const QVector<ManifestEntry>& list,
                   QVector<SetEntry>* entries, QString* error) {
    // Stops at the first entry that fails. A link anywhere on the way to an entry fails the whole
    // set, and each file must match its listed size and checksum exactly.
    for (const ManifestEntry& m : list) {
        const QString path = QDir(folder).filePath(m.path);
        const QString link = linkOnPath(folder, m.path);
        if (!link.isEmpty()) {
            *error = QStringLiteral("%1 is a link: a backup is read only from files that lie "
                                    "inside it")
                         .arg(QDir::toNativeSeparators(link));
            return false;
        }
        if (m.isFolder()) {
            if (!QFileInfo(path).isDir()) {
                *error = QStringLiteral("the folder %1 is missing").arg(m.path);
                return false;
            }
            entries->push_back(SetEntry{m.path, {}, true, 0, {}});
            continue;
        }
        SetEntry e{m.path, {}, false, 0, {}};
        // readPlainFile writes the reason into error itself, naming the file.
        if (!readPlainFile(path, maxBytesOf(m.path), &e.bytes, error))
            return false;
        // The whole entry is compared; the path is equal by construction, so this checks the size
        // and the checksum.
        if (manifestFile(m.path, e.bytes) != m) {
            *error = QStringLiteral("%1 is not the file the backup wrote").arg(m.path);
            return false;
        }
        entries->push_back(e);
    }
    return true;
}
} // namespace

// A paper that does not parse names no artwork. Only plain names are kept: not kNoArtwork, not
// empty, inside the backup and without "/", so a name cannot reach outside the artwork folder.
QStringList artworkNamedBy(const QByteArray& customPaperFile) {
    PaperDesign design;
    QString error;
    if (!parseDesignAt(customPaperFile, 1, ArtworkBlocks::Always, design, &error))
        return {};
    QStringList names;
    const auto add = [&](const QString& name) {
        if (name != QLatin1String(kNoArtwork) && !name.isEmpty() && isInsidePath(name) &&
            !name.contains(QLatin1Char('/')))
            names << name;
    };
    add(design.picture_file);
    for (const Layout& l : design.layouts)
        add(l.artwork_file);
    return names;
}

// In the container form there is one entry for each kind in kContainerKinds, whether or not any
// file is of that kind, and the first diagnostic stops the set. countsAs lets a container advance
// the progress by the number of files it holds.
bool backupSetOf(const QString& dataFolder, BackupForm form, const QVector<DataFile>& files,
                 QVector<SetEntry>* entries, Diagnostics* diagnostics) {
    if (form == BackupForm::Folder) {
        entries->push_back(SetEntry{QStringLiteral("data"), {}, true, 0, {}});
        for (const DataFile& f : files)
            entries->push_back(
                SetEntry{QStringLiteral("data/") + f.name, f.bytes, false, 1, f.name});
    } else {
        for (char kind : kContainerKinds) {
            QVector<DataFile> ofKind;
            for (const DataFile& f : files)
                if (dataFileKind(f.name) == kind)
                    ofKind.push_back(f);
            const QByteArray container = writeContainer(ofKind, *diagnostics);
            if (!diagnostics->empty())
                return false;
            entries->push_back(SetEntry{containerFileName(kind), container, false,
                                        int(ofKind.size()), containerFileName(kind)});
        }
        for (const DataFile& f : files)
            if (dataFileKind(f.name) == kCustomPaperKind)
                entries->push_back(SetEntry{f.name, f.bytes, false, 1, f.name});
    }
    // The backed-up folders and the artwork lie in the data folder's parent.
    const QDir app(QFileInfo(dataFolder).absolutePath());
    // A backed-up folder that is itself a link is passed over whole.
    for (const char* folder : kBackedUpFolders)
        if (QFileInfo(app.filePath(QString::fromLatin1(folder))).isDir() &&
            !QFileInfo(app.filePath(QString::fromLatin1(folder))).isSymLink())
            addTree(app.filePath(QString::fromLatin1(folder)), QString::fromLatin1(folder),
                    entries);
    addArtwork(app, files, entries);
    return true;
}

QByteArray manifestOf(const QVector<SetEntry>& entries) {
    QVector<ManifestEntry> list;
    for (const SetEntry& e : entries)
        list.push_back(e.folder ? manifestFolder(e.path) : manifestFile(e.path, e.bytes));
    return writeManifest(list);
}

// kept holds paths in the backup, such as "data/x". An area that is not in kept is removed whole.
// Otherwise its files, links and unkept subfolders go, and kept subfolders are searched in turn. A
// link is removed as itself and is never followed; a top that is a link is left alone.
void removeUnlisted(const QString& root, const QString& area, const QSet<QString>& kept) {
    const QString top = QDir(root).filePath(area);
    if (!QFileInfo(top).isDir() || QFileInfo(top).isSymLink())
        return;
    if (!kept.contains(area)) {
        QDir(top).removeRecursively();
        return;
    }
    const QDir dir(top);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                                 QDir::Hidden | QDir::System)) {
        const QString path = area + QLatin1Char('/') + fi.fileName();
        if (fi.isDir() && !fi.isSymLink())
            removeUnlisted(root, path, kept);
        else if (!kept.contains(path))
            QFile::remove(fi.filePath());
    }
}

// Returns the staging folder's set when it is complete, and otherwise the folder's own. A staging
// folder that is a link is skipped.
FoundSet findCompleteSet(const QString& source) {
    FoundSet found;
    // The staged set first: when it is complete it is newer than the one in place.
    const QString staging = QDir(source).filePath(QString::fromLatin1(kBackupStaging));
    for (const QString& folder : {staging, source}) {
        const QString listPath = QDir(folder).filePath(QString::fromLatin1(kManifestName));
        // A broken link counts as a list that is present, so it is refused instead of being taken
        // as no list.
        if (!QFileInfo::exists(listPath) && !QFileInfo(listPath).isSymLink())
            continue;
        if (folder == staging && QFileInfo(staging).isSymLink())
            continue;
        found.listed = true;
        QByteArray bytes;
        QString error;
        std::optional<QVector<ManifestEntry>> list;
        if (readPlainFile(listPath, kMaxManifestBytes, &bytes, &error))
            list = parseManifest(bytes, &error);
        QVector<SetEntry> entries;
        if (list && readListedSet(folder, *list, &entries, &error)) {
            found.ok = true;
            found.entries = std::move(entries);
            found.unfinished = folder == staging;
            found.error.clear();
            return found;
        }
        // When both folders have lists, the folder's own error is the one reported; the staging
        // folder's error is kept only if the folder's own list gives none.
        if (folder == source || found.error.isEmpty())
            found.error = error;
    }
    return found;
}
