/*
 * Drives one session of the custom paper editor over a private CustomPaper copy. Slots
 * 1..kCustomSlotCount hold the layouts and stock types being edited, pictures_ caches each slot's
 * artwork picture, and edited_ with item_ selects what the spin and typed-value controls change.
 * The set comes from the event's custom paper file, from the current catalogue design, or from
 * chosen shapes. save writes it back and makes custom paper the event's choice in dm_.ensemble.
 * Each edit goes through changed(), which close() checks before offering to save. Artwork comes
 * from the artwork folder or from the picture archive, and placeArtwork fits it onto the card.
 */
#include "state/paper/custom_paper_editor.h"

#include "paper/catalogue.h"
#include "paper/design_record.h"
#include "platform/file_patterns.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "state/data_module.h"
#include "state/paper/paper_printouts.h"
#include "state/paper/paper_store.h"
#include "state/printer_checks.h"

#include <cmath>
#include <QFileInfo>

namespace {
// Only the printable code gets the graphic wording; every other kind gets the vendor wording.
QString kindWord(const QString& kind) {
    return kind == QLatin1String(kPrintableCode)
               ? QStringLiteral("LOAD PRINTABLE GRAPHIC LAYOUT > ")
               : QStringLiteral("LOAD VENDOR PAPER LAYOUT > ");
}
} // namespace

// paper_ starts as the standard set, so the editor has content before activate or load replaces
// it.
CustomPaperEditor::CustomPaperEditor(DataModule& dm, QString currentKind)
    : dm_(dm), kind_(std::move(currentKind)), paper_(standardCustomSet()) {}

// Returns true only on Yes. A non-empty extraLine is added as its own line after the question
// text.
bool CustomPaperEditor::askLoadCurrent(const QString& extraLine) {
    const QString name = dm_.ensemble.design_name;
    QString text = QStringLiteral("Your current Paper Stock choice is ") + name +
                   QStringLiteral("\r\nPress YES if you wish to LOAD this Paper Stock\r\n"
                                  "as a starting point for creating your own Custom stock.\r\n");
    if (!extraLine.isEmpty())
        text += extraLine + QStringLiteral("\r\n");
    return dm_.ui.message(text, kindWord(kind_) + name + QStringLiteral(" ???"),
                          MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes;
}

void CustomPaperEditor::activate() {
    // activated_ makes this a one-time step, so later activations leave the set as the user left
    // it.
    if (activated_)
        return;
    activated_ = true;
    if (kind_ == QLatin1String(kCustomCode)) {
        // The event's own custom paper is where the user left off.
        if (QFileInfo::exists(dm_.eventFile(QStringLiteral("U"))))
            readCustomFile();
        return;
    }
    // No offer is made when the paper stock failed to load or the current design has no layout 1,
    // since there would be nothing to copy.
    if (dm_.shell.PaperStockFailed || dm_.paper.layout(1).isEmpty())
        return;
    if (askLoadCurrent(QString()))
        copyCurrentDesign();
}

void CustomPaperEditor::copyCurrentDesign() {
    // customSetFromDesign builds the set from the shared design and the current paper_; dm_.paper
    // itself stays as it is. fromCatalogue_ makes a later save mark the name as Customized.
    paper_ = customSetFromDesign(dm_.paper, paper_);
    fromCatalogue_ = true;
    fileName_ = paper_.design.design_name;
    loadPictures();
    selectSlot(1);
    item_ = EditItem::PaperStock;
    changed();
}

bool CustomPaperEditor::newFromShapes(const std::array<int, kCustomSlotCount>& shapes) {
    auto set = customSetFromShapes(shapes);
    if (!set) {
        dm_.ui.message(QStringLiteral("You have not selected a Primary Invitation layout.\r\n"
                                      "AND and a Primary Accessory layout.\r\n\r\n"
                                      "A standard set of papers will be preset.\r\n\r\n"
                                      "You can return here by pressing the\r\n"
                                      "NEW button on the next screen."),
                       QStringLiteral("NO PRIMARY LAYOUTS SELECTED"), MsgIcon::Information);
        // Without both primaries the standard set replaces the screen, and the false return tells
        // the caller so.
        paper_ = standardCustomSet();
    } else {
        paper_ = *set;
    }
    fromCatalogue_ = false;
    fileName_ = QString::fromLatin1(kCustomDesignName);
    // Shapes carry no artwork, so cached pictures of the earlier set are dropped.
    pictures_ = {};
    selectSlot(1);
    changed();
    return set.has_value();
}

QVector<EnvelopeFault> CustomPaperEditor::checkEnvelopes() {
    QVector<EnvelopeFault> faults;
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        // Each slot is checked and reported on its own, so two failing slots give two messages.
        // The vector holds one entry per slot, None included.
        const EnvelopeFault f = envelopeCheck(paper_.slot(n), paper_.stock[size_t(n - 1)]);
        faults.append(f);
        if (f != EnvelopeFault::None)
            dm_.ui.message(envelopeWarningText(), envelopeWarningTitle(n, f), MsgIcon::Information);
    }
    return faults;
}

void CustomPaperEditor::load() {
    checkEnvelopes();
    // The current design is offered only when it is custom neither by name nor by kind and the
    // paper stock loaded. A No, or any of those cases, reads the event's custom file instead.
    const bool currentIsCustom =
        dm_.ensemble.design_name == QLatin1String(kCustomDesignName) || kind_ == kCustomCode;
    if (!currentIsCustom && !dm_.shell.PaperStockFailed &&
        askLoadCurrent(QStringLiteral("Otherwise your current Custom stock will be loaded."))) {
        copyCurrentDesign();
        return;
    }
    readCustomFile();
}

bool CustomPaperEditor::readCustomFile() {
    const QString path = dm_.eventFile(QStringLiteral("U"));
    // A missing file is written from the current set first, so the read below has a file to parse.
    // A failed write stops here.
    if (!QFileInfo::exists(path)) {
        // Nothing saved yet: the set on screen becomes the event's custom paper.
        QString error;
        if (!WriteCustomPaper(dm_, customDesignToSave(paper_, fileName_), &error)) {
            dm_.ui.message(error, QStringLiteral("MODULE: Inventory_Save"), MsgIcon::Critical);
            return false;
        }
    }
    QString error;
    auto bytes = readPaperFile(path, &error);
    PaperDesign read;
    if (!bytes || !parseDesignAt(*bytes, 1, ArtworkBlocks::Always, read, &error)) {
        dm_.ui.message(error, QStringLiteral("Error Reading Custom Paper File"), MsgIcon::Critical);
        return false;
    }
    QStringList refused;
    for (int n = 1; n <= kCustomSlotCount; ++n) {
        Layout& l = read.layouts[size_t(n - 1)];
        // Blank artwork names become kNoArtwork, so hasArtwork and the name check below see a
        // single value for no artwork.
        if (l.artwork_file.trimmed().isEmpty())
            l.artwork_file = QString::fromLatin1(kNoArtwork);
        // A file name from the paper file may name only a file of the artwork folder.
        if (l.hasArtwork() && !isSafeArtworkName(l.artwork_file)) {
            // Refused names are collected and reported together in one message after the loop.
            refused << l.artwork_file;
            l.artwork_file = QString::fromLatin1(kNoArtwork);
        }
    }
    if (!refused.isEmpty())
        dm_.ui.message(QStringLiteral("These artwork names of your custom paper do not name a "
                                      "picture of the artwork folder and were left out:\r\n") +
                           refused.join(QStringLiteral("\r\n")),
                       QStringLiteral("Error Reading Custom Paper File"), MsgIcon::Exclamation);
    CustomPaper p = paper_;
    p.design = read;
    // Layouts 5 to kLayoutCount are cleared, so only the first four layouts read from the file
    // remain in the set.
    for (int n = 5; n <= kLayoutCount; ++n)
        p.design.layouts[size_t(n - 1)] = Layout{};
    paper_ = p;
    fileName_ = read.design_name;
    fromCatalogue_ = false;
    loadPictures();
    // The edited slot is kept when it still has a layout in the new set; otherwise editing moves
    // to slot 1.
    if (paper_.slot(edited_).isEmpty())
        selectSlot(1);
    // A freshly read set matches its file, so nothing is pending. A copy from the catalogue, by
    // contrast, counts as a change.
    changesPending_ = false;
    return true;
}

bool CustomPaperEditor::save() {
    QString name = fileName_.trimmed();
    if (name.isEmpty())
        name = QString::fromLatin1(kCustomDesignName);
    // A set copied from a vendor or printable design gets "(Customized)" appended once. For
    // example, "Rose" becomes "Rose(Customized)", and saving again leaves it as it is because of
    // the endsWith test.
    if ((kind_ == QLatin1String(kVendorCode) || kind_ == QLatin1String(kPrintableCode)) &&
        fromCatalogue_ && !name.endsWith(QLatin1String("(Customized)")))
        name += QStringLiteral("(Customized)");
    QString error;
    const PaperDesign design = customDesignToSave(paper_, name);
    if (!WriteCustomPaper(dm_, design, &error)) {
        dm_.ui.message(error, QStringLiteral("MODULE: Inventory_Save"), MsgIcon::Critical);
        return false;
    }
    fileName_ = name;
    // After a successful write the ensemble points at the custom paper at position 1. The editor's
    // kind becomes custom, so a later save no longer appends the suffix.
    dm_.ensemble.design_name = QString::fromLatin1(kCustomDesignName);
    dm_.ensemble.source_name = QString::fromLatin1(kCustomSourceName2);
    dm_.ensemble.design_position = 1;
    kind_ = QString::fromLatin1(kCustomCode);
    changesPending_ = false;
    return true;
}

bool CustomPaperEditor::deleteSlot(int slot) {
    if (slot < 1 || slot > kCustomSlotCount)
        return false;
    // Slot 1 holds the Invitation Primary and is refused before any confirmation is asked.
    if (slot == 1) {
        dm_.ui.message(QStringLiteral("You cannot DELETE the Invitation Primary paper!"),
                       QStringLiteral("CANNOT DELETE INVITATION PRIMARY"), MsgIcon::Exclamation);
        return false;
    }
    if (dm_.ui.message(QStringLiteral("Are you sure you want to do this?"),
                       QStringLiteral("DELETE THIS PAPER?"), MsgIcon::Question,
                       MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    paper_.slot(slot) = Layout{};
    pictures_[size_t(slot - 1)].reset();
    // Deleting the slot being edited moves editing to slot 1.
    if (edited_ == slot)
        selectSlot(1);
    changed();
    return true;
}

bool CustomPaperEditor::close() {
    if (!changesPending_)
        return true;
    if (dm_.ui.message(QStringLiteral("You may have made changes to the Custom Paper.\r\n"
                                      "Do you want to save the changes?"),
                       QStringLiteral("CUSTOM PAPER WARNING"), MsgIcon::Exclamation,
                       MsgButtons::YesNo) == MsgAnswer::Yes) {
        // save() runs here, yet false is still returned, so the editor stays open even after a
        // successful save.
        save();
        return false;
    }
    return true;
}

void CustomPaperEditor::selectSlot(int slot) {
    if (slot < 1 || slot > kCustomSlotCount)
        return;
    edited_ = slot;
    const Layout& l = paper_.slot(slot);
    // aspect_ is the artwork box's width over its height; for example, 3 by 2 inches gives 1.5. A
    // zero or negative height gives 1.0 to avoid dividing by zero.
    aspect_ = l.artwork_height > 0 ? double(l.artwork_width) / double(l.artwork_height) : 1.0;
}

void CustomPaperEditor::setUnit(LengthUnit unit) {
    unit_ = unit;
}

void CustomPaperEditor::setStepIndex(int index) {
    // Each unit has step indexes 0..2 only; for example, 5 becomes 2 and -1 becomes 0.
    stepIndex_ = std::clamp(index, 0, 2);
}

double CustomPaperEditor::step() const {
    return unitSteps(unit_)[size_t(stepIndex_)];
}

void CustomPaperEditor::setStock(StockType type) {
    paper_.stock[size_t(edited_ - 1)] = type;
    changed();
}

bool CustomPaperEditor::spin(SpinTarget target, Qt::Orientation axis, int direction) {
    Layout& l = paper_.slot(edited_);
    // An empty slot, or a step that spinStep refuses, gives a beep and leaves changesPending_
    // untouched.
    if (l.isEmpty() || !spinStep(l, item_, target, axis, direction, step(), holdAspect_, aspect_)) {
        dm_.ui.beep();
        return false;
    }
    changed();
    return true;
}

std::array<QString, 4> CustomPaperEditor::boxTexts() const {
    const QRectF v = itemValues(layout(), item_);
    return {format(v.left()), format(v.top()), format(v.width()), format(v.height())};
}

void CustomPaperEditor::applyTyped(const std::array<QString, 4>& texts) {
    Layout& l = paper_.slot(edited_);
    if (l.isEmpty())
        return;
    const QRectF shown = itemValues(l, item_);
    const double was[4] = {shown.left(), shown.top(), shown.width(), shown.height()};
    // A box still showing its value as formatted was not edited: it keeps the exact value,
    // not the value rounded to the unit it is shown in.
    const std::array<QString, 4> untouched = boxTexts();
    double v[4];
    bool unreadable = false;
    for (int i = 0; i < 4; ++i) {
        const QString& text = texts[size_t(i)];
        if (text == untouched[size_t(i)]) {
            v[i] = was[i];
            continue;
        }
        const auto read = parseLength(text, unit_);
        // An empty box is a zero (Fractions show 0 so); anything else unreadable keeps
        // its value.
        if (read)
            v[i] = *read;
        else if (text.trimmed().isEmpty())
            v[i] = 0;
        else {
            v[i] = was[i];
            unreadable = true;
        }
    }
    // applyTypedValues reports whether it had to replace a typed value, holding the aspect ratio
    // when holdAspect_ is set.
    const bool beeped =
        applyTypedValues(l, item_, QRectF(v[0], v[1], v[2], v[3]), holdAspect_, aspect_);
    if (item_ == EditItem::Artwork && l.hasArtwork()) {
        const QSizeF card = cardOf(l);
        // Artwork whose right or bottom edge lies within one step of the card's edge also beeps.
        // For example, on a 4-inch-wide card with artwork at left 1, width 2.95 and step 0.1, the
        // sum 4.05 exceeds 4. The 1e-6 absorbs rounding.
        if (l.artwork_left + l.artwork_width + step() > card.width() + 1e-6 ||
            l.artwork_top + l.artwork_height + step() > card.height() + 1e-6)
            dm_.ui.beep();
    }
    if (beeped || unreadable)
        dm_.ui.beep();
    changed();
}

QStringList CustomPaperEditor::artworkFiles(const QString& extension) const {
    QStringList names;
    // Lower- and upper-case extensions are both searched. A name found twice is listed once, and
    // the list is sorted without regard to case.
    for (const QString& path :
         findFiles(dm_.folder.artwork(), QStringLiteral("*.") + extension.toLower()))
        names << QFileInfo(path).fileName();
    for (const QString& path :
         findFiles(dm_.folder.artwork(), QStringLiteral("*.") + extension.toUpper()))
        if (!names.contains(QFileInfo(path).fileName()))
            names << QFileInfo(path).fileName();
    names.sort(Qt::CaseInsensitive);
    return names;
}

namespace {
bool placeArtwork(Layout& l, const Picture& picture, double& aspect, Ui& ui) {
    // Natural size is in twips, 1440 per inch, so for example 2880 by 1440 twips gives 2 by 1
    // inches for fitArtwork.
    const QSizeF twips = picture.naturalTwips();
    const auto fit = fitArtwork(QSizeF(twips.width() / 1440.0, twips.height() / 1440.0), l);
    if (!fit) {
        ui.message(QStringLiteral("This picture has no size and cannot be used as artwork."),
                   QStringLiteral("MODULE: Artwork Select"), MsgIcon::Exclamation);
        return false;
    }
    l.artwork_width = float(fit->size.width());
    l.artwork_height = float(fit->size.height());
    const QSizeF card = cardOf(l);
    // The box keeps its position while the fitted size still fits the card. Otherwise it is pulled
    // left or up just enough, and never below 0.
    l.artwork_left = float(std::min<double>(l.artwork_left, card.width() - fit->size.width()));
    l.artwork_top = float(std::min<double>(l.artwork_top, card.height() - fit->size.height()));
    l.artwork_left = std::max(0.0f, l.artwork_left);
    l.artwork_top = std::max(0.0f, l.artwork_top);
    aspect = fit->aspect;
    if (fit->reduced)
        ui.message(QStringLiteral("Artwork has been reduced to fit!"),
                   QStringLiteral("ARTWORK TOO LARGE"), MsgIcon::Information);
    return true;
}
} // namespace

bool CustomPaperEditor::chooseArtworkFile(const QString& fileName) {
    Layout& l = paper_.slot(edited_);
    // The name is checked before any file is opened, so only a plain file of the artwork folder
    // can be read.
    if (l.isEmpty() || !isSafeArtworkName(fileName))
        return false;
    auto picture = LayoutArtworkPicture(dm_, fileName);
    if (!picture) {
        dm_.ui.message(QStringLiteral("The picture ") + fileName +
                           QStringLiteral(" cannot be read."),
                       QStringLiteral("MODULE: Artwork Select"), MsgIcon::Exclamation);
        return false;
    }
    if (!placeArtwork(l, *picture, aspect_, dm_.ui))
        return false;
    l.artwork_file = fileName;
    // Name and picture are stored only after placement succeeded, so a picture with no size leaves
    // the slot as it was.
    pictures_[size_t(edited_ - 1)] = *picture;
    changed();
    return true;
}

std::optional<QByteArray> CustomPaperEditor::catalogue() const {
    QString error;
    return readPaperFile(dm_.folder.file(QString::fromLatin1(kCatalogueFileName)), &error);
}

QVector<SourceDesign> CustomPaperEditor::internalStock() const {
    QVector<SourceDesign> all;
    const auto bytes = catalogue();
    if (!bytes)
        return all;
    QString error;
    const auto index = parseCatalogueIndex(*bytes, &error);
    if (!index)
        return all;
    for (const PaperSource& s : index->sources) {
        // Only printable sources are parsed, and a source whose designs fail to parse is skipped.
        // A missing catalogue gives an empty list.
        if (s.source_code != QLatin1String(kPrintableCode))
            continue;
        if (auto designs = parseSourceDesigns(*bytes, s, &error))
            all += *designs;
    }
    return all;
}

bool CustomPaperEditor::chooseInternal(const SourceDesign& design) {
    Layout& l = paper_.slot(edited_);
    if (l.isEmpty())
        return false;
    const auto bytes = catalogue();
    PaperDesign d; // the editor's own copy; the shared design stays what the user chose
    QString error;
    // A parse error is shown as given. A design that parsed but has no picture gets its own
    // message.
    if (!bytes || !parseDesignAt(*bytes, design.position, ArtworkBlocks::ByCode, d, &error) ||
        d.picture_file == QLatin1String(kNoArtwork)) {
        dm_.ui.message(error.isEmpty() ? QStringLiteral("This design has no picture.") : error,
                       QStringLiteral("MODULE: Artwork Select"), MsgIcon::Exclamation);
        return false;
    }
    auto picture = ArchivedPicture(dm_, d.picture_file);
    if (!picture) {
        dm_.ui.message(QStringLiteral("The picture of ") + d.design_name +
                           QStringLiteral(" cannot be read from the picture archive."),
                       QStringLiteral("MODULE: Artwork Select"), MsgIcon::Exclamation);
        return false;
    }
    if (!placeArtwork(l, *picture, aspect_, dm_.ui))
        return false;
    // The "PYO" prefix marks an archive picture, and artworkDisplayName tests for it to show the
    // name as internal.
    l.artwork_file = QStringLiteral("PYO") + d.picture_file;
    pictures_[size_t(edited_ - 1)] = *picture;
    changed();
    return true;
}

const Picture* CustomPaperEditor::artworkPicture(int slot) const {
    if (slot < 1 || slot > kCustomSlotCount || !pictures_[size_t(slot - 1)])
        return nullptr;
    return &*pictures_[size_t(slot - 1)];
}

QString CustomPaperEditor::artworkDisplayName(int slot) const {
    const Layout& l = paper_.slot(slot);
    if (!l.hasArtwork())
        return QString();
    if (l.artwork_file.startsWith(QLatin1String("PYO")))
        return QStringLiteral("Orvella Internal");
    return l.artwork_file;
}

void CustomPaperEditor::reloadPicture(int slot) {
    const Layout& l = paper_.slot(slot);
    // The cache is refilled from the layout's artwork file, and an empty slot clears its entry.
    pictures_[size_t(slot - 1)] =
        l.isEmpty() ? std::nullopt : LayoutArtworkPicture(dm_, l.artwork_file);
}

void CustomPaperEditor::loadPictures() {
    for (int n = 1; n <= kCustomSlotCount; ++n)
        reloadPicture(n);
}

void CustomPaperEditor::setFileName(const QString& name) {
    QString kept;
    for (QChar c : name)
        if (isFileNameChar(c))
            kept += c;
    // Characters that isFileNameChar rejects are dropped silently rather than refused.
    fileName_ = kept;
}

QString CustomPaperEditor::caption() const {
    return QStringLiteral("EDITING ") + paper_.design.design_description;
}

bool CustomPaperEditor::printDimensions() {
    const Layout& l = layout();
    if (l.isEmpty())
        return false;
    // Printer setup must succeed before the orientation and printer shift are read into dm_.print.
    if (!PaperPrinterSetup(dm_))
        return false;
    // Sheets wider than 8.5 inches set mode 0 and all others set mode 1; for example, an 11-inch
    // sheet gives 0 and an 8.5-inch sheet gives 1.
    dm_.print.OrientationMode = l.sheet_width > 8.5f ? 0 : 1;
    GetPrinterShiftAndOrientation(dm_, 1);
    DimensionsTestInput in;
    in.layout = l;
    in.paperLine = QStringLiteral("PAPER: ") + fileName_ + QStringLiteral(" / ") +
                   paper_.design.design_description;
    in.slotName = slotName(edited_);
    in.artworkName = artworkDisplayName(edited_);
    if (const Picture* p = artworkPicture(edited_))
        in.artwork = [p](Canvas& c, const QRect& box) {
            p->draw(c, box);
            return true;
        };
    in.format = [this](double inches) { return format(inches); };
    // The printer shift is negated and rounded. For example, shifts of 120.4 and -60.6 give a
    // corner of (-120, 61).
    in.printableCorner = QPoint(-int(std::lround(dm_.print.PrinterShiftX)),
                                -int(std::lround(dm_.print.PrinterShiftY)));
    return PrintOnPrinter(dm_, QStringLiteral("TestPrint"),
                          QStringLiteral("Printing Problem (Print_TestPrint)"),
                          [&](Canvas& c) { drawDimensionsTest(c, in); });
}
