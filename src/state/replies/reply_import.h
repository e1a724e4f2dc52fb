#pragma once

#include "guests/guest_record.h"
#include "replies/reply_book.h"
#include "replies/reply_review.h"

#include <QString>
#include <vector>

class DataModule;

// Replies read back from saved mail into the event's guest list: what "Read Replies" in
// the guest list manager and the command line share.

struct RepliesRead {
    bool ok = false;
    QString error; // the mailbox or folder could not be read
    ReplyReview review;
    int messages = 0;
    QStringList codes; // guest n's code at n - 1
};

// Gives the guests of the list in memory their codes (kept in the reply file), reads every
// message of the mailbox file or folder one at a time and reviews the replies against
// the list. Nothing in the list changes.
RepliesRead Replies_Read(DataModule& dm, const QString& path);

// The guest list and reply file as they were before applying.
struct ReplyUndo {
    bool valid = false;
    std::vector<GuestRecord> records;
    ReplyBook book;
};

// Applies the review to the list in memory and saves the list and the reply file; the
// replies to guests changed by hand only when overwriteHandChanges. All or nothing: when
// a file cannot be written, both are put back as they were (error says why). undo, when
// given, receives what Replies_Undo needs.
bool Replies_Apply(DataModule& dm, const ReplyReview& review, bool overwriteHandChanges,
                   int* changed, ReplyUndo* undo, QString* error);

// Puts the list and the reply file back as they were before Replies_Apply.
bool Replies_Undo(DataModule& dm, const ReplyUndo& undo, QString* error);
