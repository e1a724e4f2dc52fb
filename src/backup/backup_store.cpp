#include "backup/backup_store.h"

#include "platform/encoding.h"
#include "wording/wording_file.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kStaging = QStringLiteral(".orvella-backup-partial");

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush()) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

bool readFile(const QString& path, QByteArray* bytes) {
    QFile f(path);
    // No data file comes near this size.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024)
        return false;
    *bytes = f.readAll();
    return true;
}

// Replaces dest by the complete src, keeping dest until src is in place.
bool swapIn(const QString& src, const QString& dest, QString* error) {
    const QString old = dest + QStringLiteral(".previous");
    QDir().rename(old, old + QStringLiteral("-gone")); // a leftover of an earlier failure
    QDir(old + QStringLiteral("-gone")).removeRecursively();
    QFile::remove(old + QStringLiteral("-gone"));
    const bool hadDest = QFileInfo::exists(dest);
    if (hadDest && !QDir().rename(dest, old)) {
        *error = QStringLiteral("%1 cannot be replaced").arg(dest);
        return false;
    }
    if (!QDir().rename(src, dest)) {
        if (hadDest)
            QDir().rename(old, dest);
        *error = QStringLiteral("%1 cannot be put in place").arg(dest);
        return false;
    }
    if (hadDest) {
        QDir(old).removeRecursively();
        QFile::remove(old);
    }
    return true;
}

// Copies a folder's files and subfolders; false (with the reason) on the first failure.
bool copyTree(const QString& from, const QString& to, QString* error) {
    if (!QDir().mkpath(to)) {
        *error = QStringLiteral("%1 cannot be written").arg(to);
        return false;
    }
    const QDir src(from);
    for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(fi.fileName());
        if (fi.isSymLink())
            continue; // only the user's own files travel
        if (fi.isDir()) {
            if (!copyTree(fi.filePath(), target, error))
                return false;
        } else if (fi.isFile()) {
            QByteArray bytes;
            if (!readFile(fi.filePath(), &bytes)) {
                *error = fi.filePath() + QStringLiteral(" cannot be read");
                return false;
            }
            if (!writeFile(target, bytes, error))
                return false;
        }
    }
    return true;
}

qint64 treeBytes(const QString& folder) {
    qint64 total = 0;
    const QDir dir(folder);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        total += fi.isDir() ? treeBytes(fi.filePath()) : fi.size();
    return total;
}

QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

bool within(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}
} // namespace

QString backupTargetProblem(const QString& dataFolder, const QString& target) {
    const QString data = canonical(dataFolder);
    const QString app = canonical(QFileInfo(dataFolder).absolutePath());
    const QString to = canonical(target);
    if (to == app || within(to, data))
        return QStringLiteral("The backup cannot go into Orvella's own folder or its data "
                              "folder: choose another folder or a removable disk.");
    return {};
}

QVector<DataFile> collectDataFiles(const QString& dataFolder, bool everyFile) {
    QVector<DataFile> files;
    const QDir dir(dataFolder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!everyFile && dataFileKind(name) == 0)
            continue;
        DataFile f{name, {}};
        if (readFile(dir.filePath(name), &f.bytes))
            files.push_back(f);
    }
    return files;
}

namespace {
// The room a backup takes: its files (with a container's name lines and end marks) and
// the folders it holds whole.
qint64 backupBytesNeeded(const QVector<DataFile>& files, const QDir& app) {
    qint64 needed = 0;
    for (const DataFile& f : files)
        needed += f.bytes.size() + f.name.size() + 16;
    for (const char* folder : kBackedUpFolders)
        needed += treeBytes(app.filePath(QString::fromLatin1(folder)));
    return needed;
}

// The folder form: every file into the staging folder, which then replaces target/data.
bool writeFolderForm(const QVector<DataFile>& files, const QString& staging, const QDir& to,
                     const BackupProgress& progress, QString* error) {
    int done = 0;
    for (const DataFile& f : files) {
        if (progress)
            progress(f.name, done, int(files.size()));
        if (!writeFile(QDir(staging).filePath(f.name), f.bytes, error))
            return false;
        ++done;
    }
    return swapIn(staging, to.filePath(QStringLiteral("data")), error);
}

// Writes one container per kind and the custom papers into the staging folder; the names
// written, or nothing with the reason on a failure.
bool stageContainers(const QVector<DataFile>& files, const QString& staging,
                     const BackupProgress& progress, QStringList* written, BackupOutcome* out) {
    QString error;
    int done = 0;
    for (char kind : kContainerKinds) {
        QVector<DataFile> ofKind;
        for (const DataFile& f : files)
            if (dataFileKind(f.name) == kind)
                ofKind.push_back(f);
        const QByteArray container = writeContainer(ofKind, out->diagnostics);
        if (!out->diagnostics.empty()) {
            out->error = out->diagnostics.items().front().what;
            return false;
        }
        if (!writeFile(QDir(staging).filePath(containerFileName(kind)), container, &error)) {
            out->error = error;
            return false;
        }
        *written << containerFileName(kind);
        done += int(ofKind.size());
        if (progress)
            progress(containerFileName(kind), done, int(files.size()));
    }
    for (const DataFile& f : files)
        if (dataFileKind(f.name) == kCustomPaperKind) {
            if (!writeFile(QDir(staging).filePath(f.name), f.bytes, &error)) {
                out->error = error;
                return false;
            }
            *written << f.name;
        }
    return true;
}

// The container form: every container staged, then put in place at the target's root.
bool writeContainerForm(const QVector<DataFile>& files, const QString& staging, const QDir& to,
                        const BackupProgress& progress, BackupOutcome* out) {
    QStringList written;
    if (!stageContainers(files, staging, progress, &written, out))
        return false;
    // Everything is written; the files take their places one by one.
    for (const QString& name : written) {
        QFile::remove(to.filePath(name));
        if (!QFile::rename(QDir(staging).filePath(name), to.filePath(name))) {
            out->error = QStringLiteral("%1 cannot be put in place").arg(to.filePath(name));
            return false;
        }
    }
    QDir(staging).removeRecursively();
    // What an earlier backup left that this one does not hold would come back with the
    // next restore: a custom paper deleted since, an older disk's wordings.
    for (const QString& name : to.entryList(QDir::Files))
        if ((isDataFileName(name, kCustomPaperKind) && !written.contains(name)) ||
            name == QString::fromLatin1(kOldWordingContainer))
            QFile::remove(to.filePath(name));
    return true;
}

// The custom papers and the database folder, each staged and put in place whole.
bool backUpWholeFolders(const QDir& app, const QDir& to, QString* error) {
    for (const char* folder : kBackedUpFolders) {
        const QString from = app.filePath(QString::fromLatin1(folder));
        if (!QFileInfo(from).isDir())
            continue;
        const QString extra =
            to.filePath(kStaging + QLatin1Char('-') + QString::fromLatin1(folder));
        QDir(extra).removeRecursively();
        if (!copyTree(from, extra, error) ||
            !swapIn(extra, to.filePath(QString::fromLatin1(folder)), error)) {
            QDir(extra).removeRecursively();
            return false;
        }
    }
    return true;
}
} // namespace

BackupOutcome writeBackup(const QString& dataFolder, const QString& target, BackupForm form,
                          qint64 availableBytes, const BackupProgress& progress) {
    BackupOutcome out;
    out.error = backupTargetProblem(dataFolder, target);
    if (!out.error.isEmpty())
        return out;
    const QVector<DataFile> files = collectDataFiles(dataFolder, form == BackupForm::Folder);
    const QDir app(QFileInfo(dataFolder).absolutePath());
    const qint64 needed = backupBytesNeeded(files, app);
    if (availableBytes >= 0 && needed > availableBytes) {
        out.error = QStringLiteral("There is no room for the backup: it needs %1 Kb, the disk "
                                   "has %2 Kb free.")
                        .arg(needed / 1000)
                        .arg(availableBytes / 1000);
        return out;
    }
    const QDir to(target);
    const QString staging = to.filePath(kStaging);
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) {
        out.error = QStringLiteral("%1 cannot be written").arg(target);
        return out;
    }
    QString error;
    const bool written = form == BackupForm::Folder
                             ? writeFolderForm(files, staging, to, progress, &error)
                             : writeContainerForm(files, staging, to, progress, &out);
    if (!written) {
        QDir(staging).removeRecursively();
        if (form == BackupForm::Folder)
            out.error = error;
        return out;
    }
    if (!backUpWholeFolders(app, to, &error)) {
        out.error = error;
        return out;
    }
    out.ok = true;
    out.files = int(files.size());
    return out;
}

BackupContents readBackup(const QString& source) {
    BackupContents in;
    const QDir dir(source);
    const auto reject = [&](const QString& error) {
        in.files.clear();
        in.error = error;
        return in;
    };
    if (QFileInfo(dir.filePath(QStringLiteral("data"))).isDir()) {
        in.form = BackupForm::Folder;
        const QVector<DataFile> all = collectDataFiles(dir.filePath(QStringLiteral("data")), true);
        for (const DataFile& f : all)
            if (dataFileKind(f.name) != 0)
                in.files.push_back(f); // other files of the folder are not ours to bring back
    } else {
        in.form = BackupForm::Container;
        for (char kind : kContainerKinds) {
            QByteArray bytes;
            if (!QFileInfo::exists(dir.filePath(containerFileName(kind))))
                continue;
            if (!readFile(dir.filePath(containerFileName(kind)), &bytes))
                return reject(containerFileName(kind) + QStringLiteral(" cannot be read"));
            const ContainerRead read = readContainer(bytes, kind);
            if (!read.ok)
                return reject(containerFileName(kind) + QStringLiteral(": ") + read.error);
            in.files += read.files;
        }
        QByteArray old;
        // A disk that has wordings of the current form has newer ones than its older
        // container.
        if (!QFileInfo::exists(dir.filePath(containerFileName('w'))) &&
            readFile(dir.filePath(QString::fromLatin1(kOldWordingContainer)), &old)) {
            // An older disk's wordings, converted here: the disk stays as it is.
            const ContainerRead read = readContainer(old, 'p');
            if (!read.ok)
                return reject(QString::fromLatin1(kOldWordingContainer) + QStringLiteral(": ") +
                              read.error);
            in.files.erase(
                std::remove_if(in.files.begin(), in.files.end(),
                               [](const DataFile& f) { return dataFileKind(f.name) == 'w'; }),
                in.files.end());
            for (const DataFile& f : read.files) {
                const auto data = parseOldWordingFile(decodeTextFile(f.bytes));
                if (!data)
                    return reject(f.name + QStringLiteral(": an older wording file that does "
                                                          "not read"));
                const QString name = QStringLiteral("W") + f.name.mid(1);
                in.files.push_back(DataFile{name, serializeWordingFile(*data).toUtf8()});
            }
            in.convertedOldWordings = true;
        }
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            if (isDataFileName(name, kCustomPaperKind)) {
                DataFile f{name, {}};
                if (!readFile(dir.filePath(name), &f.bytes))
                    return reject(name + QStringLiteral(" cannot be read"));
                in.files.push_back(f);
            }
    }
    if (in.files.isEmpty())
        return reject(QStringLiteral("There is no backup of Orvella's data files here."));
    for (const DataFile& f : in.files) {
        QString why;
        if (!dataFileReads(f, &why))
            return reject(QStringLiteral("The backup is damaged: ") + why);
    }
    in.source = source;
    for (const char* folder : kBackedUpFolders)
        if (QFileInfo(dir.filePath(QString::fromLatin1(folder))).isDir())
            in.backedUpFolders << QString::fromLatin1(folder);
    in.ok = true;
    return in;
}

QVector<Replacement> restoreReplaces(const QString& dataFolder, const QVector<DataFile>& files) {
    QVector<Replacement> out;
    for (const DataFile& f : files) {
        const QFileInfo current(QDir(dataFolder).filePath(f.name));
        out.push_back(Replacement{f.name, current.exists() ? current.lastModified() : QDateTime()});
    }
    return out;
}

RestoreOutcome applyRestore(const QString& dataFolder, const QVector<DataFile>& files,
                            const QDateTime& now, const BackupContents* contents) {
    RestoreOutcome out;
    const QString staging = dataFolder + QStringLiteral(".restoring");
    QDir(staging).removeRecursively();
    QString error;
    const auto fail = [&](const QString& e) {
        QDir(staging).removeRecursively();
        out.error = e;
        return out;
    };
    if (!QDir().mkpath(staging))
        return fail(QStringLiteral("%1 cannot be written").arg(staging));
    // The current files first, so that what the backup does not hold stays.
    for (const DataFile& f : collectDataFiles(dataFolder, true))
        if (!writeFile(QDir(staging).filePath(f.name), f.bytes, &error))
            return fail(error);
    for (const DataFile& f : files)
        if (!writeFile(QDir(staging).filePath(f.name), f.bytes, &error))
            return fail(error);
    out.setAside = dataFolder + QStringLiteral(".before-restore-") +
                   now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
    if (QFileInfo::exists(dataFolder) && !QDir().rename(dataFolder, out.setAside))
        return fail(QStringLiteral("%1 cannot be moved aside").arg(dataFolder));
    if (!QDir().rename(staging, dataFolder)) {
        QDir().rename(out.setAside, dataFolder);
        return fail(QStringLiteral("%1 cannot be put in place").arg(dataFolder));
    }
    if (contents) {
        const QDir app(QFileInfo(dataFolder).absolutePath());
        for (const QString& folder : contents->backedUpFolders) {
            const QString current = app.filePath(folder);
            const QString restoring = current + QStringLiteral(".restoring");
            QDir(restoring).removeRecursively();
            if (!copyTree(QDir(contents->source).filePath(folder), restoring, &error)) {
                QDir(restoring).removeRecursively();
                out.error = error; // the data is restored; this folder is as it was
                return out;
            }
            const QString aside = current + QStringLiteral(".before-restore-") +
                                  now.toString(QStringLiteral("yyyyMMdd-hhmmss"));
            if (QFileInfo::exists(current) && !QDir().rename(current, aside)) {
                QDir(restoring).removeRecursively();
                out.error = QStringLiteral("%1 cannot be moved aside").arg(current);
                return out;
            }
            if (!QDir().rename(restoring, current)) {
                QDir().rename(aside, current);
                out.error = QStringLiteral("%1 cannot be put in place").arg(current);
                return out;
            }
        }
    }
    out.ok = true;
    return out;
}
