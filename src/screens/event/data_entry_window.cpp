/*
 * Base for the event data-entry screens. It holds the DataModule, titles the window with the event
 * name and sets its help context. The first show begins a usage-log visit. aboutToClose stores the
 * boxes through the subclass's store(), writes the event data and ends the visit, once only. Its
 * helpers make boxes that select all their text on focus, four-box frames over consecutive record
 * fields, guidance labels, and a two-column page. makeBoxesAndGuidance must run before the
 * subclass fills the page, and finishBoxesAndGuidance after it, since the latter relies on the
 * root layout the former installed.
 */
#include "screens/event/data_entry_window.h"

#include "event/event_data.h"
#include "platform/twips.h"
#include "screens/common/help_window.h"
#include "state/data_module.h"
#include "state/event/event_store.h"

#include <cmath>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

DataEntryWindow::DataEntryWindow(DataModule& dm, QWidget* opener, QString logLabel, int helpContext)
    : ChildWindow(opener), dm_(dm), logLabel_(std::move(logLabel)) {
    setWindowTitle(dm_.config.EventName);
    HelpWindow::setHelpContext(this, helpContext);
}

void DataEntryWindow::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // One visit per opening: coming back from the help window is not a new visit.
    if (!visitBegun_) {
        visitBegun_ = true;
        visit_ = UsageLog_Begin(dm_, logLabel_);
    }
}

// The saved_ guard makes storing, saving and ending the visit happen only on the first call;
// returning true means closing is never refused.
bool DataEntryWindow::aboutToClose() {
    if (!saved_) {
        saved_ = true;
        store();
        EventData_Put(dm_);
        UsageLog_End(dm_, visit_);
    }
    return true;
}

bool DataEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    // The event is not consumed; focus handling goes on as usual.
    return ChildWindow::eventFilter(watched, event);
}

QPushButton* DataEntryWindow::makeReturnButton() {
    auto* b = new QPushButton(QStringLiteral("Return to Ensemble"), this);
    b->setObjectName(QStringLiteral("btn_return"));
    b->setToolTip(
        QStringLiteral("Return to the Main Menu. Any changes you have made will be saved"));
    // Kept from becoming the default button, so Enter in a box does not close the screen.
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    connect(b, &QPushButton::clicked, this, &QWidget::close);
    return b;
}

QLineEdit* DataEntryWindow::makeEntry(const QString& name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Fields may be longer than a box allows by default when the file came from elsewhere.
    e->setMaxLength(std::max(e->maxLength(), int(text.size())));
    e->setText(text);
    // Shows the start of a text that is wider than its box.
    e->setCursorPosition(0);
    e->installEventFilter(this);
    return e;
}

// The window gets its size hint's height, and as width the larger of the hint and the minimum; a
// 620 px hint against a 700 px minimum gives 700.
void DataEntryWindow::fitToContent(int minWidthTwips) {
    const QSize hint = sizeHint();
    resize(std::max(hint.width(), twipsToPx(minWidthTwips)), hint.height());
}

int DataEntryWindow::twipsToPx(int twips) const {
    return DeviceResolution::of(*this).toPixelsX(Twips(twips));
}

QGroupBox* DataEntryWindow::makeFourBoxFrame(const QString& name, const QString& caption,
                                             const QString& boxPrefix,
                                             const QStringList& boxCaptions,
                                             EventField::Index first,
                                             std::array<QLineEdit*, 4>& boxes) {
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(name);
    auto* v = new QVBoxLayout(frame);
    v->setSpacing(1);
    for (int i = 0; i < 4; ++i) {
        // Box i shows field first + i and is named prefix_i, so prefix "t_IRA" from IR0 gives
        // t_IRA_0 to t_IRA_3 over IR0 to IR0 + 3.
        boxes[i] = makeEntry(QStringLiteral("%1_%2").arg(boxPrefix).arg(i),
                             dm_.event.fields[first + i], frame);
        // value(i) yields an empty caption when fewer than four are given.
        auto* cap = new QLabel(boxCaptions.value(i), frame);
        cap->setObjectName(QStringLiteral("lbl_%1_%2").arg(boxPrefix).arg(i));
        QFont f = cap->font();
        // Captions are 85% of the normal size, so 10 pt becomes 8.5 pt.
        f.setPointSizeF(f.pointSizeF() * 0.85);
        cap->setFont(f);
        cap->setBuddy(boxes[i]);
        v->addWidget(boxes[i]);
        v->addWidget(cap);
        // Spacing comes between box-and-caption pairs, not after the last.
        if (i < 3)
            v->addSpacing(5);
    }
    return frame;
}

std::array<QString, 4> DataEntryWindow::textsOf(const std::array<QLineEdit*, 4>& boxes) {
    // All four boxes must already have been created by makeFourBoxFrame.
    return {boxes[0]->text(), boxes[1]->text(), boxes[2]->text(), boxes[3]->text()};
}

QLabel* DataEntryWindow::makeNote(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

QLabel* DataEntryWindow::makeExample(const QStringList& lines, QWidget* parent) {
    auto* l = new QLabel(lines.join(u'\n'), parent);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    l->setIndent(24);
    // Plain text, so characters such as < and & in an example show as typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}

DataEntryWindow::BoxesAndGuidance DataEntryWindow::makeBoxesAndGuidance() {
    // Installs the window's root layout, so this must run once, before anything else sets a
    // layout.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    root->addLayout(columns, 1);

    BoxesAndGuidance page;
    page.boxes = new QVBoxLayout;
    // The boxes column and the guidance column share extra width 5:4.
    columns->addLayout(page.boxes, 5);
    page.guide = new QWidget(this);
    page.guide->setObjectName(QStringLiteral("guidance"));
    page.notes = new QVBoxLayout(page.guide);
    page.notes->setContentsMargins(0, 6, 0, 0);
    page.notes->setSpacing(3);
    columns->addWidget(page.guide, 4);
    return page;
}

void DataEntryWindow::finishBoxesAndGuidance(const BoxesAndGuidance& page) {
    page.boxes->addStretch(1);
    // Every line edit anywhere in the window gets the same 4200-twip minimum width.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setMinimumWidth(twipsToPx(4200));
    page.notes->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(makeReturnButton());
    // Relies on the root layout being the QVBoxLayout made in makeBoxesAndGuidance.
    static_cast<QVBoxLayout*>(layout())->addLayout(bottom);
    fitToContent(10500);
}
