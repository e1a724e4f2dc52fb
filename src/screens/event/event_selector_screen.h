#pragma once

#include "event/event_selector.h"
#include "screens/common/child_window.h"

#include <optional>

class DataModule;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The event selector "event_selector": the event type, its name and which guest list it
// uses. The rules and the Done sequence live below; this screen shows them.
class EventSelectorScreen : public ChildWindow {
    Q_OBJECT
public:
    // Opens the selector in place of the opener; nothing when the event-type list is
    // unusable (the user has been told).
    static EventSelectorScreen* openFor(DataModule& dm, QWidget* opener);

    const EventSelector& selector() const { return *selector_; }

protected:
    bool aboutToClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EventSelectorScreen(DataModule& dm, QWidget* opener, EventSelector selector);
    void buildControls();
    QVBoxLayout* buildTypeColumn();
    void buildNameRows(QVBoxLayout* right);
    void buildGuestListRows(QVBoxLayout* right);
    void buildStatusAndButtons(QVBoxLayout* root);
    void typeChosen(int row);
    void sourceChosen(int index);
    void showChoice();
    void done();
    void showStatus(const QString& text);

    DataModule& dm_;
    std::optional<EventSelector> selector_;
    bool switched_ = false;

    QListWidget* lbEventType_ = nullptr;
    QComboBox* cboEventList_ = nullptr;
    QLineEdit* txtEventName_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QPushButton* btnDone_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};
