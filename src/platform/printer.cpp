/*
 * Decides whether a printer's canvas is drawn under a calibration. When it is, the device canvas
 * is wrapped in the printer's own AffineCanvas, reset on each call with a correction built from
 * the current margins, paper size and orientation.
 */
#include "platform/printer.h"

#include "platform/twips.h"

std::optional<PrinterCalibration> Printer::activeCalibration() const {
    if (!calibrationSource_ || calibrationSuspended_ || !takesCalibration())
        return std::nullopt;
    const auto calibration = calibrationSource_(*this);
    // An identity calibration would change nothing, so it counts as none and the device canvas is
    // handed out bare.
    if (!calibration || calibration->isIdentity())
        return std::nullopt;
    return calibration;
}

Canvas* Printer::canvas() {
    Canvas* device = deviceCanvas();
    // Without a device canvas the calibration is not even asked for.
    const auto calibration = device ? activeCalibration() : std::nullopt;
    if (!calibration)
        return device;
    const DeviceResolution r(dpiX(), dpiY());
    // The paper's corner lies on the canvas at minus the unprintable margins.
    const QPointF corner(-r.fromPixelsX(physicalOffsetX()).count(),
                         -r.fromPixelsY(physicalOffsetY()).count());
    calibrated_.reset(device, calibrationCorrection(*calibration, corner,
                                                    QSizeF(paperWidthTwips(), paperHeightTwips()),
                                                    orientation() == PageOrientation::Landscape));
    return &calibrated_;
}
