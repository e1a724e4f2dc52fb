#pragma once

#include "typeset/typeset_engine.h"

#include <QWidget>

class Ui;

// The wording screen's picture "pic": the wording area at screen resolution, drawn by
// the typesetting engine on a canvas over the widget itself.
class WordingPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit WordingPreviewWidget(QWidget* parent = nullptr);

    // Fits the wording (the engine's messages go to ui) and redraws; the widget takes
    // the size of the wording area.
    const TypesetOutput& typeset(Ui& ui, TypesetInput input);
    const TypesetOutput& output() const { return output_; }
    bool hasWording() const { return typeset_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dpiX() const;
    double dpiY() const;

    TypesetInput input_;
    TypesetOutput output_;
    bool typeset_ = false;
};
