/*
 * Shows a sheet at its real size in a maximised black window. The sheet is rendered once into an
 * image held by a child PreviewPicture, and moving the paper only repositions that widget. The
 * first show picks the screen's resolution, renders and centres; after that only F renders again.
 * Mouse and wheel events on the picture reach the dialog through its event filter, while clicks
 * beside the paper land in mousePressEvent. moveTo clamps every move so that part of the paper
 * stays in view.
 */
#include "screens/print/full_preview_dialog.h"
#include "platform/help_file.h"
#include "screens/common/help_window.h"

#include "screens/print/sheet_picture.h"

#include <algorithm>
#include <cmath>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace {
const QString kCaption = QStringLiteral(
    "LEFT CLICK Paper or PRESS Esc KEY to CLOSE (RIGHT CLICK and DRAG Paper to MOVE)  "
    "(PRESS F Key to Toggle Wording Frames)");
constexpr double kMinPlausibleDpi = 40;
constexpr double kMaxPlausibleDpi = 600;
constexpr int kRaiseTwips = 250;    // the paper sits this far above the window's middle
constexpr int kKeyStepTwips = 1440; // an arrow key moves the paper an inch
// One wheel notch (120 angle units) moves the paper half an inch, half of an arrow key's step.
constexpr int kWheelStepTwips = 720;
// A large sheet on a dense screen is drawn at fewer device pixels rather than taking
// hundreds of megabytes.
constexpr double kMaxPicturePixels = 48e6;

// Both bounds count as plausible: 40 and 600 pass, while 0 (a screen that reports nothing) fails.
bool plausibleDpi(double dpi) {
    return dpi >= kMinPlausibleDpi && dpi <= kMaxPlausibleDpi;
}
} // namespace

// The picture "PicPreview": the drawn sheet, moved as a whole.
class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("PicPreview"));
        setAccessibleName(QStringLiteral("PREVIEW"));
        setAccessibleDescription(kCaption);
        // paintEvent covers every pixel itself, so Qt can skip clearing the background first.
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        // The picture never takes focus, so arrow keys, Esc and F always reach the dialog's
        // keyPressEvent.
        setFocusPolicy(Qt::NoFocus);
    }
    // size is in logical pixels; the image may hold more device pixels than that and is scaled to
    // fit when painted.
    void setPicture(QImage picture, QSize size) {
        picture_ = std::move(picture);
        resize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The white fill shows wherever the image does not cover the widget, for example before
        // the first render.
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(QRect(QPoint(0, 0), size()), picture_);
    }

private:
    QImage picture_;
};

FullPreviewDialog::FullPreviewDialog(QWidget* parent, SheetSpec sheetSpec,
                                     std::vector<TypesetLayout> cards)
    : QDialog(parent), sheetSpec_(std::move(sheetSpec)), cards_(std::move(cards)),
      sheetSize_(sheetTwips(sheetSpec_.layout)) {
    build();
}

// A non-empty draw_ makes render() take the program kind; sheetSpec_ and cards_ stay default here.
FullPreviewDialog::FullPreviewDialog(QWidget* parent, QSize sheetTwips,
                                     std::function<void(Canvas&, bool)> draw)
    : QDialog(parent), sheetSize_{Twips(sheetTwips.width()), Twips(sheetTwips.height())},
      draw_(std::move(draw)) {
    build();
}

void FullPreviewDialog::build() {
    setObjectName(QStringLiteral("frm_preview"));
    HelpWindow::setHelpContext(this, HelpContext::Preview);
    setWindowTitle(kCaption);
    setAccessibleName(QStringLiteral("PREVIEW"));
    setAccessibleDescription(kCaption);
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    picture_ = new PreviewPicture(this);
    // The dialog handles the picture's mouse and wheel events through eventFilter, so the paper
    // can be dragged and clicked.
    picture_->installEventFilter(this);
    // The picture stays hidden until the first showEvent has rendered and centred it.
    picture_->hide();
}

FullPreviewDialog::~FullPreviewDialog() = default;

DeviceResolution FullPreviewDialog::realSizeResolution(double physicalX, double physicalY,
                                                       double logicalX, double logicalY) {
    // Physical density wins when both axes are plausible; a screen reporting 0 physical and 96
    // logical gets 96 on both axes.
    if (plausibleDpi(physicalX) && plausibleDpi(physicalY))
        return DeviceResolution(physicalX, physicalY);
    if (plausibleDpi(logicalX) && plausibleDpi(logicalY))
        return DeviceResolution(logicalX, logicalY);
    return DeviceResolution(DeviceResolution::kFallbackDpi, DeviceResolution::kFallbackDpi);
}

QRect FullPreviewDialog::pictureRect() const {
    return picture_->geometry();
}

void FullPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later show events, for example after a minimise, keep the image and the user's placement.
    if (renders_ > 0)
        return;
    // Without a screen, resolution_ keeps its fallback density.
    if (const QScreen* s = screen())
        resolution_ = realSizeResolution(s->physicalDotsPerInchX(), s->physicalDotsPerInchY(),
                                         s->logicalDotsPerInchX(), s->logicalDotsPerInchY());
    render();
    centre();
    picture_->show();
}

void FullPreviewDialog::render() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QSize size = resolution_.toPixels(sheetSize_);
    const double pixels = double(size.width()) * size.height();
    double ratio = devicePixelRatioF();
    // Caps the device pixels. A 3000 by 4000 picture (12e6 pixels) at ratio 3 would need 108e6, so
    // ratio becomes sqrt(48e6 / 12e6) = 2. The ratio never goes below 1, so a huge sheet still
    // gets one device pixel per logical pixel.
    if (pixels > 0 && pixels * ratio * ratio > kMaxPicturePixels)
        ratio = std::max(1.0, std::sqrt(kMaxPicturePixels / pixels));
    const bool frames = frames_;
    picture_->setPicture(
        draw_
            ? renderSheetPicture(
                  sheetSize_, [&](Canvas& canvas) { draw_(canvas, frames); }, resolution_, ratio)
            : renderSheetPicture(previewSheetSpec(sheetSpec_, frames_), cards_, resolution_, ratio),
        size);
    // renders_ also gates showEvent and resizeEvent, so neither acts before the first render.
    ++renders_;
    QGuiApplication::restoreOverrideCursor();
}

void FullPreviewDialog::centre() {
    const QSize size = picture_->size();
    // The raise is 250 twips, about a sixth of an inch at the chosen density.
    moveTo(QPoint((width() - size.width()) / 2,
                  (height() - size.height()) / 2 - resolution_.toPixelsY(Twips(kRaiseTwips))));
}

void FullPreviewDialog::moveTo(QPoint topLeft) {
    // At least an inch of the paper (or all of a smaller one) stays in the window.
    const QSize size = picture_->size();
    const int inchX = std::min(resolution_.toPixelsX(Twips(kTwipsPerInch)), size.width());
    const int inchY = std::min(resolution_.toPixelsY(Twips(kTwipsPerInch)), size.height());
    // Example: window 1000 px wide, paper 800 px, inch 96 px gives x from -704 to 904. The max
    // keeps lo <= hi for std::clamp when the window is narrower than an inch.
    const int minX = inchX - size.width(), maxX = std::max(minX, width() - inchX);
    const int minY = inchY - size.height(), maxY = std::max(minY, height() - inchY);
    picture_->move(std::clamp(topLeft.x(), minX, maxX), std::clamp(topLeft.y(), minY, maxY));
}

void FullPreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Re-centres on every resize, so a drag is undone when the window changes size.
    if (renders_ > 0)
        centre();
}

void FullPreviewDialog::keyPressEvent(QKeyEvent* event) {
    const int stepX = resolution_.toPixelsX(Twips(kKeyStepTwips));
    const int stepY = resolution_.toPixelsY(Twips(kKeyStepTwips));
    const QPoint at = picture_->pos();
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_F:
        frames_ = !frames_;
        render();
        break;
    case Qt::Key_Left:
        moveTo(at - QPoint(stepX, 0));
        break;
    case Qt::Key_Right:
        moveTo(at + QPoint(stepX, 0));
        break;
    case Qt::Key_Up:
        moveTo(at - QPoint(0, stepY));
        break;
    case Qt::Key_Down:
        moveTo(at + QPoint(0, stepY));
        break;
    default:
        break; // other keys do nothing; Enter does not close a preview
    }
}

// Clicks on the paper are taken by eventFilter, so only clicks beside it get here.
void FullPreviewDialog::mousePressEvent(QMouseEvent*) {
    // Beside the paper: any button closes.
    reject();
}

void FullPreviewDialog::wheelEvent(QWheelEvent* event) {
    QPoint delta = event->pixelDelta();
    if (delta.isNull()) {
        const QPoint notches = event->angleDelta();
        // With no pixel delta, angleDelta counts 120 per notch: one notch down at 96 dpi moves 48
        // px.
        delta = QPoint(notches.x() * resolution_.toPixelsX(Twips(kWheelStepTwips)) / 120,
                       notches.y() * resolution_.toPixelsY(Twips(kWheelStepTwips)) / 120);
    }
    if (event->modifiers() & Qt::ShiftModifier)
        delta = QPoint(delta.y() != 0 ? delta.y() : delta.x(), 0);
    moveTo(picture_->pos() + delta);
    event->accept();
}

bool FullPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Returning true stops the wheel event from reaching the dialog as well, which would move
        // the paper twice.
        return true;
    }
    if (watched == picture_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick))
        return pictureMouse(static_cast<QMouseEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool FullPreviewDialog::pictureMouse(QMouseEvent* event) {
    // Positions in the window's own coordinates: the picture moves under the pointer.
    const QPoint pointer = mapFromGlobal(event->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton) {
            reject();
        } else if (event->button() == Qt::RightButton) {
            dragging_ = true;
            // grab_ is the pointer's offset from the paper's corner. With the paper at (100, 50)
            // and a press at (300, 200), grab_ is (200, 150), and each move puts the corner at
            // pointer minus grab_.
            grab_ = pointer - picture_->pos();
            setCursor(Qt::SizeAllCursor);
        }
        // Every mouse event on the picture is consumed, so the picture itself never handles one.
        return true;
    case QEvent::MouseMove:
        if (dragging_)
            moveTo(pointer - grab_);
        return true;
    case QEvent::MouseButtonRelease:
        if (dragging_ && event->button() == Qt::RightButton) {
            moveTo(pointer - grab_);
            dragging_ = false;
            unsetCursor();
        }
        return true;
    default:
        return false;
    }
}
