/*
 * Builds the program printing window: guest counts, a front or back choice, test print and printer
 * setup, a scaled sheet preview and the Print button. The ProgramPrintSession loaded in the
 * constructor is the shared state. Choosing a side rebuilds its sheet through ProgramSheetSetup.
 * showLabels then refreshes the labels, enables printing only when a sheet exists and its pages
 * were read, and repaints the preview. The small and full-screen previews both draw through
 * drawPreview, which works out line placement again for whatever canvas it is given.
 */
#include "screens/program/program_print_screen.h"

#include "platform/help_file.h"
#include "platform/printer.h"
#include "platform/qt_canvas.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "state/data_module.h"
#include "state/printer_checks.h"
#include "state/program/program_editor.h"

#include <cmath>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The small preview "pic_preview": the sheet scaled into its box, with the text areas
// and each line's box; a click (or Enter) asks for the full-screen preview.
class ProgramSheetPreview : public QWidget {
public:
    ProgramSheetPreview(ProgramPrintScreen& screen, QWidget* parent)
        : QWidget(parent), screen_(screen) {
        setObjectName(QStringLiteral("pic_preview"));
        setAccessibleName(QStringLiteral("Sheet preview; press Enter for the full-screen preview"));
        setFocusPolicy(Qt::StrongFocus);
        // 4.4 by 3.4 inches at 96 pixels per inch, which is 422 by 326 pixels.
        setMinimumSize(int(4.4 * 96), int(3.4 * 96));
    }
    // Set by buildPreviewBox; while it is empty, clicks and keys do nothing.
    std::function<void()> activated;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const QSize sheet = screen_.sheetTwips();
        if (sheet.isEmpty())
            return;
        // Scaled to fit, at most 0.4 of the real size.
        const double scale = std::min({0.4, (width() - 8) * 1440.0 / (sheet.width() * 96.0),
                                       (height() - 8) * 1440.0 / (sheet.height() * 96.0)});
        const double dpi = 96.0 * scale;
        const QSize px(int(sheet.width() * dpi / 1440), int(sheet.height() * dpi / 1440));
        const QPoint at((width() - px.width()) / 2, (height() - px.height()) / 2);
        painter.fillRect(QRect(at, px), Qt::white);
        // Moves the origin to the sheet's corner so drawPreview draws from 0,0.
        painter.translate(at);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QtCanvas canvas(&painter, DeviceResolution(dpi, dpi));
        // The small preview always draws the frames.
        screen_.drawPreview(canvas, true);
    }
    void mousePressEvent(QMouseEvent*) override {
        if (activated)
            activated();
    }
    // Return, Enter and Space open the full preview, and every other key goes on to QWidget.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
             event->key() == Qt::Key_Space) &&
            activated)
            activated();
        else
            QWidget::keyPressEvent(event);
    }

private:
    ProgramPrintScreen& screen_;
};

ProgramPrintScreen::ProgramPrintScreen(DataModule& dm, QWidget* opener, int editorPage)
    : ChildWindow(opener), dm_(dm) {
    setObjectName(QStringLiteral("frm_printprogram"));
    setWindowTitle(QStringLiteral("Print Program"));
    HelpWindow::setHelpContext(this, HelpContext::ProgramPrint);
    dm_.print.OrientationMode = 0;

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildGuestCounts());
    left->addWidget(buildSideChoice());
    left->addWidget(buildPrintOptions());
    left->addStretch(1);
    top->addLayout(left, 2);
    top->addLayout(buildPreviewBox(), 3);
    root->addLayout(top, 1);
    root->addLayout(buildPrintButtons());

    // The session is loaded only after every widget exists, because the radio button below and
    // showLabels use them.
    session_ = ProgramPrint_Load(dm_, editorPage);
    // session_.side must be 0 or 1 to index optSide_. Checking the button fires idToggled, but the
    // handler skips the side already in the session, so the sheet is not set up again.
    optSide_[std::size_t(session_.side)]->setChecked(true);
    showLabels();
}

QWidget* ProgramPrintScreen::buildGuestCounts() {
    auto* counts = new QGroupBox(QStringLiteral("Guest List"), this);
    counts->setObjectName(QStringLiteral("fr_counts"));
    auto* cv = new QVBoxLayout(counts);
    tote_ = new QLabel(counts);
    tote_->setObjectName(QStringLiteral("lbl_tote"));
    cv->addWidget(tote_);
    for (int i = 0; i < 6; ++i) {
        info_[std::size_t(i)] = new QLabel(counts);
        info_[std::size_t(i)]->setObjectName(QStringLiteral("lbl_info_%1").arg(i));
        QFont f = info_[std::size_t(i)]->font();
        f.setBold(true);
        info_[std::size_t(i)]->setFont(f);
        cv->addWidget(info_[std::size_t(i)]);
    }
    // showLabels never sets info_[2], so this label stays hidden and empty.
    info_[2]->hide();
    return counts;
}

QWidget* ProgramPrintScreen::buildSideChoice() {
    auto* sides = new QGroupBox(QStringLiteral("Side"), this);
    auto* sv = new QVBoxLayout(sides);
    auto* group = new QButtonGroup(this);
    const char* const captions[2] = {"Print Front Side", "Print Back Side"};
    for (int i = 0; i < 2; ++i) {
        optSide_[std::size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), sides);
        optSide_[std::size_t(i)]->setObjectName(QStringLiteral("opt_printpage_%1").arg(i));
        group->addButton(optSide_[std::size_t(i)], i);
        sv->addWidget(optSide_[std::size_t(i)]);
    }
    // idToggled fires for the button turned off as well as the one turned on; only a newly checked
    // side that differs from the session's side rebuilds the sheet.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && id != session_.side)
            chooseSide(id);
    });
    return sides;
}

QWidget* ProgramPrintScreen::buildPrintOptions() {
    auto* options = new QGroupBox(QStringLiteral("Print Options"), this);
    auto* ov = new QHBoxLayout(options);
    btnTest_ =
        makeButton(QStringLiteral("btn_testprint"), QStringLiteral("Make Test Print"), options);
    auto* setup =
        makeButton(QStringLiteral("btn_printsetup"), QStringLiteral("Printer Setup"), options);
    ov->addWidget(btnTest_);
    ov->addWidget(setup);
    connect(btnTest_, &QPushButton::clicked, this,
            [this] { ProgramPrint_TestPrint(dm_, session_); });
    connect(setup, &QPushButton::clicked, this, [this] {
        // Without a usable printer the orientation is still checked; otherwise it is checked only
        // when setupDialog returns true.
        if (!dm_.printer || !dm_.printer->available()) {
            CheckOrient(dm_);
            return;
        }
        if (dm_.printer->setupDialog())
            CheckOrient(dm_);
    });
    return options;
}

QLayout* ProgramPrintScreen::buildPreviewBox() {
    auto* box = new QVBoxLayout;
    preview_ = new ProgramSheetPreview(*this, this);
    preview_->activated = [this] {
        // The draw callback captures this screen, so the receiver may call it only while the
        // screen exists.
        emit fullPreviewRequested(
            sheetTwips(), [this](Canvas& canvas, bool frames) { drawPreview(canvas, frames); });
    };
    box->addWidget(preview_, 1);
    auto* hint = new QLabel(QStringLiteral("CLICK PICTURE FOR FULL SCREEN PRINT PREVIEW"), this);
    box->addWidget(hint);
    return box;
}

QLayout* ProgramPrintScreen::buildPrintButtons() {
    auto* buttons = new QHBoxLayout;
    btnPrint_ = makeButton(QStringLiteral("btn_print"), QStringLiteral("Print"), this);
    auto* ret = makeButton(QStringLiteral("btn_return"), QStringLiteral("Return"), this);
    buttons->addStretch(1);
    buttons->addWidget(btnPrint_);
    buttons->addWidget(ret);
    connect(btnPrint_, &QPushButton::clicked, this, [this] { ProgramPrint_Print(dm_, session_); });
    connect(ret, &QPushButton::clicked, this, &QWidget::close);
    return buttons;
}

QSize ProgramPrintScreen::sheetTwips() const {
    // With no sheet the size is empty, and the small preview then paints only its background.
    if (!session_.sheet)
        return {};
    const Layout& l = session_.sheet->layout;
    return TwipSize{Twips::fromInches(l.sheet_width), Twips::fromInches(l.sheet_height)}.toQSize();
}

void ProgramPrintScreen::drawPreview(Canvas& canvas, bool frames) const {
    if (!session_.sheet)
        return;
    CanvasTextMeasure measure(canvas);
    // Placement is measured with the canvas being drawn on, so each preview fits its text at its
    // own resolution.
    const std::vector<TypesetLayout> placed = ProgramPrint_Placed(dm_, session_, measure);
    ProgramSheetOptions options;
    options.frames = frames;
    drawProgramSheet(canvas, *session_.sheet, placed, options, session_.artwork);
}

void ProgramPrintScreen::chooseSide(int side) {
    ProgramSheetSetup(dm_, session_, side);
    showLabels();
}

void ProgramPrintScreen::showLabels() {
    // Print and test print need both a sheet and the pages read.
    const bool ready = session_.sheet && session_.pagesRead;
    if (session_.sheet) {
        setWindowTitle(session_.sheet->itemName);
        info_[0]->setText(session_.sheet->paperLabel);
        info_[1]->setText(session_.sheet->instruction);
    } else {
        info_[0]->setText(QStringLiteral("This paper cannot carry the program."));
        info_[1]->clear();
    }
    tote_->setText(session_.tote);
    info_[3]->setText(session_.sheetsLabel);
    info_[4]->setText(QStringLiteral("One program per sheet:"));
    info_[5]->setText(session_.programsLabel);
    btnPrint_->setEnabled(ready);
    btnTest_->setEnabled(ready);
    preview_->update();
}

void ProgramPrintScreen::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // Only the first show begins the usage-log visit and counts the guests; later shows change
    // nothing here.
    if (activated_)
        return;
    activated_ = true;
    session_.visit = UsageLog_Begin(dm_, QStringLiteral("Printing: Event Program"));
    CheckOrient(dm_);
    ProgramPrint_Counts(dm_, session_);
    showLabels();
}

bool ProgramPrintScreen::aboutToClose() {
    // The flag ends the visit only once, even if closing is asked for more than once, and
    // returning true lets the close go ahead.
    if (!visitEnded_) {
        visitEnded_ = true;
        UsageLog_End(dm_, session_.visit);
    }
    return true;
}
