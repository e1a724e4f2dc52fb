#pragma once

#include "replies/reply_book.h"

#include <QString>

// The event's reply file: a version line "REPLIES1", the reply address, the phone, the
// QR switch and the meal switch (0 or 1) on a line each, the number of entries, then one
// line per entry of tab-separated fields: code, retired (0 or 1), guest key, address
// key, and the last applied reply (applied 0 or 1, date, response received, attending
// the event, attending the reception, meal).

inline constexpr int kMaxReplyEntries = 100000;
inline constexpr qint64 kMaxReplyFileBytes = 16 * 1024 * 1024;

struct ReplyFileContent {
    bool ok = false;
    ReplyBook book;
    QString error; // what is wrong and on which line, when not ok
};

// Reads the whole text. A count out of range, a malformed line, a code that is not one
// or a code listed twice make the file unusable.
ReplyFileContent parseReplyFile(const QString& text);

// The file's text; tabs and line ends inside a field become blanks.
QString formatReplyFile(const ReplyBook& book);
