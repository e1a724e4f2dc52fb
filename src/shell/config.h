#pragma once

#include <array>
#include <optional>
#include <QString>

inline constexpr qint16 kRorUzararo = -1;
inline constexpr qint16 kForceFit = 0;

// The configuration file "qdx.cfg": thirteen items read in order.
struct Config {
    QString FirstUseDate;
    qint32 WindowLeft = 0;
    qint32 WindowTop = 0;
    qint16 BackupReminder = 0;
    qint16 FeedSide = 0;
    qint16 FeedPosition = 0;
    qint16 ReservedFeed1 = 0; // zeroed when the list print screen opens
    qint16 ReservedFeed2 = 0; // carried unchanged
    qint16 EventNumber = 0;
    qint16 EventTypeNumber = 1;
    QString EventName;
    std::array<qint16, 10> TypesetMode{kRorUzararo, kRorUzararo, kRorUzararo, kRorUzararo,
                                       kRorUzararo, kRorUzararo, kRorUzararo, kRorUzararo,
                                       kRorUzararo, kRorUzararo};
    QString Reserved9;
    QString LastBackupDate;
    QString Reserved11;
    QString Reserved12;
    QString BackupPath;

    bool operator==(const Config&) const = default;
};

// Parses the file's text; nothing when an item is missing or malformed.
std::optional<Config> parseConfig(const QString& text);
QString serializeConfig(const Config& config);
