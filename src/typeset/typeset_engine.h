#pragma once

#include "platform/canvas.h"

#include <functional>
#include <optional>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class Ui;

inline constexpr int kRespondCardItem = 2;
inline constexpr int kDirectionCardItem = 5;

enum class TypesetMode { RorUzararo, ForceFit };

// What one typesetting call fits into a wording area.
struct TypesetInput {
    QStringList lineText;   // wording lines after tag substitution
    int lineSlots = 0;      // lines before substitution dropped empty tag lines
    QStringList lineScale;  // "1.0", "1.5", "2.0", "2.5" per line (a 0 reads as "1.0")
    QStringList lineWeight; // "B" bold, anything else normal
    QStringList leftFootnote;
    QStringList rightFootnote;
    TypesetMode mode = TypesetMode::RorUzararo;
    FontSpec letteringFont;  // name, bold, italic and colour; the size is calibrated
    int respondFootnote = 0; // respond cards: 1 or 2 draws a hint at the foot, kept free
    int item = 0;            // the ensemble item being typeset
    int areaWidth = 0;       // twips
    int areaHeight = 0;      // twips
    // The layout's artwork, painted at its place relative to the wording area.
    std::optional<QPoint> artworkAt;
    std::function<void(Canvas&, QPoint)> drawArtwork;
};

// Where every line went, for the preview and for the print job to reproduce.
struct TypesetOutput {
    std::vector<double> outSize; // per line slot
    std::vector<bool> outBold;   // per line slot
    QStringList outText;         // per output line: wording, then left, then right footnote
    std::vector<int> outX;
    std::vector<int> outY;
    int outCount = 0;
    bool tooManyLines = false;
    bool lineTooWide = false;
    double baseSize = 0;       // the size of the last pass (enlargement included)
    double calibratedSize = 0; // the font's calibrated size
    double passSize = 0;       // the size handed to the last pass: redraws it with the same fit
    int linePitch = 0;
    QString report;      // the out-of-range report, empty when everything fits
    bool failed = false; // the font system gave no usable measurements
};

// The red margin frame of a wording area (twips from the area's top-left corner): the
// lines and footnotes are fitted inside it, so printed art must keep out of it.
QRect typesetMarginFrame(int areaWidth, int areaHeight);

// The smallest size Force Fit tries.
inline constexpr double kForceFitMinimumPoints = 4.0;
// Force Fit lettering below this size is hard to read in print: the user is told.
inline constexpr double kLegibleMinimumPoints = 8.0;

// Calibrates the font and typesets: one pass in ROR Uzararo (which tells the user when
// the wording does not fit), or the Force Fit size search (which tells the user once when
// it ends below a legible size).
TypesetOutput Show_WordingPRO_Pic(Canvas& preview, Ui& ui, const TypesetInput& in);

// One pass at the given size; shows the out-of-range message when showReport is set and
// the wording does not fit.
TypesetOutput Set_WordingPRO_Pic(Canvas& preview, Ui& ui, const TypesetInput& in, double size,
                                 bool showReport);

// The size at which the reference text first exceeds 2.6 inches in the given face.
std::optional<double> calibrateBaseSize(Canvas& measure, const FontSpec& face);

// The face an item is typeset in: direction cards always in plain black Arial.
FontSpec typesetFace(const TypesetInput& in);
