#include "platform/write_probe.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {
QString reasonOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // a file-size limit: no room as far as this program is concerned
        return QStringLiteral("there is no room on the disk");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("the folder is write-protected");
    default:
        return qt_error_string(error);
    }
}
} // namespace

QString whyFolderCannotBeWritten(const QString& folder) {
    const QString probe = QDir(folder).filePath(QStringLiteral("~orvella.probe"));
    if (const int error = writeFaultAt(probe))
        return reasonOf(error);
    const QByteArray path = QFile::encodeName(probe);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return reasonOf(errno);
    // A few kilobytes: a disk with only a sliver left is as good as full.
    const QByteArray block(4096, '\0');
    ssize_t n;
    do
        n = ::write(fd, block.constData(), size_t(block.size()));
    while (n < 0 && errno == EINTR);
    int error = n < 0 ? errno : (n < block.size() ? ENOSPC : 0);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    ::close(fd);
    ::unlink(path.constData());
    return error == 0 ? QString() : reasonOf(error);
}
