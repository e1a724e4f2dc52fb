#include "screens/lists/list_print_screen.h"

#include "platform/help_file.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "screens/lists/page_preview.h"
#include "state/data_module.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QLabel* namedLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}
} // namespace

ListPrintScreen::ListPrintScreen(DataModule& dm, ReportKind kind, QWidget* opener)
    : ChildWindow(opener), dm_(dm), session_(dm, kind) {
    setObjectName(QStringLiteral("frm_printlist"));
    setAttribute(Qt::WA_DeleteOnClose);
    HelpWindow::setHelpContext(this, HelpContext::ListPrint);
    buildControls();
    refresh();
}

void ListPrintScreen::buildControls() {
    auto* root = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    root->addLayout(side, 0);

    cboPrint_ = new QComboBox(this);
    cboPrint_->setObjectName(QStringLiteral("cbo_print"));
    cboPrint_->setAccessibleName(QStringLiteral("What to print"));
    cboPrint_->addItems(session_.printItems());
    cboPrint_->setVisible(cboPrint_->count() > 0);
    if (session_.kind() == ReportKind::MailingList)
        cboPrint_->setToolTip(QStringLiteral("Names/Addresses only OR with all Guest List data"));
    side->addWidget(cboPrint_);
    connect(cboPrint_, &QComboBox::currentIndexChanged, this, &ListPrintScreen::printItemChosen);

    frmGuestList_ = new QGroupBox(QStringLiteral("Guests to List"), this);
    frmGuestList_->setObjectName(QStringLiteral("frm_guestlist"));
    auto* gl = new QGridLayout(frmGuestList_);
    auto* filterGroup = new QButtonGroup(this);
    const QStringList filterCaptions = {QStringLiteral("Full Guest List"),
                                        QStringLiteral("Friends of Bride"),
                                        QStringLiteral("Friends of Groom")};
    for (int i = 0; i < 3; ++i) {
        optGuestList_[std::size_t(i)] = new QRadioButton(filterCaptions[i], frmGuestList_);
        optGuestList_[std::size_t(i)]->setObjectName(QStringLiteral("opt_guestlist_%1").arg(i));
        glCount_[std::size_t(i)] =
            namedLabel(QStringLiteral("lb_glcount_%1").arg(i), frmGuestList_);
        filterGroup->addButton(optGuestList_[std::size_t(i)], i);
        gl->addWidget(optGuestList_[std::size_t(i)], i, 0);
        gl->addWidget(glCount_[std::size_t(i)], i, 1);
        connect(optGuestList_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            session_.chooseFilter(GuestFilter(i));
            refresh();
        });
    }
    optGuestList_[0]->setChecked(true);
    side->addWidget(frmGuestList_);

    frmPrintWhat_ = new QGroupBox(QStringLiteral("Print Options"), this);
    frmPrintWhat_->setObjectName(QStringLiteral("frm_printwhat"));
    auto* pw = new QVBoxLayout(frmPrintWhat_);
    auto* whatGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optPrintWhat_[std::size_t(i)] = new QRadioButton(frmPrintWhat_);
        optPrintWhat_[std::size_t(i)]->setObjectName(QStringLiteral("opt_printwhat_%1").arg(i));
        whatGroup->addButton(optPrintWhat_[std::size_t(i)], i);
        pw->addWidget(optPrintWhat_[std::size_t(i)]);
        connect(optPrintWhat_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            session_.chooseOption(i);
            refresh();
        });
    }
    optPrintWhat_[0]->setChecked(true);
    ckPrintWhat_ = new QCheckBox(QStringLiteral("Displayed Item Only"), frmPrintWhat_);
    ckPrintWhat_->setObjectName(QStringLiteral("ck_printwhat"));
    pw->addWidget(ckPrintWhat_);
    connect(ckPrintWhat_, &QCheckBox::toggled, this, [this](bool on) {
        session_.setDisplayedOnly(on);
        lblPrintCount_->setText(session_.countText());
    });
    side->addWidget(frmPrintWhat_);

    lblPrintCount_ = namedLabel(QStringLiteral("lbl_printcount"), this);
    side->addWidget(lblPrintCount_);
    lblPage_ = namedLabel(QStringLiteral("lbl_page"), this);
    side->addWidget(lblPage_);

    auto* pages = new QHBoxLayout;
    btnPrev_ = makeButton(QStringLiteral("cmd_prevpage"), QStringLiteral("Prev Page"), this);
    btnNext_ = makeButton(QStringLiteral("cmd_nextpage"), QStringLiteral("Next Page"), this);
    pages->addWidget(btnPrev_);
    pages->addWidget(btnNext_);
    side->addLayout(pages);
    connect(btnPrev_, &QPushButton::clicked, this, [this] {
        session_.previousPage();
        showPage();
    });
    connect(btnNext_, &QPushButton::clicked, this, [this] {
        session_.nextPage();
        showPage();
    });

    side->addStretch(1);
    btnPrint_ = makeButton(QStringLiteral("cmd_print"), QStringLiteral("PRINT"), this);
    btnPrint_->setToolTip(QStringLiteral("Print all pages, a range of pages, or the page shown"));
    btnSetup_ = makeButton(QStringLiteral("cmd_setup"), QStringLiteral("Printer Feed Setup"), this);
    btnSetup_->setToolTip(QStringLiteral("Select and setup Printer."));
    btnReturn_ =
        makeButton(QStringLiteral("cmd_return"), QStringLiteral("Return to Ensemble"), this);
    side->addWidget(btnPrint_);
    side->addWidget(btnSetup_);
    side->addWidget(btnReturn_);
    connect(btnPrint_, &QPushButton::clicked, this, &ListPrintScreen::printPressed);
    connect(btnSetup_, &QPushButton::clicked, this, &ListPrintScreen::setupPressed);
    connect(btnReturn_, &QPushButton::clicked, this, &ListPrintScreen::close);

    previewBox_ = new QStackedWidget(this);
    previewBox_->setObjectName(QStringLiteral("pic_box"));
    preview_ = new PagePreviewWidget(previewBox_);
    zoom_ = new PageZoomView(previewBox_);
    lblNotice_ = namedLabel(QStringLiteral("lbl_notice"), previewBox_);
    lblNotice_->setAlignment(Qt::AlignCenter);
    previewBox_->addWidget(preview_);
    previewBox_->addWidget(zoom_);
    previewBox_->addWidget(lblNotice_);
    root->addWidget(previewBox_, 1);
    connect(preview_, &PagePreviewWidget::zoomRequested, this, &ListPrintScreen::openZoom);
    connect(zoom_, &PageZoomView::backRequested, this, &ListPrintScreen::closeZoom);

    const bool envelopes = session_.kind() == ReportKind::EnvelopesLabels;
    frmPrintWhat_->setVisible(envelopes);
    lblPrintCount_->setVisible(true);
    resize(sizeHint().expandedTo(QSize(760, 560)));
}

void ListPrintScreen::printItemChosen(int index) {
    session_.choosePrintItem(index);
    refresh();
}

void ListPrintScreen::refresh() {
    if (!previewBox_) // the options' first setting, while the controls are built
        return;
    session_.refresh();
    setWindowTitle(session_.caption());
    frmGuestList_->setVisible(session_.filterOffered());
    const std::array<int, 3> counts = session_.filterCounts();
    for (std::size_t i = 0; i < counts.size(); ++i)
        glCount_[i]->setText(QString::number(counts[i]));
    if (session_.kind() == ReportKind::EnvelopesLabels) {
        optPrintWhat_[0]->setText(session_.firstOptionCaption());
        optPrintWhat_[1]->setText(session_.secondOptionCaption());
        const bool usable = !session_.itemWithoutLayout();
        for (QRadioButton* o : optPrintWhat_)
            o->setEnabled(usable);
        ckPrintWhat_->setEnabled(usable);
    }
    lblPrintCount_->setText(session_.countText());
    showPage();
}

void ListPrintScreen::showPage() {
    const bool drawn = session_.drawingAvailable();
    const int pages = session_.pageCount();
    lblPage_->setText(session_.pageText());
    lblPage_->setVisible(drawn && pages > 0);
    btnPrev_->setVisible(drawn && pages > 1);
    btnNext_->setVisible(drawn && pages > 1);
    btnPrev_->setEnabled(session_.canGoBack());
    btnNext_->setEnabled(session_.canGoOn());
    btnPrint_->setEnabled(session_.canPrint());
    btnSetup_->setEnabled(dm_.printer != nullptr);
    if (!drawn) {
        lblNotice_->setText(
            session_.itemWithoutLayout()
                ? QStringLiteral("Your paper has no layout for this item, so there is nothing "
                                 "to address for it.")
                : QStringLiteral("Printing envelopes and address labels is not available in "
                                 "this version of Orvella yet.\n\nThe guests this item would "
                                 "address are counted on the left; the guest list, the place "
                                 "card names list and the reports print from here today."));
        previewBox_->setCurrentWidget(lblNotice_);
        return;
    }
    if (pages == 0) {
        lblNotice_->setText(session_.pageText());
        previewBox_->setCurrentWidget(lblNotice_);
        return;
    }
    preview_->showPage(session_.source(), session_.currentPage());
    if (previewBox_->currentWidget() == zoom_)
        zoom_->showPage(session_.source(), session_.currentPage(), QPointF(0, 0));
    else
        previewBox_->setCurrentWidget(preview_);
}

void ListPrintScreen::openZoom(QPointF at) {
    previewBox_->setCurrentWidget(zoom_);
    zoom_->showPage(session_.source(), session_.currentPage(), at);
    zoom_->setFocus();
}

void ListPrintScreen::closeZoom() {
    previewBox_->setCurrentWidget(preview_);
    preview_->setFocus();
}

void ListPrintScreen::printPressed() {
    if (!session_.canPrint())
        return;
    const QString caption = windowTitle();
    setWindowTitle(QStringLiteral("Printing . . ."));
    session_.print();
    setWindowTitle(caption);
    showPage();
}

void ListPrintScreen::setupPressed() {
    if (!dm_.printer)
        return;
    dm_.printer->useDefaultPrinter();
    dm_.printer->setupDialog();
}

void ListPrintScreen::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    session_.visit = UsageLog_Begin(dm_, listPrintActivity(dm_, session_.kind()));
}

bool ListPrintScreen::aboutToClose() {
    UsageLog_End(dm_, session_.visit);
    return true;
}
