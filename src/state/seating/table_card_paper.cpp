/*
 * Builds the page source for table cards on the paper layout the ensemble assigned to its place
 * cards item. It returns null when that layout number is out of range, or the layout is empty, not
 * offered, has no areas or yields no card positions. Otherwise it fills a SheetSpec with the
 * layout and its default sheet marks, loads the layout's artwork into the shared image buffers
 * when that is flagged, and typesets one fitted face per table.
 */
#include "state/seating/table_card_paper.h"

#include "platform/qt_canvas.h"
#include "print/sheet_marks.h"
#include "seating/table_card_sheets.h"
#include "state/data_module.h"
#include "state/paper/image_store.h"
#include "wording/wording_line.h"

std::unique_ptr<PageSource> TableCards_OnEnsemblePaper(DataModule& dm,
                                                       const SeatingPrintData& data) {
    const int number = dm.ensemble.item_layout[std::size_t(kPlaceCardsItem)];
    if (number < 1 || number > kLayoutCount)
        return nullptr;
    const Layout& layout = dm.paper.layout(number);
    if (layout.isEmpty() || layout.notOffered() || layout.areas.isEmpty() ||
        sheetCards(layout).empty())
        return nullptr;
    SheetSpec sheet;
    sheet.layout = layout;
    sheet.item = kPlaceCardsItem;
    sheet.marks = sheetMarksByDefault(dm.paper.source_code, number);
    ResetImageBuffers(dm);
    const ImageContainer& images = dm.images;
    if (SetArtworkFlags(dm.images, layout.artwork_file)) {
        Load_Pics(dm, LayoutArtwork{layout.artwork_file,
                                    QRectF(layout.artwork_left, layout.artwork_top,
                                           layout.artwork_width, layout.artwork_height)});
        if (images.PicturesLoaded && (images.ArtworkFromFile || images.ArtworkFromMetafile))
            sheet.drawArtwork = [&images](Canvas& canvas, QPoint at) {
                PaintPreparedArtwork(images, canvas, at);
            };
    }
    QtTextMeasure measure;
    std::vector<TypesetLayout> faces;
    // Faces follow the order of data.tables, one per table, each fitted with the Qt text measure.
    for (const SeatingTableBlock& table : data.tables)
        faces.push_back(fitTypeset(tableCardWording(table, data.lettering, layout), measure));
    return std::make_unique<TableCardSheets>(std::move(sheet), std::move(faces));
}
