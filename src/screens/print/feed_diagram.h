#pragma once

#include "paper/paper_design.h"

#include <QTransform>
#include <QWidget>
#include <vector>

// The Feed Options picture: the printer's page from above with its paper bar, the sheet
// placed as it goes in (Normal or Center Feed, front or rear), a red square at the sheet's
// upper-left corner as read and the wording areas outlined.
class FeedDiagram : public QWidget {
    Q_OBJECT
public:
    explicit FeedDiagram(QWidget* parent = nullptr);

    struct State {
        Layout layout;
        int pageWidthTwips = 12240;
        int pageHeightTwips = 15840;
        bool landscape = false;
        bool wideSheet = false;
        bool feedReversed = false;
        int feedSide = 0;     // 0 front, 1 rear
        int feedPosition = 0; // 0 normal, 1 centre
    };
    void setState(const State& state);
    const State& state() const { return state_; }
    // Every card's wording areas as the picture outlines them (widget pixels).
    std::vector<QRectF> wordingOutlines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Geometry {
        QRectF printer;       // the printer's page
        QRectF sheet;         // the sheet as it lies in the printer
        double inch = 0;      // pixels per inch
        QTransform fromSheet; // sheet inches as read onto the picture
    };
    Geometry geometry() const;

    State state_;
};
