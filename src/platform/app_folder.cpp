#include "platform/app_folder.h"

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
    for (const char* name : {"data", "custom", "custom/backup", "artwork", "database", "datalogs",
                             "BACKUP", "TOURSTEPS"})
        ok = dir.mkpath(QString::fromLatin1(name)) && ok;
    return ok;
}

// A folder with any installation file or a data folder is an installation, even
// when one of its files is lost: the loaders then ask for a re-install instead of
// quietly opening another installation's event.
static bool holdsInstallation(const QString& dir) {
    const QDir d(dir);
    if (QFileInfo(d.filePath(QStringLiteral("data"))).isDir())
        return true;
    const QStringList installed{QString::fromLatin1(kProductNumberText) + QStringLiteral(".*"),
                                QStringLiteral("cards.dat"), QStringLiteral("labels.dat"),
                                QString::fromLatin1(kConfigFileName)};
    return !d.entryList(installed, QDir::Files).isEmpty();
}

static void copyMissingFiles(const QString& from, const QString& to) {
    QDir src(from);
    QDir dst(to);
    dst.mkpath(QStringLiteral("."));
    const auto entries = src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString target = dst.filePath(fi.fileName());
        if (fi.isDir())
            copyMissingFiles(fi.filePath(), target);
        else if (!QFileInfo::exists(target))
            QFile::copy(fi.filePath(), target);
    }
}

AppFolder AppFolder_Locate(const QString& executableDir, const QString& userDataDir,
                           const QString& installedDataDir) {
    if (holdsInstallation(executableDir) && QFileInfo(executableDir).isWritable())
        return AppFolder(executableDir);
    // Installation files are refreshed when missing; the user's own files stay.
    if (holdsInstallation(installedDataDir))
        copyMissingFiles(installedDataDir, userDataDir);
    return AppFolder(userDataDir);
}
