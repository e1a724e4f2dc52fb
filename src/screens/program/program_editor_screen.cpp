/*
 * Edits an event program's cover and its two inside pages. The constructor builds the page choice,
 * the cover, heading and layout frames, the example list and the page picture, then loads the
 * session with Program_Load. showEvent, on the first show only, prepares the cover artwork, opens
 * a usage visit and shows the cover. Each edit is written straight into session_.program, then
 * refit calls FitPage and showPicture redraws. filling_ is raised while the code sets controls
 * itself, so the change handlers this sets off return without writing back. Printing and closing
 * first take in what is being typed, then write the data file.
 */
#include "screens/program/program_editor_screen.h"

#include "platform/help_file.h"
#include "platform/text_files.h"
#include "platform/ui.h"
#include "program/program_sheet.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "screens/program/program_page_widget.h"
#include "screens/program/program_print_screen.h"
#include "state/data_module.h"
#include "state/paper/image_store.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// The label of the usage log visit opened in showEvent and ended in aboutToClose.
const QString kLabel = QStringLiteral("Event Program Wording");
const QString kLayoutTip = QStringLiteral("Press button to move Headings or to change the Layout.");
const QString kEditTip = QStringLiteral("Press button to Edit Headings.");
const QString kNewHead = QStringLiteral("New Head");

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}
} // namespace

ProgramEditorScreen::ProgramEditorScreen(DataModule& dm, QWidget* opener)
    : ChildWindow(opener), dm_(dm) {
    setObjectName(QStringLiteral("frm_program"));
    setWindowTitle(QStringLiteral("Event Program"));
    // Reset by showPage and toggleFrames as the shown frame changes.
    HelpWindow::setHelpContext(this, HelpContext::Program);

    auto* root = new QVBoxLayout(this);
    auto* pages = new QHBoxLayout;
    auto* pageGroup = new QButtonGroup(this);
    // Button id i in pageGroup is the page number i that showPage takes and that selects
    // optPage_[i].
    const char* const pageNames[3] = {"Cover", "Left Service Page", "Right Party Page"};
    for (int i = 0; i < 3; ++i) {
        optPage_[std::size_t(i)] = new QRadioButton(QString::fromLatin1(pageNames[i]), this);
        optPage_[std::size_t(i)]->setObjectName(QStringLiteral("opt_page_%1").arg(i));
        pageGroup->addButton(optPage_[std::size_t(i)], i);
        pages->addWidget(optPage_[std::size_t(i)]);
    }
    pages->addStretch(1);
    root->addLayout(pages);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildCover());
    left->addWidget(buildEdit());
    left->addWidget(buildLayout());
    // This button's caption also holds the frame state: "Layout" while the heading editor shows,
    // "Edit" while the page layout frame shows. showPage, toggleFrames and bandClicked decide by
    // reading it.
    btnEdit_ = makeButton(QStringLiteral("btn_edit"), QStringLiteral("Layout"), this);
    btnEdit_->setToolTip(kLayoutTip);
    left->addWidget(btnEdit_);
    auto* examples = new QGroupBox(QStringLiteral("Start from an Example"), this);
    examples->setObjectName(QStringLiteral("fr_example"));
    auto* ex = new QHBoxLayout(examples);
    cboExample_ = new QComboBox(examples);
    cboExample_->setObjectName(QStringLiteral("cbo_example"));
    cboExample_->setAccessibleName(QStringLiteral("Example program"));
    btnExample_ =
        makeButton(QStringLiteral("btn_example"), QStringLiteral("Use Example"), examples);
    ex->addWidget(cboExample_, 1);
    ex->addWidget(btnExample_);
    left->addWidget(examples);
    left->addStretch(1);
    body->addLayout(left, 0);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("fr_page"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setMinimumSize(480, 560);
    picture_ = new ProgramPageWidget;
    scroll_->setWidget(picture_);
    body->addWidget(scroll_, 1);
    root->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    auto* print = makeButton(QStringLiteral("btn_print"), QStringLiteral("Print"), this);
    auto* ret =
        makeButton(QStringLiteral("btn_return"), QStringLiteral("Return to Ensemble"), this);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(ret);
    root->addLayout(buttons);

    // idToggled fires for the button turned off as well as the one turned on. Only the one turned
    // on switches pages, and not while showPage itself checks a button.
    connect(pageGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !filling_)
            showPage(id);
    });
    connect(btnEdit_, &QPushButton::clicked, this, &ProgramEditorScreen::toggleFrames);
    connect(btnExample_, &QPushButton::clicked, this, &ProgramEditorScreen::startFromExample);
    connect(print, &QPushButton::clicked, this, &ProgramEditorScreen::printPressed);
    // Closing goes through aboutToClose, which may keep the window open.
    connect(ret, &QPushButton::clicked, this, &QWidget::close);
    connect(picture_, &ProgramPageWidget::bandClicked, this, &ProgramEditorScreen::bandClicked);

    // The session is loaded before any control is filled. The example box is hidden when there are
    // no examples.
    session_ = Program_Load(dm_);
    examples_ = Program_Examples(dm_);
    for (const ProgramExample& e : examples_)
        cboExample_->addItem(e.name);
    examples->setVisible(!examples_.empty());
    fillCover();
    // Starts hidden because btnEdit_ starts with the caption "Layout", the editor side.
    frLayout_->hide();
}

QGroupBox* ProgramEditorScreen::buildCover() {
    frCover_ = new QGroupBox(QStringLiteral("Cover Style"), this);
    frCover_->setObjectName(QStringLiteral("fr_cover"));
    auto* v = new QVBoxLayout(frCover_);
    cboTitle_ = new QComboBox(frCover_);
    cboTitle_->setObjectName(QStringLiteral("cbo_cvr_title"));
    cboTitle_->setAccessibleName(QStringLiteral("Cover title"));
    // The combo's index is the program's coverTitle, so the entries follow coverTitles() in order.
    for (const CoverTitle& t : coverTitles())
        cboTitle_->addItem(QString::fromLatin1(t.shown));
    auto* titleLabel = new QLabel(QStringLiteral("&Title"), frCover_);
    titleLabel->setBuddy(cboTitle_);
    v->addWidget(titleLabel);
    v->addWidget(cboTitle_);

    ckNames_ = checkBox(QStringLiteral("ck_names"), QStringLiteral("with Names"), frCover_);
    v->addWidget(ckNames_);
    auto* names = new QButtonGroup(frCover_);
    const char* const nameForms[3] = {"First", "First Middle", "First Middle Last"};
    for (int i = 0; i < 3; ++i) {
        optNameForm_[std::size_t(i)] =
            new QRadioButton(QString::fromLatin1(nameForms[i]), frCover_);
        optNameForm_[std::size_t(i)]->setObjectName(QStringLiteral("opt_nameform_%1").arg(i));
        // Button id i is the nameForm value that coverChanged stores; the date buttons below do
        // the same for dateForm.
        names->addButton(optNameForm_[std::size_t(i)], i);
        v->addWidget(optNameForm_[std::size_t(i)]);
    }
    ckDate_ = checkBox(QStringLiteral("ck_date"), QStringLiteral("with DTG"), frCover_);
    ckDate_->setAccessibleName(QStringLiteral("with Date and Time"));
    v->addWidget(ckDate_);
    auto* dates = new QButtonGroup(frCover_);
    const char* const dateForms[2] = {"Formal", "Informal"};
    for (int i = 0; i < 2; ++i) {
        optDateForm_[std::size_t(i)] =
            new QRadioButton(QString::fromLatin1(dateForms[i]), frCover_);
        optDateForm_[std::size_t(i)]->setObjectName(QStringLiteral("opt_dateform_%1").arg(i));
        dates->addButton(optDateForm_[std::size_t(i)], i);
        v->addWidget(optDateForm_[std::size_t(i)]);
    }
    ckLocation_ =
        checkBox(QStringLiteral("ck_location"), QStringLiteral("with Location"), frCover_);
    v->addWidget(ckLocation_);

    // Each cover control leads to coverChanged, which reads every control again rather than only
    // the one that changed.
    connect(cboTitle_, &QComboBox::currentIndexChanged, this, [this] { coverChanged(); });
    for (QCheckBox* c : {ckNames_, ckDate_, ckLocation_})
        connect(c, &QCheckBox::toggled, this, [this] { coverChanged(); });
    // Only the button turned on calls coverChanged, so one click does not compose the cover twice.
    connect(names, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            coverChanged();
    });
    connect(dates, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            coverChanged();
    });
    return frCover_;
}

QGroupBox* ProgramEditorScreen::buildEdit() {
    frEdit_ = new QGroupBox(QStringLiteral("Edit Heads and Items"), this);
    frEdit_->setObjectName(QStringLiteral("fr_edit"));
    auto* v = new QVBoxLayout(frEdit_);
    cboHeadings_ = new QComboBox(frEdit_);
    cboHeadings_->setObjectName(QStringLiteral("cbo_headings"));
    cboHeadings_->setAccessibleName(QStringLiteral("Headings"));
    // Entry 0 is the page title and entry e from 1 on is headings[e - 1]; every handler below
    // keeps this mapping.
    auto* listLabel = new QLabel(QStringLiteral("&Headings (entry 0 is the page title)"), frEdit_);
    listLabel->setBuddy(cboHeadings_);
    v->addWidget(listLabel);
    v->addWidget(cboHeadings_);
    tbHeading_ = new QLineEdit(frEdit_);
    tbHeading_->setObjectName(QStringLiteral("tb_heading"));
    tbHeading_->setAccessibleName(QStringLiteral("Heading"));
    auto* headLabel = new QLabel(QStringLiteral("Heading &text"), frEdit_);
    headLabel->setBuddy(tbHeading_);
    v->addWidget(headLabel);
    v->addWidget(tbHeading_);
    ckSubHead_ =
        checkBox(QStringLiteral("ck_subhead"), QStringLiteral("Indent as Sub Head"), frEdit_);
    v->addWidget(ckSubHead_);
    tbItems_ = new QPlainTextEdit(frEdit_);
    tbItems_->setObjectName(QStringLiteral("tb_userdata"));
    tbItems_->setAccessibleName(QStringLiteral("Items, one per line"));
    // Tab leaves the box instead of typing a tab. The event filter lets a focus loss take in the
    // items again through eventFilter.
    tbItems_->setTabChangesFocus(true);
    tbItems_->setMaximumHeight(120);
    tbItems_->installEventFilter(this);
    auto* itemLabel = new QLabel(QStringLiteral("&Items (one per line)"), frEdit_);
    itemLabel->setBuddy(tbItems_);
    v->addWidget(itemLabel);
    v->addWidget(tbItems_);
    auto* row = new QHBoxLayout;
    btnAbove_ = makeButton(QStringLiteral("btn_insert_above"),
                           QStringLiteral("Insert New Head Above"), frEdit_);
    btnBelow_ = makeButton(QStringLiteral("btn_insert_below"),
                           QStringLiteral("Insert New Head Below"), frEdit_);
    row->addWidget(btnAbove_);
    row->addWidget(btnBelow_);
    v->addLayout(row);
    btnDelete_ =
        makeButton(QStringLiteral("btn_delete"), QStringLiteral("Delete Head and Items"), frEdit_);
    v->addWidget(btnDelete_);

    // The index is -1 while the combo is cleared, which rebuildHeadings does under filling_.
    connect(cboHeadings_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!filling_ && i >= 0)
            entryChosen(i);
    });
    // Typing (or a screen reader setting the text) changes the program at once.
    connect(tbHeading_, &QLineEdit::textChanged, this, &ProgramEditorScreen::headingEdited);
    connect(tbItems_, &QPlainTextEdit::textChanged, this, &ProgramEditorScreen::itemsEdited);
    connect(ckSubHead_, &QCheckBox::toggled, this, &ProgramEditorScreen::subHeadToggled);
    connect(btnAbove_, &QPushButton::clicked, this, [this] { insertHeading(false); });
    connect(btnBelow_, &QPushButton::clicked, this, [this] { insertHeading(true); });
    connect(btnDelete_, &QPushButton::clicked, this, &ProgramEditorScreen::deleteHeading);
    return frEdit_;
}

QGroupBox* ProgramEditorScreen::buildLayout() {
    frLayout_ = new QGroupBox(QStringLiteral("Page Layout"), this);
    frLayout_->setObjectName(QStringLiteral("fr_layout"));
    auto* v = new QVBoxLayout(frLayout_);
    const char* const names[4] = {"Auto Center", "Autospace Headings", "Autospace SubHeads",
                                  "Autospace Items"};
    const char* const objects[4] = {"ck_autocenter", "ck_autospace_0", "ck_autospace_1",
                                    "ck_autospace_2"};
    for (int i = 0; i < 4; ++i) {
        ckLayout_[std::size_t(i)] =
            checkBox(QString::fromLatin1(objects[i]), QString::fromLatin1(names[i]), frLayout_);
        v->addWidget(ckLayout_[std::size_t(i)]);
        connect(ckLayout_[std::size_t(i)], &QCheckBox::toggled, this, [this] { layoutToggled(); });
    }
    auto* move = new QGroupBox(QStringLiteral("Move Heading"), frLayout_);
    auto* h = new QHBoxLayout(move);
    btnUp_ = makeButton(QStringLiteral("btn_move_up"), QStringLiteral("UP"), move);
    btnDown_ = makeButton(QStringLiteral("btn_move_down"), QStringLiteral("DOWN"), move);
    btnUp_->setAccessibleName(QStringLiteral("Move Heading Up"));
    btnDown_->setAccessibleName(QStringLiteral("Move Heading Down"));
    h->addWidget(btnUp_);
    h->addWidget(btnDown_);
    v->addWidget(move);
    connect(btnUp_, &QPushButton::clicked, this, [this] { moveHeading(-1); });
    connect(btnDown_, &QPushButton::clicked, this, [this] { moveHeading(1); });
    return frLayout_;
}

ProgramPage& ProgramEditorScreen::page() {
    // page_ is clamped to 1 or 2, so page() always gives an inside page, even while the cover
    // shows; the handlers that edit return on the cover first.
    return session_.program.page(std::clamp(page_, 1, 2));
}

int ProgramEditorScreen::selectedEntry() const {
    // An empty combo's -1 counts as entry 0, the title.
    return std::max(0, cboHeadings_->currentIndex());
}

void ProgramEditorScreen::fillCover() {
    // filling_ keeps the setChecked calls from reaching coverChanged, which would compose the
    // cover while it is half filled.
    filling_ = true;
    const Program& p = session_.program;
    cboTitle_->setCurrentIndex(p.coverTitle);
    ckNames_->setChecked(p.withNames);
    // Clamping keeps a stored form outside 0 to 2 from indexing past the array; such a value
    // checks the first or last button.
    optNameForm_[std::size_t(std::clamp(p.nameForm, 0, 2))]->setChecked(true);
    ckDate_->setChecked(p.withDate);
    optDateForm_[std::size_t(std::clamp(p.dateForm, 0, 1))]->setChecked(true);
    ckLocation_->setChecked(p.withLocation);
    filling_ = false;
    // Enabling is done after filling_ drops, as it writes nothing back.
    for (QRadioButton* r : optNameForm_)
        r->setEnabled(p.withNames);
    for (QRadioButton* r : optDateForm_)
        r->setEnabled(p.withDate);
}

void ProgramEditorScreen::coverChanged() {
    if (filling_)
        return;
    Program& p = session_.program;
    // An empty combo's -1 is stored as title 0.
    p.coverTitle = std::max(0, cboTitle_->currentIndex());
    p.withNames = ckNames_->isChecked();
    p.withDate = ckDate_->isChecked();
    p.withLocation = ckLocation_->isChecked();
    for (int i = 0; i < 3; ++i)
        if (optNameForm_[std::size_t(i)]->isChecked())
            p.nameForm = i;
    for (int i = 0; i < 2; ++i)
        if (optDateForm_[std::size_t(i)]->isChecked())
            p.dateForm = i;
    for (QRadioButton* r : optNameForm_)
        r->setEnabled(p.withNames);
    for (QRadioButton* r : optDateForm_)
        r->setEnabled(p.withDate);
    ComposeCover(dm_, session_);
    showPicture();
}

void ProgramEditorScreen::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // Show events come on every show; the setup below runs only on the first.
    if (activated_)
        return;
    activated_ = true;
    artwork_ = Program_PrepareArtwork(dm_, session_.option);
    visit_ = UsageLog_Begin(dm_, kLabel);
    showPage(kProgramCoverPage);
}

void ProgramEditorScreen::showPage(int number, bool tellIfFull) {
    page_ = std::clamp(number, 0, 2);
    // filling_ keeps setChecked from reaching the pageGroup handler, which would call showPage
    // again.
    filling_ = true;
    optPage_[std::size_t(page_)]->setChecked(true);
    filling_ = false;
    setWindowTitle(programPageCaption(session_.option, page_));
    const bool cover = page_ == kProgramCoverPage;
    frCover_->setVisible(cover);
    btnEdit_->setVisible(!cover);
    // The page layout has its own help topic; the cover and the headings share one.
    HelpWindow::setHelpContext(this, !cover && btnEdit_->text() == QStringLiteral("Edit")
                                         ? HelpContext::ProgramLayout
                                         : HelpContext::Program);
    if (cover) {
        frEdit_->hide();
        frLayout_->hide();
        ComposeCover(dm_, session_);
        showPicture();
        return;
    }
    // Remembered for the return from the print screen.
    session_.lastPage = page_;
    // A page found full on opening (a smaller paper chosen since) is told at once, not
    // only on leaving; the refit below tells when the page was not known to be full.
    if (tellIfFull)
        session_.full[std::size_t(page_)] = false;
    // The caption "Layout" means the heading editor shows, so the layout frame is hidden, and the
    // other way round.
    frEdit_->setVisible(btnEdit_->text() == QStringLiteral("Layout"));
    frLayout_->setVisible(!frEdit_->isVisible());
    filling_ = true;
    const ProgramPage& p = page();
    ckLayout_[0]->setChecked(p.autoCenter);
    ckLayout_[1]->setChecked(p.autospaceHeadings);
    ckLayout_[2]->setChecked(p.autospaceSubheads);
    ckLayout_[3]->setChecked(p.autospaceItems);
    // Sub-head and item spacing can only be set while headings are autospaced.
    ckLayout_[2]->setEnabled(p.autospaceHeadings);
    ckLayout_[3]->setEnabled(p.autospaceHeadings);
    filling_ = false;
    // Selecting entry 0, the title, runs entryChosen, which refits and redraws the page.
    rebuildHeadings(0);
}

void ProgramEditorScreen::rebuildHeadings(int select) {
    // clear() and addItem change the current index; filling_ keeps those changes out of
    // entryChosen, which is called once at the end instead.
    filling_ = true;
    cboHeadings_->clear();
    const ProgramPage& p = page();
    cboHeadings_->addItem(p.title.isEmpty() ? QStringLiteral("(Page Title)") : p.title);
    for (const ProgramHeading& h : p.headings)
        cboHeadings_->addItem((h.subHead ? QStringLiteral("    ") : QString()) + h.text);
    // The clamp keeps the choice in range: with 3 headings there are 4 entries, so select 5
    // becomes 3 and select -1 becomes 0.
    cboHeadings_->setCurrentIndex(std::clamp(select, 0, cboHeadings_->count() - 1));
    filling_ = false;
    entryChosen(cboHeadings_->currentIndex());
}

void ProgramEditorScreen::entryChosen(int entry) {
    filling_ = true;
    const ProgramPage& p = page();
    // Entry 0 or below is the title, which has no items, no sub-head and cannot be deleted.
    const bool title = entry <= 0;
    ckSubHead_->setEnabled(!title);
    tbItems_->setEnabled(!title);
    btnDelete_->setEnabled(!title);
    btnAbove_->setEnabled(!title);
    // Entry 1 is the first heading, so UP needs entry 2 or more. DOWN needs a heading after it:
    // with 3 headings entry 3 is the last, and 3 < 3 fails.
    btnUp_->setEnabled(entry >= 2);
    btnDown_->setEnabled(!title && entry < int(p.headings.size()));
    if (title) {
        tbHeading_->setText(p.title);
        ckSubHead_->setChecked(false);
        tbItems_->clear();
    } else {
        const ProgramHeading& h = p.headings[std::size_t(entry - 1)];
        tbHeading_->setText(h.text);
        ckSubHead_->setChecked(h.subHead);
        tbItems_->setPlainText(h.items.join(QLatin1Char('\n')));
    }
    filling_ = false;
    // refit sets the Insert buttons anew, after the enabling above.
    refit();
}

void ProgramEditorScreen::refit() {
    if (page_ == kProgramCoverPage)
        return;
    // Told when the page becomes full, not again at every keystroke on a full page.
    const bool wasFull = session_.full[std::size_t(page_)];
    const PageFit fit = FitPage(dm_, session_, page_, false);
    const bool full = fit.full != PageFull::No;
    if (full && !wasFull)
        dm_.ui.message(QStringLiteral("You must remove a line!"), pageFullTitle(fit.full),
                       MsgIcon::Critical);
    // Both Insert buttons are off on a full page or at kProgramMaxHeadings. Above also needs a
    // heading chosen, as nothing goes above the title.
    btnBelow_->setEnabled(!full && int(page().headings.size()) < kProgramMaxHeadings);
    btnAbove_->setEnabled(!full && selectedEntry() > 0 &&
                          int(page().headings.size()) < kProgramMaxHeadings);
    showPicture();
}

void ProgramEditorScreen::showPicture() {
    QStringList bands;
    std::vector<int> tops;
    if (page_ != kProgramCoverPage) {
        const ProgramPage& p = page();
        // The bands follow the combo's entries, title first, so a clicked band number can be used
        // as the combo index in bandClicked. On the cover the bands and tops stay empty and only
        // the cover gets the artwork.
        bands << (p.title.isEmpty() ? QStringLiteral("Page Title") : p.title);
        for (const ProgramHeading& h : p.headings)
            bands << h.text;
        tops = session_.bands[std::size_t(page_)];
    }
    picture_->setArtwork(page_ == kProgramCoverPage ? artwork_ : nullptr,
                         programCoverArtworkAt(dm_));
    picture_->setPage(programGeometry(dm_, session_, page_), session_.recorded[std::size_t(page_)],
                      programFace(page_, programLettering(dm_)), tops, bands);
    // A page taller than the view starts centred when it is centred on the page.
    QScrollBar* bar = scroll_->verticalScrollBar();
    const bool centred = page_ == kProgramCoverPage || page().autoCenter;
    // Centred pages start scrolled to the middle, others to the top; across, every page starts
    // centred.
    bar->setValue(centred ? (bar->minimum() + bar->maximum()) / 2 : bar->minimum());
    QScrollBar* across = scroll_->horizontalScrollBar();
    across->setValue((across->minimum() + across->maximum()) / 2);
}

void ProgramEditorScreen::headingEdited() {
    if (filling_ || page_ == kProgramCoverPage)
        return;
    const int entry = selectedEntry();
    QString text = tbHeading_->text();
    // Double quotes become single quotes; the items get the same change.
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    ProgramPage& p = page();
    if (entry == 0) {
        // An unchanged text returns without a refit, so the calls from printPressed and
        // aboutToClose cost nothing when nothing was typed.
        if (text == p.title)
            return;
        p.title = text;
        // The combo entry is renamed in place rather than rebuilt, so the selection and the focus
        // in the text box stay.
        cboHeadings_->setItemText(0, text.isEmpty() ? QStringLiteral("(Page Title)") : text);
    } else {
        ProgramHeading& h = p.headings[std::size_t(entry - 1)];
        if (text == h.text)
            return;
        h.text = text;
        cboHeadings_->setItemText(entry, (h.subHead ? QStringLiteral("    ") : QString()) + text);
    }
    refit();
}

void ProgramEditorScreen::itemsEdited() {
    const int entry = selectedEntry();
    // The title has no items; entry 0 is ignored.
    if (filling_ || page_ == kProgramCoverPage || entry == 0)
        return;
    QString text = tbItems_->toPlainText();
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    QStringList items = text.split(QLatin1Char('\n'));
    // Trailing blank lines are dropped: "a\nb\n\n" splits to a, b and two empty strings, which
    // leaves a and b.
    while (!items.isEmpty() && items.last().trimmed().isEmpty())
        items.removeLast();
    ProgramHeading& h = page().headings[std::size_t(entry - 1)];
    // Extra lines are cut off, and the box is rewritten under filling_ so its textChanged does not
    // run this method again; the cursor goes to the end, where typing was.
    if (items.size() > kProgramMaxItems) {
        items = items.mid(0, kProgramMaxItems);
        dm_.ui.message(itemLimitMessage(), QStringLiteral("TOO MANY ITEMS"), MsgIcon::Exclamation);
        filling_ = true;
        tbItems_->setPlainText(items.join(QLatin1Char('\n')));
        tbItems_->moveCursor(QTextCursor::End);
        filling_ = false;
    }
    // An unchanged list returns without a refit, as the focus loss and printing call this often.
    if (items == h.items)
        return;
    h.items = items;
    refit();
}

void ProgramEditorScreen::subHeadToggled(bool on) {
    const int entry = selectedEntry();
    if (filling_ || page_ == kProgramCoverPage || entry == 0)
        return;
    ProgramHeading& h = page().headings[std::size_t(entry - 1)];
    h.subHead = on;
    // Sub heads are shown in the combo indented by four spaces, as rebuildHeadings does.
    cboHeadings_->setItemText(entry, (on ? QStringLiteral("    ") : QString()) + h.text);
    refit();
}

void ProgramEditorScreen::insertHeading(bool below) {
    ProgramPage& p = page();
    // Checked here too, since the buttons are not the only way in.
    if (int(p.headings.size()) >= kProgramMaxHeadings) {
        dm_.ui.message(headingLimitMessage(), QStringLiteral("TOO MANY HEADINGS"),
                       MsgIcon::Exclamation);
        return;
    }
    const int entry = selectedEntry();
    // Entry e is heading e - 1; above puts the new one in its place, below after it.
    const int at = below ? entry : std::max(0, entry - 1);
    // With entry 3 chosen, below inserts at 3 and gives entry 4, while above inserts at 2 and
    // gives entry 3, pushing the old heading to entry 4. On the title (entry 0) both insert at 0,
    // as the first heading.
    p.headings.insert(p.headings.begin() + at, ProgramHeading{kNewHead, false, {}});
    rebuildHeadings(at + 1);
    // Focus and a full selection let typing replace "New Head" at once.
    tbHeading_->setFocus();
    tbHeading_->selectAll();
}

void ProgramEditorScreen::deleteHeading() {
    const int entry = selectedEntry();
    ProgramPage& p = page();
    // The title and entries past the last heading are ignored.
    if (entry == 0 || entry > int(p.headings.size()))
        return;
    p.headings.erase(p.headings.begin() + (entry - 1));
    // Deleting resets the page's font size and spacing to their defaults.
    p.fontSize = kProgramDefaultFontSize;
    p.spacingFactor = 1.0;
    // After deleting entry 3 of 3 headings, entry 2 is chosen; after deleting entry 1 the heading
    // that moved up is chosen; deleting the only heading leaves the title chosen.
    rebuildHeadings(std::min(entry, int(p.headings.size())));
}

void ProgramEditorScreen::moveHeading(int direction) {
    const int entry = selectedEntry();
    ProgramPage& p = page();
    const int from = entry - 1;
    const int to = from + direction;
    // The title, and a move past either end, do nothing.
    if (entry == 0 || to < 0 || to >= int(p.headings.size()))
        return;
    std::swap(p.headings[std::size_t(from)], p.headings[std::size_t(to)]);
    // The selection follows the moved heading.
    rebuildHeadings(to + 1);
}

void ProgramEditorScreen::layoutToggled() {
    if (filling_ || page_ == kProgramCoverPage)
        return;
    ProgramPage& p = page();
    p.autoCenter = ckLayout_[0]->isChecked();
    p.autospaceHeadings = ckLayout_[1]->isChecked();
    // Turning off heading spacing also clears sub-head and item spacing; filling_ keeps those
    // setChecked calls from running this method again before it ends.
    if (!p.autospaceHeadings) {
        filling_ = true;
        ckLayout_[2]->setChecked(false);
        ckLayout_[3]->setChecked(false);
        filling_ = false;
    }
    ckLayout_[2]->setEnabled(p.autospaceHeadings);
    ckLayout_[3]->setEnabled(p.autospaceHeadings);
    p.autospaceSubheads = ckLayout_[2]->isChecked();
    p.autospaceItems = ckLayout_[3]->isChecked();
    refit();
}

// Only the caption, the tooltip, the frames and the help change; the page and its fit stay as they
// were.
void ProgramEditorScreen::toggleFrames() {
    const bool toLayout = btnEdit_->text() == QStringLiteral("Layout");
    btnEdit_->setText(toLayout ? QStringLiteral("Edit") : QStringLiteral("Layout"));
    btnEdit_->setToolTip(toLayout ? kEditTip : kLayoutTip);
    frEdit_->setVisible(!toLayout);
    frLayout_->setVisible(toLayout);
    HelpWindow::setHelpContext(this, toLayout ? HelpContext::ProgramLayout : HelpContext::Program);
}

void ProgramEditorScreen::bandClicked(int band, bool layout) {
    if (page_ == kProgramCoverPage)
        return;
    // layout asks for the layout frame, which shows while the caption is "Edit"; the frames are
    // switched only when the other one is shown.
    if (layout != (btnEdit_->text() == QStringLiteral("Edit")))
        toggleFrames();
    // Choosing the band in the combo runs entryChosen through its signal; if that band is already
    // chosen, no signal comes and the controls stay as they are.
    cboHeadings_->setCurrentIndex(band);
    if (layout && band == 0)
        btnAbove_->setEnabled(false);
}

void ProgramEditorScreen::startFromExample() {
    const int index = cboExample_->currentIndex();
    if (index < 0 || index >= int(examples_.size()))
        return;
    const Program& p = session_.program;
    // Pages with no titles and no headings are replaced without asking.
    const bool empty = p.page(1).headings.empty() && p.page(2).headings.empty() &&
                       p.page(1).title.isEmpty() && p.page(2).title.isEmpty();
    // Any answer but Yes keeps the program as it is.
    if (!empty &&
        dm_.ui.message(QStringLiteral("The example replaces the cover style and both inside "
                                      "pages of this program.\r\nStart from \"") +
                           examples_[std::size_t(index)].name + QStringLiteral("\"?"),
                       QStringLiteral("START FROM AN EXAMPLE"), MsgIcon::Question,
                       MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    session_.program = examples_[std::size_t(index)].program;
    // The example is laid out, then the cover controls and the page now shown are filled again
    // from it.
    Program_LayoutAll(dm_, session_);
    fillCover();
    showPage(page_);
}

void ProgramEditorScreen::printPressed() {
    // Whatever is being typed counts.
    headingEdited();
    itemsEdited();
    // Printing reads what was just written: a failed write prints nothing.
    if (!DataFile_Write(dm_, session_))
        return;
    // The print screen is told which page is showing.
    auto* printing = new ProgramPrintScreen(dm_, this, page_);
    connect(printing, &ProgramPrintScreen::fullPreviewRequested, this,
            &ProgramEditorScreen::fullPreviewRequested);
    connect(printing, &ChildWindow::closed, this, [this, printing] {
        // On return the cover is shown if the front was printed, or else the last inside page.
        // false leaves the full flag alone, so a page already known full is not reported again.
        showPage(printing->side() == kProgramFront ? kProgramCoverPage : session_.lastPage, false);
    });
    printing->open();
}

bool ProgramEditorScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tbItems_ && event->type() == QEvent::FocusOut)
        itemsEdited();
    return ChildWindow::eventFilter(watched, event);
}

bool ProgramEditorScreen::aboutToClose() {
    // Pending typing is taken in before Program_ConfirmLeave checks the program.
    headingEdited();
    itemsEdited();
    if (!Program_ConfirmLeave(dm_, session_))
        return false;
    // A program that could not be saved is not dropped without asking.
    if (!DataFile_Write(dm_, session_) &&
        dm_.ui.message(QStringLiteral("Leave the program editor without saving the program?"),
                       QStringLiteral("PROGRAM NOT SAVED"), MsgIcon::Question,
                       MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // The artwork buffers and the usage visit are released only once closing is settled;
    // visitEnded_ stops the visit from ending twice if closing is asked again.
    if (artwork_) {
        artwork_ = nullptr;
        ResetImageBuffers(dm_);
    }
    if (!visitEnded_) {
        visitEnded_ = true;
        UsageLog_End(dm_, visit_);
    }
    return true;
}
