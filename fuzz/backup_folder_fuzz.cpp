// A backup folder built from arbitrary bytes (files, folders, links, pipes at the names a
// backup uses, and the list of its files written to match or not): reading it must end,
// stay inside the folder, and take only files of the store's pattern within start-up's
// limits.
#include "backup/backup_manifest.h"
#include "backup/backup_store.h"
#include "fuzz_support.h"

#include <cstdlib>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
const char* const kNames[] = {"data",
                              "data/E01.000",
                              "data/G01.000",
                              "data/R01.000",
                              "data/e01.000",
                              "data/W01.000",
                              "e_files",
                              "g_files",
                              "c_files",
                              "w_files",
                              "r_files",
                              "p_files",
                              "U01.000",
                              "u01.000",
                              "custom",
                              "custom/a.cus",
                              "custom/backup",
                              "database",
                              "database/n.txt",
                              "artwork",
                              "artwork/w.bmp",
                              ".orvella-backup-partial",
                              ".orvella-backup-partial/e_files",
                              ".orvella-backup-partial/data",
                              ".orvella-backup-partial/data/E01.000",
                              ".orvella-backup-partial/orvella-backup.lst",
                              "orvella-backup.lst"};
const char* const kLinkTargets[] = {"/dev/zero", "/dev/null",     "..",
                                    "data",      "/etc/hostname", "E01.000"};

struct Input {
    const uint8_t* at;
    size_t left;
    int byte() {
        if (left == 0)
            return -1;
        --left;
        return *at++;
    }
};

// The list of what a folder holds now, as a backup writes it.
void listFolder(const QString& root, const QString& folder) {
    QVector<ManifestEntry> list;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi(path);
        const QString rel = QDir(folder).relativeFilePath(path);
        if (rel == QLatin1String(kManifestName) || rel.startsWith(QLatin1String(".orvella")))
            continue;
        QFile f(path);
        if (fi.isDir() && !fi.isSymLink())
            list.push_back(manifestFolder(rel));
        else if (fi.isFile() && !fi.isSymLink() && f.open(QIODevice::ReadOnly))
            list.push_back(manifestFile(rel, f.read(1 << 20)));
    }
    // Whatever the input put at the list's name goes first: a pipe there would block.
    const QString listPath = QDir(folder).filePath(QString::fromLatin1(kManifestName));
    QDir(listPath).removeRecursively();
    QFile::remove(listPath);
    QFile out(listPath);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(writeManifest(list));
    (void)root;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = QDir(fuzzScratchFolder()).filePath(QStringLiteral("backup-fuzz"));
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    Input in{data, size};
    for (int op = in.byte(); op >= 0; op = in.byte()) {
        const int which = in.byte();
        if (which < 0)
            break;
        const QString path =
            QDir(root).filePath(QString::fromLatin1(kNames[size_t(which) % std::size(kNames)]));
        QDir().mkpath(QFileInfo(path).absolutePath());
        switch (op % 5) {
        case 0: { // a file: two bytes of length, then its bytes
            const int hi = std::max(0, in.byte()), lo = std::max(0, in.byte());
            const size_t length = std::min(in.left, size_t(hi * 256 + lo));
            // Whatever was at the name goes first: a pipe there would block the write.
            QFile::remove(path);
            QFile f(path);
            if (!QFileInfo(path).isDir() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(reinterpret_cast<const char*>(in.at), qint64(length));
            in.at += length;
            in.left -= length;
            break;
        }
        case 1:
            QDir().mkpath(path);
            break;
        case 2:
            QFile::link(QString::fromLatin1(
                            kLinkTargets[size_t(std::max(0, in.byte())) % std::size(kLinkTargets)]),
                        path);
            break;
        case 3:
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
            break;
        case 4: // the list of the folder (or of the staged set), matching what is there
            listFolder(root, which % 2
                                 ? root
                                 : QDir(root).filePath(QStringLiteral(".orvella-backup-partial")));
            break;
        }
    }
    const BackupContents read = readBackup(root);
    if (read.ok) {
        for (const DataFile& f : read.files) {
            const char kind = dataFileKind(f.name);
            if (kind == 0 || f.bytes.size() > dataFileMaxBytes(kind))
                std::abort();
        }
        for (const DataFile& f : read.folderFiles)
            if (!isInsidePath(f.name))
                std::abort();
    }
    return 0;
}
