#include "screens/common/help_window.h"

#include "platform/help_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

HelpWindow::HelpWindow(QObject* parent) : QObject(parent) {
    if (qApp)
        qApp->installEventFilter(this);
}

HelpWindow::~HelpWindow() {
    delete browser_;
}

void HelpWindow::setHelpContext(QWidget* screen, int context) {
    // Every context a screen sets must be in the topic table the data builder checks.
    Q_ASSERT(HelpContext::isKnown(context));
    screen->setProperty("helpContext", context);
}

QWidget* HelpWindow::window() const {
    return browser_;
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
    if (!browser_) {
        browser_ = new QTextBrowser;
        browser_->setObjectName(QStringLiteral("help_browser"));
        browser_->setAttribute(Qt::WA_DeleteOnClose, false);
        browser_->setWindowTitle(QStringLiteral("Orvella Help"));
        browser_->setOpenExternalLinks(false);
        browser_->resize(640, 560);
        browser_->setSource(QUrl::fromLocalFile(helpFile_));
    }
    if (owner && !browser_->isVisible())
        browser_->move(owner->geometry().topLeft() + QPoint(40, 40));
    browser_->scrollToAnchor(anchor);
    anchor_ = anchor;
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    return true;
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        QWidget* top = static_cast<QWidget*>(watched)->window();
        if (top == browser_)
            return false;
        const QVariant ctx = top->property("helpContext");
        if (ctx.isValid()) {
            showTopic(top, ctx.toInt());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
