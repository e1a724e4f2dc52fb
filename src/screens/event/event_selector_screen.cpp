/*
 * Lets the user pick an event type, name it and choose which event's guest list it will use.
 * openFor loads an EventSelector and builds the window only when that load succeeds. After that,
 * list and combo clicks go to the selector, and its count and action texts are shown back. Done
 * hands the typed name to EventSelector_Done and reports each step in a status line. Every close,
 * whether Done, Cancel, Escape or the window manager, ends in aboutToClose. There the selector is
 * cancelled unless Done finished, and the window position is saved in twips.
 */
#include "screens/event/event_selector_screen.h"

#include "platform/help_file.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "state/data_module.h"
#include "state/event/event_selector_procedures.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* textLabel(const QString& text, QWidget* parent, bool wrap = true) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* l = textLabel(text, parent, false);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

EventSelectorScreen* EventSelectorScreen::openFor(DataModule& dm, QWidget* opener) {
    // An empty optional means the event types could not be used; no window is created and the
    // caller gets nullptr.
    std::optional<EventSelector> selector = EventSelector_Load(dm);
    if (!selector)
        return nullptr;
    auto* screen = new EventSelectorScreen(dm, opener, std::move(*selector));
    screen->open();
    return screen;
}

EventSelectorScreen::EventSelectorScreen(DataModule& dm, QWidget* opener, EventSelector selector)
    : ChildWindow(opener), dm_(dm), selector_(std::move(selector)) {
    setObjectName(QStringLiteral("event_selector"));
    setWindowTitle(QStringLiteral("Event Selector"));
    // No close box: the way out is Done or Cancel (a close request from the window
    // manager still counts as Cancel).
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    HelpWindow::setHelpContext(this, HelpContext::EventSelector);
    buildControls();

    // Both lists are filled before the signals are connected at 126. Filling the empty combo makes
    // its first entry current, and that change must not reach sourceChosen.
    lbEventType_->addItems(selector_->typeNames());
    // Every type's whole name shows, without a scroll bar.
    lbEventType_->setMinimumWidth(
        std::max(lbEventType_->minimumWidth(),
                 lbEventType_->sizeHintForColumn(0) + 2 * lbEventType_->frameWidth() + 8));
    cboEventList_->addItems(selector_->sourceNames());
    connect(lbEventType_, &QListWidget::currentRowChanged, this, &EventSelectorScreen::typeChosen);
    connect(cboEventList_, &QComboBox::currentIndexChanged, this,
            &EventSelectorScreen::sourceChosen);
    // If the row changes, the signal connected above runs typeChosen from here.
    lbEventType_->setCurrentRow(selector_->chosenType());
    // The row may already be current (the first), which reports no change.
    typeChosen(selector_->chosenType());
    lbEventType_->setFocus();
    // The size is fixed after layout, so the window cannot be resized. The status line at the
    // bottom keeps its room for this reason.
    adjustSize();
    setFixedSize(sizeHint());
}

// The type column and the right-hand column share the width in a 2:3 ratio.
void EventSelectorScreen::buildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    root->addLayout(columns, 1);
    columns->addLayout(buildTypeColumn(), 2);
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 3);
    buildNameRows(right);
    buildGuestListRows(right);
    buildStatusAndButtons(root);

    // Tab goes from the type list to the name, then the guest-list source, then Done, then Cancel.
    setTabOrder(lbEventType_, txtEventName_);
    setTabOrder(txtEventName_, cboEventList_);
    setTabOrder(cboEventList_, btnDone_);
    setTabOrder(btnDone_, btnCancel_);
}

QVBoxLayout* EventSelectorScreen::buildTypeColumn() {
    auto* left = new QVBoxLayout;
    QLabel* typeCaption = heading(QStringLiteral("Select the type of Event . . ."), this);
    left->addWidget(typeCaption);
    lbEventType_ = new QListWidget(this);
    lbEventType_->setObjectName(QStringLiteral("lb_event_type"));
    lbEventType_->setToolTip(
        QStringLiteral("Every event has its own set of wordings and paper ensemble buttons."));
    // The 3200-twip minimum is turned into pixels for this screen's resolution. The constructor
    // may widen it further to fit the longest type name.
    lbEventType_->setMinimumWidth(DeviceResolution::of(*this).toPixelsX(Twips(3200)));
    typeCaption->setBuddy(lbEventType_);
    // The caption text doubles as the name given to assistive tools.
    lbEventType_->setAccessibleName(typeCaption->text());
    left->addWidget(lbEventType_, 1);
    return left;
}

void EventSelectorScreen::buildNameRows(QVBoxLayout* right) {
    QLabel* nameCaption = heading(QStringLiteral("Enter or chage the Event Name . . ."), this);
    right->addWidget(nameCaption);
    txtEventName_ = new QLineEdit(this);
    txtEventName_->setObjectName(QStringLiteral("txt_event_name"));
    nameCaption->setBuddy(txtEventName_);
    txtEventName_->setAccessibleName(nameCaption->text());
    right->addWidget(txtEventName_);
    QLabel* example = textLabel(QStringLiteral("Example: Janet's Wedding June 98"), this);
    QFont italic = example->font();
    italic.setItalic(true);
    example->setFont(italic);
    right->addWidget(example);
    right->addSpacing(10);
}

void EventSelectorScreen::buildGuestListRows(QVBoxLayout* right) {
    // What the choices are, above the list they refer to as "below".
    auto* choices = new QVBoxLayout;
    choices->setSpacing(2);
    choices->addWidget(textLabel(QStringLiteral("You can:"), this));
    // Each choice is its own indented label, so a wrapped line stays inside its indent.
    for (const char* line :
         {"1. use the existing Guest List for the selected Event or,",
          "2. copy the Names/Addresses from any Guest List (pull down list below) from any "
          "event into the event you want to work or,",
          "3. clear the Guest List and start fresh."}) {
        QLabel* l = textLabel(QString::fromLatin1(line), this);
        l->setIndent(12);
        choices->addWidget(l);
    }
    right->addLayout(choices);
    right->addSpacing(10);
    QLabel* sourceCaption = heading(QStringLiteral("Use Guest List From . . . "), this);
    right->addWidget(sourceCaption);
    cboEventList_ = new QComboBox(this);
    cboEventList_->setObjectName(QStringLiteral("cbo_event_list"));
    sourceCaption->setBuddy(cboEventList_);
    // The caption ends in a space, which is trimmed off for the accessible name.
    cboEventList_->setAccessibleName(sourceCaption->text().trimmed());
    right->addWidget(cboEventList_);
    lblCount_ = textLabel(QString(), this);
    lblCount_->setObjectName(QStringLiteral("lbl_gl_count"));
    right->addWidget(lblCount_);
    right->addSpacing(10);
    right->addWidget(textLabel(QStringLiteral("When you press the DONE button . . ."), this));
    lblInfo_ = textLabel(QString(), this);
    lblInfo_->setObjectName(QStringLiteral("lbl_gl_info"));
    lblInfo_->setFrameShape(QFrame::StyledPanel);
    lblInfo_->setMargin(4);
    QFont bold = lblInfo_->font();
    bold.setBold(true);
    lblInfo_->setFont(bold);
    right->addWidget(lblInfo_);
    right->addStretch(1);
}

void EventSelectorScreen::buildStatusAndButtons(QVBoxLayout* root) {
    // The step under way while Done works; hidden otherwise.
    lblStatus_ = textLabel(QString(), this, false);
    lblStatus_->setObjectName(QStringLiteral("lbl_status"));
    lblStatus_->setAlignment(Qt::AlignCenter);
    // Its room is kept, so that showing it does not squeeze the fixed-size window.
    QSizePolicy keepRoom = lblStatus_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    lblStatus_->setSizePolicy(keepRoom);
    lblStatus_->hide();
    root->addWidget(lblStatus_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnDone_ = makeButton(QStringLiteral("btn_event_done_0"), QStringLiteral("&Done"), this);
    btnDone_->setToolTip(QStringLiteral("Saves your changes and activates the paper selector."));
    btnCancel_ = makeButton(QStringLiteral("btn_event_done_1"), QStringLiteral("&Cancel"), this);
    btnCancel_->setToolTip(
        QStringLiteral("Returns you to the Main Screen and ignores any changes you made."));
    // Both buttons get the same minimum size, with the width given in twips.
    for (QPushButton* b : {btnDone_, btnCancel_}) {
        b->setMinimumHeight(30);
        b->setMinimumWidth(DeviceResolution::of(*this).toPixelsX(Twips(1300)));
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(btnDone_, &QPushButton::clicked, this, &EventSelectorScreen::done);
    // Cancel only closes the window. Because switched_ is still false, aboutToClose then runs
    // EventSelector_Cancel.
    connect(btnCancel_, &QPushButton::clicked, this, &QWidget::close);
}

// A row of -1, which a list reports when nothing is current, or any row past the selector's
// events, is ignored.
void EventSelectorScreen::typeChosen(int row) {
    if (row < 0 || row >= selector_->events().size())
        return;
    selector_->chooseType(row);
    {
        const QSignalBlocker block(cboEventList_);
        cboEventList_->setCurrentIndex(row);
    }
    txtEventName_->setText(selector_->chosen().eventName);
    // The cursor goes back to the start so that a long name shows its beginning.
    txtEventName_->setCursorPosition(0);
    showChoice();
}

void EventSelectorScreen::sourceChosen(int index) {
    selector_->chooseSource(index);
    showChoice();
}

// Both texts come from the selector, so they are read again after every type or source change.
void EventSelectorScreen::showChoice() {
    lblCount_->setText(selector_->countText());
    lblInfo_->setText(selector_->actionText());
}

// Done runs without going back to the event loop. repaint paints at once, so each step shows while
// the next one runs.
void EventSelectorScreen::showStatus(const QString& text) {
    lblStatus_->setText(text);
    lblStatus_->show();
    lblStatus_->repaint();
}

// The typed name is read only here, so edits in the box reach the selector only through Done.
// Status text shows only while EventSelector_Done runs.
void EventSelectorScreen::done() {
    const SelectorDone outcome = EventSelector_Done(dm_, *selector_, txtEventName_->text(),
                                                    [this](const QString& s) { showStatus(s); });
    // Its room is kept, so that showing it does not squeeze the fixed-size window.
    QSizePolicy keepRoom = lblStatus_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    lblStatus_->setSizePolicy(keepRoom);
    lblStatus_->hide();
    // StayOpen leaves the window up, unless the application is shutting down. In that case it
    // closes anyway.
    if (outcome == SelectorDone::StayOpen && !dm_.ui.terminated())
        return;
    // This marks that Done finished, so aboutToClose does not also cancel.
    switched_ = true;
    close();
}

bool EventSelectorScreen::aboutToClose() {
    // During shutdown the window closes without cancelling and without saving its position.
    if (dm_.ui.terminated())
        return true;
    if (!switched_)
        EventSelector_Cancel(dm_);
    // The position is stored in twips, turned from pixels at this screen's resolution.
    const DeviceResolution resolution = DeviceResolution::of(*this);
    EventSelector_Close(
        dm_, QPoint(resolution.fromPixelsX(x()).count(), resolution.fromPixelsY(y()).count()));
    return true;
}

// Escape takes the same path as Cancel.
void EventSelectorScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ChildWindow::keyPressEvent(event);
}
