#pragma once

#include "event/date_time_entry.h"
#include "screens/event/data_entry_window.h"

#include <array>
#include <memory>

class QCalendarWidget;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// The date and time screen "data_dtg": the event date on a month calendar, the event
// and reception times on hour and minute arrows, and the respond-by date. Every change
// is written into the event record at once; closing saves the file.
class DateTimeScreen : public DataEntryWindow {
    Q_OBJECT
public:
    DateTimeScreen(DataModule& dm, QWidget* opener);
    ~DateTimeScreen() override;

    static QString usageLogLabel() { return QStringLiteral("Event Date/Time Entry"); }
    const DateTimeEntry& entry() const { return *entry_; }

private:
    void buildControls();
    QGroupBox* buildTimeFrame();
    QGroupBox* buildDateFrame();
    QHBoxLayout* buildModePanels();
    QWidget* buildArrows(const QString& name, const QString& caption, QToolButton** up,
                         QToolButton** down);
    // Runs a change, shows its result and lets the window catch up with fast clicks.
    template <typename F> void change(F&& f);
    void refresh();

    std::unique_ptr<DateTimeEntry> entry_;

    QGroupBox* frameDate_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QGroupBox* frameTime_ = nullptr;
    QToolButton* hourUp_ = nullptr;
    QToolButton* hourDown_ = nullptr;
    QToolButton* minuteUp_ = nullptr;
    QToolButton* minuteDown_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    std::array<QRadioButton*, 2> ampm_{};
    std::array<QRadioButton*, 2> steps_{};
    QGroupBox* panelEvent_ = nullptr;
    QPushButton* setWed_ = nullptr;
    QLabel* wedding_ = nullptr;
    QGroupBox* panelRespond_ = nullptr;
    QLabel* respond_ = nullptr;
    QGroupBox* frameRecTime_ = nullptr;
    QLabel* reception_ = nullptr;
};
