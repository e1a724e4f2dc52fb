#pragma once

#include "backup/backup_store.h"

#include <functional>
#include <QString>

class DataModule;

// The backup folder the backup screen opens with: the saved one, or the application
// folder's BACKUP folder (made when missing) when the saved one cannot be found.
QString Get_BackupPath(DataModule& dm);

// "There are  12 data files ( 41 Kb )." for the data files a backup takes.
QString dataFilesLabel(const DataModule& dm);
int dataFilesCount(const DataModule& dm);

// Where a backup to a chosen folder goes: a removable volume (a USB stick or card) takes
// the container form at its root, any other folder the folder form.
struct BackupPlace {
    QString folder;
    BackupForm form = BackupForm::Folder;
    qint64 availableBytes = -1; // unknown when negative
};
// The root of the mounted removable volume that holds the folder, or empty.
QString removableVolumeRoot(const QString& folder);
BackupPlace backupPlaceOf(const QString& folder);

// What the screen shows while files are copied: the step, files done, files in all.
using BackupStatus = std::function<void(const QString& text, int done, int total)>;

// Backs the data files up; on success the date and the folder are saved in the
// settings, on failure nothing is saved and the user is told why.
bool Backup_Run(DataModule& dm, const BackupPlace& place, const BackupStatus& status = {});

// Restores a backup: checks it whole, shows what it replaces and asks; the current data
// is kept aside (the user is told where) and the program loads the restored data. False
// when nothing was restored (refused, damaged, or the user said No).
bool Restore_Run(DataModule& dm, const BackupPlace& place, const BackupStatus& status = {});

// When the newest copy kept aside by a restore was made ("mm/dd/yyyy hh:mm"), or empty
// when there is none to go back to.
QString Restore_LastUndoable(const DataModule& dm);
// Puts the data as it was before the last restore back in place, after asking; the data
// replaced is kept aside in its turn. False when nothing changed.
bool Restore_Undo(DataModule& dm);

// At start: finishes or undoes a restore that a crash cut short (and tells the user which),
// and removes temporary files a crash left in the data folder.
void Restore_RecoverAtStart(DataModule& dm);

// The reminder box: 1 ticked, 0 not.
void BackupReminder_Set(DataModule& dm, bool on);
