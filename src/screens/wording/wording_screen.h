#pragma once

#include "screens/common/child_window.h"
#include "state/wording/wording_browser.h"
#include "state/wording/wording_session.h"

#include <array>
#include <functional>
#include <optional>
#include <QColor>
#include <QFont>

class DataModule;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class WordingCardWidget;
class WordingEditWidget;
class WordingPreviewWidget;

// The wording screen "frm_paper": the current item's typeset wording on its paper's
// wording area; browsing library wordings, add-ins and footnotes; editing with tags;
// the ensemble's lettering font and the typesetting mode; print or return.
class WordingScreen : public ChildWindow {
    Q_OBJECT
public:
    WordingScreen(DataModule& dm, QWidget* opener);

    // Opens the screen for the current item in place of the opener; nothing when a
    // library ended the application.
    static WordingScreen* openFor(DataModule& dm, QWidget* opener);
    // The load and activation: libraries, wording file, choices, pictures, preview.
    bool start();

    // The system dialogs, replaceable so that a test can answer them.
    std::function<std::optional<QFont>(const QFont& initial)> chooseFont;
    std::function<std::optional<QColor>(const QColor& initial)> chooseColor;

    WordingPreviewWidget* preview() const { return preview_; }
    bool editMode() const;

protected:
    bool aboutToClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The wording is saved and checked: the print paper screen takes over.
    void printRequested();

private:
    // Building, split by panel.
    void buildControls();
    QWidget* buildLeftPanel();
    QWidget* buildPreviewPanel();
    QGroupBox* buildWordingsFrame();
    QGroupBox* buildAddInFrame();
    QGroupBox* buildFootnotesFrame();
    QGroupBox* buildRespondFrame();

    void setUpItem();
    void showItemFrames();
    void loadPictures();
    // Set_Wording, the typesetting and every label that follows from them.
    void showWording();
    void retypeset();
    void placeOnCard();
    void refreshControls();
    void scrollPreview(Qt::Alignment where);
    void applyScroll();

    // Browsing.
    void wordingStep(int delta);
    void addInStep(int delta);
    void footnoteStep(int side, int delta);
    void nameCardsToggled(bool ticked);
    void typesetOptionChosen(int index);
    void respondOptionChosen(int index);

    // Edit mode.
    void modeButtonPressed();
    void enterEditMode();
    void leaveEditMode();

    // Leaving.
    void fontButtonPressed();
    void returnPressed();
    void printPressed();

    DataModule& dm_;
    WordingBrowser browser_{dm_};
    Qt::Alignment scrollTo_ = Qt::AlignCenter; // the part of the preview kept in view

    QGroupBox* frameWordings_ = nullptr;
    QGroupBox* frameAddIn_ = nullptr;
    QGroupBox* frameFootnotes_ = nullptr;
    QGroupBox* frameTags_ = nullptr;
    QGroupBox* frameFont_ = nullptr;
    QGroupBox* frameRespond_ = nullptr;
    std::array<QPushButton*, 2> btnWording_{};
    std::array<QPushButton*, 2> btnAddIn_{};
    std::array<QPushButton*, 4> btnFootnote_{};
    std::array<QRadioButton*, 2> optTypeset_{};
    std::array<QRadioButton*, 3> optRespond_{};
    std::array<QLabel*, 2> lblFootnote_{};
    QLabel* lblWordingCount_ = nullptr;
    QLabel* lblAddInCount_ = nullptr;
    QLabel* lblProcessing_ = nullptr;
    QCheckBox* ckNameCards_ = nullptr;
    QLabel* lblNameCards_ = nullptr;
    QPushButton* btnFont_ = nullptr;
    QPushButton* btnEditPreview_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnReturn_ = nullptr;
    QScrollArea* picBox_ = nullptr;
    WordingCardWidget* card_ = nullptr;
    WordingPreviewWidget* preview_ = nullptr;
    WordingEditWidget* editPanel_ = nullptr;
};
