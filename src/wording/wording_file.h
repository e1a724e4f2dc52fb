#pragma once

#include "platform/diagnostics.h"
#include "wording/wording_line.h"

#include <array>
#include <optional>
#include <QString>
#include <QStringList>

// The user's own text for one ensemble item, as the event's wording file keeps it.
struct ItemWording {
    WordingLines lines;
    QStringList leftFootnote;
    QStringList rightFootnote;
    bool operator==(const ItemWording&) const = default;
};

struct WordingFileData {
    std::array<ItemWording, kWordingItemCount> items;
    bool operator==(const WordingFileData&) const = default;
};

// The file every item starts from when the wording file has to be rebuilt: one custom
// line per item and no footnotes.
WordingFileData placeholderWordings();

// The file's text: per item 0 to 9, its number, the quoted wording lines and the two
// footnotes' lines unquoted, each list after its count. A double quote cannot be held in
// a quoted item; it is stored as a single quote, as everywhere in the data files.
QString serializeWordingFile(const WordingFileData& data);

struct WordingFileParse {
    bool ok = false;
    QString error; // what was wrong and on which line
    WordingFileData data;
};
// Reads the ten blocks; a block is stored under the item number it names. A number
// outside 0 to 9, a count beyond the tables or a file that ends early fails the read.
WordingFileParse parseWordingFile(const QString& text);

// The older form of the per-event wording file (data/P<type code>.000): per item its
// number and three counted lists of lines read whole (wording, left and right
// footnote), without settings.
std::optional<WordingFileData> parseOldWordingFile(const QString& text);

// How reading the event's wording file went.
enum class WordingFileOutcome {
    Read,    // the file was read
    Rebuilt, // it was missing or damaged and has been rebuilt (and read again)
    Failed,  // it could not be read: the placeholders stand in, wording 1 is selected
};

// Reads data/W + file key into data. A missing file is rebuilt with the placeholders;
// a damaged one is first kept beside itself as NAME.damaged. Either way a diagnostic
// tells what happened.
WordingFileOutcome WordingFile_Load(const QString& path, Diagnostics& diagnostics,
                                    WordingFileData& data);
// Replaces the file atomically; false when it cannot be written.
bool WordingFile_Save(const QString& path, const WordingFileData& data, QString* reason = nullptr);
