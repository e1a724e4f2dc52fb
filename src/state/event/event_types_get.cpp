/*
 * Reads the binary event-type list from the application folder. EventTypes_Get checks the leading
 * product number, then scans the records for the one whose code matches the current type, stores
 * it and refreshes the buttons. A wrong product number or a missing type ends the application.
 * EventTypes_ReadList hands the whole list to parseEventTypeList.
 */
#include "state/event/event_types_get.h"

#include "platform/binary_io.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/ensemble_buttons.h"

#include <QFile>

namespace {
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;

QByteArray readList(const DataModule& dm, bool* readable) {
    QFile f(dm.folder.file(QString::fromLatin1(kEventTypeListFileName)));
    *readable = f.open(QIODevice::ReadOnly) && f.size() <= kMaxListBytes;
    return *readable ? f.readAll() : QByteArray();
}

} // namespace

void EventTypes_ReinstallMessage(DataModule& dm, MsgIcon icon) {
    dm.ui.message(QStringLiteral("You must re-install ") + QString::fromLatin1(kProductName),
                  QString::fromLatin1(kProductNumberText) +
                      QStringLiteral(".LDR is missing or corrupted"),
                  icon, MsgButtons::Ok);
}

bool EventTypes_Get(DataModule& dm) {
    BusyGuard busy(dm.ui);
    bool readable = false;
    const QByteArray bytes = readList(dm, &readable);
    BinaryReader r(bytes);
    // Read even from empty bytes: an unreadable file, a short read and a wrong number all take the
    // same exit.
    auto product = r.i32();
    if (!readable || !product || *product != kProductNumber) {
        EventTypes_ReinstallMessage(dm, MsgIcon::None);
        dm.ui.terminate(QStringLiteral("event-type list invalid"));
        return false;
    }

    const QString wanted = dm.typeCode();
    bool found = false;
    bool failed = false;
    auto count = r.i16();
    // A missing or negative count is treated as a damaged list.
    if (!count || *count < 0) {
        failed = true;
    } else {
        // The scan stops at the first matching code; a damaged record before the match ends it
        // too.
        for (int i = 0; i < *count; ++i) {
            EventType t;
            if (!readEventType(r, t)) {
                failed = true;
                break;
            }
            if (t.code == wanted) {
                dm.eventType = t;
                found = true;
                break;
            }
        }
    }

    if (failed)
        EventTypes_ReinstallMessage(dm, MsgIcon::Critical);
    // A damaged list has already been told, so the message is not shown twice.
    if (!found) {
        // A type that cannot be found cannot be worked on, whether the list ended early
        // or simply lacks it.
        if (!failed)
            EventTypes_ReinstallMessage(dm, MsgIcon::Critical);
        dm.ui.terminate(QStringLiteral("current event type missing"));
        return false;
    }

    // Here the count is at least 1 because a type was found, so the selector shows only when the
    // list holds two or more types.
    dm.shell.buttons.eventSelectorVisible = *count != 1;
    EnsembleButtons_Update(dm);
    return true;
}

EventTypeList EventTypes_ReadList(const DataModule& dm) {
    bool readable = false;
    const QByteArray bytes = readList(dm, &readable);
    if (!readable)
        return {};
    return parseEventTypeList(bytes);
}

QVector<EventType> EventTypes_ReadAll(const DataModule& dm) {
    return EventTypes_ReadList(dm).types;
}
