/*
 * Reads and writes the reply book as the tab-separated text file the header lays out.
 * formatReplyFile passes every text field through clean and clamps counts, so its output keeps the
 * line and column layout and stays within the reader's limits. parseReplyFile checks the header
 * lines, the entry count and each entry line in turn and stops at the first problem, reporting its
 * one-based line number.
 */
#include "replies/reply_file.h"

#include "replies/reply_code.h"

#include <algorithm>
#include <QSet>

namespace {
const QString kVersion = QStringLiteral("REPLIES1");
constexpr int kEntryFields = 10;
constexpr int kMaxFieldLength = 1000;

// Truncates to the length limit and turns tabs and line ends into blanks, so a field can never add
// a column or a line to the file.
QString clean(const QString& field) {
    QString out = field.left(kMaxFieldLength);
    for (QChar& c : out)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return out;
}

bool readSwitch(const QString& text, bool* value) {
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        return false;
    *value = text == QLatin1String("1");
    return true;
}

bool readCount(const QString& text, int* value) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // The same 0 to 99999 range that formatReplyFile clamps counts to when writing.
    if (!ok || n < 0 || n > 99999)
        return false;
    *value = n;
    return true;
}

bool readEntry(const QString& line, ReplyEntry* entry, QString* why) {
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != kEntryFields) {
        *why = QStringLiteral("it has %1 fields instead of %2").arg(f.size()).arg(kEntryFields);
        return false;
    }
    // Checked on the raw fields before clean runs, so an over-long field rejects the line instead
    // of being cut short.
    for (const QString& field : f)
        if (field.size() > kMaxFieldLength) {
            *why = QStringLiteral("a field is too long");
            return false;
        }
    if (!isReplyCode(f[0])) {
        *why = QStringLiteral("\"%1\" is not a reply code").arg(f[0].left(20));
        return false;
    }
    entry->code = f[0];
    entry->guestKey = clean(f[2]);
    entry->addressKey = clean(f[3]);
    entry->last.date = clean(f[5]);
    entry->last.meal = clean(f[9]);
    // Field positions: 0 code, 1 retired, 2 guest key, 3 address key, 4 applied, 5 date, 6
    // response received, 7 and 8 attendance counts, 9 meal.
    const bool switches =
        readSwitch(f[1], &entry->retired) && readSwitch(f[4], &entry->last.applied);
    bool counts = readCount(f[7], &entry->last.attendingEvent) &&
                  readCount(f[8], &entry->last.attendingReception);
    // Response received is stored as a 0 or 1 switch in the file but held as an int in memory.
    bool received = false;
    counts = counts && readSwitch(f[6], &received);
    entry->last.responseReceived = received ? 1 : 0;
    if (!switches || !counts) {
        *why = QStringLiteral("a switch or count is not a number in range");
        return false;
    }
    return true;
}
} // namespace

ReplyFileContent parseReplyFile(const QString& text) {
    ReplyFileContent out;
    // Splitting on LF and then chopping a trailing CR reads files with either line ending.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The final line end leaves one empty piece, which is dropped so it is not counted as an entry
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Records the message and returns out as it stands: ok still false, the book possibly partly
    // filled.
    const auto fail = [&out](int line, const QString& why) {
        out.error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return out;
    };
    if (lines.size() < 6 || lines[0] != kVersion)
        return fail(1, QStringLiteral("it is not a reply file"));
    ReplySettings& s = out.book.settings;
    s.email = clean(lines[1]);
    s.phone = clean(lines[2]);
    if (!readSwitch(lines[3], &s.qrOnRespondCards))
        return fail(4, QStringLiteral("the QR switch is not 0 or 1"));
    if (!readSwitch(lines[4], &s.askMeal))
        return fail(5, QStringLiteral("the meal switch is not 0 or 1"));
    bool ok = false;
    const int count = lines[5].trimmed().toInt(&ok);
    if (!ok || count < 0 || count > kMaxReplyEntries)
        return fail(
            6,
            QStringLiteral("the number of entries is not one from 0 to %1").arg(kMaxReplyEntries));
    if (lines.size() != 6 + count)
        return fail(int(lines.size()) + 1, QStringLiteral("%1 entries are counted but %2 are there")
                                               .arg(count)
                                               .arg(lines.size() - 6));
    QSet<QString> seen;
    out.book.entries.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        ReplyEntry entry;
        QString why;
        if (!readEntry(lines[6 + i], &entry, &why))
            return fail(7 + i, why);
        // Duplicate codes are refused so that a lookup by code always names a single entry.
        if (seen.contains(entry.code))
            return fail(7 + i, QStringLiteral("the code %1 is listed twice").arg(entry.code));
        seen.insert(entry.code);
        out.book.entries.push_back(std::move(entry));
    }
    out.ok = true;
    return out;
}

QString formatReplyFile(const ReplyBook& book) {
    const QString crlf = QStringLiteral("\r\n");
    const ReplySettings& s = book.settings;
    QString out = kVersion + crlf + clean(s.email) + crlf + clean(s.phone) + crlf +
                  QString::number(s.qrOnRespondCards ? 1 : 0) + crlf +
                  QString::number(s.askMeal ? 1 : 0) + crlf + QString::number(book.entries.size()) +
                  crlf;
    for (const ReplyEntry& e : book.entries) {
        const AppliedReply& a = e.last;
        const QStringList fields{clean(e.code),
                                 e.retired ? QStringLiteral("1") : QStringLiteral("0"),
                                 clean(e.guestKey),
                                 clean(e.addressKey),
                                 a.applied ? QStringLiteral("1") : QStringLiteral("0"),
                                 clean(a.date),
                                 QString::number(a.responseReceived == 1 ? 1 : 0),
                                 QString::number(std::clamp(a.attendingEvent, 0, 99999)),
                                 QString::number(std::clamp(a.attendingReception, 0, 99999)),
                                 clean(a.meal)};
        out += fields.join(QLatin1Char('\t')) + crlf;
    }
    return out;
}
