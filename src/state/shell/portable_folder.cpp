/*
 * Decides whether the program may work in its folder. When a portable copy's folder cannot be
 * written, it lets the user go on read-only with a copy. PortableFolder_Problem gives the reason
 * for a command-line run. PortableFolder_Open asks through Ui, and on Yes copyWorkFiles copies the
 * settings file and the work folders into scratch with copyTree. The AppFolder it returns has
 * scratch as its root and keeps the original install root.
 */
#include "state/shell/portable_folder.h"

#include "platform/ui.h"
#include "platform/write_probe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The user's files of the folder; the backups and logs stay behind, being neither read
// for work nor small.
const char* const kWorkFolders[] = {"data", "custom", "artwork", "database", "TOURSTEPS"};

// Copies recursively, hidden entries included, and skips symbolic links. It stops at the first
// failure and leaves a partial copy behind. QFile::copy does not overwrite, so an existing file of
// the same name in the target fails the copy.
bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        const QFileInfo info(path);
        if (info.isSymLink())
            continue;
        if (info.isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

// A missing settings file or a missing work folder is skipped rather than treated as a failure.
bool copyWorkFiles(const AppFolder& folder, const QString& scratch) {
    const QString settings = QString::fromLatin1(kConfigFileName);
    const QString ownSettings = QDir(folder.root()).filePath(settings);
    if (QFileInfo::exists(ownSettings) &&
        !QFile::copy(ownSettings, QDir(scratch).filePath(settings)))
        return false;
    for (const char* name : kWorkFolders) {
        const QString sub = QDir(folder.root()).filePath(QString::fromLatin1(name));
        if (QFileInfo(sub).isDir() &&
            !copyTree(sub, QDir(scratch).filePath(QString::fromLatin1(name))))
            return false;
    }
    return true;
}

} // namespace

// An empty reason means the folder can be written, and then no message is built.
QString PortableFolder_Problem(const AppFolder& folder) {
    const QString why = whyFolderCannotBeWritten(folder.root());
    if (why.isEmpty())
        return {};
    return QStringLiteral("the Orvella folder %1 cannot be written (%2); copy it to a disk "
                          "that can be written, or name another with --folder")
        .arg(QDir::toNativeSeparators(folder.root()), why);
}

std::optional<AppFolder> PortableFolder_Open(Ui& ui, const AppFolder& folder,
                                             const QString& scratch) {
    // Only a folder whose root is the install root, which is a portable copy, is checked and
    // offered the read-only choice.
    if (folder.root() != folder.installRoot())
        return folder; // an installed program's own user folder
    const QString why = whyFolderCannotBeWritten(folder.root());
    if (why.isEmpty())
        return folder;
    const QString where = QDir::toNativeSeparators(folder.root());
    const MsgAnswer answer = ui.message(
        QStringLiteral("Orvella's folder\r\n%1\r\ncannot be written (%2).\r\n\r\n"
                       "You can work read-only: you see and print your event, but nothing "
                       "you change is kept.\r\n\r\nWork read-only? (No stops Orvella.)")
            .arg(where, why),
        QStringLiteral("FOLDER CANNOT BE WRITTEN"), MsgIcon::Exclamation, MsgButtons::YesNo);
    // Any answer but Yes stops, and no other folder is used in its place.
    if (answer != MsgAnswer::Yes)
        return std::nullopt;
    if (!copyWorkFiles(folder, scratch)) {
        ui.message(QStringLiteral("The files of\r\n%1\r\ncannot be read to work on them "
                                  "read-only. Orvella stops.")
                       .arg(where),
                   QStringLiteral("FOLDER CANNOT BE WRITTEN"), MsgIcon::Critical, MsgButtons::Ok);
        return std::nullopt;
    }
    // The root becomes scratch, so later writes go to the copy while the installed data is still
    // found at the original install root.
    return AppFolder(scratch, folder.installRoot());
}
