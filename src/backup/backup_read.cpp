/*
 * Reads a backup in a folder into BackupContents for a restore. readBackup tries, in order, a
 * complete listed set (found by findCompleteSet and unpacked by takeSet), then a refusal when a
 * list exists but nothing matches it, then an older disk recognised by its older wording
 * container. A folder with none of these is refused. Each route ends with the same checks: there
 * are data files, and each one reads. Every failure goes through rejected, which empties the file
 * lists so that no part of a refused backup is left to restore.
 */
#include "backup/backup_files.h"
#include "backup/backup_set.h"
#include "backup/backup_store.h"
#include "platform/encoding.h"
#include "wording/wording_file.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace {
// Keeps the other fields as they were, but clears ok and both file lists.
BackupContents rejected(BackupContents in, const QString& error) {
    in.ok = false;
    in.files.clear();
    in.folderFiles.clear();
    in.error = error;
    return in;
}

// An older disk's wordings, converted here: the disk stays as it is.
bool convertOldWordings(const QByteArray& old, BackupContents* in) {
    const ContainerRead read = readContainer(old, 'p');
    if (!read.ok) {
        in->error = QString::fromLatin1(kOldWordingContainer) + QStringLiteral(": ") + read.error;
        return false;
    }
    // Any 'w' files already taken from current containers are dropped first, so the converted
    // wordings take their place instead of sitting beside them.
    in->files.erase(std::remove_if(in->files.begin(), in->files.end(),
                                   [](const DataFile& f) { return dataFileKind(f.name) == 'w'; }),
                    in->files.end());
    for (const DataFile& f : read.files) {
        const auto data = parseOldWordingFile(decodeTextFile(f.bytes));
        if (!data) {
            in->error = f.name + QStringLiteral(": an older wording file that does not read");
            return false;
        }
        // The converted file keeps its name after the first character, which becomes "W".
        const QString name = QStringLiteral("W") + f.name.mid(1);
        in->files.push_back(DataFile{name, serializeWordingFile(*data).toUtf8()});
    }
    in->convertedOldWordings = true;
    return true;
}

// The data files of a complete set, and the files of its other folders.
bool takeSet(const QVector<SetEntry>& entries, BackupContents* in) {
    const QString data = QStringLiteral("data/");
    // The form is read from the set itself: an entry for a "data" folder means the folder form;
    // otherwise the data is in containers at the top.
    in->form = std::any_of(entries.begin(), entries.end(),
                           [](const SetEntry& e) { return e.folder && e.path == "data"; })
                   ? BackupForm::Folder
                   : BackupForm::Container;
    for (const SetEntry& e : entries) {
        // top is the first part of the path; for example, "custom/backup/x.cus" gives "custom".
        const QString top = e.path.section(QLatin1Char('/'), 0, 0);
        // Artwork and the backed-up folders go to subfolders and folderFiles, never into files,
        // which holds only data files.
        const bool extra = top == QLatin1String(kArtworkFolder) ||
                           std::any_of(std::begin(kBackedUpFolders), std::end(kBackedUpFolders),
                                       [&](const char* f) { return top == QLatin1String(f); });
        if (extra) {
            if (e.folder)
                in->subfolders << e.path;
            else
                in->folderFiles.push_back(DataFile{e.path, e.bytes});
            // Only the entry of a backed-up folder itself, and never the artwork folder, is
            // recorded. Each such folder is recorded once, even when it holds no files.
            if (e.folder && e.path == top && top != QLatin1String(kArtworkFolder))
                in->backedUpFolders << top;
        } else if (in->form == BackupForm::Folder && e.path.startsWith(data) && !e.folder) {
            // Other files of the folder are not ours to bring back.
            const QString name = e.path.mid(data.size());
            // Names that dataFileKind does not know are passed over without error.
            if (dataFileKind(name) != 0)
                in->files.push_back(DataFile{name, e.bytes});
        } else if (in->form == BackupForm::Container && !e.folder) {
            // Each top-level file whose name is a container's is unpacked, and a damaged container
            // fails the whole read. Custom papers lie loose at the top in this form and are taken
            // as they are.
            for (char kind : kContainerKinds)
                if (e.path == containerFileName(kind)) {
                    const ContainerRead read = readContainer(e.bytes, kind);
                    if (!read.ok) {
                        in->error = e.path + QStringLiteral(": ") + read.error;
                        return false;
                    }
                    in->files += read.files;
                }
            if (isDataFileName(e.path, kCustomPaperKind))
                in->files.push_back(DataFile{e.path, e.bytes});
        }
    }
    return true;
}

// A disk of an older version, which wrote no list of its files: only its containers of
// older wordings are read from it (with the current containers beside them, if any).
bool readOlderDisk(const QString& source, BackupContents* in) {
    const QDir dir(source);
    in->form = BackupForm::Container;
    for (char kind : kContainerKinds) {
        const QString path = dir.filePath(containerFileName(kind));
        // exists follows links, so a broken link looks absent. The isSymLink test keeps such a
        // path here, so that readPlainFile refuses it instead of it being skipped.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        QByteArray bytes;
        if (!readPlainFile(path, kMaxContainerBytes, &bytes, &in->error))
            return false;
        const ContainerRead read = readContainer(bytes, kind);
        if (!read.ok) {
            in->error = containerFileName(kind) + QStringLiteral(": ") + read.error;
            return false;
        }
        in->files += read.files;
    }
    QByteArray old;
    if (!readPlainFile(dir.filePath(QString::fromLatin1(kOldWordingContainer)), kMaxContainerBytes,
                       &old, &in->error))
        return false;
    return convertOldWordings(old, in);
}
} // namespace

BackupContents readBackup(const QString& source) {
    BackupContents in;
    const FoundSet found = findCompleteSet(source);
    if (found.ok) {
        // Records that the set came from the staging folder of a backup that was cut short.
        in.unfinished = found.unfinished;
        if (!takeSet(found.entries, &in))
            return rejected(in, in.error);
    } else if (found.listed) {
        return rejected(in, QStringLiteral("The backup here is incomplete or damaged (") +
                                found.error +
                                QStringLiteral("). Nothing of it can be restored safely."));
    } else if (QFileInfo::exists(
                   QDir(source).filePath(QString::fromLatin1(kOldWordingContainer)))) {
        if (!readOlderDisk(source, &in))
            return rejected(in, in.error);
    } else {
        return rejected(in, QStringLiteral("There is no complete backup of Orvella's data files "
                                           "here."));
    }
    // Checked after every route: a set holding only folders and artwork has no data files.
    if (in.files.isEmpty())
        return rejected(in, QStringLiteral("There is no backup of Orvella's data files here."));
    // One data file that does not parse refuses the whole backup.
    for (const DataFile& f : in.files) {
        QString why;
        if (!dataFileReads(f, &why))
            return rejected(in, QStringLiteral("The backup is damaged: ") + why);
    }
    // source is set only when the backup is accepted.
    in.source = source;
    in.ok = true;
    return in;
}
