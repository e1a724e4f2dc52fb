#pragma once

#include "platform/printer.h"
#include "platform/qt_canvas.h"

#include <functional>
#include <optional>
#include <QPainter>

class QPagedPaintDevice;

// The canvas a printer hands out. It lives as long as the printer, so that what is set
// between documents (the font, transparent text) holds in the next one; during a
// document it draws through a QtCanvas at the device's resolution, outside one it only
// measures.
class DocumentCanvas : public Canvas {
public:
    void attach(QPainter* painter, DeviceResolution resolution, std::function<void()> newPage);
    void detach() { drawing_.reset(); }

    using Canvas::drawRect;
    using Canvas::drawText;

    void setFont(const FontSpec& font) override;
    FontSpec font() const override { return font_; }
    int textWidth(const QString& text) override { return QtCanvas::measureWidth(font_, text); }
    int textHeight() override { return QtCanvas::measureHeight(font_); }
    bool hasGlyphs(const QString& text) override { return QtCanvas::fontHasGlyphs(font_, text); }
    void drawText(QPoint at, const QString& text, int angle, TextAlign align) override;
    void drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) override;
    void drawLine(QPoint from, QPoint to, const PenSpec& pen) override;
    void drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                  std::optional<QColor> fill) override;
    void drawImage(const QImage& image, const QRect& box) override;
    void setTextTransparent(bool transparent) override;
    void newPage() override;

private:
    FontSpec font_;
    bool transparent_ = true;
    std::optional<QtCanvas> drawing_;
};

// The document side of a printer that paints on a QPagedPaintDevice (a PDF writer, a
// QPrinter): one painter per document, its origin at the printable area's corner.
// Subclasses supply the device and say how a document is finished or withdrawn.
class PagedPrinter : public Printer {
public:
    PagedPrinter() = default;
    ~PagedPrinter() override;
    PagedPrinter(const PagedPrinter&) = delete;
    PagedPrinter& operator=(const PagedPrinter&) = delete;

    bool beginDocument(const QString& title) override;
    void newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    QString lastError() const override { return lastError_; }

    bool inDocument() const { return painter_.isActive(); }
    // Sheets begun in the current or the last document.
    int pagesPrinted() const { return pages_; }

protected:
    Canvas* deviceCanvas() override { return &canvas_; }
    // Readies the device for a document titled so; nullptr, with the reason in *error,
    // when nothing can be printed.
    virtual QPagedPaintDevice* openDevice(const QString& title, QString* error) = 0;
    // Called before the painter ends, when the document is to be withdrawn.
    virtual void withdrawDocument() {}
    enum class Ending {
        Finished,
        Aborted,   // its output is removed
        NotStarted // the painter would not begin on the device
    };
    // Called after the painter has ended (or would not begin); false, with the reason in
    // *error, when the output did not come about.
    virtual bool closeDevice(Ending ending, QString* error) = 0;

private:
    bool finish(Ending ending);

    QPainter painter_;
    QPagedPaintDevice* device_ = nullptr;
    DocumentCanvas canvas_;
    QString lastError_;
    int pages_ = 0;
};
