#pragma once

#include "builder.h"
#include "paper/ensemble_config.h"
#include "paper/paper_design.h"
#include "typeset/typeset_engine.h"

#include <QString>
#include <QStringList>

struct EventType;

// Checks library wordings against the paper a new event starts on: the master ensemble
// file names a design of the catalogue and a default layout per item. Each wording is
// filled in with the sample event and guest, and typeset in ROR mode into the wording
// area of its item's default layout, as the wording screen would show it.
class WordingFitCheck {
public:
    // Reads the master ensemble file, the catalogue and the generic cards as the paper
    // step wrote them into the application folder; throws when they are not there.
    explicit WordingFitCheck(const BuildContext& ctx);

    // What did not fit, one text per fault ("TOO MANY LINES ...", "line too wide ...");
    // empty when the wording fits. Lines are the library wording's lines, with tags. A
    // face, when given, takes the place of the master ensemble's lettering font.
    QStringList faults(const EventType& type, int item, const QStringList& lines,
                       const FontSpec* face = nullptr) const;

    // The same for a library footnote, printed alone in the corner of the item's paper.
    QStringList footnoteFaults(const EventType& type, int item, const QStringList& lines,
                               const FontSpec* face = nullptr) const;

    // The paper an item is checked on, for messages: layout number, name and design.
    QString paperLabel(int item) const;
    // Why an item has no paper to check on; empty when it has.
    QString missingPaper(int item) const;

private:
    // The engine's input for an item's default paper, without lines.
    TypesetInput input(int item, const FontSpec* face) const;

    EnsembleConfig config_;
    PaperDesign design_;
};
