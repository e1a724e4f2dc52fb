#include "platform/single_instance.h"

#include <QDir>

SingleInstance::SingleInstance(const QString& appFolder)
    : lock_(
          std::make_unique<QLockFile>(QDir(appFolder).filePath(QStringLiteral("~orvella.lock")))) {
    lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    if (held_)
        return true;
    held_ = lock_->tryLock(0);
    return held_;
}

QString secondInstanceMessage() {
    return QStringLiteral("You are already running this application!\r\n\r\n"
                          "After you press OK, you will have to END TASK . . .\r\n"
                          "To remove it from memory, press the CTRL and ALT and DEL\r\n"
                          "keys at the same time to activate the Task Manager.\r\n"
                          "Select this product from the list and press End Task\r\n"
                          "as many times as necessary.");
}
