#pragma once

#include <QWidget>

// How to feed an envelope, drawn in code from the feed view: the page in the tray as the
// user sees it with the printer's bar, and the envelope where it prints, face up (address
// lines and stamp) or flap up, upright or turned for a wide envelope.
class EnvelopeFeedPicture : public QWidget {
    Q_OBJECT
public:
    explicit EnvelopeFeedPicture(QWidget* parent = nullptr);

    struct State {
        bool flapUp = false;  // the flap layout prints on the flap side
        int feedPosition = 0; // 0 against the edge, 1 centred
        int feedSide = 0;     // 0 front, 1 rear
        double widthInches = 7.25;
        double heightInches = 5.25;
        bool operator==(const State&) const = default;
    };
    void setState(const State& state);
    const State& state() const { return state_; }

    // The advice under the picture, in words, for the same state.
    static QString advice(const State& state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State state_;
};
