#pragma once

#include <QString>

// Whether files can be written in a folder, found by writing (and removing) a small
// file there: empty when they can; otherwise the reason in the user's words, "no room
// on the disk" first among them. A writable-looking folder on a full disk is caught too.
QString whyFolderCannotBeWritten(const QString& folder);
