/*
 * Runs the paper selector window over selector_, which holds the choices until OK accepts them or
 * Cancel or closing drops them. A step column of five buttons shows at most one of three panels at
 * a time: paper sources and designs, a layout for each of ten ensemble items, and the program
 * stock. The custom paper button opens the custom paper editor instead. openFor must load the
 * selector before the window opens. Each show then re-reads the current state through activated.
 * The filling_ flag stops the list widgets' change signals from reacting while the code refills
 * them.
 */
#include "screens/paper/paper_selector_screen.h"
#include "platform/help_file.h"
#include "screens/common/help_window.h"

#include "paper/design_record.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/paper/custom_paper_screen.h"
#include "screens/paper/paper_pictures.h"
#include "state/data_module.h"
#include "state/paper/paper_printouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Captions for the four program stock choices; the index is the same one passed to
// setProgramOption and read back from programOption.
const char* const kProgramOptions[4] = {
    "I Prefer not to include a Program", "1 up Invitation Stock Cover with Plain Paper Insert",
    "8-1/2 x 11 Plain Paper Cover and Inside", "7-1/3 x 10-1/3 Cut Plain Paper and Inside"};
// Row i of the design panel names layout i + 1 of the current paper.
const char* const kLayoutNames[6] = {"Invitation 1", "Invitation 2", "Accessory 1",
                                     "Accessory 2",  "Tent 1",       "Tent 2"};

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

// The constructor builds only the widgets; loading the data and filling the source texts happens
// in openFor.
PaperSelectorScreen::PaperSelectorScreen(DataModule& dm, QWidget* opener)
    : ChildWindow(opener), dm_(dm), selector_(dm) {
    setObjectName(QStringLiteral("get_papers"));
    HelpWindow::setHelpContext(this, HelpContext::PaperSelector);
    buildControls();
}

// When the selector fails to load, the window is marked finished, so aboutToClose skips the
// cancel, and it is scheduled for deletion; the caller gets nullptr and must check for it. loaded_
// is set before open() so the show event's activated does its work.
PaperSelectorScreen* PaperSelectorScreen::openFor(DataModule& dm, QWidget* opener) {
    auto* screen = new PaperSelectorScreen(dm, opener);
    if (!screen->selector_.load()) {
        screen->finished_ = true;
        screen->deleteLater();
        return nullptr;
    }
    screen->loaded_ = true;
    screen->setWindowTitle(screen->selector_.caption());
    screen->fillSourceList();
    screen->open();
    return screen;
}

// Buttons 0 to 4 are Vendor Designs, Printable Designs, Custom Paper, Select Each Paper and Select
// Program. All three panels stay hidden until one of these is pressed.
void PaperSelectorScreen::buildControls() {
    auto* top = new QHBoxLayout(this);
    top->addLayout(buildStepColumn());
    auto* panels = new QVBoxLayout;
    top->addLayout(panels, 1);
    panels->addWidget(buildSourcePanel());
    panels->addWidget(buildItemPanel());
    panels->addWidget(buildProgramPanel());
    panels->addStretch(1);
    sourcePanel_->hide();
    itemPanel_->hide();
    programPanel_->hide();

    connect(doit_[0], &QPushButton::clicked, this, [this] { pressVendors(); });
    connect(doit_[1], &QPushButton::clicked, this, [this] { pressPrintable(); });
    connect(doit_[2], &QPushButton::clicked, this, [this] { pressCustom(); });
    connect(doit_[3], &QPushButton::clicked, this, [this] { pressEachPaper(); });
    connect(doit_[4], &QPushButton::clicked, this, [this] { pressProgram(); });
    connect(btnOk_, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { pressCancel(); });
    resize(980, 700);
}

// The current paper, the numbered steps with their buttons and stars, OK and Cancel.
QVBoxLayout* PaperSelectorScreen::buildStepColumn() {
    auto* left = new QVBoxLayout;
    currentDesign_ = namedLabel(QStringLiteral("lbl_design"), QString(), this);
    currentSource_ = namedLabel(QStringLiteral("lbl_source"), QString(), this);
    auto* current = new QLabel(QStringLiteral("Your currently selected paper..."), this);
    left->addWidget(current);
    left->addWidget(currentDesign_);
    left->addWidget(currentSource_);

    // Captions in the same order as doit_ and star_.
    const char* const captions[5] = {"Vendor Designs", "Printable Designs", "Custom Paper",
                                     "Select Each Paper", "Select Program"};
    const char* const steps[3] = {"(1) Select the paper design for your Ensemble.",
                                  "(2) Select the paper (1-up, 2-up) for each card "
                                  "(invitations, responds, etc.) in your Ensemble.",
                                  "(3) Select the type of paper you want to use for your "
                                  "Program."};
    vendorText_ = new QLabel(this);
    printableText_ = new QLabel(this);
    customText_ = new QLabel(QStringLiteral("Or you can enter the dimensions of a paper you "
                                            "already have OR you can design your own..."),
                             this);
    vendorSummary_ = namedLabel(QStringLiteral("lbl_vendors"), QString(), this);
    printableSummary_ = namedLabel(QStringLiteral("lbl_printables"), QString(), this);
    QLabel* texts[3] = {vendorText_, printableText_, customText_};
    // Step headings precede buttons 0, 3 and 4 (steps index 0, then i − 2 gives 1 and 2). A text
    // follows each of the first three buttons, and the summaries follow buttons 0 and 1.
    for (int i = 0; i < 5; ++i) {
        if (i == 0 || i == 3 || i == 4) {
            auto* step = new QLabel(QString::fromLatin1(steps[i == 0 ? 0 : i - 2]), this);
            step->setWordWrap(true);
            left->addWidget(step);
        }
        auto* row = new QHBoxLayout;
        doit_[size_t(i)] = makeButton(QStringLiteral("btn_doit_%1").arg(i),
                                      QString::fromLatin1(captions[i]), this);
        star_[size_t(i)] = new QLabel(QString(), this);
        star_[size_t(i)]->setMinimumWidth(16);
        // The star label uses a bold font at twice the widget's own point size, so the mark stands
        // out beside its button.
        QFont big = star_[size_t(i)]->font();
        big.setPointSize(big.pointSize() * 2);
        big.setBold(true);
        star_[size_t(i)]->setFont(big);
        row->addWidget(star_[size_t(i)]);
        row->addWidget(doit_[size_t(i)], 1);
        left->addLayout(row);
        if (i < 3) {
            texts[i]->setWordWrap(true);
            left->addWidget(texts[i]);
            if (i == 0)
                left->addWidget(vendorSummary_);
            if (i == 1)
                left->addWidget(printableSummary_);
        }
    }
    left->addStretch(1);
    auto* okRow = new QHBoxLayout;
    btnOk_ = makeButton(QStringLiteral("btn_ok_0"), QStringLiteral("OK"), this);
    btnCancel_ = makeButton(QStringLiteral("btn_ok_1"), QStringLiteral("Cancel"), this);
    okRow->addWidget(btnOk_);
    okRow->addWidget(btnCancel_);
    left->addLayout(okRow);

    return left;
}

QGroupBox* PaperSelectorScreen::buildSourcePanel() {
    sourcePanel_ = new QGroupBox(QStringLiteral("Paper Design"), this);
    sourcePanel_->setObjectName(QStringLiteral("fr_vendors"));
    auto* l = new QGridLayout(sourcePanel_);
    sourceStep_ = namedLabel(QStringLiteral("lbl_sourcestep"), QString(), sourcePanel_);
    sources_ = new QComboBox(sourcePanel_);
    sources_->setObjectName(QStringLiteral("cbo_sources"));
    sources_->setAccessibleName(QStringLiteral("Paper source"));
    sourceStep_->setBuddy(sources_);
    contact_ = namedLabel(QStringLiteral("lbl_contact"), QString(), sourcePanel_);
    designStep_ = namedLabel(QStringLiteral("lbl_designstep"), QString(), sourcePanel_);
    designs_ = new QListWidget(sourcePanel_);
    designs_->setObjectName(QStringLiteral("lst_designs"));
    designs_->setAccessibleName(QStringLiteral("Paper designs"));
    designs_->setMaximumHeight(130);
    designStep_->setBuddy(designs_);
    samplePicture_ = namedLabel(QStringLiteral("pic_sample"), QString(), sourcePanel_);
    samplePicture_->setAccessibleName(QStringLiteral("Sample picture"));
    samplePicture_->setAlignment(Qt::AlignCenter);
    samplePicture_->setMinimumSize(120, 150);
    matching_ = new QLabel(sourcePanel_);
    auto* names = new QVBoxLayout;
    names->addWidget(matching_);
    for (int i = 0; i < 6; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(
            new QLabel(QString::fromLatin1(kLayoutNames[i]) + QLatin1Char(':'), sourcePanel_));
        layoutNames_[size_t(i)] =
            namedLabel(QStringLiteral("lbl_layout_%1").arg(i + 1), QString(), sourcePanel_);
        row->addWidget(layoutNames_[size_t(i)], 1);
        names->addLayout(row);
    }
    btnSample_ =
        makeButton(QStringLiteral("btn_sample"), QStringLiteral("PRINT Sample"), sourcePanel_);
    btnThumbs_ = makeButton(QStringLiteral("btn_thumbnails"),
                            QStringLiteral("PRINT Thumbnail Catalog"), sourcePanel_);
    btnSample_->setToolTip(
        QStringLiteral("Print a 50% reproduction of the main and accessory paper design."));
    btnThumbs_->setToolTip(QStringLiteral("Prints 16 thumbnails per page."));
    l->addWidget(sourceStep_, 0, 0, 1, 2);
    l->addWidget(sources_, 1, 0, 1, 2);
    l->addWidget(contact_, 2, 0, 1, 2);
    l->addWidget(designStep_, 3, 0, 1, 2);
    l->addWidget(designs_, 4, 0, 1, 2);
    l->addWidget(samplePicture_, 5, 0);
    l->addLayout(names, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSample_);
    buttons->addWidget(btnThumbs_);
    l->addLayout(buttons, 6, 0, 1, 2);
    l->setColumnStretch(1, 1);

    // showSources and refreshDesign clear and refill these widgets, which emits the change
    // signals. Without the filling_ check each refill would re-choose a source or design and call
    // refreshDesign again from inside itself.
    connect(sources_, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!filling_)
            chooseSourceRow(row);
    });
    connect(designs_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_)
            chooseDesignRow(row);
    });
    connect(btnSample_, &QPushButton::clicked, this, [this] { printSample(); });
    connect(btnThumbs_, &QPushButton::clicked, this, [this] { printThumbnails(); });
    return sourcePanel_;
}

QGroupBox* PaperSelectorScreen::buildItemPanel() {
    itemPanel_ = new QGroupBox(QStringLiteral("Ensemble Paper Selector"), this);
    itemPanel_->setObjectName(QStringLiteral("fr_stock"));
    auto* l = new QVBoxLayout(itemPanel_);
    auto* grid = new QGridLayout;
    // Ten item buttons, each in a five-row grid with its label beside it. Example: i = 7 goes to
    // row 2, button in column 2, label in column 3.
    for (int i = 0; i < 10; ++i) {
        itemButtons_[size_t(i)] =
            makeButton(QStringLiteral("btn_paper_%1").arg(i), itemCaption(dm_, i), itemPanel_);
        itemLabels_[size_t(i)] =
            namedLabel(QStringLiteral("lbl_paper_%1").arg(i), QString(), itemPanel_);
        grid->addWidget(itemButtons_[size_t(i)], i % 5, (i / 5) * 2);
        grid->addWidget(itemLabels_[size_t(i)], i % 5, (i / 5) * 2 + 1);
        connect(itemButtons_[size_t(i)], &QPushButton::clicked, this, [this, i] { pressItem(i); });
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    l->addLayout(grid);
    none_ = new QCheckBox(itemPanel_);
    none_->setObjectName(QStringLiteral("ck_none"));
    l->addWidget(none_);
    pictureCaption_ = new QLabel(itemPanel_);
    l->addWidget(pictureCaption_);
    pictureRow_ = new QWidget(itemPanel_);
    pictureRow_->setObjectName(QStringLiteral("pic_layouts"));
    auto* row = new QHBoxLayout(pictureRow_);
    row->setSpacing(0);
    l->addWidget(pictureRow_);
    none_->hide();
    pictureCaption_->hide();
    pictureRow_->hide();
    // Toggled, not clicked: assistive technology checks a box without clicking it.
    connect(none_, &QCheckBox::toggled, this, [this](bool on) { setNone(on); });
    return itemPanel_;
}

QGroupBox* PaperSelectorScreen::buildProgramPanel() {
    programPanel_ = new QGroupBox(QStringLiteral("Program Paper Stock"), this);
    programPanel_->setObjectName(QStringLiteral("fr_program"));
    auto* l = new QVBoxLayout(programPanel_);
    // Only the radio being checked acts; the button losing its check also emits toggled, with on
    // false, and is ignored.
    for (int i = 0; i < 4; ++i) {
        program_[size_t(i)] =
            new QRadioButton(QString::fromLatin1(kProgramOptions[i]), programPanel_);
        program_[size_t(i)]->setObjectName(QStringLiteral("opt_program_%1").arg(i));
        l->addWidget(program_[size_t(i)]);
        connect(program_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            selector_.setProgramOption(i);
            refreshProgram();
        });
    }
    return programPanel_;
}

// Checks the panels in order and returns 0, 1 or 2 for the first visible one, or −1 when none is
// shown, as after Custom Paper.
int PaperSelectorScreen::shownPanel() const {
    if (sourcePanel_->isVisible())
        return 0;
    if (itemPanel_->isVisible())
        return 1;
    if (programPanel_->isVisible())
        return 2;
    return -1;
}

// Every show, including a return to this window, re-reads the selector through activated.
void PaperSelectorScreen::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    activated();
}

// Does nothing before a successful load or after OK or Cancel. It hides the opener while this
// window is up, then lets the selector activate before reading its current kind.
void PaperSelectorScreen::activated() {
    if (!loaded_ || finished_)
        return;
    if (opener() && opener()->isVisible())
        opener()->hide();
    selector_.activate();
    const QString kind = selector_.currentKind();
    for (int i = 0; i < 3; ++i)
        star_[size_t(i)]->setText(QString());
    // Only three stars are used: vendor, printable, and any other kind, which is marked on Custom
    // Paper.
    const int starAt = kind == QLatin1String(kVendorCode)      ? 0
                       : kind == QLatin1String(kPrintableCode) ? 1
                                                               : 2;
    star_[size_t(starAt)]->setText(QStringLiteral("*"));
    currentDesign_->setText(dm_.ensemble.design_name);
    currentSource_->setText(dm_.ensemble.source_name);
    refreshItems();
    refreshProgram();
}

// Same mapping as activated, but clears the other two stars in the same pass.
void PaperSelectorScreen::refreshStar() {
    const QString kind = selector_.currentKind();
    const int starAt = kind == QLatin1String(kVendorCode)      ? 0
                       : kind == QLatin1String(kPrintableCode) ? 1
                                                               : 2;
    for (int i = 0; i < 3; ++i)
        star_[size_t(i)]->setText(i == starAt ? QStringLiteral("*") : QString());
}

// Puts the design counts for vendor and printable kinds at the head of the step texts.
void PaperSelectorScreen::fillSourceList() {
    const int vendorTotal = selector_.designTotal(QString::fromLatin1(kVendorCode));
    const int printTotal = selector_.designTotal(QString::fromLatin1(kPrintableCode));
    vendorText_->setText(QString::number(vendorTotal) +
                         QStringLiteral(" Vendor preprinted and/or Embossed designs from "
                                        "stores, catalogs, or the Internet..."));
    printableText_->setText(QString::number(printTotal) +
                            QStringLiteral(" Built-in Printable graphic designs..."));
    vendorSummary_->setText(selector_.vendorSummary());
    printableSummary_->setText(selector_.printableSummary());
}

// Hides every panel and clears the default flag on all five step buttons before showing the one
// panel. A null panel leaves all hidden, and a negative button moves no focus.
void PaperSelectorScreen::showPanel(QGroupBox* panel, int button) {
    sourcePanel_->hide();
    itemPanel_->hide();
    programPanel_->hide();
    for (int i = 0; i < 5; ++i)
        doit_[size_t(i)]->setDefault(false);
    if (panel)
        panel->show();
    if (button >= 0)
        doit_[size_t(button)]->setFocus();
}

void PaperSelectorScreen::pressVendors() {
    showSources(QString::fromLatin1(kVendorCode), 0);
}

void PaperSelectorScreen::pressPrintable() {
    showSources(QString::fromLatin1(kPrintableCode), 1);
}

// listSources_ maps each combo row to an index in the selector's source list, which
// chooseSourceRow and refreshDesign depend on. showKind runs before refreshDesign because
// refreshDesign reads shownKind.
void PaperSelectorScreen::showSources(const QString& code, int button) {
    showPanel(sourcePanel_, button);
    filling_ = true;
    listSources_ = selector_.sourcesOf(code);
    sources_->clear();
    for (int i : listSources_)
        sources_->addItem(selector_.index().sources[i].source_name);
    filling_ = false;
    selector_.showKind(code);
    refreshDesign();
}

// No panel is shown. The editor gets this window as opener, and its saved signal tells the
// selector that custom paper was stored.
void PaperSelectorScreen::pressCustom() {
    showPanel(nullptr, 2);
    auto* editor = new CustomPaperScreen(dm_, selector_.currentKind(), this);
    connect(editor, &CustomPaperScreen::saved, this, [this] { selector_.customPaperSaved(); });
    editor->open();
}

// Resets the chosen item to none, so the none box and pictures stay hidden until an item button is
// pressed.
void PaperSelectorScreen::pressEachPaper() {
    showPanel(itemPanel_, 3);
    none_->hide();
    pictureCaption_->hide();
    pictureRow_->hide();
    item_ = -1;
    refreshItems();
}

void PaperSelectorScreen::pressProgram() {
    showPanel(programPanel_, 4);
    refreshProgram();
}

// Rejects the −1 row that a cleared combo reports, and any row beyond listSources_.
void PaperSelectorScreen::chooseSourceRow(int row) {
    if (row < 0 || row >= listSources_.size())
        return;
    selector_.chooseSource(listSources_[row]);
    refreshDesign();
}

// The row is the position in selector_.designs(), the order in which refreshDesign lists them.
void PaperSelectorScreen::chooseDesignRow(int row) {
    selector_.chooseDesign(row);
    refreshDesign();
}

// Rebuilds the whole design panel from the selector and the current paper in dm_. The list rebuild
// is wrapped in filling_ so setting the current rows does not call back into chooseSourceRow or
// chooseDesignRow.
void PaperSelectorScreen::refreshDesign() {
    const bool vendors = selector_.shownKind() == QLatin1String(kVendorCode);
    const QString word = vendors ? QStringLiteral(" pre-designed vendor papers:")
                                 : QStringLiteral(" printable paper designs:");
    filling_ = true;
    const int row = listSources_.indexOf(selector_.sourceIndex());
    if (row >= 0)
        sources_->setCurrentIndex(row);
    designs_->clear();
    for (const SourceDesign& d : selector_.designs())
        designs_->addItem(d.listText());
    if (selector_.designIndex() >= 0 && selector_.designIndex() < designs_->count())
        designs_->setCurrentRow(selector_.designIndex());
    filling_ = false;

    // With only one source the combo is hidden and its name is written into the step text instead.
    const bool single = listSources_.size() == 1;
    sources_->setVisible(!single);
    const PaperSource* s = selector_.source();
    if (single && s)
        sourceStep_->setText(QStringLiteral("(1) Your paper source is . . . ") + s->source_name);
    else
        sourceStep_->setText(vendors ? QStringLiteral("(1) Select a Paper Supplier:")
                                     : QStringLiteral("(1) Select a Paper Design:"));
    sources_->setToolTip(vendors
                             ? QStringLiteral("Pull down this list to select paper supplier.")
                             : QStringLiteral("Pull down list to select a paper design category."));
    sourcePanel_->setTitle(vendors ? QStringLiteral("Paper Supplier")
                                   : QStringLiteral("Paper Design"));
    QStringList contact;
    // Address, city line and telephone are trimmed and blank ones dropped. The contact label is
    // hidden when all three are blank.
    if (s)
        for (const QString& line : {s->address, s->city_state_zip, s->telephone})
            if (!line.trimmed().isEmpty())
                contact << line.trimmed();
    contact_->setText(contact.join(QLatin1Char('\n')));
    contact_->setVisible(!contact.isEmpty());
    designStep_->setText(QStringLiteral("(2) Select one of the ") +
                         QString::number(selector_.designs().size()) + word);
    btnSample_->setVisible(!vendors);
    btnThumbs_->setVisible(!vendors);
    // Sample printing is offered only for printable designs, and enabled only when layout 1 of the
    // current paper has artwork.
    btnSample_->setEnabled(dm_.paper.layout(1).hasArtwork());
    btnThumbs_->setText(QStringLiteral("PRINT Thumbnail Catalog > ") +
                        (s ? s->source_name : QString()));

    const PaperDesign& d = dm_.paper;
    std::optional<Picture> picture;
    // A picture is loaded only for printable-source designs whose picture file is not kNoArtwork.
    if (d.source_code == QLatin1String(kPrintableCode) &&
        d.picture_file != QLatin1String(kNoArtwork))
        picture = ArchivedPicture(dm_, d.picture_file);
    if (picture) {
        // Scale 0.36 of real size. Example: at 96 dpi that is 34.56 pixels per inch of the sample.
        const QImage image = samplePicture(d, *picture, 0.18 * 2, logicalDpiX());
        samplePicture_->setPixmap(QPixmap::fromImage(image));
        // The label is fixed at 8 pixels larger than the image each way, so it follows the size of
        // each new picture.
        samplePicture_->setFixedSize(image.size() + QSize(8, 8));
        samplePicture_->show();
        matching_->setText(QStringLiteral("matching designs . . ."));
    } else {
        // Never another design's picture: none at all when this one has none.
        samplePicture_->clear();
        samplePicture_->hide();
        matching_->setText(QStringLiteral("with matching papers . . ."));
    }
    for (int i = 0; i < 6; ++i) {
        const Layout& l = d.layout(i + 1);
        // Empty layouts show a blank name rather than a stale one.
        layoutNames_[size_t(i)]->setText(l.isEmpty() ? QString() : l.layout_name);
    }
    currentDesign_->setText(dm_.ensemble.design_name);
    currentSource_->setText(dm_.ensemble.source_name);
    // The star, items and program are refreshed last, so they reflect the source and design just
    // chosen.
    refreshStar();
    refreshItems();
    refreshProgram();
}

// Visibility, enabled state, label text and the button's accessible description of all ten items
// come from the selector each time.
void PaperSelectorScreen::refreshItems() {
    for (int i = 0; i < 10; ++i) {
        const bool visible = selector_.itemVisible(i);
        itemButtons_[size_t(i)]->setVisible(visible);
        itemLabels_[size_t(i)]->setVisible(visible);
        itemButtons_[size_t(i)]->setEnabled(selector_.itemEnabled(i));
        itemLabels_[size_t(i)]->setEnabled(selector_.itemEnabled(i));
        itemLabels_[size_t(i)]->setText(selector_.itemLabel(i));
        itemButtons_[size_t(i)]->setAccessibleDescription(selector_.itemLabel(i));
    }
}

// Only program option 1 can be disabled. The blocker keeps setChecked from firing toggled, which
// would call setProgramOption and refreshProgram again. An option outside 0 to 3 leaves the radios
// unchanged.
void PaperSelectorScreen::refreshProgram() {
    const ProgramOptions o = selector_.programOptions();
    program_[1]->setEnabled(o.option1Enabled);
    const int option = selector_.programOption();
    if (option >= 0 && option < 4) {
        const QSignalBlocker quiet(program_[size_t(option)]);
        program_[size_t(option)]->setChecked(true);
    }
}

// Disabled or out-of-range items are ignored. The none box is set with its signals blocked, so
// showing an item with no layout does not run setNone and reassign it.
void PaperSelectorScreen::pressItem(int item) {
    if (item < 0 || item >= 10 || !selector_.itemEnabled(item))
        return;
    item_ = item;
    const QString caption = itemCaption(dm_, item);
    none_->setText(QStringLiteral("I do not want any ") + caption +
                   QStringLiteral(" in my Ensemble"));
    {
        const QSignalBlocker quiet(none_);
        none_->setChecked(!selector_.itemHasLayout(item));
    }
    none_->show();
    pictureCaption_->setText(QStringLiteral("CLICK a picture to select your ") + caption);
    pictureCaption_->show();
    refreshLayoutPictures();
    pictureRow_->show();
}

// Old buttons are deleted later rather than at once, since this can run while a button's own
// signal is being handled. Deleting the taken layout items removes the stretches and widget
// entries but not the widgets themselves.
void PaperSelectorScreen::refreshLayoutPictures() {
    auto* row = static_cast<QHBoxLayout*>(pictureRow_->layout());
    for (QPushButton* b : layoutPictures_)
        b->deleteLater();
    layoutPictures_.clear();
    while (row->count() > 0)
        delete row->takeAt(0);
    if (item_ < 0)
        return;
    const int chosen = selector_.layoutOf(item_);
    row->addStretch(1);
    // Each candidate layout becomes a checkable picture at 0.14 of real size, checked when it is
    // the item's current layout.
    for (int n : selector_.layoutsFor(item_)) {
        const Layout& l = dm_.paper.layout(n);
        auto* b = new QPushButton(pictureRow_);
        b->setObjectName(QStringLiteral("pic_layout_%1").arg(n));
        b->setAccessibleName(l.layout_name);
        b->setToolTip(l.layout_name);
        b->setCheckable(true);
        b->setChecked(n == chosen);
        b->setAutoDefault(false);
        const QImage image = layoutPicture(l, 0.07 * 2, logicalDpiX());
        b->setIcon(QPixmap::fromImage(image));
        b->setIconSize(image.size());
        // The chosen picture wears a red frame.
        b->setStyleSheet(QStringLiteral("QPushButton { border: 3px solid transparent; "
                                        "background: white; padding: 2px; }"
                                        "QPushButton:checked { border: 3px solid red; }"
                                        "QPushButton:focus { outline: 1px dotted black; }"));
        // Unchecking the item's current layout directly is undone, so a click on the chosen
        // picture cannot leave the item with nothing checked.
        connect(b, &QPushButton::toggled, this, [this, n, b](bool on) {
            if (on) {
                chooseLayout(n);
            } else if (item_ >= 0 && selector_.layoutOf(item_) == n) {
                // The chosen picture stays chosen until another one (or none) is.
                const QSignalBlocker quiet(b);
                b->setChecked(true);
            }
        });
        layoutPictures_.append(b);
        row->addWidget(b);
        row->addStretch(1);
    }
}

// The selector is told first, so when the old picture is unchecked below, its handler sees it is
// no longer the item's layout and does not re-check it. Unchecking none_ reaches setNone with
// false, which returns at once.
void PaperSelectorScreen::chooseLayout(int layout) {
    if (item_ < 0)
        return;
    selector_.assign(item_, layout);
    none_->setChecked(false);
    for (QPushButton* b : layoutPictures_)
        b->setChecked(b->objectName() == QStringLiteral("pic_layout_%1").arg(layout));
    refreshItems();
}

// Only checking the box acts. The assignment is cleared in the selector before the pictures are
// unchecked, so their handlers judge each uncheck against the new assignment.
void PaperSelectorScreen::setNone(bool none) {
    if (item_ < 0 || !none)
        return;
    selector_.assignNone(item_);
    none_->setChecked(true);
    for (QPushButton* b : layoutPictures_)
        b->setChecked(false);
    refreshItems();
}

// When accept refuses, the window stays open with its choices intact.
void PaperSelectorScreen::pressOk() {
    if (!selector_.accept())
        return;
    finished_ = true;
    close();
}

void PaperSelectorScreen::pressCancel() {
    selector_.cancel();
    finished_ = true;
    close();
}

// Always allows the close and always closes the selector, cancelling first only when the window
// loaded and neither OK nor Cancel finished it.
bool PaperSelectorScreen::aboutToClose() {
    if (!finished_ && loaded_) {
        // Closing the window is a Cancel: nothing chosen here is kept.
        selector_.cancel();
        finished_ = true;
    }
    selector_.close();
    return true;
}

void PaperSelectorScreen::printSample() {
    PrintPaperSample(dm_, selector_);
}

// After the catalogue is printed, the design panel is redrawn from the selector.
void PaperSelectorScreen::printThumbnails() {
    PrintThumbnailCatalog(dm_, selector_);
    refreshDesign();
}
