#pragma once

#include "shell/tour_steps.h"

#include <QObject>
#include <QPointer>
#include <QVector>

class TourBalloon;
class QWidget;

// The seating plan's own short tour: a few balloons over the seating screen, one control
// after another, apart from the program's guided tour. ">" goes on, Esc ends it.
class SeatingTour : public QObject {
    Q_OBJECT
public:
    explicit SeatingTour(QWidget* screen);
    ~SeatingTour() override;

    // The steps, in order; every one's window is the seating screen.
    static const QVector<TourStep>& steps();

    void start();
    void next();
    void end();
    bool running() const { return current_ >= 0; }
    int current() const { return current_; }
    TourBalloon* balloon() const;

signals:
    void ended();

private:
    void show();
    void drop();

    QWidget* screen_;
    int current_ = -1;
    QPointer<TourBalloon> balloon_;
};
