/*
 * Holds the selector's choice of event type and guest-list source, and turns that choice into
 * screen text and a plan for Done. The constructor and chooseType set the source equal to the
 * type, which action() reads as Use. chooseSource can point at another type (Copy) or at the extra
 * index one past the types, the "Create New Guest List" entry (Clear). planSelectorDone then
 * decides, from what is known of both lists, whether Done is refused, asks first, or keeps the old
 * list before replacing it.
 */
#include "event/event_selector.h"

#include "platform/num_text.h"
#include "platform/text_files.h"

#include <QDir>

EventSelector::EventSelector(QVector<SelectorEvent> events, int currentTypeNumber)
    : events_(std::move(events)) {
    int first = 0;
    for (int i = 0; i < events_.size(); ++i) {
        // Matches the stored type number, not the position in the list; with no match, the first
        // type stays chosen.
        if (events_[i].number == currentTypeNumber) {
            first = i;
            break;
        }
    }
    // With no events nothing is chosen; chosen() and actionText() need at least one event.
    if (!events_.isEmpty())
        chooseType(first);
}

QStringList EventSelector::typeNames() const {
    QStringList names;
    for (const SelectorEvent& e : events_)
        names << e.typeName;
    return names;
}

QStringList EventSelector::sourceNames() const {
    // In this list, index events_.size() is the new-list entry, which chooseSource accepts and
    // source() turns into null.
    return typeNames() << QString::fromLatin1(kCreateNewGuestList);
}

void EventSelector::chooseType(int index) {
    if (index < 0 || index >= events_.size())
        return;
    type_ = index;
    // Resetting the source means that switching type always starts from Use.
    source_ = index;
}

void EventSelector::chooseSource(int index) {
    // Accepts one past the last type, the new-list entry.
    if (index < 0 || index > events_.size())
        return;
    source_ = index;
}

const SelectorEvent* EventSelector::source() const {
    return source_ < events_.size() ? &events_[source_] : nullptr;
}

GuestListAction EventSelector::action() const {
    // Checked before source(), so choosing the type's own list counts as Use and never as Copy.
    if (source_ == type_)
        return GuestListAction::Use;
    return source() ? GuestListAction::Copy : GuestListAction::Clear;
}

QString EventSelector::actionText() const {
    const QString& type = chosen().typeName;
    switch (action()) {
    case GuestListAction::Use:
        return QStringLiteral("The current Guest List for the ") + type +
               QStringLiteral(" will be used.");
    case GuestListAction::Clear:
        return QStringLiteral("The ") + type + QStringLiteral(" Guest List will be cleared!");
    case GuestListAction::Copy:
        break;
    }
    // Reached only for Copy, where source() is not null.
    return QStringLiteral("The ") + source()->typeName +
           QStringLiteral(" Guest List will overwrite the existing ") + type +
           QStringLiteral(" Guest List.");
}

QString EventSelector::countText() const {
    // The new list's entry names no file: there is nothing to count.
    return guestCountLine(source() ? source()->list : GuestListGlance{});
}

QString guestCountLine(const GuestListGlance& list) {
    if (list.state != GuestListGlance::State::Read)
        return QStringLiteral("Guest List is empty!");
    if (list.count == 1)
        return QStringLiteral("There is ") + numText(qint64(1)) +
               QStringLiteral(" Guest on this List");
    return QStringLiteral("There are ") + numText(qint64(list.count)) +
           QStringLiteral(" Guests on this List");
}

QString storedEventName(const QString& typed) {
    QString name = typed.trimmed();
    // Example: She said "yes" becomes She said 'yes'.
    name.replace(QLatin1Char('"'), QLatin1Char('\''));
    return name;
}

namespace {
QString keptLines(const QString& keptName) {
    return kCr + kCr + QStringLiteral("The old list will be kept as") + kCr +
           QDir::toNativeSeparators(keptName);
}

QString contents(const QString& eventName, const GuestListGlance& target) {
    if (target.state == GuestListGlance::State::Unreadable)
        return QStringLiteral("The ") + eventName + QStringLiteral(" Guest List cannot be read!");
    return QStringLiteral("The ") + eventName + QStringLiteral(" Guest List contains ") +
           numText(qint64(target.count)) +
           (target.count == 1 ? QStringLiteral(" Guest!") : QStringLiteral(" Guests!"));
}
} // namespace

SelectorDonePlan planSelectorDone(GuestListAction action, const QString& eventName,
                                  const GuestListGlance& target, const QString& sourceName,
                                  const GuestListGlance& source, const QString& keptName) {
    using State = GuestListGlance::State;
    SelectorDonePlan plan;
    if (action == GuestListAction::Use)
        return plan;
    // Clear needs no source list, but a Copy from a Missing or Unreadable list is refused before
    // anything else is planned.
    if (action == GuestListAction::Copy && source.state != State::Read) {
        // Copying a list that is not there would clear without saying so.
        plan.refusal =
            (source.state == State::Missing
                 ? QStringLiteral("The ") + sourceName +
                       QStringLiteral(" Guest List is empty! There is nothing to copy.")
                 : QStringLiteral("The ") + sourceName +
                       QStringLiteral(" Guest List cannot be read, so it cannot be copied.")) +
            kCr + QStringLiteral("Nothing has been changed.");
        return plan;
    }
    // Set for Copy and Clear alike, whether or not a question follows.
    plan.keepOldList = target.worthKeeping();
    if (action == GuestListAction::Copy) {
        // One guest is what a list holds when it was started; only more than that, or a
        // list that cannot be read, is worth a question.
        const bool ask =
            target.state == State::Unreadable || (target.state == State::Read && target.count > 1);
        if (ask) {
            plan.questionTitle = QStringLiteral("OVERWRITE GUEST LIST");
            plan.question = contents(eventName, target) + kCr + kCr +
                            QStringLiteral("Are you sure you want to overwrite this Guest List") +
                            kCr + QStringLiteral("with the ") + sourceName +
                            QStringLiteral(" Guest List?") + keptLines(keptName);
        }
        return plan;
    }
    // Clear asks only when the list is worth keeping, so clearing a missing or sample-only list
    // goes ahead without a question.
    if (plan.keepOldList) {
        plan.questionTitle = QStringLiteral("CLEAR GUEST LIST");
        plan.question = contents(eventName, target) + kCr + kCr +
                        QStringLiteral("Are you sure you want to clear this Guest List") + kCr +
                        QStringLiteral("and start fresh?") + keptLines(keptName);
    }
    return plan;
}
