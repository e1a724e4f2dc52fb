/*
 * Runs one session of the paper stock selector on top of the shared DataModule. load reads the
 * catalogue once and takes a snapshot of the entry ensemble values and labels. showKind,
 * chooseSource and chooseDesign then write the user's choice straight into dm.ensemble and reload
 * the shared design through LoadCurrentDesign. Meanwhile labels_ mirrors item_layout slots 0..9,
 * holding a layout name or kPressToSelect. accept checks the choice and writes the ensemble file;
 * cancel puts the snapshot back and reloads its design. load must run before anything else,
 * because the index and catalogue bytes come from it; close ends the usage-log visit that activate
 * opens.
 */
#include "state/paper/paper_selector.h"

#include "paper/design_record.h"
#include "platform/ui.h"
#include "shell/main_buttons.h"
#include "state/data_module.h"
#include "state/ensemble_buttons.h"
#include "state/paper/paper_store.h"

namespace {
QString vendorCode() {
    return QString::fromLatin1(kVendorCode);
}
QString printableCode() {
    return QString::fromLatin1(kPrintableCode);
}
QString customCode() {
    return QString::fromLatin1(kCustomCode);
}
} // namespace

// Builds the main buttons for the current event type with empty and false arguments and takes the
// item's caption. An item outside 0..kEnsembleItemCount-1 gives an empty string.
QString itemCaption(const DataModule& dm, int item) {
    const MainButtons b = mainButtonsFor(dm.eventType, {}, false, false);
    return item >= 0 && item < kEnsembleItemCount ? b.doit[item].caption : QString();
}

PaperSelector::PaperSelector(DataModule& dm) : dm_(dm) {}

bool PaperSelector::load() {
    QString error;
    // A read failure and an index parse failure end in the same message, carrying the error text
    // from whichever step failed. The application is then terminated.
    auto bytes = readPaperFile(dm_.folder.file(QString::fromLatin1(kCatalogueFileName)), &error);
    std::optional<CatalogueIndex> index;
    if (bytes)
        index = parseCatalogueIndex(*bytes, &error);
    if (!index) {
        dm_.ui.message(error + QStringLiteral(" Error reading Paper files"),
                       QStringLiteral("Call Technical Support"), MsgIcon::Critical);
        dm_.ui.terminate(QStringLiteral("paper catalogue unreadable"));
        return false;
    }
    // The bytes and index are stored only after both steps succeeded, and later parsing reuses
    // catalogue_ without reading the file again.
    catalogue_ = *bytes;
    index_ = *index;

    const EnsembleConfig& c = dm_.ensemble;
    // kindOfEnsemble compares positions against index_, so it must run after index_ is set.
    kind_ = kindOfEnsemble();
    entry_.design_name = c.design_name;
    entry_.source_name = c.source_name;
    entry_.design_position = c.design_position;
    entry_.design_index = c.design_index;
    entry_.source_index = c.source_index;
    entry_.kind = kind_;
    entry_.item_layout = c.item_layout;
    // The labels are refreshed before the snapshot, so the Cancel labels match the paper loaded on
    // entry.
    refreshLabels();
    entry_.labels = labels_;
    entry_.programSwitch = dm_.eventType.ItemSwitches[10];
    return true;
}

// Custom wins by name or by the config's own test. Otherwise the position decides: if the first
// vendor's count_position is 500, a design_position of 120 is printable and 800 is vendor. With no
// vendor sources at all, the kind is printable.
QString PaperSelector::kindOfEnsemble() const {
    const EnsembleConfig& c = dm_.ensemble;
    if (c.design_name == QLatin1String("CUSTOM") || c.isCustomPaper())
        return customCode();
    const QVector<int> vendors = sourcesOf(vendorCode());
    // Designs of the printable categories lie before the first vendor's.
    if (!vendors.isEmpty() && c.design_position < index_.sources[vendors.first()].count_position)
        return printableCode();
    return vendors.isEmpty() ? printableCode() : vendorCode();
}

void PaperSelector::activate() {
    // The custom paper file is read again into dm.paper, and any slot pointing at a layout it no
    // longer has is released and reported before the labels are rebuilt.
    if (kind_ == customCode()) {
        ReadCustomPaper(dm_);
        dm_.paper.source_code = customCode();
        tellReleased(releaseEmptySlots(dm_.ensemble, dm_.paper));
        refreshLabels();
    }
    // The flag keeps a second activation from opening a second usage-log visit.
    if (!visitOpen_) {
        visit_ = UsageLog_Begin(dm_, QStringLiteral("Paper Stock Selection"));
        visitOpen_ = true;
    }
}

void PaperSelector::refreshLabels() {
    // Only slots 0..9 have labels; slot 10 holds the program option. For example, item_layout[3] =
    // 5 with layout 5 non-empty shows layout 5's name, while 0 shows kPressToSelect.
    for (int i = 0; i < 10; ++i) {
        const int n = dm_.ensemble.item_layout[size_t(i)];
        // A failed paper has no layouts: nothing is assigned that could be shown.
        const bool shown = n != 0 && !dm_.paper.layout(n).isEmpty();
        labels_[size_t(i)] =
            shown ? dm_.paper.layout(n).layout_name : QString::fromLatin1(kPressToSelect);
    }
}

void PaperSelector::close() {
    // After the first call visitOpen_ is false, so repeated calls do nothing.
    if (visitOpen_)
        UsageLog_End(dm_, visit_);
    visitOpen_ = false;
}

void PaperSelector::tellReleased(const QVector<int>& items) {
    // An empty list shows nothing. Otherwise one message lists each item's caption on its own
    // indented line.
    if (items.isEmpty())
        return;
    QString names;
    for (int i : items)
        names += QStringLiteral("\r\n    ") + itemCaption(dm_, i);
    dm_.ui.message(QStringLiteral("The paper layout chosen for these items is no longer part "
                                  "of your paper:") +
                       names +
                       QStringLiteral("\r\n\r\nPress 'Select Each Paper' and pick a Paper "
                                      "Layout for them."),
                   QStringLiteral("PAPER LAYOUT REMOVED"), MsgIcon::Exclamation);
}

// Returns index positions in catalogue order, which is why first() in showKind and kindOfEnsemble
// means the earliest source of that code.
QVector<int> PaperSelector::sourcesOf(const QString& code) const {
    QVector<int> out;
    for (int i = 0; i < index_.sources.size(); ++i)
        if (index_.sources[i].source_code == code)
            out.append(i);
    return out;
}

// Sums design_count over every source with the code; two vendors with 12 and 30 designs give 42.
int PaperSelector::designTotal(const QString& code) const {
    int total = 0;
    for (int i : sourcesOf(code))
        total += index_.sources[i].design_count;
    return total;
}

QString PaperSelector::vendorSummary() const {
    QStringList lines;
    for (int i : sourcesOf(vendorCode())) {
        const PaperSource& s = index_.sources[i];
        lines << s.source_name + QStringLiteral(" has ") + designCountText(s.design_count);
    }
    return lines.join(QLatin1Char('\n'));
}

QString PaperSelector::printableSummary() const {
    QStringList lines;
    for (int i : sourcesOf(printableCode())) {
        const PaperSource& s = index_.sources[i];
        lines << QString::number(s.design_count) + QLatin1Char(' ') + s.source_name;
    }
    return lines.join(QLatin1Char('\n'));
}

QString PaperSelector::caption() const {
    return dm_.eventType.name + QStringLiteral(" Ensemble Paper Stock Selector");
}

void PaperSelector::showKind(const QString& code) {
    // shownKind_ is set and the design list cleared even when no source has this code, so the list
    // then shows empty.
    shownKind_ = code;
    const QVector<int> sources = sourcesOf(code);
    designs_.clear();
    if (sources.isEmpty())
        return;
    // The entry source is reused only if its saved index is in range and still carries this code.
    if (entry_.kind == code && entry_.source_index >= 0 &&
        entry_.source_index < index_.sources.size() &&
        index_.sources[entry_.source_index].source_code == code) {
        chooseSource(entry_.source_index);
        // The entry design again, found by its position (the saved index may be stale).
        int at = -1;
        // chooseSource has already chosen design 0. If no design matches the entry position,
        // design 0 stays chosen and the entry layouts are not restored. With duplicate positions,
        // the last match wins.
        for (int i = 0; i < designs_.size(); ++i)
            if (designs_[i].position == entry_.design_position)
                at = i;
        if (at >= 0) {
            chooseDesign(at);
            // chooseDesign reloads the design and rebuilds the labels. The entry assignments are
            // then put back on top, so returning to the entry kind shows them as they were.
            dm_.ensemble.item_layout = entry_.item_layout;
            labels_ = entry_.labels;
        }
        return;
    }
    chooseSource(sources.first());
}

void PaperSelector::chooseSource(int sourceIndex) {
    // An out-of-range index is ignored and nothing changes.
    if (sourceIndex < 0 || sourceIndex >= index_.sources.size())
        return;
    const PaperSource& s = index_.sources[sourceIndex];
    // The ensemble's source fields change before the designs are parsed. On a parse failure they
    // point at the new source while the design list is empty.
    dm_.ensemble.source_index = sourceIndex;
    dm_.ensemble.source_name = s.source_name;
    QString error;
    auto designs = parseSourceDesigns(catalogue_, s, &error);
    if (!designs) {
        designs_.clear();
        dm_.ui.message(error, QStringLiteral("ERROR: Module Vendor List"), MsgIcon::Exclamation);
        return;
    }
    designs_ = *designs;
    if (!designs_.isEmpty())
        chooseDesign(0);
}

void PaperSelector::chooseDesign(int designIndex) {
    if (designIndex < 0 || designIndex >= designs_.size())
        return;
    BusyGuard busy(dm_.ui);
    const SourceDesign& d = designs_[designIndex];
    EnsembleConfig& c = dm_.ensemble;
    c.design_index = designIndex;
    c.design_name = d.design_name;
    c.design_position = d.position;
    // The catalogue bytes read by load are reused. On failure LoadCurrentDesign empties dm.paper
    // and tells the user.
    LoadCurrentDesign(dm_, &catalogue_);
    // Any source code other than the vendor code counts as printable, so this line never sets the
    // custom kind.
    kind_ = d.source_code == vendorCode() ? vendorCode() : printableCode();
    // Assignments belong to the design they were made for.
    if (unchanged())
        refreshLabels();
    else
        labels_.fill(QString::fromLatin1(kPressToSelect));
    const ProgramOptions o = programOptions();
    // Option 2 is forced when the paper marks plain paper, or when slot 10 holds 1 but option 1 is
    // not enabled. For example, slot 10 = 1 with option1Enabled false becomes 2.
    if (o.markPlainPaper || (!o.option1Enabled && c.item_layout[10] == 1))
        setProgramOption(2);
}

int PaperSelector::sourceIndex() const {
    return dm_.ensemble.source_index;
}

int PaperSelector::designIndex() const {
    return dm_.ensemble.design_index;
}

const PaperSource* PaperSelector::source() const {
    const int i = dm_.ensemble.source_index;
    return i >= 0 && i < index_.sources.size() ? &index_.sources[i] : nullptr;
}

// design_index is not compared, so the same design reached through a different list position still
// counts as unchanged.
bool PaperSelector::unchanged() const {
    const EnsembleConfig& c = dm_.ensemble;
    return c.design_name == entry_.design_name && c.source_name == entry_.source_name &&
           c.design_position == entry_.design_position && c.source_index == entry_.source_index;
}

bool PaperSelector::itemVisible(int item) const {
    return dm_.eventType.hasItem(item);
}

// A hidden item is disabled, and so is an item whose layout is marked notOffered. An item with no
// layout stays enabled.
bool PaperSelector::itemEnabled(int item) const {
    if (!itemVisible(item))
        return false;
    const int n = layoutOf(item);
    return !(n != 0 && dm_.paper.layout(n).notOffered());
}

int PaperSelector::layoutOf(int item) const {
    // Item 10 returns the program option slot directly. Items 0..9 labelled kPressToSelect report
    // 0 even if item_layout still holds an older number.
    if (item < 0 || item > 10)
        return 0;
    if (item < 10 && labels_[size_t(item)] == QLatin1String(kPressToSelect))
        return 0;
    return dm_.ensemble.item_layout[size_t(item)];
}

QString PaperSelector::itemLabel(int item) const {
    return item >= 0 && item < 10 ? labels_[size_t(item)] : QString();
}

QVector<int> PaperSelector::layoutsFor(int item) const {
    return layoutsOffered(item, dm_.paper);
}

void PaperSelector::assign(int item, int layout) {
    // Only layouts listed by layoutsFor are accepted, and item 10 cannot be assigned here;
    // anything else is ignored without a message.
    if (item < 0 || item >= 10 || !layoutsFor(item).contains(layout))
        return;
    dm_.ensemble.item_layout[size_t(item)] = layout;
    labels_[size_t(item)] = dm_.paper.layout(layout).layout_name;
}

void PaperSelector::assignNone(int item) {
    if (item < 0 || item >= 10)
        return;
    dm_.ensemble.item_layout[size_t(item)] = 0;
    labels_[size_t(item)] = QString::fromLatin1(kPressToSelect);
}

ProgramOptions PaperSelector::programOptions() const {
    return programOptionsFor(dm_.paper);
}

int PaperSelector::programOption() const {
    return dm_.ensemble.item_layout[10];
}

void PaperSelector::setProgramOption(int option) {
    // Options outside 0..kProgramOptionCount-1 are ignored, and so is 1 while the paper does not
    // enable it.
    if (option < 0 || option >= kProgramOptionCount)
        return;
    if (option == 1 && !programOptions().option1Enabled)
        return;
    dm_.ensemble.item_layout[10] = option;
    // Any nonzero option switches the Event Program on as -1; 0 switches it off.
    dm_.eventType.ItemSwitches[10] = option != 0 ? -1 : 0;
}

bool PaperSelector::accept() {
    EnsembleConfig& c = dm_.ensemble;
    // The order matters: unlabelled slots are zeroed and released slots reported first, then item
    // 0 or 1 is required, then at least one item the event has, and only then is the file written.
    // A refusal or a write failure leaves these changes to item_layout in place.
    for (int i = 0; i < 10; ++i)
        if (labels_[size_t(i)] == QLatin1String(kPressToSelect))
            c.item_layout[size_t(i)] = 0;
    // Nothing may point at a slot the paper does not have.
    tellReleased(releaseEmptySlots(c, dm_.paper));
    if (c.item_layout[0] == 0 && c.item_layout[1] == 0) {
        dm_.ui.message(
            QStringLiteral("In order to change your Ensemble Font, you MUST\r\n"
                           "enable either the Invitation or Announcements\r\n"
                           "even if you do not want them as part of your Ensemble.\r\n\r\n"
                           "These are the only two items where you can select the\r\n"
                           "font (lettering style) you desire for the entire Ensemble.\r\n\r\n"
                           "Press 'Select Each Paper' and pick a Paper Layout."),
            QStringLiteral("KEY ENSEMBLE PAPER STOCK LAYOUT NOT SELECTED"), MsgIcon::Exclamation);
        return false;
    }
    bool any = false;
    for (int i = 0; i < 10; ++i)
        any |= dm_.eventType.hasItem(i) && c.item_layout[size_t(i)] != 0;
    if (!any) {
        dm_.ui.message(QStringLiteral("Your Paper Set is ") + c.source_name +
                           QStringLiteral("\r\nbut you have not selected any Paper Layouts."
                                          "\r\n\r\nYou must choose Layouts for each paper\r\n"
                                          "that you want included in your ensemble.\r\n"
                                          "Currently, you have no paper, so . . .\r\n\r\n"
                                          "Press 'Select Each Paper' and pick your Paper "
                                          "Layouts."),
                       QStringLiteral("ENSEMBLE PAPER STOCK and each PAPER's LAYOUT"),
                       MsgIcon::Exclamation);
        return false;
    }
    if (!WriteEnsembleConfig(dm_))
        return false;
    // The shell's stock state and the main buttons change only after the file was written.
    dm_.shell.PaperStockFailed = false;
    dm_.shell.PaperStockName = c.design_name;
    EnsembleButtons_Update(dm_);
    if (dm_.mainButtonsChanged)
        dm_.mainButtonsChanged();
    return true;
}

void PaperSelector::cancel() {
    EnsembleConfig& c = dm_.ensemble;
    c.design_name = entry_.design_name;
    c.source_name = entry_.source_name;
    c.design_position = entry_.design_position;
    c.design_index = entry_.design_index;
    c.source_index = entry_.source_index;
    // The entry item_layout comes back here, but labels_ and designs_ are not reset by this
    // method.
    c.item_layout = entry_.item_layout;
    dm_.eventType.ItemSwitches[10] = entry_.programSwitch;
    kind_ = entry_.kind;
    // The entry design is reloaded from the bytes read by load, not from disk.
    LoadCurrentDesign(dm_, &catalogue_);
    if (dm_.mainButtonsChanged)
        dm_.mainButtonsChanged();
}

// Only the name, source and position change, to the custom values. The indices are kept, and the
// custom paper is not read here.
void PaperSelector::customPaperSaved() {
    EnsembleConfig& c = dm_.ensemble;
    c.design_name = QStringLiteral("CUSTOM");
    c.source_name = QString::fromLatin1(kCustomSourceName2);
    c.design_position = 1;
    kind_ = customCode();
}
