#pragma once

#include <optional>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Reading a printed PDF back with poppler's command-line tools: where each word landed
// (pdftotext -bbox), how many pages there are (pdfinfo), which images each page shows
// (pdfimages -list), a page's picture (pdftoppm) and the fonts (pdffonts). Lengths are PDF
// points from the page's top left corner.

// 0.01 inch, the tolerance of a position read back from a PDF.
inline constexpr double kPdfPositionTolerancePoints = 0.72;

inline constexpr double pointsFromTwips(double twips) {
    return twips / 20.0;
}

struct PdfWord {
    int page = 0; // 1-based
    QString text;
    QRectF box; // glyph box: the pen position along the text, the font's ascent to descent
};

struct PdfText {
    QList<QSizeF> pageSizes; // one per page, in points
    QList<PdfWord> words;
    QString error; // why the file could not be read; empty when it was

    int pageCount() const { return int(pageSizes.size()); }
    // Every word with this text, on one page or (page 0) on any.
    QList<PdfWord> find(const QString& text, int page = 0) const;
    // The one word with this text; nothing when it is missing or there are several.
    std::optional<PdfWord> word(const QString& text, int page = 0) const;
};

PdfText readPdfText(const QString& pdfPath);

// The page count pdfinfo reports; -1, with the reason in *error, when it cannot.
int pdfPageCount(const QString& pdfPath, QString* error = nullptr);

struct PdfImage {
    int page = 0;
    int object = 0; // the image's object number: the same number is the same stored image
    int width = 0;  // pixels
    int height = 0;
};

// Every image placement, page by page; an empty list with *error set on failure.
QList<PdfImage> pdfImages(const QString& pdfPath, QString* error = nullptr);

// One page drawn as pdftoppm draws it, at the given resolution; a null image with *error
// set on failure.
QImage pdfPageImage(const QString& pdfPath, int page, int dpi, QString* error = nullptr);

// The fonts pdffonts lists: their names (without the subset prefix) and whether each is
// embedded in the file.
struct PdfFont {
    QString name;
    bool embedded = false;
};
QList<PdfFont> pdfFonts(const QString& pdfPath, QString* error = nullptr);
