#pragma once

#include <functional>
#include <QByteArray>
#include <QDateTime>
#include <QString>

// Saved mail read back: a mailbox file (mbox) or a folder of saved messages (.eml), each
// message taken apart as MIME (encoded headers, transfer encodings, multipart, charsets)
// and handed over one at a time, so that a mailbox of any size is read in little memory.

struct MailMessage {
    int number = 0; // from 1, in the order read
    QString where;  // "message 12" in a mailbox, the file's name in a folder
    QString from;
    QString subject;
    QDateTime date; // invalid when the message has none that reads
    // The readable text: the plain text parts (the HTML ones turned to text when there
    // is no plain one), and the subject and text of any message forwarded as an
    // attachment, in order.
    QString text;
    QString problem; // why the message could not be read; the rest is empty then
};

using MailVisitor = std::function<void(const MailMessage&)>;

// The largest message taken; a larger one is handed over with its problem.
inline constexpr qint64 kMaxMailMessageBytes = 16 * 1024 * 1024;
// The most text kept of one message.
inline constexpr int kMaxMailTextChars = 256 * 1024;
// The most saved messages read from a folder.
inline constexpr int kMaxMailFolderFiles = 100000;

// Reads a mailbox file or a folder's .eml files (in name order, not its subfolders).
// False with the reason when the file or folder cannot be opened or is neither.
bool readMail(const QString& path, const MailVisitor& visit, QString* error);

// The messages of a mailbox held in memory (tests and fuzzing).
void readMailboxBytes(const QByteArray& bytes, const MailVisitor& visit);
// One saved message held in memory.
MailMessage readMessageBytes(const QByteArray& bytes, const QString& where);

// Text of an HTML body: tags dropped, block ends as line ends, entities decoded.
QString htmlToText(const QString& html);
