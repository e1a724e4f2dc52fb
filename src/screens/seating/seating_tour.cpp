/*
 * Runs a short balloon tour over the seating screen, separate from the guided tour that TourDriver
 * runs. steps() holds the fixed, ordered list of steps, and current_ is the index of the step on
 * show, or -1 while no tour runs. start() sets the index to the first step, next() moves it on,
 * and end() resets it and emits ended(). Each time, show() first removes the previous balloon
 * through drop() and then builds a TourBalloon for the current step. That balloon's ">" and end
 * presses feed back into next() and end().
 */
#include "screens/seating/seating_tour.h"

#include "screens/common/tour_balloon.h"

#include <QLayout>
#include <QWidget>

namespace {

// Builds one step on the "seating" screen. The control name is read as Latin-1 and the balloon
// text as UTF-8.
TourStep step(BalloonShape shape, const char* control, const char* text) {
    TourStep s;
    s.screen = QStringLiteral("seating");
    s.shape = shape;
    s.control = QString::fromLatin1(control);
    s.text = QString::fromUtf8(text);
    return s;
}

} // namespace

// Built once, on the first call, and shared by every tour. The ST step has an empty control name,
// and show() places it with an empty anchor rectangle instead of over a control.
const QVector<TourStep>& SeatingTour::steps() {
    static const QVector<TourStep> all{
        step(BalloonShape::ST, "",
             "The seating plan decides who sits at which table. Each guest's table goes "
             "straight into the guest list, where your place cards print it."),
        step(BalloonShape::NL, "lst_tables",
             "Your tables: add, name, size and shape them here. A deleted table's guests "
             "become unseated, never lost."),
        step(BalloonShape::NC, "plan_canvas",
             "The plan shows each table with its guests and free seats. Drag a name to "
             "another table, or from the list of guests not seated."),
        step(BalloonShape::NR, "cbo_guest",
             "No mouse needed: choose a guest here, then its table below. \"Fixed\" keeps "
             "the guest at that table."),
        step(BalloonShape::NL, "cbo_wish_kind",
             "Wishes: who sits together, who apart, and groups such as the bride's family "
             "that should share tables."),
        step(BalloonShape::SL, "lst_issues",
             "What needs a look shows here at once: over-full tables first, then wishes "
             "not met."),
        step(BalloonShape::SL, "btn_seat_auto",
             "Seat Automatically fills the free seats within every rule. When no seating "
             "can hold them, it says which wishes clash."),
        step(BalloonShape::SC, "btn_print",
             "Print the seating chart, the escort list and the table cards in your "
             "ensemble's lettering."),
    };
    return all;
}

// Parented to the screen, so the tour is deleted along with it.
SeatingTour::SeatingTour(QWidget* screen) : QObject(screen), screen_(screen) {}

SeatingTour::~SeatingTour() {
    drop();
}

TourBalloon* SeatingTour::balloon() const {
    return balloon_;
}

// A call while a tour runs restarts it from step 0; show() drops the old balloon first.
void SeatingTour::start() {
    current_ = 0;
    show();
}

void SeatingTour::next() {
    if (!running())
        return;
    // With the eight steps below, a ">" on step index 7 raises the index to 8, and 8 >= 8 ends the
    // tour.
    if (++current_ >= steps().size()) {
        end();
        return;
    }
    show();
}

void SeatingTour::end() {
    if (!running())
        return;
    // The index is cleared before drop() and ended(), so any handler of ended() already sees
    // running() as false.
    current_ = -1;
    drop();
    emit ended();
}

// Needs current_ to be a valid step index: start() and next() guarantee it.
void SeatingTour::show() {
    drop();
    const TourStep& s = steps()[current_];
    // Brings the layout up to date so that the control's position and size are current before they
    // are measured.
    if (screen_->layout())
        screen_->layout()->activate();
    QRect at;
    if (s.shape != BalloonShape::ST) {
        auto* control = screen_->findChild<QWidget*>(s.control);
        if (!control || !control->isVisible()) {
            // Calls next() again, so several hidden controls in a row are skipped one after
            // another. If the last step is hidden, the tour ends.
            next(); // a part this plan does not show: the tour goes on without it
            return;
        }
        // The control's rectangle in the seating screen's coordinates, which placeBalloon expects.
        at = QRect(control->mapTo(screen_, QPoint(0, 0)), control->size());
    }
    const BalloonPlacement place = placeBalloon(s.shape, at, s.offset, screen_->size());
    // The step counter is 1-based: index 2 of 8 steps shows as step 3 of 8.
    balloon_ = new TourBalloon(screen_, place.shape, s.text, current_ + 1, int(steps().size()));
    connect(balloon_, &TourBalloon::nextPressed, this, &SeatingTour::next);
    connect(balloon_, &TourBalloon::endPressed, this, &SeatingTour::end);
    balloon_->move(place.topLeft);
    balloon_->present();
}

void SeatingTour::drop() {
    if (!balloon_)
        return;
    // balloon_ is cleared before the balloon is dismissed, so a re-entrant call finds no balloon.
    // Disconnecting stops any later ">" or end press from reaching this tour.
    TourBalloon* b = balloon_;
    balloon_ = nullptr;
    b->disconnect(this);
    b->dismiss();
    b->deleteLater(); // it may be the sender of the signal being handled
}
