#pragma once

#include "platform/twips.h"
#include "print/sheet_drawing.h"

#include <functional>
#include <QDialog>
#include <vector>

class PreviewPicture;

// The full-screen print preview "frm_preview": the sheet at its real size on this
// display, on black, maximised and modal (exec()). The sheet is drawn once when the
// window opens and again when F toggles the wording frames; moving it (right-button
// drag, wheel, arrow keys) only moves the picture. Esc, a left click on the paper or a
// click beside it closes the window.
class FullPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // cards[k] is card k's wording; an empty list shows the frames and the artwork alone.
    FullPreviewDialog(QWidget* parent, SheetSpec sheetSpec, std::vector<TypesetLayout> cards);
    // The program kind: a sheet of that size (twips) drawn by its own routine, upright and
    // without the printer's shift, with or without the frames.
    FullPreviewDialog(QWidget* parent, QSize sheetTwips, std::function<void(Canvas&, bool)> draw);
    ~FullPreviewDialog() override;

    // The pixels per inch to show real sizes at: the screen's physical density, or its
    // logical one when the physical one is missing or implausible.
    static DeviceResolution realSizeResolution(double physicalX, double physicalY, double logicalX,
                                               double logicalY);

    bool framesShown() const { return frames_; }
    DeviceResolution resolution() const { return resolution_; }
    // Where the paper lies in the window.
    QRect pictureRect() const;
    // How often the sheet was drawn.
    int renderCount() const { return renders_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void centre();
    void moveTo(QPoint topLeft);
    bool pictureMouse(QMouseEvent* event);

    void build();

    SheetSpec sheetSpec_;
    std::vector<TypesetLayout> cards_;
    TwipSize sheetSize_;
    std::function<void(Canvas&, bool)> draw_; // set for the program kind
    PreviewPicture* picture_ = nullptr;
    bool frames_ = false;
    DeviceResolution resolution_{DeviceResolution::kFallbackDpi, DeviceResolution::kFallbackDpi};
    int renders_ = 0;
    bool dragging_ = false;
    QPoint grab_; // the pointer's place on the paper when the drag started
};
