/*
 * Plays back scripted message answers and input replies in order, and records every message and
 * prompt for tests to inspect. Each queue is consumed from the front, and the counters only go up.
 */
#include "platform/scripted_ui.h"

MsgAnswer ScriptedUi::message(const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons) {
    // Once the answer script runs out, defaultAnswer decides from the buttons offered.
    MsgAnswer answer = defaultAnswer(buttons);
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    messages.push_back({text, title, icon, buttons, answer});
    return answer;
}

std::optional<QString> ScriptedUi::input(const QString& prompt, const QString&,
                                         const QString& defaultText) {
    prompts << prompt;
    // With no scripted input left, the prompt is accepted with its default text.
    if (inputs.empty())
        return defaultText;
    const auto [cancelled, text] = inputs.front();
    inputs.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

void ScriptedUi::busy(bool on) {
    // Balanced on and off calls bring busyDepth back to zero.
    busyDepth += on ? 1 : -1;
}

int ScriptedUi::countTitled(const QString& titlePart) const {
    int n = 0;
    for (const auto& m : messages)
        n += m.title.contains(titlePart) ? 1 : 0;
    return n;
}

int ScriptedUi::countContaining(const QString& textPart) const {
    int n = 0;
    for (const auto& m : messages)
        n += m.text.contains(textPart) ? 1 : 0;
    return n;
}
