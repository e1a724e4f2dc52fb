#pragma once

#include "platform/canvas.h"
#include "screens/common/child_window.h"
#include "state/program/program_print.h"

#include <array>
#include <functional>

class DataModule;
class ProgramSheetPreview;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;

// The program printing screen "frm_printprogram": the cover (front) or the inside pages
// (back) on the program paper's sheet, one program per attending guest.
class ProgramPrintScreen : public ChildWindow {
    Q_OBJECT
public:
    ProgramPrintScreen(DataModule& dm, QWidget* opener, int editorPage);

    int side() const { return session_.side; }
    const ProgramPrintSession& session() const { return session_; }
    // The sheet as the previews draw it: upright, without the printer's shift.
    void drawPreview(Canvas& canvas, bool frames) const;
    QSize sheetTwips() const;

signals:
    void fullPreviewRequested(QSize sheetTwips, std::function<void(Canvas&, bool)> draw);

protected:
    void showEvent(QShowEvent* event) override;
    bool aboutToClose() override;

private:
    QWidget* buildGuestCounts();
    QWidget* buildSideChoice();
    QWidget* buildPrintOptions();
    QLayout* buildPreviewBox();
    QLayout* buildPrintButtons();
    void chooseSide(int side);
    void showLabels();
    void updatePreview();

    DataModule& dm_;
    ProgramPrintSession session_;
    bool activated_ = false;
    bool visitEnded_ = false;

    QLabel* tote_ = nullptr;
    std::array<QLabel*, 6> info_{};
    std::array<QRadioButton*, 2> optSide_{};
    ProgramSheetPreview* preview_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnTest_ = nullptr;
};
