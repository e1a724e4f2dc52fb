#pragma once

#include <QPointer>
#include <QWidget>

// A screen opened from another one without blocking: it takes its opener's position
// and hides it while up; on closing it gives the opener its own position and shows it
// again.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* opener, QWidget* parent = nullptr);

    // Shows this screen in place of its opener.
    void open();
    QWidget* opener() const { return opener_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Runs when the screen is about to close; return false to keep it open.
    virtual bool aboutToClose() { return true; }

private:
    // The opener may close before this window does; then nothing is shown again.
    QPointer<QWidget> opener_;
};
