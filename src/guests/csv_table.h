#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Comma- or tab-separated text as spreadsheets and address-book services write it: the
// delimiter and the encoding are found from the bytes, every field stays text.

// The largest file read; anything bigger is not a guest list. In megabytes as file
// managers count them (a million bytes), so that the size said is the size the user sees.
inline constexpr qsizetype kCsvMaxBytes = 16'000'000;
// The most columns a record may have: far more than any guest list, few enough that every
// column can be offered for mapping.
inline constexpr qsizetype kCsvMaxColumns = 1000;

struct CsvTable {
    bool ok = false;
    QString error;    // why the file cannot be read, with the line where it applies
    QChar delimiter;  // ',', ';', '\t' or '|'
    QString encoding; // "UTF-8", "UTF-8 with byte-order mark", "UTF-16", "Windows-1252"
    QStringList header;
    std::vector<QStringList> rows; // the records after the header, blank lines left out
    std::vector<int> rowLines;     // the line (from 1) each row starts on

    // "comma", "semicolon", "tab" or "vertical bar", for the user.
    QString delimiterName() const;
};

// Why a file of this many bytes is refused: its size and the limit, both in megabytes.
QString csvTooLargeMessage(qint64 bytes);

// Reads the whole file: the first record is the header. Quoted fields may hold the
// delimiter, doubled quotes and line breaks. An empty file, binary data, a file larger
// than kCsvMaxBytes, a record of more than kCsvMaxColumns fields, a quote never closed, text after
// a closing quote or a header without a guest row make ok false with a message saying what and
// where. Characters the encoding cannot hold (a lone UTF-16 surrogate) are read as U+FFFD, the
// replacement character.
CsvTable readCsvTable(const QByteArray& bytes);

// One record in RFC 4180 form (fields quoted where they need it, quotes doubled), ended
// by CR LF.
QByteArray csvRecord(const QStringList& fields);
