/*
 * Turns the replies read from saved mail into a review, and then applies that review to the guest
 * list. reviewReplies sorts each reply into one of three groups: unreadable when it already
 * carries a problem, unknown when its code leads to no guest on the list, and matched otherwise.
 * For a matched reply, settle works out the number attending and whether the reply applies, waits
 * for the user, or was applied before. A later reply from the same guest marks the earlier one
 * Superseded. applyReview writes the chosen items into the guest records and into the book's
 * last-applied record, which the next review compares against, and reviewReport renders the same
 * review as text.
 */
#include "replies/reply_review.h"

#include <map>

// Only matched items are counted here; the unreadable and unknown groups are counted by their
// vector sizes.
int ReplyReview::count(ReviewAction action) const {
    return int(std::count_if(matched.begin(), matched.end(),
                             [action](const ReviewItem& i) { return i.action == action; }));
}

// Only response_received equal to 1 counts as an answer. The number shown is the larger of the two
// counts, so event 2 and reception 3 give "accepts, 3 attending"; both at 0 or below read as
// declines.
QString answerWords(const GuestRecord& guest) {
    if (guest.response_received != 1)
        return QStringLiteral("no answer yet");
    if (guest.attending_event <= 0 && guest.attending_reception <= 0)
        return QStringLiteral("declines");
    return QStringLiteral("accepts, %1 attending")
        .arg(std::max(guest.attending_event, guest.attending_reception));
}

namespace {
// Stored and compared as UTC ISO text so that later dates sort after earlier ones. An invalid date
// gives an empty string, which settle treats as having no date.
QString isoDate(const QDateTime& date) {
    return date.isValid() ? date.toUTC().toString(Qt::ISODate) : QString();
}

// Later of two replies: by their dates when both have one, else by the order read.
bool isLater(const ReadReply& a, const ReadReply& b) {
    // Equal dates, or a missing date on either side, fall through to the read order, where the
    // higher number wins.
    if (a.date.isValid() && b.date.isValid() && a.date != b.date)
        return a.date > b.date;
    return a.number > b.number;
}

// The item arrives with the default action Apply. This function fills in attending and the note,
// then uses the book entry, when there is one, to demote the action.
void settle(ReviewItem& item, const GuestRecord& g, const ReplyEntry* entry) {
    const ReadReply& r = item.reply;
    // A decline always sets 0: a reply that declines but gives 2 sets 0, and the note says the 2
    // is not counted.
    if (r.answer == ReplyAnswer::Declines) {
        item.attending = 0;
        if (r.count > 0)
            item.note = QStringLiteral("declines: the %1 given is not counted").arg(r.count);
    } else if (r.count >= 0) {
        item.attending = r.count;
    } else {
        // A negative count means no number was given, so the guest entry's indv_count is used
        // instead, or 1 when that is 0 or less.
        item.attending = g.indv_count > 0 ? g.indv_count : 1;
        item.note =
            QStringLiteral("no number given: %1 taken from the guest entry").arg(item.attending);
    }
    // Without a book entry there is nothing applied earlier to compare against, so the action
    // stays Apply.
    if (!entry)
        return;
    const AppliedReply& last = entry->last;
    const QString date = isoDate(r.date);
    // A reply dated no later than the last applied one is skipped. If either date is empty this
    // test cannot hold, and the checks go on.
    if (last.applied && !date.isEmpty() && !last.date.isEmpty() && date <= last.date) {
        item.action = ReviewAction::AlreadyApplied;
        return;
    }
    // True when the guest record still holds exactly what the last application wrote.
    const bool asLastSet = g.response_received == last.responseReceived &&
                           g.attending_event == last.attendingEvent &&
                           g.attending_reception == last.attendingReception;
    // If something was applied before, any difference from it means the record was edited since
    // then. If nothing was applied, an answer already marked received must have been entered by
    // hand. Either way the reply waits for the user as AskFirst.
    const bool changedByHand = last.applied ? !asLastSet : g.response_received == 1;
    if (changedByHand)
        item.action = ReviewAction::AskFirst;
}
} // namespace

ReplyReview reviewReplies(const std::vector<ReadReply>& replies,
                          const std::vector<GuestRecord>& guests, const QStringList& codes,
                          const ReplyBook& book) {
    ReplyReview review;
    QHash<QString, int> guestOf;
    // Guest n sits at codes[n - 1] and guests[n - 1]. Empty codes are left out, and for a
    // duplicate code the later guest wins, because insert replaces the earlier entry.
    for (int i = 0; i < codes.size(); ++i)
        if (!codes[i].isEmpty())
            guestOf.insert(codes[i], i + 1);
    // Indexes into matched stay valid, because matched only grows.
    std::map<int, std::size_t> latest; // guest -> its latest item
    for (const ReadReply& r : replies) {
        // A reply that already has a problem goes straight to unreadable, before any code lookup.
        if (!r.problem.isEmpty()) {
            review.unreadable.push_back(r);
            continue;
        }
        const int guest = guestOf.value(r.code, 0);
        // A missing code gives 0, and a number past the end of guests is treated the same way as
        // no match.
        if (guest < 1 || guest > int(guests.size())) {
            ReadReply unknown = r;
            // The book may still know the code from a guest who was removed, which allows a more
            // precise message.
            const ReplyEntry* e = book.find(r.code);
            unknown.problem =
                e ? QStringLiteral("the code belongs to %1, who is no longer on "
                                   "the guest list")
                        .arg(e->guestKey)
                  : QStringLiteral("no guest of this event has the code %1").arg(r.code);
            review.unknown.push_back(unknown);
            continue;
        }
        const GuestRecord& g = guests[std::size_t(guest - 1)];
        ReviewItem item;
        item.reply = r;
        item.guest = guest;
        item.guestName = g.full_name.trimmed();
        item.current = answerWords(g);
        // settle runs even for a reply that is about to be superseded, so that item keeps its
        // attending number, but its note is replaced just below.
        settle(item, g, book.find(r.code));
        review.matched.push_back(item);
        const std::size_t at = review.matched.size() - 1;
        const auto it = latest.find(guest);
        if (it == latest.end()) {
            latest[guest] = at;
        } else if (isLater(r, review.matched[it->second].reply)) {
            ReviewItem& older = review.matched[it->second];
            older.action = ReviewAction::Superseded;
            older.note = QStringLiteral("replied again later (%1)").arg(r.where);
            it->second = at;
        } else {
            review.matched[at].action = ReviewAction::Superseded;
            review.matched[at].note = QStringLiteral("replied again later (%1)")
                                          .arg(review.matched[it->second].reply.where);
        }
    }
    return review;
}

// Superseded and AlreadyApplied items are never written, and AskFirst items are written only when
// overwriteHandChanges is set. The bounds check skips item numbers that no longer fit the list.
int applyReview(const ReplyReview& review, bool overwriteHandChanges,
                std::vector<GuestRecord>& guests, ReplyBook& book) {
    int changed = 0;
    for (const ReviewItem& item : review.matched) {
        const bool apply = item.action == ReviewAction::Apply ||
                           (item.action == ReviewAction::AskFirst && overwriteHandChanges);
        if (!apply || item.guest < 1 || item.guest > int(guests.size()))
            continue;
        GuestRecord& g = guests[std::size_t(item.guest - 1)];
        g.response_received = 1;
        // The one attending number sets the event and the reception alike.
        g.attending_event = item.attending;
        g.attending_reception = item.attending;
        // What is recorded here is what settle later compares against: the date for the
        // already-applied check, and the three fields for spotting hand changes. A code with no
        // entry still changes the guest record, but leaves nothing to compare with next time.
        if (ReplyEntry* e = book.find(item.reply.code)) {
            e->last.applied = true;
            e->last.date = isoDate(item.reply.date);
            e->last.responseReceived = 1;
            e->last.attendingEvent = item.attending;
            e->last.attendingReception = item.attending;
            e->last.meal = item.reply.meal;
        }
        ++changed;
    }
    return changed;
}

namespace {
// Describes the reply using the settled attending number, unlike answerWords, which reads the
// guest record.
QString answerOf(const ReviewItem& item) {
    if (item.reply.answer == ReplyAnswer::Declines)
        return QStringLiteral("declines");
    return QStringLiteral("accepts, %1 attending").arg(item.attending);
}

// The date is shown as stored; only isoDate converts to UTC.
QString messageName(const ReadReply& r) {
    QString s = r.where;
    if (!r.from.isEmpty())
        s += QStringLiteral(" from ") + r.from;
    if (r.date.isValid())
        s += QStringLiteral(", ") + r.date.toString(QStringLiteral("MM/dd/yyyy hh:mm"));
    return s;
}
} // namespace

// An Apply item gets no bracket, and every other action appends its own bracket.
QString reviewItemLine(const ReviewItem& item) {
    QString line = QStringLiteral("%1 (%2): %3, was %4")
                       .arg(item.guestName, item.reply.code, answerOf(item), item.current);
    if (!item.reply.meal.isEmpty())
        line += QStringLiteral("; meal: ") + item.reply.meal;
    switch (item.action) {
    case ReviewAction::Apply:
        break;
    case ReviewAction::AskFirst:
        line += QStringLiteral(" [changed by hand since: kept unless you say so]");
        break;
    case ReviewAction::Superseded:
        line += QStringLiteral(" [not used: ") + item.note + QLatin1Char(']');
        break;
    case ReviewAction::AlreadyApplied:
        line += QStringLiteral(" [already applied]");
        break;
    }
    // A superseded item's note is already inside its bracket, so it is not repeated here.
    if (!item.note.isEmpty() && item.action != ReviewAction::Superseded)
        line += QStringLiteral(" (") + item.note + QLatin1Char(')');
    return line + QStringLiteral(" - ") + messageName(item.reply);
}

QStringList reviewReport(const ReplyReview& review) {
    // Gives singular or plural wording, 1 reply but 3 replies; only the first and fifth figures
    // use it.
    const auto many = [](qsizetype n, const char* one, const char* more) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : more));
    };
    QStringList out;
    out << QStringLiteral("%1 to apply, %2 changed by hand since, %3 replaced by a later "
                          "reply, %4 applied before; %5 could not be used, %6 with a code "
                          "that matches no guest")
               .arg(many(review.count(ReviewAction::Apply), "reply", "replies"))
               .arg(review.count(ReviewAction::AskFirst))
               .arg(review.count(ReviewAction::Superseded))
               .arg(review.count(ReviewAction::AlreadyApplied))
               .arg(many(qsizetype(review.unreadable.size()), "message", "messages"))
               .arg(review.unknown.size());
    // Each section appears only when its group is non-empty, and is preceded by an empty line.
    if (!review.matched.empty())
        out << QString() << QStringLiteral("Replies:");
    for (const ReviewItem& item : review.matched)
        out << QStringLiteral("  ") + reviewItemLine(item);
    if (!review.unreadable.empty())
        out << QString() << QStringLiteral("Messages that could not be used:");
    for (const ReadReply& r : review.unreadable)
        out << QStringLiteral("  %1: %2").arg(messageName(r), r.problem);
    if (!review.unknown.empty())
        out << QString() << QStringLiteral("Codes that match no guest:");
    for (const ReadReply& r : review.unknown)
        out << QStringLiteral("  %1: %2").arg(messageName(r), r.problem);
    return out;
}
