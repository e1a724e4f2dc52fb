/*
 * Builds and prints the paper sample and the thumbnail catalogue. PaperPrinterSetup runs the
 * printer dialog and check first. PaperSampleOf and ThumbnailCatalogueOf then load pictures,
 * either from the picture archive through a temporary file or from the artwork folder, into a
 * vector the caller owns, and wrap them as painters in the input structs. PrintOnPrinter opens one
 * printer document and hands a shifted canvas to the drawing function. The painters hold raw
 * pointers into that vector, so the vector must not reallocate once pointers are taken and must
 * outlive the printing; both print functions keep it local until PrintOnPrinter returns.
 */
#include "state/paper/paper_printouts.h"

#include "paper/catalogue.h"
#include "paper/custom_paper.h"
#include "paper/design_record.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "print/transform_canvas.h"
#include "state/data_module.h"
#include "state/paper/paper_selector.h"
#include "state/printer_checks.h"
#include "typeset/picture_archive.h"

#include <cmath>
#include <QDir>
#include <QFile>

namespace {
// A null or empty picture gives an empty painter, so that artwork slot draws nothing. Otherwise
// the lambda captures only the pointer, so the picture must stay alive and in place for as long as
// the painter may run.
PicturePainter painterOf(const Picture* picture) {
    if (!picture || picture->isNull())
        return {};
    return [picture](Canvas& c, const QRect& box) {
        picture->draw(c, box);
        return true;
    };
}
} // namespace

bool PaperPrinterSetup(DataModule& dm) {
    Printer* printer = dm.printer;
    if (!printer || !printer->available()) {
        dm.ui.message(QStringLiteral("No printer is installed. Install a printer, then try "
                                     "again."),
                      QStringLiteral("PRINTER SETUP"), MsgIcon::Exclamation);
        return false;
    }
    printer->useDefaultPrinter();
    if (!printer->setupDialog())
        return false; // cancelled: nothing to say
    // The result is read from dm.print.PrinterOK after CheckOrient, so the printer check, not the
    // dialog, decides whether printing goes ahead.
    CheckOrient(dm);
    return dm.print.PrinterOK;
}

std::optional<Picture> ArchivedPicture(DataModule& dm, const QString& name) {
    // An empty name or kNoArtwork returns nothing without touching the archive or the temporary
    // file.
    if (name.isEmpty() || name == QLatin1String(kNoArtwork))
        return std::nullopt;
    const QString archive = dm.folder.file(QString::fromLatin1(kPictureArchiveName));
    // Each picture gets its own file: a failed copy never leaves another picture in place.
    const QString target = dm.folder.file(QStringLiteral("~sample.pic"));
    QFile::remove(target);
    const ArchiveCopy copy = copyArchivePicture(archive, name, target);
    if (copy.status != ArchiveCopy::Status::Copied)
        return std::nullopt;
    Picture picture;
    const bool loaded = picture.load(target);
    // The temporary file is removed whether or not the load worked, so no ~sample.pic stays in the
    // folder after the call.
    QFile::remove(target);
    if (!loaded || picture.isNull())
        return std::nullopt;
    return picture;
}

std::optional<Picture> LayoutArtworkPicture(DataModule& dm, const QString& artworkFile) {
    if (artworkFile.isEmpty() || artworkFile == QLatin1String(kNoArtwork))
        return std::nullopt;
    // Names starting with "PYO", or ending in WMF in any case, are tried in the archive first. A
    // "PYO" name the archive cannot give ends here. A metafile the archive cannot give falls
    // through to the artwork folder; for example, "rose.wmf" missing from the archive is then
    // loaded from the folder.
    if (artworkFile.startsWith(QLatin1String("PYO")) ||
        artworkFile.endsWith(QLatin1String("WMF"), Qt::CaseInsensitive)) {
        if (auto p = ArchivedPicture(dm, artworkFile))
            return p;
        if (artworkFile.startsWith(QLatin1String("PYO")))
            return std::nullopt;
    }
    // Only names that pass isSafeArtworkName are joined to the artwork folder path; any other name
    // yields nothing.
    if (!isSafeArtworkName(artworkFile))
        return std::nullopt;
    Picture picture;
    if (!picture.load(QDir(dm.folder.artwork()).filePath(artworkFile)))
        return std::nullopt;
    return picture;
}

bool PrintOnPrinter(DataModule& dm, const QString& document, const QString& title,
                    const std::function<void(Canvas&)>& draw) {
    Printer* printer = dm.printer;
    if (!printer)
        return false;
    // The busy state lasts for the whole document, endDocument included, and is released on every
    // return path.
    BusyGuard busy(dm.ui);
    // A document that begins but offers no canvas is reported the same way as a failed begin.
    if (!printer->beginDocument(document) || !printer->canvas()) {
        dm.ui.message(QStringLiteral("Operation: ") + printer->lastError(), title,
                      MsgIcon::Exclamation);
        return false;
    }
    // The shift is rounded to whole printer pixels with lround, which rounds halves away from
    // zero: 12.6 gives 13, and -0.5 gives -1.
    TransformCanvas shifted(
        *printer->canvas(), 0,
        QPoint(int(std::lround(dm.print.PrinterShiftX)), int(std::lround(dm.print.PrinterShiftY))));
    draw(shifted);
    if (!printer->endDocument()) {
        dm.ui.message(QStringLiteral("Operation: ") + printer->lastError(), title,
                      MsgIcon::Exclamation);
        return false;
    }
    return true;
}

// Layout 2 supplies the large artwork and layout 4 the small. reserve(2) covers the two push_backs
// that take can make, so the pointer from the first stays valid after the second.
PaperSampleInput PaperSampleOf(DataModule& dm, const QString& designText,
                               std::vector<Picture>& pictures) {
    const PaperDesign& d = dm.paper;
    PaperSampleInput in;
    in.designText = designText;
    in.wide = d.sample_width > d.sample_height;
    pictures.clear();
    pictures.reserve(2);
    const Layout& large = d.layout(2);
    const Layout& small = d.layout(4);
    // Returns null for an empty layout, a layout without artwork, or a picture that cannot be
    // loaded. Otherwise it returns a pointer to the vector's copy.
    auto take = [&](const Layout& l) -> const Picture* {
        if (l.isEmpty() || !l.hasArtwork())
            return nullptr;
        auto p = LayoutArtworkPicture(dm, l.artwork_file);
        if (!p)
            return nullptr;
        pictures.push_back(*p);
        return &pictures.back();
    };
    const Picture* largePicture = take(large);
    in.largeArtwork = painterOf(largePicture);
    // The natural size is set only when a picture was loaded. The boxes come from the layout
    // fields even when there is no picture.
    if (largePicture)
        in.largeNatural = largePicture->naturalTwips();
    in.largeBox =
        QRectF(large.artwork_left, large.artwork_top, large.artwork_width, large.artwork_height);
    const Picture* smallPicture = take(small);
    in.smallArtwork = painterOf(smallPicture);
    if (smallPicture)
        in.smallNatural = smallPicture->naturalTwips();
    in.smallBox =
        QRectF(small.artwork_left, small.artwork_top, small.artwork_width, small.artwork_height);
    // pageWidth stays at the struct's default unless a printer is available.
    if (dm.printer && dm.printer->available())
        in.pageWidth = dm.printer->pageWidthTwips();
    return in;
}

ThumbnailCatalogueInput ThumbnailCatalogueOf(DataModule& dm, const PaperSelector& selector,
                                             std::vector<Picture>& pictures) {
    ThumbnailCatalogueInput in;
    if (const PaperSource* s = selector.source()) {
        // A printable category has no address: no empty parts between the slashes.
        QStringList parts;
        // Blank or whitespace-only fields are dropped before joining. For example, a name "Lace",
        // an empty address, a city of two spaces and a phone "555" give "Lace / 555".
        for (const QString& part : {s->source_name, s->address, s->city_state_zip, s->telephone})
            if (!part.trimmed().isEmpty())
                parts << part.trimmed();
        in.sourceLine = parts.join(QStringLiteral(" / "));
    }
    if (dm.printer && dm.printer->available())
        in.pageWidth = dm.printer->pageWidthTwips();
    const auto& designs = selector.designs();
    pictures.clear();
    // Every design's picture is its own: the vector never moves once filled.
    pictures.reserve(size_t(designs.size()));
    for (const SourceDesign& sd : designs) {
        ThumbnailEntry e;
        e.name = sd.design_name;
        e.description = sd.design_description;
        PaperDesign d;
        QString error;
        // A design that fails to parse, or that has no picture, still gets an entry with its name
        // and description only; the parse error text is not used.
        if (parseDesignAt(selector.catalogueBytes(), sd.position, ArtworkBlocks::ByCode, d,
                          &error) &&
            d.picture_file != QLatin1String(kNoArtwork)) {
            // When the archive cannot give the picture, the entry keeps no picture, sample size or
            // picture box.
            if (auto p = ArchivedPicture(dm, d.picture_file)) {
                pictures.push_back(*p);
                e.picture = painterOf(&pictures.back());
                e.sample = QSizeF(d.sample_width, d.sample_height);
                e.pictureBox =
                    QRectF(d.picture_left, d.picture_top, d.picture_width, d.picture_height);
            }
        }
        in.designs.push_back(e);
    }
    return in;
}

bool PrintPaperSample(DataModule& dm, const PaperSelector& selector) {
    if (!PaperPrinterSetup(dm))
        return false;
    // The text comes from the selector's list when the index is in range. Otherwise, for example
    // for -1 or an index past the end, it is the ensemble's saved design name.
    const int at = selector.designIndex();
    const auto& designs = selector.designs();
    const QString text =
        at >= 0 && at < designs.size() ? designs[at].listText() : dm.ensemble.design_name;
    // The pictures live in this frame, so the painters inside `in` stay valid until PrintOnPrinter
    // has returned.
    std::vector<Picture> pictures;
    const PaperSampleInput in = PaperSampleOf(dm, text, pictures);
    return PrintOnPrinter(dm, QStringLiteral("Ensemble Paper Sample"),
                          QStringLiteral("Printing Problem"),
                          [&](Canvas& c) { drawPaperSample(c, in); });
}

int PrintThumbnailCatalog(DataModule& dm, const PaperSelector& selector) {
    if (!PaperPrinterSetup(dm))
        return 0;
    std::vector<Picture> pictures;
    const ThumbnailCatalogueInput in = ThumbnailCatalogueOf(dm, selector, pictures);
    // pages is set only inside the drawing callback. Setup failure and printer failure both return
    // 0.
    int pages = 0;
    if (!PrintOnPrinter(dm, QStringLiteral("Ensemble Paper Thumbnails"),
                        QStringLiteral("Printing Problem"),
                        [&](Canvas& c) { pages = drawThumbnailCatalogue(c, in); }))
        return 0;
    return pages;
}
