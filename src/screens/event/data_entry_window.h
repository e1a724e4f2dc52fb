#pragma once

#include "event/event_record.h"
#include "screens/common/child_window.h"
#include "state/usage_log.h"

#include <array>
#include <QStringList>

class DataModule;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the data-entry screens share: the event name as title, the usage-log visit,
// whole-text selection when a box gets the focus, and saving on every way of closing
// (the boxes into the record, the record into the event data file).
class DataEntryWindow : public ChildWindow {
    Q_OBJECT
public:
    DataEntryWindow(DataModule& dm, QWidget* opener, QString logLabel, int helpContext);

protected:
    // Takes the boxes into the event record; runs once, when the screen closes.
    virtual void store() {}

    void showEvent(QShowEvent* event) override;
    bool aboutToClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // "Return to Ensemble", which closes the screen.
    QPushButton* makeReturnButton();
    // A single-line box that selects its whole text when it gets the focus.
    QLineEdit* makeEntry(const QString& name, const QString& text, QWidget* parent);
    int twipsToPx(int twips) const;
    // Sizes the window to its content, at least the given width; the layout keeps
    // every control at its minimum size.
    void fitToContent(int minWidthTwips);
    // A frame of four boxes showing four consecutive fields, each box with its caption
    // below it; the boxes are named prefix_0 to prefix_3.
    QGroupBox* makeFourBoxFrame(const QString& name, const QString& caption,
                                const QString& boxPrefix, const QStringList& boxCaptions,
                                EventField::Index first, std::array<QLineEdit*, 4>& boxes);
    static std::array<QString, 4> textsOf(const std::array<QLineEdit*, 4>& boxes);
    // The locations and addresses screens: frames of boxes on the left, guidance notes
    // on the right, "Return to Ensemble" below.
    struct BoxesAndGuidance {
        QVBoxLayout* boxes = nullptr;
        QWidget* guide = nullptr;
        QVBoxLayout* notes = nullptr;
    };
    BoxesAndGuidance makeBoxesAndGuidance();
    void finishBoxesAndGuidance(const BoxesAndGuidance& page);
    // Guidance: a heading line and, below it, an indented example in italics.
    QLabel* makeNote(const QString& text, QWidget* parent);
    QLabel* makeExample(const QStringList& lines, QWidget* parent);

    DataModule& dm_;

private:
    QString logLabel_;
    UsageLogVisit visit_;
    bool visitBegun_ = false;
    bool saved_ = false;
};
