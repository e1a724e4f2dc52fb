/*
 * Builds the import dialog from an already parsed CSV table and keeps an import plan in step with
 * the user's choices. There is one combo box per header column, choosing the guest field that
 * column is taken as, plus an add-or-replace choice. Changing any column choice or the mode calls
 * replan. replan maps the boxes to GuestColumn values, asks planGuestImport for a plan within the
 * room GuestImport_Room reports for the mode, and hands plan_ to the preview model and the
 * summary. The preview model only points at plan_, so it is detached before plan_ is replaced.
 * Import applies plan_ and closes the dialog only when GuestImport_Apply succeeds.
 */
#include "screens/guests/guest_import_dialog.h"
#include "platform/help_file.h"
#include "screens/common/help_window.h"

#include "platform/ui.h"
#include "screens/common/button_widget.h"
#include "screens/guests/guest_import_preview.h"
#include "state/data_module.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// What is wrong with a row shows beside its name, where no scrolling hides it.
constexpr int kProblemsWidth = 320;

// A header shorter than the row, or an empty header cell, falls back to a 1-based caption: index 2
// with no header text gives "Column 3".
QString columnLabel(const QStringList& header, int i) {
    const QString h = i < header.size() ? header[i] : QString();
    return h.isEmpty() ? QStringLiteral("Column %1").arg(i + 1) : h;
}

} // namespace

namespace {
// "1 row", "2 rows": a count with its noun, singular for one.
QString countOf(qsizetype n, const QString& one, const QString& many) {
    // Zero takes the plural noun, so countOf(0, "row", "rows") gives "0 rows".
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}
} // namespace

// The order of steps matters: the preview table, the summary label and the Import button must all
// exist before the final replan() fills them.
GuestImportDialog::GuestImportDialog(DataModule& dm, CsvTable table, const QString& fileName,
                                     QWidget* parent)
    : QDialog(parent), dm_(dm), table_(std::move(table)) {
    setObjectName(QStringLiteral("frm_import_guests"));
    HelpWindow::setHelpContext(this, HelpContext::GuestImport);
    setWindowTitle(QStringLiteral("Import Guests"));
    auto* root = new QVBoxLayout(this);

    // Only the file's own name is shown, without its folder, followed by the row count, the
    // delimiter and the encoding.
    auto* source = new QLabel(
        QStringLiteral("%1: %2, %3-separated, %4.")
            .arg(QFileInfo(fileName).fileName(),
                 countOf(table_.rows.size(), QStringLiteral("row"), QStringLiteral("rows")),
                 table_.delimiterName(), table_.encoding),
        this);
    source->setObjectName(QStringLiteral("lbl_import_source"));
    root->addWidget(source);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(makeColumnChoices(), 1);
    left->addWidget(makeModeChoice());
    top->addLayout(left, 2);
    top->addWidget(makePreviewTable(), 5);
    root->addLayout(top, 1);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lbl_import_summary"));
    summary_->setWordWrap(true);
    root->addWidget(summary_);
    root->addLayout(makeButtons());

    resize(1100, 600);
    // The first plan uses the suggested columns and the Add mode, and decides whether Import
    // starts enabled.
    replan();
}

QWidget* GuestImportDialog::makeColumnChoices() {
    auto* columns = new QGroupBox(QStringLiteral("Take each column of the file as"), this);
    auto* columnsLayout = new QVBoxLayout(columns);
    auto* scroll = new QScrollArea(columns);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* form = new QWidget(scroll);
    auto* formLayout = new QFormLayout(form);
    // suggestGuestColumns gives one field per header column, and the loop below reads it by column
    // index.
    const std::vector<GuestColumn> suggested = suggestGuestColumns(table_.header);
    QStringList names;
    for (GuestColumn c : choices_)
        names.push_back(guestColumnCaption(c));
    auto* captions = new QStringListModel(names, this);
    for (int i = 0; i < int(table_.header.size()); ++i) {
        auto* box = new QComboBox(form);
        box->setObjectName(QStringLiteral("cbo_import_column_%1").arg(i));
        box->setModel(captions); // one list for every column: a wide file opens quickly
        const auto at = std::find(choices_.begin(), choices_.end(), suggested[std::size_t(i)]);
        // The suggestion is selected before the box is connected, so building the boxes never
        // calls replan while the preview and summary are still missing.
        box->setCurrentIndex(int(at - choices_.begin()));
        auto* label = new QLabel(columnLabel(table_.header, i), form);
        label->setBuddy(box);
        box->setAccessibleName(QStringLiteral("Column ") + columnLabel(table_.header, i));
        formLayout->addRow(label, box);
        columnBoxes_.push_back(box);
        connect(box, &QComboBox::currentIndexChanged, this, &GuestImportDialog::replan);
    }
    scroll->setWidget(form);
    columnsLayout->addWidget(scroll);
    return columns;
}

QWidget* GuestImportDialog::makeModeChoice() {
    auto* modeBox = new QGroupBox(QStringLiteral("The guests of the file"), this);
    auto* modeLayout = new QHBoxLayout(modeBox);
    // A lone sample guest is not counted: the import takes its place.
    const int existing = kGuestAddLimit - GuestImport_Room(dm_, GuestImportMode::Add);
    optAdd_ = new QRadioButton(
        existing == 0   ? QStringLiteral("&Add to the list")
        : existing == 1 ? QStringLiteral("&Add to the 1 guest on the list")
                        : QStringLiteral("&Add to the %1 guests on the list").arg(existing),
        modeBox);
    optAdd_->setObjectName(QStringLiteral("opt_import_add"));
    optReplace_ = new QRadioButton(QStringLiteral("&Replace the guests on the list"), modeBox);
    optReplace_->setObjectName(QStringLiteral("opt_import_replace"));
    // Add is checked before the connection below, so this initial check does not replan.
    optAdd_->setChecked(true);
    modeLayout->addWidget(optAdd_);
    modeLayout->addWidget(optReplace_);
    // The two buttons share a parent and exclude each other, so either change toggles optAdd_, and
    // one connection replans for both.
    connect(optAdd_, &QRadioButton::toggled, this, &GuestImportDialog::replan);
    return modeBox;
}

QWidget* GuestImportDialog::makePreviewTable() {
    preview_ = new QTableView(this);
    preview_->setObjectName(QStringLiteral("tbl_import_preview"));
    preview_->setAccessibleName(QStringLiteral("Preview of the guests"));
    previewRows_ = new GuestImportPreview(preview_);
    preview_->setModel(previewRows_);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview_->verticalHeader()->hide();
    preview_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    preview_->horizontalHeader()->setStretchLastSection(true);
    return preview_;
}

QLayout* GuestImportDialog::makeButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnImport_ = makeButton(QStringLiteral("btn_import_ok"), QStringLiteral("&Import"), this);
    auto* cancel = makeButton(QStringLiteral("btn_import_cancel"), QStringLiteral("Cancel"), this);
    buttons->addWidget(btnImport_);
    buttons->addWidget(cancel);
    connect(btnImport_, &QPushButton::clicked, this, [this] {
        if (import())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

GuestImportMode GuestImportDialog::mode() const {
    return optReplace_->isChecked() ? GuestImportMode::Replace : GuestImportMode::Add;
}

// Selecting a different index emits currentIndexChanged and so replans. at() rejects a column
// number past the boxes.
void GuestImportDialog::setColumn(int column, GuestColumn field) {
    const auto at = std::find(choices_.begin(), choices_.end(), field);
    columnBoxes_.at(std::size_t(column))->setCurrentIndex(int(at - choices_.begin()));
}

// Checking one button unchecks the other. Either way optAdd_ toggles, which replans.
void GuestImportDialog::setMode(GuestImportMode mode) {
    (mode == GuestImportMode::Replace ? optReplace_ : optAdd_)->setChecked(true);
}

// A box with no current item (index -1) counts as the first choice. The room depends on mode(), so
// switching between add and replace can change the plan as well as the summary.
void GuestImportDialog::replan() {
    std::vector<GuestColumn> mapping;
    for (QComboBox* box : columnBoxes_)
        mapping.push_back(choices_[std::size_t(std::max(0, box->currentIndex()))]);
    GuestImportPlan plan = planGuestImport(table_, mapping, GuestImport_Room(dm_, mode()));
    previewRows_->show(nullptr); // the table lets go of the rows before they change
    // The move happens only while the model holds no pointer, and showPreview then points it at
    // the new plan.
    plan_ = std::move(plan);
    showPreview();
}

// The summary takes the first case that holds: column mapping problems, then an empty file, then
// rows with problems, and then the add or replace text. For example, 3 problem rows out of 10 read
// "3 of 10 rows have problems (shown in red)...".
void GuestImportDialog::showPreview() {
    previewRows_->show(&plan_);
    // Widths from the first rows only: a long file opens as fast as a short one.
    preview_->resizeColumnsToContents();
    // Resizing to contents can make the problems column very wide, so it is capped at
    // kProblemsWidth. Its tooltip still carries the full text.
    if (preview_->columnWidth(GuestImportPreview::kProblems) > kProblemsWidth)
        preview_->setColumnWidth(GuestImportPreview::kProblems, kProblemsWidth);

    const int count = int(plan_.rows.size());
    QString text;
    if (!plan_.mappingProblems.isEmpty()) {
        text = plan_.mappingProblems.join(u' ');
    } else if (count == 0) {
        text = QStringLiteral("The file holds no guests.");
    } else if (plan_.rowsWithProblems > 0) {
        text =
            QStringLiteral("%1 of %2 %3 problems (shown in red). Nothing is imported "
                           "until every row can be: correct the file, or the columns above.")
                .arg(plan_.rowsWithProblems)
                .arg(countOf(count, QStringLiteral("row"), QStringLiteral("rows")),
                     plan_.rowsWithProblems == 1 ? QStringLiteral("has") : QStringLiteral("have"));
    } else if (mode() == GuestImportMode::Add) {
        text = count == 1 ? QStringLiteral("1 guest will be added to the list.")
                          : QStringLiteral("%1 guests will be added to the list.").arg(count);
    } else {
        // With one guest listed and a file of 4, the text reads "The guest on the list will be
        // replaced by the 4 of the file."
        const int now = dm_.guests.guest_count();
        text = QStringLiteral("The %1 on the list will be replaced by the %2 of the file.")
                   .arg(now == 1 ? QStringLiteral("guest") : QStringLiteral("%1 guests").arg(now),
                        count == 1 ? QStringLiteral("guest") : QString::number(count));
    }
    summary_->setText(text);
    // A plan with nothing to import keeps Import disabled, even when it reports no problems.
    btnImport_->setEnabled(plan_.canImport() && count > 0);
}

// On failure the error is shown and false keeps the dialog open, so the user can change the
// columns or the mode and try again.
bool GuestImportDialog::import() {
    QString error;
    if (GuestImport_Apply(dm_, plan_, mode(), &error))
        return true;
    dm_.ui.message(error, QStringLiteral("IMPORT GUESTS"), MsgIcon::Exclamation);
    return false;
}
