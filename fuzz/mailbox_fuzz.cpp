// The mail reader and the reply reading on arbitrary bytes, as a mailbox and as one saved
// message: every message must end read or with its problem, without crashing, hanging or
// growing without bound.
#include "replies/mail_reader.h"
#include "replies/reply_reading.h"

#include <QByteArray>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QSet<QString> known{QStringLiteral("K7F2Q3"), QStringLiteral("A3B4CQ")};
    readMailboxBytes(bytes, [](const MailMessage& m) { readReply(m, known); });
    readReply(readMessageBytes(bytes, QStringLiteral("fuzz.eml")), known);
    htmlToText(QString::fromUtf8(bytes));
    return 0;
}
