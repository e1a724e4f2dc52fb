#pragma once

#include <QString>
#include <QStringList>

// Windows file patterns ('?' one character, '*' any run) matched without regard to case.
bool matchesFilePattern(const QString& name, const QString& pattern);
// Names of the plain files in a folder that match, sorted without regard to case.
QStringList findFiles(const QString& folder, const QString& pattern);
// The existing file in a folder whose name equals the given name without regard to
// case (files copied from Windows keep their own capitals); empty when none.
QString findFileNoCase(const QString& folder, const QString& name);
