#include "fuzz_support.h"

#include "platform/app_folder.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString fuzzScratchFolder() {
    static QTemporaryDir dir;
    static const bool made = AppFolder(dir.path()).ensureSubfolders();
    (void)made;
    return dir.path();
}

QString writeFuzzFile(const QString& relativeName, const uint8_t* data, size_t size) {
    const QString path = QDir(fuzzScratchFolder()).filePath(relativeName);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
