/*
 * Carries out the Ui calls with Qt Widgets. Message and input boxes belong to the active window,
 * and "\r\n" line ends are turned into "\n" first. busyDepth_ counts nested busy(true) calls, so
 * the wait cursor is pushed once and popped only when the last level ends. message lifts that
 * cursor while its box is up and puts it back afterwards.
 */
#include "screens/common/qt_ui.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

namespace {
// A value not handled by the switch falls back to an Ok button.
QMessageBox::StandardButtons standardButtons(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Every button not listed, Ok among them, maps to MsgAnswer::Ok.
MsgAnswer toAnswer(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    case QMessageBox::Abort:
        return MsgAnswer::Abort;
    case QMessageBox::Ignore:
        return MsgAnswer::Ignore;
    default:
        return MsgAnswer::Ok;
    }
}

QMessageBox::Icon toIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MsgAnswer QtUi::message(const QString& text, const QString& title, MsgIcon icon,
                        MsgButtons buttons) {
    // The hourglass would sit over the message; take it away while the user reads.
    const bool wasBusy = busyDepth_ > 0;
    if (wasBusy)
        QApplication::restoreOverrideCursor();
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(toIcon(icon), title, shown, standardButtons(buttons),
                    QApplication::activeWindow());
    const int result = box.exec();
    if (wasBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    return toAnswer(result);
}

// Cancel gives nullopt. An accepted empty field gives an empty string, so callers can tell the two
// apart.
std::optional<QString> QtUi::input(const QString& prompt, const QString& title,
                                   const QString& defaultText) {
    bool ok = false;
    QString p = prompt;
    p.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, p,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

// For example, busy(true) twice then busy(false) once leaves depth 1, and the cursor stays. A
// busy(false) at depth 0 is ignored, so the cursor stack is never popped below what was pushed.
void QtUi::busy(bool on) {
    if (on) {
        if (busyDepth_++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0)
            QApplication::restoreOverrideCursor();
    }
}

void QtUi::beep() {
    QApplication::beep();
}

void QtUi::pump() {
    QCoreApplication::processEvents();
}

// Unwinds every busy level first, so that no wait cursor is left pushed. The windows are hidden
// rather than closed, then the event loop ends with exit code 1.
void QtUi::onTerminate() {
    while (busyDepth_ > 0)
        busy(false);
    // Close every screen without running their own closing steps, then leave.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        w->hide();
    QCoreApplication::exit(1);
}
