/*
 * Reads and writes backup files through POSIX calls, so that links, devices and pipes can be
 * refused and disk errors reported in words. readPlainFile reads one regular file up to a size
 * limit, and writeSyncedFile writes and syncs one file. replaceFileWhole writes a part file beside
 * the target and renames it over the target, so the target holds either its old or its new
 * contents. copyPlainTree combines reading and writing over a folder tree, and writeProblem turns
 * an errno into the message every writer reports. A replaceable hook answers true or false for
 * each named backup step.
 */
#include "backup/backup_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The mounted volume a path is on, for a message: its root, or the path's folder.
QString volumeOf(const QString& path) {
    // QStorageInfo is asked about the path's folder, since the file itself may not exist when a
    // write fails.
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    return volume.isValid() ? native(volume.rootPath()) : native(QFileInfo(path).absolutePath());
}

bool failWith(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}
} // namespace

QString writeProblem(const QString& path, int error) {
    // Out of space, out of quota and over the file-size limit are all reported as no room on the
    // volume.
    if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        return QStringLiteral("There is no room on %1 for %2.").arg(volumeOf(path), native(path));
    if (error == EROFS)
        return QStringLiteral("%1 cannot be written: the disk is read-only.").arg(native(path));
    if (error == EACCES || error == EPERM)
        return QStringLiteral("%1 cannot be written: you may not write there.").arg(native(path));
    return QStringLiteral("%1 cannot be written: %2").arg(native(path), qt_error_string(error));
}

bool readPlainFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why) {
    const QByteArray local = QFile::encodeName(path);
    // No blocking open: a pipe answers at once and is then refused by its type.
    const int fd = ::open(local.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return failWith(
                why, QStringLiteral("%1 is a link, not a file of the backup").arg(native(path)));
        return failWith(
            why, QStringLiteral("%1 cannot be read: %2").arg(native(path), qt_error_string(error)));
    }
    struct stat st {};
    // Only regular files pass; a folder, device or pipe is closed and refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failWith(why, QStringLiteral("%1 is not a plain file (a device, a pipe or a "
                                            "folder)")
                                 .arg(native(path)));
    }
    // Closes the descriptor before failing, so both size checks can return through it.
    const auto tooLarge = [&] {
        ::close(fd);
        return failWith(why, QStringLiteral("%1 is larger than such a file can be (%2 Kb at "
                                            "most)")
                                 .arg(native(path))
                                 .arg(maxBytes / 1000));
    };
    if (qint64(st.st_size) > maxBytes)
        return tooLarge();
    // The reported size is not trusted: the read stops past the limit.
    QByteArray out;
    // At this point st_size is at most maxBytes, so the reservation is bounded.
    out.reserve(qsizetype(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failWith(
                why,
                QStringLiteral("%1 cannot be read: %2").arg(native(path), qt_error_string(error)));
        }
        if (n == 0)
            break;
        // Checked before appending, so the result never exceeds maxBytes even if the file has
        // grown since fstat.
        if (out.size() + n > maxBytes)
            return tooLarge();
        out.append(chunk, qsizetype(n));
    }
    ::close(fd);
    *bytes = std::move(out);
    return true;
}

// Walks root/relative one part at a time and returns the first part that is a symbolic link, or an
// empty string; root itself is not checked. For root "/b" and "data/E01.000" it tests "/b/data"
// and then "/b/data/E01.000".
QString linkOnPath(const QString& root, const QString& relative) {
    QString path = root;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path = QDir(path).filePath(part);
        if (QFileInfo(path).isSymLink())
            return path;
    }
    return {};
}

bool writeSyncedFile(const QString& path, const QByteArray& bytes, QString* why) {
    const QByteArray local = QFile::encodeName(path);
    // O_NOFOLLOW refuses to write through a link at the path; a new file gets mode 0644 as masked
    // by the umask.
    const int fd = ::open(local.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return failWith(why, writeProblem(path, errno));
    const char* next = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, next, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress is reported as no room, which ends the loop instead of
        // repeating forever.
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return failWith(why, writeProblem(path, error));
        }
        // After a partial write the pointer advances and the loop writes the rest.
        next += n;
        left -= n;
    }
    // A full disk can also show only when the blocks are allocated at sync time.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        return failWith(why, writeProblem(path, error));
    }
    // A failing close also fails the write, reported like any other write error.
    if (::close(fd) != 0)
        return failWith(why, writeProblem(path, errno));
    return true;
}

bool replaceFileWhole(const QString& path, const QByteArray& bytes, QString* why) {
    // The part file sits beside the target, so the rename stays within one folder; a failed write
    // or rename removes the part file and leaves the target untouched.
    const QString part = path + QStringLiteral(".orvella-part");
    if (!writeSyncedFile(part, bytes, why)) {
        QFile::remove(part);
        return false;
    }
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        QFile::remove(part);
        return failWith(why, writeProblem(path, error));
    }
    // Syncing the folder makes the rename itself durable, not only the file's contents.
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: a folder that cannot be opened is passed over, and the result of fsync is not
    // looked at.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool copyPlainTree(const QString& from, const QString& to, QString* why) {
    if (!QDir().mkpath(to))
        return failWith(why, writeProblem(to, errno));
    const QDir src(from);
    for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                                 QDir::Hidden | QDir::System)) {
        const QString target = QDir(to).filePath(fi.fileName());
        // Links are skipped, neither followed nor copied, so the copy holds only plain files and
        // folders; hidden and system entries are included.
        if (fi.isSymLink())
            continue;
        QByteArray bytes;
        // Stops at the first failure and leaves whatever was copied so far; each file is limited
        // to 64 MiB.
        if (fi.isDir() ? !copyPlainTree(fi.filePath(), target, why)
                       : !readPlainFile(fi.filePath(), 64 * 1024 * 1024, &bytes, why) ||
                             !writeSyncedFile(target, bytes, why))
            return false;
    }
    return true;
}

namespace {
BackupStepHook& stepHook() {
    // One hook for the whole process, replaced as a whole by setBackupStepHook.
    static BackupStepHook hook;
    return hook;
}
} // namespace

void setBackupStepHook(BackupStepHook hook) {
    stepHook() = std::move(hook);
}

bool backupStep(const QString& step) {
    // True when no hook is set; otherwise whatever the hook answers for the step's name.
    return !stepHook() || stepHook()(step);
}
