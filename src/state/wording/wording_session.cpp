/*
 * Runs one visit of the wording screen for one item, with every function reading and changing
 * `dm.wording`. `WordingSession_Open` comes first: it resets the state, reads the libraries and
 * the event's wording file, and restores the saved choice numbers. The select functions and
 * `Wording_LeaveEditMode` then change those numbers or the edited text. `Set_Wording` builds
 * `shown` from them, and the print job substitutes it per guest. `WordingFile_Write` saves
 * `shown.lines` as the item's custom wording and hands the choices back through `selections` and
 * the `selectionsChanged` hook.
 */
#include "state/wording/wording_session.h"

#include "state/diagnostics_tell.h"
#include "state/paper/wording_selections.h"
#include "state/wording/library_load.h"

#include "platform/text_files.h"
#include "platform/ui.h"
#include "state/data_module.h"

#include <QFileInfo>

namespace {
// Entry 0 of each list stands for the custom text.
QVector<LibraryEntry> withCustomEntry(const QVector<LibraryEntry>& entries) {
    QVector<LibraryEntry> out;
    out.reserve(entries.size() + 1);
    // The "Custom" entry at index 0 makes library item k sit at index k, so choice numbers index
    // these lists directly and `libraryWordingCount` is the size minus one.
    out.push_back({QStringLiteral("Custom"), {}});
    out += entries;
    return out;
}

WordingLines withSettings(const QStringList& texts, const WordingLines& settings) {
    WordingLines out = plainWordingLines(texts);
    for (int i = 0; i < out.size() && i < settings.size(); ++i) {
        out[i].bold = settings[i].bold;
        out[i].size = settings[i].size;
    }
    return out;
}

// An out-of-range value takes `fallback` rather than the nearer bound. For example, a saved 7 with
// high 4 and fallback 1 gives 1, not 4.
int clampChoice(int number, int low, int high, int fallback) {
    return number >= low && number <= high ? number : fallback;
}

// 0 gives that side's custom footnote, 1 to size-1 gives a library entry, and -1 or any
// out-of-range number gives no lines.
QStringList footnoteLines(const WordingState& st, int number, bool left) {
    if (number == 0)
        return left ? st.customLeft : st.customRight;
    if (number > 0 && number < st.footnotes.size())
        return st.footnotes[number].lines;
    return {};
}

// Keeps at most `limit` items from the front.
template <typename List> List firstLines(const List& list, int limit) {
    return list.size() > limit ? list.mid(0, limit) : list;
}
} // namespace

// A wording that mixes [GRN] and [GIN] shows the warning text instead of its lines.
QString ShownWording::boxText() const {
    if (checks.improper())
        return QString::fromLatin1(kImproperTagsText);
    return wordingTexts(out).join(QLatin1String(kCrLf));
}

// Counts lines, not occurrences, so a line holding [GRN] twice counts once. "INDIVIDUAL NAME
// CARDS" counts only as the whole first line.
TagCheckResult personalisingTagCount(const WordingLines& lines) {
    TagCheckResult r;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& t = lines[i].text;
        if (t.contains(QLatin1String("[GRN]")))
            ++r.guestNameLines;
        if (t.contains(QLatin1String("[GTN]")))
            ++r.tableLines;
        if (t.contains(QLatin1String("[GIN]")) ||
            (i == 0 && t == QLatin1String("INDIVIDUAL NAME CARDS")))
            ++r.individualNameLines;
    }
    return r;
}

// Each repeated tag type gets its own message and a mix gets one more, so one call can show up to
// four messages.
TagCheckResult Wording_TagChecks(const WordingLines& lines, Ui& ui) {
    const TagCheckResult r = personalisingTagCount(lines);
    const QString once = QStringLiteral("You can have only one TAG\r\nof this type in a wording!");
    if (r.guestNameLines > 1)
        ui.message(once, QStringLiteral("[GRN] tag (Guest Name)"), MsgIcon::Exclamation);
    if (r.tableLines > 1)
        ui.message(once, QStringLiteral("[GTN] tag (Table Number)"), MsgIcon::Exclamation);
    if (r.individualNameLines > 1)
        ui.message(once, QStringLiteral("[GIN] tag (Individual Name)"), MsgIcon::Exclamation);
    if (r.improper())
        ui.message(QStringLiteral("You can have only one TAG of either type in a wording!"),
                   QStringLiteral("[GRN] tag (Guest Name) <mixed with > [GIN] tag (Individual "
                                  "Name) PRINT DISABLED"),
                   MsgIcon::Exclamation);
    return r;
}

// Holds pointers into `dm`, so the result is only usable while `dm` lives.
TagSources tagSources(const DataModule& dm) {
    TagSources s;
    s.event = &dm.event;
    s.guests = &dm.guests;
    s.individualNames = dm.wording.individualNames;
    s.individualPosition = dm.wording.individualPosition;
    return s;
}

// The list always gains the "Custom" entry, even when the library yields no entries. False only
// when the load ended the application.
bool WordingLibrary_Read(DataModule& dm) {
    WordingState& st = dm.wording;
    const LibraryLoad load =
        loadLibrary(LibraryKind::Wordings, dm.folder.file(QString::fromLatin1(kWordingLibraryFile)),
                    dm.typeCode(), st.item, dm.ui);
    st.wordings = withCustomEntry(load.entries);
    return !load.terminated;
}

// A count below 0 means the type has no add-ins and the list stays empty. A count of 0 leaves no
// add-in selected (-1); otherwise the first library add-in (1) is selected.
bool AddInLibrary_Read(DataModule& dm) {
    WordingState& st = dm.wording;
    const LibraryLoad load =
        loadLibrary(LibraryKind::AddIns, dm.folder.file(QString::fromLatin1(kAddInLibraryFile)),
                    dm.typeCode(), 0, dm.ui);
    st.addInCount = load.count;
    st.addIns = load.count < 0 ? QVector<LibraryEntry>() : withCustomEntry(load.entries);
    st.addInNumber = load.count < 1 ? -1 : 1;
    return !load.terminated;
}

// Same shape as the add-in read, with no default footnote chosen here.
bool FootnoteLibrary_Read(DataModule& dm) {
    WordingState& st = dm.wording;
    const LibraryLoad load = loadLibrary(LibraryKind::Footnotes,
                                         dm.folder.file(QString::fromLatin1(kFootnoteLibraryFile)),
                                         dm.typeCode(), 0, dm.ui);
    st.footnoteCount = load.count;
    st.footnotes = load.count < 0 ? QVector<LibraryEntry>() : withCustomEntry(load.entries);
    return !load.terminated;
}

// The diagnostics are told before the item's entry is read. The working copy, both settings copies
// and the footnotes all come from that entry. On Failed, this choice of wording overrides the
// number `WordingSession_Open` restored.
WordingFileOutcome WordingFile_Read(DataModule& dm) {
    WordingState& st = dm.wording;
    Diagnostics diagnostics;
    const WordingFileOutcome outcome =
        WordingFile_Load(dm.eventFile(QStringLiteral("W")), diagnostics, st.file);
    Diagnostics_Tell(dm.ui, diagnostics);
    const ItemWording& w = st.file.items[std::size_t(st.item)];
    st.custom = w.lines;
    st.customSettings = w.lines;
    st.shownSettings = w.lines;
    st.customLeft = w.leftFootnote;
    st.customRight = w.rightFootnote;
    if (outcome == WordingFileOutcome::Failed)
        st.wordingNumber = st.libraryWordingCount() >= 1 ? 1 : 0;
    st.visit = UsageLog_Begin(dm, itemName(st.item) + QStringLiteral(" Wording"));
    return outcome;
}

// An existing file is left untouched; only a missing one is created from the placeholders.
bool WordingFile_Begin(DataModule& dm) {
    const QString path = dm.eventFile(QStringLiteral("W"));
    if (QFileInfo::exists(path))
        return true;
    return WordingFile_Save(path, placeholderWordings());
}

// The selections and their hook belong to the ensemble configuration, so they survive the reset
// that clears everything else. On an early false return, `ready` stays false.
bool WordingSession_Open(DataModule& dm, int item) {
    WordingState& st = dm.wording;
    const WordingSelections saved = st.selections;
    const auto hook = st.selectionsChanged;
    st = WordingState();
    st.selections = saved;
    st.selectionsChanged = hook;
    st.item = std::clamp(item, 0, kWordingItemCount - 1);

    if (!WordingLibrary_Read(dm))
        return false;
    if (st.item == kInvitationsItem && !AddInLibrary_Read(dm))
        return false;
    if (itemHasFootnotes(st.item) && !FootnoteLibrary_Read(dm))
        return false;

    // Saved numbers that the libraries no longer reach fall back to a valid choice.
    const int w = st.libraryWordingCount();
    // With 3 library wordings a saved 5 becomes 1. With none (w = 0) only 0 is valid, and the
    // fallback is 0.
    st.wordingNumber = clampChoice(saved.wordingNumber[std::size_t(st.item)], 0, w, w >= 1 ? 1 : 0);
    st.addInNumber = -1;
    // An add-in is only restored with a library wording; the custom wording keeps none.
    if (st.item == kInvitationsItem && st.addInCount >= 0 && st.wordingNumber != 0)
        st.addInNumber = clampChoice(saved.addInNumber, -1, st.addInCount, -1);
    if (itemHasFootnotes(st.item) && st.footnoteCount >= 0) {
        const std::size_t side = std::size_t(st.item);
        st.leftFootnote = clampChoice(saved.leftFootnote[side], -1, st.footnoteCount, -1);
        st.rightFootnote = clampChoice(saved.rightFootnote[side], -1, st.footnoteCount, -1);
    }
    // The outcome is not used here; on Failed, `WordingFile_Read` has already picked the wording.
    WordingFile_Read(dm);
    st.ready = true;
    return true;
}

void Wording_Select(DataModule& dm, int number) {
    WordingState& st = dm.wording;
    // `std::max` keeps the upper bound from falling below the lower one, which `std::clamp`
    // requires.
    st.wordingNumber = std::clamp(number, 0, std::max(0, st.libraryWordingCount()));
    st.edited = false;
    st.editedText.clear();
    st.tagsDisabled = false;
    // A library wording starts plain. The custom wording gets its own settings back and loses the
    // add-in.
    if (st.wordingNumber > 0) {
        st.shownSettings.clear();
    } else {
        st.addInNumber = -1;
        st.shownSettings = st.customSettings;
    }
}

void AddIn_Select(DataModule& dm, int number) {
    WordingState& st = dm.wording;
    // A no-op for items without add-ins, which keeps `addInNumber` at -1 there.
    if (st.item != kInvitationsItem || st.addInCount < 0)
        return;
    st.addInNumber = std::clamp(number, -1, st.addInCount);
    st.shownSettings.clear();
}

void Footnote_Select(DataModule& dm, int side, int number) {
    WordingState& st = dm.wording;
    if (!itemHasFootnotes(st.item) || st.footnoteCount < 0)
        return;
    (side == 0 ? st.leftFootnote : st.rightFootnote) = std::clamp(number, -1, st.footnoteCount);
}

// `lineSlots` is taken before substitution. `out` is overwritten on each call, so it holds only
// the latest guest.
const WordingLines& Wording_Substitute(DataModule& dm, int guestNumber) {
    ShownWording& shown = dm.wording.shown;
    shown.lineSlots = int(shown.lines.size());
    Diagnostics diagnostics;
    shown.out = Wording_Substitute(shown.lines, guestNumber, tagSources(dm), diagnostics);
    Diagnostics_Tell(dm.ui, diagnostics);
    return shown.out;
}

const QStringList& Footnote_Substitute(DataModule& dm, int side) {
    QStringList& lines = side == 0 ? dm.wording.shown.left : dm.wording.shown.right;
    Diagnostics diagnostics;
    // The result replaces the shown footnote, so a later call finds no tags left.
    lines = Footnote_Substitute(lines, tagSources(dm), diagnostics);
    Diagnostics_Tell(dm.ui, diagnostics);
    return lines;
}

// "a\r\nb\r\n" gives "a", "b" and "" because the final line end is followed by an empty line.
QStringList splitBoxLines(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(QLatin1Char('\n'));
}

void Wording_LeaveEditMode(DataModule& dm, const WordingBoxes& now,
                           const WordingBoxes& remembered) {
    WordingState& st = dm.wording;
    st.editMode = false;
    // Once set, `edited` stays true for the visit, even if a later edit restores the remembered
    // text.
    if (now.wording != remembered.wording) {
        st.edited = true;
        st.addInNumber = -1;
    }
    if (st.edited)
        st.editedText = splitBoxLines(now.wording);
    if (!itemHasFootnotes(st.item))
        return;
    // An emptied footnote box is ignored and leaves the previous footnote choice in place.
    if (now.left != remembered.left && !now.left.isEmpty()) {
        st.leftFootnote = 0;
        st.customLeft = splitBoxLines(now.left);
    }
    if (now.right != remembered.right && !now.right.isEmpty()) {
        st.rightFootnote = 0;
        st.customRight = splitBoxLines(now.right);
    }
}

const ShownWording& Set_Wording(DataModule& dm) {
    WordingState& st = dm.wording;
    QStringList texts;
    // The edited text wins over the custom wording, and both win over a library wording. An
    // out-of-range number leaves no lines.
    if (st.edited)
        texts = st.editedText;
    else if (st.wordingNumber == 0)
        texts = wordingTexts(st.custom);
    else if (st.wordingNumber > 0 && st.wordingNumber < st.wordings.size())
        texts = st.wordings[st.wordingNumber].lines;
    // Entry 0 has no lines, so choosing the custom add-in adds only the "-" line.
    if (st.item == kInvitationsItem && st.ready && st.addInNumber >= 0 &&
        st.addInNumber < st.addIns.size()) {
        texts.push_back(QStringLiteral("-"));
        texts += st.addIns[st.addInNumber].lines;
    }
    ShownWording& shown = st.shown;
    // Clearing `shown` first keeps a stale `out` or stale footnotes from surviving a composition
    // that does not set them.
    shown = ShownWording();
    shown.lines = withSettings(texts, st.shownSettings);
    shown.lineSlots = int(shown.lines.size());
    shown.checks = Wording_TagChecks(shown.lines, dm.ui);

    const TagSources sources = tagSources(dm);
    Diagnostics diagnostics;
    if (st.editMode) {
        shown.out = shown.lines;
    } else {
        // The preview is substituted for guest 1.
        shown.out = Wording_Substitute(shown.lines, 1, sources, diagnostics);
        // With tags disabled the wording holds their values from now on.
        if (st.tagsDisabled)
            shown.lines = shown.out;
    }
    if (itemHasFootnotes(st.item)) {
        shown.left = footnoteLines(st, st.leftFootnote, true);
        shown.right = footnoteLines(st, st.rightFootnote, false);
        if (!st.editMode) {
            shown.left = Footnote_Substitute(shown.left, sources, diagnostics);
            shown.right = Footnote_Substitute(shown.right, sources, diagnostics);
        }
    }
    // Diagnostics from the wording and both footnotes are told together, once.
    Diagnostics_Tell(dm.ui, diagnostics);
    return shown;
}

bool WordingFile_Write(DataModule& dm) {
    WordingState& st = dm.wording;
    // The file keeps as many lines as the typesetting has slots for.
    st.custom = firstLines(st.shown.lines, kMaxWordingLines);
    st.customSettings = st.custom;
    if (itemHasFootnotes(st.item)) {
        st.customLeft = firstLines(st.shown.left, kMaxFootnoteLines);
        st.customRight = firstLines(st.shown.right, kMaxFootnoteLines);
    }
    // Only this item's slot changes; the other items are rewritten as they were read.
    st.file.items[std::size_t(st.item)] = ItemWording{st.custom, st.customLeft, st.customRight};
    QString reason;
    const bool saved = WordingFile_Save(dm.eventFile(QStringLiteral("W")), st.file, &reason);
    // A failed save still stores the choices below.
    if (!saved)
        dm.ui.message(QStringLiteral("Your wordings could not be saved to\r\n") +
                          dm.eventFile(QStringLiteral("W")) + QStringLiteral("\r\n(") + reason +
                          QStringLiteral(")\r\nCheck that the disk is not full or read-only."),
                      QStringLiteral("MODULE: WordingFile_Write"), MsgIcon::Exclamation);

    if (st.item == kInvitationsItem)
        st.selections.addInNumber = st.addInNumber;
    // What was saved is now the custom wording, so the choice points to it.
    if (st.edited || st.tagsDisabled)
        st.wordingNumber = 0;
    st.selections.wordingNumber[std::size_t(st.item)] = st.wordingNumber;
    if (itemHasFootnotes(st.item)) {
        st.selections.leftFootnote[std::size_t(st.item)] = st.leftFootnote;
        st.selections.rightFootnote[std::size_t(st.item)] = st.rightFootnote;
    }
    // The hook runs after storing so the ensemble configuration writes the updated selections.
    WordingSelections_Store(dm);
    if (st.selectionsChanged)
        st.selectionsChanged();
    return saved;
}
