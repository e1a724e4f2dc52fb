#include "state/replies/reply_store.h"

#include "platform/atomic_file.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "replies/reply_file.h"
#include "state/data_module.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

QString replyBookPath(const DataModule& dm) {
    return dm.eventFile(QStringLiteral("Y"));
}

ReplyBook ReplyBook_Read(DataModule& dm) {
    const QString path = replyBookPath(dm);
    if (!QFile::exists(path))
        return {};
    const auto text = readTextFile(path, kMaxReplyFileBytes);
    ReplyFileContent content;
    if (text)
        content = parseReplyFile(*text);
    else
        content.error = QStringLiteral("it cannot be read");
    if (content.ok)
        return content.book;
    const QString kept = keepDamagedFile(path);
    QStringList lines{
        QStringLiteral("The reply codes and reply address of this event could not be read (%1).")
            .arg(content.error)};
    if (!kept.isEmpty())
        lines << QStringLiteral("It is kept as %1.").arg(QDir::toNativeSeparators(kept));
    lines << QString()
          << QStringLiteral("New reply codes will be given out: respond cards already printed "
                            "carry codes that no longer match. Restore the event from a "
                            "backup to keep the old codes, or print the respond cards again, "
                            "and enter the reply address again with the event's data.");
    dm.ui.message(lines.join(kCr), QStringLiteral("REPLY CODES"), MsgIcon::Exclamation,
                  MsgButtons::Ok);
    return {};
}

bool ReplyBook_Write(DataModule& dm, const ReplyBook& book) {
    const QString path = replyBookPath(dm);
    QDir().mkpath(dm.folder.data());
    QString reason;
    if (writeTextFileAtomic(path, formatReplyFile(book), &reason))
        return true;
    dm.ui.message(QStringList{QStringLiteral("The reply codes could not be saved to"),
                              QDir::toNativeSeparators(path),
                              QStringLiteral("(") + reason + QStringLiteral(")")}
                      .join(kCr),
                  QStringLiteral("REPLY CODES"), MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
}

bool ReplyCodes_Give(DataModule& dm, QStringList* codes) {
    ReplyBook book = ReplyBook_Read(dm);
    const ReplyBook before = book;
    const QStringList given =
        assignReplyCodes(book, dm.guests.records, *QRandomGenerator::system());
    codes->clear();
    if (!(book == before) && !ReplyBook_Write(dm, book))
        return false;
    *codes = given;
    return true;
}

bool ReplySettings_Put(DataModule& dm, const ReplySettings& settings) {
    ReplyBook book = ReplyBook_Read(dm);
    if (book.settings == settings)
        return true;
    book.settings = settings;
    return ReplyBook_Write(dm, book);
}
