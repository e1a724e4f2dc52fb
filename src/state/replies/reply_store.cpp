/*
 * Reads and writes the event's reply book, the file holding its reply settings and its guests'
 * reply codes, through the shared event side file routines. replyFile gathers the path, the size
 * limit and the user messages those routines need. Each function here reads the book fresh from
 * disk, changes it, and writes it back only when it differs.
 */
#include "state/replies/reply_store.h"

#include "replies/reply_file.h"
#include "state/data_module.h"
#include "state/event_side_file.h"

#include <QRandomGenerator>

QString replyBookPath(const DataModule& dm) {
    return dm.eventFile(QStringLiteral("Y"));
}

namespace {
// The title and messages used when the file cannot be read or written.
EventSideFile replyFile(const DataModule& dm) {
    return {replyBookPath(dm),
            kMaxReplyFileBytes,
            QStringLiteral("REPLY CODES"),
            QStringLiteral("The reply codes and reply address of this event could not be read"),
            QStringLiteral("New reply codes will be given out: respond cards already printed "
                           "carry codes that no longer match. Restore the event from a "
                           "backup to keep the old codes, or print the respond cards again, "
                           "and enter the reply address again with the event's data."),
            QStringLiteral("The reply codes could not be saved to")};
}
} // namespace

ReplyBook ReplyBook_Read(DataModule& dm) {
    ReplyBook book;
    EventSideFile_Read(dm, replyFile(dm), [&](const QString& text) -> std::optional<QString> {
        ReplyFileContent content = parseReplyFile(text);
        // Returning the parse error leaves book empty, the state a damaged file starts from.
        if (!content.ok)
            return content.error;
        book = std::move(content.book);
        return std::nullopt;
    });
    return book;
}

bool ReplyBook_Write(DataModule& dm, const ReplyBook& book) {
    return EventSideFile_Write(dm, replyFile(dm), formatReplyFile(book));
}

bool ReplyCodes_Give(DataModule& dm, QStringList* codes) {
    ReplyBook book = ReplyBook_Read(dm);
    const ReplyBook before = book;
    // Codes come from the system random generator; given holds guest n's code at n - 1.
    const QStringList given =
        assignReplyCodes(book, dm.guests.records, *QRandomGenerator::system());
    // Cleared first, so after a failed save the caller has no codes to print.
    codes->clear();
    // The book is written only when giving codes changed it, so repeated calls on an unchanged
    // list write nothing.
    if (!(book == before) && !ReplyBook_Write(dm, book))
        return false;
    *codes = given;
    return true;
}

bool ReplySettings_Put(DataModule& dm, const ReplySettings& settings) {
    ReplyBook book = ReplyBook_Read(dm);
    // Unchanged settings skip the write and count as saved.
    if (book.settings == settings)
        return true;
    book.settings = settings;
    return ReplyBook_Write(dm, book);
}
