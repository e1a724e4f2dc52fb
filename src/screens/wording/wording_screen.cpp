/*
 * Shows the current item's wording either typeset on its card in a scrolling preview or as
 * editable text in the edit panel, with a left panel for browsing wordings, add-ins and footnotes.
 * Each browsing handler asks browser_ to change the choice, then calls showWording, which typesets
 * or fills the edit boxes; refreshControls then reads the browser's view to enable buttons and set
 * labels. start() must run before the screen is shown: retypeset does nothing until it sets
 * dm_.wording.ready. The scroll target is kept in scrollTo_ and reapplied whenever the scroll
 * ranges change. Return and Print check the preview's last typesetting result before writing the
 * wording file.
 */
#include "screens/wording/wording_screen.h"

#include "paper/ensemble_config.h"
#include "platform/help_file.h"
#include "platform/text_files.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "screens/wording/lettering_dialog.h"
#include "screens/wording/wording_edit_widget.h"
#include "screens/wording/wording_preview_widget.h"
#include "state/data_module.h"
#include "state/paper/image_store.h"
#include "state/paper/paper_startup.h"
#include "state/paper/paper_store.h"
#include "state/replies/reply_print.h"
#include "state/replies/reply_store.h"
#include "state/usage_log.h"
#include "state/wording/wording_rules.h"
#include "typeset/image_container.h"

#include <cmath>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Pixels; the left panel is never narrower, and the first window width is this plus 660 (930).
constexpr int kLeftPanelWidth = 270;
} // namespace

// The dialog hooks are set before the controls are built, so a test can replace them after
// construction and before anything calls them.
WordingScreen::WordingScreen(DataModule& dm, QWidget* opener) : ChildWindow(opener), dm_(dm) {
    setObjectName(QStringLiteral("frm_paper"));
    HelpWindow::setHelpContext(this, HelpContext::Wording);
    // Returns the dialog's choice only when it is accepted; any other result counts as a cancel.
    chooseFont = [this](const QFont& initial) -> std::optional<QFont> {
        LetteringDialog dialog(this, StationeryFaces_Read(dm_), wordingTypesetInput(dm_), initial);
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : std::nullopt;
    };
    chooseColor = [this](const QColor& initial) -> std::optional<QColor> {
        // An invalid colour is what the colour dialog returns on cancel, so it becomes nullopt.
        const QColor c = QColorDialog::getColor(initial, this, QStringLiteral("Lettering Color"));
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    buildControls();
}

// Returns nullptr, and deletes the half-built screen, whenever start fails, so the caller must
// check for null; open runs only after a successful start.
WordingScreen* WordingScreen::openFor(DataModule& dm, QWidget* opener) {
    auto* screen = new WordingScreen(dm, opener);
    if (!screen->start()) {
        delete screen;
        return nullptr;
    }
    screen->open();
    return screen;
}

bool WordingScreen::editMode() const {
    // Read from shared state rather than from a widget, because the mode must survive the edit
    // panel being hidden.
    return dm_.wording.editMode;
}

// ---- building -------------------------------------------------------------------------

QGroupBox* WordingScreen::buildWordingsFrame() {
    // Index 0 is Previous (step -1) and index 1 is Next (step +1); refreshControls relies on this
    // order to enable each button.
    auto* frame = new QGroupBox(QStringLiteral("Wordings"), this);
    frame->setObjectName(QStringLiteral("frame_wordings"));
    auto* grid = new QGridLayout(frame);
    btnWording_[0] =
        makeButton(QStringLiteral("btn_w_next_prev_0"), QStringLiteral("Previous"), frame);
    btnWording_[1] = makeButton(QStringLiteral("btn_w_next_prev_1"), QStringLiteral("Next"), frame);
    lblWordingCount_ = new QLabel(frame);
    lblWordingCount_->setObjectName(QStringLiteral("lbl_w_count"));
    lblWordingCount_->setAlignment(Qt::AlignCenter);
    grid->addWidget(btnWording_[0], 0, 0);
    grid->addWidget(btnWording_[1], 0, 1);
    grid->addWidget(lblWordingCount_, 1, 0, 1, 2);
    // The group makes the two options exclusive, and its id i is the typesetting mode index passed
    // to the browser.
    auto* group = new QButtonGroup(frame);
    optTypeset_[0] = new QRadioButton(QStringLiteral("ROR Uzararo"), frame);
    optTypeset_[1] = new QRadioButton(QStringLiteral("Force Fit"), frame);
    for (int i = 0; i < 2; ++i) {
        optTypeset_[i]->setObjectName(QStringLiteral("opt_typeset_%1").arg(i));
        group->addButton(optTypeset_[i], i);
        grid->addWidget(optTypeset_[i], 2, i);
        // Toggled, not clicked: the arrow keys and assistive technology change it too.
        connect(optTypeset_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching options also sends toggled(false) to the option being left; reacting only
            // to true handles each change once.
            if (on)
                typesetOptionChosen(i);
        });
    }
    connect(btnWording_[0], &QPushButton::clicked, this, [this] { wordingStep(-1); });
    connect(btnWording_[1], &QPushButton::clicked, this, [this] { wordingStep(1); });
    return frame;
}

QGroupBox* WordingScreen::buildAddInFrame() {
    // The title is replaced in start() when the event has a reception.
    auto* frame = new QGroupBox(QStringLiteral("Add-In Wording"), this);
    frame->setObjectName(QStringLiteral("f_rec_wording"));
    auto* grid = new QGridLayout(frame);
    btnAddIn_[0] =
        makeButton(QStringLiteral("btn_r_next_prev_0"), QStringLiteral("Previous"), frame);
    btnAddIn_[1] = makeButton(QStringLiteral("btn_r_next_prev_1"), QStringLiteral("Next"), frame);
    lblAddInCount_ = new QLabel(frame);
    lblAddInCount_->setObjectName(QStringLiteral("lbl_r_count"));
    lblAddInCount_->setAlignment(Qt::AlignCenter);
    grid->addWidget(btnAddIn_[0], 0, 0);
    grid->addWidget(btnAddIn_[1], 0, 1);
    grid->addWidget(lblAddInCount_, 1, 0, 1, 2);
    connect(btnAddIn_[0], &QPushButton::clicked, this, [this] { addInStep(-1); });
    connect(btnAddIn_[1], &QPushButton::clicked, this, [this] { addInStep(1); });
    return frame;
}

QGroupBox* WordingScreen::buildFootnotesFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Footnotes"), this);
    frame->setObjectName(QStringLiteral("frame_footnotes"));
    auto* grid = new QGridLayout(frame);
    const char* captions[4] = {"Previous", "Next", "Previous", "Next"};
    // Button i covers side i / 2 (0 left, 1 right) and step -1 for even i, +1 for odd; e.g. i = 3
    // is the right Next. eventFilter and refreshControls use the same numbering.
    for (int i = 0; i < 4; ++i) {
        btnFootnote_[i] = makeButton(QStringLiteral("btn_f_next_prev_%1").arg(i),
                                     QString::fromLatin1(captions[i]), frame);
        btnFootnote_[i]->installEventFilter(this);
        const int side = i / 2;
        const int delta = i % 2 == 0 ? -1 : 1;
        connect(btnFootnote_[i], &QPushButton::clicked, this,
                [this, side, delta] { footnoteStep(side, delta); });
    }
    auto* left = new QLabel(QStringLiteral("Left"), frame);
    auto* right = new QLabel(QStringLiteral("Right"), frame);
    // Left spans columns 0 and 1 and Right spans 2 and 3, over buttons 0 to 3 in row 1 and the two
    // count labels in row 2.
    grid->addWidget(left, 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(right, 0, 2, 1, 2, Qt::AlignCenter);
    for (int i = 0; i < 4; ++i)
        grid->addWidget(btnFootnote_[i], 1, i);
    for (int s = 0; s < 2; ++s) {
        lblFootnote_[s] = new QLabel(frame);
        lblFootnote_[s]->setObjectName(QStringLiteral("lbl_fn_%1").arg(s));
        lblFootnote_[s]->setAlignment(Qt::AlignCenter);
        grid->addWidget(lblFootnote_[s], 2, s * 2, 1, 2);
    }
    return frame;
}

QGroupBox* WordingScreen::buildRespondFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Respond Special Footnote"), this);
    frame->setObjectName(QStringLiteral("frame_respfoot"));
    auto* v = new QVBoxLayout(frame);
    const char* captions[3] = {"Footnote Not Required", "Please Specify with a number",
                               "Please indicate your choice using a numeric entry"};
    auto* group = new QButtonGroup(frame);
    // Group id i is the respond footnote index handed to the browser.
    for (int i = 0; i < 3; ++i) {
        optRespond_[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        optRespond_[i]->setObjectName(QStringLiteral("opt_respfoot_%1").arg(i));
        group->addButton(optRespond_[i], i);
        v->addWidget(optRespond_[i]);
        connect(optRespond_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                respondOptionChosen(i);
        });
    }
    auto* note = new QLabel(QStringLiteral("When your meal choices are numbered, the footnote asks "
                                           "each guest to write the number of the choice on the "
                                           "respond card."),
                            frame);
    note->setWordWrap(true);
    v->addWidget(note);
    // Replies by e-mail: the guest's QR code opens a ready-made reply.
    const ReplySettings reply = ReplyBook_Read(dm_).settings;
    auto* qr = new QCheckBox(QStringLiteral("Print a reply QR code on each card"), frame);
    qr->setObjectName(QStringLiteral("ck_reply_qr"));
    qr->setToolTip(QStringLiteral("Each guest's card gets a QR code that opens a ready-made reply "
                                  "e-mail to the reply address of the event's data"));
    qr->setChecked(reply.qrOnRespondCards);
    auto* meal = new QCheckBox(QStringLiteral("Ask for a meal choice in the reply"), frame);
    meal->setObjectName(QStringLiteral("ck_reply_meal"));
    meal->setChecked(reply.askMeal);
    // A meal choice only makes sense inside a QR reply, so the box is usable only while the QR box
    // is ticked; its tick is kept while it is disabled.
    meal->setEnabled(reply.qrOnRespondCards);
    v->addWidget(qr);
    v->addWidget(meal);
    // Both boxes share this handler, so each toggle stores both choices together and retypesets,
    // since the reply choices are part of the typesetting input.
    const auto chosen = [this, qr, meal] {
        meal->setEnabled(qr->isChecked());
        ReplyQr_Choose(dm_, qr->isChecked(), meal->isChecked());
        retypeset();
    };
    connect(qr, &QCheckBox::toggled, this, chosen);
    connect(meal, &QCheckBox::toggled, this, chosen);
    return frame;
}

QWidget* WordingScreen::buildLeftPanel() {
    auto* left = new QVBoxLayout;
    auto* leftHost = new QWidget(this);
    leftHost->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);

    frameWordings_ = buildWordingsFrame();
    frameAddIn_ = buildAddInFrame();
    frameFootnotes_ = buildFootnotesFrame();
    // The edit panel is built here because the tags and font frames placed in this panel come from
    // it; the panel itself goes into the root layout in buildControls.
    editPanel_ = new WordingEditWidget(dm_, this);
    frameTags_ = editPanel_->tagsFrame();
    frameFont_ = editPanel_->fontFrame();
    frameRespond_ = buildRespondFrame();
    // The panel is as wide as the longest respond option, which must read whole.
    leftHost->setFixedWidth(
        std::max(kLeftPanelWidth, frameRespond_->minimumSizeHint().width() +
                                      frameRespond_->contentsMargins().left() +
                                      frameRespond_->contentsMargins().right()));
    btnFont_ =
        makeButton(QStringLiteral("btn_font"), QStringLiteral("Ensemble Lettering Font"), this);
    btnFont_->setToolTip(
        QStringLiteral("Select the font and font color for your entire ensemble and envelopes."));
    ckNameCards_ = new QCheckBox(QStringLiteral("Individual Name Cards"), this);
    ckNameCards_->setObjectName(QStringLiteral("ck_namecards"));
    lblNameCards_ = new QLabel(QStringLiteral("Select this option if you wish to print Name Cards "
                                              "to be placed at the table setting for each Guest."),
                               this);
    lblNameCards_->setWordWrap(true);
    lblProcessing_ = new QLabel(QStringLiteral("Processing . . ."), this);
    lblProcessing_->setObjectName(QStringLiteral("lbl_processing"));
    btnEditPreview_ = makeButton(QStringLiteral("btn_edit_preview"), QStringLiteral("Edit"), this);
    btnPrint_ = makeButton(QStringLiteral("btn_print"), QStringLiteral("Print"), this);
    btnReturn_ =
        makeButton(QStringLiteral("btn_return"), QStringLiteral("Return to Ensemble"), this);

    // Top-to-bottom order of the panel; the stretch after the font button pushes the processing
    // label and the three action buttons to the bottom.
    for (QWidget* w : {static_cast<QWidget*>(frameWordings_), static_cast<QWidget*>(frameTags_),
                       static_cast<QWidget*>(frameFont_), static_cast<QWidget*>(frameAddIn_),
                       static_cast<QWidget*>(frameFootnotes_), static_cast<QWidget*>(frameRespond_),
                       static_cast<QWidget*>(ckNameCards_), static_cast<QWidget*>(lblNameCards_)})
        left->addWidget(w);
    left->addWidget(btnFont_);
    left->addStretch(1);
    left->addWidget(lblProcessing_);
    left->addWidget(btnEditPreview_);
    left->addWidget(btnPrint_);
    left->addWidget(btnReturn_);
    return leftHost;
}

QWidget* WordingScreen::buildPreviewPanel() {
    picBox_ = new QScrollArea(this);
    picBox_->setObjectName(QStringLiteral("pic_box"));
    picBox_->setAlignment(Qt::AlignCenter);
    picBox_->setBackgroundRole(QPalette::Dark);
    // The card has no parent until the scroll area takes it; the preview is the card's child, so
    // its geometry is in card pixels, which applyScroll uses directly.
    card_ = new WordingCardWidget;
    preview_ = new WordingPreviewWidget(card_);
    card_->setPreview(preview_);
    picBox_->setWidget(card_);
    // The scroll range is known only once the screen is laid out (and changes with the
    // paper): keep the part of the preview asked for in view.
    connect(picBox_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &WordingScreen::applyScroll);
    connect(picBox_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &WordingScreen::applyScroll);
    return picBox_;
}

void WordingScreen::buildControls() {
    // The preview and the edit panel share the space beside the fixed-width left panel; only one
    // is ever shown, since start hides the edit panel and the mode switches swap them.
    auto* root = new QHBoxLayout(this);
    root->addWidget(buildLeftPanel());
    root->addWidget(buildPreviewPanel(), 1);
    root->addWidget(editPanel_, 1);

    // Focus on a wording button scrolls the preview back to the middle of the area (see
    // eventFilter).
    for (QPushButton* b : btnWording_)
        b->installEventFilter(this);
    connect(ckNameCards_, &QCheckBox::toggled, this, &WordingScreen::nameCardsToggled);
    connect(btnEditPreview_, &QPushButton::clicked, this, &WordingScreen::modeButtonPressed);
    connect(btnFont_, &QPushButton::clicked, this, &WordingScreen::fontButtonPressed);
    connect(btnPrint_, &QPushButton::clicked, this, &WordingScreen::printPressed);
    connect(btnReturn_, &QPushButton::clicked, this, &WordingScreen::returnPressed);
    resize(kLeftPanelWidth + 660, 700);
}

// ---- opening --------------------------------------------------------------------------

bool WordingScreen::start() {
    // Keeps the item index in range: e.g. -1 becomes 0, and anything past the last item becomes
    // kWordingItemCount - 1.
    const int item = std::clamp(dm_.shell.CurrentItem, 0, kWordingItemCount - 1);
    // Everything that belongs to edit mode or to particular items starts hidden; showItemFrames
    // later shows what this item uses.
    ckNameCards_->hide();
    lblNameCards_->hide();
    lblProcessing_->hide();
    frameTags_->hide();
    frameFont_->hide();
    frameRespond_->hide();
    editPanel_->hide();

    // A false return leaves the screen to be deleted by openFor.
    if (!WordingSession_Open(dm_, item))
        return false;
    WordingState& st = dm_.wording;
    st.ready = false; // until the screen has shown its first wording
    // itemName uses the clamped index, so the shell sees the item actually opened.
    dm_.shell.ItemName = itemName(item);

    editPanel_->fillTagList();

    frameAddIn_->setTitle(dm_.eventType.hasReception() ? QStringLiteral("Add Reception Wording")
                                                       : QStringLiteral("Add-In Wording"));
    // Runs while ready is false, so the option handlers that setUpItem triggers cannot typeset
    // before the pictures are loaded.
    setUpItem();
    loadPictures();
    // Loading pictures may end the application; then the screen must not go on to show anything.
    if (dm_.ui.terminated())
        return false;
    st.ready = true;
    // The wording is shown before the paper check; when no layout is assigned the artwork buffers
    // are released and start fails, so openFor deletes the screen.
    showWording();
    if (!PaperLayout_Assigned(dm_)) {
        ResetImageBuffers(dm_);
        return false;
    }
    btnFont_->setFocus();
    return true;
}

void WordingScreen::showItemFrames() {
    // The browser decides per item which frames apply; the edit panel is told too, so its footnote
    // boxes match the footnotes frame.
    const WordingItemPanels panels = browser_.panels();
    frameAddIn_->setVisible(panels.addIn);
    frameFootnotes_->setVisible(panels.footnotes);
    editPanel_->setFootnoteBoxesShown(panels.footnotes);
    frameRespond_->setVisible(panels.respond);
    ckNameCards_->setVisible(panels.nameCards);
    lblNameCards_->setVisible(panels.nameCards);
}

void WordingScreen::setUpItem() {
    // setChecked emits toggled, so the option handlers run here as well; this is why it must come
    // while ready is false.
    optTypeset_[std::size_t(browser_.typesetOption())]->setChecked(true);
    optRespond_[std::size_t(browser_.respondOption())]->setChecked(true);
    showItemFrames();
    browser_.setUpItem();
    if (dm_.wording.item == kPlaceCardsItem) {
        // The blocker stops nameCardsToggled from running and treating the shown state as a new
        // choice.
        const QSignalBlocker quiet(ckNameCards_); // showing the choice, not making it
        ckNameCards_->setChecked(browser_.nameCardsChosen());
    }
}

void WordingScreen::loadPictures() {
    const Layout& layout = dm_.paper.layout(dm_.shell.CurrentLayout);
    // Buffers are cleared first so a previous layout's artwork never stays when this one has none
    // or fails to flag.
    ResetImageBuffers(dm_);
    if (!SetArtworkFlags(dm_.images, layout.artwork_file))
        return;
    Load_Pics(dm_, LayoutArtwork{layout.artwork_file,
                                 QRectF(layout.artwork_left, layout.artwork_top,
                                        layout.artwork_width, layout.artwork_height)});
}

// ---- showing --------------------------------------------------------------------------

void WordingScreen::showWording() {
    // In edit mode the texts go to the edit boxes and nothing is typeset; in preview mode the
    // typesetting runs. The labels refresh either way.
    const ShownWording& shown = browser_.show();
    if (dm_.wording.editMode) {
        editPanel_->showTexts(shown);
    } else {
        retypeset();
    }
    refreshControls();
}

void WordingScreen::retypeset() {
    // Before start finishes, the choices made while setting up must not typeset.
    if (!dm_.wording.ready)
        return;
    lblProcessing_->show();
    // The pump lets the processing label paint before the typesetting, which may take a while.
    dm_.ui.pump();
    if (currentWordingArea(dm_))
        preview_->typeset(dm_.ui, wordingTypesetInput(dm_));
    else
        preview_->clear();
    // The card is placed after typesetting because typesetting gives the preview its size.
    placeOnCard();
    lblProcessing_->hide();
    // Every retypeset recentres the view; callers that want a corner scroll afterwards, as
    // footnoteStep does.
    scrollPreview(Qt::AlignCenter);
}

void WordingScreen::placeOnCard() {
    const TextArea* area = currentWordingArea(dm_);
    const Layout& layout = dm_.paper.layout(dm_.shell.CurrentLayout);
    // With no wording area the card is a blank one-inch square (1440 twips a side) with the
    // preview at its corner.
    if (!area) {
        const Twips inch = Twips::fromInches(1);
        card_->setCard(QSize(inch.count(), inch.count()), std::nullopt, nullptr);
        preview_->move(0, 0);
        return;
    }
    const auto twips = [](float inches) { return Twips::fromInches(inches).count(); };
    // A card that a damaged file makes smaller than its area still holds the area.
    const QPoint areaAt(std::max(0, twips(area->area_left)), std::max(0, twips(area->area_top)));
    const QSize card(std::max(twips(layout.card_width), areaAt.x() + twips(area->area_width)),
                     std::max(twips(layout.card_height), areaAt.y() + twips(area->area_height)));
    const ImageContainer& images = dm_.images;
    std::optional<QPoint> artworkAt;
    // Artwork is drawn only when the layout has some and it was actually loaded, from either kind
    // of picture file.
    if (layout.hasArtwork() && images.PicturesLoaded &&
        (images.ArtworkFromFile || images.ArtworkFromMetafile))
        artworkAt = QPoint(twips(layout.artwork_left), twips(layout.artwork_top));
    card_->setCard(card, artworkAt, &images);
    // The card converts twips to its pixel scale, so the preview lands over the area's place on
    // the card.
    preview_->move(card_->toPixelsX(areaAt.x()), card_->toPixelsY(areaAt.y()));
}

void WordingScreen::scrollPreview(Qt::Alignment where) {
    // Stored so that later scroll range changes keep the same part in view.
    scrollTo_ = where;
    applyScroll();
}

void WordingScreen::applyScroll() {
    // The preview is the wording area on its card: its middle, or its bottom corners where
    // the footnotes stand, come into view (the scroll bars clamp at the card's edges).
    const QRect area = preview_->geometry();
    const QSize view = picBox_->viewport()->size();
    constexpr int kEdge = 12; // a little of the card beside a corner
    // By default the area's middle is centred: e.g. centre x 400 in a 600-pixel viewport gives x =
    // 100. QRect::right() is one short of the edge, hence the + 1 below.
    int x = area.center().x() - view.width() / 2;
    if (scrollTo_ & Qt::AlignLeft)
        x = area.left() - kEdge;
    else if (scrollTo_ & Qt::AlignRight)
        x = area.right() + 1 + kEdge - view.width();
    int y = area.center().y() - view.height() / 2;
    // Only bottom and centre are handled vertically; the footnotes sit at the bottom of the area.
    if (scrollTo_ & Qt::AlignBottom)
        y = area.bottom() + 1 + kEdge - view.height();
    // Values outside the range, such as a negative x for a small card, are clamped by the scroll
    // bars.
    picBox_->horizontalScrollBar()->setValue(x);
    picBox_->verticalScrollBar()->setValue(y);
}

void WordingScreen::refreshControls() {
    const WordingBrowseView view = browser_.view();
    // Index 0 is Previous and 1 is Next for both pairs, and 0 and 1 are the left and right
    // footnote labels.
    for (std::size_t i = 0; i < 2; ++i) {
        btnWording_[i]->setEnabled(view.wordingStep[i]);
        btnAddIn_[i]->setEnabled(view.addInStep[i]);
        lblFootnote_[i]->setText(view.footnoteLabel[i]);
    }
    lblWordingCount_->setText(view.wordingLabel);
    frameAddIn_->setEnabled(view.addInsEnabled);
    lblAddInCount_->setText(view.addInLabel);
    // Same numbering as in buildFootnotesFrame: left Previous, left Next, right Previous, right
    // Next.
    for (std::size_t i = 0; i < 4; ++i)
        btnFootnote_[i]->setEnabled(view.footnoteStep[i]);
    btnPrint_->setEnabled(view.printEnabled);
    btnReturn_->setEnabled(view.returnEnabled);
    setWindowTitle(view.title);
}

// ---- browsing -------------------------------------------------------------------------

void WordingScreen::wordingStep(int delta) {
    // A refused step changes nothing, so there is nothing to redraw.
    if (!browser_.stepWording(delta))
        return;
    // The name cards box is resynced quietly because the new wording carries its own choice.
    editPanel_->tagsBackInUse();
    if (dm_.wording.item == kPlaceCardsItem) {
        const QSignalBlocker quiet(ckNameCards_);
        ckNameCards_->setChecked(browser_.nameCardsChosen());
    }
    showWording();
    // A button that has just disabled itself would leave the focus nowhere.
    if (!btnWording_[delta < 0 ? 0 : 1]->isEnabled())
        btnWording_[delta < 0 ? 1 : 0]->setFocus();
}

void WordingScreen::addInStep(int delta) {
    // The result of the step is not checked; the wording is shown again in any case.
    browser_.stepAddIn(delta);
    showWording();
    if (!btnAddIn_[delta < 0 ? 0 : 1]->isEnabled())
        btnAddIn_[delta < 0 ? 1 : 0]->setFocus();
}

void WordingScreen::footnoteStep(int side, int delta) {
    browser_.stepFootnote(side, delta);
    showWording();
    // E.g. side 1 with delta -1 gives own 2 (right Previous) and other 3 (right Next).
    const int own = side * 2 + (delta < 0 ? 0 : 1);
    const int other = side * 2 + (delta < 0 ? 1 : 0);
    if (!btnFootnote_[std::size_t(own)]->isEnabled())
        btnFootnote_[std::size_t(other)]->setFocus();
    // After showWording, since retypeset has just recentred the view.
    scrollPreview(Qt::AlignBottom | (side == 0 ? Qt::AlignLeft : Qt::AlignRight));
}

void WordingScreen::nameCardsToggled(bool ticked) {
    // The browser may refuse; then the box keeps its tick but nothing is redrawn.
    if (!browser_.setNameCards(ticked))
        return;
    editPanel_->tagsBackInUse();
    showWording();
}

void WordingScreen::typesetOptionChosen(int index) {
    // Only the typesetting changes, so the texts are not shown again.
    if (browser_.chooseTypesetMode(index)) {
        retypeset();
        refreshControls();
    }
}

void WordingScreen::respondOptionChosen(int index) {
    // The respond footnote changes the wording itself, so the whole wording is shown again.
    if (browser_.chooseRespondFootnote(index))
        showWording();
}

// ---- edit mode ------------------------------------------------------------------------

void WordingScreen::modeButtonPressed() {
    if (dm_.wording.editMode)
        leaveEditMode();
    else
        enterEditMode();
}

void WordingScreen::enterEditMode() {
    WordingState& st = dm_.wording;
    btnEditPreview_->setText(QStringLiteral("Preview"));
    picBox_->hide();
    editPanel_->show();
    frameWordings_->hide();
    frameAddIn_->hide();
    frameFootnotes_->hide();
    frameRespond_->hide();
    ckNameCards_->hide();
    lblNameCards_->hide();
    frameTags_->show();
    frameFont_->show();
    // The flag is set before showWording so the texts go to the edit boxes instead of being
    // typeset; begin runs after the texts are in place.
    st.editMode = true;
    HelpWindow::setHelpContext(this, HelpContext::WordingEdit);
    showWording();
    editPanel_->begin(ckNameCards_->isChecked());
}

void WordingScreen::leaveEditMode() {
    // The edit panel's results are handed over before anything is shown, so the preview below
    // typesets the edited wording.
    Wording_LeaveEditMode(dm_, editPanel_->finish(), editPanel_->remembered());
    HelpWindow::setHelpContext(this, HelpContext::Wording);

    btnEditPreview_->setText(QStringLiteral("Edit"));
    editPanel_->hide();
    frameTags_->hide();
    frameFont_->hide();
    frameWordings_->show();
    // Entering edit mode hid the item frames; showItemFrames restores only those this item uses.
    showItemFrames();
    picBox_->show();
    showWording();
}

bool WordingScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only focus arrivals scroll: the left footnote buttons (0, 1) show the bottom-left corner,
    // the right ones (2, 3) the bottom-right, and the wording buttons the middle. The event is
    // always passed on.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 4; ++i)
            if (watched == btnFootnote_[std::size_t(i)])
                scrollPreview(Qt::AlignBottom | (i < 2 ? Qt::AlignLeft : Qt::AlignRight));
        for (QPushButton* b : btnWording_)
            if (watched == b)
                scrollPreview(Qt::AlignCenter);
    }
    return ChildWindow::eventFilter(watched, event);
}

// ---- lettering, return and print ------------------------------------------------------

void WordingScreen::fontButtonPressed() {
    // Without an assigned paper layout the button does nothing.
    if (!PaperLayout_Assigned(dm_))
        return;
    EnsembleConfig& e = dm_.ensemble;
    // A blank stored name starts the dialog on Times New Roman; the size offered is always 8
    // points.
    QFont initial(e.font_name.trimmed().isEmpty() ? QStringLiteral("Times New Roman")
                                                  : e.font_name);
    initial.setBold(e.font_bold);
    initial.setItalic(e.font_italic);
    initial.setPointSize(8);
    const std::optional<QFont> font = chooseFont ? chooseFont(initial) : std::nullopt;
    // No hook, a cancel or a font without a family leaves the lettering unchanged.
    if (!font || font->family().isEmpty())
        return;
    // A stationery face is a real italic or roman, checked against every wording.
    if (!StationeryFaces_Read(dm_).match(font->family(), font->bold(), font->italic()))
        LetteringFont_Advise(dm_.ui, font->pointSize(), font->bold(), font->italic());

    // Colours are kept as the low 24 bits; a cancelled colour dialog keeps the stored colour while
    // the font change still applies.
    qint32 color = e.font_color;
    const QColor current(QRgb(quint32(e.font_color) & 0xFFFFFFu));
    if (const std::optional<QColor> chosen = chooseColor ? chooseColor(current) : std::nullopt)
        color = LetteringColor_Accept(dm_.ui, qint32(chosen->rgb() & 0xFFFFFFu));

    e.font_name = font->family();
    e.font_bold = font->bold();
    e.font_italic = font->italic();
    e.font_color = color;
    WriteEnsembleConfig(dm_);
    retypeset();
}

bool WordingScreen::aboutToClose() {
    // The close box leaves without saving (only Return to Ensemble and Print save); either
    // way the main screen needs no artwork.
    ResetImageBuffers(dm_);
    // Always true: closing is never refused.
    return true;
}

void WordingScreen::returnPressed() {
    const TypesetOutput& out = preview_->output();
    // When the user chooses to stay, the screen stays open and nothing is written.
    if (WordingError_Ask(dm_.ui, out.tooManyLines, out.lineTooWide))
        return;
    // The usage log is ended before the file is written; closing then releases the artwork in
    // aboutToClose.
    UsageLog_End(dm_, dm_.wording.visit);
    WordingFile_Write(dm_);
    close();
}

void WordingScreen::printPressed() {
    const TypesetOutput& out = preview_->output();
    if (WordingError_Ask(dm_.ui, out.tooManyLines, out.lineTooWide))
        return;
    // The wording is written before the guest check, so it is saved even when printing stops
    // there.
    WordingFile_Write(dm_);
    refreshControls();
    if (!PlaceCard_GuestCheck(dm_))
        return;
    emit printRequested();
}
