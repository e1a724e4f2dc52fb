#pragma once

#include <memory>
#include <QLockFile>
#include <QString>

// One running Orvella per application folder: a lock file there, released when the
// holder ends (a lock left by a crashed run is taken over).
class SingleInstance {
public:
    explicit SingleInstance(const QString& appFolder);
    // False when another running instance holds the folder.
    bool acquire();
    bool held() const { return held_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

// The message a second instance shows before it ends.
QString secondInstanceMessage();
