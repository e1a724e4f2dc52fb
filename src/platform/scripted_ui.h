#pragma once

#include "platform/ui.h"

#include <deque>
#include <QStringList>
#include <vector>

// Test double for Ui: records every message and answers from a script. A message
// without a scripted answer gets its first button.
class ScriptedUi : public Ui {
public:
    struct Message {
        QString text;
        QString title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        MsgAnswer answer = MsgAnswer::Ok;
    };

    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    void busy(bool on) override;
    void pump() override { ++pumpCount; }
    void beep() override { ++beeps; }

    void answerNext(MsgAnswer a) { answers.push_back(a); }
    void inputNext(const QString& text) { inputs.push_back({false, text}); }
    void cancelNextInput() { inputs.push_back({true, QString()}); }

    // Messages whose title or text contains the given part.
    int countTitled(const QString& titlePart) const;
    int countContaining(const QString& textPart) const;
    const Message* last() const { return messages.empty() ? nullptr : &messages.back(); }
    void clear() { messages.clear(); }

    std::vector<Message> messages;
    std::deque<MsgAnswer> answers;
    std::deque<std::pair<bool, QString>> inputs; // (cancelled, text)
    QStringList prompts;
    int busyDepth = 0;
    int pumpCount = 0;
    int beeps = 0;
};
