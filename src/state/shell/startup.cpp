#include "state/shell/startup.h"

#include "event/event_data.h"
#include "guests/guest_list_transfer.h"
#include "paper/item_assignments.h"
#include "platform/clock.h"
#include "platform/date_text.h"
#include "platform/file_patterns.h"
#include "platform/help_file.h"
#include "platform/num_text.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "shell/config.h"
#include "state/backup/backup_procedures.h"
#include "state/config_store.h"
#include "state/data_module.h"
#include "state/event/event_store.h"
#include "state/event/event_types_get.h"
#include "state/guests/guest_list_file.h"
#include "state/paper/paper_startup.h"
#include "state/print/calibration_store.h"
#include "state/wording/old_wordings.h"
#include "state/wording/wording_session.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
struct EventKey {
    qint16 type = 0;
    qint16 number = 0;
    QString file;
};

// The events whose data files lie in the data folder, in name order.
QVector<EventKey> eventsOnDisk(const AppFolder& folder) {
    static const QRegularExpression name(QStringLiteral("^[Ee](\\d\\d)\\.(\\d\\d\\d)$"));
    QVector<EventKey> events;
    for (const QString& file : findFiles(folder.data(), QStringLiteral("E??.???"))) {
        const auto m = name.match(file);
        if (m.hasMatch())
            events.push_back({qint16(m.captured(1).toInt()), qint16(m.captured(2).toInt()),
                              QDir(folder.data()).filePath(file)});
    }
    return events;
}

// What a start that never reached the main window leaves behind (a check of the
// installation, a command-line run): settings without a first-use date (or none saved
// yet) and events that were never filled in. That is still a new installation.
bool neverStarted(const QVector<EventKey>& events, ConfigReadResult read) {
    if (read == ConfigReadResult::Damaged)
        return false;
    return std::all_of(events.begin(), events.end(), [](const EventKey& e) {
        const auto text = readTextFile(e.file, kMaxEventFileBytes);
        if (!text)
            return false;
        EventRecord record;
        parseEventData(*text, record);
        for (int i = 0; i < kEventFieldCount; ++i)
            if (i != EventField::EventName && !record.fields[std::size_t(i)].trimmed().isEmpty())
                return false;
        return true;
    });
}

void identifyEvent(DataModule& dm) {
    dm.shell.EventSuffix = dm.eventSuffix();
    dm.shell.TypeCode = dm.typeCode();
}

// A lost or damaged settings file is not a new installation: the event files stay as
// they are, the event the settings would open is used when it exists, else the first
// one found. The backup date is unknown, so the reminder asks on exit.
void recoverSettings(DataModule& dm, const QVector<EventKey>& events, ConfigReadResult read) {
    const bool current = std::any_of(events.begin(), events.end(), [&](const EventKey& e) {
        return e.type == dm.config.EventTypeNumber && e.number == dm.config.EventNumber;
    });
    if (!current) {
        dm.config.EventTypeNumber = events.front().type;
        dm.config.EventNumber = events.front().number;
        identifyEvent(dm);
    }
    dm.config.FirstUseDate = dateSlashed(dm.clock.today());
    dm.config.BackupReminder = -1;
    if (read == ConfigReadResult::Missing)
        dm.ui.message(QStringLiteral("The settings file %1 is missing.\r\n\r\nOrvella starts "
                                     "with new settings; your event files are not affected.")
                          .arg(QDir::toNativeSeparators(
                              dm.folder.file(QString::fromLatin1(kConfigFileName)))),
                      QStringLiteral("SETTINGS FILE MISSING"), MsgIcon::Exclamation);
}

// Settings that name an event type the installation lacks open the first type instead.
// Returns whether the settings changed.
bool checkEventType(DataModule& dm) {
    const EventTypeList list = EventTypes_ReadList(dm);
    const QVector<EventType>& types = list.types;
    if (!list.productOk || !list.complete || types.isEmpty())
        return false; // the type loader reports an unusable list
    const QString wanted = dm.typeCode();
    if (std::any_of(types.begin(), types.end(),
                    [&](const EventType& t) { return t.code == wanted; }))
        return false;
    dm.config.EventTypeNumber = qint16(types.front().number());
    identifyEvent(dm);
    dm.ui.message(QStringLiteral("Your settings name event type %1, which this installation does "
                                 "not have.\r\n\r\nOrvella opens the first event type, %2, "
                                 "instead.")
                      .arg(wanted, types.front().name),
                  QStringLiteral("EVENT TYPE NOT FOUND"), MsgIcon::Exclamation);
    return true;
}
} // namespace

StartupResult Startup_Load(DataModule& dm, const QString& pathVariable) {
    StartupResult result;
    // Before anything reads the data: a restore a crash cut short is finished or undone.
    Restore_RecoverAtStart(dm);
    const ConfigReadResult read = Config_Get(dm.config, dm.folder, dm.ui);
    if (dm.config.BackupPath.isEmpty())
        dm.config.BackupPath = dm.folder.backup();
    identifyEvent(dm);

    // Only a folder without any event, or without any the user filled in, is a new
    // installation.
    bool settingsChanged = false;
    if (dm.config.FirstUseDate.isEmpty()) {
        const QVector<EventKey> events = eventsOnDisk(dm.folder);
        if (!events.isEmpty() && !neverStarted(events, read)) {
            recoverSettings(dm, events, read);
            result.settingsRecovered = true;
            settingsChanged = true;
        }
    }
    result.firstStart = dm.config.FirstUseDate.isEmpty();
    result.savedPosition =
        QPoint(std::max(0, dm.config.WindowLeft), std::max(0, dm.config.WindowTop));

    // The printer calibration profiles, applied below every printout.
    Calibration_Load(dm);

    // The paper catalogue, the event's ensemble file and the chosen paper stock.
    PaperStock_Load(dm, result.firstStart);
    if (dm.ui.terminated())
        return result;

    // The help document.
    dm.shell.HelpFileName = QString::fromLatin1(kHelpFileName);
    if (auto found = HelpFile_Find(dm.folder.installRoot(), pathVariable, dm.shell.HelpFileName)) {
        dm.shell.HelpFileName = *found;
    } else {
        const QString& name = dm.shell.HelpFileName;
        dm.ui.message(name + QStringLiteral(" not found in your path.") +
                          QStringLiteral("\r\n\r\n") +
                          QStringLiteral("Windows searches your PATH environment variable for "
                                         "help files, ") +
                          QStringLiteral("so you need to copy ") + name +
                          QStringLiteral(" to a directory included in your ") +
                          QStringLiteral("PATH if you wish to obtain on-line help."),
                      QString::fromLatin1(kProductName) + QStringLiteral(" help not available"),
                      MsgIcon::Exclamation, MsgButtons::Ok);
        dm.shell.HelpFileName.clear();
    }

    settingsChanged = checkEventType(dm) || settingsChanged;

    // The current event: its record, which loads its type.
    // A new installation has no event yet: it starts with an empty one rather than with
    // the message meant for a lost event file.
    if (result.firstStart && !QFileInfo::exists(dm.eventFile(QStringLiteral("E")))) {
        QDir().mkpath(dm.folder.data());
        EventData_Put(dm);
        // Its guest list and custom wordings are new ones, so that a missing one later
        // is a real loss.
        if (!QFileInfo::exists(guestListPath(dm))) {
            dm.guests.records = clearedGuestList();
            GuestList_Write(dm);
        }
        WordingFile_Begin(dm);
    }
    if (!EventData_Get(dm))
        return result;

    dm.shell.buttons.eventFrameCaption = dm.eventType.name + QStringLiteral(" . . .");
    // A new installation starts without an event date; the date screen sets today's.
    if (result.firstStart)
        dm.event[EventField::EventDate].clear();
    // Print drivers may ignore an orientation that the program sets: the printer advisory
    // follows every failed paper check.
    dm.shell.IsNTFamily = true;
    if (settingsChanged)
        Config_Put(dm.config, dm.folder, dm.ui);
    return result;
}

bool Activation_FirstStart(DataModule& dm) {
    if (!dm.config.FirstUseDate.isEmpty())
        return false;
    const QString today = dateSlashed(dm.clock.today());
    dm.config.BackupReminder = -1;
    dm.config.LastBackupDate = today;
    dm.config.FirstUseDate = today;
    Config_Put(dm.config, dm.folder, dm.ui);
    OldWordings_Convert(dm.folder, dm.ui);
    return true;
}

QString tourGuideMessage() {
    return QStringLiteral("We want to show you all the features\r\n"
                          "and will activate our Tour Guide. It\r\n"
                          "steps through the software screens and\r\n"
                          "points to each feature and tells you\r\n"
                          "about it. It is an excellent overview.\r\n"
                          "It is an extensive Tour, but you can quit\r\n"
                          "the Tour at any time by pressing the ESC key.\r\n"
                          "\r\n"
                          "You can repeat the Tour Guide later by\r\n"
                          "pressing the CTRL + SHIFT + T key sequence!");
}

QString tourQuestionMessage() {
    return QStringLiteral("You have activated our Tour Guide!\r\n"
                          "The Guide will show you features by\r\n"
                          "pointing to the feature to describe it.\r\n"
                          "\r\n"
                          "Press OK to run the Guide or\r\n"
                          "press CANCEL to skip it.");
}

QString mainTitle() {
    return QStringLiteral("Tessavo's ") + QString::fromLatin1(kProductName);
}

QString mainTitleWithPaper(const QString& paperStockName) {
    return mainTitle() + QStringLiteral(" using Paper Stock ") + paperStockName;
}

ShutdownChoice Shutdown_Ask(DataModule& dm, QPoint windowPositionTwips) {
    dm.config.WindowLeft = windowPositionTwips.x();
    dm.config.WindowTop = windowPositionTwips.y();
    Config_Put(dm.config, dm.folder, dm.ui);
    if (dm.config.BackupReminder == 0)
        return ShutdownChoice::Close;

    MsgAnswer answer = MsgAnswer::No;
    // A date that cannot be read is no backup date at all.
    const auto last = parseDateSlashed(dm.config.LastBackupDate);
    if (last) {
        const qint64 days = last->daysTo(dm.clock.today());
        if (days < 6)
            return ShutdownChoice::Close;
        answer =
            dm.ui.message(QStringLiteral("You have not made a recent backup of your data.\r\n") +
                              QStringLiteral("Your last backup was ") + numText(days) +
                              QStringLiteral(" days ago.\r\n\r\n") +
                              QStringLiteral("Would you like to make a backup at this time?"),
                          QStringLiteral("LAST BACKUP WAS ON ") + dm.config.LastBackupDate,
                          MsgIcon::Information, MsgButtons::YesNo);
    } else {
        answer = dm.ui.message(QStringLiteral("You have not made a backup of your data.\r\n"
                                              "If your computer fails, you will have to retype\r\n"
                                              "your entire Guest List, wordings, etc.\r\n"
                                              "\r\n"
                                              "Would you like to make a backup at this time?\r\n"
                                              "\r\n"
                                              "HINT: This message can be removed by unchecking\r\n"
                                              "that feature on the Backup/Restore Screen."),
                               QStringLiteral("BACKUP YOUR DATA"), MsgIcon::Information,
                               MsgButtons::YesNo);
    }
    return answer == MsgAnswer::Yes ? ShutdownChoice::OpenBackup : ShutdownChoice::Close;
}
