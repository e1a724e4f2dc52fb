#pragma once

#include "guests/guest_csv.h"

#include <QAbstractTableModel>

// The rows of an import plan as the preview table shows them: one line per guest with
// its problems and changes beside the name. Cells are made as the table asks for them,
// so a file of any length previews at once.
class GuestImportPreview : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kLine, kName, kProblems, kStreet, kCity, kTelephone, kStatus, kTable, kCount };

    explicit GuestImportPreview(QObject* parent) : QAbstractTableModel(parent) {}

    // Shows the plan's rows; the plan must outlive its showing.
    void show(const GuestImportPlan* plan);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString cell(const GuestImportRow& row, int column) const;
    const GuestImportPlan* plan_ = nullptr;
};
