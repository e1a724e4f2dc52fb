#include "screens/common/child_window.h"

#include <QCloseEvent>

ChildWindow::ChildWindow(QWidget* opener, QWidget* parent) : QWidget(parent), opener_(opener) {
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose, true);
}

void ChildWindow::open() {
    if (opener_) {
        move(opener_->pos());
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
        opener_->move(pos());
        opener_->show();
        opener_->raise();
        opener_->activateWindow();
    }
    emit closed();
}
