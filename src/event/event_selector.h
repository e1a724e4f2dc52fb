#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The event selector's rules. The user keeps one event per event type and switches
// between them; on the way the event is named and its guest list is used as it is,
// replaced by a copy of another event's list, or cleared.

enum class GuestListAction { Use, Copy, Clear };

// What is known of a guest list file after reading it whole with the guest list parser:
// the count in its header alone would pass a damaged file off as a list.
struct GuestListGlance {
    enum class State { Missing, Unreadable, Read };
    State state = State::Missing;
    int count = 0;           // guests, when read
    bool onlySample = false; // read, and empty or holding nothing but one sample guest

    // Whether the list may hold what a user typed: replacing it then asks and keeps it.
    bool worthKeeping() const {
        return state == State::Unreadable || (state == State::Read && !onlySample);
    }
};

// One event type as the selector offers it.
struct SelectorEvent {
    int number = 0; // the type number, the numeric value of its code
    QString code;
    QString typeName;
    QString eventName;    // line 1 of its event data file; empty when there is none
    GuestListGlance list; // its own guest list
};

inline constexpr const char* kCreateNewGuestList = "Create New Guest List";

class EventSelector {
public:
    // Selects the type whose number is current; the first type when none is.
    EventSelector(QVector<SelectorEvent> events, int currentTypeNumber);

    const QVector<SelectorEvent>& events() const { return events_; }
    QStringList typeNames() const;
    // The type names, then "Create New Guest List".
    QStringList sourceNames() const;

    // Choosing a type chooses its own list as the source (use).
    void chooseType(int index);
    void chooseSource(int index);
    int chosenType() const { return type_; }
    int chosenSource() const { return source_; }
    const SelectorEvent& chosen() const { return events_[type_]; }
    // The chosen source's type; null for "Create New Guest List".
    const SelectorEvent* source() const;

    GuestListAction action() const;
    // The line that says what Done will do with the guest list.
    QString actionText() const;
    // The chosen source's guest count line.
    QString countText() const;

private:
    QVector<SelectorEvent> events_;
    int type_ = 0;
    int source_ = 0;
};

// "There is  1 Guest on this List", "There are  40 Guests on this List", or "Guest List is
// empty!" for a list that cannot be read.
QString guestCountLine(const GuestListGlance& list);

// The event name as stored: trimmed, and double quotes (which the settings file cannot
// hold) turned into single ones.
QString storedEventName(const QString& typed);

// What Done must settle before anything changes.
struct SelectorDonePlan {
    QString refusal;  // told; nothing changes and the selector stays open
    QString question; // asked with Yes and No; No keeps the selector open
    QString questionTitle;
    bool keepOldList = false; // the chosen type's list is kept beside itself first
};

// target: the chosen type's own list; source: the list copied (copy only); keptName: where
// the old list would be kept. The event name names the chosen event in the question.
SelectorDonePlan planSelectorDone(GuestListAction action, const QString& eventName,
                                  const GuestListGlance& target, const QString& sourceName,
                                  const GuestListGlance& source, const QString& keptName);

// The mark of the file in which a replaced guest list is kept: G01.000.replaced.
inline constexpr const char* kReplacedListMark = "replaced";
