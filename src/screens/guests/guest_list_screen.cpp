/*
 * Edits a guest list one guest at a time. A GuestEditor works on dm_.guests and always refers to a
 * current guest. Form widgets are read into a GuestForm by readForm and saved through
 * editor_.store, and they are filled back from editor_.show by fillForm. While filling, loading_
 * is set so the widgets' change handlers do not write half-filled values back. Navigation, add and
 * goTo first check the name, then store the shown guest, then change the current guest and show
 * it. Import, reply reading, sorting and closing store first as well, and closing sorts and saves
 * the list before ending the usage log entry.
 */
#include "screens/guests/guest_list_screen.h"

#include "guests/guest_list.h"
#include "guests/guest_manager.h"
#include "platform/help_file.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "screens/guests/guest_import_dialog.h"
#include "screens/guests/individual_names_widget.h"
#include "screens/guests/reply_review_dialog.h"
#include "state/data_module.h"
#include "state/guests/guest_list_csv.h"
#include "state/guests/guest_list_file.h"

#include <optional>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {
constexpr int kReceptionCardsItem = 3;
constexpr int kWeddingType = 1;

// tb_invite indexes
constexpr int kNameLine = 0;
constexpr int kAddress1 = 1;
constexpr int kAddress2 = 2;
constexpr int kCityStateZip = 3;
constexpr int kTelephone = 4;
constexpr int kAttendingEvent = 5;
constexpr int kAttendingReception = 6;
constexpr int kTableNr = 7;
constexpr int kGiftDescription = 8;
constexpr int kLastName = 9;
constexpr int kInnerEnvelope = 10;

// Which box shows which text of the form.
constexpr std::pair<int, QString GuestForm::*> kFormTexts[] = {
    {kNameLine, &GuestForm::nameLine},
    {kLastName, &GuestForm::lastName},
    {kAddress1, &GuestForm::address1},
    {kAddress2, &GuestForm::address2},
    {kCityStateZip, &GuestForm::cityStateZip},
    {kTelephone, &GuestForm::telephone},
    {kInnerEnvelope, &GuestForm::innerEnvelope},
    {kTableNr, &GuestForm::tableNr},
    {kGiftDescription, &GuestForm::giftDescription},
    {kAttendingEvent, &GuestForm::attendingEvent},
    {kAttendingReception, &GuestForm::attendingReception},
};

// Each count starts at "0" and is wide enough for four digits. Status_Counts replaces the text
// with the real numbers.
QLabel* countLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    l->setFrameShape(QFrame::StyledPanel);
    l->setToolTip(QStringLiteral("Number of guests so marked."));
    return l;
}
} // namespace

// buildControls must come first, because adaptToEventType hides widgets and load fills them.
GuestListScreen::GuestListScreen(DataModule& dm, QWidget* opener)
    : ChildWindow(opener), dm_(dm), editor_(dm.guests) {
    setObjectName(QStringLiteral("guest_list"));
    HelpWindow::setHelpContext(this, HelpContext::GuestList);
    buildControls();
    adaptToEventType();
    load();
    visit_ = UsageLog_Begin(dm_, QStringLiteral("Guest List Maintenance"));
}

GuestListScreen::~GuestListScreen() = default;

// Each box is registered in tbInvite_ under its index and watched by eventFilter, which selects
// all text on focus and turns typed double quotes into single quotes. readForm and showTexts use
// every index listed in kFormTexts, so each of those boxes has to be made here.
QLineEdit* GuestListScreen::makeEdit(int index, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("tb_invite_%1").arg(index));
    e->installEventFilter(this);
    tbInvite_[index] = e;
    return e;
}

// connectMarks needs the four check boxes, and connectCommands needs the buttons and indvNames_,
// so both come after their widgets are built.
void GuestListScreen::buildControls() {
    auto* root = new QVBoxLayout(this);
    pRecord_ = new QGroupBox(this);
    pRecord_->setObjectName(QStringLiteral("p_record"));
    root->addWidget(pRecord_, 1);
    auto* columns = new QHBoxLayout(pRecord_);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    buildNamePanel(left);
    buildInnerEnvelopePanel(left);
    buildIndividualNames(left);
    left->addStretch(1);

    buildStatusPanel(right);
    buildFriendOfPanel(right);
    buildWeddingPartyRow(right);
    buildReplyPanel(right);
    buildAfterPanel(right);
    right->addStretch(1);
    connectMarks();

    auto* bottom = new QHBoxLayout;
    root->addLayout(bottom);
    buildTotalsPanel(bottom);
    buildCommands(bottom);
    connectCommands();
}

// Name, address and telephone.
void GuestListScreen::buildNamePanel(QVBoxLayout* column) {
    frmName_ = new QGroupBox(this);
    frmName_->setObjectName(QStringLiteral("frm_name"));
    auto* names = new QGridLayout(frmName_);
    const std::pair<int, const char*> nameRows[] = {
        {kNameLine, "Title and First Names"},        {kLastName, "Last Name"},
        {kAddress1, "Street (or Apartment, Suite)"}, {kAddress2, "Street"},
        {kCityStateZip, "City, State Zip Code"},     {kTelephone, "Telephone"}};
    int row = 0;
    for (const auto& [index, caption] : nameRows) {
        names->addWidget(new QLabel(QString::fromLatin1(caption), frmName_), row, 0);
        names->addWidget(makeEdit(index, frmName_), row, 1);
        ++row;
    }
    tbInvite_[kNameLine]->setPlaceholderText(QStringLiteral("Mr. and Mrs. John R."));
    tbInvite_[kLastName]->setToolTip(QStringLiteral("Guest List sorts on the Last Name."));
    names->setColumnStretch(1, 1);
    names->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 40);
    column->addWidget(frmName_);
}

void GuestListScreen::buildInnerEnvelopePanel(QVBoxLayout* column) {
    auto* frmInner = new QGroupBox(QStringLiteral("Inner Envelope"), this);
    frmInner->setObjectName(QStringLiteral("frm_inner"));
    auto* inner = new QVBoxLayout(frmInner);
    inner->addWidget(makeEdit(kInnerEnvelope, frmInner));
    tbInvite_[kInnerEnvelope]->setToolTip(QStringLiteral(
        "HINT: You can enter a / and it will split the names into two lines when printing"));
    auto* innerHint =
        new QLabel(QStringLiteral("Mr. and Mrs. / Aunt Mary / First Names"), frmInner);
    innerHint->setEnabled(false);
    inner->addWidget(innerHint);
    column->addWidget(frmInner);
}

void GuestListScreen::buildIndividualNames(QVBoxLayout* column) {
    indvNames_ = new IndividualNamesWidget(this);
    // An editable combo box takes the keys itself and hands them to its line edit
    // directly, past any filter on the line edit: both are watched.
    indvNames_->box()->installEventFilter(this);
    indvNames_->box()->lineEdit()->installEventFilter(this);
    column->addWidget(indvNames_);
}

// Status with its counts.
void GuestListScreen::buildStatusPanel(QVBoxLayout* column) {
    auto* frmStatus = new QGroupBox(QStringLiteral("Status"), this);
    frmStatus->setObjectName(QStringLiteral("frm_status"));
    auto* status = new QGridLayout(frmStatus);
    auto* statusGroup = new QButtonGroup(this);
    const char* const statusCaptions[4] = {"Under Consideration", "Invite", "Announcement Only",
                                           "Reception Only"};
    // Maps radio button i to its count slot in lbStatus_: the first three use 0, 1 and 2, and
    // Reception Only uses 6. Slots 3, 4 and 5 belong to the wedding party, reply and gift counts
    // built in later panels.
    const int statusLabels[4] = {0, 1, 2, 6};
    for (int i = 0; i < 4; ++i) {
        optInvite_[i] = new QRadioButton(QString::fromLatin1(statusCaptions[i]), frmStatus);
        optInvite_[i]->setObjectName(QStringLiteral("opt_invite_%1").arg(i));
        // The button id is the status value, which is compared with selectedStatus_ and passed to
        // statusClicked.
        statusGroup->addButton(optInvite_[i], i);
        lbStatus_[statusLabels[i]] =
            countLabel(QStringLiteral("lb_status_%1").arg(statusLabels[i]), frmStatus);
        status->addWidget(optInvite_[i], i, 0);
        status->addWidget(lbStatus_[statusLabels[i]], i, 1);
    }
    status->setColumnStretch(0, 1);
    // Toggled, not clicked: the keyboard and assistive technology check a button
    // without a click.
    connect(statusGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Unchecks, form filling and re-checking the status already selected are ignored, so only
        // a real change reaches the editor.
        if (on && !loading_ && id != selectedStatus_)
            statusClicked(id);
    });
    column->addWidget(frmStatus);
}

void GuestListScreen::buildFriendOfPanel(QVBoxLayout* column) {
    frmFriendOf_ = new QGroupBox(QStringLiteral("Friend of"), this);
    frmFriendOf_->setObjectName(QStringLiteral("frm_friendof"));
    auto* friends = new QGridLayout(frmFriendOf_);
    const char* const friendCaptions[2] = {"Bride", "Groom"};
    for (int i = 0; i < 2; ++i) {
        ckFriendOf_[i] = new QCheckBox(QString::fromLatin1(friendCaptions[i]), frmFriendOf_);
        ckFriendOf_[i]->setObjectName(QStringLiteral("ck_friendof_%1").arg(i));
        lbFriendOf_[i] = countLabel(QStringLiteral("lb_friendof_%1").arg(i), frmFriendOf_);
        friends->addWidget(ckFriendOf_[i], 0, i * 2);
        friends->addWidget(lbFriendOf_[i], 0, i * 2 + 1);
        // Both boxes call the same handler, which reads the two boxes together into one friend-of
        // value.
        connect(ckFriendOf_[i], &QCheckBox::toggled, this, [this] {
            if (!loading_)
                friendOfClicked();
        });
    }
    friends->setColumnStretch(0, 1);
    friends->setColumnStretch(2, 1);
    column->addWidget(frmFriendOf_);
}

// Wedding party membership, under the status it goes with.
void GuestListScreen::buildWeddingPartyRow(QVBoxLayout* column) {
    auto* party = new QHBoxLayout;
    ckMbr_ = new QCheckBox(QStringLiteral("Member Wedding Party"), this);
    ckMbr_->setObjectName(QStringLiteral("ck_mbr"));
    lbStatus_[3] = countLabel(QStringLiteral("lb_status_3"), this);
    lbStatus_[3]->setToolTip(QStringLiteral("Number of wedding party members."));
    party->setContentsMargins(10, 0, 10, 0);
    party->addWidget(ckMbr_, 1);
    party->addWidget(lbStatus_[3]);
    column->addLayout(party);
}

void GuestListScreen::buildReplyPanel(QVBoxLayout* column) {
    auto* frmReply = new QGroupBox(QStringLiteral("Reply and Attendance"), this);
    frmReply->setObjectName(QStringLiteral("frm_reply"));
    auto* reply = new QGridLayout(frmReply);
    ckRespRcvd_ = new QCheckBox(QStringLiteral("Received"), frmReply);
    ckRespRcvd_->setObjectName(QStringLiteral("ck_resprcvd"));
    lbStatus_[4] = countLabel(QStringLiteral("lb_status_4"), frmReply);
    lbStatus_[4]->setToolTip(QStringLiteral("Number of responses received."));
    reply->addWidget(ckRespRcvd_, 0, 0);
    reply->addWidget(lbStatus_[4], 0, 1);

    lSubtoteEvent_ = new QLabel(frmReply);
    lSubtoteEvent_->setObjectName(QStringLiteral("l_subtote_event"));
    lSubtoteRec_ = new QLabel(QStringLiteral("Reception"), frmReply);
    lSubtoteRec_->setObjectName(QStringLiteral("l_subtote_rec"));
    auto* attendingCaption = new QLabel(QStringLiteral("Number attending:"), frmReply);
    reply->addWidget(attendingCaption, 2, 0, 1, 2);
    auto* counts = new QHBoxLayout;
    // A single validator serves both count boxes. It accepts only digits and also accepts an empty
    // box.
    const QRegularExpressionValidator* digitsOnly =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i : {kAttendingEvent, kAttendingReception}) {
        QLineEdit* e = makeEdit(i, frmReply);
        e->setValidator(digitsOnly);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        // The box index is captured, so one handler can tell the event count from the reception
        // count.
        connect(e, &QLineEdit::textChanged, this, [this, i] { attendingChanged(i); });
    }
    counts->addWidget(lSubtoteEvent_);
    counts->addWidget(tbInvite_[kAttendingEvent]);
    counts->addSpacing(12);
    counts->addWidget(lSubtoteRec_);
    counts->addWidget(tbInvite_[kAttendingReception]);
    counts->addStretch(1);
    reply->addLayout(counts, 3, 0, 1, 2);
    auto* table = new QHBoxLayout;
    table->addWidget(new QLabel(QStringLiteral("Table Number"), frmReply));
    table->addWidget(makeEdit(kTableNr, frmReply));
    reply->addLayout(table, 4, 0, 1, 2);
    reply->setColumnStretch(0, 1);
    column->addWidget(frmReply);
}

void GuestListScreen::buildAfterPanel(QVBoxLayout* column) {
    panelAfter_ = new QGroupBox(this);
    panelAfter_->setObjectName(QStringLiteral("Panel3D3"));
    auto* after = new QGridLayout(panelAfter_);
    ckGift_ = new QCheckBox(QStringLiteral("Gift Received"), panelAfter_);
    ckGift_->setObjectName(QStringLiteral("ck_gift"));
    lbStatus_[5] = countLabel(QStringLiteral("lb_status_5"), panelAfter_);
    lbStatus_[5]->setToolTip(QStringLiteral("Number of gifts received."));
    ckThank_ = new QCheckBox(QStringLiteral("Thank You Sent"), panelAfter_);
    ckThank_->setObjectName(QStringLiteral("ck_thank"));
    after->addWidget(ckGift_, 0, 0);
    after->addWidget(lbStatus_[5], 0, 1);
    after->addWidget(makeEdit(kGiftDescription, panelAfter_), 1, 0, 1, 2);
    tbInvite_[kGiftDescription]->setPlaceholderText(QStringLiteral("Gift Description"));
    after->addWidget(ckThank_, 2, 0);
    after->setColumnStretch(0, 1);
    column->addWidget(panelAfter_);
}

// Each mark changes the current guest at once, so the counts beside it stay current.
void GuestListScreen::connectMarks() {
    const std::pair<QCheckBox*, void (GuestEditor::*)(bool)> marks[] = {
        {ckMbr_, &GuestEditor::setWeddingParty},
        {ckRespRcvd_, &GuestEditor::setResponseReceived},
        {ckGift_, &GuestEditor::setGiftReceived},
        {ckThank_, &GuestEditor::setThankYouSent},
    };
    for (const auto& [box, set] : marks) {
        // The init-capture copies the member pointer into the lambda, so each connection calls its
        // own editor setter.
        connect(box, &QCheckBox::toggled, this, [this, set = set](bool on) {
            if (loading_)
                return;
            (editor_.*set)(on);
            // The counts are redrawn after each mark, so the number beside a box follows its check
            // at once.
            Status_Counts();
        });
    }
}

void GuestListScreen::buildTotalsPanel(QHBoxLayout* row) {
    fTotals_ = new QGroupBox(QStringLiteral("Totals Attending . . ."), this);
    fTotals_->setObjectName(QStringLiteral("f_totals"));
    auto* totals = new QVBoxLayout(fTotals_);
    lToteWed_ = new QLabel(fTotals_);
    lToteWed_->setObjectName(QStringLiteral("l_tote_wed"));
    lToteRec_ = new QLabel(fTotals_);
    lToteRec_->setObjectName(QStringLiteral("l_tote_rec"));
    totals->addWidget(lToteWed_);
    totals->addWidget(lToteRec_);
    row->addWidget(fTotals_);
}

void GuestListScreen::buildCommands(QHBoxLayout* row) {
    auto* commands = new QGridLayout;
    row->addLayout(commands, 1);
    const char* const recCaptions[5] = {"&First", "&Previous", "&Go To", "&Next", "&Last"};
    for (int i = 0; i < 5; ++i) {
        btnRec_[i] = makeButton(QStringLiteral("btn_rec_%1").arg(i),
                                QString::fromLatin1(recCaptions[i]), this);
        commands->addWidget(btnRec_[i], 0, i);
    }
    btnAdd_ = makeButton(QStringLiteral("btn_add"), QStringLiteral("&Add"), this);
    btnDelete_ = makeButton(QStringLiteral("btn_delete"), QStringLiteral("&Delete"), this);
    btnSort_ = makeButton(QStringLiteral("btn_sort"), QStringLiteral("Sort"), this);
    btnReturn_ =
        makeButton(QStringLiteral("btn_return"), QStringLiteral("Return to Ensemble"), this);
    commands->addWidget(btnAdd_, 1, 0);
    commands->addWidget(btnDelete_, 1, 1);
    commands->addWidget(btnSort_, 1, 2);
    commands->addWidget(btnReturn_, 1, 3, 1, 2);
    btnImport_ = makeButton(QStringLiteral("btn_import"), QStringLiteral("I&mport..."), this);
    btnImport_->setToolTip(
        QStringLiteral("Add or replace guests from a spreadsheet saved as CSV or tab-separated "
                       "text"));
    btnExport_ = makeButton(QStringLiteral("btn_export"), QStringLiteral("E&xport..."), this);
    btnExport_->setToolTip(QStringLiteral("Save the guest list as a CSV file for a spreadsheet"));
    commands->addWidget(btnImport_, 2, 0);
    commands->addWidget(btnExport_, 2, 1);
    btnReadReplies_ =
        makeButton(QStringLiteral("btn_read_replies"), QStringLiteral("Read &Replies..."), this);
    btnReadReplies_->setToolTip(
        QStringLiteral("Read the guests' replies saved from your mail program (a mailbox file "
                       "or a folder of saved messages) and review them before they are applied"));
    commands->addWidget(btnReadReplies_, 2, 2, 1, 2);
    btnSeating_ =
        makeButton(QStringLiteral("btn_seating"), QStringLiteral("Sea&ting Plan..."), this);
    btnSeating_->setToolTip(QStringLiteral("Tables and who sits where; it fills in the guests' "
                                           "table numbers"));
    // The button stays hidden until setSeatingOpener supplies an opener.
    btnSeating_->hide();
    commands->addWidget(btnSeating_, 2, 4);
}

void GuestListScreen::setSeatingOpener(SeatingOpener open) {
    openSeating_ = std::move(open);
    // The button shows only when an opener is set and the event type has guests.
    btnSeating_->setVisible(openSeating_ && dm_.eventType.hasGuests());
}

void GuestListScreen::connectCommands() {
    connect(btnRec_[0], &QPushButton::clicked, this, [this] { move(Move::First); });
    connect(btnRec_[1], &QPushButton::clicked, this, [this] { move(Move::Previous); });
    connect(btnRec_[2], &QPushButton::clicked, this, &GuestListScreen::goTo);
    connect(btnRec_[3], &QPushButton::clicked, this, [this] { move(Move::Next); });
    connect(btnRec_[4], &QPushButton::clicked, this, [this] { move(Move::Last); });
    connect(btnAdd_, &QPushButton::clicked, this, &GuestListScreen::add);
    connect(btnDelete_, &QPushButton::clicked, this, &GuestListScreen::deleteGuest);
    connect(btnSort_, &QPushButton::clicked, this, &GuestListScreen::sort);
    connect(btnReturn_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnImport_, &QPushButton::clicked, this, &GuestListScreen::importGuests);
    connect(btnExport_, &QPushButton::clicked, this, &GuestListScreen::exportGuests);
    connect(btnReadReplies_, &QPushButton::clicked, this, &GuestListScreen::readReplies);
    connect(btnSeating_, &QPushButton::clicked, this, [this] {
        if (!openSeating_)
            return;
        // The plan works on the shared list: the guest shown is stored first, and shown
        // again on return with the table it was given.
        GuestRecord_Store();
        // When the opener returns no window, nothing is connected and the guest is not shown
        // again.
        if (ChildWindow* seating = openSeating_(this))
            connect(seating, &ChildWindow::closed, this, [this] { GuestRecord_Show(); });
    });
    connect(indvNames_, &IndividualNamesWidget::storeRequested, this,
            &GuestListScreen::GuestRecord_Store);
}

// Shows only what the event type uses. The wedding party row appears only when EventTypeNumber
// equals kWeddingType. Friend-of appears when BrideGroomSwitch is non-zero. The reception counts
// appear when the type counts the reception apart. The Reception Only status and its count appear
// when the type has item kReceptionCardsItem.
void GuestListScreen::adaptToEventType() {
    const EventType& type = dm_.eventType;
    const bool wedding = dm_.config.EventTypeNumber == kWeddingType;
    ckMbr_->setVisible(wedding);
    lbStatus_[3]->setVisible(wedding);
    frmFriendOf_->setVisible(type.BrideGroomSwitch != 0);
    if (type.hasGuests()) {
        setWindowTitle(QStringLiteral("Guest List"));
        frmName_->setTitle(QStringLiteral("Guest Name, Address, Telephone"));
    } else {
        setWindowTitle(QStringLiteral("Mailing List"));
        frmName_->setTitle(QStringLiteral("Name, Address, Telephone"));
        fTotals_->hide();
    }
    panelAfter_->setTitle(QStringLiteral("After the ") + type.name);
    lSubtoteEvent_->setText(type.name);
    const bool receptionApart = type.countsReceptionApart();
    lToteRec_->setVisible(receptionApart);
    lSubtoteRec_->setVisible(receptionApart);
    tbInvite_[kAttendingReception]->setVisible(receptionApart);
    const bool receptionCards = type.hasItem(kReceptionCardsItem);
    optInvite_[3]->setVisible(receptionCards);
    lbStatus_[6]->setVisible(receptionCards);
}

// Reads the list from its file into dm_.guests, and only then lets the editor pick its starting
// guest to show.
void GuestListScreen::load() {
    GuestList_Read(dm_);
    editor_.start();
    GuestRecord_Show();
}

bool GuestListScreen::eventFilter(QObject* watched, QEvent* event) {
    // The names combo box is watched as well as its line edit, and both are treated as the line
    // edit, so focus and quote handling apply however the key arrives.
    QComboBox* namesBox = indvNames_ ? indvNames_->box() : nullptr;
    auto* edit =
        namesBox && watched == namesBox ? namesBox->lineEdit() : qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    const bool countBox =
        edit == tbInvite_[kAttendingEvent] || edit == tbInvite_[kAttendingReception];
    // The attendance boxes are skipped, because their digits-only validator already handles a
    // quote.
    if (edit && !countBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("\"")) {
        // A typed double quote becomes a single quote; the texts are written between
        // double quotes.
        edit->insert(QStringLiteral("'"));
        if (edit == indvNames_->box()->lineEdit())
            indvNames_->setLabel(QStringLiteral("Press ENTER to confirm!"));
        if (!quoteTypedShown_) {
            quoteTypedShown_ = true;
            dm_.ui.message(GuestText::quoteTyped(), QStringLiteral("Double Quotes Not Permitted"));
        }
        // Returning true consumes the key, so the double quote itself never reaches the box.
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

// Status and friend-of come from the selected fields kept by the click handlers, not from the
// buttons themselves.
GuestForm GuestListScreen::readForm() const {
    GuestForm f;
    for (const auto& [index, text] : kFormTexts)
        f.*text = tbInvite_[index]->text();
    f.responseReceived = ckRespRcvd_->isChecked();
    f.weddingParty = ckMbr_->isChecked();
    f.giftReceived = ckGift_->isChecked();
    f.thankYouSent = ckThank_->isChecked();
    f.status = selectedStatus_;
    f.friendOf = selectedFriendOf_;
    f.individualNames = indvNames_->names();
    return f;
}

// Only the texts that differ are set, so a box the user is in keeps its cursor.
void GuestListScreen::showTexts(const GuestForm& form) {
    for (const auto& [index, text] : kFormTexts) {
        if (tbInvite_[index]->text() != form.*text)
            tbInvite_[index]->setText(form.*text);
    }
}

// The whole form from values, with no handler storing them on the way.
void GuestListScreen::fillForm(const GuestForm& form) {
    // loading_ blocks the textChanged and toggled handlers, so setting one widget does not store a
    // form whose other widgets still show the previous guest.
    loading_ = true;
    showTexts(form);
    ckRespRcvd_->setChecked(form.responseReceived);
    ckMbr_->setChecked(form.weddingParty);
    ckGift_->setChecked(form.giftReceived);
    ckThank_->setChecked(form.thankYouSent);

    selectedStatus_ = form.status;
    auto* group = optInvite_[0]->group();
    // An exclusive group will not uncheck its checked button. It is opened up here, so a status
    // outside 0 to 3, such as -1, leaves all four buttons unchecked.
    group->setExclusive(false);
    for (int i = 0; i < 4; ++i)
        optInvite_[i]->setChecked(i == form.status);
    group->setExclusive(true);
    selectedFriendOf_ = form.friendOf;
    // The friend-of value uses 0 for bride, 1 for groom and 2 for both. With 2 both boxes are
    // checked, and with any other value neither is.
    ckFriendOf_[0]->setChecked(form.friendOf == 0 || form.friendOf == 2);
    ckFriendOf_[1]->setChecked(form.friendOf == 1 || form.friendOf == 2);
    loading_ = false;
    indvNames_->setNames(form.individualNames);
}

// Previous and Next follow the editor's position, while First and Last are always available.
void GuestListScreen::showNavigation() {
    pRecord_->setTitle(editor_.caption());
    btnRec_[1]->setEnabled(editor_.canMovePrevious());
    btnRec_[3]->setEnabled(editor_.canMoveNext());
    // Available again after a delete brings the list below the limit.
    btnAdd_->setEnabled(editor_.canAdd());
}

// Does nothing when the editor has no current guest. Otherwise the typed form is kept beside a
// copy whose double quotes are replaced. Only the texts and individual names that changed are
// redrawn, under loading_, so the attendance handlers do not store midway. The replaced form is
// what gets stored, and the notice is shown once per screen.
void GuestListScreen::GuestRecord_Store() {
    if (!editor_.hasCurrent())
        return;
    GuestForm form = readForm();
    const GuestForm typed = form;
    if (GuestEditor::replaceQuotes(form)) {
        loading_ = true;
        showTexts(form);
        loading_ = false;
        for (int i = 0; i < form.individualNames.size(); ++i) {
            if (form.individualNames[i] != typed.individualNames[i])
                indvNames_->setNameAt(i, form.individualNames[i]);
        }
        if (!quoteReplacedShown_) {
            quoteReplacedShown_ = true;
            dm_.ui.message(QStringLiteral("Double Quotes will be replaced with Single Quotes"),
                           QStringLiteral("Double Quotes Not Permitted in Guest List"));
        }
    }
    editor_.store(form);
}

// Fills the form before the navigation, counts and totals, which all read from the editor after
// the current guest is shown.
void GuestListScreen::GuestRecord_Show() {
    if (!editor_.hasCurrent())
        return;
    fillForm(editor_.show());
    showNavigation();
    Status_Counts();
    Totals_Show();
}

// The slots match those given out in the build methods: 0 to 2 and 6 for the statuses, 3 for the
// wedding party, 4 for replies and 5 for gifts.
void GuestListScreen::Status_Counts() {
    const GuestCounts c = editor_.counts();
    lbStatus_[0]->setText(QString::number(c.byStatus[GuestStatus::UnderConsideration]));
    lbStatus_[1]->setText(QString::number(c.byStatus[GuestStatus::Invited]));
    lbStatus_[2]->setText(QString::number(c.byStatus[GuestStatus::AnnouncementOnly]));
    lbStatus_[6]->setText(QString::number(c.byStatus[GuestStatus::ReceptionOnly]));
    lbStatus_[3]->setText(QString::number(c.weddingParty));
    lbStatus_[4]->setText(QString::number(c.responsesReceived));
    lbStatus_[5]->setText(QString::number(c.giftsReceived));
    lbFriendOf_[0]->setText(QString::number(c.friendsOfBride));
    lbFriendOf_[1]->setText(QString::number(c.friendsOfGroom));
}

void GuestListScreen::Totals_Show() {
    lToteWed_->setText(editor_.eventTotal(dm_.eventType.name));
    lToteRec_->setText(editor_.receptionTotal());
}

// setAttending refuses a count that is too large. The box is then cut to its first two characters,
// and that setText re-enters this handler with the cut value, which is stored: "123" becomes "12".
// A reception change also updates the individual names prompt.
void GuestListScreen::attendingChanged(int box) {
    if (loading_)
        return;
    QLineEdit* e = tbInvite_[box];
    const bool event = box == kAttendingEvent;
    if (!editor_.setAttending(event ? GuestEditor::Attendance::Event
                                    : GuestEditor::Attendance::Reception,
                              e->text())) {
        e->setText(e->text().left(2)); // stores the cut value through this handler
        dm_.ui.message(QStringLiteral("No more than 99 people in each party . . . please!"),
                       QStringLiteral("How about 2 or 3?"));
        return;
    }
    if (!event)
        indvNames_->setLabel(indvNamesPrompt(editor_.record().attending_reception));
    Totals_Show();
}

// The advice is shown before the status is stored, and the status is stored whether or not advice
// was given.
void GuestListScreen::statusClicked(int index) {
    if (editor_.needsReceptionOnlyAdvice(index))
        dm_.ui.message(GuestText::receptionOnlyAdvice(),
                       QStringLiteral("MARKING SELECTED GUESTS AS RECEPTION ONLY"),
                       MsgIcon::Information);
    selectedStatus_ = index;
    editor_.setStatus(index);
    Status_Counts();
}

void GuestListScreen::friendOfClicked() {
    // The editor returns the combined friend-of value that fillForm decodes into the two boxes.
    selectedFriendOf_ =
        editor_.setFriendOf(ckFriendOf_[0]->isChecked(), ckFriendOf_[1]->isChecked());
    Status_Counts();
}

// For MoveToLastName, checkName may change the form, and showTexts puts its texts back in the
// boxes before returning false so the user sees the change. A result outside the listed cases also
// fails the check.
bool GuestListScreen::nameChecksPass() {
    GuestForm form = readForm();
    switch (GuestEditor::checkName(form)) {
    case NameCheck::Ok:
        return true;
    case NameCheck::MoveToLastName:
        dm_.ui.message(GuestText::lastNameRequired(), QStringLiteral("LAST NAME REQUIRED"),
                       MsgIcon::Information);
        showTexts(form);
        return false;
    case NameCheck::NameRequired:
        dm_.ui.message(QStringLiteral("You MUST have an entry for the Guest Name."),
                       QStringLiteral("GUEST NAME REQUIRED"));
        return false;
    }
    return false;
}

// The shown guest is stored before adding. When editor_.add() refuses, the current guest stays
// shown unchanged.
void GuestListScreen::add() {
    if (!nameChecksPass())
        return;
    GuestRecord_Store();
    if (!editor_.add())
        return;
    GuestRecord_Show();
    tbInvite_[kNameLine]->setFocus();
}

void GuestListScreen::move(Move where) {
    if (!nameChecksPass())
        return;
    GuestRecord_Store();
    editor_.move(where);
    GuestRecord_Show();
}

// n counts from 1, and any number outside the list is ignored. Unlike move and goTo, this stores
// the shown guest without checking its name, then sets current_guest directly.
void GuestListScreen::showGuest(int n) {
    if (n < 1 || n > editor_.count())
        return;
    GuestRecord_Store();
    dm_.guests.current_guest = n;
    GuestRecord_Show();
}

void GuestListScreen::goTo() {
    if (!nameChecksPass())
        return;
    GuestRecord_Store();
    const std::optional<QString> answer =
        dm_.ui.input(GuestText::goToPrompt(editor_.count()),
                     QStringLiteral("Find Name or Record Number"), QStringLiteral("1"));
    // Each outcome ends by showing the editor's current guest, whether or not it moved.
    switch (editor_.goTo(answer)) {
    case GuestEditor::GoToOutcome::Nothing:
    case GuestEditor::GoToOutcome::Moved:
        break;
    case GuestEditor::GoToOutcome::Invalid:
        dm_.ui.message(QStringLiteral("Invalid Entry"), QStringLiteral("FIND/GOTO"));
        break;
    case GuestEditor::GoToOutcome::NotFound:
        dm_.ui.message(QStringLiteral("Cannot find > ") + *answer, QStringLiteral("NAME SEARCH"));
        break;
    }
    GuestRecord_Show();
}

void GuestListScreen::deleteGuest() {
    const MsgAnswer answer =
        dm_.ui.message(GuestText::deleteQuestion(tbInvite_[kNameLine]->text(),
                                                 tbInvite_[kLastName]->text(), editor_.current()),
                       QStringLiteral("ARE YOU SURE?"), MsgIcon::Critical, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes)
        return;
    // When the editor reports Removed, the new current guest is shown. Any other result leaves the
    // single guest in place but blanked.
    if (editor_.remove() == GuestEditor::Removal::Removed) {
        GuestRecord_Show();
        return;
    }
    resetForOnlyGuest();
}

// The blanked only guest shows its blank form rather than the stored counts of 0.
void GuestListScreen::resetForOnlyGuest() {
    fillForm(GuestEditor::blankForm());
    Status_Counts();
    Totals_Show();
}

// The list is stored, sorted, saved, read back and restarted, so the guest shown afterwards is the
// editor's starting guest, not the one shown before.
void GuestListScreen::sort() {
    GuestRecord_Store();
    GuestList_SortSave(dm_);
    GuestList_Read(dm_);
    editor_.start();
    GuestRecord_Show();
}

// When chooseFile_ is set, it replaces both file dialogs. An empty path means no file was chosen.
// A save proposes guests.csv in the home folder.
QString GuestListScreen::chooseFile(bool save) {
    if (chooseFile_)
        return chooseFile_(save);
    const QString filter = QStringLiteral("Guest lists (*.csv *.tsv *.txt);;All files (*)");
    if (save)
        return QFileDialog::getSaveFileName(this, QStringLiteral("Export Guest List"),
                                            QDir::home().filePath(QStringLiteral("guests.csv")),
                                            QStringLiteral("CSV files (*.csv)"));
    return QFileDialog::getOpenFileName(this, QStringLiteral("Import Guests"), QDir::homePath(),
                                        filter);
}

void GuestListScreen::importGuests() {
    // The shown guest is stored first, so the dialog counts and replaces the list as it stands on
    // screen.
    GuestRecord_Store();
    const QString path = chooseFile(false);
    if (path.isEmpty())
        return;
    CsvTable table = GuestCsv_ReadFile(path);
    if (!table.ok) {
        dm_.ui.message(QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + table.error,
                       QStringLiteral("IMPORT GUESTS"), MsgIcon::Exclamation);
        return;
    }
    GuestImportDialog dialog(dm_, std::move(table), path, this);
    // When openImportDialog_ is set, it stands in for exec(), and returning false means nothing
    // was imported, so the form is left as it was.
    if (openImportDialog_ ? !openImportDialog_(dialog) : dialog.exec() != QDialog::Accepted)
        return;
    // The import may have changed every guest, so the editor restarts and the form is refilled.
    editor_.start();
    GuestRecord_Show();
}

void GuestListScreen::exportGuests() {
    // What the list file holds: sorted, without nameless guests.
    sort();
    const QString path = chooseFile(true);
    if (path.isEmpty())
        return;
    QString error;
    // The count in the message is taken after the sort above.
    if (GuestList_ExportCsv(dm_, path, &error))
        dm_.ui.message(QStringLiteral("%1 guests were saved to\r\n%2")
                           .arg(dm_.guests.guest_count())
                           .arg(QDir::toNativeSeparators(path)),
                       QStringLiteral("EXPORT GUEST LIST"), MsgIcon::Information);
    else
        dm_.ui.message(error, QStringLiteral("EXPORT GUEST LIST"), MsgIcon::Exclamation);
}

void GuestListScreen::readReplies() {
    GuestRecord_Store();
    QString path =
        chooseMail_
            ? chooseMail_()
            : QFileDialog::getOpenFileName(this, QStringLiteral("Read Replies"), QDir::homePath(),
                                           QStringLiteral("Mailbox or saved message (*.mbox *.mbx "
                                                          "*.eml);;All files (*)"));
    if (path.isEmpty())
        return;
    // One saved message stands for the folder the replies were saved to.
    if (path.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive))
        path = QFileInfo(path).absolutePath();
    // A single .eml path has already been replaced by its folder, so Replies_Read gets a mailbox
    // file or a folder.
    RepliesRead read = Replies_Read(dm_, path);
    if (!read.ok) {
        dm_.ui.message(read.error, QStringLiteral("READ REPLIES"), MsgIcon::Exclamation);
        return;
    }
    ReplyReviewDialog dialog(dm_, std::move(read), path, this);
    if (openReplyDialog_)
        openReplyDialog_(dialog);
    else
        dialog.exec();
    // The editor restarts after the review whatever the dialog's result, because applied replies
    // may have changed any guest.
    editor_.start();
    GuestRecord_Show();
}

// Stores the shown guest, then sorts and saves the list while the busy state is shown, and ends
// the usage log entry. It always allows the window to close.
bool GuestListScreen::aboutToClose() {
    dm_.ui.busy(true);
    GuestRecord_Store();
    GuestList_SortSave(dm_);
    dm_.ui.busy(false);
    UsageLog_End(dm_, visit_);
    return true;
}
