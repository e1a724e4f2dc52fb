/*
 * Shows and edits the event's date and times. A DateTimeEntry, built from the event record, the
 * event type and the event name, holds all the state and rules; this screen only displays it and
 * forwards input to it. buildControls lays out a calendar, a clock with hour and minute arrows,
 * AM/PM and minute-step choices, and three mode panels. Every control handler calls an entry
 * method through change(), which then runs refresh(). refresh() copies the entry's captions,
 * visibility, date, time and summaries back into the widgets, so the widgets always show what the
 * entry holds. The constructor opens the entry with today's date and warns when open() reports
 * that the date was reset.
 */
#include "screens/event/date_time_screen.h"

#include "platform/clock.h"
#include "platform/help_file.h"
#include "platform/ui.h"
#include "state/data_module.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

DateTimeScreen::DateTimeScreen(DataModule& dm, QWidget* opener)
    : DataEntryWindow(dm, opener, usageLogLabel(), HelpContext::DateTime),
      entry_(std::make_unique<DateTimeEntry>(dm.event, dm.eventType, dm.config.EventName)) {
    setObjectName(QStringLiteral("data_dtg"));
    // The controls must exist before open() and refresh(), which fill them.
    buildControls();
    // open() returning true means the entry reset the date, and the user is told so before the
    // first refresh.
    if (entry_->open(dm_.clock.today()))
        dm_.ui.message(DateTimeEntry::resetDateMessage(), DateTimeEntry::resetDateTitle(),
                       MsgIcon::Exclamation, MsgButtons::Ok);
    refresh();
    // Minimum width of 9375 twips.
    fitToContent(9375);
}

DateTimeScreen::~DateTimeScreen() = default;

// Each user action runs here: the entry changes first, then the widgets are refreshed from it,
// then dm_.ui.pump() is called.
template <typename F> void DateTimeScreen::change(F&& f) {
    f();
    refresh();
    dm_.ui.pump();
}

// Builds a column with the caption on top and an up and a down button below it, handing the two
// buttons back through up and down. It parents to frameTime_, so frameTime_ must already exist.
QWidget* DateTimeScreen::buildArrows(const QString& name, const QString& caption, QToolButton** up,
                                     QToolButton** down) {
    auto* box = new QWidget(frameTime_);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* cap = new QLabel(caption, box);
    cap->setAlignment(Qt::AlignHCenter);
    v->addWidget(cap);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(box);
        b->setObjectName(name + (i == 0 ? QStringLiteral("_up") : QStringLiteral("_down")));
        b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        // Holding a button repeats its click, and each repeat is a separate change().
        b->setAutoRepeat(true);
        b->setMinimumSize(44, 26);
        b->setToolTip(caption + (i == 0 ? QStringLiteral(" up") : QStringLiteral(" down")));
        v->addWidget(b, 0, Qt::AlignHCenter);
        *(i == 0 ? up : down) = b;
    }
    return box;
}

QGroupBox* DateTimeScreen::buildTimeFrame() {
    frameTime_ = new QGroupBox(this);
    frameTime_->setObjectName(QStringLiteral("Frame_Time"));
    auto* v = new QVBoxLayout(frameTime_);

    auto* clockRow = new QHBoxLayout;
    clockRow->addWidget(
        buildArrows(QStringLiteral("ScrlHH"), QStringLiteral("Hours"), &hourUp_, &hourDown_));
    timeLabel_ = new QLabel(frameTime_);
    timeLabel_->setObjectName(QStringLiteral("l_time"));
    timeLabel_->setAlignment(Qt::AlignCenter);
    timeLabel_->setFrameShape(QFrame::StyledPanel);
    timeLabel_->setFrameShadow(QFrame::Sunken);
    QFont big = timeLabel_->font();
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setBold(true);
    timeLabel_->setFont(big);
    // Wide enough for "00:00" in the enlarged bold font, plus 24 px.
    timeLabel_->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("00:00")) + 24);
    clockRow->addWidget(timeLabel_, 1);
    clockRow->addWidget(
        buildArrows(QStringLiteral("SrclMM"), QStringLiteral("Minutes"), &minuteUp_, &minuteDown_));
    v->addLayout(clockRow);

    auto* halfRow = new QHBoxLayout;
    auto* halfGroup = new QButtonGroup(frameTime_);
    const char* const halves[2] = {"AM", "PM"};
    halfRow->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        ampm_[i] = new QRadioButton(QString::fromLatin1(halves[i]), frameTime_);
        ampm_[i]->setObjectName(QStringLiteral("opt_ampm_%1").arg(i));
        // Id 0 is AM and id 1 is PM; the toggled handler below maps the ids the same way.
        halfGroup->addButton(ampm_[i], i);
        halfRow->addWidget(ampm_[i]);
    }
    halfRow->addStretch(1);
    v->addLayout(halfRow);

    auto* stepFrame = new QGroupBox(QStringLiteral("Minutes Steps"), frameTime_);
    stepFrame->setObjectName(QStringLiteral("Frame_steps"));
    auto* stepRow = new QHBoxLayout(stepFrame);
    auto* stepGroup = new QButtonGroup(stepFrame);
    const char* const stepCaptions[2] = {"15", "1"};
    for (int i = 0; i < 2; ++i) {
        steps_[i] = new QRadioButton(QString::fromLatin1(stepCaptions[i]), stepFrame);
        steps_[i]->setObjectName(QStringLiteral("opt_15_%1").arg(i));
        // Id 0 is the 15-minute step and id 1 the 1-minute step.
        stepGroup->addButton(steps_[i], i);
        stepRow->addWidget(steps_[i]);
    }
    v->addWidget(stepFrame);

    auto* note = new QLabel(QStringLiteral("Click on the hour and minutes arrow buttons to set the "
                                           "time."),
                            frameTime_);
    note->setWordWrap(true);
    v->addWidget(note);
    v->addStretch(1);

    connect(hourUp_, &QToolButton::clicked, this, [this] { change([this] { entry_->hourUp(); }); });
    connect(hourDown_, &QToolButton::clicked, this,
            [this] { change([this] { entry_->hourDown(); }); });
    connect(minuteUp_, &QToolButton::clicked, this,
            [this] { change([this] { entry_->minutesUp(); }); });
    connect(minuteDown_, &QToolButton::clicked, this,
            [this] { change([this] { entry_->minutesDown(); }); });
    // Toggled, not clicked: the keyboard and assistive technology check a button
    // without a click. Showing the state checks them too, which changes nothing here.
    connect(halfGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        const Half half = id == 1 ? Half::PM : Half::AM;
        // Unchecking the other button also emits idToggled, with on false, and is ignored; the
        // comparison with the entry skips a change when the half already matches.
        if (on && entry_->clock().half != half)
            change([this, half] { entry_->setHalf(half); });
    });
    connect(stepGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Id 1 gives a 1-minute step, any other id 15.
        const int step = id == 1 ? 1 : 15;
        if (on && entry_->minuteStepSize() != step)
            change([this, step] { entry_->setMinuteStep(step); });
    });
    return frameTime_;
}

QGroupBox* DateTimeScreen::buildDateFrame() {
    frameDate_ = new QGroupBox(this);
    frameDate_->setObjectName(QStringLiteral("Frame_Date"));
    auto* dv = new QVBoxLayout(frameDate_);
    calendar_ = new QCalendarWidget(frameDate_);
    calendar_->setObjectName(QStringLiteral("Calendar1"));
    // The words are English, so the calendar's names are too.
    calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(true);
    // Selectable dates run from 1 January 1900 to 31 December 2099.
    calendar_->setMinimumDate(QDate(1900, 1, 1));
    calendar_->setMaximumDate(QDate(2099, 12, 31));
    // Weekends in the ordinary text colour: a wedding on a Saturday is the rule.
    QTextCharFormat plain;
    plain.setForeground(calendar_->palette().color(QPalette::Text));
    calendar_->setWeekdayTextFormat(Qt::Saturday, plain);
    calendar_->setWeekdayTextFormat(Qt::Sunday, plain);
    dv->addWidget(calendar_);
    auto* calNote = new QLabel(QStringLiteral("Click on month or year to change or use arrows at "
                                              "either side. Click on the day to select it."),
                               frameDate_);
    calNote->setWordWrap(true);
    dv->addWidget(calNote);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate d = calendar_->selectedDate();
        // Only a date that differs from the entry's causes a change.
        if (d != entry_->calendarDate())
            change([this, d] { entry_->selectDate(d); });
    });
    return frameDate_;
}

// The three modes and what each has set.
QHBoxLayout* DateTimeScreen::buildModePanels() {
    // Three panels side by side with equal stretch: the event date and time, the reception time
    // and the reply due date.
    auto* bottom = new QHBoxLayout;
    panelEvent_ = new QGroupBox(this);
    panelEvent_->setObjectName(QStringLiteral("Panel3D2_0"));
    auto* pe = new QVBoxLayout(panelEvent_);
    setWed_ = new QPushButton(QStringLiteral("Set Date and Time"), panelEvent_);
    setWed_->setObjectName(QStringLiteral("btn_set_wed"));
    setWed_->setAutoDefault(false);
    wedding_ = new QLabel(panelEvent_);
    wedding_->setObjectName(QStringLiteral("l_wedding"));
    wedding_->setTextFormat(Qt::PlainText);
    wedding_->setWordWrap(true);
    wedding_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pe->addWidget(setWed_);
    pe->addWidget(wedding_, 1);
    bottom->addWidget(panelEvent_, 1);

    frameRecTime_ = new QGroupBox(QStringLiteral("Reception Time"), this);
    frameRecTime_->setObjectName(QStringLiteral("Frame_rectime"));
    auto* pr = new QVBoxLayout(frameRecTime_);
    auto* setRec = new QPushButton(QStringLiteral("Change Time"), frameRecTime_);
    setRec->setObjectName(QStringLiteral("btn_set_rec"));
    setRec->setAutoDefault(false);
    reception_ = new QLabel(frameRecTime_);
    reception_->setObjectName(QStringLiteral("l_reception"));
    reception_->setTextFormat(Qt::PlainText);
    reception_->setWordWrap(true);
    reception_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* recNote = new QLabel(QStringLiteral("Reception Card wordings may also use the phrase "
                                              "\"immediately following the ceremony\" in place "
                                              "of a time."),
                               frameRecTime_);
    recNote->setWordWrap(true);
    pr->addWidget(setRec);
    pr->addWidget(reception_);
    pr->addWidget(recNote, 1);
    bottom->addWidget(frameRecTime_, 1);

    panelRespond_ = new QGroupBox(QStringLiteral("Reception Card Due Date"), this);
    panelRespond_->setObjectName(QStringLiteral("Panel3D2_1"));
    auto* pd = new QVBoxLayout(panelRespond_);
    auto* setRsp = new QPushButton(QStringLiteral("Change Date"), panelRespond_);
    setRsp->setObjectName(QStringLiteral("btn_set_rsp"));
    setRsp->setAutoDefault(false);
    respond_ = new QLabel(panelRespond_);
    respond_->setObjectName(QStringLiteral("l_respond"));
    respond_->setTextFormat(Qt::PlainText);
    respond_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* rspNote = new QLabel(QStringLiteral("Usually two weeks prior to the date of the event."),
                               panelRespond_);
    rspNote->setWordWrap(true);
    pd->addWidget(setRsp);
    pd->addWidget(respond_);
    pd->addWidget(rspNote, 1);
    bottom->addWidget(panelRespond_, 1);

    // Each button switches the entry's mode; the refresh that follows shows or hides the calendar,
    // the clock and the panels to suit that mode.
    connect(setWed_, &QPushButton::clicked, this,
            [this] { change([this] { entry_->enterMode(DateTimeEntry::EventDateTime); }); });
    connect(setRec, &QPushButton::clicked, this,
            [this] { change([this] { entry_->enterMode(DateTimeEntry::ReceptionTime); }); });
    connect(setRsp, &QPushButton::clicked, this,
            [this] { change([this] { entry_->enterMode(DateTimeEntry::RespondDate); }); });
    return bottom;
}

void DateTimeScreen::buildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);

    // The calendar and the clock.
    auto* top = new QHBoxLayout;
    // The calendar and the clock share extra width 3:2.
    top->addWidget(buildDateFrame(), 3);
    top->addWidget(buildTimeFrame(), 2);
    root->addLayout(top, 1);
    root->addLayout(buildModePanels());

    auto* ret = new QHBoxLayout;
    ret->addStretch(1);
    ret->addWidget(makeReturnButton());
    root->addLayout(ret);

    // The calendar or the clock hides in some modes; the others keep their places.
    for (QWidget* w : {static_cast<QWidget*>(frameDate_), static_cast<QWidget*>(frameTime_)}) {
        // A hidden frame keeps its space, so the rest of the layout does not move when the mode
        // changes.
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }

    // Fixed by the event type: which panels exist.
    frameRecTime_->setVisible(dm_.eventType.hasReception());
}

void DateTimeScreen::refresh() {
    const DateTimeEntry& e = *entry_;
    setWindowTitle(e.title());

    frameDate_->setTitle(e.dateFrameCaption());
    frameDate_->setVisible(e.dateFrameVisible());
    // The calendar is moved only to a valid date that differs from its own. The blocker keeps
    // setSelectedDate from firing selectionChanged back into change().
    if (e.calendarDate().isValid() && calendar_->selectedDate() != e.calendarDate()) {
        const QSignalBlocker block(calendar_);
        calendar_->setSelectedDate(e.calendarDate());
    }
    frameTime_->setTitle(e.timeFrameCaption());
    frameTime_->setVisible(e.timeFrameVisible());
    timeLabel_->setText(e.timeLabel());
    {
        const QSignalBlocker b0(ampm_[0]), b1(ampm_[1]);
        // The buttons are exclusive in their group, so checking one unchecks the other: PM checks
        // button 1, AM button 0.
        ampm_[e.clock().half == Half::PM ? 1 : 0]->setChecked(true);
    }
    {
        const QSignalBlocker b0(steps_[0]), b1(steps_[1]);
        // A 1-minute step checks button 1; any other step checks the 15 button.
        steps_[e.minuteStepSize() == 1 ? 1 : 0]->setChecked(true);
    }

    panelEvent_->setTitle(e.eventPanelCaption());
    // Whether the "Set Date and Time" button shows depends on the entry's state.
    setWed_->setVisible(e.setEventButtonVisible());
    panelRespond_->setVisible(e.respondPanelVisible());
    // The three summaries are plain-text labels, so the entry's text is shown exactly as given.
    wedding_->setText(e.eventSummary());
    reception_->setText(e.receptionSummary());
    respond_->setText(e.respondSummary());
}
