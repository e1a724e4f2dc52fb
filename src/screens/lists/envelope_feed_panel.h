#pragma once

#include "screens/lists/envelope_feed_picture.h"

#include <array>
#include <functional>
#include <QGroupBox>

class QLabel;
class QRadioButton;
struct Config;

// "Printer Feed Setup" for envelopes: the feed edge and side, kept in the settings, and
// the picture of how to feed. Printer Options runs the caller's printer set-up.
class EnvelopeFeedPanel : public QGroupBox {
    Q_OBJECT
public:
    EnvelopeFeedPanel(Config& config, std::function<void()> printerOptions,
                      QWidget* parent = nullptr);

    // Shows the panel for an envelope: Front is chosen on opening, the edge as stored.
    void open(const EnvelopeFeedPicture::State& envelope);
    EnvelopeFeedPicture* picture() const { return picture_; }

signals:
    void closed();

private:
    void redraw();

    Config& config_;
    std::function<void()> printerOptions_;
    EnvelopeFeedPicture* picture_ = nullptr;
    QLabel* advice_ = nullptr;
    std::array<QRadioButton*, 2> position_{};
    std::array<QRadioButton*, 2> side_{};
    EnvelopeFeedPicture::State state_;
};
