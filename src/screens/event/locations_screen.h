#pragma once

#include "screens/event/data_entry_window.h"

#include <array>

class QGroupBox;
class QLineEdit;

// The locations screen "data_loc": where the event and the reception take place.
class LocationsScreen : public DataEntryWindow {
    Q_OBJECT
public:
    LocationsScreen(DataModule& dm, QWidget* opener);

    static QString usageLogLabel() { return QStringLiteral("Location Data Entry"); }

protected:
    void store() override;

private:
    std::array<QLineEdit*, 4> eventBoxes_{};
    std::array<QLineEdit*, 4> receptionBoxes_{};
    QGroupBox* receptionFrame_ = nullptr;
};
