#pragma once

#include <array>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class Ui;

// The three read-only wording libraries of the application folder: wordings per
// ensemble item, add-ins for invitations, and footnotes, each with one section per
// event type found through a directory.

inline constexpr const char* kWordingLibraryFile = "581204.ew";
inline constexpr const char* kAddInLibraryFile = "581204.ea";
inline constexpr const char* kFootnoteLibraryFile = "581204.ef";

enum class LibraryKind { Wordings, AddIns, Footnotes };

struct LibraryEntry {
    QString title;
    QStringList lines;
    bool operator==(const LibraryEntry&) const = default;
};

// One event type's share of all three libraries, as the builder writes it.
struct LibrarySection {
    QString typeCode;                   // "01"
    std::array<QString, 11> itemTitles; // "Invitations" ...; not read by the program
    std::array<QVector<LibraryEntry>, 11> items;
    bool hasAddIns = false; // false: the add-in count is -1
    QVector<LibraryEntry> addIns;
    bool hasFootnotes = false; // false: the footnote count is -1
    QVector<LibraryEntry> footnotes;
};

QByteArray writeLibrary(LibraryKind kind, const QVector<LibrarySection>& sections);

// What reading one part of a library gave.
struct LibraryRead {
    enum class Status {
        Ok,
        NotFound,    // the file is missing or cannot be opened
        BadProduct,  // the first field is not the product number
        TypeMissing, // the directory has no section for the type
        Damaged,     // a count, position or text runs outside the file
    };
    Status status = Status::Ok;
    qint32 productNumber = 0; // what the first field held
    QString error;            // a description of a NotFound or Damaged read
    // -1 for an add-in or footnote section that says the type has none.
    int count = 0;
    QVector<LibraryEntry> entries; // what could be read, in order
};

// Reads from the bytes of a library file: the wordings of one item, or the add-ins or
// footnotes, of one event type. Every count and position is checked against the file.
LibraryRead parseLibrary(LibraryKind kind, const QByteArray& bytes, const QString& typeCode,
                         int item = 0);

// A library as loadLibrary leaves it for the wording screen.
struct LibraryLoad {
    bool terminated = false;
    int count = 0; // w, r or f; -1 for "none"
    QVector<LibraryEntry> entries;
};
