/*
 * Draws a seating plan as a grid of table cells with the seated guests' names inside, and lets
 * names be dragged between tables. show stores the plan, roster and guest list and then lays them
 * out. layOut turns table indices into cell rectangles and name slots, and it runs again on every
 * resize. A press reports the guest under it through picked_. A drag carries the guest number
 * under the canvas's own MIME type, and a drop on a table passes the guest and table to seat_.
 */
#include "screens/seating/plan_canvas.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

namespace {
// Each table gets a square cell of this many pixels; kPad is the gap inside the cell and
// kNameLines the most names listed per table.
constexpr int kCell = 230;
constexpr int kPad = 12;
constexpr int kNameLines = 9;
} // namespace

QString PlanCanvas::mimeType() {
    return QStringLiteral("application/x-orvella-guest");
}

// 0 means no guest: missing data, another format, or text that toInt cannot read all give 0, so a
// guest numbered 0 can never be dragged.
int draggedGuest(const QMimeData* data) {
    if (!data || !data->hasFormat(PlanCanvas::mimeType()))
        return 0;
    return QString::fromLatin1(data->data(PlanCanvas::mimeType())).toInt();
}

PlanCanvas::PlanCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plan_canvas"));
    setAccessibleName(QStringLiteral("Table plan"));
    setAcceptDrops(true);
    setMinimumSize(kCell * 2, kCell);
}

// Only the pointers are kept, so they must stay valid until the next call to show.
void PlanCanvas::show(const SeatingPlan* plan, const SeatingRoster* roster,
                      const GuestList* guests) {
    plan_ = plan;
    roster_ = roster;
    guests_ = guests;
    layOut();
    update();
}

QSize PlanCanvas::sizeHint() const {
    return {kCell * 4, kCell * 3};
}

void PlanCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void PlanCanvas::layOut() {
    tables_.clear();
    lines_.clear();
    if (!plan_ || !roster_)
        return;
    // For example, a width of 700 gives 3 columns, so table 4 sits at column 1, row 1, as the
    // rectangle at 242,242 of size 206 by 206.
    const int columns = std::max(1, width() / kCell);
    for (std::size_t t = 0; t < plan_->tables.size(); ++t) {
        const int c = int(t) % columns, r = int(t) / columns;
        tables_.push_back(
            QRect(c * kCell + kPad, r * kCell + kPad, kCell - 2 * kPad, kCell - 2 * kPad));
    }
    const int lineHeight = fontMetrics().height();
    std::vector<int> used(tables_.size(), 0);
    for (const SeatingParty& p : roster_->parties) {
        if (p.table < 0 || p.table >= int(tables_.size()))
            continue;
        const QRect box = tables_[std::size_t(p.table)];
        // Parties past the ninth at a table are counted but get no line, so they cannot be picked
        // or dragged from here.
        const int n = used[std::size_t(p.table)]++;
        if (n >= kNameLines)
            continue;
        // The first name slot sits below the title and count lines plus 10 pixels, inset 24 pixels
        // on each side.
        lines_.push_back({QRect(box.left() + 24, box.top() + 2 * lineHeight + 10 + n * lineHeight,
                                box.width() - 48, lineHeight),
                          p.guest});
    }
    // The row count is rounded up; for example, 7 tables in 3 columns need 3 rows and a minimum
    // height of 690.
    const int rows = (int(plan_->tables.size()) + columns - 1) / columns;
    setMinimumHeight(std::max(kCell, rows * kCell));
}

int PlanCanvas::tableAt(QPoint at) const {
    for (std::size_t t = 0; t < tables_.size(); ++t)
        if (tables_[t].contains(at))
            return int(t);
    return -1;
}

int PlanCanvas::guestAt(QPoint at) const {
    for (const Line& l : lines_)
        if (l.rect.contains(at))
            return l.guest;
    return 0;
}

QRect PlanCanvas::tableRect(int table) const {
    return table >= 0 && table < int(tables_.size()) ? tables_[std::size_t(table)] : QRect();
}

void PlanCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    if (!plan_ || !roster_ || !guests_)
        return;
    const int lineHeight = fontMetrics().height();
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        const SeatingTable& table = plan_->tables[t];
        const QRect box = tables_[t];
        const int people = roster_->peopleAt(int(t));
        // A table with more people than seats gets a thick red outline and a people-against-seats
        // caption instead of a free-seat count.
        const bool overFull = people > table.seats;
        painter.setPen(
            QPen(overFull ? QColor(200, 30, 30) : palette().text().color(), overFull ? 3 : 1));
        painter.setBrush(table.head ? QColor(250, 244, 228) : palette().window().color());
        if (table.shape == TableShape::Round)
            painter.drawEllipse(box);
        else
            painter.drawRoundedRect(box.adjusted(0, 20, 0, -20), 6, 6);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(palette().text().color());
        painter.drawText(QRect(box.left(), box.top() + 6, box.width(), lineHeight),
                         Qt::AlignHCenter, table.title());
        painter.setFont(font());
        painter.drawText(
            QRect(box.left(), box.top() + 6 + lineHeight, box.width(), lineHeight),
            Qt::AlignHCenter,
            overFull ? QStringLiteral("%1 people, %2 seats").arg(people).arg(table.seats)
                     : QStringLiteral("%1 free of %2").arg(table.seats - people).arg(table.seats));
    }
    for (const Line& l : lines_) {
        const QString name = seatingGuestKey(guests_->guest(l.guest));
        painter.drawText(l.rect, Qt::AlignHCenter | Qt::AlignVCenter,
                         fontMetrics().elidedText(name, Qt::ElideRight, l.rect.width()));
    }
}

void PlanCanvas::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position().toPoint();
    pressGuest_ = guestAt(pressAt_);
    // The pick is reported on press, before any drag starts.
    if (pressGuest_ && picked_)
        picked_(pressGuest_);
}

void PlanCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!pressGuest_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressAt_).manhattanLength() <
            QApplication::startDragDistance())
        return;
    auto* data = new QMimeData;
    data->setData(mimeType(), QByteArray::number(pressGuest_));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The guest is cleared before exec so the rest of this press cannot start a second drag.
    pressGuest_ = 0;
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

void PlanCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // Entry accepts any guest payload, and dragMoveEvent then narrows it to points over a table.
    if (draggedGuest(event->mimeData()))
        event->acceptProposedAction();
}

void PlanCanvas::dragMoveEvent(QDragMoveEvent* event) {
    if (draggedGuest(event->mimeData()) && tableAt(event->position().toPoint()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlanCanvas::dropEvent(QDropEvent* event) {
    const int guest = draggedGuest(event->mimeData());
    const int table = tableAt(event->position().toPoint());
    // Drops without a guest or on a gap between tables are left unaccepted.
    if (!guest || table < 0)
        return;
    // A copy, so that the unseated list a guest came from does not remove a row of its
    // own: the lists are filled afresh from the guest list after every seating.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (seat_)
        seat_(guest, table);
}
