/*
 * Replaces files atomically through QSaveFile, keeps copies of files before they are written over,
 * and removes temporary files left by a crash. One process-wide test hook can make the write of a
 * chosen path fail before anything is touched. writeFileAtomic writes with system calls on the
 * save file's descriptor, syncs, then commits. keepDamagedFile and keepFileBeside pick a free name
 * through keptFileName and copy the file there.
 */
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace {
bool fail(QString* reason, const QString& why) {
    if (reason)
        *reason = why;
    return false;
}
} // namespace

namespace {
// A function-local static is built on first use, so the hook exists whenever setWriteFault runs;
// an empty function means no fault.
std::function<int(const QString&)>& writeFault() {
    static std::function<int(const QString&)> fault;
    return fault;
}
} // namespace

void setWriteFault(std::function<int(const QString& path)> fault) {
    writeFault() = std::move(fault);
}

int writeFaultAt(const QString& path) {
    return writeFault() ? writeFault()(path) : 0;
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* reason) {
    // A set fault returns before QSaveFile is created, so the target is never opened.
    if (const int error = writeFaultAt(path))
        return fail(reason, qt_error_string(error));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(reason, f.errorString());
    // Written straight to the file, not through Qt's buffer: a buffered write fails only
    // at the final flush, after which commit() still renames, and its error text is lost.
    const int fd = f.handle();
    const char* next = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // Short writes loop: each n advances the pointer, and EINTR retries the same rest.
        const ssize_t n = ::write(fd, next, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as a full disk.
            const QString why = qt_error_string(n < 0 ? errno : ENOSPC);
            f.cancelWriting();
            return fail(reason, why);
        }
        next += n;
        left -= n;
    }
    // A full disk can also show only when the blocks are allocated at sync time.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const QString why = qt_error_string(errno);
        f.cancelWriting();
        return fail(reason, why);
    }
    if (!f.commit())
        return fail(reason, f.errorString());
    return true;
}

QString keptFileName(const QString& path, const QString& mark) {
    QString target = path + QLatin1Char('.') + mark;
    // Tries NAME.mark, then NAME.mark2 up to NAME.mark9999.
    for (int n = 2; QFile::exists(target) && n < 10000; ++n)
        target = path + QLatin1Char('.') + mark + QString::number(n);
    return QFile::exists(target) ? QString() : target;
}

QString keepFileBeside(const QString& path, const QString& mark) {
    if (!QFile::exists(path))
        return {};
    const QString target = keptFileName(path, mark);
    if (target.isEmpty())
        return {};
    return QFile::copy(path, target) ? target : QString();
}

QString keepDamagedFile(const QString& path) {
    return keepFileBeside(path, QStringLiteral("damaged"));
}

int removeStaleTemporaryFiles(const QString& folder) {
    static const QRegularExpression own(QStringLiteral(
        "^(?:[A-Z][0-9]{2}\\.[0-9]{3}|qdx\\.cfg)\\.(?:[A-Za-z0-9]{6}|orvella-part)$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (own.match(name).hasMatch() && QFile::remove(dir.filePath(name)))
            ++removed;
    return removed;
}
