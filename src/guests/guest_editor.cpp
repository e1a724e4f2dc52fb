/*
 * Carries out the guest list manager's commands on a GuestList held by reference, with no widgets.
 * start makes sure a guest exists and makes the first one current. move, goTo and add change
 * current_guest, and store and show copy between a GuestForm and the current record. Every edit
 * goes through edit(), which reaches the record by records.at, so current_guest must name an
 * existing guest before any setter runs. The single-mark setters change the record at once, while
 * store writes the whole form.
 */
#include "guests/guest_editor.h"

#include "platform/num_text.h"

#include <algorithm>

namespace {
// Maps the two Friend of boxes to the stored code: both checked gives 2, Groom alone 1, Bride
// alone 0, neither -1.
int friendOfValue(bool bride, bool groom) {
    return bride && groom ? 2 : groom ? 1 : bride ? 0 : -1;
}
} // namespace

void GuestEditor::start() {
    if (list_.guest_count() == 0)
        list_.records.push_back(GuestRecord{});
    // Reset to 1 even when guests already existed, so a list that was just read always opens on
    // its first guest.
    list_.current_guest = 1;
}

void GuestEditor::move(Move where) {
    switch (where) {
    case Move::First:
        list_.current_guest = 1;
        break;
    case Move::Previous:
        // Clamped at 1: Previous on the first guest stays there.
        list_.current_guest = std::max(1, current() - 1);
        break;
    case Move::Next:
        // Clamped at count(): Next on the last guest stays there.
        list_.current_guest = std::min(count(), current() + 1);
        break;
    case Move::Last:
        list_.current_guest = count();
        break;
    }
}

GuestEditor::GoToOutcome GuestEditor::goTo(const std::optional<QString>& answer) {
    // GoTo_Interpret classifies the answer against the guest count; only a Search falls out of the
    // switch to the name lookup below.
    const GoToChoice choice = GoTo_Interpret(answer, count());
    switch (choice.kind) {
    case GoToChoice::Nothing:
        return GoToOutcome::Nothing;
    case GoToChoice::Record:
        list_.current_guest = choice.record;
        return GoToOutcome::Moved;
    case GoToChoice::Invalid:
        return GoToOutcome::Invalid;
    case GoToChoice::Search:
        break;
    }
    const int found = GuestList_Find(list_, choice.text);
    // GuestList_Find numbers guests from 1, so 0 can only mean no match; current_guest is then
    // left as it was.
    if (found == 0)
        return GoToOutcome::NotFound;
    list_.current_guest = found;
    return GoToOutcome::Moved;
}

bool GuestEditor::add() {
    if (!canAdd())
        return false;
    list_.records.push_back(GuestRecord{});
    // The new guest is the last one, so its number equals the new count: with 4 guests, add makes
    // guest 5 current.
    list_.current_guest = count();
    return true;
}

GuestEditor::Removal GuestEditor::remove() {
    if (count() > 1) {
        list_.removeGuest(current());
        // Clamps only when the removed guest was last: with 5 guests and current 5 the count drops
        // to 4 and current becomes 4; otherwise the next guest slides into the current number.
        list_.current_guest = std::min(current(), count());
        return Removal::Removed;
    }
    // With one guest left the record stays and is overwritten by store: marks off, status Invited,
    // friend code 0 and no individual names.
    store(blankForm());
    return Removal::Blanked;
}

GuestForm GuestEditor::blankForm() {
    GuestForm f;
    f.nameLine = QStringLiteral("First Name");
    f.lastName = QStringLiteral("Last Name");
    f.status = GuestStatus::Invited;
    f.friendOf = 0;
    return f;
}

NameCheck GuestEditor::checkName(GuestForm& form) {
    const NameCheck check = checkGuestName(form.nameLine, form.lastName);
    // Only MoveToLastName changes the form; the check itself is returned so the caller decides
    // whether the user stays on the guest.
    if (check == NameCheck::MoveToLastName) {
        form.lastName = form.nameLine;
        form.nameLine.clear();
    }
    return check;
}

bool GuestEditor::replaceQuotes(GuestForm& form) {
    bool replaced = false;
    for (QString* text : {&form.nameLine, &form.lastName, &form.address1, &form.address2,
                          &form.cityStateZip, &form.telephone, &form.innerEnvelope, &form.tableNr,
                          &form.giftDescription, &form.attendingEvent, &form.attendingReception})
        replaced = replaceDoubleQuotes(*text) || replaced;
    for (QString& name : form.individualNames)
        replaced = replaceDoubleQuotes(name) || replaced;
    return replaced;
}

void GuestEditor::store(const GuestForm& form) {
    // Without a current guest nothing is stored, so edit() below never indexes past the records.
    if (!hasCurrent())
        return;
    GuestRecord& g = edit();
    g.name_line = form.nameLine.trimmed();
    g.last_name = form.lastName.trimmed();
    g.address1 = form.address1.trimmed();
    g.address2 = form.address2.trimmed();
    g.city_state_zip = form.cityStateZip.trimmed();
    g.telephone = form.telephone.trimmed();
    g.inner_envelope = form.innerEnvelope.trimmed();
    g.table_nr = form.tableNr.trimmed();
    g.gift_description = form.giftDescription.trimmed();
    g.rebuildFullName();
    // A count above kMaxPartySize leaves the stored count unchanged, and store ignores that
    // refusal.
    setAttending(Attendance::Event, form.attendingEvent);
    setAttending(Attendance::Reception, form.attendingReception);
    g.response_received = form.responseReceived ? 1 : 0;
    g.wedding_party = form.weddingParty ? 1 : 0;
    g.gift_received = form.giftReceived ? 1 : 0;
    g.thank_you_sent = form.thankYouSent ? 1 : 0;
    g.status = form.status;
    // Always stored as 0, whatever the record held before.
    g.reserved = 0;
    g.friend_of = form.friendOf;

    // Names are compacted: "Ann", "", "Bob" become slots 0 and 1 with indv_count 2; non-empty
    // names beyond kIndvNameSlots are dropped.
    g.indv_count = 0;
    for (const QString& name : form.individualNames) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && g.indv_count < kIndvNameSlots)
            g.indv_names[g.indv_count++] = trimmed;
    }
    // The slots past the count are emptied, so no earlier name survives a shorter list.
    for (int slot = g.indv_count; slot < kIndvNameSlots; ++slot)
        g.indv_names[slot].clear();
}

GuestForm GuestEditor::show() const {
    GuestForm f;
    if (!hasCurrent())
        return f;
    const GuestRecord& g = record();
    f.nameLine = g.name_line;
    f.lastName = g.last_name;
    f.address1 = g.address1;
    f.address2 = g.address2;
    f.cityStateZip = g.city_state_zip;
    f.telephone = g.telephone;
    f.innerEnvelope = g.inner_envelope;
    f.tableNr = g.table_nr;
    f.giftDescription = g.gift_description;
    // Counts are shown as numbers, so a guest with nobody attending shows "0", not an empty box.
    f.attendingEvent = QString::number(g.attending_event);
    f.attendingReception = QString::number(g.attending_reception);
    f.responseReceived = g.response_received != 0;
    f.weddingParty = g.wedding_party != 0;
    f.giftReceived = g.gift_received != 0;
    f.thankYouSent = g.thank_you_sent != 0;
    f.status = g.status;
    f.friendOf = g.friend_of;
    f.individualNames = g.individualNames();
    return f;
}

int GuestEditor::setFriendOf(bool bride, bool groom) {
    edit().friend_of = friendOfValue(bride, groom);
    return edit().friend_of;
}

bool GuestEditor::setAttending(Attendance which, const QString& text) {
    const int value = int(leadingNumber(text));
    if (value > kMaxPartySize)
        return false;
    (which == Attendance::Event ? edit().attending_event : edit().attending_reception) = value;
    return true;
}

bool GuestEditor::needsReceptionOnlyAdvice(int status) const {
    // Must be asked before setStatus: once the current guest is Reception Only, the count is no
    // longer 0 and the advice would never show.
    return status == GuestStatus::ReceptionOnly &&
           list_.countWithStatus(GuestStatus::ReceptionOnly) == 0;
}

QString GuestEditor::eventTotal(const QString& eventName) const {
    return eventName + numText(qint64(counts().attendingEvent));
}

QString GuestEditor::receptionTotal() const {
    return QStringLiteral("Reception") + numText(qint64(counts().attendingReception));
}
