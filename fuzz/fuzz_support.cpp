/*
 * Gives the fuzz targets one scratch application folder per process, writes fuzz input into it as
 * named files, and points a data module at that folder's first event.
 */
#include "fuzz_support.h"

#include "platform/app_folder.h"
#include "platform/atomic_file.h"
#include "state/data_module.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString fuzzScratchFolder() {
    // Because the folder is static, it is made once and removed when the process exits.
    static QTemporaryDir dir;
    // The subfolders are made only on the first call.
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

void writeFuzzEventFile(DataModule& dm, const QString& letter, const uint8_t* data, size_t size) {
    dm.config.EventTypeNumber = 1;
    dm.config.EventNumber = 0;
    // The data folder is emptied and made again before each write.
    QDir(dm.folder.data()).removeRecursively();
    QDir().mkpath(dm.folder.data());
    writeFuzzFile(QStringLiteral("data/") + letter + dm.fileKey(), data, size);
}
