/*
 * Finds and prepares the folder that holds the program's data. Locating prefers the executable's
 * own folder when it holds the installation marker and can be written to. Otherwise it seeds the
 * user data folder from the installed data, copying only files not already there, and uses that
 * folder.
 */
#include "shell/app_folder.h"

#include <QDir>
#include <QFileInfo>

AppFolder::AppFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

QString AppFolder::file(const QString& name) const {
    return QDir(root_).filePath(name);
}

QString AppFolder::sub(const QString& name) const {
    return QDir(root_).filePath(name);
}

bool AppFolder::ensureSubfolders() const {
    QDir dir(root_);
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    bool ok = true;
    // Each folder is tried even after an earlier failure, because mkpath runs before the && ok
    // test.
    for (const char* name : {"data", "custom", "custom/backup", "artwork", "database", "datalogs",
                             "BACKUP", "TOURSTEPS"})
        ok = dir.mkpath(QString::fromLatin1(name)) && ok;
    return ok;
}

static bool holdsInstallation(const QString& dir) {
    return QFileInfo::exists(QDir(dir).filePath(QStringLiteral("581204.ldr")));
}

static void copyMissingFiles(const QString& from, const QString& to) {
    QDir src(from);
    QDir dst(to);
    dst.mkpath(QStringLiteral("."));
    const auto entries = src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString target = dst.filePath(fi.fileName());
        // Subfolders are walked recursively, and each target folder is created before its files
        // are copied.
        if (fi.isDir())
            copyMissingFiles(fi.filePath(), target);
        else if (!QFileInfo::exists(target))
            QFile::copy(fi.filePath(), target);
    }
}

AppFolder AppFolder_Locate(const QString& executableDir, const QString& userDataDir,
                           const QString& installedDataDir) {
    // A read-only folder that holds the installation falls through to the user data folder.
    if (holdsInstallation(executableDir) && QFileInfo(executableDir).isWritable())
        return AppFolder(executableDir);
    // Installation files are refreshed when missing; the user's own files stay.
    if (holdsInstallation(installedDataDir))
        copyMissingFiles(installedDataDir, userDataDir);
    return AppFolder(userDataDir);
}
