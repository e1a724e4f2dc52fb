#pragma once

#include "typeset/typeset_engine.h"

#include <optional>
#include <QWidget>

class QPainter;

class Ui;
class WordingPreviewWidget;
struct ImageContainer;

// The card around the wording area: white paper of the layout's card size with the
// layout's whole artwork, so that the wording is seen where it will print.
class WordingCardWidget : public QWidget {
    Q_OBJECT
public:
    explicit WordingCardWidget(QWidget* parent = nullptr);

    // Sizes and places the card (twips); the artwork at its place on the card, if any.
    void setCard(QSize cardTwips, std::optional<QPoint> artworkAt, const ImageContainer* images);
    // The wording area on this card, whose overflowing lines the card shows.
    void setPreview(const WordingPreviewWidget* preview) { preview_ = preview; }
    int toPixelsX(int twips) const;
    int toPixelsY(int twips) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QPoint> artworkAt_;
    const ImageContainer* images_ = nullptr;
    const WordingPreviewWidget* preview_ = nullptr;
};

// The wording screen's picture "pic": the wording area at screen resolution, drawn by
// the typesetting engine on a canvas over the widget itself.
class WordingPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit WordingPreviewWidget(QWidget* parent = nullptr);

    // Fits the wording (the engine's messages go to ui) and redraws; the widget takes
    // the size of the wording area.
    const TypesetOutput& typeset(Ui& ui, TypesetInput input);
    // No wording area (no paper assigned): nothing to fit, nothing drawn.
    void clear();
    const TypesetOutput& output() const { return output_; }
    bool hasWording() const { return typeset_; }
    // Draws, on the card this widget lies on, what the typesetting put beyond the wording
    // area: a line that does not fit is seen whole, not cut at the area's edge.
    void paintOverflow(QPainter& cardPainter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TypesetInput input_;
    TypesetOutput output_;
    bool typeset_ = false;
};
