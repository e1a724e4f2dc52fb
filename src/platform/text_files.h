#pragma once

#include <optional>
#include <QString>
#include <QStringList>

// The three text-file forms of the data files.
//
// 1. Comma-separated items: texts in double quotes, numbers bare, read item by item
//    (line ends separate items like commas do), so the order of items is the format.
// 2. One field per line, unquoted.
// 3. Counts on lines of their own, read back ignoring surrounding blanks.
//
// Lines end with CR LF when written; readers accept LF too.

inline constexpr const char* kCrLf = "\r\n";
// The same line end as a QString, for joining message lines and file lines.
inline const QString kCr = QStringLiteral("\r\n");

class ItemReader {
public:
    explicit ItemReader(QString text) : text_(std::move(text)) {}

    // Nothing when no item is left or the item is malformed (an unterminated quote).
    std::optional<QString> nextText();
    // Nothing when no item is left or the item is not a whole number.
    std::optional<qint64> nextInt();
    std::optional<double> nextNumber();
    bool atEnd() const;
    // Position of the next item, for messages.
    int line() const;

private:
    std::optional<QString> nextRaw(bool* quoted);
    QString text_;
    qsizetype pos_ = 0;
    mutable qsizetype counted_ = 0; // line ends are counted up to here
    mutable int lineEnds_ = 0;
};

class ItemWriter {
public:
    // A double quote cannot be stored inside a quoted item; it becomes a single quote.
    ItemWriter& text(const QString& value);
    ItemWriter& number(qint64 value);
    ItemWriter& number(double value);
    ItemWriter& endLine();
    const QString& result() const { return out_; }

private:
    void separate();
    QString out_;
    bool lineStarted_ = false;
};

class LineReader {
public:
    explicit LineReader(const QString& text);
    // Nothing past the last line; a final line end does not start another line.
    std::optional<QString> next();
    int lineNumber() const { return index_; }
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    // Lines are cut out as they are read: a file of any size and line ends reads in one pass.
    QString text_;
    qsizetype pos_ = 0;
    int index_ = 0;
};

// A count on a line of its own; blanks around it are ignored.
std::optional<qint64> parseCountLine(const QString& line);

// Joins lines with CR LF, each line ended.
QString joinLines(const QStringList& lines);

// Reads a text file (UTF-8, or Windows-1252 when not valid UTF-8); nothing when it
// cannot be read. maxBytes guards against a foreign file of absurd size.
std::optional<QString> readTextFile(const QString& path, qint64 maxBytes = 64 * 1024 * 1024);
// Replaces the file atomically with the text as UTF-8; see writeFileAtomic.
bool writeTextFileAtomic(const QString& path, const QString& text, QString* reason = nullptr);
// Appends text as UTF-8 (the usage log).
bool appendTextFile(const QString& path, const QString& text);
