/*
 * A list of unseated guests that swaps guest numbers with the seating plan through PlanCanvas's
 * MIME type. A drag carries the guest number of the first dragged item, taken from Qt::UserRole,
 * as decimal text. A drop from any other source is decoded by draggedGuest and passed to the
 * unseat callback set by the owner.
 */
#include "screens/seating/unseated_list.h"

#include "screens/seating/plan_canvas.h"

#include <QDragEnterEvent>
#include <QMimeData>

UnseatedList::UnseatedList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QStringList UnseatedList::mimeTypes() const {
    return {PlanCanvas::mimeType()};
}

// Only the first item is sent: an item holding guest 12 gives the bytes "12".
QMimeData* UnseatedList::mimeData(const QList<QListWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(PlanCanvas::mimeType(),
                  QByteArray::number(items.front()->data(Qt::UserRole).toInt()));
    return data;
}

void UnseatedList::dragEnterEvent(QDragEnterEvent* event) {
    // Drags that start from this list are refused, so the list cannot reorder itself and a guest
    // cannot be unseated twice.
    if (event->source() != this && draggedGuest(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void UnseatedList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this && draggedGuest(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void UnseatedList::dropEvent(QDropEvent* event) {
    const int guest = draggedGuest(event->mimeData());
    // A result of zero counts as no guest, and the drop is left unaccepted.
    if (!guest || event->source() == this)
        return;
    // The drop is reported as a copy rather than the default move, and the change to the seating
    // is left to the unseat callback.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // With no callback set, the drop is still accepted but nothing changes.
    if (unseat_)
        unseat_(guest);
}
