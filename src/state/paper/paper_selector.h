#pragma once

#include "paper/catalogue.h"
#include "paper/ensemble_config.h"
#include "paper/selector_rules.h"
#include "state/usage_log.h"

#include <array>
#include <QByteArray>
#include <QString>
#include <QVector>

class DataModule;

// One opening of the paper stock selector: the catalogue read once, the values on entry
// for Cancel, and the choices made so far. The screen shows what this holds.
class PaperSelector {
public:
    explicit PaperSelector(DataModule& dm);

    // Reads the catalogue and remembers the entry values; false when the catalogue
    // cannot be read (the user is told and the application ends).
    bool load();
    // On showing, and again when the custom paper editor closes: the custom paper is read
    // again (the editor may have changed it).
    // The Cancel values are those of the opening, never of a later activation.
    void activate();

    const CatalogueIndex& index() const { return index_; }
    // Positions in the catalogue index of the vendors or of the printable categories.
    QVector<int> sourcesOf(const QString& code) const;
    QString entryKind() const { return entry_.kind; }
    QString currentKind() const { return kind_; }
    QString shownKind() const { return shownKind_; }

    // Shows the vendors or the printable categories: the entry source and design again
    // (with the entry layouts) when the entry was of that kind, else the first source.
    void showKind(const QString& code);
    // A source by its position in the catalogue index: reads its designs and chooses the
    // first one.
    void chooseSource(int sourceIndex);
    // A design of the chosen source by its list position: it becomes the shared design.
    void chooseDesign(int designIndex);
    const QVector<SourceDesign>& designs() const { return designs_; }
    int sourceIndex() const;
    int designIndex() const;
    const PaperSource* source() const;

    // The same design as on entry: assignments made then are shown again.
    bool unchanged() const;
    // Items 0..9.
    bool itemVisible(int item) const;
    bool itemEnabled(int item) const;
    QString itemLabel(int item) const;
    bool itemHasLayout(int item) const { return layoutOf(item) != 0; }
    int layoutOf(int item) const;
    // The layouts the item may use, empty slots left out.
    QVector<int> layoutsFor(int item) const;
    void assign(int item, int layout);
    void assignNone(int item);

    ProgramOptions programOptions() const;
    int programOption() const;
    // Item 10's option; 0 leaves the Event Program out of the ensemble.
    void setProgramOption(int option);

    // OK: false when the choice is refused (the user has been told); otherwise the
    // ensemble file is written.
    bool accept();
    // Cancel: the entry values are put back and their design is loaded again.
    void cancel();

    // The custom paper was saved by the editor: it becomes the current choice.
    void customPaperSaved();

    QString caption() const;
    QString vendorSummary() const;    // "name has n designs" per vendor
    QString printableSummary() const; // "n name" per category
    int designTotal(const QString& code) const;
    const QByteArray& catalogueBytes() const { return catalogue_; }

private:
    struct Entry {
        QString design_name, source_name, kind;
        qint32 design_position = 0;
        int design_index = 0, source_index = 0;
        std::array<int, 11> item_layout{};
        std::array<QString, 10> labels;
        qint16 programSwitch = 0; // whether the Event Program was part of the event
    };
    QString kindOfEnsemble() const;
    void tellReleased(const QVector<int>& items);
    void refreshLabels();

    DataModule& dm_;
    QByteArray catalogue_;
    CatalogueIndex index_;
    Entry entry_;
    QString kind_;
    QString shownKind_;
    QVector<SourceDesign> designs_;
    std::array<QString, 10> labels_;
    UsageLogVisit visit_;
    bool visitOpen_ = false;

public:
    // Ends the usage-log entry (the screen closes).
    void close();
};

// The item captions of the event, as on the main screen.
QString itemCaption(const DataModule& dm, int item);
