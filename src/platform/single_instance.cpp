#include "platform/single_instance.h"

#include "platform/write_probe.h"

#include <cerrno>
#include <csignal>
#include <QDir>
#include <QSysInfo>

SingleInstance::SingleInstance(const QString& appFolder)
    : folder_(appFolder), lock_(std::make_unique<QLockFile>(
                              QDir(appFolder).filePath(QStringLiteral("~orvella.lock")))) {
    lock_->setStaleLockTime(0);
}

// A lock whose process is gone is no running copy, even when it cannot be taken over
// (taking it over writes a file too).
bool SingleInstance::heldByLiveProcess() const {
    qint64 pid = 0;
    QString host, app;
    if (!lock_->getLockInfo(&pid, &host, &app) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true; // another machine's copy on a shared folder: it cannot be asked
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool SingleInstance::acquire() {
    if (held_)
        return true;
    cannotWrite_.clear();
    held_ = lock_->tryLock(0);
    if (held_)
        return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        if (heldByLiveProcess())
            return false;
        // Left by a run that ended (an empty file, when the disk was full then): taken over.
        if (lock_->removeStaleLockFile() && (held_ = lock_->tryLock(0)))
            return true;
    }
    cannotWrite_ = whyFolderCannotBeWritten(folder_);
    if (cannotWrite_.isEmpty())
        cannotWrite_ = QStringLiteral("its lock file %1 cannot be made")
                           .arg(QDir::toNativeSeparators(lock_->fileName()));
    return false;
}

QString secondInstanceMessage() {
    return QStringLiteral("You are already running this application!\r\n\r\n"
                          "After you press OK, you will have to END TASK . . .\r\n"
                          "To remove it from memory, press the CTRL and ALT and DEL\r\n"
                          "keys at the same time to activate the Task Manager.\r\n"
                          "Select this product from the list and press End Task\r\n"
                          "as many times as necessary.");
}

QString folderNotWritableMessage(const QString& folder, const QString& why) {
    return QStringLiteral("Orvella cannot write in its folder\r\n%1\r\n(%2).\r\n\r\n"
                          "Nothing has been changed. Make room on the disk, or make the\r\n"
                          "folder writable, and start Orvella again.")
        .arg(QDir::toNativeSeparators(folder), why);
}
