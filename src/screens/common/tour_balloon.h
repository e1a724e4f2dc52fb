#pragma once

#include "shell/tour_steps.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

// A speech balloon of the guided tour, drawn in code: a child overlay of the window it
// points into, its pointer at a control's real place. While it shows, the rest of the
// window is disabled; ">" (the button, Enter or the ">" key) goes on, Esc or its close
// button ends the tour. The window's controls are enabled again whenever it goes.
class TourBalloon : public QWidget {
    Q_OBJECT
public:
    TourBalloon(QWidget* window, BalloonShape shape, const QString& text, int step, int count);
    ~TourBalloon() override;

    // The point the pointer's tip touches, and the body, in the window's coordinates.
    QPoint tipInWindow() const;
    QRect bodyInWindow() const;
    BalloonShape shape() const { return shape_; }
    QString text() const;
    // Shows the balloon and disables the rest of the window.
    void present();
    // Hides the balloon and gives the window's controls back.
    void dismiss();

signals:
    void nextPressed();
    void endPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void releaseWindow();
    QPainterPath outline() const;

    BalloonShape shape_;
    BalloonGeometry geometry_;
    QLabel* label_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* close_ = nullptr;
    QVector<QPointer<QWidget>> disabled_;
};
