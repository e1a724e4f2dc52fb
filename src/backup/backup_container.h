#pragma once

#include "platform/diagnostics.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The container form of a backup: one file per kind of data file ("e_files" for the
// event files, "t_files" for the seating plans, "y_files" for the reply codes ...),
// holding each data file as its name line, its lines and a line "EOF".
// The custom paper files ("u") are binary and copied as they are.

inline constexpr char kContainerKinds[] = {'c', 'e', 'g', 'w', 'r', 't', 'y'};
inline constexpr char kCustomPaperKind = 'u';
inline constexpr const char* kContainerEndMark = "EOF";
inline constexpr const char* kOldWordingContainer = "p_files";

// "e_files" for kind 'e'.
QString containerFileName(char kind);

// A data file of the store: its letter, two digits for the event type, the event suffix
// ".000" to ".999"; nothing else (no folders, no "..") is ever read from a backup.
bool isDataFileName(const QString& name, char kind);
// The kind of a data file's name, or 0 for a name that is not one.
char dataFileKind(const QString& name);

struct DataFile {
    QString name;
    QByteArray bytes; // as stored: lines ending in CR LF

    bool operator==(const DataFile&) const = default;
};

// The container of a kind's files. A file that holds a line "EOF" cannot be told from its
// end: it is refused with a diagnostic, and so is an empty file's absence of lines (an
// empty file is written as its name line directly followed by the end mark).
QByteArray writeContainer(const QVector<DataFile>& files, Diagnostics& diagnostics);

// Every file of a container, checked whole: each name of the kind's own pattern, each
// file closed by its end mark. Nothing when anything is wrong (with the reason).
struct ContainerRead {
    bool ok = false;
    QVector<DataFile> files;
    QString error;
};
ContainerRead readContainer(const QByteArray& bytes, char kind);

// The largest file of a kind that the program reads when it starts (a restore takes
// nothing larger).
qint64 dataFileMaxBytes(char kind);
// The largest container a backup holds.
inline constexpr qint64 kMaxContainerBytes = 64 * 1024 * 1024;

// Whether a data file's contents read as their kind, within the size start-up reads: an
// event file has its 60 lines, a guest list, ensemble, wording, program or custom paper
// file parses. The reason when not.
bool dataFileReads(const DataFile& file, QString* why);
