/*
 * Builds the fixtures the print preview tests share: a quarter-fold invitation layout, wording
 * fitted to its first text area, and a sheet spec that names the layout. referenceSheet draws a
 * sheet directly through drawSheet onto an image, so a preview widget's picture can be compared
 * with it. darkPixels gives a rough measure of how much ink was drawn. The send helpers deliver
 * key and mouse events straight to a widget with QApplication::sendEvent, so each event is handled
 * before the helper returns.
 */
#pragma once

#include "platform/qt_canvas.h"
#include "print/sheet_drawing.h"
#include "typeset/typeset_fixtures.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <vector>

// An invitation sheet: four quarter-fold cards on Letter, each with a wording area inset
// by three eighths of an inch, or a 10 by 7 inch sheet of two 5 by 7 cards.
inline Layout invitationLayout(double sheetW = 8.5, double sheetH = 11, int rows = 2,
                               int columns = 2) {
    Layout l;
    l.layout_name = QStringLiteral("Invitation quarter fold");
    l.sheet_width = float(sheetW);
    l.sheet_height = float(sheetH);
    l.rows = rows;
    l.columns = columns;
    // With the defaults each card is 4.25 by 5.5 inches; a 10 by 7 sheet with one row and two
    // columns gives 5 by 7 cards.
    l.card_width = float(sheetW / columns);
    l.card_height = float(sheetH / rows);
    TextArea a;
    a.area_left = 0.375f;
    a.area_top = 0.375f;
    // The 0.75 is the 0.375 inset taken from both sides, so the default card's area is 3.5 by 4.75
    // inches.
    a.area_width = l.card_width - 0.75f;
    a.area_height = l.card_height - 0.75f;
    l.areas.push_back(a);
    return l;
}

inline TypesetLayout invitationWording(const Layout& layout, const QString& couple) {
    // QStringList::value returns an empty string for a missing index, so a name with no " & "
    // leaves the second name line empty instead of failing.
    const QStringList names = couple.split(QStringLiteral(" & "));
    TypesetInput in =
        wording({"Together with their families", names.value(0), "and", names.value(1),
                 "request the pleasure of your company", "at the celebration of their marriage",
                 "Saturday, the fifth of June", "two thousand twenty-seven",
                 "at four o'clock in the afternoon", "Riverside Chapel", "Millbrook"},
                Twips::fromInches(layout.areas[0].area_width).count(),
                Twips::fromInches(layout.areas[0].area_height).count());
    in.letteringFont.name = QStringLiteral("Times New Roman");
    // Indexes 1 and 3 are the two name lines in the wording list above; they are set larger and
    // given weight B.
    in.lineScale[1] = in.lineScale[3] = QStringLiteral("1.5");
    in.lineWeight[1] = in.lineWeight[3] = QStringLiteral("B");
    QtTextMeasure measure;
    // The result may not fit, so the pictures test checks fits() on each card before using it.
    return fitTypeset(in, measure);
}

inline SheetSpec invitationSheet(const Layout& layout) {
    SheetSpec sheetSpec;
    sheetSpec.layout = layout;
    sheetSpec.item = 1;
    sheetSpec.itemName = QStringLiteral("Invitation");
    return sheetSpec;
}

// The sheet drawn straight by the sheet drawing, upright at the resolution: what a
// preview must show, pixel for pixel.
inline QImage referenceSheet(const SheetSpec& upright,
                             const std::vector<const TypesetLayout*>& cards, DeviceResolution res) {
    // The sheet's inches are converted to twips and then to device pixels at res, so the image is
    // the sheet's size at that resolution.
    QImage image(res.toPixels(TwipSize{Twips::fromInches(upright.layout.sheet_width),
                                       Twips::fromInches(upright.layout.sheet_height)}),
                 QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; filling it white gives the blank paper background
    // before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Antialiasing of shapes, text and scaled pictures all change edge pixels, so a pixel
    // comparison against this image depends on these three hints.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QtCanvas canvas(&painter, res);
    drawSheet(canvas, upright, cards);
    return image;
}

inline int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

inline void sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // A press followed by a release, both sent synchronously, so the widget has handled the whole
    // keystroke when this returns.
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

inline void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    // The global position is mapped from the widget-local point, so a handler that reads either
    // one sees the same spot.
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void click(QWidget* w, QPoint at, Qt::MouseButton button) {
    // On press, the held buttons include the pressed one; on release they are the buttons still
    // down, which no longer include the released one.
    sendMouse(w, QEvent::MouseButtonPress, at, button, button);
    sendMouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
