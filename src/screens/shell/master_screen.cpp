/*
 * Builds the main hub window and opens every other screen from it. The constructor lays out the
 * event, print and ensemble frames plus the command row, fixes the window size, and lets the data
 * module's core ask for a button refresh. load() has to succeed before the window does any work:
 * it takes the single-instance lock, runs the startup load and places the window. activated()
 * rereads the title and the button state whenever the window gains focus or a child screen it
 * opened closes, and on the first activation it can offer the tour. closeEvent() runs the shutdown
 * question and then quits the whole application.
 */
#include "screens/shell/master_screen.h"

#include "platform/help_file.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "screens/backup/backup_screen.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "screens/event/addresses_screen.h"
#include "screens/event/date_time_screen.h"
#include "screens/event/event_selector_screen.h"
#include "screens/event/locations_screen.h"
#include "screens/event/names_screen.h"
#include "screens/guests/guest_list_screen.h"
#include "screens/lists/list_print_screen.h"
#include "screens/paper/paper_selector_screen.h"
#include "screens/print/full_preview_dialog.h"
#include "screens/print/print_paper_screen.h"
#include "screens/program/program_editor_screen.h"
#include "screens/seating/seating_screen.h"
#include "screens/shell/tour_driver.h"
#include "screens/wording/wording_screen.h"
#include "state/data_module.h"
#include "state/guests/guest_list_file.h"
#include "state/shell/main_actions.h"
#include "state/shell/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The window's size in twips; the constructor converts it to pixels for the current device.
constexpr int kWidthTwips = 9375;
constexpr int kHeightTwips = 7080;

// Pairs of caption and tooltip, indexed by print button. The same index goes to ReportButton_Press
// and becomes the ReportKind.
const char* const kPrintCaptions[6][2] = {
    {"Mailing  List", "Print your Guest or Mailing List"},
    {"Place Card List", "Print a report showing individual guest names"},
    {"Envelopes or Labels", "Print your envelopes"},
    {"Wordings", "Print a report showing your selected wordings"},
    {"Information", "Print a report summarizing your event data"},
    {"Totals", "Print a report on the number of guests in your event"}};

// Tooltips for the five event buttons, in the same order as mainCaptions in buildEventFrame.
const char* const kMainTips[5] = {"Enter the Names of people involved with your event",
                                  "Set the Date and Time of your event and Respond due date",
                                  "Enter the Locations for your event",
                                  "Enter the addresses of key people",
                                  "Manage your Guest or Mailing List"};
} // namespace

// The single-instance guard is bound to the data folder's root, so the lock is per data folder.
MasterScreen::MasterScreen(DataModule& dm, HelpWindow& help, QWidget* parent)
    : QWidget(parent), dm_(dm), help_(help), instance_(dm.folder.root()) {
    setObjectName(QStringLiteral("master"));
    setWindowTitle(mainTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    HelpWindow::setHelpContext(this, HelpContext::MainScreen);
    buildControls();
    tour_ = new TourDriver(dm_, this);
    const DeviceResolution resolution = DeviceResolution::of(*this);
    // The size is fixed only after the controls exist and is converted at this widget's own
    // resolution.
    setFixedSize(int(resolution.pixelsX(kWidthTwips)), int(resolution.pixelsY(kHeightTwips)));
    // Core calls this callback whenever button state changes. It captures this, which is why the
    // destructor clears it before the widget goes.
    dm_.mainButtonsChanged = [this] { applyButtons(); };
}

MasterScreen::~MasterScreen() {
    dm_.mainButtonsChanged = nullptr;
}

QPushButton* MasterScreen::mainButton(const QString& name, const QString& caption,
                                      const QString& tip) {
    QPushButton* b = makeButton(name, caption, this);
    b->setToolTip(tip);
    b->setMinimumHeight(26);
    return b;
}

// Event data.
QGroupBox* MasterScreen::buildEventFrame() {
    frameEvent_ = new QGroupBox(QStringLiteral("Event Name"), this);
    frameEvent_->setObjectName(QStringLiteral("frame_event"));
    auto* ev = new QVBoxLayout(frameEvent_);
    auto* note = new QLabel(QStringLiteral("The information you enter here is automatically "
                                           "loaded into the 'socially correct' Wordings for "
                                           "each of the Ensemble Papers."),
                            frameEvent_);
    note->setWordWrap(true);
    ev->addWidget(note);
    const QStringList mainCaptions = {"Names", "Date / Time", "Location", "Addresses",
                                      "Guest List"};
    auto* evGrid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        btnMain_[i] = mainButton(QStringLiteral("btn_main_%1").arg(i), mainCaptions[i],
                                 QString::fromLatin1(kMainTips[i]));
        // Four buttons go two to a row and the fifth spans the third row: i=3 lands at row 1,
        // column 1, and i=4 (Guest List) at row 2, columns 0 and 1.
        evGrid->addWidget(btnMain_[i], i < 4 ? i / 2 : 2, i < 4 ? i % 2 : 0, 1, i < 4 ? 1 : 2);
        connect(btnMain_[i], &QPushButton::clicked, this, [this, i] { mainButtonPressed(i); });
    }
    ev->addLayout(evGrid);
    return frameEvent_;
}

// Reports.
QGroupBox* MasterScreen::buildPrintFrame() {
    framePrint_ = new QGroupBox(QStringLiteral("Preview and Print . . ."), this);
    framePrint_->setObjectName(QStringLiteral("frame_print"));
    auto* pr = new QGridLayout(framePrint_);
    for (int i = 0; i < 6; ++i) {
        btnPrint_[i] = mainButton(QStringLiteral("btn_print_%1").arg(i),
                                  QString::fromLatin1(kPrintCaptions[i][0]),
                                  QString::fromLatin1(kPrintCaptions[i][1]));
        // Three rows of two: i=5 lands at row 2, column 1.
        pr->addWidget(btnPrint_[i], i / 2, i % 2);
        connect(btnPrint_[i], &QPushButton::clicked, this, [this, i] { printButtonPressed(i); });
    }
    return framePrint_;
}

// Ensemble papers.
QGroupBox* MasterScreen::buildEnsembleFrame() {
    frameEnsemble_ = new QGroupBox(QStringLiteral("Ensemble Papers"), this);
    frameEnsemble_->setObjectName(QStringLiteral("frame_ensemble"));
    auto* en = new QVBoxLayout(frameEnsemble_);
    auto* enNote = new QLabel(QStringLiteral("Select your Wording or create your own, and "
                                             "PRINT . . ."),
                              frameEnsemble_);
    enNote->setWordWrap(true);
    en->addWidget(enNote);
    auto* enGrid = new QGridLayout;
    for (int i = 0; i < 11; ++i) {
        // Starts without a caption: applyButtons() fills in each caption and decides visibility
        // from core's state.
        btnDoit_[i] = mainButton(QStringLiteral("btn_doit_%1").arg(i), QString(),
                                 QStringLiteral("Select/Edit wording and Print"));
        // Ten buttons fill two columns of five from top to bottom, and the eleventh spans both
        // columns at row 5. For example, i=7 lands at row 2, column 1.
        enGrid->addWidget(btnDoit_[i], i < 10 ? i % 5 : 5, i < 10 ? i / 5 : 0, 1, i < 10 ? 1 : 2);
        connect(btnDoit_[i], &QPushButton::clicked, this, [this, i] { ensembleButtonPressed(i); });
    }
    en->addLayout(enGrid);
    en->addStretch(1);
    return frameEnsemble_;
}

// Commands.
QGridLayout* MasterScreen::buildCommands() {
    auto* cmds = new QGridLayout;
    btnEvent_ = mainButton(QStringLiteral("btn_event"), QStringLiteral("Event Selector"),
                           QStringLiteral("Select a different event, wordings, guest list"));
    lblEvent_ =
        new QLabel(QStringLiteral("Wedding, Birthday Party, Anniversary, Sympathy, etc."), this);
    lblEvent_->setObjectName(QStringLiteral("lbl_event"));
    lblEvent_->setWordWrap(true);
    btnEnsemble_ =
        mainButton(QStringLiteral("btn_ensemble"), QStringLiteral("Paper Stock Selector"),
                   QStringLiteral("Select the paper stock you wish to print on"));
    auto* lblEnsemble = new QLabel(
        QStringLiteral("Vendor, Paper Size, Style for each of the Ensemble Papers"), this);
    lblEnsemble->setWordWrap(true);
    cmdHelp_ = mainButton(QStringLiteral("cmd_help"), QStringLiteral("Help Contents"),
                          QStringLiteral("User Manual Contents or press your F1 Key at any "
                                         "time for HELP"));
    btnBackup_ = mainButton(QStringLiteral("btn_backup"), QStringLiteral("Backup / Restore"),
                            QStringLiteral("Backup your data to a Floppy Disk"));
    btnExit_ = mainButton(QStringLiteral("btn_exit"), QStringLiteral("E&XIT"), QString());
    auto* btnSeating = mainButton(QStringLiteral("btn_seating"), QStringLiteral("Seating Plan"),
                                  QStringLiteral("Tables, who sits where, the seating chart"));
    // The seating button sits in column 2 under Help, since the rows below Event and Paper Stock
    // hold their labels.
    cmds->addWidget(btnSeating, 1, 2);
    cmds->addWidget(btnEvent_, 0, 0);
    cmds->addWidget(lblEvent_, 1, 0);
    cmds->addWidget(btnEnsemble_, 0, 1);
    cmds->addWidget(lblEnsemble, 1, 1);
    cmds->addWidget(cmdHelp_, 0, 2);
    cmds->addWidget(btnBackup_, 0, 3);
    cmds->addWidget(btnExit_, 0, 4);
    // Stretch 3:3:2:2:2 gives the two selector columns, with their wrapped labels, more width than
    // the other three.
    cmds->setColumnStretch(0, 3);
    cmds->setColumnStretch(1, 3);
    cmds->setColumnStretch(2, 2);
    cmds->setColumnStretch(3, 2);
    cmds->setColumnStretch(4, 2);
    // Hidden until the event-type list shows it holds more than one type.
    btnEvent_->hide();
    lblEvent_->hide();

    connect(btnEvent_, &QPushButton::clicked, this, [this] { commandPressed(Command::Event); });
    connect(btnEnsemble_, &QPushButton::clicked, this,
            [this] { commandPressed(Command::Ensemble); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { help_.showContents(this); });
    connect(btnBackup_, &QPushButton::clicked, this, [this] { openBackup(); });
    connect(btnSeating, &QPushButton::clicked, this, [this] { openSeating(nullptr); });
    // Exit goes through close(), so closeEvent() still asks its shutdown question.
    connect(btnExit_, &QPushButton::clicked, this, &QWidget::close);
    return cmds;
}

void MasterScreen::buildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 8, 10, 8);
    auto* top = new QHBoxLayout;
    root->addLayout(top, 1);

    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    left->addWidget(buildEventFrame());
    left->addWidget(buildPrintFrame());
    top->addWidget(buildEnsembleFrame(), 1);
    root->addLayout(buildCommands());
}

bool MasterScreen::load() {
    // Checked before anything is read, so that a second instance touches no file.
    if (!instance_.acquire()) {
        // From here on activated() and closeEvent() do nothing, so the refused copy ends without a
        // shutdown question or any save.
        refused_ = true;
        // A lock file that cannot be written is a full or locked disk, not another copy.
        const QString why = instance_.cannotWrite();
        // An empty reason means the lock is held by another copy; a reason means the lock file
        // could not be written.
        if (why.isEmpty())
            dm_.ui.message(secondInstanceMessage(), QString::fromLatin1(kProductName),
                           MsgIcon::Critical, MsgButtons::Ok);
        else
            dm_.ui.message(folderNotWritableMessage(dm_.folder.root(), why),
                           QStringLiteral("CANNOT WRITE"), MsgIcon::Critical, MsgButtons::Ok);
        dm_.ui.terminate(why.isEmpty() ? QStringLiteral("second instance")
                                       : QStringLiteral("folder cannot be written"));
        return false;
    }
    // Startup_Load can end the application itself, so that is checked right after it and before
    // anything else is used.
    const StartupResult start = Startup_Load(dm_, qEnvironmentVariable("PATH"));
    if (dm_.ui.terminated())
        return false;
    help_.setHelpFile(dm_.shell.HelpFileName);

    // On a first start or after recovered settings, the window is centred on the screen's
    // available area, or on a 1024x768 area when there is no screen. A 624x472 window on 1024x768
    // lands at (512-312, 384-236) = (200, 148).
    if (start.firstStart || start.settingsRecovered) {
        const QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        move(avail.center() - QPoint(width() / 2, height() / 2));
    } else {
        const DeviceResolution resolution = DeviceResolution::of(*this);
        // Otherwise the saved position, stored in twips, is converted to pixels; positionTwips()
        // does the reverse.
        move(int(resolution.pixelsX(start.savedPosition.x())),
             int(resolution.pixelsY(start.savedPosition.y())));
    }
    btnEvent_->setVisible(dm_.shell.buttons.eventSelectorVisible);
    lblEvent_->setVisible(dm_.shell.buttons.eventSelectorVisible);
    applyButtons();
    // Only now do activated() and closeEvent() act.
    loaded_ = true;
    return true;
}

void MasterScreen::applyButtons() {
    const MainButtons& b = dm_.shell.buttons;
    for (int i = 0; i < 5; ++i) {
        // An empty caption from core keeps the button's current text, while the ensemble captions
        // below are always applied, even when empty.
        if (!b.main[i].caption.isEmpty())
            btnMain_[i]->setText(b.main[i].caption);
        btnMain_[i]->setEnabled(b.main[i].enabled);
    }
    for (int i = 0; i < 11; ++i) {
        btnDoit_[i]->setText(b.doit[i].caption);
        btnDoit_[i]->setVisible(b.doit[i].visible);
        btnDoit_[i]->setEnabled(b.doit[i].enabled);
    }
    // The Place Card List report (print index 1) is enabled by its own flag, not by the button
    // table.
    btnPrint_[1]->setEnabled(dm_.shell.PlaceCardListEnabled);
    if (!b.eventFrameCaption.isEmpty())
        frameEvent_->setTitle(b.eventFrameCaption);
    btnEvent_->setVisible(b.eventSelectorVisible);
    lblEvent_->setVisible(b.eventSelectorVisible);
}

QPoint MasterScreen::positionTwips() const {
    const DeviceResolution resolution = DeviceResolution::of(*this);
    // The reverse of the conversion in load(); closeEvent passes this result to Shutdown_Ask.
    return QPoint(resolution.fromPixelsX(x()).count(), resolution.fromPixelsY(y()).count());
}

void MasterScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Offscreen and some window managers never report activation; showing counts. The
    // first activation's messages wait until the window has been painted.
    if (firstActivation_)
        QTimer::singleShot(0, this, [this] { activated(); });
}

void MasterScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Reacts only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void MasterScreen::activated() {
    // Does nothing before a successful load, in a refused instance, or after the application
    // ended.
    if (!loaded_ || refused_ || dm_.ui.terminated())
        return;
    setWindowTitle(mainTitle());
    MainScreen_Activate(dm_);
    applyButtons();
    if (firstActivation_) {
        // Cleared before the message appears, because that modal message can itself trigger
        // another activation, which would otherwise ask about the tour again.
        firstActivation_ = false;
        if (Activation_FirstStart(dm_)) {
            dm_.ui.message(tourGuideMessage(), QStringLiteral("SHOW TOUR GUIDE"), MsgIcon::None,
                           MsgButtons::Ok);
            // Checked after the message, since the tour may have started while the message was
            // open.
            if (!dm_.shell.TourRunning)
                startTour();
        }
    }
    // A chosen paper stock overrides the plain title set above.
    if (!dm_.shell.PaperStockName.isEmpty())
        setWindowTitle(mainTitleWithPaper(dm_.shell.PaperStockName));
}

void MasterScreen::keyReleaseEvent(QKeyEvent* event) {
    const auto mods = event->modifiers();
    // Ctrl+Shift+T on key release asks whether to run the tour.
    if (event->key() == Qt::Key_T && (mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier)) {
        if (dm_.shell.TourRunning)
            return; // already running: no second question
        const MsgAnswer a =
            dm_.ui.message(tourQuestionMessage(), QStringLiteral("RUN THE TOUR GUIDE?"),
                           MsgIcon::Question, MsgButtons::OkCancel);
        // Checked again after the modal question, which the tour could have started behind.
        if (a == MsgAnswer::Ok && !dm_.shell.TourRunning)
            startTour();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void MasterScreen::startTour() {
    tour_->start();
}

void MasterScreen::openBackup() {
    // Only one backup screen at a time: a second press while it is open does nothing.
    if (findChild<BackupScreen*>())
        return;
    auto* screen = new BackupScreen(dm_, this);
    // The screen deletes itself on close. It is application-modal, yet show() returns at once.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setWindowModality(Qt::ApplicationModal);
    // The title, the buttons and the guest list follow the restored data, also where no
    // activation is reported.
    connect(screen, &BackupScreen::restored, this, [this] { activated(); });
    screen->show();
}

void MasterScreen::closeEvent(QCloseEvent* event) {
    // Before a successful load, or when refused or already ended, the window closes without the
    // shutdown question.
    if (refused_ || !loaded_ || dm_.ui.terminated()) {
        event->accept();
        return;
    }
    // Shutdown_Ask receives the window position to store. Its OpenBackup answer cancels the close
    // and opens the backup screen.
    if (Shutdown_Ask(dm_, positionTwips()) == ShutdownChoice::OpenBackup) {
        event->ignore();
        openBackup();
        return;
    }
    event->accept();
    // Every other screen goes with the main screen.
    QCoreApplication::quit();
}

void MasterScreen::mainButtonPressed(int index) {
    ChildWindow* screen = nullptr;
    // Indices 0 to 4 match the event buttons; any other index opens nothing.
    switch (index) {
    case 0:
        screen = new NamesScreen(dm_, this);
        break;
    case 1:
        screen = new DateTimeScreen(dm_, this);
        break;
    case 2:
        screen = new LocationsScreen(dm_, this);
        break;
    case 3:
        screen = new AddressesScreen(dm_, this);
        break;
    case 4: {
        auto* guests = new GuestListScreen(dm_, this);
        // Seating opened from the guest list runs over it and works on the list being edited
        // there.
        guests->setSeatingOpener([this](QWidget* over) { return openSeating(over); });
        // The list is read again on return, also where no activation is reported.
        connect(guests, &ChildWindow::closed, this, [this] { activated(); });
        screen = guests;
        break;
    }
    default:
        break;
    }
    if (screen)
        screen->open();
}

ChildWindow* MasterScreen::openSeating(QWidget* returnTo) {
    // From the main screen the list is read afresh; from the guest list manager the plan
    // works on the list being edited there, which saves it on closing.
    if (!returnTo)
        GuestList_Read(dm_);
    // The seating screen's parent is returnTo when given, otherwise this window.
    auto* screen = new SeatingScreen(dm_, returnTo ? returnTo : this);
    // The guest list's table numbers changed: the main screen reads it again.
    if (!returnTo)
        connect(screen, &ChildWindow::closed, this, [this] { activated(); });
    screen->open();
    return screen;
}

void MasterScreen::openGuestList(QWidget* returnTo, int guest) {
    // The guest number counts from 1. The list opens over returnTo, or over this window when
    // returnTo is null.
    auto* screen = new GuestListScreen(dm_, returnTo ? returnTo : this);
    screen->setSeatingOpener([this](QWidget* over) { return openSeating(over); });
    screen->showGuest(guest);
    // The list is read again on return, also where no activation is reported.
    connect(screen, &ChildWindow::closed, this, [this] { activated(); });
    screen->open();
}

void MasterScreen::printButtonPressed(int index) {
    // Core is told of every press, even an index outside the report range, which then opens no
    // screen.
    ReportButton_Press(dm_, index);
    if (index < 0 || index >= kReportKindCount)
        return;
    auto* screen = new ListPrintScreen(dm_, ReportKind(index), this);
    screen->setGoToGuest([this](QWidget* returnTo, int guest) { openGuestList(returnTo, guest); });
    // The guest counts and buttons follow whatever changed, also where no activation is
    // reported.
    connect(screen, &ChildWindow::closed, this, [this] { activated(); });
    screen->open();
}

// Core is told of every press first. Items below kWordingItemCount open the wording screen; the
// item equal to it opens the program editor.
void MasterScreen::ensembleButtonPressed(int item) {
    EnsembleButton_Press(dm_, item);
    if (item >= 0 && item < kWordingItemCount) {
        // openFor can return null, and then no print hook is connected.
        if (WordingScreen* wording = WordingScreen::openFor(dm_, this))
            connect(wording, &WordingScreen::printRequested, this, [this, wording] {
                // The print screen is parented to the wording screen that asked for it.
                auto* print = new PrintPaperScreen(dm_, wording);
                print->setGoToGuest(
                    [this](QWidget* returnTo, int guest) { openGuestList(returnTo, guest); });
                print->open();
            });
    }
    if (item == kWordingItemCount) { // the program, the eleventh item
        auto* editor = new ProgramEditorScreen(dm_, this);
        connect(editor, &ProgramEditorScreen::fullPreviewRequested, this,
                [](QSize sheet, std::function<void(Canvas&, bool)> draw) {
                    // Runs modally on the stack, over whichever window is active.
                    FullPreviewDialog dialog(QApplication::activeWindow(), sheet, std::move(draw));
                    dialog.exec();
                });
        editor->open();
    }
}

void MasterScreen::commandPressed(Command command) {
    // Command::Event opens the event selector; any other command opens the paper stock selector.
    if (command == Command::Event) {
        if (auto* selector = EventSelectorScreen::openFor(dm_, this))
            // The title, the buttons and the guest list follow the event chosen, also
            // where no activation is reported.
            connect(selector, &ChildWindow::closed, this, [this] { activated(); });
        return;
    }
    if (auto* selector = PaperSelectorScreen::openFor(dm_, this))
        connect(selector, &ChildWindow::closed, this, [this] { activated(); });
}
