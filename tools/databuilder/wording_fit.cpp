/*
 * Checks library wordings against the default paper of a new event. The constructor loads the
 * master ensemble config, the catalogue design at the config's position, and the generic cards
 * into that design, throwing BuildError through missing() when any is absent or unreadable. faults
 * and footnoteFaults fill the lines from the type's sample event, build a TypesetInput with
 * input(), run fitTypeset with a Qt measurer, and turn overflow and overlong lines into messages.
 * Both return nothing for an item that missingPaper rejects, and input and paperLabel rely on that
 * check having passed.
 */
#include "wording_fit.h"

#include "event/event_type.h"
#include "paper/cards_file.h"
#include "paper/catalogue.h"
#include "platform/qt_canvas.h"
#include "platform/text_files.h"
#include "platform/twips.h"
#include "sample_event.h"
#include "typeset/typeset_engine.h"
#include "wording/tags.h"

#include <cmath>
#include <QDir>

namespace {
// In twips, taken on each side: the usable width is areaWidth − 360, so a 5 inch area of 7200
// twips leaves 6840.
constexpr int kMargin = 180; // the engine's margin frame inside the wording area

// Four significant digits: 4.25 prints as "4.25", 3.14159 as "3.142".
QString inches(float v) {
    return QString::number(double(v), 'g', 4);
}

// Always throws; the message names the file and why the paper step has to run before this check.
[[noreturn]] void missing(const QString& path, const QString& why) {
    throw BuildError(QStringLiteral("%1: %2; the wordings are checked against the master "
                                    "ensemble's paper, so the paper catalogue is built first")
                         .arg(path, why));
}

// Only the first area counts as the wording area; null when the layout has none, which
// missingPaper reports.
const TextArea* wordingArea(const Layout& layout) {
    return layout.areas.isEmpty() ? nullptr : &layout.areas.first();
}

// The sample event and guest of a type, as tag substitution reads them.
class SampleSources {
public:
    // Event and guests are held as members because sources() hands out pointers to them; the
    // returned TagSources must not outlive this object.
    explicit SampleSources(const EventType& type)
        : event_(sampleEvent(type.code)), guests_(sampleGuests()) {}
    TagSources sources() const {
        TagSources s;
        s.event = &event_;
        s.guests = &guests_;
        s.individualNames = sampleIndividualNames();
        return s;
    }

private:
    EventRecord event_;
    GuestList guests_;
};
} // namespace

WordingFitCheck::WordingFitCheck(const BuildContext& ctx) {
    const QDir out(ctx.outDir);
    const QString masterPath = out.filePath(QString::fromLatin1(kMasterEnsembleFileName));
    const auto masterText = readTextFile(masterPath, 1024 * 1024);
    if (!masterText)
        missing(masterPath, QStringLiteral("not built"));
    QString error;
    const auto config = parseEnsembleConfig(*masterText, &error);
    if (!config)
        missing(masterPath, error);
    config_ = *config;

    const QString cataloguePath = out.filePath(QString::fromLatin1(kCatalogueFileName));
    const auto catalogue = readPaperFile(cataloguePath, &error);
    if (!catalogue)
        missing(cataloguePath, error);
    // The design is read at the position the master config records, so the config must be parsed
    // before the catalogue is searched.
    if (!parseDesignAt(*catalogue, config_.design_position, ArtworkBlocks::ByCode, design_, &error))
        missing(cataloguePath, QStringLiteral("the master ensemble's design \"%1\" cannot be "
                                              "read: %2")
                                   .arg(config_.design_name, error));

    const QString cardsPath = out.filePath(QString::fromLatin1(kCardsFileName));
    const auto cards = readTextFile(cardsPath, 1024 * 1024);
    if (!cards)
        missing(cardsPath, QStringLiteral("not built"));
    // The cards are parsed into design_, so this has to follow parseDesignAt.
    if (!parseCardsFile(*cards, design_, &error))
        missing(cardsPath, error);
}

// Empty only when the item's layout number lies in 1..kLayoutCount, is offered, and has a wording
// area; faults and footnoteFaults use this to skip an item silently.
QString WordingFitCheck::missingPaper(int item) const {
    const int number = config_.item_layout[std::size_t(item)];
    const Layout& layout = design_.layout(number);
    if (number < 1 || number > kLayoutCount || layout.isEmpty() || layout.notOffered())
        return QStringLiteral("the master ensemble gives item %1 no paper (layout %2 of \"%3\")")
            .arg(item)
            .arg(number)
            .arg(design_.design_name);
    if (!wordingArea(layout))
        return QStringLiteral("layout %1 of \"%2\" has no wording area")
            .arg(number)
            .arg(design_.design_name);
    return {};
}

// A layout without an area prints as 0 x 0 rather than failing.
QString WordingFitCheck::paperLabel(int item) const {
    const int number = config_.item_layout[std::size_t(item)];
    const Layout& layout = design_.layout(number);
    const TextArea* area = wordingArea(layout);
    return QStringLiteral("layout %1 \"%2\" of \"%3\", wording area %4 x %5 in")
        .arg(number)
        .arg(layout.layout_name, design_.design_name, inches(area ? area->area_width : 0),
             inches(area ? area->area_height : 0));
}

// Precondition: missingPaper(item) is empty, since the wording area is dereferenced unchecked. The
// font comes from the ensemble only when its name is not blank, and a given face replaces name,
// bold and italic together.
TypesetInput WordingFitCheck::input(int item, const FontSpec* face) const {
    const Layout& layout = design_.layout(config_.item_layout[std::size_t(item)]);
    const TextArea& area = *wordingArea(layout);
    TypesetInput in;
    in.item = item;
    in.mode = TypesetMode::RorUzararo;
    if (!config_.font_name.trimmed().isEmpty())
        in.letteringFont.name = config_.font_name;
    in.letteringFont.bold = config_.font_bold;
    in.letteringFont.italic = config_.font_italic;
    if (face) {
        in.letteringFont.name = face->name;
        in.letteringFont.bold = face->bold;
        in.letteringFont.italic = face->italic;
    }
    // A respond card must also fit with the longer numeric-entry hint, which a user turns
    // on for the meal-choice wordings above all.
    in.respondFootnote = item == 2 ? 2 : config_.respond_footnote;
    // The engine works in twips, so the area's inches are converted here: 4.25 in becomes 6120.
    in.areaWidth = Twips::fromInches(area.area_width).count();
    in.areaHeight = Twips::fromInches(area.area_height).count();
    return in;
}

namespace {
// The message for a line wider than the area less its margins.
QString tooWide(const QString& what, const TypesetLine& line, int areaWidth) {
    return QStringLiteral("%1 too wide: \"%2\" (%3 twips at %4 points; the area takes %5)")
        .arg(what, line.text)
        .arg(line.width.count())
        .arg(line.font.points, 0, 'f', 1)
        .arg(areaWidth - 2 * kMargin);
}

QString unmeasurable(const TypesetInput& in) {
    return QStringLiteral("the font \"%1\" cannot be measured").arg(in.letteringFont.name);
}
} // namespace

// Returns empty for an item without paper, so a caller wanting that reported must ask missingPaper
// itself. lineSlots is the library's own line count, taken before substitution.
QStringList WordingFitCheck::faults(const EventType& type, int item, const QStringList& lines,
                                    const FontSpec* face) const {
    if (!missingPaper(item).isEmpty())
        return {};
    const SampleSources sample(type);
    Diagnostics unknownTags; // the library checks find unknown tags themselves
    const WordingLines filled =
        Wording_Substitute(plainWordingLines(lines), 1, sample.sources(), unknownTags);

    TypesetInput in = input(item, face);
    in.lineText = wordingTexts(filled);
    in.lineSlots = int(lines.size());
    for (const WordingLine& l : filled) {
        in.lineScale << l.size;
        in.lineWeight << l.bold;
    }
    // Measures only: the engine's metrics do not depend on a device.
    QtTextMeasure measure;
    const TypesetLayout layout = fitTypeset(in, measure);
    if (layout.failed())
        return {unmeasurable(in)};

    QStringList found;
    // The needed height is the pitch times the line count: 8 lines at a 300-twip pitch need 2400,
    // against the area height less 360.
    if (layout.tooManyLines)
        found << QStringLiteral("TOO MANY LINES (%1 lines need %2 twips even at the closest "
                                "line pitch; the area has %3%4)")
                     .arg(lines.size())
                     .arg(qsizetype(layout.linePitch.count()) * lines.size())
                     .arg(in.areaHeight - 2 * kMargin)
                     .arg(in.respondFootnote != 0
                              ? QStringLiteral(", less the room kept for the numeric-entry hint")
                              : QString());
    for (const TypesetLine& line : layout.lines) {
        // Wording lines are judged by position, not width: one is reported when its left edge
        // starts inside the left margin.
        if (line.role != TypesetLineRole::Wording || line.topLeft.x >= Twips(kMargin))
            continue;
        found << tooWide(QStringLiteral("line"), line, in.areaWidth);
    }
    return found;
}

// The footnote is passed alone as leftFootnote with no wording lines, and its lines are judged by
// width against the area less both margins.
QStringList WordingFitCheck::footnoteFaults(const EventType& type, int item,
                                            const QStringList& lines, const FontSpec* face) const {
    if (!missingPaper(item).isEmpty())
        return {};
    const SampleSources sample(type);
    Diagnostics unknownTags; // the library checks find unknown tags themselves
    TypesetInput in = input(item, face);
    in.leftFootnote = Footnote_Substitute(lines, sample.sources(), unknownTags);
    QtTextMeasure measure;
    const TypesetLayout layout = fitTypeset(in, measure);
    if (layout.failed())
        return {unmeasurable(in)};

    QStringList found;
    if (layout.tooManyLines)
        found << QStringLiteral("TOO MANY LINES (%1 footnote lines)").arg(lines.size());
    for (const TypesetLine& line : layout.lines) {
        if (line.role == TypesetLineRole::Wording ||
            line.width <= Twips(in.areaWidth) - Twips(2 * kMargin))
            continue;
        found << tooWide(QStringLiteral("footnote line"), line, in.areaWidth);
    }
    return found;
}
