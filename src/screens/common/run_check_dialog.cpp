/*
 * Shows the result of a run check in a dialog: a summary line, a tree of problems grouped by kind,
 * a scaled preview of one printed piece, and buttons that depend on the mode. confirmRun and
 * showRunCheck skip the dialog when the check is clean. Otherwise ask runs it modally and, after
 * it closes, passes the chosen guest to the goToGuest callback. The button handlers set outcome_
 * before accepting. Cancel and Close only reject, leaving outcome_ untouched.
 */
#include "screens/common/run_check_dialog.h"
#include "platform/help_file.h"
#include "screens/common/help_window.h"

#include "platform/qt_canvas.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "state/data_module.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Each problem row stores its guest number under this role. Heading rows have none, so they read
// as 0, which selectedGuest treats as no guest.
constexpr int kGuestRole = Qt::UserRole + 1;
constexpr int kMargin = 6;

// A failure message wins over everything else. The noun gets an "s" unless exactly one item was
// checked. With noun "envelope", 12 checked and 3 problems, it reads "3 problems in the 12
// envelopes of this run (...)". The two-argument arg fills %4 and %5 in one pass, so a marker
// inside the noun is not replaced again.
QString summaryOf(const RunCheck& check) {
    if (!check.failure.isEmpty())
        return check.failure;
    const QString pieces = check.itemNoun + (check.checked == 1 ? QString() : QStringLiteral("s"));
    if (check.problems.empty())
        return QStringLiteral("No problems in the %1 %2 checked.").arg(check.checked).arg(pieces);
    const int n = int(check.problems.size());
    return QStringLiteral("%1 %2 in the %3 %4 of this run (%5). They would print as listed "
                          "here: put them right first, or print anyway.")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("problem") : QStringLiteral("problems"))
        .arg(check.checked)
        .arg(pieces, check.runName);
}
} // namespace

RunPreviewWidget::RunPreviewWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic_runpreview"));
    setMinimumSize(240, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RunPreviewWidget::setPreview(RunPreview preview) {
    preview_ = std::move(preview);
    // An empty caption still leaves screen readers a name.
    setAccessibleName(preview_.caption.isEmpty() ? QStringLiteral("Preview") : preview_.caption);
    setToolTip(preview_.caption);
    update();
}

QSize RunPreviewWidget::sizeHint() const {
    return QSize(360, 240);
}

// Scales the piece to fit inside the margins and centres it. At 1440 twips per inch, an 8 × 4 inch
// piece in a 348 × 228 room gets min(43.5, 57) = 43.5 dpi. It is drawn 348 × 174, with (228 − 174)
// / 2 = 27 pixels above it.
void RunPreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // With no valid preview, only the background is painted.
    if (!preview_.valid())
        return;
    const QSize piece = preview_.sizeTwips;
    const QRect room = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // A widget smaller than twice the margin leaves no room, and painting stops there.
    if (room.isEmpty())
        return;
    const double dpi = std::min(room.width() * double(kTwipsPerInch) / piece.width(),
                                room.height() * double(kTwipsPerInch) / piece.height());
    const QSize shown(int(piece.width() * dpi / kTwipsPerInch),
                      int(piece.height() * dpi / kTwipsPerInch));
    const QRect at(room.left() + (room.width() - shown.width()) / 2,
                   room.top() + (room.height() - shown.height()) / 2, shown.width(),
                   shown.height());
    painter.fillRect(at, Qt::white);
    painter.save();
    painter.translate(at.topLeft());
    // Whatever the preview draws stays on the white piece.
    painter.setClipRect(QRect(QPoint(0, 0), shown));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QtCanvas canvas(&painter, dpi, dpi);
    preview_.draw(canvas, QPoint(0, 0));
    painter.restore();
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // The frame sits one pixel outside the piece on every side, so it covers none of the drawing.
    painter.drawRect(at.adjusted(-1, -1, 0, 0));
}

// Buttons and the detail label are built before connectProblemList, whose handler uses goTo_ and
// detail_. The first problem becomes current only after that connection, so the handler enables Go
// to Guest and fills the detail line for it.
RunCheckDialog::RunCheckDialog(const RunCheckView& view, Mode mode, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlg_runcheck"));
    HelpWindow::setHelpContext(this, HelpContext::RunCheck);
    setWindowTitle(QStringLiteral("Check Before Printing: ") + view.check.runName);
    auto* root = new QVBoxLayout(this);
    auto* summary = new QLabel(summaryOf(view.check), this);
    summary->setObjectName(QStringLiteral("lbl_runsummary"));
    summary->setWordWrap(true);
    summary->setTextFormat(Qt::PlainText);
    root->addWidget(summary);

    auto* middle = new QHBoxLayout;
    middle->addLayout(buildProblemColumn(view.check), 3);
    middle->addLayout(buildPreviewColumn(view.preview), 2);
    root->addLayout(middle, 1);
    root->addLayout(buildButtons(mode));
    connectProblemList();
    if (QTreeWidgetItem* first = list_->topLevelItem(0); first && first->childCount() > 0)
        list_->setCurrentItem(first->child(0));
    list_->setFocus();
    resize(860, 460);
}

QVBoxLayout* RunCheckDialog::buildProblemColumn(const RunCheck& check) {
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lst_runproblems"));
    list_->setAccessibleName(QStringLiteral("Problems"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Guest"), QStringLiteral("Problem")});
    list_->setRootIsDecorated(true);
    list_->setAlternatingRowColors(true);
    fillProblemList(check);
    list_->expandAll();
    // A long name is cut short in its column (its whole text is the tooltip), so that
    // what is wrong stays in view.
    list_->setTextElideMode(Qt::ElideRight);
    list_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 230);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(list_, 1);
    // The chosen problem in full: a long name or line is cut short in the list.
    detail_ = new QLabel(this);
    detail_->setObjectName(QStringLiteral("lbl_problemdetail"));
    detail_->setWordWrap(true);
    detail_->setTextFormat(Qt::PlainText);
    detail_->setMinimumHeight(detail_->fontMetrics().lineSpacing() * 3);
    detail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    listColumn->addWidget(detail_);
    return listColumn;
}

// One heading per kind of problem with its count, a row per problem under it.
void RunCheckDialog::fillProblemList(const RunCheck& check) {
    for (const RunProblemGroup& group : check.groups()) {
        auto* heading = new QTreeWidgetItem(list_);
        heading->setText(0, QStringLiteral("%1 (%2)")
                                .arg(runProblemHeading(group.kind))
                                .arg(group.problems.size()));
        heading->setFirstColumnSpanned(true);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        for (const RunProblem& p : group.problems) {
            auto* item = new QTreeWidgetItem(heading);
            item->setText(0, QStringLiteral("%1. %2").arg(p.guest).arg(p.who));
            item->setText(1, p.detail);
            item->setToolTip(0, item->text(0));
            item->setToolTip(1, p.detail);
            item->setData(0, kGuestRole, p.guest);
        }
    }
}

QVBoxLayout* RunCheckDialog::buildPreviewColumn(const RunPreview& shown) {
    auto* side = new QVBoxLayout;
    auto* preview = new RunPreviewWidget(this);
    preview->setPreview(shown);
    side->addWidget(preview, 1);
    auto* caption = new QLabel(shown.caption, this);
    caption->setObjectName(QStringLiteral("lbl_runpreview"));
    caption->setWordWrap(true);
    caption->setTextFormat(Qt::PlainText);
    side->addWidget(caption);
    return side;
}

// Go to Guest starts disabled until a guest row is current. Before printing, Print Anyway records
// its outcome, then accepts. On request there is only Close.
QHBoxLayout* RunCheckDialog::buildButtons(Mode mode) {
    auto* buttons = new QHBoxLayout;
    goTo_ = makeButton(QStringLiteral("btn_gotoguest"), QStringLiteral("&Go to Guest"), this);
    goTo_->setAccessibleName(QStringLiteral("Go to guest"));
    goTo_->setEnabled(false);
    buttons->addWidget(goTo_);
    buttons->addStretch(1);
    connect(goTo_, &QPushButton::clicked, this, &RunCheckDialog::goToGuest);
    if (mode == Mode::BeforePrint) {
        auto* print =
            makeButton(QStringLiteral("btn_printanyway"), QStringLiteral("&Print Anyway"), this);
        print->setAccessibleName(QStringLiteral("Print anyway"));
        auto* cancel = makeButton(QStringLiteral("btn_cancel"), QStringLiteral("Cancel"), this);
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        buttons->addWidget(print);
        buttons->addWidget(cancel);
        connect(print, &QPushButton::clicked, this, [this] {
            outcome_ = Outcome::PrintAnyway;
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        auto* close = makeButton(QStringLiteral("btn_close"), QStringLiteral("Close"), this);
        close->setAccessibleName(QStringLiteral("Close"));
        buttons->addWidget(close);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
    }
    return buttons;
}

// A heading row disables Go to Guest and clears the detail. A guest row enables it and shows
// "Guest " plus its two columns, so a line cut short in the list is shown whole. Activating a
// guest row works like the button.
void RunCheckDialog::connectProblemList() {
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        goTo_->setEnabled(selectedGuest() > 0);
        const QTreeWidgetItem* item = list_->currentItem();
        detail_->setText(item && selectedGuest() > 0 ? QStringLiteral("Guest ") + item->text(0) +
                                                           QStringLiteral(": ") + item->text(1)
                                                     : QString());
    });
    connect(list_, &QTreeWidget::itemActivated, this, [this] {
        if (selectedGuest() > 0)
            goToGuest();
    });
}

// With no current item, as with a heading, the result is 0.
int RunCheckDialog::selectedGuest() const {
    const QTreeWidgetItem* item = list_->currentItem();
    return item ? item->data(0, kGuestRole).toInt() : 0;
}

// Outcome and acceptance happen only for a guest number above 0, so a stray call on a heading
// changes nothing.
void RunCheckDialog::goToGuest() {
    chosenGuest_ = selectedGuest();
    if (chosenGuest_ <= 0)
        return;
    outcome_ = Outcome::GoToGuest;
    accept();
}

namespace {
// The callback runs only after exec has returned, so the modal dialog is closed before the caller
// moves to the guest.
RunCheckDialog::Outcome ask(QWidget* parent, const RunCheckView& view, RunCheckDialog::Mode mode,
                            const GoToGuest& goToGuest) {
    RunCheckDialog dialog(view, mode, parent);
    dialog.exec();
    if (dialog.outcome() == RunCheckDialog::Outcome::GoToGuest && goToGuest)
        goToGuest(dialog.chosenGuest());
    return dialog.outcome();
}
} // namespace

// A clean check passes without a dialog. Otherwise only Print Anyway gives true; Go to Guest and
// Cancel both give false.
bool confirmRun(QWidget* parent, const RunCheckView& view, const GoToGuest& goToGuest) {
    if (view.check.clean())
        return true;
    return ask(parent, view, RunCheckDialog::Mode::BeforePrint, goToGuest) ==
           RunCheckDialog::Outcome::PrintAnyway;
}

// A clean check gets an information message with the count and its plural, in place of the dialog.
void showRunCheck(QWidget* parent, Ui& ui, const RunCheckView& view, const GoToGuest& goToGuest) {
    if (view.check.clean()) {
        const RunCheck& c = view.check;
        ui.message(QStringLiteral("No problems found: every one of the %1 %2%3 will print as "
                                  "it should.")
                       .arg(c.checked)
                       .arg(c.itemNoun, c.checked == 1 ? QString() : QStringLiteral("s")),
                   QStringLiteral("CHECK BEFORE PRINTING"), MsgIcon::Information);
        return;
    }
    ask(parent, view, RunCheckDialog::Mode::OnRequest, goToGuest);
}

// Checks the envelope run for these guests, then confirms it as confirmRun does.
bool EnvelopeRun_Confirm(DataModule& dm, QWidget* parent, int printItem, EnvelopeLayout layout,
                         const std::vector<int>& guests, const GoToGuest& goToGuest) {
    return confirmRun(parent, EnvelopeRun_Check(dm, printItem, layout, guests), goToGuest);
}

bool LabelRun_Confirm(DataModule& dm, QWidget* parent, const LabelTemplate& sheet,
                      const std::vector<int>& guests, const GoToGuest& goToGuest) {
    return confirmRun(parent, LabelRun_Check(dm, sheet, guests), goToGuest);
}
