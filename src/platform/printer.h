#pragma once

#include "platform/canvas.h"

#include <QString>

// Paper size codes as the print settings know them.
namespace PaperCode {
inline constexpr int Letter = 1;
inline constexpr int Legal = 5;
inline constexpr int A4 = 9;
inline constexpr int Envelope10 = 20;
inline constexpr int Custom = 256;
} // namespace PaperCode

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// Stand-in for the printer object and its device context.
class Printer {
public:
    virtual ~Printer() = default;

    // False when no printer is installed at all.
    virtual bool available() const = 0;
    virtual QString name() const = 0;

    virtual int paperSize() const = 0;
    // The driver may refuse; read paperSize() afterwards.
    virtual void setPaperSize(int code) = 0;
    virtual PageOrientation orientation() const = 0;
    virtual void setOrientation(PageOrientation o) = 0;
    virtual int copies() const = 0;
    virtual void setCopies(int n) = 0;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // The unprintable left and top margins in device pixels.
    virtual int physicalOffsetX() const = 0;
    virtual int physicalOffsetY() const = 0;
    // The printable page in twips.
    virtual int pageWidthTwips() const = 0;
    virtual int pageHeightTwips() const = 0;

    // A document: begin, draw on canvas(), newPage() between sheets, end.
    virtual bool beginDocument(const QString& title) = 0;
    virtual Canvas* canvas() = 0;
    virtual void newPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;

    // The print and printer set-up dialogs; false when the user cancels.
    virtual bool printDialog() = 0;
    virtual bool setupDialog() = 0;
};
