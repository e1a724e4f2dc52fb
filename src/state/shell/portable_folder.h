#pragma once

#include "platform/app_folder.h"

#include <optional>
#include <QString>

class Ui;

// A portable copy's folder that cannot be written (read-only media, a full stick) is
// said so, and the user chooses: work read-only, on a copy of its files in scratch that
// is dropped at the end, or stop (nothing is returned). Another folder's data is never
// taken instead. Any other folder is returned as it is.
std::optional<AppFolder> PortableFolder_Open(Ui& ui, const AppFolder& folder,
                                             const QString& scratch);

// Why the folder's files cannot be changed, for a command line run that must not start
// on it; empty when they can.
QString PortableFolder_Problem(const AppFolder& folder);
