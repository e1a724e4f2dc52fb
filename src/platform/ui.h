#pragma once

#include <optional>
#include <QString>

// Stand-in for the message boxes, the input box, the hourglass and "let pending
// messages run". Core code reports through this interface; screens use the same one.
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Ui {
public:
    virtual ~Ui() = default;

    virtual MsgAnswer message(const QString& text, const QString& title,
                              MsgIcon icon = MsgIcon::None,
                              MsgButtons buttons = MsgButtons::Ok) = 0;
    // Returns nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;
    virtual void busy(bool on) = 0;
    virtual void pump() = 0;
    // The short warning sound of a refused value; silent unless a screen provides one.
    virtual void beep() {}

    // Ends the application: nothing further is shown, every screen closes and main()
    // returns a non-zero status. The caller returns at once.
    void terminate(const QString& reason);
    bool terminated() const { return terminated_; }
    const QString& terminationReason() const { return terminationReason_; }

protected:
    virtual void onTerminate() {}

private:
    bool terminated_ = false;
    QString terminationReason_;
};

// The hourglass for the life of a scope, off again on every way out.
class BusyGuard {
public:
    explicit BusyGuard(Ui& ui) : ui_(ui) { ui_.busy(true); }
    ~BusyGuard() { ui_.busy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Ui& ui_;
};

// The first button of a set: what an unscripted answer or Enter gives.
MsgAnswer defaultAnswer(MsgButtons buttons);
