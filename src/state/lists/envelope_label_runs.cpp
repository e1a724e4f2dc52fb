/*
 * Builds what the envelope and label printers draw from: the label sheet templates read from the
 * data folder, the paper layout behind each envelope print item, and the EnvelopeSpec, per-guest
 * EnvelopeContent or LabelRun assembled from the DataModule. LabelTemplates_Read is the only
 * function here that reports to the UI; the others only read the model. Guest numbers count from
 * 1, and numbers outside the guest list are skipped without a message.
 */
#include "state/lists/envelope_label_runs.h"

#include "platform/text_files.h"
#include "state/data_module.h"
#include "state/diagnostics_tell.h"

#include <algorithm>

namespace {
// Indexed by envelope print item 0 to 6. Each value is the ensemble slot whose item_layout entry
// gives that envelope its paper layout, so print item 4 reads item_layout[7].
constexpr int kEnvelopeItems[7] = {0, 1, 2, 3, 7, 8, 9};
} // namespace

FontSpec ensembleFont(const DataModule& dm) {
    return ensembleLettering(dm.ensemble);
}

std::vector<LabelTemplate> LabelTemplates_Read(DataModule& dm) {
    const QString path = dm.folder.file(QString::fromLatin1(kLabelTemplateFileName));
    Diagnostics diagnostics;
    LabelTemplateFile file;
    // The read is capped at 4 MiB. When it fails, one error diagnostic with an empty title is
    // added and file keeps its default, so the returned vector is empty.
    if (const auto text = readTextFile(path, 4 * 1024 * 1024))
        file = parseLabelTemplates(*text, path, diagnostics);
    else
        diagnostics.add(Diagnostic{
            QStringLiteral("Error Reading Label File"), {}, path, 0, {}, DiagnosticLevel::Error});
    // Every diagnostic that has no title, including the read error above, gets the trimmed
    // ensemble source name, so all of them are reported under the paper source.
    Diagnostics titled;
    for (Diagnostic d : diagnostics.items()) {
        if (d.title.isEmpty())
            d.title = dm.ensemble.source_name.trimmed();
        titled.add(d);
    }
    Diagnostics_Tell(dm.ui, titled);
    return file.templates;
}

int envelopeEnsembleItem(int printItem) {
    // Any value outside 0 to 6 gives -1, so label print items and negative items have no envelope
    // layout.
    return printItem >= 0 && printItem < 7 ? kEnvelopeItems[printItem] : -1;
}

const Layout* envelopeLayout(const DataModule& dm, int printItem) {
    const int item = envelopeEnsembleItem(printItem);
    if (item < 0)
        return nullptr;
    // Layout numbers count from 1. A 0, a negative value or a number above kLayoutCount means the
    // item has no paper.
    const int number = dm.ensemble.item_layout[std::size_t(item)];
    if (number < 1 || number > kLayoutCount)
        return nullptr;
    const Layout& layout = dm.paper.layout(number);
    // The pointer refers to the layout held by dm.paper, not to a copy.
    if (layout.isEmpty() || layout.notOffered())
        return nullptr;
    return &layout;
}

EnvelopeSpec envelopeSpecFor(const DataModule& dm, int printItem, EnvelopeLayout layout) {
    EnvelopeSpec e;
    // The clamp keeps EnvelopeItem in range, so -1 becomes 0 and 9 becomes 6. envelopeLayout still
    // gets the unclamped value, so such items keep the default size.
    e.item = EnvelopeItem(std::clamp(printItem, 0, 6));
    e.layout = layout;
    // Without a layout, width, height and flap keep EnvelopeSpec's defaults.
    if (const Layout* l = envelopeLayout(dm, printItem)) {
        e.widthInches = l->envelope_width;
        e.heightInches = l->envelope_height;
        e.flapStyle = l->flap_style;
    }
    // The style slot is the clamped print item, not the mapped ensemble item. Stored values
    // outside 0 to 2 are pulled into range.
    e.style = AddressStyle(std::clamp(dm.ensemble.address_style[std::size_t(e.item)], 0, 2));
    e.font = ensembleFont(dm);
    return e;
}

std::vector<EnvelopeContent> envelopeContentsFor(const DataModule& dm,
                                                 const std::vector<int>& guests) {
    // The return address is built once and copied into every guest's content.
    const QStringList hosts = returnAddressLines(dm.event);
    std::vector<EnvelopeContent> out;
    out.reserve(guests.size());
    for (int n : guests) {
        // Skipped numbers make the output shorter than guests, so out[i] need not belong to
        // guests[i].
        if (n < 1 || n > dm.guests.guest_count())
            continue;
        const GuestRecord& g = dm.guests.guest(n);
        out.push_back(EnvelopeContent{guestAddressLines(g), hosts, innerEnvelopeLines(g)});
    }
    return out;
}

LabelRun labelRunFor(const DataModule& dm, const LabelTemplate& sheet, bool returnAddressOnly,
                     const std::vector<int>& guests, bool fillBlanks) {
    LabelRun run;
    run.sheet = sheet;
    run.returnAddressOnly = returnAddressOnly;
    run.returnAddress = returnAddressLines(dm.event);
    run.fillBlanks = fillBlanks;
    // Every label run reads address style slot 7, whatever the template or print item.
    run.style = AddressStyle(std::clamp(dm.ensemble.address_style[7], 0, 2));
    run.font = ensembleFont(dm);
    // A return-address-only run leaves addressees empty; only the return address is printed.
    if (!returnAddressOnly)
        for (int n : guests)
            if (n >= 1 && n <= dm.guests.guest_count())
                run.addressees.push_back(guestAddressLines(dm.guests.guest(n)));
    return run;
}
