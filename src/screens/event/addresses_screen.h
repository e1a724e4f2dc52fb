#pragma once

#include "replies/reply_book.h"
#include "screens/event/data_entry_window.h"

#include <array>

class QGroupBox;
class QLineEdit;

// The addresses screen "data_adr": the return address for envelopes, the address after
// the event, and where guests send their replies.
class AddressesScreen : public DataEntryWindow {
    Q_OBJECT
public:
    AddressesScreen(DataModule& dm, QWidget* opener);

    static QString usageLogLabel() { return QStringLiteral("Address Data Entry"); }

protected:
    void store() override;

private:
    std::array<QLineEdit*, 4> returnBoxes_{};
    std::array<QLineEdit*, 4> atHomeBoxes_{};
    QGroupBox* atHomeFrame_ = nullptr;
    ReplySettings replySettings_;
    QLineEdit* replyEmail_ = nullptr;
    QLineEdit* replyPhone_ = nullptr;

    QGroupBox* makeReplyFrame();
};
