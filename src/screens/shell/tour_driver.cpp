#include "screens/shell/tour_driver.h"

#include "screens/common/tour_balloon.h"
#include "state/data_module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QTimer>

TourDriver::TourDriver(DataModule& dm, QWidget* mainScreen)
    : QObject(mainScreen), dm_(dm), main_(mainScreen), run_(dm) {}

TourDriver::~TourDriver() {
    dropBalloon();
}

void TourDriver::start() {
    if (run_.running() || !run_.start())
        return;
    // The first balloon waits until the main screen has been laid out and painted.
    QTimer::singleShot(0, this, [this] { showCurrent(); });
}

QWidget* TourDriver::visibleWindow(const QString& name) const {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QString TourDriver::screenTitle(const QString& name) const {
    // Names a screen for the user by its window title when one of that name exists.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->windowTitle().isEmpty())
            return QStringLiteral("\"%1\"").arg(w->windowTitle());
    return QStringLiteral("needed");
}

void TourDriver::showCurrent() {
    if (!run_.running())
        return;
    const TourStep& step = run_.step();
    QWidget* window = visibleWindow(step.screen);
    if (!window) {
        end(QStringLiteral("The tour stopped because the screen it needs next (%1) did not "
                           "open.")
                .arg(screenTitle(step.screen)),
            false);
        return;
    }
    // A panel the last press showed may not be laid out yet: measure after the layouts.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (window->layout())
            window->layout()->activate();
    }
    QRect at;
    if (step.shape != BalloonShape::ST) {
        dropBalloon(); // gives the window's controls back before they are looked at
        auto* control = window->findChild<QWidget*>(step.control);
        if (!control || !control->isVisible() || !control->isEnabled()) {
            // A feature this event does not offer: the tour goes on without a word.
            skipCurrent(window);
            return;
        }
        at = QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    }
    const BalloonPlacement place = placeBalloon(step.shape, at, step.offset, window->size());
    dropBalloon();
    balloon_ = new TourBalloon(window, place.shape, step.text, run_.current() + 1, run_.count());
    connect(balloon_, &TourBalloon::nextPressed, this, &TourDriver::next);
    connect(balloon_, &TourBalloon::endPressed, this, &TourDriver::endByUser);
    connect(balloon_, &QObject::destroyed, this, [this] {
        // The window went with its balloon: nothing is left to go on from.
        balloon_ = nullptr;
        if (run_.running())
            end(QString(), false);
    });
    balloon_->move(place.topLeft);
    balloon_->present();
    run_.shown();
    emit stepShown(run_.current());
}

bool TourDriver::press(QWidget* window, const QString& name) {
    auto* button = window ? window->findChild<QAbstractButton*>(name) : nullptr;
    if (!button || !button->isVisible() || !button->isEnabled()) {
        end(QStringLiteral("The tour stopped because the button it wanted to press (%1) "
                           "is not available now.")
                .arg(button ? button->text().remove(u'&').simplified() : QStringLiteral("missing")),
            false);
        return false;
    }
    button->click();
    return run_.running(); // a message the button showed may have ended the tour
}

void TourDriver::goOn(bool pressed) {
    if (run_.isLast()) {
        end(QString(), true);
        return;
    }
    run_.advance();
    if (!pressed) {
        showCurrent();
        return;
    }
    // The screen a button opened appears and is laid out first; ">" waits meanwhile.
    QTimer::singleShot(0, this, [this] { showCurrent(); });
}

void TourDriver::next() {
    if (!run_.leaveStep())
        return;
    const TourStep step = run_.step();
    QWidget* window = balloon_ ? balloon_->parentWidget() : nullptr;
    dropBalloon();
    if (!step.press.isEmpty() && !press(window, step.press))
        return;
    // Even without a press the next balloon waits, so that a second ">" finds it unshown.
    goOn(true);
}

void TourDriver::skipCurrent(QWidget* window) {
    // Its button is pressed only when the next step needs the screen that button opens;
    // on the same screen it would act on the missing feature.
    const TourStep& step = run_.step();
    const bool opensNext = !step.press.isEmpty() && !run_.isLast() &&
                           run_.steps()[run_.current() + 1].screen != step.screen;
    emit stepSkipped(run_.current());
    if (opensNext && !press(window, step.press))
        return;
    goOn(opensNext);
}

void TourDriver::endByUser() {
    if (run_.running())
        end(QString(), false);
}

void TourDriver::dropBalloon() {
    if (!balloon_)
        return;
    TourBalloon* b = balloon_;
    balloon_ = nullptr;
    b->disconnect(this);
    disconnect(b, nullptr, this, nullptr);
    b->dismiss();
    b->deleteLater(); // it may be the sender of the signal being handled
}

void TourDriver::end(const QString& reason, bool completed) {
    dropBalloon();
    if (main_->isVisible()) {
        main_->activateWindow();
        main_->setFocus();
    }
    if (completed)
        run_.finish();
    else
        run_.stop(reason);
    emit ended();
}

TourBalloon* TourDriver::balloon() const {
    return balloon_;
}
