#pragma once

#include "replies/reply_book.h"

#include <QString>

class DataModule;

// data/Y + file key: the event's reply address and its guests' reply codes.
QString replyBookPath(const DataModule& dm);

// The event's reply book. A missing file is an empty book. A damaged one is kept beside
// itself as NAME.damaged, the user is told where (codes already printed may no longer
// match), and an empty book is started.
ReplyBook ReplyBook_Read(DataModule& dm);

// Replaces the file atomically; false (and the user told) when it cannot be written.
bool ReplyBook_Write(DataModule& dm, const ReplyBook& book);

// Gives every guest of the list in memory its reply code (keeping the codes already
// given) and saves the book when a code was added or moved, so that a code printed is
// always one the event keeps. codes receives guest n's code at n - 1. False (and the user
// told) when the book cannot be saved; the codes are then not to be printed.
bool ReplyCodes_Give(DataModule& dm, QStringList* codes);

// Saves the event's reply settings (address, phone, the QR switches), keeping the codes;
// nothing is written when they are unchanged. False (and the user told) when the file
// cannot be written.
bool ReplySettings_Put(DataModule& dm, const ReplySettings& settings);
