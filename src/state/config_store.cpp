/*
 * Loads and saves the settings file in the application folder. Config_Get gives a default Config
 * when the file is missing or cannot be read or parsed, keeps a damaged file aside, tells the
 * user, and returns which of the three cases happened. Config_Put writes the serialized settings
 * atomically, and its Ui overload adds a message when that fails.
 */
#include "state/config_store.h"

#include "platform/app_folder.h"
#include "platform/atomic_file.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include <limits>
#include <QDir>
#include <QFileInfo>

ConfigReadResult Config_Get(Config& config, const AppFolder& folder, Ui& ui) {
    const QString path = folder.file(QString::fromLatin1(kConfigFileName));
    if (!QFileInfo::exists(path)) {
        config = Config{};
        return ConfigReadResult::Missing;
    }
    const auto text = readTextFile(path, 1024 * 1024);
    // A failed read and a failed parse both lead to the damaged path.
    const auto parsed = text ? parseConfig(*text) : std::nullopt;
    if (!parsed) {
        config = Config{};
        // An empty name from keepDamagedFile leaves out the line naming the kept copy.
        const QString kept = keepDamagedFile(path);
        QString msg = QStringLiteral("The settings file %1 could not be read.").arg(path);
        if (!kept.isEmpty())
            msg += QStringLiteral("\r\nIt has been kept as %1.").arg(kept);
        msg += QStringLiteral("\r\n\r\nOrvella starts with new settings; your event files "
                              "are not affected.");
        ui.message(msg, QStringLiteral("SETTINGS FILE DAMAGED"), MsgIcon::Exclamation);
        return ConfigReadResult::Damaged;
    }
    config = *parsed;
    return ConfigReadResult::Read;
}

bool Config_Put(const Config& config, const AppFolder& folder, QString* reason) {
    return writeTextFileAtomic(folder.file(QString::fromLatin1(kConfigFileName)),
                               serializeConfig(config), reason);
}

// The reason filled by the other overload is shown in parentheses after the file's path.
bool Config_Put(const Config& config, const AppFolder& folder, Ui& ui) {
    QString reason;
    if (Config_Put(config, folder, &reason))
        return true;
    ui.message(QStringLiteral("Your settings could not be saved to\r\n") +
                   QDir::toNativeSeparators(folder.file(QString::fromLatin1(kConfigFileName))) +
                   QStringLiteral("\r\n(") + reason +
                   QStringLiteral(")\r\n\r\nCheck that the disk is not full or "
                                  "write-protected.\r\nUntil they are saved, Orvella cannot "
                                  "remember your\r\ncurrent event and your backup reminder."),
               QStringLiteral("SETTINGS NOT SAVED"), MsgIcon::Exclamation);
    return false;
}
