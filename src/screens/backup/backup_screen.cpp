/*
 * A modal dialog that backs up the data files to a chosen folder or removable disk, restores them
 * from there, and can undo the last restore. The constructor builds the controls, lists the
 * writable volumes and selects the stored backup path. From then on the folder text drives
 * updateLabels, which rewrites the path line and the info texts and enables the buttons. backup,
 * restore and undoRestore each hold working_ through setWorking for the whole run, which locks out
 * the other controls and closing. Progress reaches the status label and bar through a callback,
 * and a successful restore or undo emits restored.
 */
#include "screens/backup/backup_screen.h"
#include "platform/help_file.h"
#include "screens/common/help_window.h"

#include "state/backup/backup_procedures.h"
#include "state/data_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

BackupScreen::BackupScreen(DataModule& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("frm_backup"));
    HelpWindow::setHelpContext(this, HelpContext::Backup);
    setWindowTitle(QStringLiteral("Backup and Restore Data Files"));
    // No close box: OK is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    buildControls();
    // Must run before selectFolder, which looks the folder's volume up among the listed items.
    fillVolumes();
    selectFolder(Get_BackupPath(dm_));
    lblFiles_->setText(dataFilesLabel(dm_));
    lblAppPath_->setText(QDir::toNativeSeparators(dm_.folder.data()));
    reminder_->setChecked(dm_.config.BackupReminder != 0);
    // Turns any non-zero stored value into 1 before the check box can change it.
    dm_.config.BackupReminder = dm_.config.BackupReminder != 0 ? 1 : 0;
    // Each toggle is stored at once, whether or not OK is pressed later.
    connect(reminder_, &QCheckBox::toggled, this, [this](bool on) { BackupReminder_Set(dm_, on); });
    // The maximum is at least 1, so a data folder with no files still gives the bar a usable
    // range.
    progress_->setRange(0, std::max(1, dataFilesCount(dm_)));
    progress_->setValue(0);
}

void BackupScreen::buildControls() {
    auto* top = new QVBoxLayout(this);
    top->addWidget(buildPathPanel());
    // buildFunctionPanel creates lblInfoBackup_ and cmdBackup_ through its reference parameters,
    // so they can only be named after this call.
    top->addWidget(buildFunctionPanel(QStringLiteral("BACKUP"), QStringLiteral("frame_backup"), 1,
                                      lblInfoBackup_, cmdBackup_));
    lblInfoBackup_->setObjectName(QStringLiteral("lbl_info_backup"));
    top->addWidget(buildFunctionPanel(QStringLiteral("RESTORE"), QStringLiteral("frame_restore"), 2,
                                      lblInfoRestore_, cmdRestore_));
    lblInfoRestore_->setObjectName(QStringLiteral("lbl_info_restore"));
    cmdUndo_ = new QPushButton(QStringLiteral("Undo the last restore"));
    cmdUndo_->setObjectName(QStringLiteral("cmd_undo_restore"));
    auto* undoRow = new QHBoxLayout;
    undoRow->addStretch(1);
    undoRow->addWidget(cmdUndo_);
    top->addLayout(undoRow);
    // Creates the labels, progress bar, reminder box and OK button that the constructor fills in
    // next.
    buildStatusRows(top);
    setMinimumWidth(520);
    // Runs last, because every widget pointer it connects must already exist.
    connectControls();
}

QGroupBox* BackupScreen::buildPathPanel() {
    auto* where = new QGroupBox(QStringLiteral("Backup/Restore PATH"));
    auto* whereGrid = new QGridLayout(where);
    drive_ = new QComboBox;
    drive_->setObjectName(QStringLiteral("Drive1"));
    drive_->setAccessibleName(QStringLiteral("Drive"));
    drive_->setToolTip(QStringLiteral("Select DRIVE"));
    dir_ = new QLineEdit;
    dir_->setObjectName(QStringLiteral("Dir1"));
    dir_->setToolTip(QStringLiteral("Select PATH"));
    choose_ = new QPushButton(QStringLiteral("Choose Folder..."));
    choose_->setObjectName(QStringLiteral("cmd_choose"));
    lblPath_ = new QLabel;
    lblPath_->setObjectName(QStringLiteral("lbl_path"));
    lblPath_->setWordWrap(true);
    whereGrid->addWidget(new QLabel(QStringLiteral("Select DRIVE")), 0, 0);
    whereGrid->addWidget(drive_, 0, 1, 1, 2);
    whereGrid->addWidget(new QLabel(QStringLiteral("Select PATH")), 1, 0);
    whereGrid->addWidget(dir_, 1, 1);
    whereGrid->addWidget(choose_, 1, 2);
    whereGrid->addWidget(lblPath_, 2, 0, 1, 3);
    whereGrid->setColumnStretch(1, 1);
    return where;
}

// The new button and info label are handed back through button and info. The button's caption is
// the title, and its name ends in index.
QGroupBox* BackupScreen::buildFunctionPanel(const QString& title, const QString& name, int index,
                                            QLabel*& info, QPushButton*& button) {
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    button = new QPushButton(title);
    button->setObjectName(QStringLiteral("cmd_function_%1").arg(index));
    button->setMinimumWidth(110);
    info = new QLabel;
    info->setWordWrap(true);
    row->addWidget(button);
    row->addWidget(info, 1);
    return box;
}

void BackupScreen::buildStatusRows(QVBoxLayout* top) {
    lblFiles_ = new QLabel;
    lblFiles_->setObjectName(QStringLiteral("lbl_files"));
    lblAppPath_ = new QLabel;
    lblAppPath_->setObjectName(QStringLiteral("lbl_apppath"));
    lblAppPath_->setWordWrap(true);
    auto* files = new QGridLayout;
    files->addWidget(lblFiles_, 0, 0, 1, 2);
    files->addWidget(new QLabel(QStringLiteral("Data folder:")), 1, 0);
    files->addWidget(lblAppPath_, 1, 1);
    files->setColumnStretch(1, 1);
    top->addLayout(files);

    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("pic_progress"));
    progress_->setTextVisible(false);
    top->addWidget(progress_);
    lblBackup_ = new QLabel;
    lblBackup_->setObjectName(QStringLiteral("lbl_backup"));
    QFont bold = lblBackup_->font();
    bold.setBold(true);
    lblBackup_->setFont(bold);
    top->addWidget(lblBackup_);

    auto* bottom = new QHBoxLayout;
    reminder_ = new QCheckBox(QStringLiteral("Backup Reminder"));
    reminder_->setObjectName(QStringLiteral("ck_reminder"));
    cmdOk_ = new QPushButton(QStringLiteral("OK"));
    // Named cmd_function_0, alongside 1 for backup and 2 for restore.
    cmdOk_->setObjectName(QStringLiteral("cmd_function_0"));
    bottom->addWidget(reminder_);
    bottom->addStretch(1);
    bottom->addWidget(cmdOk_);
    top->addLayout(bottom);
}

void BackupScreen::connectControls() {
    connect(cmdBackup_, &QPushButton::clicked, this, [this] { backup(); });
    connect(cmdRestore_, &QPushButton::clicked, this, [this] { restore(); });
    connect(cmdUndo_, &QPushButton::clicked, this, [this] { undoRestore(); });
    // OK does nothing while a run is under way.
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        if (!working_)
            accept();
    });
    // The labels and button states are recomputed on every keystroke in the path box.
    connect(dir_, &QLineEdit::textChanged, this, [this] { updateLabels(); });
    // Each item's data is the bare root path, without the removable mark shown in its text.
    connect(drive_, &QComboBox::activated, this,
            [this](int index) { selectFolder(drive_->itemData(index).toString()); });
    connect(choose_, &QPushButton::clicked, this, [this] {
        // Cancelling returns an empty string, which leaves the folder as it was.
        const QString chosen =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Select PATH"), folder());
        if (!chosen.isEmpty())
            selectFolder(chosen);
    });
}

// Only valid, ready, writable volumes outside the memory and system file systems are listed.
void BackupScreen::fillVolumes() {
    drive_->clear();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        // Memory and system file systems take no backups.
        const QByteArray type = v.fileSystemType();
        if (type == "tmpfs" || type == "devtmpfs" || type == "proc" || type == "sysfs" ||
            type == "overlay" || v.rootPath().startsWith(QStringLiteral("/dev")) ||
            v.rootPath().startsWith(QStringLiteral("/sys")) ||
            v.rootPath().startsWith(QStringLiteral("/proc")))
            continue;
        // A non-empty result from removableVolumeRoot is what marks a volume as removable in the
        // list.
        const QString removable = removableVolumeRoot(v.rootPath()).isEmpty()
                                      ? QString()
                                      : QStringLiteral(" (removable disk)");
        drive_->addItem(v.rootPath() + removable, v.rootPath());
    }
}

void BackupScreen::selectFolder(const QString& folder) {
    dir_->setText(QDir::toNativeSeparators(folder));
    // The root of the volume holding the folder. If no listed item has that root, the drive box
    // keeps its current choice.
    const QString root = QStorageInfo(folder).rootPath();
    const int index = drive_->findData(root);
    if (index >= 0)
        drive_->setCurrentIndex(index);
    updateLabels();
}

// Hands the typed path back trimmed and with forward slashes, which is the form backupPlaceOf and
// the file dialog receive.
QString BackupScreen::folder() const {
    return QDir::fromNativeSeparators(dir_->text().trimmed());
}

void BackupScreen::updateLabels() {
    const QString path = folder();
    const bool exists = !path.isEmpty() && QFileInfo(path).isDir();
    // backupPlaceOf is asked only about an existing folder; otherwise a default place is used.
    const BackupPlace place = exists ? backupPlaceOf(path) : BackupPlace{};
    if (!exists) {
        lblPath_->setText(QStringLiteral("This folder cannot be found: choose another one."));
    } else if (place.form == BackupForm::Container) {
        // For a removable disk the files go to place.folder, which is shown instead of the typed
        // path.
        lblPath_->setText(QDir::toNativeSeparators(place.folder) +
                          QStringLiteral("   (removable disk: the files go to its top "
                                         "folder)"));
    } else {
        lblPath_->setText(QDir::toNativeSeparators(path));
    }
    const bool removable = exists && place.form == BackupForm::Container;
    lblInfoBackup_->setText(removable ? QStringLiteral("Press the button to BACKUP all your data "
                                                       "files to the Removable Disk . . .")
                                      : QStringLiteral("Press the button to BACKUP all your data "
                                                       "files"));
    lblInfoRestore_->setText(removable ? QStringLiteral("Press the button to RESTORE all your data "
                                                        "files from the Removable Disk . . .")
                                       : QStringLiteral("Press the button to RESTORE all your data "
                                                        "files"));
    cmdBackup_->setEnabled(exists && !working_);
    cmdRestore_->setEnabled(exists && !working_);
    // The undo button depends only on whether a restore can be undone, never on the chosen folder.
    const QString lastRestore = Restore_LastUndoable(dm_);
    cmdUndo_->setEnabled(!lastRestore.isEmpty() && !working_);
    cmdUndo_->setToolTip(lastRestore.isEmpty()
                             ? QStringLiteral("There is no restore to undo.")
                             : QStringLiteral("Puts your data files back as they were before "
                                              "the restore of ") +
                                   lastRestore);
}

void BackupScreen::setWorking(bool working) {
    // Set before updateLabels, which reads it to disable the three action buttons.
    working_ = working;
    // These are the controls that could change the target or close the dialog while files are
    // being copied.
    for (QWidget* w :
         {static_cast<QWidget*>(cmdOk_), static_cast<QWidget*>(drive_), static_cast<QWidget*>(dir_),
          static_cast<QWidget*>(choose_), static_cast<QWidget*>(reminder_)})
        w->setEnabled(!working);
    updateLabels();
}

void BackupScreen::showStatus(const QString& text, int done, int total) {
    lblBackup_->setText(text);
    // Clamped so a total of 0 still gives the range 0 to 1, and done 5 of total 3 shows 3.
    progress_->setRange(0, std::max(1, total));
    progress_->setValue(std::min(done, std::max(1, total)));
}

void BackupScreen::backup() {
    if (working_)
        return;
    setWorking(true);
    progress_->setValue(0);
    // The place is worked out from the folder at the moment of the click.
    Backup_Run(dm_, backupPlaceOf(folder()),
               [this](const QString& text, int done, int total) { showStatus(text, done, total); });
    // The files label is read again from the data module after the run.
    lblFiles_->setText(dataFilesLabel(dm_));
    setWorking(false);
}

void BackupScreen::restore() {
    if (working_)
        return;
    setWorking(true);
    progress_->setValue(0);
    // Only a restore reports success; backup's result is not used here.
    const bool done =
        Restore_Run(dm_, backupPlaceOf(folder()),
                    [this](const QString& text, int n, int total) { showStatus(text, n, total); });
    lblFiles_->setText(dataFilesLabel(dm_));
    setWorking(false);
    // restored is emitted after working_ is cleared, so the dialog is idle when the opener reacts.
    if (done)
        emit restored();
}

void BackupScreen::undoRestore() {
    if (working_)
        return;
    setWorking(true);
    // No progress callback is given, so the bar and status line stay as they were.
    const bool done = Restore_Undo(dm_);
    lblFiles_->setText(dataFilesLabel(dm_));
    setWorking(false);
    if (done)
        emit restored();
}

void BackupScreen::reject() {
    // Escape and other rejects are ignored while a run is under way.
    if (!working_)
        QDialog::reject();
}
