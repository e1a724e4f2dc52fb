#include "state/event/event_selector_procedures.h"

#include "event/event_data.h"
#include "event/event_files.h"
#include "guests/guest_list_transfer.h"
#include "paper/ensemble_config.h"
#include "platform/atomic_file.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/config_store.h"
#include "state/data_module.h"
#include "state/ensemble_buttons.h"
#include "state/event/event_store.h"
#include "state/event/event_types_get.h"
#include "state/guests/guest_list_file.h"
#include "state/paper/paper_startup.h"
#include "wording/wording_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// As the guest list reader allows.
constexpr qint64 kMaxGuestFileBytes = 16 * 1024 * 1024;

QString fileOf(const DataModule& dm, const char* letter, int typeNumber) {
    return EventFile_Name(dm.folder, QString::fromLatin1(letter), typeNumber,
                          dm.config.EventNumber);
}

struct ListFile {
    GuestListGlance glance;
    GuestFileContent content;
};

// Read as it stands: no repair, no message, no rewrite, whichever event it belongs to.
ListFile readListFile(const QString& path) {
    ListFile f;
    const bool present = QFileInfo::exists(path);
    const std::optional<QString> text =
        present ? readTextFile(path, kMaxGuestFileBytes) : std::nullopt;
    f.glance = glanceGuestFile(text, present);
    if (f.glance.state == GuestListGlance::State::Read)
        f.content = parseGuestFile(*text);
    return f;
}

// An event type that has none of its event's files has not been begun: it starts
// without the messages meant for lost files.
bool eventBegun(const DataModule& dm, int typeNumber) {
    for (const char* letter : {"E", "G", "W", "C", "U"})
        if (QFileInfo::exists(fileOf(dm, letter, typeNumber)))
            return true;
    return false;
}

// A new event's record, paper file and custom wordings file, written before anything
// switches: on a disk without room for them the user stays on the event he had, told
// why, and no part of the new event is left behind. The wordings file starts with the
// placeholders, so that its first use finds it and a missing one later is a real loss.
bool startNewEventFiles(DataModule& dm, int typeNumber, const QString& name) {
    QDir().mkpath(dm.folder.data());
    const QString record = fileOf(dm, "E", typeNumber);
    const QString paper = fileOf(dm, "C", typeNumber);
    const QString wordings = fileOf(dm, "W", typeNumber);
    QFile master(dm.folder.file(QString::fromLatin1(kMasterEnsembleFileName)));
    // A missing master copy is told by the paper loader, which knows what to do then.
    const QByteArray paperBytes = master.open(QIODevice::ReadOnly) && master.size() <= 1024 * 1024
                                      ? master.readAll()
                                      : QByteArray();
    QString reason;
    const bool written =
        writeTextFileAtomic(record, serializeEventData(EventRecord{}, name), &reason) &&
        (paperBytes.isEmpty() || writeFileAtomic(paper, paperBytes, &reason)) &&
        WordingFile_Save(wordings, placeholderWordings(), &reason);
    if (written)
        return true;
    QFile::remove(record);
    QFile::remove(paper);
    QFile::remove(wordings);
    dm.ui.message(QStringLiteral("The new event could not be started: its files cannot be "
                                 "written in") +
                      kCr + QDir::toNativeSeparators(dm.folder.data()) + kCr + QStringLiteral("(") +
                      reason + QStringLiteral(").") + kCr + kCr +
                      QStringLiteral("You are still on the event you had; nothing has been "
                                     "changed. Make room on the disk and try again."),
                  QStringLiteral("NEW EVENT NOT STARTED"), MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

// Takes back the files startNewEventFiles made.
void dropNewEventFiles(DataModule& dm, int typeNumber) {
    for (const char* letter : {"E", "C", "W", "G"})
        QFile::remove(fileOf(dm, letter, typeNumber));
}

void makeCurrent(DataModule& dm, int typeNumber) {
    dm.config.EventTypeNumber = qint16(typeNumber);
    dm.shell.TypeCode = dm.typeCode();
    dm.shell.EventSuffix = dm.eventSuffix();
}

} // namespace

GuestListGlance EventSelector_GlanceList(const DataModule& dm, int typeNumber) {
    return readListFile(fileOf(dm, "G", typeNumber)).glance;
}

std::optional<EventSelector> EventSelector_Load(DataModule& dm) {
    BusyGuard busy(dm.ui);
    const EventTypeList list = EventTypes_ReadList(dm);
    if (!list.productOk) {
        EventTypes_ReinstallMessage(dm, MsgIcon::None);
        dm.ui.terminate(QStringLiteral("event-type list invalid"));
        return std::nullopt;
    }
    if (!list.complete || list.types.isEmpty()) {
        EventTypes_ReinstallMessage(dm, MsgIcon::Critical);
        if (list.types.isEmpty())
            return std::nullopt;
    }

    QVector<SelectorEvent> events;
    for (const EventType& t : list.types) {
        SelectorEvent e;
        e.number = t.number();
        e.code = t.code;
        e.typeName = t.name;
        const QString eventFile = fileOf(dm, "E", e.number);
        if (const auto text = readTextFile(eventFile, kMaxEventFileBytes)) {
            EventRecord ignored;
            e.eventName = parseEventData(*text, ignored).name;
        }
        e.list = EventSelector_GlanceList(dm, e.number);
        events << e;
    }
    return EventSelector(std::move(events), dm.config.EventTypeNumber);
}

namespace {

using StatusShow = std::function<void(const QString&)>;

// Plans what happens to the chosen event's guest list and asks where a list would be
// lost; false when the user said No or the plan is refused (told here). The list to copy
// from, read as it is now, comes back in copied.
bool confirmGuestListPlan(DataModule& dm, const EventSelector& selector, const QString& name,
                          ListFile* copied, bool* keepOldList) {
    const SelectorEvent& chosen = selector.chosen();
    const SelectorEvent* source = selector.source();
    const GuestListAction action = selector.action();
    // The files as they are now, not as they were when the selector opened.
    const QString targetPath = fileOf(dm, "G", chosen.number);
    const ListFile target = readListFile(targetPath);
    if (action == GuestListAction::Copy)
        *copied = readListFile(fileOf(dm, "G", source->number));
    const QString mark = QString::fromLatin1(kReplacedListMark);
    const SelectorDonePlan plan = planSelectorDone(
        action, name.isEmpty() ? chosen.typeName : name, target.glance,
        source ? source->typeName : QString(), copied->glance, keptFileName(targetPath, mark));
    if (!plan.refusal.isEmpty()) {
        dm.ui.message(plan.refusal, QStringLiteral("COPY GUEST LIST"), MsgIcon::Exclamation,
                      MsgButtons::Ok);
        return false;
    }
    if (!plan.question.isEmpty() &&
        dm.ui.message(plan.question, plan.questionTitle, MsgIcon::Critical, MsgButtons::YesNo) !=
            MsgAnswer::Yes)
        return false;
    *keepOldList = plan.keepOldList;
    return true;
}

// Keeps the list about to be replaced beside it; false (the user told) when it cannot be.
bool keepReplacedList(DataModule& dm, const SelectorEvent& chosen) {
    const QString targetPath = fileOf(dm, "G", chosen.number);
    const QString mark = QString::fromLatin1(kReplacedListMark);
    if (!keepFileBeside(targetPath, mark).isEmpty())
        return true;
    dm.ui.message(QStringLiteral("The ") + chosen.typeName +
                      QStringLiteral(" Guest List could not be kept as") + kCr +
                      QDir::toNativeSeparators(keptFileName(targetPath, mark)) + kCr +
                      QStringLiteral("so it has not been replaced. Nothing has been "
                                     "changed.") +
                      kCr + kCr +
                      QStringLiteral("Check that the disk is not full or write-protected."),
                  QStringLiteral("GUEST LIST NOT REPLACED"), MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

// Makes the chosen type current with its guest list used, cleared or copied; false (the
// event, its name and its guests as they were) when the new list cannot be written.
bool settleGuestList(DataModule& dm, GuestListAction action, int chosenNumber, bool begun,
                     const ListFile& copied, const StatusShow& show) {
    const qint16 previousType = dm.config.EventTypeNumber;
    const GuestList previousGuests = dm.guests;
    // A new event's own list is a fresh one, not a lost file to be rebuilt.
    const bool fresh =
        action == GuestListAction::Clear || (action == GuestListAction::Use && !begun);
    if (action == GuestListAction::Use && begun) {
        makeCurrent(dm, chosenNumber);
        show(QStringLiteral("LOADING GUEST LIST"));
        GuestList_Read(dm);
        return true;
    }
    if (fresh) {
        makeCurrent(dm, chosenNumber);
        show(QStringLiteral("CLEARING GUEST LIST"));
        dm.guests.records = clearedGuestList();
    } else {
        show(QStringLiteral("LOADING GUEST LIST"));
        std::vector<GuestRecord> guests = guestsForCopy(copied.content);
        show(QStringLiteral("SAVING NEW GUEST LIST"));
        makeCurrent(dm, chosenNumber);
        dm.guests.records = std::move(guests);
    }
    dm.guests.current_guest = 1;
    if (GuestList_Write(dm))
        return true;
    // Told by the writer; the event stays the one it was.
    makeCurrent(dm, previousType);
    dm.guests = previousGuests;
    return false;
}

// Loads the now current event: its record (written first for an event not yet begun),
// its name, its ensemble file and paper stock; the main screen's buttons then follow
// that paper, not the one the previous event used.
void loadChosenEvent(DataModule& dm, const QString& name, bool begun, bool typeChanges) {
    dm.shell.PaperStockFailed = false;
    // Another event's names and dates are no part of this one, even where its file
    // cannot be read in full.
    if (typeChanges)
        dm.event = EventRecord{};
    if (!begun) {
        QDir().mkpath(dm.folder.data());
        EventData_Put(dm);
    }
    if (!EventData_Get(dm))
        return;
    if (dm.config.EventName != name) {
        dm.config.EventName = name;
        EventData_Put(dm);
    }
    PaperStock_Load(dm, !begun);
    if (dm.ui.terminated())
        return;
    EnsembleButtons_Update(dm);
    dm.shell.buttons.eventFrameCaption = dm.eventType.name + QStringLiteral(" . . .");
    if (dm.mainButtonsChanged)
        dm.mainButtonsChanged();
}

} // namespace

SelectorDone EventSelector_Done(DataModule& dm, const EventSelector& selector,
                                const QString& typedName, const StatusShow& status) {
    const auto show = [&](const QString& text) {
        if (status)
            status(text);
        dm.ui.pump();
    };
    const SelectorEvent& chosen = selector.chosen();
    const QString name = storedEventName(typedName);
    ListFile copied;
    bool keepOldList = false;
    if (!confirmGuestListPlan(dm, selector, name, &copied, &keepOldList))
        return SelectorDone::StayOpen;

    BusyGuard busy(dm.ui);
    if (keepOldList && !keepReplacedList(dm, chosen))
        return SelectorDone::StayOpen;

    const bool begun = eventBegun(dm, chosen.number);
    if (!begun && !startNewEventFiles(dm, chosen.number, name))
        return SelectorDone::StayOpen;
    const bool typeChanges = chosen.number != dm.config.EventTypeNumber;
    const QString previousName = dm.config.EventName;
    dm.config.EventName = name;
    if (!settleGuestList(dm, selector.action(), chosen.number, begun, copied, show)) {
        if (!begun)
            dropNewEventFiles(dm, chosen.number);
        dm.config.EventName = previousName;
        return SelectorDone::StayOpen;
    }
    if (typeChanges)
        dm.guests.current_guest = 1;
    loadChosenEvent(dm, name, begun, typeChanges);
    return SelectorDone::Switched;
}

void EventSelector_Cancel(DataModule& dm) {
    EnsembleButtons_Update(dm);
}

void EventSelector_Close(DataModule& dm, QPoint positionTwips) {
    dm.config.WindowLeft = positionTwips.x();
    dm.config.WindowTop = positionTwips.y();
    Config_Put(dm.config, dm.folder, dm.ui);
}
