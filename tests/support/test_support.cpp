/*
 * Builds and serves the temporary application folder that tests run against. TestApp creates the
 * DataModule over its own folder, then copies in built installation files. Its helpers read and
 * write files by name relative to that folder. prepareWeddingStart adds what opening on a wedding
 * needs, and it writes the settings through the DataModule's folder. FileSizeLimit changes a limit
 * for the whole process, so it affects every file written while it lives.
 */
#include "test_support.h"

#include "event_type_fixtures.h"
#include "shell/config.h"
#include "state/config_store.h"

#include <csignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/resource.h>

TestApp::TestApp() {
    dm = std::make_unique<DataModule>(ui, clock, AppFolder(dir.path()));
    // Subfolders are made first, so that the copies below and later writes land in folders that
    // exist.
    dm->folder.ensureSubfolders();
    // Start-up reads the paper stock; every test folder has the shipped one.
    for (const char* name : {"581204.ppr", "cards.dat", "581204.C01"})
        installBuilt(QString::fromLatin1(name));
}

QString TestApp::path(const QString& name) const {
    return QDir(dir.path()).filePath(name);
}

void TestApp::write(const QString& name, const QByteArray& bytes) const {
    const QString p = path(name);
    // A name may hold subfolders, and their folders are made first; a failed open writes nothing
    // and reports nothing.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TestApp::read(const QString& name) const {
    QFile f(path(name));
    // A missing or unreadable file reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestApp::installBuilt(const QString& name) const {
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(path(name));
    QFile::copy(QDir(builtAppDir()).filePath(name), path(name));
}

void TestApp::prepareWeddingStart() const {
    // The type list holds a single type, the test wedding.
    write(QStringLiteral("581204.ldr"), testTypeList({testWedding()}));
    write(QStringLiteral("581204.html"), "<html><a name=\"ctx0\"></a></html>");
    for (const char* name : {"581204.ew", "581204.ea", "581204.ef", "581204.pmf", "labels.dat"})
        installBuilt(QString::fromLatin1(name));
    Config c;
    c.FirstUseDate = QStringLiteral("05/01/2026");
    c.LastBackupDate = QStringLiteral("06/03/2026");
    c.BackupReminder = -1;
    Config_Put(c, dm->folder);
}

QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> out;
    // Only files directly in the folder are read; subfolders are skipped, and so is any file that
    // cannot be opened.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out[name] = f.readAll();
    }
    return out;
}

QString builtAppDir() {
    return QStringLiteral(ORVELLA_APP_DIR);
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    old_ = limit.rlim_cur;
    // Only the soft limit changes; the hard limit stays as it was read.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Puts back the soft limit that was read at construction.
    limit.rlim_cur = rlim_t(old_);
    setrlimit(RLIMIT_FSIZE, &limit);
}
