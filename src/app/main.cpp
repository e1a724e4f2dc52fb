#include "platform/app_folder.h"
#include "platform/clock.h"
#include "screens/common/help_window.h"
#include "screens/common/qt_printer.h"
#include "screens/common/qt_ui.h"
#include "screens/shell/master_screen.h"
#include "state/data_module.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvella"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvella"));
    // One look on every desktop, so that screens and the help match what users see.
    QApplication::setStyle(QStringLiteral("Fusion"));

    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString userDir =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("orvella"));
    const QString installedDir = QDir(exeDir).filePath(QStringLiteral("../share/orvella"));
    AppFolder folder = AppFolder_Locate(exeDir, userDir, installedDir);
    folder.ensureSubfolders();

    QtUi ui;
    SystemClock clock;
    QtPrinter printer;
    DataModule dm(ui, clock, folder, &printer);
    HelpWindow help;
    MasterScreen master(dm, help);
    printer.setDialogParent(&master);
    if (!master.load())
        return 1;
    master.show();
    const int status = app.exec();
    return ui.terminated() ? 1 : status;
}
