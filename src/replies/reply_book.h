#pragma once

#include "guests/guest_record.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <vector>

// What the event keeps for replies beside its guest list (whose file layout stays as it
// is): how guests reach the hosts, whether respond cards carry the reply QR code, and
// each guest entry's reply code with what the last reply applied to it.

struct ReplySettings {
    QString email; // the hosts' reply address
    QString phone; // optional, for text replies
    bool qrOnRespondCards = false;
    bool askMeal = false; // the reply asks for a meal choice

    bool operator==(const ReplySettings&) const = default;
};

// A reply applied to a guest: the answer set and when the guest sent it.
struct AppliedReply {
    bool applied = false;
    QString date; // the reply's date and time, ISO 8601
    int responseReceived = 0;
    int attendingEvent = 0;
    int attendingReception = 0;
    QString meal;

    bool operator==(const AppliedReply&) const = default;
};

struct ReplyEntry {
    QString code;
    QString guestKey;     // the guest's names run together (replyGuestKey)
    QString addressKey;   // first address line and city run together, lower case
    bool retired = false; // the guest entry is gone; its code is never given again
    AppliedReply last;

    bool operator==(const ReplyEntry&) const = default;
};

struct ReplyBook {
    ReplySettings settings;
    std::vector<ReplyEntry> entries;

    // The entry holding the code; nullptr when none does.
    const ReplyEntry* find(const QString& code) const;
    ReplyEntry* find(const QString& code);

    bool operator==(const ReplyBook&) const = default;
};

QString replyGuestKey(const GuestRecord& guest);
QString replyAddressKey(const GuestRecord& guest);

// Gives every named guest of the list a code, in list order, and returns guest n's code
// at n - 1 (empty for a guest without a name). A guest keeps the code of the entry with
// its names and address, else with its names, else with its address (a renamed guest);
// entries no guest claims are retired, and a new code is never one the book holds.
QStringList assignReplyCodes(ReplyBook& book, const std::vector<GuestRecord>& guests,
                             QRandomGenerator& random);
