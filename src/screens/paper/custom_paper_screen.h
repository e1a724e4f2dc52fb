/*
 * Declares the custom paper editor window, a ChildWindow that owns a CustomPaperEditor and edits
 * the design through it. It also exposes one public method per control, so tests and the keyboard
 * can run the same actions that clicks do. The paper selector opens it with the current paper kind
 * and connects its saved() signal to the selector's customPaperSaved. The private build functions
 * assemble the panels. The refresh functions redraw the slots, the length boxes and the drawing
 * from the editor state.
 */
#pragma once

#include "screens/common/child_window.h"
#include "state/paper/custom_paper_editor.h"

#include <array>
#include <functional>

class DataModule;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

// The custom paper editor "frm_custom": up to four measured layouts of paper the
// catalogue does not know, saved as the event's custom paper.
class CustomPaperScreen : public ChildWindow {
    Q_OBJECT
public:
    // The opener is passed on to ChildWindow, and currentKind is the paper kind shown by the
    // selector when the editor is opened.
    CustomPaperScreen(DataModule& dm, const QString& currentKind, QWidget* opener);

    // Returns the editor itself rather than a copy, so callers can read and change the state
    // behind the controls.
    CustomPaperEditor& editor() { return editor_; }

    // What the controls run (for tests and the keyboard).
    void pressFunction(int index); // 0 New, 1 Load, 2 Exit, 3 Print Dimensions, 4 Save
    void chooseShape(int slot, int shape);
    void finishShapes();
    void selectSlot(int slot);
    void deleteSlot(int slot);
    void chooseItem(EditItem item);
    void chooseUnit(LengthUnit unit);
    void chooseStep(int index);
    // Box 0 to 3 picks the length box, and direction picks one of that box's two spin buttons in
    // spins_.
    void spin(int box, int direction); // boxes 0 left, 1 top, 2 width, 3 height
    void typeValue(int box, const QString& text);
    void pressRefresh();
    void chooseArtworkSource(int source); // 0 BMP, 1 WMF, 2 JPG, 3 Internal Stock
    void chooseArtworkRow(int row);
    // Index must lie from 0 to 3, because std::array's operator[] does no bounds check on boxes_.
    QLineEdit* box(int index) const { return boxes_[size_t(index)]; }
    QLineEdit* fileNameBox() const { return fileName_; }
    QLabel* drawing() const { return drawing_; }

signals:
    void saved();

protected:
    void showEvent(QShowEvent* event) override;
    bool aboutToClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QHBoxLayout* buildFunctionRow();
    QHBoxLayout* buildSlotRow();
    QHBoxLayout* buildEditingArea();
    void followCheck(QAbstractButton* button, std::function<void()> act);
    QGroupBox* buildShapePanel();
    QGroupBox* buildItemPanel();
    QHBoxLayout* buildItemButtons();
    void buildLengthBoxes(QVBoxLayout* l);
    QGroupBox* buildUnitPanel();
    QGroupBox* buildStockPanel();
    QGroupBox* buildArtworkPanel();
    void refresh();
    void refreshSlots();
    void refreshBoxes();
    void refreshDrawing();

    DataModule& dm_;
    CustomPaperEditor editor_;
    // Holds one shape entry per custom slot, and every slot starts at -1.
    std::array<int, kCustomSlotCount> shapes_{-1, -1, -1, -1};
    // Starts at slot 1, not 0.
    int shapeSlot_ = 1;
    // Starts at -1, outside the 0 to 3 range that chooseArtworkSource takes.
    int artworkSource_ = -1;
    QStringList artworkNames_;
    QVector<SourceDesign> internal_;
    bool refreshing_ = false;
    bool boxesTyped_ = false;

    std::array<QPushButton*, 5> function_{};
    QGroupBox* shapePanel_ = nullptr;
    std::array<QRadioButton*, kCustomSlotCount> shapeSlots_{};
    std::array<QLabel*, kCustomSlotCount> shapeLabels_{};
    std::array<QPushButton*, kShapeCount> shapeButtons_{};
    std::array<QToolButton*, kCustomSlotCount> slots_{};
    std::array<QPushButton*, 4> items_{};
    QGroupBox* itemPanel_ = nullptr;
    std::array<QLineEdit*, 4> boxes_{};
    std::array<QLabel*, 4> boxLabels_{};
    // Four pairs of buttons, one pair for each length box, matching the box and direction taken by
    // spin().
    std::array<std::array<QPushButton*, 2>, 4> spins_{};
    QPushButton* refresh_ = nullptr;
    QLabel* itemInfo_ = nullptr;
    std::array<QRadioButton*, 3> units_{};
    std::array<QRadioButton*, 3> steps_{};
    std::array<QRadioButton*, 3> stock_{};
    QLabel* orientation_ = nullptr;
    QCheckBox* holdAspect_ = nullptr;
    QGroupBox* artworkPanel_ = nullptr;
    std::array<QRadioButton*, 4> artworkSources_{};
    QListWidget* artworkList_ = nullptr;
    QLabel* drawing_ = nullptr;
    QLabel* pointer_ = nullptr;
    QLineEdit* fileName_ = nullptr;
};
