/*
 * Runs the wording screen's edit panel: box 2 holds the wording, boxes 0 and 1 the left and right
 * footnotes. An event filter on each box and its viewport sends key and mouse releases to
 * cursorMoved, which shows the cursor line's stored bold and size in the font frame and selects a
 * tag under the cursor, turning the tag button into insert or delete. Boxes use newlines, stored
 * texts kCr; toBoxForm and boxTexts convert between them. begin() snapshots the texts when edit
 * mode starts, and ticking "Disable TAGS" swaps the tagged wording for its values, keeping the
 * tagged text to put back on untick.
 */
#include "screens/wording/wording_edit_widget.h"

#include "platform/num_text.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/diagnostics_tell.h"
#include "state/wording/wording_rules.h"
#include "typeset/typeset_engine.h"
#include "wording/tags.h"
#include "wording/wording_edit_rules.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Index i is size radio button i. cursorMoved matches the stored size by exact string, so an
// unlisted value shows as Normal Size (index 0).
const char* const kSizeFactors[4] = {"1.0", "1.5", "2.0", "2.5"};

// Stored texts break lines with kCr; boxTexts does the reverse replacement.
QString toBoxForm(const QString& text) {
    QString t = text;
    t.replace(kCr, QStringLiteral("\n"));
    return t;
}
} // namespace

WordingEditWidget::WordingEditWidget(DataModule& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("edit_panel"));
    frameTags_ = buildTagsFrame();
    frameFont_ = buildFontFrame();
    buildBoxes();
}

// Problems found while getting the value are told through dm_.ui, so each call may show a message.
QString WordingEditWidget::shownTagValue(const QString& code, const TagSources& sources) const {
    Diagnostics diagnostics;
    const QString value = Tag_ShownValue(code, sources, diagnostics);
    Diagnostics_Tell(dm_.ui, diagnostics);
    return value;
}

// The first entry is blank with empty data, meaning no tag chosen; a tag is listed only when its
// shown value is not blank after trimming.
void WordingEditWidget::fillTagList() {
    cboTags_->clear();
    cboTags_->addItem(QString(), QString());
    const TagSources sources = tagSources(dm_);
    for (const TagListEntry& e : Tag_List(dm_.eventType, dm_.wording.item))
        if (!shownTagValue(e.code, sources).trimmed().isEmpty())
            cboTags_->addItem(e.description, e.code);
}

void WordingEditWidget::setFootnoteBoxesShown(bool shown) {
    for (QWidget* w : footnoteBoxPanels_)
        w->setVisible(shown);
}

// The wording arrives as one text and is converted; the footnotes are line lists joined with
// newlines.
void WordingEditWidget::showTexts(const ShownWording& shown) {
    box(2)->setPlainText(toBoxForm(shown.boxText()));
    box(0)->setPlainText(shown.left.join(QLatin1Char('\n')));
    box(1)->setPlainText(shown.right.join(QLatin1Char('\n')));
}

// The tick is set silently so suppressTagsToggled does not run, which would substitute the tags
// and overwrite wordingBeforeSuppress_.
void WordingEditWidget::begin(bool nameCards) {
    nameCards_ = nameCards;
    const bool disabled = dm_.wording.tagsDisabled;
    // Tags once put out of use stay so for the visit.
    {
        const QSignalBlocker quiet(ckSuppressTags_); // showing the state is not a choice
        ckSuppressTags_->setChecked(disabled);
    }
    ckSuppressTags_->setEnabled(!disabled);
    cboTags_->setEnabled(!disabled);
    btnTag_->setEnabled(false);
    btnTag_->setText(QStringLiteral("Insert a Tag at Cursor"));
    // This snapshot is what placeCardFocusLost restores a box to.
    remembered_ = boxTexts();
    box(2)->setFocus();
    // Sets the font frame and the tag button for the wording box, where the focus now is.
    cursorMoved(2);
}

// Returns the stored form, kCr line breaks included; the boxes themselves keep their double
// quotes.
WordingBoxes WordingEditWidget::finish() const {
    // A double quote would break the files' quoted texts.
    WordingBoxes now = boxTexts();
    for (QString* t : {&now.wording, &now.left, &now.right})
        t->replace(QLatin1Char('"'), QLatin1Char('\''));
    return now;
}

// Only the check box changes: dm_.wording.tagsDisabled and the tag controls are left as they are,
// and the blocked signal keeps wordingBeforeSuppress_ from being written into the box.
void WordingEditWidget::tagsBackInUse() {
    {
        const QSignalBlocker quiet(ckSuppressTags_);
        ckSuppressTags_->setChecked(false);
    }
    ckSuppressTags_->setEnabled(true);
}

QGroupBox* WordingEditWidget::buildTagsFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Automatic Tags"), this);
    frame->setObjectName(QStringLiteral("frame_tags"));
    auto* v = new QVBoxLayout(frame);
    cboTags_ = new QComboBox(frame);
    cboTags_->setAccessibleName(QStringLiteral("Automatic tag"));
    cboTags_->setObjectName(QStringLiteral("cbo_tags"));
    auto* dataLabel = new QLabel(QStringLiteral("Your Data is:"), frame);
    lblTagValue_ = new QLabel(frame);
    lblTagValue_->setObjectName(QStringLiteral("lbl_tag_value"));
    lblTagValue_->setWordWrap(true);
    lblTagValue_->setFrameShape(QFrame::StyledPanel);
    btnTag_ = new QPushButton(QStringLiteral("Insert a Tag at Cursor"), frame);
    btnTag_->setObjectName(QStringLiteral("btn_tag"));
    btnTag_->setAutoDefault(false);
    btnTag_->setEnabled(false);
    ckSuppressTags_ = new QCheckBox(QStringLiteral("Disable TAGS"), frame);
    ckSuppressTags_->setObjectName(QStringLiteral("ck_suppress_tags"));
    v->addWidget(cboTags_);
    v->addWidget(dataLabel);
    v->addWidget(lblTagValue_);
    v->addWidget(btnTag_);
    v->addWidget(ckSuppressTags_);
    // activated fires only on a user's choice, so setCurrentIndex in cursorMoved does not reach
    // tagChosen.
    connect(cboTags_, &QComboBox::activated, this, &WordingEditWidget::tagChosen);
    connect(btnTag_, &QPushButton::clicked, this, &WordingEditWidget::tagButtonPressed);
    // Toggled, not clicked: a check given by assistive technology or the keyboard counts too.
    connect(ckSuppressTags_, &QCheckBox::toggled, this, &WordingEditWidget::suppressTagsToggled);
    return frame;
}

QGroupBox* WordingEditWidget::buildFontFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Font"), this);
    frame->setObjectName(QStringLiteral("frame_font"));
    auto* v = new QVBoxLayout(frame);
    lblFontLine_ = new QLabel(QStringLiteral("for Line #"), frame);
    lblFontLine_->setObjectName(QStringLiteral("lbl_font_line"));
    ckFontBold_ = new QCheckBox(QStringLiteral("Bold Face"), frame);
    ckFontBold_->setObjectName(QStringLiteral("ck_font_bold"));
    v->addWidget(lblFontLine_);
    v->addWidget(ckFontBold_);
    const char* captions[4] = {"Normal Size", "1.5 x Size", "2 x Size", "2.5 x Size"};
    auto* group = new QButtonGroup(frame);
    // Button ids 0 to 3 line up with kSizeFactors, so a radio's index is the size's index.
    for (int i = 0; i < 4; ++i) {
        optFontSize_[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        optFontSize_[i]->setObjectName(QStringLiteral("opt_font_size_%1").arg(i));
        group->addButton(optFontSize_[i], i);
        v->addWidget(optFontSize_[i]);
        // Checking one radio also unchecks another; only the one turned on writes the line's size.
        connect(optFontSize_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                lineSizeChosen(i);
        });
    }
    connect(ckFontBold_, &QCheckBox::toggled, this, &WordingEditWidget::lineBoldChosen);
    return frame;
}

// Box 2 goes on top with stretch 3; boxes 0 and 1 are reparented into the footnote panels side by
// side, with stretch 1.
void WordingEditWidget::buildBoxes() {
    QWidget* panel = this;
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(
        QStringLiteral("Click mouse to place cursor. Press mouse button and drag to highlight."),
        panel));
    for (int i = 0; i < 3; ++i) {
        auto* tb = new QTextEdit(panel);
        tb->setObjectName(QStringLiteral("tb_words_%1").arg(i));
        tb->setAcceptRichText(false);
        tb->setLineWrapMode(QTextEdit::NoWrap);
        // Mouse events arrive at a text edit's viewport, keys and focus at the edit itself, so
        // both are watched.
        tb->installEventFilter(this);
        tb->viewport()->installEventFilter(this);
        tbWords_[std::size_t(i)] = tb;
    }
    box(2)->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    v->addWidget(box(2), 3);
    auto* notes = new QHBoxLayout;
    const char* captions[2] = {"Left Footnote", "Right Footnote"};
    for (int s = 0; s < 2; ++s) {
        auto* w = new QWidget(panel);
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(new QLabel(QString::fromLatin1(captions[s]), w));
        box(s)->setParent(w);
        col->addWidget(box(s));
        notes->addWidget(w);
        footnoteBoxPanels_[std::size_t(s)] = w;
    }
    v->addLayout(notes, 1);
}

// Returned as wording, left, right, from boxes 2, 0 and 1, with newlines turned back into kCr.
WordingBoxes WordingEditWidget::boxTexts() const {
    const auto text = [this](int i) {
        QString t = box(i)->toPlainText();
        t.replace(QLatin1Char('\n'), kCr);
        return t;
    };
    return {text(2), text(0), text(1)};
}

// Anything other than a box or its viewport gives -1, which the filter passes on untouched.
int WordingEditWidget::boxIndex(QObject* watched) const {
    for (int i = 0; i < 3; ++i)
        if (watched == box(i) || watched == box(i)->viewport())
            return i;
    return -1;
}

void WordingEditWidget::cursorMoved(int index) {
    cursorBox_ = index;
    QTextEdit* tb = box(index);
    QTextCursor c = tb->textCursor();
    // The font frame applies only to the wording box, and only while dm_.wording.editMode is set.
    frameFont_->setVisible(index == 2 && dm_.wording.editMode);
    if (index == 2) {
        // Lines are counted from 1 by the cursor's block, the unit cursorLineSettings stores per
        // line.
        cursorLine_ = c.blockNumber() + 1;
        lblFontLine_->setText(QStringLiteral("for Wording Line ") + numText(qint64(cursorLine_)));
        const WordingLine& line = cursorLineSettings();
        int size = 0;
        for (int i = 0; i < 4; ++i)
            if (line.size == QLatin1String(kSizeFactors[i]))
                size = i;
        // Showing the line's settings is not a choice of the user's.
        const QSignalBlocker quietBold(ckFontBold_);
        // Only the radio being checked is blocked; the one it unchecks emits toggled(false), which
        // the lambda ignores.
        const QSignalBlocker quietSize(optFontSize_[std::size_t(size)]);
        ckFontBold_->setChecked(line.bold == QLatin1String("B"));
        optFontSize_[std::size_t(size)]->setChecked(true);
    }
    const QString text = tb->toPlainText();
    // A selection is tested at its start; one whose length differs from kTagLength counts as no
    // tag.
    const int at = c.hasSelection() ? c.selectionStart() : c.position();
    tagStart_ = tagAtCursor(text, at);
    if (c.hasSelection() && c.selectionEnd() - c.selectionStart() != kTagLength)
        tagStart_ = -1;
    if (tagStart_ >= 0 && !dm_.wording.tagsDisabled) {
        // Selecting the whole tag means the next release sees a kTagLength selection, so the tag
        // stays selected.
        c.setPosition(tagStart_);
        c.setPosition(tagStart_ + kTagLength, QTextCursor::KeepAnchor);
        tb->setTextCursor(c);
        // The three characters after the tag's first character; the combo is moved only when it
        // lists that code.
        const QString code = text.mid(tagStart_ + 1, 3);
        const int entry = cboTags_->findData(code);
        if (entry >= 0)
            cboTags_->setCurrentIndex(entry);
        lblTagValue_->setText(isKnownTagCode(code) ? shownTagValue(code, tagSources(dm_))
                                                   : QString());
        btnTag_->setText(QStringLiteral("Delete Tag at Cursor"));
        btnTag_->setEnabled(true);
        return;
    }
    // Also reached when a tag was found but tags are disabled, so no tag stays selected.
    tagStart_ = -1;
    const QString code = cboTags_->currentData().toString();
    btnTag_->setText(code.isEmpty()
                         ? QStringLiteral("Insert a Tag at Cursor")
                         : QStringLiteral("Insert [") + code + QStringLiteral("] at Cursor"));
    btnTag_->setEnabled(!code.isEmpty() && !dm_.wording.tagsDisabled);
}

// An empty code blanks the value label and disables the button; focus goes back to the last box
// except while the tour runs.
void WordingEditWidget::tagChosen(int index) {
    const QString code = cboTags_->itemData(index).toString();
    lblTagValue_->setText(code.isEmpty() ? QString() : shownTagValue(code, tagSources(dm_)));
    tagStart_ = -1;
    btnTag_->setText(code.isEmpty()
                         ? QStringLiteral("Insert a Tag at Cursor")
                         : QStringLiteral("Insert [") + code + QStringLiteral("] at Cursor"));
    btnTag_->setEnabled(!code.isEmpty());
    if (!dm_.shell.TourRunning)
        box(cursorBox_)->setFocus();
}

void WordingEditWidget::tagButtonPressed() {
    QTextEdit* tb = box(cursorBox_);
    QTextCursor c = tb->textCursor();
    if (tagStart_ >= 0) {
        c.setPosition(tagStart_);
        // The end is held within the text so a tag cut short at the end is still removed.
        c.setPosition(std::min(tagStart_ + kTagLength, int(tb->toPlainText().size())),
                      QTextCursor::KeepAnchor);
        c.removeSelectedText();
    } else {
        const QString code = cboTags_->currentData().toString();
        if (code.isEmpty())
            return;
        // The insert test sees the wording, plus both footnotes for items that need them; a
        // refused tag leaves the box unchanged.
        QStringList looked{boxTexts().wording};
        if (insertTestSeesFootnotes(dm_.wording.item))
            looked << boxTexts().left << boxTexts().right;
        if (!PersonalisingTag_MayInsert(dm_.ui, code, looked))
            return;
        // insertText replaces any selection with the bracketed code.
        c.insertText(QLatin1Char('[') + code + QLatin1Char(']'));
    }
    tb->setTextCursor(c);
    // Footnote boxes have their own change test when edit mode ends.
    if (cursorBox_ == 2)
        dm_.wording.edited = true;
    tagStart_ = -1;
    if (!dm_.shell.TourRunning)
        tb->setFocus();
    // Re-runs the cursor checks so the button and font frame match the new text.
    cursorMoved(cursorBox_);
}

// Ticked: the tagged wording is kept, personalising tags are counted before substitution, the
// wording box is filled with the substituted values, and a warning names each kind found. The
// footnote boxes are left tagged.
void WordingEditWidget::suppressTagsToggled(bool ticked) {
    WordingState& st = dm_.wording;
    if (ticked) {
        wordingBeforeSuppress_ = boxTexts().wording;
        st.tagsDisabled = true;
        cboTags_->setEnabled(false);
        btnTag_->setEnabled(false);
        const WordingLines lines = plainWordingLines(splitBoxLines(wordingBeforeSuppress_));
        const TagCheckResult found = personalisingTagCount(lines);
        Diagnostics diagnostics;
        const WordingLines values = Wording_Substitute(lines, 1, tagSources(dm_), diagnostics);
        Diagnostics_Tell(dm_.ui, diagnostics);
        box(2)->setPlainText(wordingTexts(values).join(QLatin1Char('\n')));
        if (found.personalised()) {
            QStringList text{QStringLiteral("Wording will no longer IMPORT:")};
            if (found.guestNameLines > 0)
                text << QStringLiteral("Guest's Name ([GRN] Tag Active)");
            if (found.individualNameLines > 0)
                text << QStringLiteral("Individual Names [GIN] Tag Active");
            if (found.tableLines > 0)
                text << QStringLiteral("Guest's Table Number ([GTN] Tag Active)");
            dm_.ui.message(text.join(kCr), QStringLiteral("WARNING > PERSONALIZED WORDING"),
                           MsgIcon::Exclamation);
        }
    } else {
        // Unticked: the tagged text kept when ticking is put back, so edits made while tags were
        // disabled are lost; cursorMoved then re-enables the tag button as needed.
        st.tagsDisabled = false;
        cboTags_->setEnabled(true);
        box(2)->setPlainText(toBoxForm(wordingBeforeSuppress_));
        cursorMoved(2);
    }
}

WordingLine& WordingEditWidget::cursorLineSettings() {
    WordingLines& settings = dm_.wording.shownSettings;
    const int index = std::clamp(cursorLine_, 1, kMaxWordingLines) - 1;
    while (settings.size() <= index)
        settings.push_back(WordingLine{});
    return settings[index];
}

void WordingEditWidget::lineBoldChosen(bool bold) {
    // cursorMoved reads "B" as bold; anything else shows unticked.
    cursorLineSettings().bold = bold ? QStringLiteral("B") : QStringLiteral("N");
}

void WordingEditWidget::lineSizeChosen(int index) {
    cursorLineSettings().size = QString::fromLatin1(kSizeFactors[std::clamp(index, 0, 3)]);
}

// When the box mixes name tags, it beeps, puts that box back to its text from begin() and tells
// why; otherwise nothing changes.
void WordingEditWidget::placeCardFocusLost(int index) {
    if (!placeCardBoxMixesNameTags(dm_.wording.item, dm_.wording.editMode,
                                   box(index)->toPlainText()))
        return;
    QApplication::beep();
    const QString before =
        index == 2 ? remembered_.wording : (index == 0 ? remembered_.left : remembered_.right);
    box(index)->setPlainText(toBoxForm(before));
    PlaceCardMixedTags_Tell(dm_.ui, nameCards_);
}

// Only the bracket keys are swallowed; every other event goes on to the box after these checks.
bool WordingEditWidget::eventFilter(QObject* watched, QEvent* event) {
    const int index = boxIndex(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Tags enter only through the tag button.
        if (text == QLatin1String("[") || text == QLatin1String("]"))
            return true;
        // The '&' is still typed; only the advice is held to once.
        if (text == QLatin1String("&") && !ampersandAdvised_) {
            ampersandAdvised_ = true;
            dm_.ui.message(
                QStringLiteral("Using an '&' in place of 'and' in a formal wording") + kCr +
                    QStringLiteral("is not a good idea. We suggest that you type 'and' instead.") +
                    kCr + kCr +
                    QStringLiteral("(This advice will not appear again during this typing "
                                   "session.)"),
                QStringLiteral("AMPERSAND NOT IN GOOD TASTE"), MsgIcon::Information);
        }
        break;
    }
    // Releases come after the box has moved its cursor, so cursorMoved sees the new position.
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        cursorMoved(index);
        break;
    // Only the edit itself, not its viewport, triggers the focus test.
    case QEvent::FocusOut:
        if (watched == box(index))
            placeCardFocusLost(index);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
