/*
 * Finds the help file by trying the application folder first and then each PATH entry in order,
 * returning the path in the first folder that holds a regular file of that name.
 */
#include "platform/help_file.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool isThere(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return false;
    const QFileInfo fi(QDir(folder).filePath(name));
    return fi.exists() && fi.isFile();
}
} // namespace

std::optional<QString> HelpFile_Find(const QString& appFolder, const QString& pathVariable,
                                     const QString& helpFileName) {
    if (isThere(appFolder, helpFileName))
        return QDir(appFolder).filePath(helpFileName);
    if (pathVariable.isEmpty())
        return std::nullopt;
    // Empty entries are dropped here; isThere would refuse an empty folder anyway.
    const QStringList entries = pathVariable.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        if (isThere(entry, helpFileName))
            return QDir(entry).filePath(helpFileName);
    return std::nullopt;
}
