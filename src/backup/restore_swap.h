#pragma once

#include <QString>
#include <QStringList>

// The last step of a restore: folders staged beside the current ones (data.restoring ...)
// take their places, each current folder moved aside (data.before-restore-STAMP). A
// journal written before the first rename and removed after the last lets the next start
// finish a swap cut short, or undo one that had not begun, so that a crash never leaves
// the program without its data folder.

inline constexpr const char* kRestoreJournal = "orvella-restore.journal";
inline constexpr int kKeptSetAsides = 3; // the copies kept aside by restores, newest first

struct SwapPlan {
    QString app;         // the folder that holds data, custom, database
    QString stamp;       // yyyyMMdd-hhmmss, names the set-aside copies
    QStringList folders; // "data", "custom", "database"
};

QString stagedFolder(const SwapPlan& plan, const QString& folder);
QString asideFolder(const SwapPlan& plan, const QString& folder);

// Writes the journal of a swap about to be staged; false with the reason.
bool beginSwap(const SwapPlan& plan, QString* why);

struct SwapResult {
    bool ok = false;
    bool changed = false; // when not ok: the current data could not be put back whole
    QString error;
};
// The staged folders, complete, take their places. On a failure every folder is put
// back as it was (changed is set only when even that fails; the journal then stays for
// the next start).
SwapResult completeSwap(const SwapPlan& plan);
// Drops the staged folders and the journal of a swap that has not begun.
void abandonSwap(const SwapPlan& plan);

// At start: a swap cut short by a crash is finished (its folders were all staged) or
// undone (they were not); what was done, for the user.
struct SwapRecovery {
    enum class Kind { None, Finished, Undone, Failed } kind = Kind::None;
    QString stamp;
    QString error;
};
SwapRecovery recoverInterruptedSwap(const QString& app);

// The stamps of the copies kept aside by restores, newest first.
QStringList setAsideStamps(const QString& app);
// Removes all but the newest kKeptSetAsides of them.
void pruneSetAsides(const QString& app);
