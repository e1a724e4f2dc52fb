/*
 * Keeps up to kMaxNames (ten) individual names of one guest in an editable combo box, with Add New
 * and Delete buttons and a label that shows the chosen position. The owner fills the widget with
 * setNames and reads it back with names(). Typing in the box's edit line changes nothing until
 * Enter, which replaces the chosen entry and moves the typed name to the end. Add New and Delete
 * change the list and emit storeRequested so the owner stores it at once. updateButtons keeps
 * Delete off on an empty list and Add New off at ten names.
 */
#include "screens/guests/individual_names_widget.h"

#include "guests/guest_manager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the box, buttons and label in a grid and wires them, then calls setNames({}) so the
// widget starts empty, with Delete off, Add New on and the label showing position 0 of 0.
IndividualNamesWidget::IndividualNamesWidget(QWidget* parent)
    : QGroupBox(QStringLiteral("Individual Names for Place Cards"), parent) {
    setObjectName(QStringLiteral("frm_indvnames"));
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("cbo_indvnames"));
    box_->setAccessibleName(QStringLiteral("Individual names"));
    box_->setEditable(true);
    // Enter is handled here; Qt's own insertion, duplicate matching and completion
    // would each change which entry the typed name replaces.
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setDuplicatesEnabled(true);
    box_->setCompleter(nullptr);
    // The drop-down can show all ten names without scrolling.
    box_->setMaxVisibleItems(kMaxNames);
    box_->setToolTip(QStringLiteral("One name per person attending, for Name Place Cards"));
    addNew_ = new QPushButton(QStringLiteral("Add New"), this);
    addNew_->setObjectName(QStringLiteral("cmd_indvnames_0"));
    addNew_->setAutoDefault(false);
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    delete_->setObjectName(QStringLiteral("cmd_indvnames_1"));
    delete_->setAutoDefault(false);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("lbl_indvnames"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(box_, 0, 0, 1, 2);
    grid->addWidget(addNew_, 1, 0);
    grid->addWidget(delete_, 1, 1);
    grid->addWidget(label_, 2, 0, 1, 2);

    // An edit only marks the text as pending, because names() reads the item texts and a typed
    // name counts only once Enter adds it.
    connect(box_->lineEdit(), &QLineEdit::textEdited, this,
            [this] { label_->setText(QStringLiteral("Press ENTER to confirm!")); });
    connect(box_->lineEdit(), &QLineEdit::returnPressed, this,
            &IndividualNamesWidget::enterPressed);
    connect(box_, &QComboBox::activated, this, [this] { showPosition(); });
    connect(addNew_, &QPushButton::clicked, this, &IndividualNamesWidget::addNew);
    connect(delete_, &QPushButton::clicked, this, &IndividualNamesWidget::deleteChosen);
    setNames({});
}

void IndividualNamesWidget::setNames(const QStringList& names) {
    box_->clear();
    // Names past the tenth are dropped.
    box_->addItems(names.mid(0, kMaxNames));
    box_->setCurrentIndex(box_->count() > 0 ? 0 : -1);
    // With no entries the edit line is blanked too, so text from the previous guest does not stay
    // shown.
    if (box_->count() == 0)
        box_->clearEditText();
    updateButtons();
    showPosition();
}

QStringList IndividualNamesWidget::names() const {
    QStringList out;
    for (int i = 0; i < box_->count(); ++i)
        out << box_->itemText(i);
    return out;
}

void IndividualNamesWidget::setNameAt(int index, const QString& name) {
    box_->setItemText(index, name);
}

void IndividualNamesWidget::setLabel(const QString& text) {
    label_->setText(text);
}

void IndividualNamesWidget::updateButtons() {
    delete_->setEnabled(box_->count() > 0);
    addNew_->setEnabled(box_->count() < kMaxNames);
}

void IndividualNamesWidget::showPosition() {
    // The position is counted from 1: the second of three names gives (2, 3), and no choice gives
    // (0, count).
    label_->setText(indvNamesLabel(box_->currentIndex() + 1, box_->count()));
}

// Example: with names A, B, C and B chosen, typing D and pressing Enter removes B and appends D,
// leaving A, C, D with D chosen at position 3 of 3. Unlike Add New and Delete, this emits no
// storeRequested.
void IndividualNamesWidget::enterPressed() {
    const QString typed = box_->currentText();
    // The typed name takes the place of the chosen entry and goes to the end.
    if (box_->count() > 0 && box_->currentIndex() >= 0)
        box_->removeItem(box_->currentIndex());
    // This is reached only when nothing was chosen and ten names are already held; the typed name
    // is then dropped.
    if (box_->count() >= kMaxNames)
        return;
    box_->addItem(typed);
    box_->setCurrentIndex(box_->count() - 1);
    updateButtons();
    showPosition();
}

// The placeholder is selected in full so that typing overwrites it, and Enter then replaces it
// through enterPressed. storeRequested fires before any name is typed, so the owner stores a list
// that holds the placeholder text.
void IndividualNamesWidget::addNew() {
    if (box_->count() >= kMaxNames)
        return;
    box_->addItem(QStringLiteral("type new name"));
    box_->setCurrentIndex(box_->count() - 1);
    box_->setFocus();
    box_->lineEdit()->selectAll();
    updateButtons();
    label_->setText(QStringLiteral("Overtype to edit new name!"));
    emit storeRequested();
}

void IndividualNamesWidget::deleteChosen() {
    if (box_->currentIndex() >= 0)
        box_->removeItem(box_->currentIndex());
    // The edit line is blanked so the deleted name does not linger when the list becomes empty;
    // otherwise the first remaining name is chosen.
    box_->clearEditText();
    box_->setCurrentIndex(box_->count() > 0 ? 0 : -1);
    updateButtons();
    showPosition();
    emit storeRequested();
}
