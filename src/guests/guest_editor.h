#pragma once

#include "guests/guest_list.h"
#include "guests/guest_manager.h"

#include <optional>
#include <QString>
#include <QStringList>

// What the guest list manager's form holds, as the user sees it: texts as typed (the
// two attendance boxes too), marks as checked.
struct GuestForm {
    QString nameLine;
    QString lastName;
    QString address1;
    QString address2;
    QString cityStateZip;
    QString telephone;
    QString innerEnvelope;
    QString tableNr;
    QString giftDescription;
    QString attendingEvent;
    QString attendingReception;
    bool responseReceived = false;
    bool weddingParty = false;
    bool giftReceived = false;
    bool thankYouSent = false;
    int status = GuestStatus::UnderConsideration;
    int friendOf = 0; // -1 neither, 0 Bride, 1 Groom, 2 both
    QStringList individualNames;

    bool operator==(const GuestForm&) const = default;
};

// The guest list manager without its window: which guest is current, moving between
// guests, adding and removing them, and storing and showing the form. Edits go into the
// shared list in place; the list is never left without a guest to show.
class GuestEditor {
public:
    enum class Move { First, Previous, Next, Last };
    enum class Removal { Removed, Blanked };
    enum class GoToOutcome { Nothing, Moved, Invalid, NotFound };
    enum class Attendance { Event, Reception };

    static constexpr int kMaxPartySize = 99;

    explicit GuestEditor(GuestList& list) : list_(list) {}

    // After the list was (re)read: a list saved with no named guest reads back empty,
    // and the manager always has a guest to edit; an unnamed one is dropped again by
    // the next sorted save.
    void start();

    int current() const { return list_.current_guest; }
    int count() const { return list_.guest_count(); }
    bool hasCurrent() const { return current() >= 1 && current() <= count(); }
    const GuestRecord& record() const { return list_.guest(current()); }

    void move(Move where);
    // The answer to the Go To prompt: a record number, or a name to search for.
    GoToOutcome goTo(const std::optional<QString>& answer);
    bool canMovePrevious() const { return current() > 1; }
    bool canMoveNext() const { return current() < count(); }

    // A new empty guest at the end becomes current; false when the list is full.
    bool add();
    bool canAdd() const { return count() < kGuestAddLimit; }
    // Removes the current guest. The last guest is not removed, since a list never
    // goes empty: it is blanked to blankForm() instead, marks and all, so that no
    // count keeps a guest who is gone.
    Removal remove();
    static GuestForm blankForm();

    // Before Add and every move. A first name without a last name is moved there in
    // the form; the user stays on the guest unless the check is Ok.
    static NameCheck checkName(GuestForm& form);
    // Double quotes become single quotes in every text of the form, since the file
    // writes texts between double quotes; true when there was one.
    static bool replaceQuotes(GuestForm& form);

    // The form into the current guest: texts trimmed, empty individual names dropped
    // so that no name hides behind a gap.
    void store(const GuestForm& form);
    GuestForm show() const;

    // Changes the current guest as soon as a mark or count changes on the form.
    void setWeddingParty(bool on) { edit().wedding_party = on ? 1 : 0; }
    void setResponseReceived(bool on) { edit().response_received = on ? 1 : 0; }
    void setGiftReceived(bool on) { edit().gift_received = on ? 1 : 0; }
    void setThankYouSent(bool on) { edit().thank_you_sent = on ? 1 : 0; }
    void setStatus(int status) { edit().status = status; }
    // Returns the stored value, -1 to 2.
    int setFriendOf(bool bride, bool groom);
    // False, and nothing stored, for more than kMaxPartySize people.
    bool setAttending(Attendance which, const QString& text);
    // The first guest marked Reception Only gets advice before the mark.
    bool needsReceptionOnlyAdvice(int status) const;

    GuestCounts counts() const { return list_.counts(); }
    QString caption() const { return recordCaption(current(), count()); }
    QString eventTotal(const QString& eventName) const;
    QString receptionTotal() const;

private:
    GuestRecord& edit() { return list_.guest(current()); }

    GuestList& list_;
};
