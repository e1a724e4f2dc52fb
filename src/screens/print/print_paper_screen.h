#pragma once

#include "print/feed.h"
#include "screens/common/child_window.h"
#include "state/print/print_paper.h"

#include <array>
#include <functional>

class CalibrationLine;
class DataModule;
class FeedDiagram;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SheetPreviewWidget;

// The print paper screen "frm_printpaper": how many papers and sheets the item needs,
// where the wording lands on the sheet, Feed Options, SmartPrint, a test print and the
// print itself.
class PrintPaperScreen : public ChildWindow {
    Q_OBJECT
public:
    PrintPaperScreen(DataModule& dm, QWidget* opener);

    static QString usageLogLabel(const QString& itemName) {
        return QStringLiteral("Printing: ") + itemName;
    }
    // The panel SmartPrint or Feed Options shows, for tests and the tour.
    QGroupBox* smartPrintPanel() const { return smartPrint_; }
    QGroupBox* feedPanel() const { return feedPanel_; }
    const PrintPaperSession& session() const { return session_; }
    SheetPreviewWidget* preview() const { return preview_; }
    // Opens the guest list manager on a guest (from 1), with the given screen to return
    // to: what "Go to guest" in the check before printing does. This screen closes first,
    // as its lists are built from the guest list that is about to change.
    void setGoToGuest(std::function<void(QWidget* returnTo, int guest)> open) {
        goToGuest_ = std::move(open);
    }

protected:
    void showEvent(QShowEvent* event) override;
    bool aboutToClose() override;

private:
    QGroupBox* buildCounts();
    QGroupBox* buildOptions();
    QWidget* buildSheetSwitches();
    void showSheetSwitches();
    QGroupBox* buildSmartPrint();
    QGroupBox* buildFeedPanel();
    void showCounts();
    void fillSmartPrintBoxes();
    void setSmartPrintMode(bool oneSheet);
    void printPressed();
    void testPrintPressed();
    void checkPressed();
    void goToGuest(int guest);
    void setupPressed();
    void calibrationPressed();
    void feedOptionsPressed();
    void feedOk(bool ok);
    void smartPrintOk(bool ok);
    void updateFeedDiagram();
    void setPrintable(bool printable);
    void updatePreview();
    FeedEvaluation currentFeed() const;
    void openFullPreview();

    DataModule& dm_;
    PrintPaperSession session_;
    bool printable_ = true;
    bool visitEnded_ = false;

    std::array<QLabel*, 7> tote_{};
    std::array<QLabel*, 6> info_{};
    QFrame* previewBox_ = nullptr;
    SheetPreviewWidget* preview_ = nullptr;
    SheetSpec previewSpec_;
    std::vector<TypesetLayout> previewCards_;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnTestPrint_ = nullptr;
    QPushButton* btnFeed_ = nullptr;
    QPushButton* btnSetup_ = nullptr;
    QPushButton* btnCalibrate_ = nullptr;
    CalibrationLine* calibration_ = nullptr;
    QPushButton* btnCheck_ = nullptr;
    QCheckBox* ckMarks_ = nullptr;
    QCheckBox* ckBothFaces_ = nullptr;
    QCheckBox* ckTableOrder_ = nullptr;
    std::function<void(QWidget*, int)> goToGuest_;

    QGroupBox* smartPrint_ = nullptr;
    QLabel* smartText_ = nullptr;
    QComboBox* startList_ = nullptr;
    std::array<QComboBox*, 10> boxes_{};
    std::array<QRadioButton*, 2> smartMode_{};

    QGroupBox* feedPanel_ = nullptr;
    std::array<QRadioButton*, 2> feedPosition_{};
    std::array<QRadioButton*, 2> feedSide_{};
    FeedDiagram* diagram_ = nullptr;
};
