#pragma once

#include <QPoint>
#include <QString>

class DataModule;

struct StartupResult {
    bool firstStart = false;        // a new installation: the window is centred
    bool settingsRecovered = false; // settings were lost, the events were not: centred too
    QPoint savedPosition;           // twips, clamped to 0 or more
};

// The main screen's load, steps that are not the screen's own: configuration, backup
// folder, event identification, help file lookup, the current event and its type.
StartupResult Startup_Load(DataModule& dm, const QString& pathVariable);

// The first activation: on a first start sets the backup reminder, the last backup
// and first-use dates to today and saves the configuration. Returns whether it was a
// first start (the tour message follows).
bool Activation_FirstStart(DataModule& dm);

// The text of the first start's tour message.
QString tourGuideMessage();
QString tourQuestionMessage();

// The main window's title before and after the paper stock is known.
QString mainTitle();
QString mainTitleWithPaper(const QString& paperStockName);

enum class ShutdownChoice { Close, OpenBackup };

// Saves the configuration and asks the backup reminder's question; OpenBackup means the
// user wants to back up now and the close is cancelled.
ShutdownChoice Shutdown_Ask(DataModule& dm, QPoint windowPositionTwips);
