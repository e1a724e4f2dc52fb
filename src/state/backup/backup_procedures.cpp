/*
 * Runs the user-facing side of backup and restore: choosing the backup folder, counting data
 * files, deciding whether a folder is a plain folder or a removable volume, running a backup or a
 * restore with progress and messages, undoing the last restore, and finishing a restore that was
 * cut short when the program last ran. Backup_Run and Restore_Run report progress through the
 * optional status callback and pump the UI after each report. The file work itself happens in
 * writeBackup, readBackup, applyRestore and undoLastRestore, each called while a BusyGuard holds
 * dm.ui. Whenever a restore or an undo has changed the data folder, reloadData reads the paper
 * stock, event and guest list again so that memory matches the disk. A successful backup stores
 * its date and folder in dm.config and writes the config out.
 */
#include "state/backup/backup_procedures.h"

#include "backup/restore_swap.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/date_text.h"
#include "platform/num_text.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/config_store.h"
#include "state/data_module.h"
#include "state/ensemble_buttons.h"
#include "state/event/event_store.h"
#include "state/guests/guest_list_file.h"
#include "state/paper/paper_startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
// More lines than this make the question taller than a screen.
constexpr int kListedReplacements = 15;

// Every path shown to the user goes through this, so it appears with the platform's own
// separators.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Whether the block device behind a mount says it is removable (a USB stick, a card).
bool deviceRemovable(const QByteArray& device) {
    // The device path is cut to its last part, for example "/dev/sdb1" becomes "sdb1"; a device
    // with no name counts as not removable.
    QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    if (name.isEmpty())
        return false;
    // A partition (sdb1, mmcblk0p1) answers through its disk.
    for (int i = 0; i < 2; ++i) {
        QFile flag(QStringLiteral("/sys/class/block/%1/removable").arg(name));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
        const QString disk =
            QFileInfo(QStringLiteral("/sys/class/block/%1/..").arg(name)).canonicalFilePath();
        name = QFileInfo(disk).fileName();
    }
    return false;
}

// Builds one line per replaced file, at most kListedReplacements lines. For 20 replacements, the
// first 15 are listed and the 16th pass adds a single "and 5 more" line and stops. With exactly
// 15, no such line is added.
QString replacementList(const QVector<Replacement>& replaces) {
    QString text;
    int listed = 0;
    for (const Replacement& r : replaces) {
        if (listed++ == kListedReplacements) {
            text += QStringLiteral("   and%1 more")
                        .arg(numText(qint64(replaces.size()) - kListedReplacements)) +
                    kCr;
            break;
        }
        // A file that has a valid current time shows "yours of" its date and hour:minute; one with
        // an invalid time is shown as "new".
        text +=
            QStringLiteral("   ") + r.name +
            (r.current.isValid() ? QStringLiteral("   yours of ") + dateSlashed(r.current.date()) +
                                       QLatin1Char(' ') + timeHourMinute(r.current.time())
                                 : QStringLiteral("   new")) +
            kCr;
    }
    return text;
}

// The restored files take over: the paper stock, the event, its guest list; the main
// screen's buttons follow.
void reloadData(DataModule& dm) {
    // The flag is cleared before loading, so that only the outcome of this load sets it.
    dm.shell.PaperStockFailed = false;
    PaperStock_Load(dm, false);
    // If the UI was terminated during the paper load, nothing more is read.
    if (dm.ui.terminated())
        return;
    // When the event cannot be read, the guest list, buttons and caption keep their old state.
    if (!EventData_Get(dm))
        return;
    GuestList_Read(dm);
    EnsembleButtons_Update(dm);
    dm.shell.buttons.eventFrameCaption = dm.eventType.name + QStringLiteral(" . . .");
    // The main screen's callback is optional and is called only when one is set.
    if (dm.mainButtonsChanged)
        dm.mainButtonsChanged();
}
} // namespace

// The saved path is used only when it is non-empty and names an existing directory; otherwise the
// user is told and the default backup folder takes its place.
QString Get_BackupPath(DataModule& dm) {
    const QString saved = dm.config.BackupPath;
    if (!saved.isEmpty() && QFileInfo(saved).isDir())
        return saved;
    const QString fallback = dm.folder.backup();
    dm.ui.message(QStringLiteral("Your currently selected Backup/Restore PATH") + kCr +
                      QStringLiteral("could not be found or is not available.") + kCr + kCr +
                      QStringLiteral("A default PATH of ") + native(fallback) + kCr +
                      QStringLiteral("will be established."),
                  QStringLiteral("PATH NOT AVAILABLE > ") + native(saved), MsgIcon::Exclamation,
                  MsgButtons::Ok);
    // If the default folder cannot be created, a second message asks the user to report it.
    if (!QDir().mkpath(fallback)) {
        dm.ui.message(QStringLiteral("ERROR: ") + native(fallback) +
                          QStringLiteral(" cannot be created in Module: Get_BackupPath") + kCr +
                          kCr + QStringLiteral("Please report this Error to Technical Support!"),
                      QStringLiteral("Module: Get_BackupPath"), MsgIcon::Critical, MsgButtons::Ok);
    }
    // The fallback is stored in dm.config and returned whether or not mkpath succeeded; nothing
    // here writes the config to disk.
    dm.config.BackupPath = fallback;
    return fallback;
}

int dataFilesCount(const DataModule& dm) {
    return int(collectDataFiles(dm.folder.data(), false).size());
}

// The size is counted from the bytes of the same file list, and the division by 1000 truncates:
// 2,500 bytes show as 2 Kb, and anything under 1000 bytes shows as 0.
QString dataFilesLabel(const DataModule& dm) {
    const QVector<DataFile> files = collectDataFiles(dm.folder.data(), false);
    qint64 bytes = 0;
    for (const DataFile& f : files)
        bytes += f.bytes.size();
    return QStringLiteral("There are ") + numText(qint64(files.size())) +
           QStringLiteral(" data files (") + numText(bytes / 1000) + QStringLiteral(" Kb ).");
}

// Returns the mount root of the volume that holds the folder when that volume counts as removable,
// and an empty string for an invalid volume or the root filesystem.
QString removableVolumeRoot(const QString& folder) {
    const QStorageInfo volume(folder);
    if (!volume.isValid() || volume.isRoot())
        return {};
    const QString root = volume.rootPath();
    const bool mediaMount = root.startsWith(QStringLiteral("/media/")) ||
                            root.startsWith(QStringLiteral("/run/media/"));
    // A mount under /media/ or /run/media/ is enough by itself, and sysfs is read only for other
    // mounts.
    return mediaMount || deviceRemovable(volume.device()) ? root : QString();
}

// On a removable volume the backup goes to the volume's root in container form; anywhere else it
// goes to the given folder in folder form.
BackupPlace backupPlaceOf(const QString& folder) {
    BackupPlace place;
    const QString removable = removableVolumeRoot(folder);
    place.folder = removable.isEmpty() ? folder : removable;
    place.form = removable.isEmpty() ? BackupForm::Folder : BackupForm::Container;
    const QStorageInfo volume(place.folder);
    // The free space is read only from a valid, ready volume; otherwise availableBytes keeps the
    // value BackupPlace starts with.
    if (volume.isValid() && volume.isReady())
        place.availableBytes = volume.bytesAvailable();
    return place;
}

bool Backup_Run(DataModule& dm, const BackupPlace& place, const BackupStatus& status) {
    // This count is the total passed to every status report, and the "Backup is Complete" report
    // fills the bar with it.
    const int total =
        int(collectDataFiles(dm.folder.data(), place.form == BackupForm::Folder).size());
    // The UI is pumped after every report so the window keeps repainting during the long file
    // work.
    const auto show = [&](const QString& text, int done) {
        if (status)
            status(text, done, total);
        dm.ui.pump();
    };
    // Only the folder form announces the file count and the target "data" subfolder first.
    if (place.form == BackupForm::Folder) {
        show(QStringLiteral("BACKUP ") + numText(qint64(total)) + QStringLiteral(" FILES"), 0);
        show(QStringLiteral("BACKUP TO ") + native(QDir(place.folder).filePath("data")), 0);
    }
    BackupOutcome outcome;
    {
        BusyGuard busy(dm.ui);
        // The per-file count is zero-based, so it is shown plus one: done 0 of all 12 reads "(1 of
        // 12)".
        outcome = writeBackup(dm.folder.data(), place.folder, place.form, place.availableBytes,
                              [&](const QString& name, int done, int all) {
                                  show(QStringLiteral("Backup > ") + name + QStringLiteral(" (") +
                                           QString::number(done + 1) + QStringLiteral(" of ") +
                                           QString::number(all) + QStringLiteral(")"),
                                       done);
                              });
    }
    // The message depends on previousKept: either the old backup is untouched, or the new backup
    // is complete in the staging folder and a restore can use it.
    if (!outcome.ok) {
        show(QStringLiteral("INCOMPLETE BACKUP"), 0);
        dm.ui.message(
            outcome.error + kCr + kCr +
                (outcome.previousKept
                     ? QStringLiteral("Your previous backup, if any, has not been "
                                      "changed.")
                     : QStringLiteral("The new backup is complete in the folder ") +
                           native(
                               QDir(place.folder).filePath(QString::fromLatin1(kBackupStaging))) +
                           QStringLiteral("; a restore from this folder takes it.")),
            QStringLiteral("INCOMPLETE BACKUP"), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    // Only a successful backup records its date and folder and writes the config, so a failed one
    // leaves BackupPath as it was.
    dm.config.LastBackupDate = dateSlashed(dm.clock.today());
    dm.config.BackupPath = place.folder;
    Config_Put(dm.config, dm.folder, dm.ui);
    show(QStringLiteral("Backup is Complete"), total);
    return true;
}

namespace {
QString keptAsideNote(const DataModule& dm) {
    return QStringLiteral("Orvella keeps the data of the last %1 restores, each in a folder "
                          "named \"data.before-restore-\" and its date, in ")
               .arg(kKeptSetAsides) +
           native(dm.folder.root()) + QLatin1Char('.');
}

// Asks before a restore, listing what it replaces; true on Yes.
bool confirmRestore(DataModule& dm, const BackupPlace& place, const BackupContents& contents) {
    // The folder form reads from the "data" subfolder, and a container reads from the volume root.
    const QString from = contents.form == BackupForm::Folder
                             ? QDir(place.folder).filePath(QStringLiteral("data"))
                             : place.folder;
    const QString unfinished =
        contents.unfinished
            ? QStringLiteral("This is the newer backup that was being put in place when a "
                             "backup was cut short; it is complete.") +
                  kCr + kCr
            : QString();
    // Only Yes returns true; No or any other answer cancels the restore.
    return dm.ui.message(
               QStringLiteral("RESTORE ") + numText(qint64(contents.files.size())) +
                   QStringLiteral(" FILES from ") + native(from) + kCr + kCr + unfinished +
                   QStringLiteral("These data files will be replaced:") + kCr +
                   replacementList(restoreReplaces(dm.folder.data(), contents.files)) + kCr +
                   QStringLiteral("Your current data files are kept aside, so the restore "
                                  "can be undone.") +
                   kCr + kCr + QStringLiteral("Do you want to RESTORE these files now?"),
               QStringLiteral("RESTORE DATA FILES"), MsgIcon::Question,
               MsgButtons::YesNo) == MsgAnswer::Yes;
}

// A restore that failed after it began to put folders in place and could not put them
// back: the program reads what is on the disk now, so that nothing older in memory is
// written over it.
void restoreLeftChanged(DataModule& dm, const QString& error) {
    // The data is reloaded before the message, so memory already matches the disk while the user
    // reads it.
    reloadData(dm);
    dm.ui.message(error + kCr + kCr +
                      QStringLiteral("The restore stopped part-way and your data files could "
                                     "not all be put back as they were. Orvella has read them "
                                     "again from the disk; it finishes the restore when it "
                                     "next starts.") +
                      kCr + kCr + keptAsideNote(dm),
                  QStringLiteral("INCOMPLETE RESTORE"), MsgIcon::Critical, MsgButtons::Ok);
}
} // namespace

bool Restore_Run(DataModule& dm, const BackupPlace& place, const BackupStatus& status) {
    // The total stays zero until the backup has been read, so the early failure reports carry 0.
    int total = 0;
    const auto show = [&](const QString& text, int done) {
        if (status)
            status(text, done, total);
        dm.ui.pump();
    };
    // Returns false, so each failure path can end with "return incomplete(...)"; its message tells
    // the user nothing was changed.
    const auto incomplete = [&](const QString& why) {
        show(QStringLiteral("INCOMPLETE RESTORE"), 0);
        dm.ui.message(why + kCr + kCr + QStringLiteral("Your data files have not been changed."),
                      QStringLiteral("INCOMPLETE RESTORE"), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    };
    // The same check that refuses a backup into the program's own folders refuses a restore from
    // them.
    if (!backupTargetProblem(dm.folder.data(), place.folder).isEmpty())
        return incomplete(QStringLiteral("A restore cannot come from Orvella's own folder or its "
                                         "data folder: choose the folder or the removable disk "
                                         "that holds your backup."));
    BackupContents contents;
    {
        BusyGuard busy(dm.ui);
        contents = readBackup(place.folder);
    }
    if (!contents.ok)
        return incomplete(native(place.folder) + QStringLiteral(": ") + contents.error);
    total = int(contents.files.size());
    // The conversion notice is informational only, and the restore goes on.
    if (contents.convertedOldWordings)
        dm.ui.message(QStringLiteral("Your Backup/Restore disk is prior to Version 5.0.0") + kCr +
                          QStringLiteral("and the wording files use an older format.") + kCr +
                          QStringLiteral("These will now be converted to the new format") + kCr +
                          QStringLiteral("which adds Font Size and Bold features."),
                      QStringLiteral("BACKUP/RESTORE DISK"), MsgIcon::Information, MsgButtons::Ok);
    // Declining updates the status only; no message box follows.
    if (!confirmRestore(dm, place, contents)) {
        show(QStringLiteral("INCOMPLETE RESTORE"), 0);
        return false;
    }

    show(QStringLiteral("RESTORE TO ") + native(dm.folder.data()), 0);
    RestoreOutcome outcome;
    {
        BusyGuard busy(dm.ui);
        outcome = applyRestore(dm.folder.data(), contents.files, dm.clock.now(), &contents);
    }
    // A failure that already changed the disk is handled first: the data is reloaded and a
    // critical message follows. The plain failure after it can then truthfully say that nothing
    // was changed.
    if (!outcome.ok && outcome.changed) {
        show(QStringLiteral("INCOMPLETE RESTORE"), 0);
        restoreLeftChanged(dm, outcome.error);
        return false;
    }
    if (!outcome.ok)
        return incomplete(outcome.error);
    show(QStringLiteral("Restoring > ") + QString::number(total) + QStringLiteral(" files"), total);
    // A successful restore reloads everything from the disk before reporting the set-aside folder.
    reloadData(dm);
    show(QStringLiteral("Restore is Complete"), total);
    dm.ui.message(QStringLiteral("Your data files have been restored.") + kCr + kCr +
                      QStringLiteral("Your data files as they were before the restore are kept "
                                     "in the folder") +
                      kCr + native(outcome.setAside) + kCr + kCr +
                      QStringLiteral("To undo the restore, press \"Undo the last restore\" on "
                                     "this screen.") +
                      kCr + kCr + keptAsideNote(dm),
                  QStringLiteral("Restore is Complete"), MsgIcon::Information, MsgButtons::Ok);
    return true;
}

// Takes the first stamp setAsideStamps gives and turns it into date and hour:minute text; an empty
// result means there is nothing to undo.
QString Restore_LastUndoable(const DataModule& dm) {
    const QStringList stamps = setAsideStamps(dm.folder.root());
    if (stamps.isEmpty())
        return {};
    const QDateTime when = QDateTime::fromString(stamps.front(), QStringLiteral("yyyyMMdd-hhmmss"));
    return dateSlashed(when.date()) + QLatin1Char(' ') + timeHourMinute(when.time());
}

// Nothing is asked when there is no set-aside data, and only Yes goes on.
bool Restore_Undo(DataModule& dm) {
    const QString when = Restore_LastUndoable(dm);
    if (when.isEmpty())
        return false;
    if (dm.ui.message(QStringLiteral("Your data files will be put back as they were before the "
                                     "restore of ") +
                          when + QStringLiteral(".") + kCr + kCr +
                          QStringLiteral("The data files you have now are kept aside in their "
                                         "turn, so this can be undone the same way.") +
                          kCr + kCr + QStringLiteral("Do you want to UNDO the last restore now?"),
                      QStringLiteral("UNDO THE LAST RESTORE"), MsgIcon::Question,
                      MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    RestoreOutcome outcome;
    {
        BusyGuard busy(dm.ui);
        outcome = undoLastRestore(dm.folder.data(), dm.clock.now());
    }
    // Failures are handled as in Restore_Run: a changed disk is reloaded and reported as critical,
    // and an unchanged one gets a simple notice.
    if (!outcome.ok && outcome.changed) {
        restoreLeftChanged(dm, outcome.error);
        return false;
    }
    if (!outcome.ok) {
        dm.ui.message(
            outcome.error + kCr + kCr + QStringLiteral("Your data files have not been changed."),
            QStringLiteral("UNDO THE LAST RESTORE"), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    // After a successful undo, the data is read again and the message names the folder that now
    // holds the data from before the undo.
    reloadData(dm);
    dm.ui.message(QStringLiteral("Your data files are back as they were before the restore "
                                 "of ") +
                      when + QStringLiteral(".") + kCr + kCr +
                      QStringLiteral("The data files you had until now are kept in the folder") +
                      kCr + native(outcome.setAside) + kCr + kCr + keptAsideNote(dm),
                  QStringLiteral("UNDO THE LAST RESTORE"), MsgIcon::Information, MsgButtons::Ok);
    return true;
}

// Runs the recovery of a cut-short swap and tells the user its outcome; the None kind shows
// nothing.
void Restore_RecoverAtStart(DataModule& dm) {
    const SwapRecovery r = recoverInterruptedSwap(dm.folder.root());
    // The set-aside path is built from the recovery's stamp and appears only in the Finished and
    // Failed messages.
    const QString aside = native(dm.folder.data() + QStringLiteral(".before-restore-") + r.stamp);
    switch (r.kind) {
    case SwapRecovery::Kind::None:
        break;
    case SwapRecovery::Kind::Finished:
        dm.ui.message(QStringLiteral("A restore was cut short when Orvella last ran. It has now "
                                     "been finished: your data files are those of the backup.") +
                          kCr + kCr +
                          QStringLiteral("Your data files as they were before the restore are "
                                         "kept in the folder") +
                          kCr + aside,
                      QStringLiteral("RESTORE FINISHED"), MsgIcon::Information, MsgButtons::Ok);
        break;
    case SwapRecovery::Kind::Undone:
        dm.ui.message(QStringLiteral("A restore was cut short when Orvella last ran, before it "
                                     "changed anything. Your data files are as they were "
                                     "before it; restore again if you still want the "
                                     "backup's."),
                      QStringLiteral("RESTORE UNDONE"), MsgIcon::Information, MsgButtons::Ok);
        break;
    case SwapRecovery::Kind::Failed:
        dm.ui.message(QStringLiteral("A restore was cut short when Orvella last ran, and it "
                                     "cannot be finished: ") +
                          r.error + QStringLiteral(".") + kCr + kCr +
                          QStringLiteral("Your data files as they were before the restore are "
                                         "kept in the folder") +
                          kCr + aside + kCr +
                          QStringLiteral("Check that the disk is not full or write-protected, "
                                         "then start Orvella again."),
                      QStringLiteral("RESTORE NOT FINISHED"), MsgIcon::Critical, MsgButtons::Ok);
        break;
    }
    // Stale temporary files are removed from both the data and root folders after the recovery,
    // whatever its outcome.
    removeStaleTemporaryFiles(dm.folder.data());
    removeStaleTemporaryFiles(dm.folder.root());
}

// The reminder is stored as 1 or 0 and the config is written out at once.
void BackupReminder_Set(DataModule& dm, bool on) {
    dm.config.BackupReminder = on ? 1 : 0;
    Config_Put(dm.config, dm.folder, dm.ui);
}
