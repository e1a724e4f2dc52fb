/*
 * Reads and writes an event's side files whole, turning each failure into one message box built
 * from the strings the EventSideFile carries. Reading hands the text to the caller's parser and,
 * on any failure, sets the damaged file aside before telling the user.
 */
#include "state/event_side_file.h"

#include "platform/atomic_file.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"

#include <QDir>
#include <QFile>
#include <QStringList>

bool EventSideFile_Read(DataModule& dm, const EventSideFile& file,
                        const std::function<std::optional<QString>(const QString&)>& parse) {
    // No file at all is not an error: the result is false and the user sees no message.
    if (!QFile::exists(file.path))
        return false;
    const auto text = readTextFile(file.path, file.maxBytes);
    const std::optional<QString> error =
        text ? parse(*text) : std::optional<QString>(QStringLiteral("it cannot be read"));
    if (!error)
        return true;
    const QString kept = keepDamagedFile(file.path);
    // The first line reads, for instance, "The seating plan of this event could not be read (it
    // cannot be read)." when the text itself could not be read.
    QStringList lines{QStringLiteral("%1 (%2).").arg(file.unreadable, *error)};
    if (!kept.isEmpty())
        lines << QStringLiteral("It is kept as %1.").arg(QDir::toNativeSeparators(kept));
    lines << QString() << file.follows;
    dm.ui.message(lines.join(kCr), file.title, MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

bool EventSideFile_Write(DataModule& dm, const EventSideFile& file, const QString& text) {
    QDir().mkpath(dm.folder.data());
    QString reason;
    if (writeTextFileAtomic(file.path, text, &reason))
        return true;
    dm.ui.message(QStringList{file.unsaved, QDir::toNativeSeparators(file.path),
                              QStringLiteral("(") + reason + QStringLiteral(")")}
                      .join(kCr),
                  file.title, MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}
