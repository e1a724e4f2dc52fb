#include "print/print_state.h"

#include "platform/twips.h"

std::optional<PrinterShift> printerShiftOf(int offsetPixelsX, int offsetPixelsY, int dpiX,
                                           int dpiY) {
    // A device that reports no resolution is no printer to measure.
    if (dpiX <= 0 || dpiY <= 0)
        return std::nullopt;
    return PrinterShift{-double(offsetPixelsX) / dpiX * kTwipsPerInch,
                        -double(offsetPixelsY) / dpiY * kTwipsPerInch};
}
