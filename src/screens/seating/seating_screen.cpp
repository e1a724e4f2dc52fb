/*
 * Builds the Seating Plan window. The constructor reads the stored plan, then builds four panes:
 * tables and wishes on the left, the plan canvas in a scroll area in the middle, guests on the
 * right and commands below. Each build method creates its widgets, names them through named and
 * keeps them in members. connectTables and connectGuests run only after every pane exists, because
 * their handlers reach across panes. Every seat change from the canvas, the unseated list or the
 * table box goes through seatGuest, and every change ends in refresh, which refills all controls
 * from plan_ and the roster.
 */
#include "screens/seating/seating_screen.h"

#include "platform/help_file.h"
#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/common/help_window.h"
#include "screens/seating/plan_canvas.h"
#include "screens/seating/seating_tour.h"
#include "screens/seating/unseated_list.h"
#include "seating/seating_rules.h"
#include "state/data_module.h"
#include "state/seating/seating_procedures.h"
#include "state/seating/seating_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets the object name and the accessible name in one step and hands back the same pointer, so a
// widget is created, named and stored in one expression; the template keeps the widget's own type,
// so a member gets a QSpinBox* rather than a QWidget*.
template <typename W> W* named(W* widget, const QString& name, const QString& accessible) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessible);
    return widget;
}

} // namespace

// plan_ is filled from SeatingPlan_Read before the body runs, so the build methods and the first
// refresh see the stored plan; roster_ stays default until refresh computes it.
SeatingScreen::SeatingScreen(DataModule& dm, QWidget* opener)
    : ChildWindow(opener), dm_(dm), plan_(SeatingPlan_Read(dm)) {
    setObjectName(QStringLiteral("seating"));
    setWindowTitle(QStringLiteral("Seating Plan"));
    HelpWindow::setHelpContext(this, HelpContext::Seating);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top, 1);
    auto* left = new QVBoxLayout;
    // The build calls come before connectTables and connectGuests, because those handlers use
    // members created in several different panes.
    left->addWidget(buildTables());
    left->addWidget(buildWishes());
    top->addLayout(left);
    auto* scroll = new QScrollArea(this);
    canvas_ = new PlanCanvas(scroll);
    scroll->setWidget(canvas_);
    // Lets the scroll area size the canvas to its viewport instead of leaving it at a fixed size.
    scroll->setWidgetResizable(true);
    // Stretch 1 gives the canvas all spare width; the side columns keep their natural width.
    top->addWidget(scroll, 1);
    top->addWidget(buildGuests());
    root->addWidget(buildCommands());
    connectTables();
    connectGuests();
    // Canvas drops use the same seatGuest as the table box, so the fixed-table cleanup and the
    // refresh happen on both paths.
    canvas_->setSeat([this](int guest, int table) { seatGuest(guest, table); });
    // A click only selects the guest; selecting it fires currentIndexChanged, which runs
    // showGuest. findData gives -1 when the number is not listed, and then the selection is left
    // alone.
    canvas_->setPicked([this](int guest) {
        const int i = cboGuest_->findData(guest);
        if (i >= 0)
            cboGuest_->setCurrentIndex(i);
    });
    // A guest dropped onto the unseated list is unseated through table -1.
    lstUnseated_->setUnseat([this](int guest) { seatGuest(guest, -1); });
    // The first refresh computes roster_ and fills every control; it must come last because it
    // touches widgets from every pane.
    refresh();
}

QWidget* SeatingScreen::buildTables() {
    auto* box = new QGroupBox(QStringLiteral("Tables"), this);
    auto* v = new QVBoxLayout(box);
    lstTables_ =
        named(new QListWidget(box), QStringLiteral("lst_tables"), QStringLiteral("Tables"));
    v->addWidget(lstTables_);
    auto* row = new QHBoxLayout;
    btnAddTable_ = makeButton(QStringLiteral("btn_add_table"), QStringLiteral("&Add Table"), box);
    btnDeleteTable_ =
        makeButton(QStringLiteral("btn_delete_table"), QStringLiteral("&Delete Table"), box);
    btnUp_ = makeButton(QStringLiteral("btn_table_up"), QStringLiteral("Move &Up"), box);
    btnDown_ = makeButton(QStringLiteral("btn_table_down"), QStringLiteral("Move Do&wn"), box);
    for (QPushButton* b : {btnAddTable_, btnDeleteTable_, btnUp_, btnDown_})
        row->addWidget(b);
    v->addLayout(row);
    auto* form = new QFormLayout;
    tbTableName_ =
        named(new QLineEdit(box), QStringLiteral("tb_table_name"), QStringLiteral("Table name"));
    // The placeholder tells the user that an empty name falls back to the table's number in its
    // title.
    tbTableName_->setPlaceholderText(QStringLiteral("its number when empty"));
    spSeats_ = named(new QSpinBox(box), QStringLiteral("sp_table_seats"), QStringLiteral("Seats"));
    // The spin box clamps to the rules' seat range, so the seats handler never stores a count
    // outside it.
    spSeats_->setRange(kMinTableSeats, kMaxTableSeats);
    cboShape_ =
        named(new QComboBox(box), QStringLiteral("cbo_table_shape"), QStringLiteral("Shape"));
    // The item order must match TableShape: the shape handler casts the index straight to
    // TableShape, and showTable sets the index from int(table.shape).
    cboShape_->addItems({QStringLiteral("Round"), QStringLiteral("Long")});
    ckHead_ = named(new QCheckBox(QStringLiteral("&Head table"), box),
                    QStringLiteral("ck_head_table"), QStringLiteral("Head table"));
    form->addRow(QStringLiteral("&Name"), tbTableName_);
    form->addRow(QStringLiteral("&Seats"), spSeats_);
    form->addRow(QStringLiteral("S&hape"), cboShape_);
    // An empty label puts the check box in the field column, lined up with the edits above it.
    form->addRow(QString(), ckHead_);
    v->addLayout(form);
    return box;
}

QWidget* SeatingScreen::buildGuests() {
    auto* box = new QGroupBox(QStringLiteral("Guests"), this);
    auto* v = new QVBoxLayout(box);
    auto* form = new QFormLayout;
    cboGuest_ = named(new QComboBox(box), QStringLiteral("cbo_guest"), QStringLiteral("Guest"));
    cboTable_ =
        named(new QComboBox(box), QStringLiteral("cbo_table"), QStringLiteral("Seat at table"));
    ckFixed_ = named(new QCheckBox(QStringLiteral("&Fixed to this table"), box),
                     QStringLiteral("ck_fixed"), QStringLiteral("Fixed to this table"));
    form->addRow(QStringLiteral("&Guest"), cboGuest_);
    form->addRow(QStringLiteral("&Table"), cboTable_);
    form->addRow(QString(), ckFixed_);
    v->addLayout(form);
    auto* label = new QLabel(QStringLiteral("Not &seated (drag onto a table)"), box);
    lstUnseated_ =
        named(new UnseatedList(box), QStringLiteral("lst_unseated"), QStringLiteral("Not seated"));
    // The buddy makes the label's mnemonic move focus to the unseated list.
    label->setBuddy(lstUnseated_);
    v->addWidget(label);
    v->addWidget(lstUnseated_, 1);
    ckUnreplied_ = named(new QCheckBox(QStringLiteral("Seat guests who have not &replied"), box),
                         QStringLiteral("ck_include_unreplied"),
                         QStringLiteral("Seat guests who have not replied"));
    // No accessible name is given here; fillGuests sets the label's text on each refresh.
    lblLeftOut_ = named(new QLabel(box), QStringLiteral("lbl_left_out"), QString());
    lblLeftOut_->setWordWrap(true);
    v->addWidget(ckUnreplied_);
    v->addWidget(lblLeftOut_);
    return box;
}

QWidget* SeatingScreen::buildWishes() {
    auto* box = new QGroupBox(QStringLiteral("Wishes for the guest chosen"), this);
    auto* v = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    cboWishKind_ =
        named(new QComboBox(box), QStringLiteral("cbo_wish_kind"), QStringLiteral("Wish"));
    // Index 1 means Apart in addWish; any other index adds a Together wish.
    cboWishKind_->addItems(
        {QStringLiteral("Sit together with"), QStringLiteral("Keep apart from")});
    cboWishOther_ =
        named(new QComboBox(box), QStringLiteral("cbo_wish_other"), QStringLiteral("Other guest"));
    btnAddWish_ = makeButton(QStringLiteral("btn_add_wish"), QStringLiteral("Add &Wish"), box);
    row->addWidget(cboWishKind_);
    row->addWidget(cboWishOther_, 1);
    row->addWidget(btnAddWish_);
    v->addLayout(row);
    lstWishes_ =
        named(new QListWidget(box), QStringLiteral("lst_wishes"), QStringLiteral("Wishes"));
    v->addWidget(lstWishes_);
    btnRemoveWish_ =
        makeButton(QStringLiteral("btn_remove_wish"), QStringLiteral("Remove Wish"), box);
    v->addWidget(btnRemoveWish_);
    // The group row sits in the wishes box because fillWishes lists groups after the wishes in the
    // same list, and removeWishOrGroup relies on that order.
    v->addLayout(buildGroups(box));
    connect(btnAddWish_, &QPushButton::clicked, this, &SeatingScreen::addWish);
    connect(btnRemoveWish_, &QPushButton::clicked, this, &SeatingScreen::removeWishOrGroup);
    return box;
}

// Groups that should share tables (the bride's family): the guest chosen joins the group
// typed or picked, or leaves its group.
QLayout* SeatingScreen::buildGroups(QWidget* box) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Gr&oup"), box);
    cboGroup_ = named(new QComboBox(box), QStringLiteral("cbo_group"), QStringLiteral("Group"));
    // The box is editable so a new group can be typed. NoInsert keeps typed names out of the list,
    // which fillWishes rebuilds from plan_.groups; a name shows up there only once a guest has
    // joined it.
    cboGroup_->setEditable(true);
    cboGroup_->setInsertPolicy(QComboBox::NoInsert);
    cboGroup_->setToolTip(QStringLiteral("Guests of one group are seated at as few tables as "
                                         "they fill; type a new group's name or pick one"));
    label->setBuddy(cboGroup_);
    btnJoinGroup_ =
        makeButton(QStringLiteral("btn_join_group"), QStringLiteral("&Join Group"), box);
    btnLeaveGroup_ =
        makeButton(QStringLiteral("btn_leave_group"), QStringLiteral("Lea&ve Group"), box);
    row->addWidget(label);
    row->addWidget(cboGroup_, 1);
    row->addWidget(btnJoinGroup_);
    row->addWidget(btnLeaveGroup_);
    // Both buttons share joinGroup; leaving passes an empty group name.
    connect(btnJoinGroup_, &QPushButton::clicked, this, [this] { joinGroup(true); });
    connect(btnLeaveGroup_, &QPushButton::clicked, this, [this] { joinGroup(false); });
    return row;
}

QWidget* SeatingScreen::buildCommands() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    auto* label = new QLabel(QStringLiteral("To &look at"), box);
    lstIssues_ =
        named(new QListWidget(box), QStringLiteral("lst_issues"), QStringLiteral("To look at"));
    // The height cap keeps the issue list from taking height away from the plan.
    lstIssues_->setMaximumHeight(110);
    label->setBuddy(lstIssues_);
    v->addWidget(label);
    v->addWidget(lstIssues_);
    auto* row = new QHBoxLayout;
    btnSeatAuto_ =
        makeButton(QStringLiteral("btn_seat_auto"), QStringLiteral("Seat &Automatically"), box);
    btnSeatAfresh_ =
        makeButton(QStringLiteral("btn_seat_afresh"), QStringLiteral("Seat Everyone Afresh"), box);
    cboPrint_ = named(new QComboBox(box), QStringLiteral("cbo_print"), QStringLiteral("Printout"));
    // The order must match SeatingPrintout, since print casts the current index to it.
    cboPrint_->addItems({QStringLiteral("Seating Chart"), QStringLiteral("Escort List"),
                         QStringLiteral("Table Cards")});
    cboChartPaper_ =
        named(new QComboBox(box), QStringLiteral("cbo_chart_paper"), QStringLiteral("Chart paper"));
    // The order must match ChartPaper: the handler below casts the index, and refresh sets the
    // index from int(plan_.chartPaper).
    cboChartPaper_->addItems({QStringLiteral("Letter"), QStringLiteral("Tabloid (11 x 17 in)"),
                              QStringLiteral("Poster (18 x 24 in)"),
                              QStringLiteral("Tabloid, tiled on Letter sheets"),
                              QStringLiteral("Poster, tiled on Letter sheets")});
    btnPrint_ = makeButton(QStringLiteral("btn_print"), QStringLiteral("&Print..."), box);
    btnClose_ = makeButton(QStringLiteral("btn_close"), QStringLiteral("&Close"), box);
    btnTour_ =
        makeButton(QStringLiteral("btn_seating_tour"), QStringLiteral("Show &Me Around"), box);
    btnTour_->setToolTip(QStringLiteral("A short tour of this screen"));
    tour_ = new SeatingTour(this);
    for (QWidget* w : std::initializer_list<QWidget*>{btnSeatAuto_, btnSeatAfresh_, cboPrint_,
                                                      cboChartPaper_, btnPrint_})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(btnTour_);
    row->addWidget(btnClose_);
    v->addLayout(row);
    // Seat Automatically passes afresh false, so seatAutomatically keeps the present seats; Seat
    // Everyone Afresh passes true.
    connect(btnSeatAuto_, &QPushButton::clicked, this, [this] { seatAutomatically(false); });
    connect(btnSeatAfresh_, &QPushButton::clicked, this, [this] { seatAutomatically(true); });
    // filling_ stops refresh's setCurrentIndex from writing the same value back into the plan; i
    // is -1 when the box has no current item.
    connect(cboChartPaper_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!filling_ && i >= 0)
            plan_.chartPaper = ChartPaper(i);
    });
    connect(btnPrint_, &QPushButton::clicked, this, &SeatingScreen::print);
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(btnTour_, &QPushButton::clicked, tour_, &SeatingTour::start);
    return box;
}
