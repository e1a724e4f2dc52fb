#pragma once

#include <functional>

#include "lists/list_kinds.h"
#include "screens/common/child_window.h"
#include "state/lists/list_print_session.h"

class CalibrationLine;
class DataModule;
class EnvelopeFeedPanel;
class PagePreviewWidget;
class PageZoomView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

// The list print screen "frm_printlist": the guest or mailing list, the place-card names
// list, envelopes and labels, and the three summary reports, with a page preview, a zoom
// view, page buttons and printing. The rules are ListPrintSession's.
class ListPrintScreen : public ChildWindow {
    Q_OBJECT
public:
    ListPrintScreen(DataModule& dm, ReportKind kind, QWidget* opener);

    const ListPrintSession& session() const { return session_; }
    // Where "Go to guest" of a run check takes the user: the guest list manager on that
    // guest, returning to the given window.
    void setGoToGuest(std::function<void(QWidget* returnTo, int guest)> open) {
        goToGuest_ = std::move(open);
    }

protected:
    void showEvent(QShowEvent* event) override;
    bool aboutToClose() override;

private:
    void buildControls();
    void buildPrintItemCombo(QVBoxLayout* side);
    void buildGuestFilterPanel(QVBoxLayout* side);
    void buildPrintOptionsPanel(QVBoxLayout* side);
    void buildEnvelopeLayoutPanel(QVBoxLayout* side);
    void buildStyleAndPageRows(QVBoxLayout* side);
    void buildActionButtons(QVBoxLayout* side);
    void buildStylePanel(QVBoxLayout* side);
    void addStyleChoices(QGridLayout* panel);
    void addLabelSheetChoice(QGridLayout* panel);
    void buildFeedPanel(QVBoxLayout* side);
    void buildPreview(QHBoxLayout* root);
    void showControlsForKind();
    void refresh();
    void showPage();
    void openZoom(QPointF at);
    void closeZoom();
    void printPressed();
    void setupPressed();
    void printItemChosen(int index);
    void showAdvisories();
    void showStylePanel();
    void updateEnvelopeControls();
    void testPrintPressed();
    void checkPressed();
    // The check of a personalised run (addressed envelopes, addressee labels); true when
    // printing may go on.
    bool confirmRun();
    void goToGuest(int guest);

    DataModule& dm_;
    ListPrintSession session_;
    bool activated_ = false;

    QComboBox* cboPrint_ = nullptr;
    QGroupBox* frmGuestList_ = nullptr;
    std::array<QRadioButton*, 3> optGuestList_{};
    std::array<QLabel*, 3> glCount_{};
    QGroupBox* frmPrintWhat_ = nullptr;
    std::array<QRadioButton*, 2> optPrintWhat_{};
    QCheckBox* ckPrintWhat_ = nullptr;
    QCheckBox* ckFillBlanks_ = nullptr; // the last sheet's empty labels
    QLabel* lblPrintCount_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QLabel* lblNotice_ = nullptr;
    QLabel* lblAdvisory_ = nullptr; // the chosen item's advisories
    QPushButton* btnPrev_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnSetup_ = nullptr;
    QPushButton* btnReturn_ = nullptr;
    QStackedWidget* previewBox_ = nullptr;
    PagePreviewWidget* preview_ = nullptr;
    PageZoomView* zoom_ = nullptr;

    // Envelopes and labels.
    QGroupBox* frmEnvLayout_ = nullptr;
    std::array<QRadioButton*, 4> optFrontFlap_{};
    QPushButton* btnStyle_ = nullptr;
    QLabel* lblStyle_ = nullptr;
    QGroupBox* stylePanel_ = nullptr;
    std::array<QRadioButton*, 3> optStyle_{};
    QLabel* lblTemplate_ = nullptr;
    QComboBox* cboLabel_ = nullptr;
    QLabel* lblLabelDesc_ = nullptr;
    QPushButton* btnTestPrint_ = nullptr;
    EnvelopeFeedPanel* feedPanel_ = nullptr;
    QPushButton* btnCheck_ = nullptr;
    CalibrationLine* calibration_ = nullptr;
    std::function<void(QWidget*, int)> goToGuest_;
    bool updating_ = false;
};
