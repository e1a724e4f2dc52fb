#pragma once

#include <array>
#include <optional>
#include <QString>

#include "platform/canvas.h"

inline constexpr const char* kMasterEnsembleFileName = "581204.C01";
// The two source names under which the ensemble names the event's custom paper.
inline constexpr const char* kCustomSourceName = "CUSTOM PAPER";
inline constexpr const char* kCustomSourceName2 = "Custom Paper Stock";

// Program paper options, item_layout of item 10.
inline constexpr int kProgramOptionCount = 4;

// The per-event selections, in the order of the C file.
struct EnsembleConfig {
    QString design_name;
    QString source_name;
    qint32 design_position = 0;
    int source_index = 0;
    int design_index = 0;
    int label_stock = 0;
    // Items 0..9: 0 no paper, 1..8 a layout number; item 10: the program option 0..3.
    std::array<int, 11> item_layout{};
    QString font_name;
    bool font_bold = false;
    bool font_italic = false;
    qint32 font_color = 0;                   // RGB
    QString reserved5 = QStringLiteral("0"); // line 5, carried as read
    std::array<int, 8> address_style{};
    int respond_footnote = 0;
    int reserved10 = 0; // line 10's first value, carried
    int addin_wording = -1;
    std::array<int, 10> item_wording{};          // line 11; line 9 repeats item 0's
    std::array<int, 2> footnote_choice0{-1, -1}; // item 0: left, right
    std::array<int, 2> footnote_choice1{-1, -1}; // item 1

    bool isCustomPaper() const;
    bool operator==(const EnsembleConfig&) const = default;
};

// Parses the 13 lines; nothing when a value is missing, unreadable or out of its range
// (the reason in error).
std::optional<EnsembleConfig> parseEnsembleConfig(const QString& text, QString* error = nullptr);
// The 13 lines, CR LF ended; the reserved places of lines 7 and 8 are written as 0.
QString serializeEnsembleConfig(const EnsembleConfig& c);

// The lettering chosen on the wording screen: its font, weight, slant and colour (the size
// is each printout's own).
FontSpec ensembleLettering(const EnsembleConfig& c);
