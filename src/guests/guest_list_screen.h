#pragma once

#include "shell/child_window.h"
#include "shell/usage_log.h"

#include <array>

class DataModule;
class IndividualNamesWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The guest list manager "guest_list": the current event's guest (or mailing) list,
// one guest at a time, edited in the shared list in place and sorted and saved when
// the screen closes.
class GuestListScreen : public ChildWindow {
    Q_OBJECT
public:
    GuestListScreen(DataModule& dm, QWidget* opener);
    ~GuestListScreen() override;

    // The steps the buttons share.
    void GuestRecord_Store();
    void GuestRecord_Show();
    void Status_Counts();
    void Totals_Show();

    enum class Move { First, Previous, Next, Last };
    void add();
    void move(Move where);
    void goTo();
    void deleteGuest();
    void sort();

protected:
    bool aboutToClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void adaptToEventType();
    void load();
    bool nameChecksPass();
    void attendingChanged(int box);
    void statusClicked(int index);
    void friendOfClicked();
    void resetForOnlyGuest();
    void keepOneGuest();

    DataModule& dm_;
    UsageLogVisit visit_;
    bool loading_ = false;            // the screen is being filled from a record
    bool quoteTypedShown_ = false;    // since the screen opened
    bool quoteReplacedShown_ = false; // likewise
    int selectedStatus_ = 0;
    int selectedFriendOf_ = 0;

    std::array<QLineEdit*, 11> tbInvite_{};
    std::array<QRadioButton*, 4> optInvite_{};
    std::array<QCheckBox*, 2> ckFriendOf_{};
    std::array<QLabel*, 7> lbStatus_{};
    std::array<QLabel*, 2> lbFriendOf_{};
    QCheckBox* ckMbr_ = nullptr;
    QCheckBox* ckRespRcvd_ = nullptr;
    QCheckBox* ckGift_ = nullptr;
    QCheckBox* ckThank_ = nullptr;
    QGroupBox* pRecord_ = nullptr;
    QGroupBox* frmName_ = nullptr;
    QGroupBox* frmFriendOf_ = nullptr;
    QGroupBox* panelAfter_ = nullptr;
    QGroupBox* fTotals_ = nullptr;
    QLabel* lToteWed_ = nullptr;
    QLabel* lToteRec_ = nullptr;
    QLabel* lSubtoteEvent_ = nullptr;
    QLabel* lSubtoteRec_ = nullptr;
    IndividualNamesWidget* indvNames_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
    std::array<QPushButton*, 5> btnRec_{};
    QPushButton* btnSort_ = nullptr;
    QPushButton* btnReturn_ = nullptr;
};
