#pragma once

#include "replies/mail_reader.h"

#include <QSet>
#include <QString>

// What one saved message says as a reply: the guest's code and the answer, read the ways
// people write (the ready-made reply filled in, or their own words; quoted mail and the
// invitation they answer left aside).

enum class ReplyAnswer { Unclear, Accepts, Declines };

struct ReadReply {
    // Where the message is and what it is, for the review.
    int number = 0;
    QString where;
    QString from;
    QString subject;
    QDateTime date;

    QString code;             // in its printed form; empty when none was found
    bool codeIsKnown = false; // the code is one the event gave out
    ReplyAnswer answer = ReplyAnswer::Unclear;
    int count = -1; // the number attending the reply gives; -1 when it gives none
    QString meal;
    QString problem; // why the message cannot be used, when it cannot
};

// Reads the reply in a message. knownCodes holds the event's codes (retired ones too), so
// that a code written without "reply" or "code" before it is still found.
ReadReply readReply(const MailMessage& message, const QSet<QString>& knownCodes);

// The guest's own words: quoted lines (">") and whatever follows "On ... wrote:" or an
// original-message line are left out; forwarded text is kept.
QString ownWords(const QString& text);
