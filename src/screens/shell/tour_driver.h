#pragma once

#include "state/shell/tour_run.h"

#include <QObject>
#include <QPointer>

class DataModule;
class TourBalloon;
class QWidget;

// Drives the guided tour over the real screens: shows each step's balloon in its
// window, pointing at its control, presses the buttons the steps name and checks that
// the screen the next step needs appeared; anything missing ends the tour with a short
// explanation.
class TourDriver : public QObject {
    Q_OBJECT
public:
    TourDriver(DataModule& dm, QWidget* mainScreen);
    ~TourDriver() override;

    void start();
    bool running() const { return run_.running(); }
    // ">": ignored until the current step's balloon shows.
    void next();
    // Esc or the balloon's close: ends the tour, every screen usable again.
    void endByUser();
    TourBalloon* balloon() const;
    const TourRun& run() const { return run_; }

signals:
    // A balloon is on screen (for tests and the accessibility bus' users).
    void stepShown(int step);
    // A step passed over because its control is missing or disabled in this event.
    void stepSkipped(int step);
    void ended();

private:
    void showCurrent();
    // Goes past a step without showing it.
    void skipCurrent(QWidget* window);
    // Presses a step's button; false (the tour ended with the reason) when it cannot.
    bool press(QWidget* window, const QString& name);
    // On to the next step, or the end after the last; after a press the next step waits
    // for the screen it opened.
    void goOn(bool pressed);
    void end(const QString& reason, bool completed);
    void dropBalloon();
    QWidget* visibleWindow(const QString& name) const;
    QString screenTitle(const QString& name) const;

    DataModule& dm_;
    QWidget* main_;
    TourRun run_;
    QPointer<TourBalloon> balloon_;
};
