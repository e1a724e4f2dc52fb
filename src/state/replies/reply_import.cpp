/*
 * Reads replies from saved mail and applies them to the guest list and the reply file, with an
 * undo. Replies_Read gives the codes, collects the replies and reviews them without changing
 * anything. Replies_Apply works on copies of the records and the book, and saves both through
 * saveBoth only when something changed. Replies_Undo saves a ReplyUndo back through the same path.
 * saveBoth keeps dm.guests.records in step with what is on disk when a write fails.
 */
#include "state/replies/reply_import.h"

#include "replies/mail_reader.h"
#include "replies/reply_reading.h"
#include "state/data_module.h"
#include "state/guests/guest_list_file.h"
#include "state/replies/reply_store.h"

#include <QSet>

RepliesRead Replies_Read(DataModule& dm, const QString& path) {
    RepliesRead out;
    // Codes are given and saved before the mail is read, so the known set built below already
    // holds any code just added.
    if (!ReplyCodes_Give(dm, &out.codes)) {
        out.error = QStringLiteral("the guests' reply codes could not be saved");
        return out;
    }
    const ReplyBook book = ReplyBook_Read(dm);
    QSet<QString> known;
    for (const ReplyEntry& e : book.entries)
        known.insert(e.code);
    std::vector<ReadReply> replies;
    // Each message is read and checked in turn. out.messages counts the messages read even when
    // reading stops later, and out.error is handed to readMail for its reason.
    const bool read = readMail(
        path,
        [&](const MailMessage& m) {
            replies.push_back(readReply(m, known));
            ++out.messages;
        },
        &out.error);
    if (!read)
        return out;
    out.review = reviewReplies(replies, dm.guests.records, out.codes, book);
    out.ok = true;
    return out;
}

namespace {
bool saveBoth(DataModule& dm, const std::vector<GuestRecord>& records, const ReplyBook& book,
              const ReplyUndo& before, QString* error) {
    dm.guests.records = records;
    if (!GuestList_Write(dm)) {
        // The list in memory goes back to its old records so it matches the file that was not
        // written.
        dm.guests.records = before.records;
        *error = QStringLiteral("the guest list could not be saved; nothing was changed");
        return false;
    }
    if (!ReplyBook_Write(dm, book)) {
        // The guest list was already written with the new records, so it is written again with the
        // old ones.
        dm.guests.records = before.records;
        GuestList_Write(dm);
        *error = QStringLiteral("the reply file could not be saved; nothing was changed");
        return false;
    }
    return true;
}
} // namespace

bool Replies_Apply(DataModule& dm, const ReplyReview& review, bool overwriteHandChanges,
                   int* changed, ReplyUndo* undo, QString* error) {
    ReplyUndo before;
    before.valid = true;
    before.records = dm.guests.records;
    before.book = ReplyBook_Read(dm);
    std::vector<GuestRecord> records = before.records;
    ReplyBook book = before.book;
    const int n = applyReview(review, overwriteHandChanges, records, book);
    if (changed)
        *changed = n;
    // With no change nothing is written and undo is left as it was.
    if (n == 0)
        return true;
    if (!saveBoth(dm, records, book, before, error))
        return false;
    // undo is filled only after both files are saved, so it never refers to a change that was not
    // made.
    if (undo)
        *undo = before;
    return true;
}

bool Replies_Undo(DataModule& dm, const ReplyUndo& undo, QString* error) {
    if (!undo.valid)
        return true;
    // The present state becomes the fallback, so a failed undo leaves the list and file as they
    // are now.
    ReplyUndo now;
    now.valid = true;
    now.records = dm.guests.records;
    now.book = ReplyBook_Read(dm);
    return saveBoth(dm, undo.records, undo.book, now, error);
}
