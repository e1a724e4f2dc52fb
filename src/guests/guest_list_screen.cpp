/*
 * The window for editing the shared guest list in dm_.guests, one guest at a time. The text boxes
 * reach the current record only through GuestRecord_Store, which runs before any command that
 * changes the current guest, sorts or closes. The check boxes, status buttons and attendance boxes
 * write into the record as soon as they change, and refresh the counts. GuestRecord_Show fills
 * every control from the current record with loading_ set, so that filling them does not run those
 * handlers back into the record. Closing stores the form and saves the list sorted.
 */
#include "guests/guest_list_screen.h"

#include "guests/guest_list.h"
#include "guests/guest_list_file.h"
#include "guests/guest_manager.h"
#include "guests/individual_names_widget.h"
#include "platform/num_text.h"
#include "platform/ui.h"
#include "shell/button_widget.h"
#include "shell/data_module.h"
#include "shell/help_file.h"
#include "shell/help_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

namespace {
// Same limit as GuestEditor::kMaxPartySize; the message in attendingChanged names 99, so the two
// must change together.
constexpr int kMaxPartySize = 99;
// Passed to EventType::hasItem in adaptToEventType to decide whether the Reception Only status and
// its count are offered.
constexpr int kReceptionCardsItem = 3;
// Compared with the configured event type number; only this type shows the wedding party mark.
constexpr int kWeddingType = 1;

// tb_invite indexes
constexpr int kNameLine = 0;
// These indexes address tbInvite_ and also end the boxes' object names, from tb_invite_0 to
// tb_invite_10.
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

// Every count starts at 0 and has room for four digits, which covers a full list of 1000 guests.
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

// buildControls must run first: adaptToEventType hides controls it made, and load fills them from
// the list it reads.
GuestListScreen::GuestListScreen(DataModule& dm, QWidget* opener) : ChildWindow(opener), dm_(dm) {
    setObjectName(QStringLiteral("guest_list"));
    HelpWindow::setHelpContext(this, HelpContext::GuestList);
    buildControls();
    adaptToEventType();
    load();
    visit_ = UsageLog_Begin(dm_, QStringLiteral("Guest List Maintenance"));
}

GuestListScreen::~GuestListScreen() = default;

void GuestListScreen::buildControls() {
    // Each text box is registered in tbInvite_ and watched by eventFilter, which selects the text
    // on focus and turns a typed double quote into a single quote.
    auto makeEdit = [this](int i, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("tb_invite_%1").arg(i));
        e->installEventFilter(this);
        tbInvite_[i] = e;
        return e;
    };

    auto* root = new QVBoxLayout(this);
    pRecord_ = new QGroupBox(this);
    pRecord_->setObjectName(QStringLiteral("p_record"));
    root->addWidget(pRecord_, 1);
    auto* columns = new QHBoxLayout(pRecord_);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    // Name, address and telephone.
    frmName_ = new QGroupBox(this);
    frmName_->setObjectName(QStringLiteral("frm_name"));
    auto* names = new QGridLayout(frmName_);
    // Rows are laid out in this order, not by index: Last Name comes second on screen although its
    // index is 9.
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
    // The text column is at least 40 average characters wide.
    names->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 40);
    left->addWidget(frmName_);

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
    left->addWidget(frmInner);

    indvNames_ = new IndividualNamesWidget(this);
    // An editable combo box takes the keys itself and hands them to its line edit
    // directly, past any filter on the line edit: both are watched.
    indvNames_->box()->installEventFilter(this);
    indvNames_->box()->lineEdit()->installEventFilter(this);
    left->addWidget(indvNames_);
    left->addStretch(1);

    // Status with its counts.
    auto* frmStatus = new QGroupBox(QStringLiteral("Status"), this);
    frmStatus->setObjectName(QStringLiteral("frm_status"));
    auto* status = new QGridLayout(frmStatus);
    auto* statusGroup = new QButtonGroup(this);
    // Button i stands for status i: the group id i is what statusClicked stores, and
    // GuestRecord_Show checks button i when the status equals i.
    const char* const statusCaptions[4] = {"Under Consideration", "Invite", "Announcement Only",
                                           "Reception Only"};
    // Where each status count lands in lbStatus_: the Reception Only count goes to lbStatus_[6],
    // because 3, 4 and 5 hold the wedding party, reply and gift counts.
    const int statusLabels[4] = {0, 1, 2, 6};
    for (int i = 0; i < 4; ++i) {
        optInvite_[i] = new QRadioButton(QString::fromLatin1(statusCaptions[i]), frmStatus);
        optInvite_[i]->setObjectName(QStringLiteral("opt_invite_%1").arg(i));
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
        // Comparing with selectedStatus_ keeps a re-check of the status already held from storing
        // it again or showing the Reception Only advice.
        if (on && !loading_ && id != selectedStatus_)
            statusClicked(id);
    });
    right->addWidget(frmStatus);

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
        // Friend of marks are stored at once by friendOfClicked; GuestRecord_Show sets them with
        // loading_ on, so showing a guest does not write back.
        connect(ckFriendOf_[i], &QCheckBox::toggled, this, [this] {
            if (!loading_)
                friendOfClicked();
        });
    }
    friends->setColumnStretch(0, 1);
    friends->setColumnStretch(2, 1);
    right->addWidget(frmFriendOf_);

    // Wedding party membership, under the status it goes with.
    auto* party = new QHBoxLayout;
    ckMbr_ = new QCheckBox(QStringLiteral("Member Wedding Party"), this);
    ckMbr_->setObjectName(QStringLiteral("ck_mbr"));
    // The wedding party count sits in lbStatus_[3], outside the status group, and hides with the
    // mark when the event is not a wedding.
    lbStatus_[3] = countLabel(QStringLiteral("lb_status_3"), this);
    lbStatus_[3]->setToolTip(QStringLiteral("Number of wedding party members."));
    party->setContentsMargins(10, 0, 10, 0);
    party->addWidget(ckMbr_, 1);
    party->addWidget(lbStatus_[3]);
    right->addLayout(party);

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
    // One validator owned by the window serves both attendance boxes; it admits only digits and
    // allows an empty box.
    const QRegularExpressionValidator* digitsOnly =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i : {kAttendingEvent, kAttendingReception}) {
        QLineEdit* e = makeEdit(i, frmReply);
        e->setValidator(digitsOnly);
        e->setAlignment(Qt::AlignRight);
        // Room for five digits plus a 12-pixel margin.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        // textChanged also fires when GuestRecord_Show sets the text, which is why
        // attendingChanged checks loading_.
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
    right->addWidget(frmReply);

    // Marks go into the current record at once, and every count is recomputed over the whole list.
    connect(ckMbr_, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_)
            return;
        dm_.guests.guest(dm_.guests.current_guest).wedding_party = on ? 1 : 0;
        Status_Counts();
    });
    connect(ckRespRcvd_, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_)
            return;
        dm_.guests.guest(dm_.guests.current_guest).response_received = on ? 1 : 0;
        Status_Counts();
    });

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
    right->addWidget(panelAfter_);
    connect(ckGift_, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_)
            return;
        dm_.guests.guest(dm_.guests.current_guest).gift_received = on ? 1 : 0;
        Status_Counts();
    });
    // No count shows thank-you notes, so this mark is stored without refreshing the counts.
    connect(ckThank_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            dm_.guests.guest(dm_.guests.current_guest).thank_you_sent = on ? 1 : 0;
    });
    right->addStretch(1);

    // Totals and commands.
    auto* bottom = new QHBoxLayout;
    root->addLayout(bottom);
    fTotals_ = new QGroupBox(QStringLiteral("Totals Attending . . ."), this);
    fTotals_->setObjectName(QStringLiteral("f_totals"));
    auto* totals = new QVBoxLayout(fTotals_);
    lToteWed_ = new QLabel(fTotals_);
    lToteWed_->setObjectName(QStringLiteral("l_tote_wed"));
    lToteRec_ = new QLabel(fTotals_);
    lToteRec_->setObjectName(QStringLiteral("l_tote_rec"));
    totals->addWidget(lToteWed_);
    totals->addWidget(lToteRec_);
    bottom->addWidget(fTotals_);

    auto* commands = new QGridLayout;
    bottom->addLayout(commands, 1);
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

    connect(btnRec_[0], &QPushButton::clicked, this, [this] { move(Move::First); });
    connect(btnRec_[1], &QPushButton::clicked, this, [this] { move(Move::Previous); });
    // Go To, like the move buttons, first passes the name check and stores the form.
    connect(btnRec_[2], &QPushButton::clicked, this, &GuestListScreen::goTo);
    connect(btnRec_[3], &QPushButton::clicked, this, [this] { move(Move::Next); });
    connect(btnRec_[4], &QPushButton::clicked, this, [this] { move(Move::Last); });
    connect(btnAdd_, &QPushButton::clicked, this, &GuestListScreen::add);
    connect(btnDelete_, &QPushButton::clicked, this, &GuestListScreen::deleteGuest);
    connect(btnSort_, &QPushButton::clicked, this, &GuestListScreen::sort);
    connect(btnReturn_, &QPushButton::clicked, this, &QWidget::close);
    // The names widget's storeRequested runs a full GuestRecord_Store of the form, not just the
    // names.
    connect(indvNames_, &IndividualNamesWidget::storeRequested, this,
            &GuestListScreen::GuestRecord_Store);
}

void GuestListScreen::adaptToEventType() {
    const EventType& type = dm_.eventType;
    // Only the wedding event type shows the wedding party mark and its count.
    const bool wedding = dm_.config.EventTypeNumber == kWeddingType;
    ckMbr_->setVisible(wedding);
    lbStatus_[3]->setVisible(wedding);
    // Friend of is shown only when the event type sets BrideGroomSwitch; the stored code is kept
    // either way.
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
    // When the reception is not counted apart, its box and total are hidden.
    const bool receptionApart = type.countsReceptionApart();
    lToteRec_->setVisible(receptionApart);
    lSubtoteRec_->setVisible(receptionApart);
    tbInvite_[kAttendingReception]->setVisible(receptionApart);
    const bool receptionCards = type.hasItem(kReceptionCardsItem);
    optInvite_[3]->setVisible(receptionCards);
    lbStatus_[6]->setVisible(receptionCards);
}

void GuestListScreen::load() {
    // Reads the list file into dm_.guests, then makes sure one guest exists before guest 1 is
    // shown.
    GuestList_Read(dm_);
    keepOneGuest();
    dm_.guests.current_guest = 1;
    GuestRecord_Show();
}

// A list saved with no named guest reads back empty; the screen always has a guest
// to edit, and an unnamed one is dropped again by the next sorted save.
void GuestListScreen::keepOneGuest() {
    if (dm_.guests.guest_count() == 0)
        dm_.guests.records.push_back(GuestRecord{});
}

bool GuestListScreen::eventFilter(QObject* watched, QEvent* event) {
    // Checked against null because makeEdit starts watching text boxes before indvNames_ is
    // created.
    QComboBox* namesBox = indvNames_ ? indvNames_->box() : nullptr;
    // The combo box's own events are treated as aimed at its line edit, since the combo box takes
    // the keys itself.
    auto* edit =
        namesBox && watched == namesBox ? namesBox->lineEdit() : qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    // The two attendance boxes are left to their digits-only validator, which turns a quote away.
    const bool countBox =
        edit == tbInvite_[kAttendingEvent] || edit == tbInvite_[kAttendingReception];
    if (edit && !countBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("\"")) {
        // A typed double quote becomes a single quote; the texts are written between
        // double quotes.
        edit->insert(QStringLiteral("'"));
        // In the names box the user is also told to press Enter after the replacement.
        if (edit == indvNames_->box()->lineEdit())
            indvNames_->setLabel(QStringLiteral("Press ENTER to confirm!"));
        // The explanation shows once per window, however many quotes are typed.
        if (!quoteTypedShown_) {
            quoteTypedShown_ = true;
            dm_.ui.message(GuestText::quoteTyped(), QStringLiteral("Double Quotes Not Permitted"));
        }
        // Returning true consumes the key, so the double quote itself never reaches the box.
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

// Copies the form's texts, marks, status and friend code into the current guest. The attendance
// counts are not read here, because attendingChanged stores them as they are typed.
void GuestListScreen::GuestRecord_Store() {
    GuestList& list = dm_.guests;
    if (list.current_guest < 1 || list.current_guest > list.guest_count())
        return;
    bool replaced = false;
    // Quotes that got past eventFilter, such as pasted ones, are replaced here and in the boxes
    // too, so the screen shows what is stored.
    for (QLineEdit* e : tbInvite_) {
        QString t = e->text();
        if (replaceDoubleQuotes(t)) {
            replaced = true;
            e->setText(t);
        }
    }
    QStringList names = indvNames_->names();
    for (int i = 0; i < names.size(); ++i) {
        if (replaceDoubleQuotes(names[i])) {
            replaced = true;
            indvNames_->setNameAt(i, names[i]);
        }
    }
    // This message also shows only once per window, tracked apart from the typed-quote one.
    if (replaced && !quoteReplacedShown_) {
        quoteReplacedShown_ = true;
        dm_.ui.message(QStringLiteral("Double Quotes will be replaced with Single Quotes"),
                       QStringLiteral("Double Quotes Not Permitted in Guest List"));
    }

    GuestRecord& g = list.guest(list.current_guest);
    auto text = [this](int i) { return tbInvite_[i]->text().trimmed(); };
    g.name_line = text(kNameLine);
    g.last_name = text(kLastName);
    g.address1 = text(kAddress1);
    g.address2 = text(kAddress2);
    g.city_state_zip = text(kCityStateZip);
    g.telephone = text(kTelephone);
    g.inner_envelope = text(kInnerEnvelope);
    g.table_nr = text(kTableNr);
    g.gift_description = text(kGiftDescription);
    g.rebuildFullName();
    g.response_received = ckRespRcvd_->isChecked() ? 1 : 0;
    g.wedding_party = ckMbr_->isChecked() ? 1 : 0;
    g.gift_received = ckGift_->isChecked() ? 1 : 0;
    g.thank_you_sent = ckThank_->isChecked() ? 1 : 0;
    // Status and friend code come from the values the handlers keep, not from the buttons.
    g.status = selectedStatus_;
    g.reserved = 0;
    g.friend_of = selectedFriendOf_;

    // Empty entries are not kept, so that no name hides behind a gap.
    g.indv_count = 0;
    // Names are compacted: "Ann", " ", "Bob" fill slots 0 and 1 with indv_count 2; non-empty names
    // beyond kIndvNameSlots are dropped.
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && g.indv_count < kIndvNameSlots)
            g.indv_names[g.indv_count++] = trimmed;
    }
    // Slots past the count are emptied, so no old name survives a shorter list.
    for (int slot = g.indv_count; slot < kIndvNameSlots; ++slot)
        g.indv_names[slot].clear();
}

void GuestListScreen::GuestRecord_Show() {
    GuestList& list = dm_.guests;
    const int count = list.guest_count();
    const int n = list.current_guest;
    // Nothing is shown when current_guest is out of range, and the controls keep what they held.
    if (n < 1 || n > count)
        return;
    const GuestRecord& g = list.guest(n);
    // loading_ keeps every toggled and textChanged handler from writing back into the record while
    // the controls are filled.
    loading_ = true;
    tbInvite_[kNameLine]->setText(g.name_line);
    tbInvite_[kLastName]->setText(g.last_name);
    tbInvite_[kAddress1]->setText(g.address1);
    tbInvite_[kAddress2]->setText(g.address2);
    tbInvite_[kCityStateZip]->setText(g.city_state_zip);
    tbInvite_[kTelephone]->setText(g.telephone);
    tbInvite_[kInnerEnvelope]->setText(g.inner_envelope);
    tbInvite_[kTableNr]->setText(g.table_nr);
    tbInvite_[kGiftDescription]->setText(g.gift_description);
    tbInvite_[kAttendingEvent]->setText(QString::number(g.attending_event));
    tbInvite_[kAttendingReception]->setText(QString::number(g.attending_reception));
    ckRespRcvd_->setChecked(g.response_received != 0);
    ckMbr_->setChecked(g.wedding_party != 0);
    ckGift_->setChecked(g.gift_received != 0);
    ckThank_->setChecked(g.thank_you_sent != 0);

    selectedStatus_ = g.status;
    auto* group = optInvite_[0]->group();
    // Exclusivity is off while the buttons are set, because an exclusive group cannot uncheck its
    // checked button; a status outside 0 to 3 then leaves every button unchecked instead of
    // keeping the previous guest's.
    group->setExclusive(false);
    for (int i = 0; i < 4; ++i)
        optInvite_[i]->setChecked(i == g.status);
    group->setExclusive(true);
    selectedFriendOf_ = g.friend_of;
    // A friend code of 2 checks both boxes, 0 only Bride, 1 only Groom, and -1 neither.
    ckFriendOf_[0]->setChecked(g.friend_of == 0 || g.friend_of == 2);
    ckFriendOf_[1]->setChecked(g.friend_of == 1 || g.friend_of == 2);
    loading_ = false;

    pRecord_->setTitle(recordCaption(n, count));
    // Previous and Next follow the position; with a single guest both are off.
    btnRec_[1]->setEnabled(n > 1);
    btnRec_[3]->setEnabled(n < count);
    // Available again after a delete brings the list below the limit.
    btnAdd_->setEnabled(count < kGuestAddLimit);
    indvNames_->setNames(g.individualNames());
    Status_Counts();
    Totals_Show();
}

void GuestListScreen::Status_Counts() {
    // Recounts the whole list on every call; the labels are indexed as laid out in buildControls.
    const GuestCounts c = dm_.guests.counts();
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
    // Both totals are sums over every guest, whatever the status.
    const GuestCounts c = dm_.guests.counts();
    lToteWed_->setText(dm_.eventType.name + numText(qint64(c.attendingEvent)));
    lToteRec_->setText(QStringLiteral("Reception") + numText(qint64(c.attendingReception)));
}

void GuestListScreen::attendingChanged(int box) {
    // Ignored while GuestRecord_Show fills the boxes.
    if (loading_)
        return;
    QLineEdit* e = tbInvite_[box];
    const int value = int(leadingNumber(e->text()));
    // A value above 99, such as "150", is cut to its first two characters, "15"; setText runs this
    // handler again, which stores 15 and refreshes the totals before the message shows.
    if (value > kMaxPartySize) {
        e->setText(e->text().left(2)); // stores the cut value through this handler
        dm_.ui.message(QStringLiteral("No more than 99 people in each party . . . please!"),
                       QStringLiteral("How about 2 or 3?"));
        return;
    }
    GuestRecord& g = dm_.guests.guest(dm_.guests.current_guest);
    if (box == kAttendingEvent) {
        g.attending_event = value;
    } else {
        g.attending_reception = value;
        // Only the reception count changes the names widget's prompt, through indvNamesPrompt.
        indvNames_->setLabel(indvNamesPrompt(value));
    }
    Totals_Show();
}

void GuestListScreen::statusClicked(int index) {
    // The advice is checked before this guest's status is stored, so it shows only while no guest
    // has Reception Only yet.
    if (index == GuestStatus::ReceptionOnly &&
        dm_.guests.countWithStatus(GuestStatus::ReceptionOnly) == 0)
        dm_.ui.message(GuestText::receptionOnlyAdvice(),
                       QStringLiteral("MARKING SELECTED GUESTS AS RECEPTION ONLY"),
                       MsgIcon::Information);
    selectedStatus_ = index;
    dm_.guests.guest(dm_.guests.current_guest).status = index;
    Status_Counts();
}

void GuestListScreen::friendOfClicked() {
    const bool bride = ckFriendOf_[0]->isChecked();
    const bool groom = ckFriendOf_[1]->isChecked();
    // Same coding as GuestEditor's: both checked 2, Groom 1, Bride 0, neither -1.
    selectedFriendOf_ = bride && groom ? 2 : groom ? 1 : bride ? 0 : -1;
    dm_.guests.guest(dm_.guests.current_guest).friend_of = selectedFriendOf_;
    Status_Counts();
}

bool GuestListScreen::nameChecksPass() {
    // Checks the two name boxes as typed, before anything is stored.
    switch (checkGuestName(tbInvite_[kNameLine]->text(), tbInvite_[kLastName]->text())) {
    case NameCheck::Ok:
        return true;
    // The first names move into Last Name on screen, and the command stops so the user stays on
    // this guest and sees the change.
    case NameCheck::MoveToLastName:
        dm_.ui.message(GuestText::lastNameRequired(), QStringLiteral("LAST NAME REQUIRED"),
                       MsgIcon::Information);
        tbInvite_[kLastName]->setText(tbInvite_[kNameLine]->text());
        tbInvite_[kNameLine]->clear();
        return false;
    case NameCheck::NameRequired:
        dm_.ui.message(QStringLiteral("You MUST have an entry for the Guest Name."),
                       QStringLiteral("GUEST NAME REQUIRED"));
        return false;
    }
    // Reached only for a value outside the enum's named cases.
    return false;
}

void GuestListScreen::add() {
    if (!nameChecksPass())
        return;
    // The current guest is stored before the new one is added, so its edits are kept.
    GuestRecord_Store();
    GuestList& list = dm_.guests;
    // Checked against kGuestListCapacity; the Add button itself is disabled from kGuestAddLimit by
    // GuestRecord_Show.
    if (list.guest_count() >= kGuestListCapacity)
        return;
    list.records.push_back(GuestRecord{});
    // The new guest is last, so its number equals the new count.
    list.current_guest = list.guest_count();
    GuestRecord_Show();
    tbInvite_[kNameLine]->setFocus();
}

void GuestListScreen::move(Move where) {
    if (!nameChecksPass())
        return;
    // Stored before current_guest changes, so the edits go to the guest being left.
    GuestRecord_Store();
    GuestList& list = dm_.guests;
    switch (where) {
    case Move::First:
        list.current_guest = 1;
        break;
    case Move::Previous:
        list.current_guest = std::max(1, list.current_guest - 1);
        break;
    case Move::Next:
        list.current_guest = std::min(list.guest_count(), list.current_guest + 1);
        break;
    case Move::Last:
        list.current_guest = list.guest_count();
        break;
    }
    GuestRecord_Show();
}

void GuestListScreen::goTo() {
    if (!nameChecksPass())
        return;
    GuestRecord_Store();
    GuestList& list = dm_.guests;
    // The prompt offers "1" as its default answer, and the answer is classified against the guest
    // count.
    const GoToChoice choice = GoTo_Interpret(
        dm_.ui.input(GuestText::goToPrompt(list.guest_count()),
                     QStringLiteral("Find Name or Record Number"), QStringLiteral("1")),
        list.guest_count());
    switch (choice.kind) {
    case GoToChoice::Nothing:
        break;
    case GoToChoice::Record:
        list.current_guest = choice.record;
        break;
    case GoToChoice::Invalid:
        dm_.ui.message(QStringLiteral("Invalid Entry"), QStringLiteral("FIND/GOTO"));
        break;
    case GoToChoice::Search:
        if (const int found = GuestList_Find(list, choice.text))
            list.current_guest = found;
        else
            dm_.ui.message(QStringLiteral("Cannot find > ") + choice.text,
                           QStringLiteral("NAME SEARCH"));
        break;
    }
    // Shown in every case, even when nothing moved, so the form matches the record that was just
    // stored.
    GuestRecord_Show();
}

void GuestListScreen::deleteGuest() {
    GuestList& list = dm_.guests;
    // The question quotes the name boxes as they stand; the form is not stored before the delete.
    const MsgAnswer answer =
        dm_.ui.message(GuestText::deleteQuestion(tbInvite_[kNameLine]->text(),
                                                 tbInvite_[kLastName]->text(), list.current_guest),
                       QStringLiteral("ARE YOU SURE?"), MsgIcon::Critical, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes)
        return;
    // With more than one guest the current one is removed: with 3 guests, deleting guest 3 leaves
    // current at min(3, 2) = 2.
    if (list.guest_count() > 1) {
        list.removeGuest(list.current_guest);
        list.current_guest = std::min(list.current_guest, list.guest_count());
        GuestRecord_Show();
        return;
    }
    // The only guest is blanked instead of removed.
    resetForOnlyGuest();
}

// The last guest is not removed, since a list never goes empty: the screen is blanked
// and the next store keeps it that way.
void GuestListScreen::resetForOnlyGuest() {
    // Clearing runs the handlers, since loading_ is false: the attendance boxes go through
    // attendingChanged, and the check boxes below write into the record at once.
    for (QLineEdit* e : tbInvite_)
        e->clear();
    tbInvite_[kNameLine]->setText(QStringLiteral("First Name"));
    tbInvite_[kLastName]->setText(QStringLiteral("Last Name"));
    // Every mark goes with the guest, so no count keeps a guest who is gone.
    for (QCheckBox* c : {ckMbr_, ckRespRcvd_, ckGift_, ckThank_, ckFriendOf_[1]})
        c->setChecked(false);
    // Bride checked alone gives friend code 0.
    ckFriendOf_[0]->setChecked(true);
    // When another status was held, checking Invited fires idToggled and statusClicked stores it;
    // the next line sets selectedStatus_ either way.
    optInvite_[GuestStatus::Invited]->setChecked(true);
    selectedStatus_ = GuestStatus::Invited;
    selectedFriendOf_ = 0;
    indvNames_->clearNames();
    // The blanked guest is the list's only guest now: the counts follow at once.
    GuestRecord_Store();
    Status_Counts();
    Totals_Show();
}

void GuestListScreen::sort() {
    GuestRecord_Store();
    // The list is saved sorted and read back, so the screen shows the saved order from guest 1.
    GuestList_SortSave(dm_);
    GuestList_Read(dm_);
    // A save that dropped every guest reads back empty, so one blank guest is added again.
    keepOneGuest();
    dm_.guests.current_guest = 1;
    GuestRecord_Show();
}

bool GuestListScreen::aboutToClose() {
    // The busy state covers both the store and the sorted save.
    dm_.ui.busy(true);
    GuestRecord_Store();
    GuestList_SortSave(dm_);
    dm_.ui.busy(false);
    UsageLog_End(dm_, visit_);
    // Always lets the window close; nothing here holds it open.
    return true;
}
