#pragma once

#include "state/wording/wording_session.h"

#include <array>
#include <QWidget>

class DataModule;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The wording screen's edit mode: the wording box and the two footnote boxes with their
// key rules, the "Automatic Tags" frame and the per-line "Font" frame. The two frames
// belong to this panel but the screen places them in its own column.
class WordingEditWidget : public QWidget {
    Q_OBJECT
public:
    WordingEditWidget(DataModule& dm, QWidget* parent = nullptr);

    QGroupBox* tagsFrame() const { return frameTags_; }
    QGroupBox* fontFrame() const { return frameFont_; }

    // The tags offered for the current item: those that have a value.
    // A tag's value as the screen shows it; an unknown code is told.
    QString shownTagValue(const QString& code, const TagSources& sources) const;
    void fillTagList();
    void setFootnoteBoxesShown(bool shown);
    // The boxes show the composed wording (with its tags, in edit mode).
    void showTexts(const ShownWording& shown);
    // Edit mode begins: the texts are remembered and the cursor goes to the wording.
    void begin(bool nameCards);
    // Edit mode ends: the boxes' texts as they are to be kept.
    WordingBoxes finish() const;
    const WordingBoxes& remembered() const { return remembered_; }
    // Browsing to another wording clears and enables "Disable TAGS".
    void tagsBackInUse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* buildTagsFrame();
    QGroupBox* buildFontFrame();
    void buildBoxes();
    WordingBoxes boxTexts() const;
    QTextEdit* box(int index) const { return tbWords_[std::size_t(index)]; }
    int boxIndex(QObject* watched) const;
    void cursorMoved(int boxIndex);
    void tagChosen(int index);
    void tagButtonPressed();
    void suppressTagsToggled(bool ticked);
    void lineBoldChosen(bool bold);
    void lineSizeChosen(int index);
    WordingLine& cursorLineSettings();
    void placeCardFocusLost(int boxIndex);

    DataModule& dm_;
    bool ampersandAdvised_ = false; // once per visit of the screen
    bool nameCards_ = false;        // place cards: the name-card option is ticked
    int cursorBox_ = 2;             // the box that last held the cursor
    int cursorLine_ = 1;
    int tagStart_ = -1; // the tag selected at the cursor, or -1
    WordingBoxes remembered_;
    QString wordingBeforeSuppress_;

    QGroupBox* frameTags_ = nullptr;
    QGroupBox* frameFont_ = nullptr;
    std::array<QTextEdit*, 3> tbWords_{};
    std::array<QWidget*, 2> footnoteBoxPanels_{};
    std::array<QRadioButton*, 4> optFontSize_{};
    QComboBox* cboTags_ = nullptr;
    QLabel* lblTagValue_ = nullptr;
    QLabel* lblFontLine_ = nullptr;
    QPushButton* btnTag_ = nullptr;
    QCheckBox* ckSuppressTags_ = nullptr;
    QCheckBox* ckFontBold_ = nullptr;
};
