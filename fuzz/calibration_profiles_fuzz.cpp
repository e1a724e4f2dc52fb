// The printer calibration file on arbitrary bytes: a file read at all is read whole, and
// what is read is written back exactly (printer names included).
#include "platform/encoding.h"
#include "print/calibration_profiles.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        decodeTextFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString why;
    const auto profiles = parseCalibrationProfiles(text, &why);
    if (!profiles) {
        if (why.isEmpty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    const auto back = parseCalibrationProfiles(serializeCalibrationProfiles(*profiles));
    if (!back || !(*back == *profiles))
        __builtin_trap();
    return 0;
}
