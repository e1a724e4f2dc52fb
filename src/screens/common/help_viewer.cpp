/*
 * Builds the help window, a row of Back, Forward, Contents and Close buttons above a text browser
 * that shows one help document. The browser is a subclass that a factory registered with
 * QAccessible recognises by class name, so a screen reader gets a Document role and a text
 * interface. That interface reads the document's plain text and takes its caret and selection from
 * the browser's own text cursor. Navigation goes through the browser's history: showAnchor sets a
 * URL with a fragment, and the browser's backwardAvailable and forwardAvailable signals switch the
 * buttons on and off. The constructor registers the factory before it creates the browser.
 */
#include "screens/common/help_viewer.h"

#include "screens/common/button_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The browser, under a class name of its own so that its accessible interface can be
// told apart from every other text box.
class HelpDocumentBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
};

// The help document for assistive technology: role Document, its text readable by
// offset, the caret and selection those of the browser.
class HelpDocumentAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpDocumentAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Document) {}

    // Hands out this object as the text interface, so that requests for text, caret and selection
    // reach the overrides below. Any other interface type goes to the base class.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // The base widget state, with read-only and multi-line added, because the reader can move
    // through the document but never type in it.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }
    // Value is the whole plain text. Name falls back to the window title only when the widget has
    // no accessible name of its own.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return plain();
        if (t == QAccessible::Name && QAccessibleWidget::text(t).isEmpty())
            return widget()->window()->windowTitle();
        return QAccessibleWidget::text(t);
    }

    // The cursor holds at most one selection, so only index 0 can report one. Any other index, or
    // no selection, gives 0 and 0.
    void selection(int index, int* start, int* end) const override {
        const QTextCursor c = browser()->textCursor();
        *start = *end = 0;
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    // The cursor can hold only one selection, so adding a selection replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Drops the anchor but leaves the caret where it was.
    void removeSelection(int) override {
        QTextCursor c = browser()->textCursor();
        c.clearSelection();
        browser()->setTextCursor(c);
    }
    // The index is ignored. Start becomes the anchor and end the caret, so an end before the start
    // gives a backward selection. With 100 characters, (90, 150) selects 90 to 100.
    void setSelection(int, int start, int end) override {
        QTextCursor c = browser()->textCursor();
        c.setPosition(clamped(start));
        c.setPosition(clamped(end), QTextCursor::KeepAnchor);
        browser()->setTextCursor(c);
    }
    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = browser()->textCursor();
        c.setPosition(clamped(position));
        browser()->setTextCursor(c);
    }
    // An end before the start gives an empty string, and mid cuts off anything past the text. For
    // "Hello", (1, 3) gives "el".
    QString text(int start, int end) const override {
        return plain().mid(start, std::max(0, end - start));
    }
    int characterCount() const override { return int(plain().size()); }
    // cursorRect is in viewport coordinates, so the top-left corner is mapped through the viewport
    // to screen coordinates, which assistive technology expects.
    QRect characterRect(int offset) const override {
        QTextCursor c(browser()->document());
        c.setPosition(clamped(offset));
        const QRect r = browser()->cursorRect(c);
        return QRect(browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    // The reverse of characterRect: a screen point is mapped into the viewport, then to the
    // nearest cursor position.
    int offsetAtPoint(const QPoint& point) const override {
        return browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point)).position();
    }
    // The end is ignored. The caret moves to the start, which drops any selection, and the browser
    // scrolls until it is in view.
    void scrollToSubstring(int start, int) override {
        QTextCursor c(browser()->document());
        c.setPosition(clamped(start));
        browser()->setTextCursor(c);
        browser()->ensureCursorVisible();
    }
    // The text carries no attribute runs, so every offset gets an empty range at itself.
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    // The factory builds this interface only for a HelpDocumentBrowser, which is a QTextBrowser,
    // so the cast holds.
    QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }
    // The document's characters as the browser's cursor counts them.
    QString plain() const { return browser()->document()->toPlainText(); }
    // Keeps positions inside 0..characterCount before they reach QTextCursor::setPosition.
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }
};

// Matches on the class name that Q_OBJECT gives the subclass. Any other object gets nullptr, so Qt
// goes on to its other factories and its default interfaces.
QAccessibleInterface* helpDocumentFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("HelpDocumentBrowser") && object && object->isWidgetType())
        return new HelpDocumentAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

// The static flag registers the factory once, however many viewers are built.
void installHelpDocumentAccessibility() {
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(helpDocumentFactory);
    installed = true;
}

HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent) : QWidget(parent, Qt::Window) {
    installHelpDocumentAccessibility();
    setObjectName(QStringLiteral("frm_help"));
    setWindowTitle(QStringLiteral("Orvella Help"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    back_ = makeButton(QStringLiteral("btn_help_back"), QStringLiteral("< Back"), this);
    forward_ = makeButton(QStringLiteral("btn_help_forward"), QStringLiteral("Forward >"), this);
    auto* contents =
        makeButton(QStringLiteral("btn_help_contents"), QStringLiteral("Contents"), this);
    auto* close = makeButton(QStringLiteral("btn_help_close"), QStringLiteral("Close"), this);
    // The navigation buttons sit at the left. The stretch pushes Close to the right edge.
    for (QPushButton* b : {back_, forward_, contents})
        bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(close);
    root->addLayout(bar);
    browser_ = new HelpDocumentBrowser(this);
    browser_->setObjectName(QStringLiteral("help_browser"));
    browser_->setAccessibleName(QStringLiteral("Help document"));
    browser_->setOpenExternalLinks(false);
    root->addWidget(browser_, 1);
    resize(640, 600);
    // The document's file URL. showAnchor adds the fragment to it each time.
    document_ = QUrl::fromLocalFile(helpFile);
    // Both start disabled; the history signals connected below turn them on once there is
    // somewhere to go.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { showAnchor(QStringLiteral("ctx0")); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    // Esc reaches here from any control of the window that does not use it itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpViewer::showAnchor(const QString& anchor) {
    // Through the browser's own history, so that Back returns to where the reader was.
    QUrl url = document_;
    url.setFragment(anchor);
    if (browser_->source() == url)
        browser_->scrollToAnchor(anchor);
    else
        browser_->setSource(url);
}

#include "help_viewer.moc"
