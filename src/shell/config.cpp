/*
 * Reads and writes the configuration file's items in one fixed order, so the output of
 * serializeConfig parses back to an equal Config. Parsing takes each item from an ItemReader in
 * sequence. It rejects any missing item and any number outside the 16- or 32-bit field it fills,
 * then checks the event and type numbers before filling the struct.
 */
#include "shell/config.h"

#include "platform/text_files.h"

#include <limits>
#include <QDir>
#include <QFileInfo>

namespace {
// Narrows a read integer to qint16 and fails rather than wrapping when it is out of range, as
// 40000 would be.
std::optional<qint16> small(ItemReader& r) {
    auto v = r.nextInt();
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*v);
}

std::optional<qint32> large(ItemReader& r) {
    auto v = r.nextInt();
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}
} // namespace

std::optional<Config> parseConfig(const QString& text) {
    ItemReader r(text);
    Config c;
    auto firstUse = r.nextText();
    auto left = large(r);
    auto top = large(r);
    auto reminder = small(r);
    auto feedSide = small(r);
    auto feedPos = small(r);
    auto res1 = small(r);
    auto res2 = small(r);
    auto eventNumber = small(r);
    auto typeNumber = small(r);
    auto eventName = r.nextText();
    // Every leading item is read before any is checked, so one failure anywhere yields nothing.
    if (!firstUse || !left || !top || !reminder || !feedSide || !feedPos || !res1 || !res2 ||
        !eventNumber || !typeNumber || !eventName)
        return std::nullopt;
    // Numbers that no file names can be built from mean the file is not ours.
    if (*eventNumber < 0 || *eventNumber > 999 || *typeNumber < 0 || *typeNumber > 99)
        return std::nullopt;
    c.FirstUseDate = *firstUse;
    c.WindowLeft = *left;
    c.WindowTop = *top;
    c.BackupReminder = *reminder;
    c.FeedSide = *feedSide;
    c.FeedPosition = *feedPos;
    c.ReservedFeed1 = *res1;
    c.ReservedFeed2 = *res2;
    c.EventNumber = *eventNumber;
    c.EventTypeNumber = *typeNumber;
    c.EventName = *eventName;
    // The ten typeset modes follow, one small number each; a file with fewer fails.
    for (auto& mode : c.TypesetMode) {
        auto m = small(r);
        if (!m)
            return std::nullopt;
        mode = *m;
    }
    for (QString* text :
         {&c.Reserved9, &c.LastBackupDate, &c.Reserved11, &c.Reserved12, &c.BackupPath}) {
        auto t = r.nextText();
        if (!t)
            return std::nullopt;
        *text = *t;
    }
    return c;
}

QString serializeConfig(const Config& c) {
    ItemWriter w;
    // Each item, or group of numbers, ends its own line, thirteen lines in all, in the order
    // parseConfig reads them.
    w.text(c.FirstUseDate).endLine();
    w.number(qint64(c.WindowLeft)).number(qint64(c.WindowTop)).endLine();
    w.number(qint64(c.BackupReminder)).endLine();
    w.number(qint64(c.FeedSide))
        .number(qint64(c.FeedPosition))
        .number(qint64(c.ReservedFeed1))
        .number(qint64(c.ReservedFeed2))
        .endLine();
    w.number(qint64(c.EventNumber)).endLine();
    w.number(qint64(c.EventTypeNumber)).endLine();
    w.text(c.EventName).endLine();
    for (qint16 m : c.TypesetMode)
        w.number(qint64(m));
    w.endLine();
    w.text(c.Reserved9).endLine();
    w.text(c.LastBackupDate).endLine();
    w.text(c.Reserved11).endLine();
    w.text(c.Reserved12).endLine();
    w.text(c.BackupPath).endLine();
    return w.result();
}
