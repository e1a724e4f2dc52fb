/*
 * Builds and drives the screen that previews and prints guest lists, envelopes and labels. A
 * ListPrintSession holds every choice and works out pages, captions, counts and advisories. Each
 * control passes the user's choice to the session and calls refresh, which re-runs the session and
 * pushes its results back into the controls and the preview. updating_ is raised while the screen
 * sets controls itself, so handlers that test it don't send those changes back. The style and feed
 * panels wait hidden in the side column; the preview area switches between the page, a zoomed view
 * and a notice.
 */
#include "screens/lists/list_print_screen.h"

#include "platform/help_file.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/common/calibration_line.h"
#include "screens/common/help_window.h"
#include "screens/common/run_check_dialog.h"
#include "screens/lists/envelope_feed_panel.h"
#include "screens/lists/page_preview.h"
#include "state/data_module.h"
#include "state/lists/run_check_procedures.h"
#include "state/printer_checks.h"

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
    // Envelopes and labels have their own topic; lists and reports share one.
    HelpWindow::setHelpContext(this, kind == ReportKind::EnvelopesLabels
                                         ? HelpContext::EnvelopesLabels
                                         : HelpContext::ListPrint);
    // Must follow buildControls: the builders' initial setChecked calls reach refresh while the
    // preview is missing and return early, so this is the first full refresh.
    buildControls();
    refresh();
}

void ListPrintScreen::buildControls() {
    auto* root = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    root->addLayout(side, 0);
    buildPrintItemCombo(side);
    buildGuestFilterPanel(side);
    buildPrintOptionsPanel(side);
    buildEnvelopeLayoutPanel(side);
    buildStyleAndPageRows(side);
    side->addStretch(1);
    buildActionButtons(side);
    buildStylePanel(side);
    buildFeedPanel(side);
    // buildPreview creates previewBox_, so every refresh triggered while the earlier builders run
    // returns at once.
    buildPreview(root);
    // Runs after all builders because it touches widgets made by several of them.
    showControlsForKind();
    resize(sizeHint().expandedTo(QSize(760, 560)));
}

void ListPrintScreen::buildPrintItemCombo(QVBoxLayout* side) {
    cboPrint_ = new QComboBox(this);
    cboPrint_->setObjectName(QStringLiteral("cbo_print"));
    cboPrint_->setAccessibleName(QStringLiteral("What to print"));
    cboPrint_->addItems(session_.printItems());
    // The combo is hidden when the session offers no items.
    cboPrint_->setVisible(cboPrint_->count() > 0);
    if (session_.kind() == ReportKind::MailingList)
        cboPrint_->setToolTip(QStringLiteral("Names/Addresses only OR with all Guest List data"));
    side->addWidget(cboPrint_);
    // Connected after the items are added, so filling the combo does not call printItemChosen.
    connect(cboPrint_, &QComboBox::currentIndexChanged, this, &ListPrintScreen::printItemChosen);
}

void ListPrintScreen::buildGuestFilterPanel(QVBoxLayout* side) {
    frmGuestList_ = new QGroupBox(QStringLiteral("Guests to List"), this);
    frmGuestList_->setObjectName(QStringLiteral("frm_guestlist"));
    auto* gl = new QGridLayout(frmGuestList_);
    auto* filterGroup = new QButtonGroup(this);
    const QStringList filterCaptions = {QStringLiteral("Full Guest List"),
                                        QStringLiteral("Friends of Bride"),
                                        QStringLiteral("Friends of Groom")};
    // Each button passes its index to GuestFilter; the count label in the same grid row is filled
    // by refresh from filterCounts().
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
    // Checking the first button runs its handler, but the refresh it calls returns early because
    // the preview is not built yet.
    optGuestList_[0]->setChecked(true);
    side->addWidget(frmGuestList_);
}

void ListPrintScreen::buildPrintOptionsPanel(QVBoxLayout* side) {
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
    // Displayed Item Only changes only the session flag and the count text; pages and other
    // controls are not refreshed. confirmRun skips the pre-print check when this is on.
    connect(ckPrintWhat_, &QCheckBox::toggled, this, [this](bool on) {
        session_.setDisplayedOnly(on);
        lblPrintCount_->setText(session_.countText());
    });
    // Hidden until updateEnvelopeControls finds the session offering it; its handler ignores
    // changes made while updating_ is set, because that method sets the checked state itself.
    ckFillBlanks_ =
        new QCheckBox(QStringLiteral("Fill the empty labels with the Return Address"), this);
    ckFillBlanks_->setObjectName(QStringLiteral("ck_fillblanks"));
    ckFillBlanks_->hide();
    pw->addWidget(ckFillBlanks_);
    connect(ckFillBlanks_, &QCheckBox::toggled, this, [this](bool on) {
        if (updating_)
            return;
        session_.chooseFillBlanks(on);
        refresh();
    });
    side->addWidget(frmPrintWhat_);
}

void ListPrintScreen::buildEnvelopeLayoutPanel(QVBoxLayout* side) {
    frmEnvLayout_ = new QGroupBox(QStringLiteral("Envelope Layout"), this);
    frmEnvLayout_->setObjectName(QStringLiteral("frm_envllayout"));
    auto* el = new QVBoxLayout(frmEnvLayout_);
    auto* layoutGroup = new QButtonGroup(this);
    const char* const layoutCaptions[4] = {"Front With Return", "Front Addressee Only",
                                           "Flap Return Address", "Inner Envelope"};
    // Button i selects EnvelopeLayout(i), and updateEnvelopeControls checks the button at the
    // session's layout value, so the caption order must match those values.
    for (int i = 0; i < 4; ++i) {
        optFrontFlap_[std::size_t(i)] =
            new QRadioButton(QString::fromLatin1(layoutCaptions[i]), frmEnvLayout_);
        optFrontFlap_[std::size_t(i)]->setObjectName(QStringLiteral("opt_frontflap_%1").arg(i));
        layoutGroup->addButton(optFrontFlap_[std::size_t(i)], i);
        el->addWidget(optFrontFlap_[std::size_t(i)]);
        connect(optFrontFlap_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Skipped while updating_, since updateEnvelopeControls checks the session's current
            // layout here and must not trigger another refresh.
            if (!on || updating_)
                return;
            session_.chooseEnvelopeLayout(EnvelopeLayout(i));
            refresh();
        });
    }
    optFrontFlap_[0]->setChecked(true);
    side->addWidget(frmEnvLayout_);
}

void ListPrintScreen::buildStyleAndPageRows(QVBoxLayout* side) {
    auto* styleRow = new QHBoxLayout;
    btnStyle_ = makeButton(QStringLiteral("btn_style"), QStringLiteral("Address Style"), this);
    lblStyle_ = namedLabel(QStringLiteral("lbl_style"), this);
    styleRow->addWidget(btnStyle_);
    styleRow->addWidget(lblStyle_, 1);
    side->addLayout(styleRow);
    connect(btnStyle_, &QPushButton::clicked, this, &ListPrintScreen::showStylePanel);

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
    // Page turns only move the session's page and redraw it through showPage, skipping the full
    // refresh.
    connect(btnPrev_, &QPushButton::clicked, this, [this] {
        session_.previousPage();
        showPage();
    });
    connect(btnNext_, &QPushButton::clicked, this, [this] {
        session_.nextPage();
        showPage();
    });
}

void ListPrintScreen::buildActionButtons(QVBoxLayout* side) {
    btnPrint_ = makeButton(QStringLiteral("cmd_print"), QStringLiteral("PRINT"), this);
    btnPrint_->setToolTip(QStringLiteral("Print all pages, a range of pages, or the page shown"));
    btnTestPrint_ =
        makeButton(QStringLiteral("cmd_testprint"), QStringLiteral("Make TestPrint"), this);
    btnTestPrint_->setToolTip(
        QStringLiteral("Print the page shown with the outlines of the envelope or the labels"));
    side->addWidget(btnTestPrint_);
    connect(btnTestPrint_, &QPushButton::clicked, this, &ListPrintScreen::testPrintPressed);
    btnCheck_ = makeButton(QStringLiteral("cmd_checkrun"), QStringLiteral("Check Guests"), this);
    btnCheck_->setToolTip(QStringLiteral("Check every addressee before printing: names that do "
                                         "not fit, missing address lines, characters the font "
                                         "cannot draw, guests listed twice"));
    side->addWidget(btnCheck_);
    connect(btnCheck_, &QPushButton::clicked, this, &ListPrintScreen::checkPressed);
    btnSetup_ = makeButton(QStringLiteral("cmd_setup"), QStringLiteral("Printer Feed Setup"), this);
    btnSetup_->setToolTip(QStringLiteral("Select and setup Printer."));
    btnReturn_ =
        makeButton(QStringLiteral("cmd_return"), QStringLiteral("Return to Ensemble"), this);
    side->addWidget(btnPrint_);
    side->addWidget(btnSetup_);
    side->addWidget(btnReturn_);
    calibration_ = new CalibrationLine(dm_, this);
    side->addWidget(calibration_);
    connect(btnPrint_, &QPushButton::clicked, this, &ListPrintScreen::printPressed);
    connect(btnSetup_, &QPushButton::clicked, this, &ListPrintScreen::setupPressed);
    connect(btnReturn_, &QPushButton::clicked, this, &ListPrintScreen::close);
}

void ListPrintScreen::buildStylePanel(QVBoxLayout* side) {
    stylePanel_ = new QGroupBox(QStringLiteral("Address Style"), this);
    stylePanel_->setObjectName(QStringLiteral("p3d_item"));
    // Grid rows 0 to 2 hold the three styles with their samples, rows 3 and 4 the label sheet
    // choice, row 5 the OK button.
    auto* sp = new QGridLayout(stylePanel_);
    addStyleChoices(sp);
    addLabelSheetChoice(sp);
    auto* styleOk = makeButton(QStringLiteral("cmd_preview"), QStringLiteral("OK"), stylePanel_);
    sp->addWidget(styleOk, 5, 1);
    // Choices already reached the session through the radio buttons and combo; OK hides the panel,
    // returns focus to the style button and refreshes the preview.
    connect(styleOk, &QPushButton::clicked, this, [this] {
        stylePanel_->hide();
        btnStyle_->setFocus();
        refresh();
    });
    stylePanel_->hide();
    side->addWidget(stylePanel_);
}

void ListPrintScreen::addStyleChoices(QGridLayout* sp) {
    auto* styleGroup = new QButtonGroup(this);
    const QStringList samples = {
        QStringLiteral("Mr. and Mrs. John Guest\n12 Elm Street\nSpringfield, ST 02134"),
        QStringLiteral("Mr. and Mrs. John Guest\n12 Elm Street\nSpringfield, ST 02134"),
        QStringLiteral("Mr. and Mrs. John Guest\n   12 Elm Street\n      Springfield, ST 02134")};
    for (int i = 0; i < 3; ++i) {
        optStyle_[std::size_t(i)] =
            new QRadioButton(addressStyleName(AddressStyle(i)), stylePanel_);
        optStyle_[std::size_t(i)]->setObjectName(QStringLiteral("opt_lblstyle_%1").arg(i));
        styleGroup->addButton(optStyle_[std::size_t(i)], i);
        auto* sample = new QLabel(samples[i], stylePanel_);
        // The second sample is centred; the third shows its lines indented by hand.
        sample->setAlignment(i == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
        sample->setObjectName(QStringLiteral("lbl_stylesample_%1").arg(i));
        sample->setMinimumHeight(sample->sizeHint().height()); // three whole lines
        sp->addWidget(optStyle_[std::size_t(i)], i, 0);
        sp->addWidget(sample, i, 1);
        connect(optStyle_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || updating_)
                return;
            session_.chooseAddressStyle(AddressStyle(i));
            refresh();
        });
    }
}

void ListPrintScreen::addLabelSheetChoice(QGridLayout* sp) {
    lblTemplate_ = new QLabel(QStringLiteral("Template"), stylePanel_);
    cboLabel_ = new QComboBox(stylePanel_);
    cboLabel_->setObjectName(QStringLiteral("cbo_label"));
    cboLabel_->setAccessibleName(QStringLiteral("Label sheet"));
    lblTemplate_->setBuddy(cboLabel_);
    // Combo index equals the index into labelTemplates(), which chooseLabelTemplate,
    // updateEnvelopeControls and the run checks all rely on.
    for (const LabelTemplate& t : session_.labelTemplates())
        cboLabel_->addItem(t.name);
    lblLabelDesc_ = namedLabel(QStringLiteral("lbl_labeldesc"), stylePanel_);
    sp->addWidget(lblTemplate_, 3, 0);
    sp->addWidget(cboLabel_, 3, 1);
    sp->addWidget(lblLabelDesc_, 4, 0, 1, 2);
    connect(cboLabel_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_)
            return;
        session_.chooseLabelTemplate(index);
        refresh();
    });
}

void ListPrintScreen::buildFeedPanel(QVBoxLayout* side) {
    feedPanel_ = new EnvelopeFeedPanel(
        dm_.config,
        [this] {
            // The feed panel's Printer Options does nothing without an available printer; when the
            // setup dialog returns true the printer shift and orientation are read again.
            if (!dm_.printer || !dm_.printer->available())
                return;
            dm_.printer->useDefaultPrinter();
            if (dm_.printer->setupDialog())
                GetPrinterShiftAndOrientation(dm_, 0);
        },
        this);
    feedPanel_->hide();
    side->addWidget(feedPanel_);
    connect(feedPanel_, &EnvelopeFeedPanel::closed, this, [this] {
        // setupPressed switched the help topic to the feed panel; closing puts the envelopes topic
        // back and returns focus to the setup button.
        HelpWindow::setHelpContext(this, HelpContext::EnvelopesLabels);
        btnSetup_->setFocus();
    });
}

void ListPrintScreen::buildPreview(QHBoxLayout* root) {
    // Three pages in one stack: preview, zoom and notice. showPage, openZoom and closeZoom choose
    // which one is current.
    previewBox_ = new QStackedWidget(this);
    previewBox_->setObjectName(QStringLiteral("pic_box"));
    preview_ = new PagePreviewWidget(previewBox_);
    zoom_ = new PageZoomView(previewBox_);
    lblNotice_ = namedLabel(QStringLiteral("lbl_notice"), previewBox_);
    lblNotice_->setAlignment(Qt::AlignCenter);
    previewBox_->addWidget(preview_);
    previewBox_->addWidget(zoom_);
    previewBox_->addWidget(lblNotice_);
    // The advisories for the chosen item, under the preview rather than in a message, so
    // that arrowing through the items goes on undisturbed.
    auto* column = new QVBoxLayout;
    column->addWidget(previewBox_, 1);
    lblAdvisory_ = namedLabel(QStringLiteral("lbl_advisory"), this);
    lblAdvisory_->setFrameShape(QFrame::StyledPanel);
    lblAdvisory_->setAccessibleName(QStringLiteral("Print advisory"));
    lblAdvisory_->hide();
    column->addWidget(lblAdvisory_, 0);
    root->addLayout(column, 1);
    connect(preview_, &PagePreviewWidget::zoomRequested, this, &ListPrintScreen::openZoom);
    connect(zoom_, &PageZoomView::backRequested, this, &ListPrintScreen::closeZoom);
}

// Envelope and label controls show only on the envelopes and labels screen.
void ListPrintScreen::showControlsForKind() {
    const bool envelopes = session_.kind() == ReportKind::EnvelopesLabels;
    frmPrintWhat_->setVisible(envelopes);
    // The layout panel always starts hidden here; updateEnvelopeControls shows it only when the
    // session offers a layout.
    frmEnvLayout_->setVisible(false);
    btnStyle_->setVisible(envelopes);
    lblStyle_->setVisible(envelopes);
    btnTestPrint_->setVisible(envelopes);
    btnCheck_->setVisible(envelopes);
    lblPrintCount_->setVisible(true);
}

void ListPrintScreen::printItemChosen(int index) {
    session_.choosePrintItem(index);
    refresh();
}

void ListPrintScreen::showAdvisories() {
    // Each advisory becomes its title line followed by its lines, with a blank line between
    // advisories; with no advisories the label is hidden.
    QStringList text;
    for (const ListPrintSession::Advisory& a : session_.statusAdvisories())
        text << a.title + QLatin1Char('\n') + a.lines.join(QLatin1Char('\n'));
    lblAdvisory_->setText(text.join(QStringLiteral("\n\n")));
    lblAdvisory_->setVisible(!text.isEmpty());
}

void ListPrintScreen::updateEnvelopeControls() {
    // Lists and reports have none of these controls, so nothing here applies to them.
    if (session_.kind() != ReportKind::EnvelopesLabels)
        return;
    // Raised so the setChecked and setCurrentIndex calls below do not reach the handlers that test
    // updating_ and start another refresh.
    updating_ = true;
    const bool usable = !session_.itemWithoutLayout();
    frmEnvLayout_->setVisible(session_.envelopeLayoutOffered());
    frmEnvLayout_->setEnabled(usable);
    optFrontFlap_[std::size_t(session_.envelopeLayout())]->setChecked(true);
    const bool styled = session_.addressStyleOffered();
    // For an item without a layout the style button stays visible but disabled, while the style
    // label is hidden.
    btnStyle_->setVisible(styled || session_.itemWithoutLayout());
    btnStyle_->setEnabled(styled);
    lblStyle_->setVisible(styled);
    lblStyle_->setText(addressStyleName(session_.addressStyle()));
    optStyle_[std::size_t(session_.addressStyle())]->setChecked(true);
    const bool labels = session_.isLabelItem();
    lblTemplate_->setVisible(labels);
    cboLabel_->setVisible(labels);
    lblLabelDesc_->setVisible(labels);
    // A negative template index means no sheet is chosen; the combo and description are then left
    // as they were.
    if (session_.labelTemplate() >= 0) {
        cboLabel_->setCurrentIndex(session_.labelTemplate());
        lblLabelDesc_->setText(
            session_.labelTemplates()[std::size_t(session_.labelTemplate())].description);
    }
    // Among label items, Displayed Item Only is offered only for addressee labels.
    ckPrintWhat_->setVisible(!labels || session_.printItem() == kAddresseeLabels);
    ckFillBlanks_->setVisible(session_.fillBlanksOffered());
    ckFillBlanks_->setChecked(session_.fillBlanks());
    // Test print needs a usable layout, at least one page and a printer.
    btnTestPrint_->setEnabled(usable && session_.pageCount() > 0 && dm_.printer);
    // True for envelope items other than kRespondEnvelope unless the flap return address layout is
    // offered and chosen, and for addressee labels. confirmRun reads the check button's enabled
    // state set from this.
    const bool addressed = (session_.isEnvelopeItem() && session_.printItem() != kRespondEnvelope &&
                            !(session_.envelopeLayoutOffered() &&
                              session_.envelopeLayout() == EnvelopeLayout::FlapReturnAddress)) ||
                           session_.printItem() == kAddresseeLabels;
    btnCheck_->setEnabled(usable && addressed && !session_.selectedGuests().empty());
    // The same item test setupPressed uses to open the feed panel, so the tooltip names what
    // Printer Feed Setup will do.
    btnSetup_->setToolTip(session_.isEnvelopeItem() && session_.printItem() != 6
                              ? QStringLiteral("Select various ways to feed envelopes.")
                              : QStringLiteral("Select and setup Printer."));
    updating_ = false;
}

void ListPrintScreen::showStylePanel() {
    // Does nothing when the current item has no address style.
    if (!session_.addressStyleOffered())
        return;
    // Brings the radio buttons, label combo and description up to date before the panel is shown.
    updateEnvelopeControls();
    stylePanel_->show();
    optStyle_[std::size_t(session_.addressStyle())]->setFocus();
}

void ListPrintScreen::testPrintPressed() {
    // The caption is swapped for a printing notice only while testPrint runs, then put back.
    const QString caption = windowTitle();
    setWindowTitle(QStringLiteral("Printing Testprint . . ."));
    session_.testPrint();
    setWindowTitle(caption);
}

void ListPrintScreen::refresh() {
    if (!previewBox_) // the options' first setting, while the controls are built
        return;
    // The session is recomputed first; every step below reads its new state.
    session_.refresh();
    setWindowTitle(session_.caption());
    frmGuestList_->setVisible(session_.filterOffered());
    const std::array<int, 3> counts = session_.filterCounts();
    for (std::size_t i = 0; i < counts.size(); ++i)
        glCount_[i]->setText(QString::number(counts[i]));
    // The two option captions come from the chosen item; with no usable layout the options are
    // shown but disabled.
    if (session_.kind() == ReportKind::EnvelopesLabels) {
        optPrintWhat_[0]->setText(session_.firstOptionCaption());
        optPrintWhat_[1]->setText(session_.secondOptionCaption());
        const bool usable = !session_.itemWithoutLayout();
        for (QRadioButton* o : optPrintWhat_)
            o->setEnabled(usable);
        ckPrintWhat_->setEnabled(usable);
    }
    lblPrintCount_->setText(session_.countText());
    updateEnvelopeControls();
    showAdvisories();
    showPage();
}

void ListPrintScreen::showPage() {
    if (session_.kind() == ReportKind::EnvelopesLabels)
        setWindowTitle(session_.caption()); // envelopes and label sheets name their page
    const int pages = session_.pageCount();
    lblPage_->setText(session_.pageText());
    lblPage_->setVisible(pages > 0);
    btnPrev_->setVisible(pages > 1);
    btnNext_->setVisible(pages > 1);
    btnPrev_->setEnabled(session_.canGoBack());
    btnNext_->setEnabled(session_.canGoOn());
    btnPrint_->setEnabled(session_.canPrint());
    btnSetup_->setEnabled(dm_.printer != nullptr);
    // With no pages the notice page shows the session's page text in place of a preview.
    if (pages == 0) {
        lblNotice_->setText(session_.pageText());
        previewBox_->setCurrentWidget(lblNotice_);
        return;
    }
    preview_->showPage(session_.source(), session_.currentPage());
    // An open zoom stays open and shows the new page from its origin; otherwise the plain preview
    // is brought forward.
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

void ListPrintScreen::goToGuest(int guest) {
    if (!goToGuest_)
        return;
    // The callback and opener are copied before close(), since the window is set to delete on
    // close and its members should not be read after it.
    const auto open = goToGuest_;
    QWidget* returnTo = opener();
    close();
    open(returnTo, guest);
}

bool ListPrintScreen::confirmRun() {
    // Printing goes ahead without a check for lists and reports, for a single displayed item, or
    // when the check button is disabled.
    if (session_.kind() != ReportKind::EnvelopesLabels || session_.displayedOnly() ||
        !btnCheck_->isEnabled())
        return true;
    const auto goTo = [this](int guest) { goToGuest(guest); };
    if (session_.isLabelItem())
        return LabelRun_Confirm(dm_, this,
                                session_.labelTemplates()[std::size_t(session_.labelTemplate())],
                                session_.selectedGuests(), goTo);
    return EnvelopeRun_Confirm(dm_, this, session_.printItem(), session_.envelopeLayout(),
                               session_.selectedGuests(), goTo);
}

void ListPrintScreen::checkPressed() {
    const auto goTo = [this](int guest) { goToGuest(guest); };
    // Labels are checked only when a sheet is chosen; envelope items get the envelope check; other
    // items do nothing.
    if (session_.isLabelItem() && session_.labelTemplate() >= 0)
        showRunCheck(
            this, dm_.ui,
            LabelRun_Check(dm_, session_.labelTemplates()[std::size_t(session_.labelTemplate())],
                           session_.selectedGuests()),
            goTo);
    else if (session_.isEnvelopeItem())
        showRunCheck(this, dm_.ui,
                     EnvelopeRun_Check(dm_, session_.printItem(), session_.envelopeLayout(),
                                       session_.selectedGuests()),
                     goTo);
}

void ListPrintScreen::printPressed() {
    // Nothing happens unless the session can print and the user confirms the run.
    if (!session_.canPrint())
        return;
    if (!confirmRun())
        return;
    const QString caption = windowTitle();
    setWindowTitle(QStringLiteral("Printing . . ."));
    // The caption shows a printing notice while print runs; afterwards the calibration line and
    // page controls are refreshed.
    session_.print();
    setWindowTitle(caption);
    calibration_->refresh();
    showPage();
}

void ListPrintScreen::setupPressed() {
    if (!dm_.printer)
        return;
    // Envelopes other than the At Home envelope have their own feed panel.
    if (session_.isEnvelopeItem() && session_.printItem() != 6 && !session_.itemWithoutLayout()) {
        const EnvelopeSpec e = session_.envelope();
        EnvelopeFeedPicture::State s;
        // The picture shows the flap side only when the flap return address layout is both offered
        // and chosen.
        s.flapUp = session_.envelopeLayoutOffered() &&
                   session_.envelopeLayout() == EnvelopeLayout::FlapReturnAddress;
        s.widthInches = e.widthInches;
        s.heightInches = e.heightInches;
        feedPanel_->open(s);
        HelpWindow::setHelpContext(this, HelpContext::EnvelopeFeed);
        return;
    }
    // Every other item goes straight to the default printer's setup dialog.
    dm_.printer->useDefaultPrinter();
    dm_.printer->setupDialog();
    calibration_->refresh();
}

void ListPrintScreen::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // The usage visit begins only on the first showing, not on later re-shows.
    if (activated_)
        return;
    activated_ = true;
    session_.visit = UsageLog_Begin(dm_, listPrintActivity(dm_, session_.kind()));
}

bool ListPrintScreen::aboutToClose() {
    // Ends the visit begun in showEvent and never blocks closing.
    UsageLog_End(dm_, session_.visit);
    return true;
}
