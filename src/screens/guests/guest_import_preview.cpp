/*
 * Table model over a GuestImportPlan that it reads but does not own. show() sets the pointer, and
 * with no plan every view sees zero rows. Cells are built only when a view asks for them: as
 * display text, as a tooltip for the problems column, and as a red background for rows that have
 * problems.
 */
#include "screens/guests/guest_import_preview.h"

#include <QColor>

namespace {
// Indexed by GuestRecord::status 0 to 3. Any other status is shown as its number.
const char* const kStatusNames[] = {"Under Consideration", "Invited", "Announcement Only",
                                    "Reception Only"};
// Indexed by the Column enum, so its eight entries must stay in the enum's order and match kCount.
const char* const kHeaders[] = {
    "Line",   "Name", "Problems and changes", "Street", "City, State Zip", "Telephone",
    "Status", "Table"};
} // namespace

// Wrapping the pointer change in a model reset makes views drop their rows, so no view reads a
// plan that is being replaced.
void GuestImportPreview::show(const GuestImportPlan* plan) {
    beginResetModel();
    plan_ = plan;
    endResetModel();
}

int GuestImportPreview::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !plan_ ? 0 : int(plan_->rows.size());
}

int GuestImportPreview::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCount;
}

QString GuestImportPreview::cell(const GuestImportRow& row, int column) const {
    const GuestRecord& g = row.guest;
    switch (column) {
    case kLine:
        return QString::number(row.line);
    case kName:
        return g.full_name.trimmed();
    case kProblems:
        // Problems come first, then notes, all on one line separated by "; ".
        return (row.problems + row.notes).join(QStringLiteral("; "));
    case kStreet:
        // A second street line is appended after a comma only when it is present.
        return g.address2.isEmpty() ? g.address1 : g.address1 + QStringLiteral(", ") + g.address2;
    case kCity:
        return g.city_state_zip;
    case kTelephone:
        return g.telephone;
    case kStatus:
        return g.status >= 0 && g.status <= 3 ? QString::fromLatin1(kStatusNames[g.status])
                                              : QString::number(g.status);
    case kTable:
        return g.table_nr;
    default:
        return {};
    }
}

QVariant GuestImportPreview::data(const QModelIndex& index, int role) const {
    // A row index beyond the plan yields no data, instead of indexing past rows.
    if (!plan_ || !index.isValid() || index.row() >= int(plan_->rows.size()))
        return {};
    const GuestImportRow& row = plan_->rows[std::size_t(index.row())];
    // The problems column repeats its text as a tooltip, because the dialog may narrow that
    // column.
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && index.column() == kProblems))
        return cell(row, index.column());
    // Only problems tint a row. A row that has notes but no problems keeps its normal background.
    if (role == Qt::BackgroundRole && !row.problems.isEmpty())
        return QColor(255, 220, 220);
    return {};
}

QVariant GuestImportPreview::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kCount)
        return QString::fromLatin1(kHeaders[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}
