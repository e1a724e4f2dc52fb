#pragma once

#include "event/event_type.h"
#include "screens/event/data_entry_window.h"

#include <array>

class QLabel;
class QLineEdit;

// The names screen "data_names": the people of the event, one row per name field of
// the event type.
class NamesScreen : public DataEntryWindow {
    Q_OBJECT
public:
    NamesScreen(DataModule& dm, QWidget* opener);

    static QString usageLogLabel() { return QStringLiteral("Names Data Entry"); }

protected:
    void store() override;

private:
    std::array<QLabel*, kNameFieldCount> labels_{};
    std::array<QLineEdit*, kNameFieldCount> boxes_{};
};
