#pragma once

#include <array>
#include <QString>
#include <QVector>

// The paper model: a design of the catalogue (or the event's custom paper) with its
// six layout slots, plus the two generic card layouts. Lengths are inches.

inline constexpr int kDesignSlotCount = 6;   // layouts 1..6 of a design record
inline constexpr int kLayoutCount = 8;       // plus 7 (place card) and 8 (pew/name card)
inline constexpr int kEnvelopeSlotCount = 4; // slots 1..4 carry an envelope

// Limits of what a file may say; anything beyond is damage, not paper.
inline constexpr int kMaxGridCount = 100;    // rows or columns on one sheet
inline constexpr int kMaxAreaCount = 16;     // text areas on one card
inline constexpr double kMaxMeasure = 100.0; // inches, any length or position

inline constexpr const char* kEmptySlotName = "PNA";
inline constexpr const char* kNotOfferedName = "None";
inline constexpr const char* kNoArtwork = "NO";

struct TextArea {
    int area_number = 1;
    QString area_name;
    QString align_h = QStringLiteral("C");
    QString align_v = QStringLiteral("C");
    float area_left = 0, area_top = 0, area_width = 0, area_height = 0;

    bool operator==(const TextArea&) const = default;
};

struct Layout {
    QString layout_name = QString::fromLatin1(kEmptySlotName);
    float sheet_width = 0, sheet_height = 0;
    int rows = 0, columns = 0;
    float card_width = 0, card_height = 0;
    float column_gap = 0, row_gap = 0;
    float shift_x = 0, shift_y = 0;
    // Every area read; area 1 is the wording area. A file's area count is kept only
    // through the areas actually read, so a consumer never reaches an area that is not there.
    QVector<TextArea> areas;
    QString artwork_file = QString::fromLatin1(kNoArtwork);
    float artwork_left = 0, artwork_top = 0, artwork_width = 0, artwork_height = 0;
    float envelope_width = 0, envelope_height = 0;
    int flap_style = 0;

    bool isEmpty() const { return layout_name == QLatin1String(kEmptySlotName); }
    bool notOffered() const { return layout_name == QLatin1String(kNotOfferedName); }
    bool hasArtwork() const { return artwork_file != QLatin1String(kNoArtwork); }
    int area_count() const { return int(areas.size()); }
    bool operator==(const Layout&) const = default;
};

struct PaperDesign {
    QString source_code;
    QString design_name;
    QString design_description;
    QString picture_file = QString::fromLatin1(kNoArtwork);
    float picture_left = 0, picture_top = 0, picture_width = 0, picture_height = 0;
    float sample_width = 0, sample_height = 0;
    // Index 0 is layout number 1; 6 and 7 are the generic layouts from cards.dat.
    std::array<Layout, kLayoutCount> layouts;

    // Layout by number 1..8; an empty slot for any other number.
    const Layout& layout(int number) const;
    // The same for changing it; nothing for a number outside 1..8.
    Layout* slot(int number);
    bool operator==(const PaperDesign&) const = default;
};

// The catalogue header read by CheckProductFile.
struct CatalogueHeader {
    qint32 product = 0;
    qint32 default_position = 0;
    int source_count = 0;
};

// One vendor or printable category of the catalogue.
struct PaperSource {
    QString source_code;
    QString source_name;
    QString address;
    QString city_state_zip;
    QString telephone;
    qint32 count_position = 0; // where its design count lies (1-based)
    int design_count = 0;
};

// One design as the selector lists it.
struct SourceDesign {
    QString source_code;
    QString design_name;
    QString design_description;
    qint32 position = 0; // of its design record (1-based)

    QString listText() const { return design_name + QLatin1Char(' ') + design_description; }
};

// Which layouts an ensemble item may use: item 10 (the program) none; empty slots never.
QVector<int> layoutsOffered(int item, const PaperDesign& design);
