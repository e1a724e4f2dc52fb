// Starts Qt with Widgets on the offscreen platform so that the screen tests run without
// a display, then runs every test. A modal box that a test leaves open inside its own event
// loop (nobody scripted an answer, or the answer came before the box) fails that test and
// is closed after a few seconds, so that the test ends instead of waiting for ctest's timeout.
#include "screens/common/combo_box_names.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {
constexpr int kUnansweredLimitMs = 5000;

// What the box says, for the failure message.
QString describe(QWidget* box) {
    QStringList words;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            words << label->text();
    for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
        words << QStringLiteral("[%1]").arg(button->text());
    return QStringLiteral("%1 \"%2\" %3")
        .arg(QString::fromLatin1(box->metaObject()->className()), box->windowTitle(),
             words.join(QLatin1Char(' ')).left(300));
}

class UnansweredBoxWatch : public QObject {
public:
    UnansweredBoxWatch() {
        timer_.setInterval(200);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }

private:
    void look() {
        QWidget* box = QApplication::activeModalWidget();
        // Only a box that holds the test in its own event loop can hang it; a modal screen
        // the test opened and drives from outside is the test's business.
        if (!box || QThread::currentThread()->loopLevel() == 0) {
            open_ = nullptr;
            return;
        }
        if (box != open_) {
            open_ = box;
            since_.start();
            return;
        }
        if (since_.elapsed() < kUnansweredLimitMs)
            return;
        ADD_FAILURE() << "a modal box was left open with nobody to answer it: "
                      << describe(box).toStdString();
        open_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->done(QDialog::Rejected);
        else
            box->close();
    }

    QTimer timer_;
    QPointer<QWidget> open_;
    QElapsedTimer since_;
};
} // namespace

int main(int argc, char** argv) {
    // A test of what only a real window system shows (frames, a window manager's placement)
    // names its platform here; everything else runs offscreen.
    const QByteArray platform = qgetenv("ORVELLA_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    installComboBoxNames(); // as the program does
    ::testing::InitGoogleTest(&argc, argv);
    UnansweredBoxWatch watch;
    return RUN_ALL_TESTS();
}
