#pragma once

#include "backup/backup_container.h"

#include <functional>
#include <QDateTime>

// Backups of the data folder and their restore, staged so that a failure or a crash
// part-way never leaves a half-written backup that reads as whole, nor a mix of old and
// new data.

// The folders beside the data folder that a backup also holds, whole: the saved custom
// paper stocks (with their own backups) and the database folder.
inline constexpr const char* kBackedUpFolders[] = {"custom", "database"};
// The folder of the pictures a custom paper names; a backup holds the ones named.
inline constexpr const char* kArtworkFolder = "artwork";
// Where a backup is written before it is put in place.
inline constexpr const char* kBackupStaging = ".orvella-backup-partial";

enum class BackupForm {
    Folder,    // target/data holds a copy of every data file
    Container, // the target's root holds one container per kind and the custom papers
};

// Why a folder cannot take a backup of this data folder (it is the data itself, inside
// it, or holds it), or empty when it can.
QString backupTargetProblem(const QString& dataFolder, const QString& target);

// The data files of the kinds a backup takes (every plain file of the folder when
// everyFile), sorted by name. Links and anything but plain files are passed over.
QVector<DataFile> collectDataFiles(const QString& dataFolder, bool everyFile);

using BackupProgress = std::function<void(const QString& name, int done, int total)>;

struct BackupOutcome {
    bool ok = false;
    int files = 0;
    bool previousKept = true; // when not ok: the target still holds its earlier backup
    QString error;
    Diagnostics diagnostics;
};

// Writes the whole backup (with the artwork its custom papers name) into a staging folder
// in the target with the list of its files last, then puts each file in place and the
// list after them: the target always holds one complete backup, the previous one or
// this one, and a reader finds it. availableBytes: the target's free space (checked
// first; negative when unknown).
BackupOutcome writeBackup(const QString& dataFolder, const QString& target, BackupForm form,
                          qint64 availableBytes, const BackupProgress& progress = {});

// A backup read whole and checked: the last complete set in the folder (its list present
// and every file matching it, no link on the way to any file), every name of the store's
// own pattern, every file reading as its kind within start-up's limits. Older wording
// containers are converted in memory; the backup itself is never changed.
struct BackupContents {
    bool ok = false;
    BackupForm form = BackupForm::Folder;
    QVector<DataFile> files;
    bool convertedOldWordings = false;
    QString source;              // where the backup is
    QStringList backedUpFolders; // which of kBackedUpFolders the backup holds
    // The files of those folders and the artwork, by their path in the application
    // folder ("custom/Ivory tents.cus"), and their subfolders.
    QVector<DataFile> folderFiles;
    QStringList subfolders;
    bool unfinished = false; // the set is a newer backup that a crash left staged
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
// files laid over it is built beside it (and the backup's custom and database folders
// beside theirs), then each current folder is moved aside (the data folder's new name is
// returned, so that the restore can be undone) and the built one takes its place. A
// record written first lets the next start finish or undo a restore cut short. Missing
// artwork is added. Only the newest few set-aside copies are kept.
struct RestoreOutcome {
    bool ok = false;
    bool changed = false; // a failure after which the data is not as it was
    QString setAside;     // where the data before the restore now is
    QString error;
};
RestoreOutcome applyRestore(const QString& dataFolder, const QVector<DataFile>& files,
                            const QDateTime& now, const BackupContents* contents = nullptr);

// Puts the newest set-aside copy back in place of the current folders, which are in turn
// set aside (so that the undo can be undone the same way).
RestoreOutcome undoLastRestore(const QString& dataFolder, const QDateTime& now);
