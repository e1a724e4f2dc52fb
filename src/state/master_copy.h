#pragma once

#include <functional>
#include <QString>

class Ui;

enum class RestoreResult {
    Restored,        // the master copy was copied over and read
    StillUnreadable, // the restored copy failed too; the caller takes its fallback
    MasterMissing,   // the application was ended
};

// Restores a per-event file whose reading failed from its master copy: tells the
// user, keeps the damaged file beside itself, copies the master over, reads again
// once. fileTitle names the file in the messages; read returns whether reading
// succeeded.
RestoreResult MasterCopy_Restore(Ui& ui, const QString& dataFile, const QString& masterFile,
                                 const QString& fileTitle, const std::function<bool()>& read);
