#pragma once

#include <memory>
#include <QLockFile>
#include <QString>

// One running Orvella per application folder: a lock file there, released when the
// holder ends (a lock left by a crashed run is taken over).
class SingleInstance {
public:
    explicit SingleInstance(const QString& appFolder);
    // False when another running instance holds the folder, or when the lock file cannot
    // be written there (see cannotWrite()).
    bool acquire();
    bool held() const { return held_; }
    // After a failed acquire(): why the folder cannot be written, when that is what kept
    // the lock (a full disk, a read-only folder); empty when another copy holds it.
    const QString& cannotWrite() const { return cannotWrite_; }

private:
    bool heldByLiveProcess() const;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
    QString cannotWrite_;
};

// The message a second instance shows before it ends.
QString secondInstanceMessage();
// The message when the folder cannot be written, from cannotWrite().
QString folderNotWritableMessage(const QString& folder, const QString& why);
