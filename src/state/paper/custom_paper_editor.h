#pragma once

#include "paper/custom_paper.h"
#include "paper/paper_design.h"
#include "typeset/picture.h"

#include <array>
#include <optional>
#include <QByteArray>
#include <QString>
#include <QVector>

class DataModule;

// One opening of the custom paper editor. It works on its own copy of a paper set; the
// shared design is never changed here (the selector reads the saved file again).
class CustomPaperEditor {
public:
    // currentKind: the selector's paper kind ("VEN", "PYO" or "CUS").
    CustomPaperEditor(DataModule& dm, QString currentKind);

    // The first activation: offers the current vendor or printable design as the start.
    void activate();
    // "New": shapes per slot (-1 none); false when a primary is missing (the standard set
    // is then loaded and the user told).
    bool newFromShapes(const std::array<int, kCustomSlotCount>& shapes);
    // "Load": the envelope check, then the current design or the event's custom paper.
    void load();
    // Reads the event's custom paper file into the editor; a missing file is first
    // written from the editor's set.
    bool readCustomFile();
    // "Save": writes the event's custom paper file and makes it the event's paper.
    bool save();
    // Runs the envelope check of slots 1..4, telling each failing slot; the faults.
    QVector<EnvelopeFault> checkEnvelopes();
    // Right click on a slot: false when refused or not confirmed.
    bool deleteSlot(int slot);
    // Closing: false when the user chose to save first (the editor stays open).
    bool close();

    void selectSlot(int slot);
    int edited() const { return edited_; }
    EditItem item() const { return item_; }
    void setItem(EditItem item) { item_ = item; }
    LengthUnit unit() const { return unit_; }
    void setUnit(LengthUnit unit);
    int stepIndex() const { return stepIndex_; }
    void setStepIndex(int index);
    double step() const;
    bool holdAspect() const { return holdAspect_; }
    void setHoldAspect(bool on) { holdAspect_ = on; }
    double aspect() const { return aspect_; }
    StockType stock() const { return paper_.stock[size_t(edited_ - 1)]; }
    void setStock(StockType type);

    // A spin click; beeps when refused.
    bool spin(SpinTarget target, Qt::Orientation axis, int direction);
    // Typed values of the edited item (left, top, width, height in inches); beeps when one
    // was replaced. Texts that hold no number keep the value shown.
    void applyTyped(const std::array<QString, 4>& texts);
    QString format(double inches) const { return formatLength(inches, unit_, step()); }
    std::array<QString, 4> boxTexts() const;

    // Artwork of the edited slot.
    QStringList artworkFiles(const QString& extension) const;
    bool chooseArtworkFile(const QString& fileName);
    // Every design of every printable category, for "Internal Stock".
    QVector<SourceDesign> internalStock() const;
    // Reads the design into the editor's own copy and takes its picture as the artwork.
    bool chooseInternal(const SourceDesign& design);
    const Picture* artworkPicture(int slot) const;
    QString artworkDisplayName(int slot) const;

    // "Print Dimensions" of the edited slot.
    bool printDimensions();

    const CustomPaper& paper() const { return paper_; }
    const Layout& layout() const { return paper_.slot(edited_); }
    bool changesPending() const { return changesPending_; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name);
    QString caption() const;
    // "Your current paper is ..." when the set was started from a catalogue design.
    bool startedFromCatalogue() const { return fromCatalogue_; }
    QString currentKind() const { return kind_; }

private:
    bool askLoadCurrent(const QString& extraLine);
    void copyCurrentDesign();
    void loadPictures();
    void reloadPicture(int slot);
    void changed() { changesPending_ = true; }
    std::optional<QByteArray> catalogue() const;

    DataModule& dm_;
    QString kind_;
    CustomPaper paper_;
    std::array<std::optional<Picture>, kCustomSlotCount> pictures_;
    int edited_ = 1;
    EditItem item_ = EditItem::PaperStock;
    LengthUnit unit_ = LengthUnit::Decimals;
    int stepIndex_ = 0;
    bool holdAspect_ = false;
    double aspect_ = 1.0;
    bool changesPending_ = false;
    bool activated_ = false;
    bool fromCatalogue_ = false;
    QString fileName_ = QString::fromLatin1(kCustomDesignName);
};
