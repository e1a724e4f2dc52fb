#pragma once

#include "screens/common/child_window.h"
#include "state/paper/paper_selector.h"

#include <array>
#include <QVector>

class DataModule;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The paper stock selector "get_papers": the ensemble's paper (a vendor's design, a
// printable design or the custom paper), a layout for each ensemble item and the Event
// Program's paper. OK writes the ensemble file; Cancel puts back what was there.
class PaperSelectorScreen : public ChildWindow {
    Q_OBJECT
public:
    PaperSelectorScreen(DataModule& dm, QWidget* opener);

    // Opens the selector unless the catalogue cannot be read (the application ends).
    static PaperSelectorScreen* openFor(DataModule& dm, QWidget* opener);

    PaperSelector& selector() { return selector_; }
    // Which panel shows: 0 sources, 1 items, 2 program; -1 none.
    int shownPanel() const;

    // The steps a user takes, as the controls run them (for tests and the keyboard).
    void pressVendors();
    void pressPrintable();
    // The vendors or the printable categories in the source list (button 0 or 1).
    void showSources(const QString& code, int button);
    void pressCustom();
    void pressEachPaper();
    void pressProgram();
    void chooseSourceRow(int row);
    void chooseDesignRow(int row);
    void pressItem(int item);
    void chooseLayout(int layout);
    void setNone(bool none);
    void pressOk();
    void pressCancel();

protected:
    void showEvent(QShowEvent* event) override;
    bool aboutToClose() override;

private:
    void buildControls();
    QVBoxLayout* buildStepColumn();
    QGroupBox* buildSourcePanel();
    QGroupBox* buildItemPanel();
    QGroupBox* buildProgramPanel();
    void showPanel(QGroupBox* panel, int button);
    void activated();
    void fillSourceList();
    void refreshDesign();
    void refreshItems();
    void refreshStar();
    void refreshProgram();
    void refreshLayoutPictures();
    void printSample();
    void printThumbnails();

    DataModule& dm_;
    PaperSelector selector_;
    bool loaded_ = false;
    bool finished_ = false;
    bool filling_ = false;
    int item_ = -1;
    QVector<int> listSources_; // catalogue index of each source list row

    std::array<QPushButton*, 5> doit_{};
    std::array<QLabel*, 5> star_{};
    QLabel* currentDesign_ = nullptr;
    QLabel* currentSource_ = nullptr;
    QLabel* vendorText_ = nullptr;
    QLabel* printableText_ = nullptr;
    QLabel* customText_ = nullptr;
    QLabel* vendorSummary_ = nullptr;
    QLabel* printableSummary_ = nullptr;

    QGroupBox* sourcePanel_ = nullptr;
    QLabel* sourceStep_ = nullptr;
    QComboBox* sources_ = nullptr;
    QLabel* contact_ = nullptr;
    QLabel* designStep_ = nullptr;
    QListWidget* designs_ = nullptr;
    QLabel* samplePicture_ = nullptr;
    QLabel* matching_ = nullptr;
    std::array<QLabel*, 6> layoutNames_{};
    QPushButton* btnSample_ = nullptr;
    QPushButton* btnThumbs_ = nullptr;

    QGroupBox* itemPanel_ = nullptr;
    std::array<QPushButton*, 10> itemButtons_{};
    std::array<QLabel*, 10> itemLabels_{};
    QCheckBox* none_ = nullptr;
    QLabel* pictureCaption_ = nullptr;
    QWidget* pictureRow_ = nullptr;
    QVector<QPushButton*> layoutPictures_;

    QGroupBox* programPanel_ = nullptr;
    std::array<QRadioButton*, 4> program_{};

    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};
