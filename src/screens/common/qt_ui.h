#pragma once

#include "platform/ui.h"

// Ui over Qt Widgets: message boxes and the input box owned by the active window.
class QtUi : public Ui {
public:
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    void busy(bool on) override;
    void pump() override;
    void beep() override;

protected:
    void onTerminate() override;

private:
    int busyDepth_ = 0;
};
