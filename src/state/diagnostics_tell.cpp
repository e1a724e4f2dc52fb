/*
 * Turns collected diagnostics into message boxes, one per counted entry, with the entry's level
 * choosing the icon.
 */
#include "state/diagnostics_tell.h"

namespace {
// Note leaves the switch and gets None, as does any level not listed.
MsgIcon iconOf(DiagnosticLevel level) {
    switch (level) {
    case DiagnosticLevel::Note:
        break;
    case DiagnosticLevel::Warning:
        return MsgIcon::Exclamation;
    case DiagnosticLevel::Error:
        return MsgIcon::Critical;
    }
    return MsgIcon::None;
}
} // namespace

void Diagnostics_Tell(Ui& ui, const Diagnostics& diagnostics) {
    for (const Diagnostics::Counted& c : diagnostics.counted()) {
        QString text = c.diagnostic.what;
        // The count goes on its own line only when countedTail returns text.
        if (const QString tail = countedTail(c); !tail.isEmpty())
            text += QStringLiteral("\r\n") + tail;
        ui.message(text, c.diagnostic.title, iconOf(c.diagnostic.level), MsgButtons::Ok);
    }
}
