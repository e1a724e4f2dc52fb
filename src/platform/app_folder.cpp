#include "platform/app_folder.h"

#include <QDir>
#include <QFileInfo>

AppFolder::AppFolder(QString root) : root_(QDir::cleanPath(std::move(root))), installRoot_(root_) {}

AppFolder::AppFolder(QString root, QString installRoot)
    : root_(QDir::cleanPath(std::move(root))),
      installRoot_(QDir::cleanPath(std::move(installRoot))) {}

static bool isInstallationFile(const QString& name) {
    return name.startsWith(QString::fromLatin1(kProductNumberText) + u'.', Qt::CaseInsensitive) ||
           name.compare(QStringLiteral("cards.dat"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("labels.dat"), Qt::CaseInsensitive) == 0;
}

QString AppFolder::file(const QString& name) const {
    return QDir(isInstallationFile(name) ? installRoot_ : root_).filePath(name);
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

AppFolder AppFolder_Locate(const QString& executableDir, const QString& userDataDir,
                           const QString& installedDataDir) {
    // A portable copy is its own folder even on read-only media: another folder's event
    // would be taken for its own. Whether it can be written is asked at start.
    if (holdsInstallation(executableDir))
        return AppFolder(executableDir);
    // A lost installation file is then reported where it belongs, never looked for
    // elsewhere; only the settings of a new user are taken from the installation.
    const QString settings = QString::fromLatin1(kConfigFileName);
    if (!QFileInfo::exists(userDataDir) && QDir().mkpath(userDataDir))
        QFile::copy(QDir(installedDataDir).filePath(settings),
                    QDir(userDataDir).filePath(settings));
    return AppFolder(userDataDir, installedDataDir);
}
