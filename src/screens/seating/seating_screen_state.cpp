// The seating screen's handlers and how it shows the plan: every control follows its
// state (changes, not only clicks), so the keyboard and assistive technology work it.
#include "platform/printer.h"
#include "platform/ui.h"
#include "screens/seating/plan_canvas.h"
#include "screens/seating/seating_screen.h"
#include "screens/seating/unseated_list.h"
#include "seating/seating_rules.h"
#include "state/data_module.h"
#include "state/seating/seating_export.h"
#include "state/seating/seating_procedures.h"
#include "state/seating/seating_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

// Each table control writes into plan_ and then calls refresh. Because fillTables restores the
// current row only by position, each handler selects the row it wants again afterwards.
void SeatingScreen::connectTables() {
    connect(lstTables_, &QListWidget::currentRowChanged, this, [this] { showTable(); });
    connect(btnAddTable_, &QPushButton::clicked, this, [this] {
        // A new table copies the last table's seat count, or gets 8 when it is the first. addTable
        // returns its index, which is then selected so the edit controls show the new table.
        const int seats = plan_.tables.empty() ? 8 : plan_.tables.back().seats;
        const int index = plan_.addTable(seats);
        refresh();
        lstTables_->setCurrentRow(index);
    });
    connect(btnDeleteTable_, &QPushButton::clicked, this, [this] {
        const int t = currentTable();
        if (t < 0)
            return;
        // The table is removed by its number, not its index, and the data module is passed along
        // too. After refresh, fillTables keeps the same row index, clamped to the last row.
        Seating_RemoveTable(dm_, plan_, plan_.tables[std::size_t(t)].number);
        refresh();
    });
    // Example: with three tables and row 2 chosen, Down gives to = 3, which is not below the size,
    // so nothing happens; Up moves the table to 1 and selects row 1.
    const auto move = [this](int step) {
        const int t = currentTable();
        const int to = t + step;
        if (t < 0 || to < 0 || to >= int(plan_.tables.size()))
            return;
        plan_.moveTable(t, step);
        // The guests' table fields name numbers, which stay; only the order changes.
        refresh();
        lstTables_->setCurrentRow(to);
    };
    connect(btnUp_, &QPushButton::clicked, this, [move] { move(-1); });
    connect(btnDown_, &QPushButton::clicked, this, [move] { move(+1); });
    // change gets the chosen SeatingTable by reference. The filling_ check stops showTable's own
    // setters from writing back, and the row is selected again after refresh. With textChanged,
    // every keystroke in the name causes a refresh.
    const auto edit = [this](auto change) {
        const int t = currentTable();
        if (filling_ || t < 0)
            return;
        change(plan_.tables[std::size_t(t)]);
        const int keep = t;
        refresh();
        lstTables_->setCurrentRow(keep);
    };
    connect(tbTableName_, &QLineEdit::textChanged, this,
            [edit](const QString& s) { edit([&s](SeatingTable& t) { t.name = s.trimmed(); }); });
    connect(spSeats_, &QSpinBox::valueChanged, this,
            [edit](int n) { edit([n](SeatingTable& t) { t.seats = n; }); });
    connect(cboShape_, &QComboBox::currentIndexChanged, this,
            [edit](int i) { edit([i](SeatingTable& t) { t.shape = TableShape(i); }); });
    connect(ckHead_, &QCheckBox::toggled, this,
            [edit](bool on) { edit([on](SeatingTable& t) { t.head = on; }); });
}

void SeatingScreen::connectGuests() {
    connect(cboGuest_, &QComboBox::currentIndexChanged, this, [this] { showGuest(); });
    // itemData holds a table index, or -1 for Not seated. A guest of 0 or less means no guest is
    // chosen.
    connect(cboTable_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || currentGuest() <= 0)
            return;
        seatGuest(currentGuest(), cboTable_->itemData(i).toInt());
    });
    connect(ckFixed_, &QCheckBox::toggled, this, [this](bool on) {
        const int guest = currentGuest();
        if (filling_ || guest <= 0)
            return;
        // The fix is stored under the guest's key as a table number, not an index. Example: a
        // guest at table number 5, which stands at index 2, gets setFixed(key, 5). Unchecking, or
        // checking while the guest has no table, stores 0.
        const QString key = seatingGuestKey(dm_.guests.guest(guest));
        const int table = plan_.tableIndexOf(dm_.guests.guest(guest).table_nr);
        plan_.setFixed(key, on && table >= 0 ? plan_.tables[std::size_t(table)].number : 0);
        refresh();
    });
    connect(ckUnreplied_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        plan_.includeUnreplied = on;
        refresh();
    });
    connect(lstUnseated_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (filling_ || !item)
            return;
        const int i = cboGuest_->findData(item->data(Qt::UserRole));
        if (i >= 0)
            cboGuest_->setCurrentIndex(i);
    });
}

int SeatingScreen::currentTable() const {
    const int row = lstTables_->currentRow();
    // Gives -1 when no row is chosen or when the row lies beyond the plan's tables.
    return row >= 0 && row < int(plan_.tables.size()) ? row : -1;
}

int SeatingScreen::currentGuest() const {
    // Gives 0 when no guest is chosen, since an invalid QVariant converts to 0; callers test for
    // <= 0.
    return cboGuest_->currentData().toInt();
}

void SeatingScreen::seatGuest(int guest, int table) {
    Seating_SetTable(dm_, plan_, guest, table);
    // A guest moved by hand away from the table it was fixed to is no longer fixed there.
    const QString key = seatingGuestKey(dm_.guests.guest(guest));
    // fixedTableOf gives a table number, and tableIndex turns it into an index so it can be
    // compared with table. The fix stays only when the guest lands on its own fixed table; a move
    // to another table, or unseating with -1, clears it.
    const int fixed = plan_.tableIndex(plan_.fixedTableOf(key));
    if (fixed >= 0 && fixed != table)
        plan_.setFixed(key, 0);
    refresh();
}

bool SeatingScreen::seatAutomatically(bool afresh) {
    // The keep flag is !afresh. refresh runs before the outcome is checked, so the screen shows
    // the plan whether or not seating succeeded.
    const SeatingOutcome out = Seating_SeatAutomatically(dm_, plan_, !afresh);
    refresh();
    if (!out.ok) {
        dm_.ui.message(QStringLiteral("No seating holds every rule:\r\n\r\n") +
                           out.conflicts.join(QStringLiteral("\r\n")),
                       QStringLiteral("SEATING PLAN"), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    // The notes are added after refresh because refresh clears lstIssues_; the next refresh drops
    // them. The plan is saved only on success.
    for (const QString& note : out.notes)
        lstIssues_->addItem(note);
    Seating_Save(dm_, plan_);
    return true;
}

bool SeatingScreen::aboutToClose() {
    // Saves the plan and always lets the close go ahead.
    Seating_Save(dm_, plan_);
    return true;
}

void SeatingScreen::addWish() {
    const int guest = currentGuest();
    const int other = cboWishOther_->currentData().toInt();
    // No wish is added when either side is unset, or between a guest and itself. Wishes are stored
    // by guest key, not guest number.
    if (guest <= 0 || other <= 0 || guest == other)
        return;
    plan_.addWish(cboWishKind_->currentIndex() == 1 ? WishKind::Apart : WishKind::Together,
                  seatingGuestKey(dm_.guests.guest(guest)),
                  seatingGuestKey(dm_.guests.guest(other)));
    refresh();
}

// lstWishes_ holds the wishes first, then the groups. Example: with 3 wishes and 2 groups, row 4
// removes groups[1], while row 5 or -1 changes nothing and skips the refresh.
void SeatingScreen::removeWishOrGroup() {
    const int row = lstWishes_->currentRow();
    const int wishes = int(plan_.wishes.size());
    if (row >= 0 && row < wishes)
        plan_.wishes.erase(plan_.wishes.begin() + row);
    else if (row >= wishes && row < wishes + int(plan_.groups.size()))
        plan_.groups.erase(plan_.groups.begin() + (row - wishes));
    else
        return;
    refresh();
}

void SeatingScreen::joinGroup(bool join) {
    const int guest = currentGuest();
    // Joining needs a name that is not blank; leaving passes an empty name to setGroup.
    if (guest <= 0 || (join && cboGroup_->currentText().trimmed().isEmpty()))
        return;
    plan_.setGroup(seatingGuestKey(dm_.guests.guest(guest)),
                   join ? cboGroup_->currentText() : QString());
    refresh();
}

void SeatingScreen::print() {
    // Does nothing when there is no printer or when printDialog returns false.
    if (!dm_.printer || !dm_.printer->printDialog())
        return;
    const ExportResult r = Seating_Print(dm_, plan_, SeatingPrintout(cboPrint_->currentIndex()));
    if (!r.ok)
        dm_.ui.message(QStringLiteral("The printout was not made: ") + r.error,
                       QStringLiteral("SEATING PLAN"), MsgIcon::Exclamation, MsgButtons::Ok);
}

// roster_ is recomputed first because the fill methods and checkSeating read it. filling_ is
// raised so the setters below do not fire handlers that write back, and it is restored to its
// earlier value in case the caller had already raised it.
void SeatingScreen::refresh() {
    roster_ = Seating_Roster(dm_, plan_);
    const bool wasFilling = filling_;
    filling_ = true;
    fillTables();
    fillGuests();
    fillWishes();
    ckUnreplied_->setChecked(plan_.includeUnreplied);
    cboChartPaper_->setCurrentIndex(int(plan_.chartPaper));
    lstIssues_->clear();
    for (const SeatingIssue& issue : checkSeating(plan_, roster_)) {
        auto* item = new QListWidgetItem(issue.text, lstIssues_);
        // Hard issues show in red; the others keep the default colour.
        if (issue.hard)
            item->setForeground(QColor(180, 20, 20));
    }
    filling_ = wasFilling;
    // The canvas gets pointers to members, which live as long as the screen.
    canvas_->show(&plan_, &roster_, &dm_.guests);
    showTable();
    showGuest();
}

void SeatingScreen::fillTables() {
    const int keep = lstTables_->currentRow();
    lstTables_->clear();
    for (std::size_t t = 0; t < plan_.tables.size(); ++t) {
        const SeatingTable& table = plan_.tables[t];
        lstTables_->addItem(
            QStringLiteral("%1%2: %3 of %4 seats")
                .arg(table.title(), table.head ? QStringLiteral(" (head)") : QString())
                .arg(roster_.peopleAt(int(t)))
                .arg(table.seats));
    }
    // The row is kept by position. Example: row 3 chosen and only 3 tables left gives row 2. With
    // no tables, count - 1 is -1, which clears the selection.
    lstTables_->setCurrentRow(std::min(keep, lstTables_->count() - 1));
}

void SeatingScreen::fillGuests() {
    const int keepGuest = currentGuest();
    const int keepOther = cboWishOther_->currentData().toInt();
    cboGuest_->clear();
    cboWishOther_->clear();
    lstUnseated_->clear();
    for (const SeatingParty& p : roster_.parties) {
        const QString name = seatingGuestKey(dm_.guests.guest(p.guest));
        const QString shown =
            p.people > 1 ? QStringLiteral("%1 (%2)").arg(name).arg(p.people) : name;
        cboGuest_->addItem(shown, p.guest);
        cboWishOther_->addItem(shown, p.guest);
        // Only parties without a table go into the unseated list, with the guest number in
        // UserRole, which the selection handler reads.
        if (p.table < 0) {
            auto* item = new QListWidgetItem(shown, lstUnseated_);
            item->setData(Qt::UserRole, p.guest);
        }
    }
    // The guest is chosen again by number; if it is gone, findData gives -1 and max picks the
    // first entry.
    cboGuest_->setCurrentIndex(std::max(0, cboGuest_->findData(keepGuest)));
    cboWishOther_->setCurrentIndex(std::max(0, cboWishOther_->findData(keepOther)));
    cboTable_->clear();
    // The Not seated entry carries -1, so showGuest finds it for an unseated guest and the table
    // handler passes -1 to seatGuest; the other entries carry table indices.
    cboTable_->addItem(QStringLiteral("Not seated"), -1);
    for (std::size_t t = 0; t < plan_.tables.size(); ++t)
        cboTable_->addItem(plan_.tables[t].title(), int(t));
    const int unreplied = int(roster_.unreplied.size());
    // Example: 2 declined, 3 unreplied and includeUnreplied off gives "2 declined; 3 not replied
    // yet, left out."
    lblLeftOut_->setText(QStringLiteral("%1 declined; %2 not replied yet%3.")
                             .arg(roster_.declined.size())
                             .arg(unreplied)
                             .arg(plan_.includeUnreplied || unreplied == 0
                                      ? QString()
                                      : QStringLiteral(", left out")));
}

void SeatingScreen::fillWishes() {
    lstWishes_->clear();
    for (const SeatingWish& w : plan_.wishes)
        lstWishes_->addItem(w.kind == WishKind::Apart
                                ? QStringLiteral("%1 apart from %2").arg(w.first, w.second)
                                : QStringLiteral("%1 with %2").arg(w.first, w.second));
    // Groups follow the wishes, with their members; Remove takes a whole group away.
    const QString typed = cboGroup_->currentText();
    cboGroup_->clear();
    for (const SeatingGroup& g : plan_.groups) {
        lstWishes_->addItem(QStringLiteral("Group %1: %2").arg(g.name, g.members.join(u", ")));
        cboGroup_->addItem(g.name);
    }
    cboGroup_->setEditText(typed);
}

void SeatingScreen::showTable() {
    const int t = currentTable();
    // Shown from inside a refresh too: the guard is given back as it was found.
    const bool wasFilling = filling_;
    filling_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{tbTableName_, spSeats_, cboShape_, ckHead_,
                                                      btnDeleteTable_, btnUp_, btnDown_})
        w->setEnabled(t >= 0);
    if (t >= 0) {
        const SeatingTable& table = plan_.tables[std::size_t(t)];
        // The trimmed text is compared with the stored name, which is trimmed too, so a space just
        // typed is not undone by setText, which would also move the caret.
        if (tbTableName_->text().trimmed() != table.name)
            tbTableName_->setText(table.name);
        spSeats_->setValue(table.seats);
        cboShape_->setCurrentIndex(int(table.shape));
        ckHead_->setChecked(table.head);
    }
    filling_ = wasFilling;
}

void SeatingScreen::showGuest() {
    const int guest = currentGuest();
    const bool wasFilling = filling_;
    filling_ = true;
    // partyOfGuest gives -1 for a guest in no party; table is then -1 and the Not seated entry is
    // chosen.
    const int party = roster_.partyOfGuest(guest);
    const int table = party >= 0 ? roster_.parties[std::size_t(party)].table : -1;
    cboTable_->setCurrentIndex(std::max(0, cboTable_->findData(table)));
    ckFixed_->setEnabled(table >= 0);
    // A fixed value of 0 or more means the party has a fixed table.
    ckFixed_->setChecked(party >= 0 && roster_.parties[std::size_t(party)].fixed >= 0);
    cboTable_->setEnabled(guest > 0);
    const QString group =
        guest > 0 ? plan_.groupOf(seatingGuestKey(dm_.guests.guest(guest))) : QString();
    cboGroup_->setEditText(group);
    btnJoinGroup_->setEnabled(guest > 0);
    // Leave Group is enabled only while the chosen guest belongs to a group.
    btnLeaveGroup_->setEnabled(!group.isEmpty());
    filling_ = wasFilling;
}
