#pragma once

#include <functional>
#include <optional>
#include <QString>

class DataModule;

// One of an event's own text files that is read whole and written whole beside its guest
// list (the seating plan, the reply codes), and how the user is told of it.
struct EventSideFile {
    QString path;
    qint64 maxBytes = 0;
    QString title;      // of the messages
    QString unreadable; // "The seating plan of this event could not be read"
    QString follows;    // what happens after a damaged file was kept aside
    QString unsaved;    // "The seating plan could not be saved to"
};

// Reads the file and hands its text to parse, which keeps what it reads and says why it
// cannot (nothing when it can). A file that cannot be read or parsed is kept aside under
// another name and the user told what follows; false then, and when there is no file.
bool EventSideFile_Read(DataModule& dm, const EventSideFile& file,
                        const std::function<std::optional<QString>(const QString&)>& parse);
// Writes the text in one step; a failure is told with the path and the reason.
bool EventSideFile_Write(DataModule& dm, const EventSideFile& file, const QString& text);
