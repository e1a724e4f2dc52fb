/*
 * Reads and writes the data files' text forms. ItemReader walks comma-separated text item by item,
 * ItemWriter builds it, LineReader cuts plain lines, and the file helpers read, replace or append
 * whole files. Every typed read of ItemReader goes through nextRaw, which skips blanks, takes one
 * quoted or bare item and then consumes exactly one separator. line() counts line ends lazily,
 * trailing behind the read position.
 */
#include "platform/text_files.h"

#include "platform/atomic_file.h"
#include "platform/encoding.h"
#include "platform/num_text.h"

#include <QFile>

namespace {
bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
} // namespace

std::optional<QString> ItemReader::nextRaw(bool* quoted) {
    *quoted = false;
    const qsizetype n = text_.size();
    while (pos_ < n && isBlank(text_[pos_]))
        ++pos_;
    if (pos_ >= n)
        return std::nullopt;

    QString value;
    // A quoted item is kept exactly as it stands between the quotes, without trimming; a quote
    // that never closes moves to the end, so every later read returns nothing.
    if (text_[pos_] == u'"') {
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        if (close < 0) {
            pos_ = n;
            return std::nullopt;
        }
        // A quoted item never spans lines in our files; one that does is damaged.
        value = text_.mid(pos_ + 1, close - pos_ - 1);
        if (value.contains(u'\n') || value.contains(u'\r')) {
            pos_ = n;
            return std::nullopt;
        }
        *quoted = true;
        pos_ = close + 1;
        // Anything between the closing quote and the separator is ignored.
        while (pos_ < n && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
        // A bare item is trimmed: in "  12 ,x" the item is "12".
        value = text_.mid(start, pos_ - start).trimmed();
    }
    // One separator: a comma, or else one line end.
    if (pos_ < n && text_[pos_] == u',') {
        ++pos_;
    } else if (pos_ < n && text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < n && text_[pos_] == u'\n')
            ++pos_;
    } else if (pos_ < n && text_[pos_] == u'\n') {
        ++pos_;
    }
    return value;
}

std::optional<QString> ItemReader::nextText() {
    bool quoted = false;
    return nextRaw(&quoted);
}

std::optional<qint64> ItemReader::nextInt() {
    bool quoted = false;
    auto raw = nextRaw(&quoted);
    if (!raw)
        return std::nullopt;
    bool ok = false;
    // A quoted number is accepted too: "\" 7 \"" reads as 7 once its spaces are trimmed here.
    const qint64 v = raw->trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> ItemReader::nextNumber() {
    bool quoted = false;
    auto raw = nextRaw(&quoted);
    if (!raw)
        return std::nullopt;
    bool ok = false;
    const double v = raw->trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// This skips line ends as well as blanks, so trailing empty lines count as the end, even though
// nextRaw would read each of them as an empty item.
bool ItemReader::atEnd() const {
    qsizetype p = pos_;
    while (p < text_.size() && (isBlank(text_[p]) || isLineEnd(text_[p])))
        ++p;
    return p >= text_.size();
}

int ItemReader::line() const {
    // The position only moves forward: count the line ends passed since the last call.
    const QChar* s = text_.constData();
    for (; counted_ < pos_; ++counted_)
        if (s[counted_] == u'\n')
            ++lineEnds_;
    return lineEnds_ + 1;
}

// The comma goes before the second and each later item of a line, never before the first.
void ItemWriter::separate() {
    if (lineStarted_)
        out_ += u',';
    lineStarted_ = true;
}

ItemWriter& ItemWriter::text(const QString& value) {
    separate();
    QString v = value;
    // With quotes and line ends replaced, every written text reads back through nextRaw as one
    // quoted item on one line.
    v.replace(u'"', u'\'');
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    out_ += u'"' + v + u'"';
    return *this;
}

ItemWriter& ItemWriter::number(qint64 value) {
    separate();
    out_ += QString::number(value);
    return *this;
}

ItemWriter& ItemWriter::number(double value) {
    separate();
    out_ += numText(value).trimmed();
    return *this;
}

ItemWriter& ItemWriter::endLine() {
    out_ += QLatin1String(kCrLf);
    lineStarted_ = false;
    return *this;
}

LineReader::LineReader(const QString& text) : text_(text) {}

// A CR, an LF or a CR LF ends one line. "a\r\n" gives "a" and then nothing, and "\n\n" gives two
// empty lines. index_ counts the lines returned, so lineNumber() is the 1-based number of the last
// one.
std::optional<QString> LineReader::next() {
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return std::nullopt;
    const QChar* s = text_.constData();
    qsizetype end = pos_;
    while (end < n && !isLineEnd(s[end]))
        ++end;
    QString line(s + pos_, end - pos_);
    pos_ = end;
    if (pos_ < n && s[pos_] == u'\r')
        ++pos_;
    if (pos_ < n && s[pos_] == u'\n')
        ++pos_;
    ++index_;
    return line;
}

std::optional<qint64> parseCountLine(const QString& line) {
    bool ok = false;
    const qint64 v = line.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString joinLines(const QStringList& lines) {
    QString out;
    for (const auto& l : lines)
        out += l + QLatin1String(kCrLf);
    return out;
}

std::optional<QString> readTextFile(const QString& path, qint64 maxBytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file over maxBytes gives nothing, just as an unreadable one does, and none of it is read.
    if (f.size() > maxBytes)
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    return decodeTextFile(bytes);
}

bool writeTextFileAtomic(const QString& path, const QString& text, QString* reason) {
    return writeFileAtomic(path, text.toUtf8(), reason);
}

bool appendTextFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = text.toUtf8();
    // False when the file cannot be opened or only part of the text was written.
    return f.write(bytes) == bytes.size();
}
