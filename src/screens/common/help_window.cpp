/*
 * Keeps a single HelpViewer, created on first use and held through a QPointer, so a viewer that
 * has been deleted reads as null. showContents and showTopic open it at anchor "ctx0" or "ctxN".
 * An application-wide event filter turns F1 into showTopic for the window that holds a
 * "helpContext" property, which setHelpContext sets.
 */
#include "screens/common/help_window.h"

#include "platform/help_file.h"
#include "screens/common/help_viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>

HelpWindow::HelpWindow(QObject* parent) : QObject(parent) {
    if (qApp)
        qApp->installEventFilter(this);
}

// Deleting through a null QPointer does nothing, so this is sound even if the viewer was never
// created.
HelpWindow::~HelpWindow() {
    delete viewer_;
}

void HelpWindow::setHelpContext(QWidget* screen, int context) {
    // Every context a screen sets must be in the topic table the data builder checks.
    Q_ASSERT(HelpContext::isKnown(context));
    screen->setProperty("helpContext", context);
}

QWidget* HelpWindow::window() const {
    return viewer_;
}

QTextBrowser* HelpWindow::browser() const {
    return viewer_ ? viewer_->browser() : nullptr;
}

bool HelpWindow::showContents(QWidget* owner) {
    return show(owner, QStringLiteral("ctx0"));
}

bool HelpWindow::showTopic(QWidget* owner, int context) {
    return show(owner, QStringLiteral("ctx%1").arg(context));
}

bool HelpWindow::show(QWidget* owner, const QString& anchor) {
    // A missing help document is silent, as a failed help call always was.
    if (helpFile_.isEmpty() || !QFileInfo::exists(helpFile_))
        return false;
    if (!viewer_)
        viewer_ = new HelpViewer(helpFile_);
    // Only a viewer that is not already showing is placed 40 pixels right of and below the owner's
    // corner. An open viewer stays where the user put it.
    if (owner && !viewer_->isVisible())
        viewer_->move(owner->geometry().topLeft() + QPoint(40, 40));
    viewer_->showAnchor(anchor);
    anchor_ = anchor;
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
    return true;
}

// F1 pressed inside the viewer itself passes through. A window without a helpContext also lets the
// key go on to normal handling.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        QWidget* top = static_cast<QWidget*>(watched)->window();
        if (top == viewer_)
            return false;
        const QVariant ctx = top->property("helpContext");
        if (ctx.isValid()) {
            showTopic(top, ctx.toInt());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
