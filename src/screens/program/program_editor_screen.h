/*
 * Declares the program editor window, a ChildWindow that holds a ProgramSession and a usage-log
 * visit for as long as it lives, keeps the page being shown (starting at 1) and builds its
 * controls in three group boxes: cover, heading edit and layout. Control changes reach private
 * handlers such as coverChanged, headingEdited and itemsEdited. The ProgramPageWidget picture sits
 * inside a scroll area, and the window re-emits full-preview requests in the same shape the print
 * screen uses.
 */
#pragma once

#include "platform/canvas.h"
#include "screens/common/child_window.h"
#include "state/program/program_editor.h"
#include "state/usage_log.h"

#include <array>
#include <functional>

// Only forward declarations are needed here, because the members below hold these types by pointer
// or, for DataModule, by reference.
class DataModule;
class ProgramPageWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

// The program editor "frm_program": the cover's style, the inside pages' headings and
// items and their layout, each page fitted after every change and shown as it prints.
class ProgramEditorScreen : public ChildWindow {
    Q_OBJECT
public:
    ProgramEditorScreen(DataModule& dm, QWidget* opener);

    const ProgramSession& session() const { return session_; }
    int currentPage() const { return page_; }
    int selectedEntry() const;
    // Shows a page; an inside page that is already full says so unless told otherwise.
    void showPage(int page, bool tellIfFull = true);

signals:
    // The program printing screen asks for the full-screen preview of its sheet.
    void fullPreviewRequested(QSize sheetTwips, std::function<void(Canvas&, bool)> draw);

protected:
    void showEvent(QShowEvent* event) override;
    bool aboutToClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildCover();
    QGroupBox* buildEdit();
    QGroupBox* buildLayout();
    void fillCover();
    void coverChanged();
    void rebuildHeadings(int select);
    void entryChosen(int entry);
    void headingEdited();
    void itemsEdited();
    void subHeadToggled(bool on);
    void insertHeading(bool below);
    void deleteHeading();
    void moveHeading(int direction);
    void layoutToggled();
    void toggleFrames();
    void refit();
    void showPicture();
    void startFromExample();
    void printPressed();
    // Same signature as ProgramPageWidget::bandClicked, where layout is true for a right click.
    void bandClicked(int band, bool layout);
    ProgramPage& page();

    DataModule& dm_;
    ProgramSession session_;
    UsageLogVisit visit_;
    // Starts at 1 and is what currentPage() reports.
    int page_ = 1;
    bool filling_ = false;
    bool activated_ = false;
    bool visitEnded_ = false;

    // The pointer arrays are value-initialised to null and stay null until the build methods
    // create their widgets.
    std::array<QRadioButton*, 3> optPage_{};
    QGroupBox* frCover_ = nullptr;
    QGroupBox* frEdit_ = nullptr;
    QGroupBox* frLayout_ = nullptr;
    QComboBox* cboTitle_ = nullptr;
    QCheckBox* ckNames_ = nullptr;
    std::array<QRadioButton*, 3> optNameForm_{};
    QCheckBox* ckDate_ = nullptr;
    std::array<QRadioButton*, 2> optDateForm_{};
    QCheckBox* ckLocation_ = nullptr;

    QComboBox* cboHeadings_ = nullptr;
    QLineEdit* tbHeading_ = nullptr;
    QCheckBox* ckSubHead_ = nullptr;
    QPlainTextEdit* tbItems_ = nullptr;
    QPushButton* btnAbove_ = nullptr;
    QPushButton* btnBelow_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
    QPushButton* btnUp_ = nullptr;
    QPushButton* btnDown_ = nullptr;
    QPushButton* btnEdit_ = nullptr;

    std::array<QCheckBox*, 4> ckLayout_{};

    QComboBox* cboExample_ = nullptr;
    QPushButton* btnExample_ = nullptr;
    std::vector<ProgramExample> examples_;
    // Same signature as the draw callback that ProgramPageWidget::setArtwork takes: a canvas and a
    // page point.
    std::function<void(Canvas&, QPoint)> artwork_;

    QScrollArea* scroll_ = nullptr;
    ProgramPageWidget* picture_ = nullptr;
};
