/*
 * Latches the termination of the Ui and maps each button set to its first answer.
 */
#include "platform/ui.h"

void Ui::terminate(const QString& reason) {
    // Only the first call counts: its reason is kept and onTerminate runs once.
    if (terminated_)
        return;
    terminated_ = true;
    terminationReason_ = reason;
    onTerminate();
}

MsgAnswer defaultAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    case MsgButtons::RetryCancel:
        return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore:
        return MsgAnswer::Abort;
    }
    // Reached only by a value outside the enum.
    return MsgAnswer::Ok;
}
