#pragma once

#include "backup/backup_container.h"

#include <functional>
#include <QDateTime>

// Backups of the data folder and their restore, staged so that a failure part-way never
// leaves a half-written backup or a mix of old and new data.

// The folders beside the data folder that a backup also holds, whole: the saved custom
// paper stocks (with their own backups) and the database folder.
inline constexpr const char* kBackedUpFolders[] = {"custom", "database"};

enum class BackupForm {
    Folder,    // target/data holds a copy of every data file
    Container, // the target's root holds one container per kind and the custom papers
};

// Why a folder cannot take a backup of this data folder (it is the data itself, inside
// it, or holds it), or empty when it can.
QString backupTargetProblem(const QString& dataFolder, const QString& target);

// The data files of the kinds a backup takes, sorted by name.
QVector<DataFile> collectDataFiles(const QString& dataFolder, bool everyFile);

using BackupProgress = std::function<void(const QString& name, int done, int total)>;

struct BackupOutcome {
    bool ok = false;
    int files = 0;
    QString error;
    Diagnostics diagnostics;
};

// Writes the backup into a staging folder in the target and puts it in place when it is
// complete; the previous backup stays until then. availableBytes: the target's free
// space (checked first; negative when unknown).
BackupOutcome writeBackup(const QString& dataFolder, const QString& target, BackupForm form,
                          qint64 availableBytes, const BackupProgress& progress = {});

// A backup read whole and checked: every name of the store's own pattern, every file
// reading as its kind. Older wording containers are converted in memory; the backup
// itself is never changed.
struct BackupContents {
    bool ok = false;
    BackupForm form = BackupForm::Folder;
    QVector<DataFile> files;
    bool convertedOldWordings = false;
    QString source;              // where the backup is
    QStringList backedUpFolders; // which of kBackedUpFolders the backup holds
    QString error;
};
BackupContents readBackup(const QString& source);

// What a restore replaces: the current file's time, or none for a file that is new.
struct Replacement {
    QString name;
    QDateTime current; // invalid when the data folder has no such file
};
QVector<Replacement> restoreReplaces(const QString& dataFolder, const QVector<DataFile>& files);

// Puts the backup's files in place of the current data: the data folder with the backup's
// files laid over it is built beside it, the current folder is moved aside (its name is
// returned, so that the restore can be undone) and the new one takes its place.
struct RestoreOutcome {
    bool ok = false;
    QString setAside; // where the data before the restore now is
    QString error;
};
// The backup's custom and database folders replace the current ones the same way (each
// moved aside beside itself).
RestoreOutcome applyRestore(const QString& dataFolder, const QVector<DataFile>& files,
                            const QDateTime& now, const BackupContents* contents = nullptr);
