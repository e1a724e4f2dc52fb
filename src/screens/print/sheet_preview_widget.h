#pragma once

#include "platform/twips.h"
#include "print/sheet_drawing.h"

#include <optional>
#include <QImage>
#include <QWidget>
#include <vector>

// The print paper screen's small preview "pic_preview": the whole sheet scaled to fit the
// widget, drawn by the same sheet drawing as the print, so it shows where the wording
// prints. Clicking it, or Enter or Space when it has the focus, asks for the full-size
// preview.
class SheetPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit SheetPreviewWidget(QWidget* parent = nullptr);

    // Keeps copies. cards[k] is card k's wording; an empty list shows the frames and the
    // artwork alone. The sheet is shown as it is read (never turned, no printer shift, no
    // test print); the frames as sheetSpec.frames says.
    void setSheet(const SheetSpec& sheetSpec, std::vector<TypesetLayout> cards);
    // Shows no sheet.
    void clear();
    bool hasSheet() const { return sheetSpec_.has_value(); }

    // Where the sheet lies in the widget and the resolution it is drawn at; empty and
    // nothing while there is no sheet or no room.
    QRect sheetRect() const;
    std::optional<DeviceResolution> resolution() const;

    // The sheet at 0.4 of its size, or with its longer side at 4.4 inches when that side
    // is longer than 11 inches.
    QSize sizeHint() const override;

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<SheetSpec> sheetSpec_;
    std::vector<TypesetLayout> cards_;
    QImage picture_; // the sheet as last drawn, for its size and pixel ratio
};
