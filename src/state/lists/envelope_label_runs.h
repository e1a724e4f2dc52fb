#pragma once

#include "lists/envelope_drawing.h"
#include "lists/label_sheet.h"
#include "lists/label_templates.h"
#include "paper/paper_design.h"

#include <vector>

class DataModule;

// The ensemble's lettering: the font chosen on the wording screen, for envelopes and
// labels.
FontSpec ensembleFont(const DataModule& dm);

// The label sheets of labels.dat. A missing or damaged file is told once ("Error Reading
// Label File", titled with the paper source); the sheets read before the damage stay.
std::vector<LabelTemplate> LabelTemplates_Read(DataModule& dm);

// The envelope print items' ensemble items (Invitation ... At Home), whose layout gives
// the envelope's size; the Reception Envelope uses the Reception Cards layout.
int envelopeEnsembleItem(int printItem);
// The layout of an envelope print item; nothing when the ensemble has no paper for it.
const Layout* envelopeLayout(const DataModule& dm, int printItem);

// The envelope of a print item (0 to 6) as chosen: size and flap from its layout, the
// address style kept for it in the ensemble, the ensemble's lettering.
EnvelopeSpec envelopeSpecFor(const DataModule& dm, int printItem, EnvelopeLayout layout);
// What each selected guest's envelope carries (guest numbers from 1).
std::vector<EnvelopeContent> envelopeContentsFor(const DataModule& dm,
                                                 const std::vector<int>& guests);

// A label run for the selected guests (or the return address sheet) on a template.
LabelRun labelRunFor(const DataModule& dm, const LabelTemplate& sheet, bool returnAddressOnly,
                     const std::vector<int>& guests, bool fillBlanks);
