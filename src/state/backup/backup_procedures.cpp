#include "state/backup/backup_procedures.h"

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

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Whether the block device behind a mount says it is removable (a USB stick, a card).
bool deviceRemovable(const QByteArray& device) {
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
    dm.shell.PaperStockFailed = false;
    PaperStock_Load(dm, false);
    if (dm.ui.terminated())
        return;
    if (!EventData_Get(dm))
        return;
    GuestList_Read(dm);
    EnsembleButtons_Update(dm);
    dm.shell.buttons.eventFrameCaption = dm.eventType.name + QStringLiteral(" . . .");
    if (dm.mainButtonsChanged)
        dm.mainButtonsChanged();
}
} // namespace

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
    if (!QDir().mkpath(fallback)) {
        dm.ui.message(QStringLiteral("ERROR: ") + native(fallback) +
                          QStringLiteral(" cannot be created in Module: Get_BackupPath") + kCr +
                          kCr + QStringLiteral("Please report this Error to Technical Support!"),
                      QStringLiteral("Module: Get_BackupPath"), MsgIcon::Critical, MsgButtons::Ok);
    }
    dm.config.BackupPath = fallback;
    return fallback;
}

int dataFilesCount(const DataModule& dm) {
    return int(collectDataFiles(dm.folder.data(), false).size());
}

QString dataFilesLabel(const DataModule& dm) {
    const QVector<DataFile> files = collectDataFiles(dm.folder.data(), false);
    qint64 bytes = 0;
    for (const DataFile& f : files)
        bytes += f.bytes.size();
    return QStringLiteral("There are ") + numText(qint64(files.size())) +
           QStringLiteral(" data files (") + numText(bytes / 1000) + QStringLiteral(" Kb ).");
}

QString removableVolumeRoot(const QString& folder) {
    const QStorageInfo volume(folder);
    if (!volume.isValid() || volume.isRoot())
        return {};
    const QString root = volume.rootPath();
    const bool mediaMount = root.startsWith(QStringLiteral("/media/")) ||
                            root.startsWith(QStringLiteral("/run/media/"));
    return mediaMount || deviceRemovable(volume.device()) ? root : QString();
}

BackupPlace backupPlaceOf(const QString& folder) {
    BackupPlace place;
    const QString removable = removableVolumeRoot(folder);
    place.folder = removable.isEmpty() ? folder : removable;
    place.form = removable.isEmpty() ? BackupForm::Folder : BackupForm::Container;
    const QStorageInfo volume(place.folder);
    if (volume.isValid() && volume.isReady())
        place.availableBytes = volume.bytesAvailable();
    return place;
}

bool Backup_Run(DataModule& dm, const BackupPlace& place, const BackupStatus& status) {
    const int total =
        int(collectDataFiles(dm.folder.data(), place.form == BackupForm::Folder).size());
    const auto show = [&](const QString& text, int done) {
        if (status)
            status(text, done, total);
        dm.ui.pump();
    };
    if (place.form == BackupForm::Folder) {
        show(QStringLiteral("BACKUP ") + numText(qint64(total)) + QStringLiteral(" FILES"), 0);
        show(QStringLiteral("BACKUP TO ") + native(QDir(place.folder).filePath("data")), 0);
    }
    BackupOutcome outcome;
    {
        BusyGuard busy(dm.ui);
        outcome = writeBackup(dm.folder.data(), place.folder, place.form, place.availableBytes,
                              [&](const QString& name, int done, int all) {
                                  show(QStringLiteral("Backup > ") + name + QStringLiteral(" (") +
                                           QString::number(done + 1) + QStringLiteral(" of ") +
                                           QString::number(all) + QStringLiteral(")"),
                                       done);
                              });
    }
    if (!outcome.ok) {
        show(QStringLiteral("INCOMPLETE BACKUP"), 0);
        dm.ui.message(outcome.error + kCr + kCr +
                          QStringLiteral("Your previous backup, if any, has not been changed."),
                      QStringLiteral("INCOMPLETE BACKUP"), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    dm.config.LastBackupDate = dateSlashed(dm.clock.today());
    dm.config.BackupPath = place.folder;
    Config_Put(dm.config, dm.folder, dm.ui);
    show(QStringLiteral("Backup is Complete"), total);
    return true;
}

bool Restore_Run(DataModule& dm, const BackupPlace& place, const BackupStatus& status) {
    int total = 0;
    const auto show = [&](const QString& text, int done) {
        if (status)
            status(text, done, total);
        dm.ui.pump();
    };
    const auto incomplete = [&](const QString& why) {
        show(QStringLiteral("INCOMPLETE RESTORE"), 0);
        dm.ui.message(why + kCr + kCr + QStringLiteral("Your data files have not been changed."),
                      QStringLiteral("INCOMPLETE RESTORE"), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    };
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
    if (contents.convertedOldWordings)
        dm.ui.message(QStringLiteral("Your Backup/Restore disk is prior to Version 5.0.0") + kCr +
                          QStringLiteral("and the wording files use an older format.") + kCr +
                          QStringLiteral("These will now be converted to the new format") + kCr +
                          QStringLiteral("which adds Font Size and Bold features."),
                      QStringLiteral("BACKUP/RESTORE DISK"), MsgIcon::Information, MsgButtons::Ok);

    const QString from = contents.form == BackupForm::Folder
                             ? QDir(place.folder).filePath(QStringLiteral("data"))
                             : place.folder;
    const MsgAnswer answer = dm.ui.message(
        QStringLiteral("RESTORE ") + numText(qint64(total)) + QStringLiteral(" FILES from ") +
            native(from) + kCr + kCr + QStringLiteral("These data files will be replaced:") + kCr +
            replacementList(restoreReplaces(dm.folder.data(), contents.files)) + kCr +
            QStringLiteral("Your current data files are kept aside, so the restore can be "
                           "undone.") +
            kCr + kCr + QStringLiteral("Do you want to RESTORE these files now?"),
        QStringLiteral("RESTORE DATA FILES"), MsgIcon::Question, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) {
        show(QStringLiteral("INCOMPLETE RESTORE"), 0);
        return false;
    }

    show(QStringLiteral("RESTORE TO ") + native(dm.folder.data()), 0);
    RestoreOutcome outcome;
    {
        BusyGuard busy(dm.ui);
        outcome = applyRestore(dm.folder.data(), contents.files, dm.clock.now(), &contents);
    }
    if (!outcome.ok)
        return incomplete(outcome.error);
    show(QStringLiteral("Restoring > ") + QString::number(total) + QStringLiteral(" files"), total);
    reloadData(dm);
    show(QStringLiteral("Restore is Complete"), total);
    dm.ui.message(QStringLiteral("Your data files have been restored.") + kCr + kCr +
                      QStringLiteral("Your data files as they were before the restore are kept "
                                     "in the folder") +
                      kCr + native(outcome.setAside) + kCr + kCr +
                      QStringLiteral("To undo the restore, close Orvella and put that folder in "
                                     "place of the folder") +
                      kCr + native(dm.folder.data()),
                  QStringLiteral("Restore is Complete"), MsgIcon::Information, MsgButtons::Ok);
    return true;
}

void BackupReminder_Set(DataModule& dm, bool on) {
    dm.config.BackupReminder = on ? 1 : 0;
    Config_Put(dm.config, dm.folder, dm.ui);
}
