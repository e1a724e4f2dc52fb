#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HelpViewer;
class QTextBrowser;
class QWidget;

// The in-app help viewer: the help document in a browser window, opened at its
// contents or at a screen's context anchor. F1 anywhere opens the topic of the active
// window (its "helpContext" property).
class HelpWindow : public QObject {
    Q_OBJECT
public:
    explicit HelpWindow(QObject* parent = nullptr);
    ~HelpWindow() override;

    // The help document's full path; empty when none was found (help does nothing).
    void setHelpFile(const QString& path) { helpFile_ = path; }
    const QString& helpFile() const { return helpFile_; }

    bool showContents(QWidget* owner);
    bool showTopic(QWidget* owner, int context);
    // The anchor last shown, for tests.
    QString currentAnchor() const { return anchor_; }
    QWidget* window() const;
    QTextBrowser* browser() const;

    static void setHelpContext(QWidget* screen, int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool show(QWidget* owner, const QString& anchor);
    QString helpFile_;
    QString anchor_;
    QPointer<HelpViewer> viewer_;
};
