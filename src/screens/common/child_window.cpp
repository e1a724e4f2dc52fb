#include "screens/common/child_window.h"

#include <QCloseEvent>

ChildWindow::ChildWindow(QWidget* opener, QWidget* parent) : QWidget(parent), opener_(opener) {
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose, true);
}

void ChildWindow::open() {
    if (opener_) {
        // Client areas, not frames: a window that is not yet on screen has no frame to
        // measure, and a window manager that places it by its client area would otherwise
        // move it up by the title bar's height at each opening.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        setGeometry(QRect(opener_->geometry().topLeft(), size()));
        opener_->hide();
    }
    show();
    raise();
    activateWindow();
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    if (!aboutToClose()) {
        event->ignore();
        return;
    }
    event->accept();
    if (opener_) {
        opener_->setGeometry(QRect(geometry().topLeft(), opener_->size()));
        opener_->show();
        opener_->raise();
        opener_->activateWindow();
    }
    emit closed();
}
