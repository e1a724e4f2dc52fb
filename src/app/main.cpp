#include "platform/app_folder.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "screens/common/combo_box_names.h"
#include "screens/common/help_window.h"
#include "screens/common/qt_printer.h"
#include "screens/common/qt_ui.h"
#include "screens/shell/master_screen.h"
#include "state/data_module.h"
#include "state/shell/command_line.h"
#include "state/shell/portable_folder.h"

#include <csignal>
#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

CommandLineFolders foldersOf(const QString& exeDir) {
    return {exeDir,
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                .filePath(QStringLiteral("orvella")),
            QDir(exeDir).filePath(QStringLiteral("../share/orvella"))};
}

// Qt's own remarks (a missing runtime folder and the like) would break the promise of
// one line of output; the command line says what went wrong itself.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "orvella: %s\n", qPrintable(text));
}

// Printing to PDF and importing guest lists need no window, nor a display.
int commandLineMain(int argc, char** argv) {
    qInstallMessageHandler(quietMessages);
    // Never a window: a display named in the environment, or a missing one, changes nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("orvella"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(QGuiApplication::arguments(),
                          foldersOf(QCoreApplication::applicationDirPath()), out, err);
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit would end the program without a word; the writers report the
    // failed write instead, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    if (isCommandLineRun(arguments))
        return commandLineMain(argc, argv);
    // --check-start opens no window either: it needs no display, and a display named in
    // the environment changes nothing.
    const bool checkStart = arguments.contains(QStringLiteral("--check-start"));
    if (checkStart)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvella"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvella"));
    // One look on every desktop, so that screens and the help match what users see.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvella.Orvella"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.orvella.Orvella")));
    installComboBoxNames();
    // --check-start starts up without a window, prints the folders in use and every
    // message start-up would have shown, and quits: status 0 when nothing was said.
    // It tries an installation on a machine without a display or anyone at it.
    const CommandLineFolders where = foldersOf(QCoreApplication::applicationDirPath());
    QtUi qtUi;
    ScriptedUi checkUi; // answers every message as Enter would
    Ui& ui = checkStart ? static_cast<Ui&>(checkUi) : qtUi;
    QTemporaryDir readOnlyCopy; // where a read-only portable folder is worked on
    const std::optional<AppFolder> usable = PortableFolder_Open(
        ui, AppFolder_Locate(where.executableDir, where.userDataDir, where.installedDataDir),
        readOnlyCopy.path());
    if (!usable) {
        for (const ScriptedUi::Message& m : checkUi.messages)
            std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
        return 1;
    }
    AppFolder folder = *usable;
    folder.ensureSubfolders();

    SystemClock clock;
    QtPrinter printer;
    DataModule dm(ui, clock, folder, &printer);
    HelpWindow help;
    MasterScreen master(dm, help);
    printer.setDialogParent(&master);
    if (checkStart) {
        std::printf("installation files: %s\nuser files: %s\n", qPrintable(folder.installRoot()),
                    qPrintable(folder.root()));
        const bool loaded = master.load();
        for (const ScriptedUi::Message& m : checkUi.messages)
            std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
        return loaded && checkUi.messages.empty() ? 0 : 1;
    }
    if (!master.load())
        return 1;
    master.show();
    const int status = app.exec();
    return ui.terminated() ? 1 : status;
}
