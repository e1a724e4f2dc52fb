/*
 * Builds and runs the print screen: guest counts, print options, sheet switches, a calibration
 * line, a sheet preview, and two hidden panels (SmartPrint and Shift Print) shown on demand. The
 * session is loaded once at construction, and the first showEvent does the opening work and fills
 * the widgets from it. Print goes straight to RunPrintJob for wording that is not personalised.
 * Otherwise it opens the SmartPrint panel, whose OK checks the run and prints one sheet or every
 * needed sheet. The feed panel writes the chosen position and side into dm_.config as the buttons
 * toggle; its OK or Cancel then sets FeedOffset.
 */
#include "screens/print/print_paper_screen.h"

#include "platform/help_file.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "print/feed.h"
#include "screens/common/button_widget.h"
#include "screens/common/calibration_line.h"
#include "screens/common/help_window.h"
#include "screens/common/run_check_dialog.h"
#include "screens/print/calibration_dialog.h"
#include "screens/print/feed_diagram.h"
#include "screens/print/full_preview_dialog.h"
#include "screens/print/sheet_preview_widget.h"
#include "state/data_module.h"
#include "state/print/print_run.h"
#include "state/printer_checks.h"
#include "wording/wording_line.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Plain text keeps the count strings from being read as rich text.
QLabel* label(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}
} // namespace

PrintPaperScreen::PrintPaperScreen(DataModule& dm, QWidget* opener) : ChildWindow(opener), dm_(dm) {
    setObjectName(QStringLiteral("frm_printpaper"));
    HelpWindow::setHelpContext(this, HelpContext::PrintPaper);
    // The session is loaded before any widget is built, so its caption and options are available
    // to the builders.
    session_ = PrintPaper_Load(dm_);
    setWindowTitle(session_.caption);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildCounts());
    left->addWidget(buildOptions());
    left->addWidget(buildSheetSwitches());
    calibration_ = new CalibrationLine(dm_, this);
    left->addWidget(calibration_);
    left->addStretch(1);
    top->addLayout(left, 2);
    previewBox_ = new QFrame(this);
    previewBox_->setObjectName(QStringLiteral("pic_box"));
    previewBox_->setFrameShape(QFrame::StyledPanel);
    previewBox_->setMinimumSize(420, 330);
    auto* pv = new QVBoxLayout(previewBox_);
    preview_ = new SheetPreviewWidget(previewBox_);
    pv->addWidget(preview_, 1);
    pv->addWidget(note(QStringLiteral("CLICK PICTURE FOR FULL SCREEN PRINT PREVIEW"), previewBox_));
    connect(preview_, &SheetPreviewWidget::activated, this, &PrintPaperScreen::openFullPreview);
    top->addWidget(previewBox_, 3);
    root->addLayout(top, 1);
    root->addWidget(buildSmartPrint());
    root->addWidget(buildFeedPanel());

    auto* buttons = new QHBoxLayout;
    btnPrint_ = makeButton(QStringLiteral("btn_print"), QStringLiteral("Print"), this);
    auto* ret = makeButton(QStringLiteral("btn_return"), QStringLiteral("Return"), this);
    buttons->addStretch(1);
    buttons->addWidget(btnPrint_);
    buttons->addWidget(ret);
    root->addLayout(buttons);
    connect(btnPrint_, &QPushButton::clicked, this, &PrintPaperScreen::printPressed);
    connect(ret, &QPushButton::clicked, this, &QWidget::close);
    // Both panels stay hidden until Print or Feed Options opens them.
    smartPrint_->hide();
    feedPanel_->hide();
}

QGroupBox* PrintPaperScreen::buildCounts() {
    auto* box = new QGroupBox(QStringLiteral("Guest List"), this);
    box->setObjectName(QStringLiteral("fr_counts"));
    auto* v = new QVBoxLayout(box);
    // Seven tote labels and six info labels. showCounts walks the full tote_ and info_ arrays, so
    // these loops must fill every slot.
    for (int i = 0; i < 7; ++i) {
        tote_[std::size_t(i)] = label(QStringLiteral("lbl_tote_%1").arg(i), box);
        v->addWidget(tote_[std::size_t(i)]);
    }
    v->addSpacing(8);
    for (int i = 0; i < 6; ++i) {
        info_[std::size_t(i)] = label(QStringLiteral("lbl_info_%1").arg(i), box);
        QFont f = info_[std::size_t(i)]->font();
        f.setBold(true);
        info_[std::size_t(i)]->setFont(f);
        v->addWidget(info_[std::size_t(i)]);
    }
    // This only holds until showCounts sets each info label's visibility from infoShown.
    info_[2]->hide();
    return box;
}

QGroupBox* PrintPaperScreen::buildOptions() {
    auto* box = new QGroupBox(QStringLiteral("Print Options"), this);
    box->setObjectName(QStringLiteral("fr_printoptions"));
    auto* h = new QHBoxLayout(box);
    btnTestPrint_ =
        makeButton(QStringLiteral("btn_testprint"), QStringLiteral("Make Test Print"), box);
    btnFeed_ = makeButton(QStringLiteral("btn_printshift"), QStringLiteral("Feed Options"), box);
    btnSetup_ = makeButton(QStringLiteral("btn_printsetup"), QStringLiteral("Printer Setup"), box);
    btnCalibrate_ =
        makeButton(QStringLiteral("btn_calibration"), QStringLiteral("Printer Calibration"), box);
    btnCalibrate_->setAccessibleName(QStringLiteral("Printer Calibration"));
    h->addWidget(btnTestPrint_);
    h->addWidget(btnFeed_);
    h->addWidget(btnSetup_);
    btnCheck_ = makeButton(QStringLiteral("btn_checkrun"), QStringLiteral("Check Guests"), box);
    btnCheck_->setToolTip(QStringLiteral("Check every guest's card before printing: names that "
                                         "do not fit, missing table numbers, characters the "
                                         "font cannot draw"));
    h->addWidget(btnCalibrate_);
    h->addWidget(btnCheck_);
    // showEvent decides whether these two buttons appear.
    btnFeed_->hide();
    btnCheck_->hide();
    connect(btnCheck_, &QPushButton::clicked, this, &PrintPaperScreen::checkPressed);
    connect(btnTestPrint_, &QPushButton::clicked, this, &PrintPaperScreen::testPrintPressed);
    connect(btnFeed_, &QPushButton::clicked, this, &PrintPaperScreen::feedOptionsPressed);
    connect(btnSetup_, &QPushButton::clicked, this, &PrintPaperScreen::setupPressed);
    connect(btnCalibrate_, &QPushButton::clicked, this, &PrintPaperScreen::calibrationPressed);
    return box;
}

// What goes on the sheet besides the cards: guides for cutting and folding plain paper,
// and a tent card's name on its second face.
QWidget* PrintPaperScreen::buildSheetSwitches() {
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    ckMarks_ = new QCheckBox(QStringLiteral("Trim and fold marks"), row);
    ckMarks_->setObjectName(QStringLiteral("ck_sheetmarks"));
    ckMarks_->setToolTip(QStringLiteral("Short lines outside the cards that show where to cut "
                                        "plain paper and where to fold it"));
    ckBothFaces_ = new QCheckBox(QStringLiteral("Name on both faces"), row);
    ckBothFaces_->setObjectName(QStringLiteral("ck_bothfaces"));
    ckBothFaces_->setToolTip(QStringLiteral("Print the wording on the back of each tent card "
                                            "too, for the guests across the table"));
    ckTableOrder_ = new QCheckBox(QStringLiteral("In &table order"), row);
    ckTableOrder_->setObjectName(QStringLiteral("ck_tableorder"));
    ckTableOrder_->setToolTip(QStringLiteral("Print the place cards table by table, as the "
                                             "seating plan seats the guests"));
    h->addWidget(ckMarks_);
    h->addWidget(ckBothFaces_);
    h->addWidget(ckTableOrder_);
    h->addStretch(1);
    // Each switch writes straight into the session's sheet options and redraws the preview, so the
    // next print uses the same setting.
    connect(ckMarks_, &QCheckBox::toggled, this, [this](bool on) {
        session_.sheet.marks = on;
        updatePreview();
    });
    connect(ckBothFaces_, &QCheckBox::toggled, this, [this](bool on) {
        session_.sheet.nameOnBothFaces = on;
        updatePreview();
    });
    // Table order changes the order of the entries, so the selection lists are rebuilt. That
    // rebuild also puts SmartPrint back to all-names mode at the first entry.
    connect(ckTableOrder_, &QCheckBox::toggled, this, [this](bool on) {
        session_.tableOrder = on;
        FillSelectionLists(dm_, session_);
        fillSmartPrintBoxes();
        updatePreview();
    });
    return row;
}

void PrintPaperScreen::showSheetSwitches() {
    // Blocking signals keeps these setChecked calls from running the toggled handlers, which would
    // write the session back and refill the lists.
    const QSignalBlocker marks(ckMarks_), faces(ckBothFaces_), order(ckTableOrder_);
    ckMarks_->setChecked(session_.sheet.marks);
    ckBothFaces_->setChecked(session_.sheet.nameOnBothFaces);
    // Name on both faces is offered only for a two-face place card on the current layout.
    ckBothFaces_->setVisible(
        isTwoFacePlaceCard(dm_.wording.item, dm_.paper.layout(dm_.shell.CurrentLayout)));
    ckTableOrder_->setChecked(session_.tableOrder);
    // Table order is offered only for place cards whose wording is personalised.
    ckTableOrder_->setVisible(dm_.wording.item == kPlaceCardsItem && session_.tags.personalised());
}

QGroupBox* PrintPaperScreen::buildSmartPrint() {
    smartPrint_ = new QGroupBox(QStringLiteral("SmartPrint"), this);
    smartPrint_->setObjectName(QStringLiteral("p3d_smartprint"));
    auto* v = new QVBoxLayout(smartPrint_);
    smartText_ = note(QString(), smartPrint_);
    v->addWidget(smartText_);
    auto* modes = new QButtonGroup(smartPrint_);
    const char* const captions[2] = {"Print ALL NAMES beginning with Name",
                                     "Print ONE SHEET of selected NAMES"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        smartMode_[std::size_t(i)] =
            new QRadioButton(QString::fromLatin1(captions[i]), smartPrint_);
        smartMode_[std::size_t(i)]->setObjectName(QStringLiteral("opt_smartprint_%1").arg(i));
        modes->addButton(smartMode_[std::size_t(i)], i);
    }
    startList_ = new QComboBox(smartPrint_);
    startList_->setObjectName(QStringLiteral("cbo_smartprintstart"));
    startList_->setAccessibleName(QStringLiteral("Begin with"));
    grid->addWidget(smartMode_[0], 0, 0, 1, 2);
    grid->addWidget(startList_, 1, 0, 1, 2);
    grid->addWidget(smartMode_[1], 2, 0, 1, 2);
    // Ten boxes in two columns from grid row 3: box k = 5 goes to row 5, column 1.
    for (int k = 0; k < 10; ++k) {
        boxes_[std::size_t(k)] = new QComboBox(smartPrint_);
        boxes_[std::size_t(k)]->setObjectName(QStringLiteral("cbo_smartprint_%1").arg(k));
        boxes_[std::size_t(k)]->setAccessibleName(QStringLiteral("Card %1").arg(k + 1));
        grid->addWidget(boxes_[std::size_t(k)], 3 + k / 2, k % 2);
    }
    v->addLayout(grid);
    v->addWidget(note(QStringLiteral("Use this feature if some cards printed improperly or if you "
                                     "have added or changed Guests."),
                      smartPrint_));
    auto* buttons = new QHBoxLayout;
    auto* ok = makeButton(QStringLiteral("cmd_smartprint_0"), QStringLiteral("OK"), smartPrint_);
    auto* cancel =
        makeButton(QStringLiteral("cmd_smartprint_1"), QStringLiteral("Cancel"), smartPrint_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    // idToggled fires for the button turned off as well as the one turned on, so only the "on"
    // call changes the mode.
    connect(modes, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            setSmartPrintMode(id == 1);
    });
    // activated fires only on a user's choice, not on programmatic index changes.
    connect(startList_, &QComboBox::activated, this,
            [this](int index) { SmartPrint_Start(dm_, session_, index); });
    connect(ok, &QPushButton::clicked, this, [this] { smartPrintOk(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { smartPrintOk(false); });
    return smartPrint_;
}

QGroupBox* PrintPaperScreen::buildFeedPanel() {
    feedPanel_ = new QGroupBox(QStringLiteral("Shift Print"), this);
    feedPanel_->setObjectName(QStringLiteral("p3d_shiftprint"));
    auto* h = new QHBoxLayout(feedPanel_);
    auto* v = new QVBoxLayout;
    v->addWidget(note(QStringLiteral("Select one of the Feed options to see how you should feed "
                                     "your paper stock . . ."),
                      feedPanel_));
    auto* positions = new QButtonGroup(feedPanel_);
    auto* sides = new QButtonGroup(feedPanel_);
    const char* const positionCaptions[2] = {"Normal Feed", "Center Feed"};
    const char* const sideCaptions[2] = {" Front", "Rear"};
    for (int i = 0; i < 2; ++i) {
        feedPosition_[std::size_t(i)] =
            new QRadioButton(QString::fromLatin1(positionCaptions[i]), feedPanel_);
        feedPosition_[std::size_t(i)]->setObjectName(QStringLiteral("opt_shiftprint_%1").arg(i));
        positions->addButton(feedPosition_[std::size_t(i)], i);
        v->addWidget(feedPosition_[std::size_t(i)]);
    }
    for (int i = 0; i < 2; ++i) {
        feedSide_[std::size_t(i)] =
            new QRadioButton(QString::fromLatin1(sideCaptions[i]), feedPanel_);
        feedSide_[std::size_t(i)]->setObjectName(QStringLiteral("opt_frontrear_%1").arg(i));
        sides->addButton(feedSide_[std::size_t(i)], i);
        v->addWidget(feedSide_[std::size_t(i)]);
    }
    v->addWidget(note(QStringLiteral("Red Dot shows upper left corner of paper stock as you would "
                                     "read it."),
                      feedPanel_));
    auto* ok = makeButton(QStringLiteral("cmd_shiftprint_0"), QStringLiteral("OK"), feedPanel_);
    auto* cancel =
        makeButton(QStringLiteral("cmd_shiftprint_1"), QStringLiteral("Cancel"), feedPanel_);
    v->addWidget(ok);
    v->addWidget(cancel);
    v->addStretch(1);
    h->addLayout(v);
    diagram_ = new FeedDiagram(feedPanel_);
    h->addWidget(diagram_, 1);
    // The config is written at once so the diagram follows each choice. Cancel in feedOk resets
    // FeedPosition to 0, while FeedSide keeps what was chosen here.
    connect(positions, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) {
            dm_.config.FeedPosition = qint16(id);
            updateFeedDiagram();
        }
    });
    connect(sides, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) {
            dm_.config.FeedSide = qint16(id);
            updateFeedDiagram();
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] { feedOk(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { feedOk(false); });
    return feedPanel_;
}

void PrintPaperScreen::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // The print dialog and Printer Setup may have changed the printer or its feed.
    calibration_->refresh();
    // Qt activates a window again after every message box and dialog: what belongs to the
    // opening runs once.
    if (session_.activated)
        return;
    // A usage visit begins only on the first activation; aboutToClose ends it.
    session_.visit = UsageLog_Begin(
        dm_, usageLogLabel(itemSingularName(dm_.wording.item, dm_.eventType.hasWeddingPapers())));
    PrintPaper_FirstActivation(dm_, session_);
    // Print and test print are allowed only when the quantities carry no error text.
    setPrintable(session_.quantities.error.isEmpty());
    btnFeed_->setVisible(currentFeed().feedOptionsShown);
    showCounts();
    showSheetSwitches();
    updatePreview();
    if (session_.tags.personalised())
        fillSmartPrintBoxes();
    // Check Guests appears only for personalised wording with at least one entry to check.
    btnCheck_->setVisible(session_.tags.personalised() && !session_.entries.entries.isEmpty());
}

FeedEvaluation PrintPaperScreen::currentFeed() const {
    // Without a printer, a page width of 0 is passed to evaluateFeed.
    const int pageWidth = dm_.printer ? dm_.printer->pageWidthTwips() : 0;
    return evaluateFeed(dm_.paper.layout(dm_.shell.CurrentLayout), dm_.config.FeedPosition,
                        pageWidth);
}

void PrintPaperScreen::updatePreview() {
    // The wording as the wording screen last set it, on every card, where the print puts it.
    TypesetLayout shown;
    // The first activation has set the printer for this sheet; the preview only reads.
    const PrintJobRequest request =
        printJobRequest(dm_, currentFeed(), true, shown, session_.sheet);
    previewSpec_ = request.sheet;
    // The small preview always draws the wording frames; the full preview starts without them and
    // F toggles them.
    previewSpec_.frames = true;
    const std::size_t cards = std::size_t(std::max(0, request.sheet.layout.rows) *
                                          std::max(0, request.sheet.layout.columns));
    // The card count is rows times columns, with negatives taken as 0 and capped at 400. A 3 by 2
    // layout gets six copies of the same wording.
    previewCards_.assign(std::min<std::size_t>(cards, 400), shown);
    preview_->setSheet(previewSpec_, previewCards_);
}

void PrintPaperScreen::openFullPreview() {
    SheetSpec sheetSpec = previewSpec_;
    sheetSpec.frames = false;
    // exec() blocks until the preview closes; the dialog lives on the stack and goes away on
    // return.
    FullPreviewDialog dialog(this, sheetSpec, previewCards_);
    dialog.exec();
}

void PrintPaperScreen::setPrintable(bool printable) {
    printable_ = printable;
    btnPrint_->setEnabled(printable);
    btnTestPrint_->setEnabled(printable);
}

void PrintPaperScreen::showCounts() {
    const PrintQuantities& q = session_.quantities;
    for (std::size_t i = 0; i < tote_.size(); ++i) {
        tote_[i]->setText(q.tote[i]);
        // A tote line stays hidden when its text is empty, even if its flag says shown.
        tote_[i]->setVisible(q.toteShown[i] && !q.tote[i].isEmpty());
    }
    for (std::size_t i = 0; i < info_.size(); ++i) {
        info_[i]->setText(q.info[i]);
        info_[i]->setVisible(q.infoShown[i]);
    }
}

void PrintPaperScreen::fillSmartPrintBoxes() {
    const PrintEntries& e = session_.entries;
    startList_->clear();
    startList_->addItems(e.entries);
    // Only as many boxes as the sheet has cards are visible, but all ten are cleared and refilled.
    const int shown = selectionBoxesShown(session_.quantities.cardsPerSheet);
    for (int k = 0; k < 10; ++k) {
        QComboBox* box = boxes_[std::size_t(k)];
        box->clear();
        // Index 0 of every box is the select line and entries start at index 1; smartPrintOk
        // stores currentIndex, so 0 means no guest chosen.
        box->addItem(e.selectLine);
        box->addItems(e.entries);
        box->setVisible(k < shown);
    }
    const bool names = session_.tags.individualName && dm_.wording.item == kPlaceCardsItem;
    smartPrint_->setTitle(names ? QStringLiteral("Individual Name Cards Printing . . .")
                                : QStringLiteral("SmartPrint"));
    smartText_->setText(
        names ? QStringLiteral("You can print ALL NAMES from the Guest List or ONE SHEET with "
                               "Names selected from the pull down lists.")
              : QStringLiteral("You can print ALL GUESTS from the Guest List or ONE SHEET with "
                               "Guests selected from the pull down lists."));
    // setChecked emits idToggled only when the button was not already checked. The explicit call
    // makes sure the mode and start position are set in both cases.
    smartMode_[0]->setChecked(true);
    setSmartPrintMode(false);
}

void PrintPaperScreen::setSmartPrintMode(bool oneSheet) {
    dm_.print.list.mode = oneSheet ? SmartPrintMode::OneSheet : SmartPrintMode::AllNames;
    startList_->setEnabled(!oneSheet);
    for (QComboBox* box : boxes_)
        box->setEnabled(oneSheet);
    if (!oneSheet && startList_->count() > 0)
        SmartPrint_Start(dm_, session_, std::max(0, startList_->currentIndex()));
}

void PrintPaperScreen::printPressed() {
    // Stops when printing is not allowed or PrinterPaperSize returns false.
    if (!printable_ || !PrinterPaperSize(dm_))
        return;
    // Every run starts its list position at 1.
    dm_.print.list.position = 1;
    if (!session_.tags.personalised()) {
        RunPrintJob(dm_, session_, session_.sheetsNeeded);
        calibration_->refresh();
        return;
    }
    if (session_.entries.entries.isEmpty()) {
        // Nothing to personalise: no blank sheet is fed.
        const bool names = session_.tags.individualName && dm_.wording.item == kPlaceCardsItem;
        dm_.ui.message(names ? QStringLiteral("There are no individual names!")
                             : QStringLiteral("You have not marked any Guests as Invited!"),
                       names ? QStringLiteral("INDIVIDUAL NAMES LIST")
                             : QStringLiteral("NO INVITEES ON GUEST LIST"),
                       MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // Reapplying the stored mode enables the matching controls before the panel shows.
    setSmartPrintMode(dm_.print.list.mode == SmartPrintMode::OneSheet);
    smartPrint_->show();
    smartMode_[dm_.print.list.mode == SmartPrintMode::OneSheet ? 1 : 0]->setFocus();
}

void PrintPaperScreen::smartPrintOk(bool ok) {
    smartPrint_->hide();
    btnPrint_->setFocus();
    if (!ok)
        return;
    const bool oneSheet = dm_.print.list.mode == SmartPrintMode::OneSheet;
    // Saves each box's index, where 0 is the select line, for the run to read.
    for (int k = 0; k < kSmartPrintBoxes; ++k)
        dm_.print.list.selection[std::size_t(k)] = boxes_[std::size_t(k)]->currentIndex();
    // Every card of the run is checked first; a clean run starts without a question.
    if (!confirmRun(this, PersonalisedRun_Check(dm_), [this](int guest) { goToGuest(guest); }))
        return;
    // One-sheet mode prints exactly one sheet; all-names mode prints the session's sheetsNeeded.
    RunPrintJob(dm_, session_, oneSheet ? 1 : session_.sheetsNeeded);
    calibration_->refresh();
    // The run moved through the list; the start list shows where a next run would begin.
}

void PrintPaperScreen::testPrintPressed() {
    if (printable_)
        MakeTestPrint(dm_, session_.sheet);
}

void PrintPaperScreen::checkPressed() {
    if (!printable_)
        return;
    // Checks every guest numbered 1 to count, not just those a run would print.
    std::vector<int> all;
    for (int e = 1; e <= dm_.print.list.count(); ++e)
        all.push_back(e);
    showRunCheck(this, dm_.ui, PersonalisedRun_Check(dm_, all),
                 [this](int guest) { goToGuest(guest); });
}

void PrintPaperScreen::goToGuest(int guest) {
    if (!goToGuest_)
        return;
    // The callback and opener are copied before close(), so the call after it does not depend on
    // this window's members.
    const auto open = goToGuest_;
    QWidget* returnTo = opener();
    close();
    open(returnTo, guest);
}

void PrintPaperScreen::setupPressed() {
    // A cancelled setup changes nothing.
    if (!PrinterSetup_Run(dm_))
        return;
    // A new printer can change the feed evaluation, so it is redone before the calibration line is
    // refreshed.
    EvaluateFeed(dm_);
    calibration_->refresh();
}

void PrintPaperScreen::calibrationPressed() {
    CalibrationDialog dialog(dm_, this);
    dialog.exec();
    calibration_->refresh();
}

void PrintPaperScreen::feedOptionsPressed() {
    Config& c = dm_.config;
    // Out-of-range saved values fall back to 0, because they index two-element button arrays
    // below.
    if (c.FeedSide < 0 || c.FeedSide > 1)
        c.FeedSide = 0;
    if (c.FeedPosition < 0 || c.FeedPosition > 1)
        c.FeedPosition = 0;
    feedPosition_[std::size_t(c.FeedPosition)]->setChecked(true);
    feedSide_[std::size_t(c.FeedSide)]->setChecked(true);
    updateFeedDiagram();
    feedPanel_->show();
    feedPosition_[std::size_t(c.FeedPosition)]->setFocus();
}

void PrintPaperScreen::updateFeedDiagram() {
    const Layout& layout = dm_.paper.layout(dm_.shell.CurrentLayout);
    FeedDiagram::State s;
    s.layout = layout;
    // Without an available printer, the diagram keeps State's defaults of 12240 by 15840 twips
    // (8.5 by 11 inches).
    if (dm_.printer && dm_.printer->available()) {
        s.pageWidthTwips = dm_.printer->paperWidthTwips();
        s.pageHeightTwips = dm_.printer->paperHeightTwips();
    }
    // OrientationMode 0 is drawn as landscape, which swaps the page's width and height in the
    // diagram.
    s.landscape = dm_.print.OrientationMode == 0;
    const FeedEvaluation feed = evaluateFeed(layout, dm_.config.FeedPosition, s.pageWidthTwips);
    // A square sheet is never drawn turned, even when evaluateFeed reports it as wide.
    s.wideSheet = feed.wideSheet && !feed.squareSheet;
    s.feedReversed = dm_.print.FeedReversed;
    s.feedSide = dm_.config.FeedSide;
    s.feedPosition = dm_.config.FeedPosition;
    diagram_->setState(s);
}

void PrintPaperScreen::feedOk(bool ok) {
    const Layout& layout = dm_.paper.layout(dm_.shell.CurrentLayout);
    if (ok) {
        // Without a printer, the offset is worked out for a 12240-twip (8.5 inch) page.
        const int pageWidth = dm_.printer ? dm_.printer->pageWidthTwips() : 12240;
        dm_.print.FeedOffset =
            feedOffsetFor(dm_.config.FeedPosition, dm_.print.NonLetterSheet, pageWidth, layout);
    } else {
        dm_.print.FeedOffset = 0;
        dm_.config.FeedPosition = 0;
    }
    feedPanel_->hide();
    btnFeed_->setFocus();
}

bool PrintPaperScreen::aboutToClose() {
    // UsageLog_End runs only once, even if closing is requested more than once; closing is never
    // refused.
    if (!visitEnded_) {
        visitEnded_ = true;
        UsageLog_End(dm_, session_.visit);
    }
    return true;
}
