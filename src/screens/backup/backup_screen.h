#pragma once

#include <QDialog>

class DataModule;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// "Backup and Restore Data Files": backs the data files up to a folder or a removable
// disk and brings them back. Modal; OK closes it.
class BackupScreen : public QDialog {
    Q_OBJECT
public:
    BackupScreen(DataModule& dm, QWidget* parent = nullptr);

    // The chosen folder (also what a test sets).
    void selectFolder(const QString& folder);
    QString folder() const;

    void backup();
    void restore();

signals:
    // A restore put other data in place: the opener shows it.
    void restored();

protected:
    void reject() override; // Escape does what OK does

private:
    void buildControls();
    QGroupBox* buildPathPanel();
    QGroupBox* buildFunctionPanel(const QString& title, const QString& name, int index,
                                  QLabel*& info, QPushButton*& button);
    void buildStatusRows(QVBoxLayout* top);
    void connectControls();
    void undoRestore();
    void fillVolumes();
    void updateLabels();
    void setWorking(bool working);
    void showStatus(const QString& text, int done, int total);

    DataModule& dm_;
    QComboBox* drive_ = nullptr;
    QLineEdit* dir_ = nullptr;
    QPushButton* choose_ = nullptr;
    QLabel* lblPath_ = nullptr;
    QPushButton* cmdBackup_ = nullptr;
    QPushButton* cmdRestore_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdUndo_ = nullptr;
    QLabel* lblInfoBackup_ = nullptr;
    QLabel* lblInfoRestore_ = nullptr;
    QCheckBox* reminder_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* lblAppPath_ = nullptr;
    QLabel* lblFiles_ = nullptr;
    QLabel* lblBackup_ = nullptr;
    bool working_ = false;
};
