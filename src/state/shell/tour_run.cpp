/*
 * Keeps the guided tour's progress for the screens that draw its balloons. start loads the step
 * list from a file in the installation folder. After that, each step is marked shown, left when
 * ">" is pressed, and advanced, until finish or stop ends the tour. The running flag and step
 * number live in the data module's shell state, where other code can read them; the step list,
 * index and shown flag stay in this object. Every way of ending clears the shown flag, so a late
 * ">" is ignored.
 */
#include "state/shell/tour_run.h"

#include "platform/ui.h"
#include "state/data_module.h"

#include <QFile>

bool TourRun::start() {
    if (running())
        return false;
    // A file that cannot be opened and a file the parser rejects lead to the same message, with
    // why holding the reason.
    QFile file(dm_.folder.file(tourStepsFileName()));
    QString why;
    std::optional<QVector<TourStep>> steps;
    if (!file.open(QIODevice::ReadOnly))
        why = QStringLiteral("its file %1 is missing").arg(tourStepsFileName());
    else
        steps = tourStepsFromJson(file.readAll(), &why);
    if (!steps) {
        dm_.ui.message(QStringLiteral("The Tour Guide cannot start: %1.\r\nPlease re-install "
                                      "Orvella to repair it.")
                           .arg(why),
                       QStringLiteral("TOUR GUIDE"), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    steps_ = *steps;
    current_ = 0;
    shown_ = false;
    dm_.shell.TourRunning = true;
    dm_.shell.TourStep = 0;
    return true;
}

bool TourRun::running() const {
    return dm_.shell.TourRunning;
}

bool TourRun::leaveStep() {
    if (!running() || !shown_)
        return false;
    shown_ = false;
    return true;
}

void TourRun::advance() {
    ++current_;
    dm_.shell.TourStep = current_;
}

void TourRun::finish() {
    shown_ = false;
    dm_.shell.TourRunning = false;
    // The shared step number ends one past the count, so a 12-step tour leaves 13, which names no
    // real step.
    dm_.shell.TourStep = count() + 1;
    dm_.ui.message(QStringLiteral("Thanks for your patience.\r\n\r\nPress F1 on any screen "
                                  "to read about it in the help."),
                   QStringLiteral("END OF TOUR"), MsgIcon::None, MsgButtons::Ok);
}

void TourRun::stop(const QString& reason) {
    shown_ = false;
    // Unlike finish, stop leaves the shared step number where it was, and an empty reason ends the
    // tour without a message.
    dm_.shell.TourRunning = false;
    if (!reason.isEmpty())
        dm_.ui.message(reason + QStringLiteral("\r\n\r\nYou can run the tour again with "
                                               "CTRL + SHIFT + T on the main screen."),
                       QStringLiteral("END OF TOUR"), MsgIcon::Information, MsgButtons::Ok);
}
