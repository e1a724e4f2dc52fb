#pragma once

#include <QWidget>

// How to feed an envelope, drawn in code: the printer's paper path from above with its
// bar, and the envelope as it goes in, face up (address lines and stamp) or flap up,
// upright or turned for a wide envelope, against the edge or centred, at the front or
// the rear tray. Six pictures in all, for each feed edge.
class EnvelopeFeedPicture : public QWidget {
    Q_OBJECT
public:
    explicit EnvelopeFeedPicture(QWidget* parent = nullptr);

    struct State {
        bool flapUp = false;  // the flap layout prints on the flap side
        bool wide = false;    // fed turned: the envelope's width runs along the feed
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
