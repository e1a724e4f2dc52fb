#pragma once

#include "guests/guest_csv.h"
#include "state/guests/guest_list_csv.h"

#include <QDialog>
#include <vector>

class DataModule;
class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QTableView;
class GuestImportPreview;

// "Import Guests": the columns of a CSV file and the guest field each is taken as (as
// suggested from its header, changeable), add or replace, and a preview of every row
// with its problems. Nothing changes until Import, and then all rows go in or none.
class GuestImportDialog : public QDialog {
    Q_OBJECT
public:
    GuestImportDialog(DataModule& dm, CsvTable table, const QString& fileName, QWidget* parent);

    const GuestImportPlan& plan() const { return plan_; }
    GuestImportMode mode() const;
    // The field chosen for column i.
    void setColumn(int column, GuestColumn field);
    void setMode(GuestImportMode mode);
    // Imports; false (after telling the user) when nothing could be imported.
    bool import();

private:
    QWidget* makeColumnChoices();
    QWidget* makeModeChoice();
    QWidget* makePreviewTable();
    QLayout* makeButtons();
    void replan();
    void showPreview();

    DataModule& dm_;
    CsvTable table_;
    GuestImportPlan plan_;
    std::vector<GuestColumn> choices_ = guestColumnChoices();
    std::vector<QComboBox*> columnBoxes_;
    QRadioButton* optAdd_ = nullptr;
    QRadioButton* optReplace_ = nullptr;
    QTableView* preview_ = nullptr;
    GuestImportPreview* previewRows_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* btnImport_ = nullptr;
};
