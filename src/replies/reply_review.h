#pragma once

#include "guests/guest_record.h"
#include "replies/reply_book.h"
#include "replies/reply_reading.h"

#include <QStringList>
#include <vector>

// The review of the replies read from saved mail, before anything changes: each reply
// matched to its guest beside the guest's current answer, the messages that could not be
// used and why, and the codes that match no guest on the list.

enum class ReviewAction {
    Apply,          // sets the guest's answer
    AskFirst,       // the guest's answer was changed by hand: applied only when the user says so
    Superseded,     // the guest replied again later; that reply wins
    AlreadyApplied, // this reply, or a later one, was applied before
};

struct ReviewItem {
    ReadReply reply;
    int guest = 0; // the guest's number in the list, from 1
    QString guestName;
    QString current; // the guest's answer now, in words
    ReviewAction action = ReviewAction::Apply;
    int attending = 0; // what applying sets (responded, and this many attending)
    QString note;      // how the answer was taken, when it needs saying
};

struct ReplyReview {
    std::vector<ReviewItem> matched; // in the order the messages were read
    std::vector<ReadReply> unreadable;
    std::vector<ReadReply> unknown; // a code, but no guest on the list holds it

    int count(ReviewAction action) const;
};

// A guest's answer in words: "no answer yet", "accepts, 2 attending", "declines".
QString answerWords(const GuestRecord& guest);

// Builds the review. codes holds guest n's code at n - 1 (assignReplyCodes).
ReplyReview reviewReplies(const std::vector<ReadReply>& replies,
                          const std::vector<GuestRecord>& guests, const QStringList& codes,
                          const ReplyBook& book);

// Sets the answers of the items to apply (and of those changed by hand, when allowed):
// responded, the number attending (the event and the reception alike), and in the book
// the reply's date, meal choice and what was set. Returns how many guests changed.
int applyReview(const ReplyReview& review, bool overwriteHandChanges,
                std::vector<GuestRecord>& guests, ReplyBook& book);

// The review as lines of text: a summary, then each group; what the command line prints
// and the review screen's summary shows.
QStringList reviewReport(const ReplyReview& review);
// One matched reply as a line of the report.
QString reviewItemLine(const ReviewItem& item);
