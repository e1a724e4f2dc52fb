#pragma once

#include "seating/seating_plan.h"
#include "seating/seating_roster.h"

#include <functional>
#include <QRect>
#include <QWidget>
#include <vector>

// The table plan drawn: each table as a circle or a long table with its title, its
// people against its seats and the guests at it; over-full tables in red. Guests are
// dragged from table to table, to and from the unseated list; every drop goes through
// the seat callback, so the keyboard path and the mouse path change the same data.
class PlanCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PlanCanvas(QWidget* parent = nullptr);

    // What the canvas shows; the plan and the roster must outlive the next call.
    void show(const SeatingPlan* plan, const SeatingRoster* roster, const GuestList* guests);
    // Seats a guest (its number) at a table (index; -1 unseats).
    void setSeat(std::function<void(int guest, int table)> seat) { seat_ = std::move(seat); }
    // A guest was clicked: the screen selects it in its keyboard controls.
    void setPicked(std::function<void(int guest)> picked) { picked_ = std::move(picked); }

    // Where each table is drawn and where each guest's line is, for drops and tests.
    int tableAt(QPoint at) const;
    int guestAt(QPoint at) const;
    QRect tableRect(int table) const;

    QSize sizeHint() const override;

    // The drag's data: a guest number.
    static QString mimeType();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layOut();
    struct Line {
        QRect rect;
        int guest;
    };
    const SeatingPlan* plan_ = nullptr;
    const SeatingRoster* roster_ = nullptr;
    const GuestList* guests_ = nullptr;
    std::vector<QRect> tables_;
    std::vector<Line> lines_;
    std::function<void(int, int)> seat_;
    std::function<void(int)> picked_;
    QPoint pressAt_;
    int pressGuest_ = 0;
};

// Reads a dragged guest number; 0 when the data holds none.
int draggedGuest(const class QMimeData* data);
