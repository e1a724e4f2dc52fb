/*
 * Reads a guest list text file into a header and rows, and writes one record back as
 * comma-separated UTF-8. readCsvTable checks the size, guesses the encoding while decoding, strips
 * DOS end marks and rejects control characters. It then picks the delimiter from the first record
 * and hands the text to Parser, which splits records and fields by the quote rules. Each step
 * stops at its first problem and sets error with ok false. rows and rowLines run in parallel so
 * that later messages can name the file line a guest came from.
 */
#include "guests/csv_table.h"

#include "platform/encoding.h"

#include <array>
#include <QStringDecoder>

namespace {

bool isControl(char16_t u) {
    // Tab, CR, LF and form feed are allowed; every other code below 0x20 marks the file as binary.
    return u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n' && u != u'\f';
}

// A surrogate without its partner is no character: it becomes the replacement character,
// which the import then names, instead of a "?" appearing when the list is saved.
QString withoutLoneSurrogates(QString text) {
    const qsizetype n = text.size();
    // text is a by-value copy, so data() writes into its own buffer.
    char16_t* u = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < n; ++i) {
        // A valid high-low pair is skipped whole; any other surrogate unit is replaced.
        if (QChar::isHighSurrogate(u[i]) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
            ++i;
        else if (QChar::isSurrogate(u[i]))
            u[i] = QChar::ReplacementCharacter;
    }
    return text;
}

struct Decoded {
    QString text;
    QString encoding;
};

Decoded decode(const QByteArray& bytes) {
    // A byte-order mark decides UTF-16: FF FE is little-endian and FE FF big-endian. The two mark
    // bytes are dropped before decoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // What spreadsheets save as "Unicode text".
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return {withoutLoneSurrogates(utf16.decode(bytes.mid(2))), QStringLiteral("UTF-16")};
    }
    // Without its mark, UTF-16 text shows as a zero byte beside every letter of a header.
    if (bytes.size() >= 4 && bytes.size() % 2 == 0) {
        // Example: "Na" in little-endian is N 00 a 00, that is nonzero, zero, nonzero, zero. The
        // test needs an even size and looks only at the first four bytes.
        const bool le = bytes[0] != 0 && bytes[1] == 0 && bytes[2] != 0 && bytes[3] == 0;
        const bool be = bytes[0] == 0 && bytes[1] != 0 && bytes[2] == 0 && bytes[3] != 0;
        if (le || be) {
            QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            return {withoutLoneSurrogates(utf16.decode(bytes)), QStringLiteral("UTF-16")};
        }
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes.mid(3));
        // A UTF-8 mark in front of invalid UTF-8 falls through to the checks below.
        if (!utf8.hasError())
            return {text, QStringLiteral("UTF-8 with byte-order mark")};
    }
    // Decodes the whole text at once; any invalid sequence sends the bytes on to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, QStringLiteral("UTF-8")};
    return {fromCp1252(bytes), QStringLiteral("Windows-1252")};
}

// The number of fields of the first record were the delimiter d.
int firstRecordFields(const QString& text, QChar d) {
    int fields = 1;
    bool quoted = false;
    // Quotes toggle a flag, so delimiters and line ends inside quotes do not count; the scan stops
    // at the first line end outside quotes.
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == d)
            ++fields;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
    }
    return fields;
}

QChar detectDelimiter(const QString& text) {
    // Headers rarely hold a delimiter of their own: the one that splits the header into
    // the most columns is the one in use.
    const std::array<QChar, 4> candidates{u',', u'\t', u';', u'|'};
    QChar best = u',';
    int bestFields = 1;
    for (QChar d : candidates) {
        const int n = firstRecordFields(text, d);
        // Strictly greater, so on a tie the earlier candidate wins, in the order comma, tab,
        // semicolon, bar. "Name;Street, No" splits into 2 either way, so comma is chosen; if
        // nothing splits the header, comma stays.
        if (n > bestFields) {
            best = d;
            bestFields = n;
        }
    }
    return best;
}

// Works on the raw UTF-16 units: ten thousand rows are read well within the blink of an
// eye, in a debug build too.
class Parser {
public:
    Parser(const QString& text, QChar delimiter)
        : s_(reinterpret_cast<const char16_t*>(text.constData())), n_(text.size()),
          d_(delimiter.unicode()) {}

    bool run(std::vector<QStringList>& records, std::vector<int>& lines, QString& error) {
        // Each pass reads one record, and line_ at its start is kept as that record's line number.
        while (i_ < n_) {
            const int startLine = line_;
            QStringList fields;
            for (;;) {
                QString field;
                if (!readField(field, error))
                    return false;
                fields.push_back(std::move(field));
                // Checked after each field, so a runaway line stops as soon as it passes the
                // limit.
                if (fields.size() > kCsvMaxColumns) {
                    error = QStringLiteral("Line %1 has more than %2 columns; a guest list "
                                           "file can have at most %2.")
                                .arg(startLine)
                                .arg(kCsvMaxColumns);
                    return false;
                }
                // A delimiter means another field follows; a line end or the end of the text
                // closes the record.
                if (i_ < n_ && s_[i_] == d_) {
                    ++i_;
                    if (i_ == n_)
                        fields.push_back(QString());
                    continue;
                }
                endLine();
                break;
            }
            // Blank lines, and lines holding only whitespace, give no record and no line entry.
            if (!(fields.size() == 1 && fields.front().trimmed().isEmpty())) {
                records.push_back(std::move(fields));
                lines.push_back(startLine);
            }
        }
        return true;
    }

private:
    bool lineEnd(char16_t c) const { return c == u'\r' || c == u'\n'; }

    void endLine() {
        // CR, LF or CR LF each end exactly one line.
        if (i_ < n_ && s_[i_] == u'\r')
            ++i_;
        if (i_ < n_ && s_[i_] == u'\n')
            ++i_;
        ++line_;
    }

    void append(QString& field, qsizetype from, qsizetype to) const {
        if (to > from)
            field.append(reinterpret_cast<const QChar*>(s_ + from), to - from);
    }

    bool readField(QString& field, QString& error) {
        // Blanks before an opening quote belong to the layout, not the field.
        qsizetype j = i_;
        // j only looks ahead; an unquoted field starts at i_, so its leading blanks stay in its
        // text. When the delimiter is a blank, no blanks are skipped.
        while (j < n_ && s_[j] == u' ' && d_ != u' ')
            ++j;
        if (j < n_ && s_[j] == u'"') {
            i_ = j + 1;
            const int opened = line_;
            // Plain text is appended in runs up to each quote or line break rather than one unit
            // at a time.
            qsizetype run = i_; // the start of the text not yet appended
            for (;;) {
                if (i_ >= n_) {
                    error = QStringLiteral("The quoted field that starts on line %1 is never "
                                           "closed: a quote mark is missing.")
                                .arg(opened);
                    return false;
                }
                const char16_t c = s_[i_];
                if (c == u'"') {
                    append(field, run, i_);
                    // A doubled quote is one literal quote and does not close the field: "a""b"
                    // gives a"b.
                    if (i_ + 1 < n_ && s_[i_ + 1] == u'"') {
                        field += u'"';
                        i_ += 2;
                        run = i_;
                        continue;
                    }
                    ++i_;
                    break;
                }
                if (lineEnd(c)) {
                    // One line break inside a field, whatever the file's line ends.
                    append(field, run, i_);
                    // CR LF counts as one break, and line_ advances so that later errors name the
                    // right line.
                    if (c == u'\r' && i_ + 1 < n_ && s_[i_ + 1] == u'\n')
                        ++i_;
                    field += u'\n';
                    ++line_;
                    ++i_;
                    run = i_;
                    continue;
                }
                ++i_;
            }
            while (i_ < n_ && s_[i_] == u' ' && d_ != u' ')
                ++i_;
            // Only blanks may come between a closing quote and the delimiter or line end; "a"b is
            // an error.
            if (i_ < n_ && s_[i_] != d_ && !lineEnd(s_[i_])) {
                error = QStringLiteral("Line %1: text follows the closing quote of a field. "
                                       "A quote inside a quoted field must be doubled (\"\").")
                            .arg(line_);
                return false;
            }
            return true;
        }
        // An unquoted field runs to the delimiter or the line end; a quote in it is text.
        const qsizetype start = i_;
        while (i_ < n_ && s_[i_] != d_ && !lineEnd(s_[i_]))
            ++i_;
        // An empty unquoted field leaves field as a null QString.
        if (i_ > start)
            field = QString(reinterpret_cast<const QChar*>(s_ + start), i_ - start);
        return true;
    }

    const char16_t* s_;
    qsizetype n_;
    char16_t d_;
    qsizetype i_ = 0;
    // Lines are numbered from 1.
    int line_ = 1;
};

} // namespace

QString CsvTable::delimiterName() const {
    switch (delimiter.unicode()) {
    case u'\t':
        return QStringLiteral("tab");
    case u';':
        return QStringLiteral("semicolon");
    case u'|':
        return QStringLiteral("vertical bar");
    default:
        // Comma is also the name given for any other delimiter.
        return QStringLiteral("comma");
    }
}

QString csvTooLargeMessage(qint64 bytes) {
    // Rounded up: a file just over the limit never reads as the limit itself.
    const qint64 tenths = (bytes + 99'999) / 100'000;
    return QStringLiteral("The file is %1.%2 MB; a guest list file can be at most %3 MB.")
        .arg(tenths / 10)
        .arg(tenths % 10)
        .arg(kCsvMaxBytes / 1'000'000);
}

CsvTable readCsvTable(const QByteArray& bytes) {
    CsvTable t;
    // Set before any check, so delimiterName still gives comma when the read fails early.
    t.delimiter = u',';
    // Checked on the raw bytes, before decoding.
    if (bytes.size() > kCsvMaxBytes) {
        t.error = csvTooLargeMessage(bytes.size());
        return t;
    }
    Decoded decoded = decode(bytes);
    t.encoding = decoded.encoding;
    QString& text = decoded.text;
    // The end-of-file mark of old DOS programs.
    while (text.endsWith(QChar(0x1A)))
        text.chop(1);
    if (text.trimmed().isEmpty()) {
        t.error = QStringLiteral("The file is empty.");
        return t;
    }
    int line = 1;
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    // Only LF advances the count, so the line in this message matches files with LF or CR LF line
    // ends.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = units[i];
        if (c == u'\n')
            ++line;
        else if (isControl(c)) {
            t.error = QStringLiteral("The file holds binary data (a control character on "
                                     "line %1): it is not a comma- or tab-separated text file.")
                          .arg(line);
            return t;
        }
    }
    // Detection reads only the first record.
    t.delimiter = detectDelimiter(text);
    std::vector<QStringList> records;
    std::vector<int> lines;
    if (!Parser(text, t.delimiter).run(records, lines, t.error))
        return t;
    // Reached when the parser skipped every line as blank.
    if (records.empty()) {
        t.error = QStringLiteral("The file is empty.");
        return t;
    }
    t.header = records.front();
    // Only header cells are trimmed; row fields keep their blanks.
    for (QString& h : t.header)
        h = h.trimmed();
    if (records.size() == 1) {
        t.error = QStringLiteral("The file has a header row but no guests below it.");
        return t;
    }
    // The header row is not a guest; rowLines[i] is the file line where rows[i] begins.
    t.rows.assign(std::make_move_iterator(records.begin() + 1),
                  std::make_move_iterator(records.end()));
    t.rowLines.assign(lines.begin() + 1, lines.end());
    t.ok = true;
    return t;
}

QByteArray csvRecord(const QStringList& fields) {
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Always comma-separated, whatever delimiter the file that was read used.
        if (i > 0)
            line += u',';
        const QString& f = fields[i];
        // A field with a comma, quote, line break or a blank at either end is quoted, and its
        // quotes are doubled, matching the quote rules readField applies; a CR inside a field
        // reads back as LF.
        const bool quote = f.contains(u',') || f.contains(u'"') || f.contains(u'\n') ||
                           f.contains(u'\r') || f.startsWith(u' ') || f.endsWith(u' ');
        if (quote) {
            QString escaped = f;
            escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            line += u'"' + escaped + u'"';
        } else {
            line += f;
        }
    }
    line += QStringLiteral("\r\n");
    // Encoded as UTF-8 with no byte-order mark.
    return line.toUtf8();
}
