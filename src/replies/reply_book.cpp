/*
 * Keeps each guest's reply code stable while the guest list changes. assignReplyCodes runs three
 * claim passes of falling strictness over the book's entries, retires what no guest claimed, draws
 * fresh codes for named guests still without one, and rewrites each kept entry's keys from the
 * guest's current record, so the next run matches against today's names and address. Guest keys
 * compare case-sensitively, address keys lower-cased.
 */
#include "replies/reply_book.h"

#include "replies/reply_code.h"

#include <QSet>

// Linear scan in book order that returns the first entry holding the code; parseReplyFile rejects
// duplicate codes, so a parsed book has at most one.
const ReplyEntry* ReplyBook::find(const QString& code) const {
    for (const ReplyEntry& e : entries)
        if (e.code == code)
            return &e;
    return nullptr;
}

ReplyEntry* ReplyBook::find(const QString& code) {
    return const_cast<ReplyEntry*>(std::as_const(*this).find(code));
}

QString replyGuestKey(const GuestRecord& guest) {
    // simplified() trims and collapses runs of blanks, so "Ann " and " Lee" give "Ann Lee"; a
    // guest with both name parts blank gets an empty key and is treated as a guest without a name.
    return (guest.name_line + QLatin1Char(' ') + guest.last_name).simplified();
}

QString replyAddressKey(const GuestRecord& guest) {
    const QString key = (guest.address1 + QLatin1Char(' ') + guest.city_state_zip).simplified();
    return key.toLower();
}

namespace {
// One pass of the matching: each guest still without a code takes the first unclaimed
// entry the test accepts.
template <typename Match>
void claim(std::vector<ReplyEntry>& entries, std::vector<bool>& claimed,
           const std::vector<GuestRecord>& guests, std::vector<int>& owner, Match match) {
    for (std::size_t g = 0; g < guests.size(); ++g) {
        if (owner[g] >= 0 || replyGuestKey(guests[g]).isEmpty())
            continue;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (!claimed[e] && match(entries[e], guests[g])) {
                claimed[e] = true;
                owner[g] = int(e);
                break;
            }
        }
    }
}
} // namespace

QStringList assignReplyCodes(ReplyBook& book, const std::vector<GuestRecord>& guests,
                             QRandomGenerator& random) {
    std::vector<ReplyEntry>& entries = book.entries;
    std::vector<bool> claimed(entries.size(), false);
    std::vector<int> owner(guests.size(), -1);
    claim(entries, claimed, guests, owner, [](const ReplyEntry& e, const GuestRecord& g) {
        return e.guestKey == replyGuestKey(g) && e.addressKey == replyAddressKey(g);
    });
    claim(entries, claimed, guests, owner,
          [](const ReplyEntry& e, const GuestRecord& g) { return e.guestKey == replyGuestKey(g); });
    // A renamed guest is known by the address, but only a live entry moves: a retired
    // one belongs to a guest who left the list.
    claim(entries, claimed, guests, owner, [](const ReplyEntry& e, const GuestRecord& g) {
        return !e.retired && !e.addressKey.isEmpty() && e.addressKey == replyAddressKey(g);
    });

    // Every code in the book, retired ones included, is reserved before drawing, so a new code
    // never repeats one the book already holds.
    QSet<QString> taken;
    for (const ReplyEntry& e : entries)
        taken.insert(e.code);
    // Retired now means unclaimed in this run, so an entry retired earlier but matched again by
    // names comes back live.
    for (std::size_t e = 0; e < entries.size(); ++e)
        entries[e].retired = !claimed[e];

    QStringList codes;
    for (std::size_t g = 0; g < guests.size(); ++g) {
        const QString key = replyGuestKey(guests[g]);
        if (key.isEmpty()) {
            codes << QString();
            continue;
        }
        if (owner[g] < 0) {
            ReplyEntry fresh;
            do
                fresh.code = makeReplyCode(random);
            while (taken.contains(fresh.code));
            taken.insert(fresh.code);
            entries.push_back(fresh);
            owner[g] = int(entries.size() - 1);
        }
        // The reference is taken only after any push_back, since growing the vector can move its
        // elements.
        ReplyEntry& e = entries[std::size_t(owner[g])];
        e.guestKey = key;
        e.addressKey = replyAddressKey(guests[g]);
        e.retired = false;
        codes << e.code;
    }
    return codes;
}
