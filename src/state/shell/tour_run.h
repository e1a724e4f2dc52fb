#pragma once

#include "shell/tour_steps.h"

#include <QVector>

class DataModule;

// The running tour: which step shows, and whether ">" may go on. The screens draw the
// balloons and press the buttons; this keeps the rules.
class TourRun {
public:
    explicit TourRun(DataModule& dm) : dm_(dm) {}

    // Reads the installation's steps and starts at the first; false (with the reason
    // shown to the user) when the steps cannot be read. Does nothing while running.
    bool start();
    bool running() const;
    // The step about to show or showing.
    int current() const { return current_; }
    const TourStep& step() const { return steps_[current_]; }
    int count() const { return int(steps_.size()); }
    const QVector<TourStep>& steps() const { return steps_; }
    bool isLast() const { return current_ + 1 >= count(); }

    // The balloon of the current step is on screen: ">" may go on.
    void shown() { shown_ = true; }
    bool isShown() const { return shown_; }
    // ">" pressed: false when it must be ignored (no tour, or the step not shown yet);
    // otherwise the step is left and the caller does its action.
    bool leaveStep();
    // Moves on to the following step after the action.
    void advance();
    // Ends the tour: after the last step, by the user, or when a step cannot go on (the
    // reason is then shown).
    void finish();
    void stop(const QString& reason);

private:
    DataModule& dm_;
    QVector<TourStep> steps_;
    int current_ = 0;
    bool shown_ = false;
};
