#pragma once

#include "screens/common/child_window.h"
#include "seating/seating_plan.h"
#include "seating/seating_roster.h"

class DataModule;
class PlanCanvas;
class SeatingTour;
class UnseatedList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Seating Plan": the event's tables, who sits where and the wishes. Every step works
// from the keyboard (choose a guest, choose its table) as well as by dragging on the plan;
// rule breaks show at once. The plan and the guest list's table numbers are saved when
// the screen closes and after automatic seating.
class SeatingScreen : public ChildWindow {
    Q_OBJECT
public:
    SeatingScreen(DataModule& dm, QWidget* opener);

    const SeatingPlan& plan() const { return plan_; }
    const SeatingRoster& roster() const { return roster_; }
    // Seats a guest (its number) at a table (index), or unseats it (-1).
    void seatGuest(int guest, int table);
    // Seats automatically, keeping those seated now unless afresh; false with the
    // conflicts told when no plan holds.
    bool seatAutomatically(bool afresh);
    // The screen's own short tour.
    SeatingTour* tour() const { return tour_; }

protected:
    bool aboutToClose() override;

private:
    QWidget* buildTables();
    QWidget* buildGuests();
    QWidget* buildWishes();
    QLayout* buildGroups(QWidget* box);
    void removeWishOrGroup();
    void joinGroup(bool join);
    QWidget* buildCommands();
    void connectTables();
    void connectGuests();
    void refresh();
    void fillTables();
    void fillGuests();
    void fillWishes();
    void showTable();
    void showGuest();
    int currentTable() const;
    int currentGuest() const;
    void addWish();
    void print();

    DataModule& dm_;
    SeatingPlan plan_;
    SeatingRoster roster_;
    bool filling_ = false;

    QListWidget* lstTables_ = nullptr;
    QPushButton* btnAddTable_ = nullptr;
    QPushButton* btnDeleteTable_ = nullptr;
    QPushButton* btnUp_ = nullptr;
    QPushButton* btnDown_ = nullptr;
    QLineEdit* tbTableName_ = nullptr;
    QSpinBox* spSeats_ = nullptr;
    QComboBox* cboShape_ = nullptr;
    QCheckBox* ckHead_ = nullptr;

    PlanCanvas* canvas_ = nullptr;
    UnseatedList* lstUnseated_ = nullptr;
    QCheckBox* ckUnreplied_ = nullptr;
    QLabel* lblLeftOut_ = nullptr;
    QComboBox* cboGuest_ = nullptr;
    QComboBox* cboTable_ = nullptr;
    QCheckBox* ckFixed_ = nullptr;

    QComboBox* cboWishKind_ = nullptr;
    QComboBox* cboWishOther_ = nullptr;
    QPushButton* btnAddWish_ = nullptr;
    QListWidget* lstWishes_ = nullptr;
    QPushButton* btnRemoveWish_ = nullptr;
    QComboBox* cboGroup_ = nullptr;
    QPushButton* btnJoinGroup_ = nullptr;
    QPushButton* btnLeaveGroup_ = nullptr;

    QListWidget* lstIssues_ = nullptr;
    QPushButton* btnSeatAuto_ = nullptr;
    QPushButton* btnSeatAfresh_ = nullptr;
    QComboBox* cboPrint_ = nullptr;
    QComboBox* cboChartPaper_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QPushButton* btnTour_ = nullptr;
    SeatingTour* tour_ = nullptr;
};
