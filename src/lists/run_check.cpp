/*
 * Checks a print run before printing: each card, envelope or label is laid out with the layout
 * routines and device measurements, and what would print wrong is filed under its guest as a
 * RunProblem. Measurements go through a cache made for each check, and a MeasuringCanvas lets
 * layout code run without drawing. A RunCheck gathers the problems in the order found, the count
 * of pieces checked and the index of the tightest piece; runCheckText groups them by kind. A fault
 * that stops the whole run sets failure instead of problems. The preview functions return closures
 * that draw one piece at a given origin.
 */
#include "lists/run_check.h"

#include "lists/address_lines.h"
#include "typeset/typeset_layout.h"

#include <algorithm>
#include <QHash>
#include <QSet>

namespace {
// The check measures the same texts in the same fonts over and over (the reference line
// of every envelope, the fixed lines of every card): the device is asked once for each.
QString fontKey(const FontSpec& font) {
    // A control character separates the name from the size so no name can run into the digits; the
    // size keeps 6 significant digits and the last two characters mark bold and italic, e.g. a
    // bold 12-point font ends in "12b-". Colour is not part of the key, so fonts differing only in
    // colour share entries.
    return font.name + QChar(0x1f) + QString::number(font.points, 'g', 6) +
           QChar(font.bold ? u'b' : u'-') + QChar(font.italic ? u'i' : u'-');
}

// Caches widths and line heights by font and text for the life of one check; glyph questions go to
// the measure below every time.
class CachedTextMeasure : public TextMeasure {
public:
    explicit CachedTextMeasure(TextMeasure& below) : below_(below) {}
    Twips width(const FontSpec& font, const QString& text) override {
        // A second separator divides the font key from the text, so the same text in two fonts
        // gets two entries.
        const QString key = fontKey(font) + QChar(0x1e) + text;
        auto it = widths_.constFind(key);
        if (it != widths_.constEnd())
            return Twips(*it);
        const int w = below_.width(font, text).count();
        widths_.insert(key, w);
        return Twips(w);
    }
    Twips lineHeight(const FontSpec& font) override {
        const QString key = fontKey(font);
        auto it = heights_.constFind(key);
        if (it != heights_.constEnd())
            return Twips(*it);
        const int h = below_.lineHeight(font).count();
        heights_.insert(key, h);
        return Twips(h);
    }
    bool hasGlyphs(const FontSpec& font, const QString& text) override {
        return below_.hasGlyphs(font, text);
    }
    QString glyphStandIn(const FontSpec& font, const QString& lacking) override {
        return below_.glyphStandIn(font, lacking);
    }

private:
    TextMeasure& below_;
    QHash<QString, int> widths_;
    QHash<QString, int> heights_;
};

// A canvas that only measures, through the cache; the check never draws.
class MeasuringCanvas : public Canvas {
public:
    // measure_ keeps a reference to deviceMeasure_, which is declared before it; the device
    // pointer is set in the body, before any measurement can be asked for.
    explicit MeasuringCanvas(Canvas& device) : device_(device), measure_(deviceMeasure_) {
        deviceMeasure_.device = &device_;
    }
    using Canvas::drawRect;
    using Canvas::drawText;
    // Only records the font; DeviceMeasure sets it on the device for each question the cache
    // cannot answer.
    void setFont(const FontSpec& font) override { font_ = font; }
    FontSpec font() const override { return font_; }
    int textWidth(const QString& text) override { return measure_.width(font_, text).count(); }
    int textHeight() override { return measure_.lineHeight(font_).count(); }
    bool hasGlyphs(const QString& text) override { return measure_.hasGlyphs(font_, text); }
    QString glyphStandIn(const QString& lacking) override {
        return measure_.glyphStandIn(font_, lacking);
    }
    // Drawing calls are dropped: the check lays out pieces but never marks the device.
    void drawText(QPoint, const QString&, int, TextAlign) override {}
    void drawRect(const QRect&, const PenSpec&, std::optional<QColor>) override {}
    void drawLine(QPoint, QPoint, const PenSpec&) override {}
    void drawPath(const QPainterPath&, std::optional<PenSpec>, std::optional<QColor>) override {}
    void drawImage(const QImage&, const QRect&) override {}
    void setTextTransparent(bool) override {}
    void newPage() override {}

private:
    // The device has one current font, so every question sets it first; after a check the device
    // keeps whichever font was measured last.
    struct DeviceMeasure : TextMeasure {
        Canvas* device = nullptr;
        Twips width(const FontSpec& font, const QString& text) override {
            device->setFont(font);
            return device->widthOf(text);
        }
        Twips lineHeight(const FontSpec& font) override {
            device->setFont(font);
            return device->lineHeight();
        }
        bool hasGlyphs(const FontSpec& font, const QString& text) override {
            device->setFont(font);
            return device->hasGlyphs(text);
        }
        QString glyphStandIn(const FontSpec& font, const QString& lacking) override {
            device->setFont(font);
            return device->glyphStandIn(lacking);
        }
    };
    Canvas& device_;
    DeviceMeasure deviceMeasure_;
    CachedTextMeasure measure_;
    FontSpec font_;
};

// Wraps text in curly quotation marks for the problem details.
QString quoted(const QString& text) {
    return QStringLiteral("\u201c") + text + QStringLiteral("\u201d");
}

// One decimal place, e.g. 8 reads "8.0" and 9.56 reads "9.6".
QString pointsText(double points) {
    return QString::number(points, 'f', 1);
}

// Inner runs of spaces are collapsed; a nameless guest is named by number, e.g. guest 12 reads
// "Guest 12 (no name)".
QString whoOf(const GuestRecord& g, int number) {
    const QString name = g.full_name.simplified();
    return name.isEmpty() ? QStringLiteral("Guest %1 (no name)").arg(number) : name;
}

// The three address lines, each with spaces collapsed, joined with a separator and case-folded, so
// "12 Main St" and "12  MAIN ST" give the same key.
QString addressKey(const GuestRecord& g) {
    return (g.address1.simplified() + QChar(0x1f) + g.address2.simplified() + QChar(0x1f) +
            g.city_state_zip.simplified())
        .toCaseFolded();
}

// The characters of a text that the font cannot draw, each once: the text as a whole is
// asked first, so that the usual text costs one question.
QString lackingCharacters(const QString& text, const std::function<bool(const QString&)>& has) {
    // Characters are taken as code points, so one outside the basic plane is asked about whole,
    // not as two halves. The result can be empty even when the whole text failed, if each
    // character passes alone.
    if (has(text))
        return {};
    QString lacking;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!lacking.contains(one) && !has(one))
            lacking += one;
    }
    return lacking;
}

// What the font lacks and what prints instead, as the font system draws it for the print.
QString glyphDetail(const QString& text, const QString& lacking, const QString& fontName,
                    const QString& standIn) {
    QString detail = QStringLiteral("%1 has %2, which %3 cannot draw")
                         .arg(quoted(text), quoted(lacking), fontName);
    if (!standIn.isEmpty())
        detail += QStringLiteral(" (%1)").arg(standIn);
    return detail;
}

// The problems of one printed piece, filed under its guest.
class PieceReport {
public:
    // Each add appends straight to the check's problem list, so problems keep the order in which
    // pieces and checks run; guest and who are fixed for the piece.
    PieceReport(RunCheck& check, int guest, QString who)
        : check_(check), guest_(guest), who_(std::move(who)) {}
    void add(RunProblemKind kind, const QString& detail) {
        check_.problems.push_back(RunProblem{kind, guest_, who_, detail});
    }
    int guest() const { return guest_; }
    const QString& who() const { return who_; }

private:
    RunCheck& check_;
    int guest_;
    QString who_;
};

// Remembers who was seen with which name and address, and reports a guest seen before.
class DuplicateFinder {
public:
    // An empty name is never a duplicate. remembered is how a later duplicate names this guest.
    void check(PieceReport& report, const QString& name, const QString& address,
               const QString& remembered) {
        // A later guest with the same name and address is reported against the first guest that
        // had them: guests 3, 9 and 14 alike give guest 9 and guest 14 each a problem naming guest
        // 3. Every guest's remembered name is stored, duplicate or not.
        if (const int earlier = seen(name, address, report.guest()))
            report.add(RunProblemKind::Duplicate,
                       QStringLiteral("the same name and address as guest %1 (%2)")
                           .arg(earlier)
                           .arg(whoByGuest_.value(earlier)));
        whoByGuest_.insert(report.guest(), remembered);
    }

private:
    // Returns the earlier guest's number, or 0 when the name is empty or the key is new (the guest
    // then becomes its first holder); names match regardless of case and spacing.
    int seen(const QString& name, const QString& address, int guest) {
        const QString n = name.simplified().toCaseFolded();
        if (n.isEmpty())
            return 0;
        const QString key = n + QChar(0x1e) + address;
        auto it = first_.constFind(key);
        if (it != first_.constEnd())
            return *it;
        first_.insert(key, guest);
        return 0;
    }

    QHash<QString, int> first_;
    QHash<int, QString> whoByGuest_;
};

// What an address needs besides the name: a street line and a city line.
QString missingAddressLines(const GuestRecord& g) {
    // Either street line is enough; a line of spaces counts as empty.
    const bool street = !g.address1.trimmed().isEmpty() || !g.address2.trimmed().isEmpty();
    const bool city = !g.city_state_zip.trimmed().isEmpty();
    if (!street && !city)
        return QStringLiteral("no street address and no city line");
    if (!street)
        return QStringLiteral("no street address");
    if (!city)
        return QStringLiteral("no city line");
    return {};
}

// A name and a complete address, as an envelope or a label needs them.
void checkAddressFields(PieceReport& report, const GuestRecord& g) {
    if (g.full_name.trimmed().isEmpty())
        report.add(RunProblemKind::EmptyName, QStringLiteral("no name to print"));
    const QString missing = missingAddressLines(g);
    if (!missing.isEmpty())
        report.add(RunProblemKind::IncompleteAddress, missing);
}

// Every character of text drawable in font (measured on canvas).
void checkGlyphs(PieceReport& report, Canvas& canvas, const FontSpec& font, const QString& text) {
    // The font is set before every question, so each answer is for this font whatever the canvas
    // held before.
    const QString lacking = lackingCharacters(text, [&](const QString& t) {
        canvas.setFont(font);
        return canvas.hasGlyphs(t);
    });
    if (!lacking.isEmpty()) {
        canvas.setFont(font);
        report.add(RunProblemKind::MissingGlyph,
                   glyphDetail(text, lacking, font.name, canvas.glyphStandIn(lacking)));
    }
}

// Looks for the literal tag text in every wording line and in both footnotes; a tag anywhere
// counts.
bool usesTag(const PersonalWording& wording, const QString& tag) {
    for (const WordingLine& line : wording.lines)
        if (line.text.contains(tag))
            return true;
    for (const QStringList* notes : {&wording.leftFootnote, &wording.rightFootnote})
        for (const QString& line : *notes)
            if (line.contains(tag))
                return true;
    return false;
}

// Which guest fields a personalised wording prints.
struct CardTags {
    bool byName = false;       // the guest's name
    bool byIndividual = false; // the individual name of the print list
    bool byTable = false;      // the table number
};

// The three tags set byName, byIndividual and byTable, in that order.
CardTags cardTags(const PersonalWording& wording) {
    return {usesTag(wording, QStringLiteral("[GRN]")), usesTag(wording, QStringLiteral("[GIN]")),
            usesTag(wording, QStringLiteral("[GTN]"))};
}

// Takes the check by value and drops its problems, so the report shows only the failure; runName,
// itemNoun and checked are kept.
RunCheck cardFontFailure(RunCheck check, const FontSpec& face) {
    check.failure = QStringLiteral("The font %1 cannot be measured; the cards cannot be printed.")
                        .arg(quoted(face.name));
    check.problems.clear();
    return check;
}

// The fields a card needs filled.
void checkCardFields(PieceReport& report, const GuestRecord& g, const CardTags& tags,
                     const QString& individual) {
    // A missing guest name and a missing individual name give one EmptyName problem, not two.
    if ((tags.byName && g.full_name.trimmed().isEmpty()) ||
        (tags.byIndividual && individual.isEmpty()))
        report.add(RunProblemKind::EmptyName, QStringLiteral("no name to print"));
    if (tags.byTable && g.table_nr.trimmed().isEmpty())
        report.add(RunProblemKind::NoTable, QStringLiteral("no table number"));
}

// Why a typeset card prints wrong, in words: its lines that leave the wording area.
QString cardMisfit(const TypesetLayout& card, const QString& name) {
    // Reasons are joined with "; "; a too-wide line whose text is the name is called the name, and
    // when no reason is found the general one is given.
    QStringList why;
    if (card.tooManyLines)
        why << QStringLiteral("too many lines for the card");
    for (const TypesetLine* line : linesLeavingArea(card))
        why << (line->text.simplified() == name
                    ? QStringLiteral("the name is too wide for the card")
                    : quoted(line->text) + QStringLiteral(" is too wide for the card"));
    return why.isEmpty() ? QStringLiteral("the wording does not fit")
                         : why.join(QStringLiteral("; "));
}

// A card that prints outside its wording area, or fits only in lettering too small to
// read. A line merely into the area's inner margin prints well and is not reported.
void checkCardFit(PieceReport& report, const TypesetLayout& card, const QString& name) {
    // A misfit is reported alone and the size check skipped, so a card gets at most one fit
    // problem.
    if (printsOutsideArea(card)) {
        report.add(RunProblemKind::DoesNotFit, cardMisfit(card, name));
        return;
    }
    // The smallest point size over the card's lines: lines at 14 and 9.5 give 9.5, reported only
    // if below kLegiblePoints.
    double smallest = 0;
    for (const TypesetLine& line : card.lines)
        if (smallest == 0 || line.font.points < smallest)
            smallest = line.font.points;
    if (smallest > 0 && smallest < kLegiblePoints)
        report.add(RunProblemKind::TooSmall,
                   QStringLiteral("the wording fits only at %1 points").arg(pointsText(smallest)));
}

// The guest's own values on a card, each drawable in the card's face.
void checkCardGlyphs(PieceReport& report, const GuestRecord& g, const CardTags& tags,
                     const QString& individual, TextMeasure& measure, const FontSpec& face) {
    // Only the values the wording prints are checked, each in the face typesetFace gives, not at
    // the size its line was set.
    QStringList values;
    if (tags.byName)
        values << g.full_name.simplified();
    if (tags.byIndividual)
        values << individual;
    if (tags.byTable)
        values << g.table_nr.trimmed();
    for (const QString& value : values) {
        const QString lacking =
            lackingCharacters(value, [&](const QString& t) { return measure.hasGlyphs(face, t); });
        if (!lacking.isEmpty())
            report.add(RunProblemKind::MissingGlyph,
                       glyphDetail(value, lacking, face.name, measure.glyphStandIn(face, lacking)));
    }
}

// The blocks of an envelope layout that carry a guest's lines.
struct EnvelopeGuestBlocks {
    bool address = false; // the guest's address
    bool inner = false;   // the inner envelope's name
};

// A flag is true when any block of the layout carries that content.
EnvelopeGuestBlocks envelopeGuestBlocks(const EnvelopeSpec& envelope) {
    EnvelopeGuestBlocks used;
    for (const EnvelopeBlock& b : envelopeBlocks(envelope)) {
        used.address = used.address || b.content == EnvelopeBlock::GuestAddress;
        used.inner = used.inner || b.content == EnvelopeBlock::InnerName;
    }
    return used;
}

// Only an Error stops a check; other diagnostics are passed over. Empty when there is none.
QString firstError(const Diagnostics& diagnostics) {
    for (const Diagnostic& d : diagnostics.items())
        if (d.level == DiagnosticLevel::Error)
            return d.what;
    return {};
}

// The guest's lines as laid out on one envelope: too wide, off the envelope, too small, or
// with characters the font lacks. Returns the smallest size a line is set at (0 for none).
double checkEnvelopeLines(PieceReport& report, const std::vector<PlacedLine>& placed,
                          const GuestRecord& g, const EnvelopeSpec& envelope, Canvas& measure) {
    // Only the guest's lines are judged: each is tested for width against its own limit, for lying
    // outside the envelope's size and for characters its font at its set size lacks.
    const FontSpec font = envelopeFont(envelope);
    const QSize size = envelope.sizeTwips();
    QString tooWide;
    bool offEnvelope = false;
    double smallest = 0;
    for (const PlacedLine& line : placed) {
        if (line.block == EnvelopeBlock::ReturnAddress)
            continue;
        // Only the first too-wide line is kept; a width equal to the limit counts as too wide.
        if (line.width >= line.limitTwips && tooWide.isEmpty())
            tooWide = line.text;
        if (line.at.x() < 0 || line.at.x() + line.width > size.width() || line.at.y() < 0 ||
            line.at.y() + line.height > size.height())
            offEnvelope = true;
        if (smallest == 0 || line.points < smallest)
            smallest = line.points;
        FontSpec set = font;
        set.points = line.points;
        checkGlyphs(report, measure, set, line.text);
    }
    // At most one fit problem per envelope, in this order: a too-wide line, then a line off the
    // envelope, then a size below kLegiblePoints.
    if (!tooWide.isEmpty())
        report.add(RunProblemKind::DoesNotFit,
                   tooWide == g.full_name.trimmed()
                       ? QStringLiteral("the name is too wide for the envelope")
                       : quoted(tooWide) + QStringLiteral(" is too wide for the envelope"));
    else if (offEnvelope)
        report.add(RunProblemKind::DoesNotFit, QStringLiteral("the address runs off the envelope"));
    else if (smallest > 0 && smallest < kLegiblePoints)
        report.add(RunProblemKind::TooSmall,
                   QStringLiteral("the address fits only at %1 points").arg(pointsText(smallest)));
    return smallest;
}
} // namespace

// The heading of each kind's group in runCheckText; the empty return is reached only by a value
// outside the enumeration.
QString runProblemHeading(RunProblemKind kind) {
    switch (kind) {
    case RunProblemKind::DoesNotFit:
        return QStringLiteral("Names or lines that do not fit");
    case RunProblemKind::TooSmall:
        return QStringLiteral("Lettering too small to read");
    case RunProblemKind::IncompleteAddress:
        return QStringLiteral("Addresses with missing lines");
    case RunProblemKind::MissingGlyph:
        return QStringLiteral("Characters the font cannot draw");
    case RunProblemKind::EmptyName:
        return QStringLiteral("Empty names");
    case RunProblemKind::Duplicate:
        return QStringLiteral("Guests listed twice");
    case RunProblemKind::NoTable:
        return QStringLiteral("Missing table numbers");
    }
    return {};
}

// Groups come in the enumeration's order, each keeping its problems in the order found; kinds with
// no problem are left out.
std::vector<RunProblemGroup> RunCheck::groups() const {
    std::vector<RunProblemGroup> out;
    for (int k = 0; k < kRunProblemKindCount; ++k) {
        RunProblemGroup group{RunProblemKind(k), {}};
        for (const RunProblem& p : problems)
            if (p.kind == group.kind)
                group.problems.push_back(p);
        if (!group.problems.empty())
            out.push_back(std::move(group));
    }
    return out;
}

int RunCheck::count(RunProblemKind kind) const {
    return int(std::count_if(problems.begin(), problems.end(),
                             [kind](const RunProblem& p) { return p.kind == kind; }));
}

// A failure prints as one line; otherwise a summary such as "Address Labels: 2 problems in 40
// labels checked.", then each group's heading with its count and one indented line per problem,
// "Guest 7, name: detail".
QString runCheckText(const RunCheck& check) {
    // The noun is plural for every count but 1, so 0 reads "0 cards".
    const QString pieces = check.itemNoun + (check.checked == 1 ? QString() : QStringLiteral("s"));
    QString text;
    if (!check.failure.isEmpty()) {
        text += check.runName + QStringLiteral(": ") + check.failure + QLatin1Char('\n');
        return text;
    }
    if (check.problems.empty())
        return QStringLiteral("%1: no problems in %2 %3 checked.\n")
            .arg(check.runName)
            .arg(check.checked)
            .arg(pieces);
    text += QStringLiteral("%1: %2 %3 in %4 %5 checked.\n")
                .arg(check.runName)
                .arg(check.problems.size())
                .arg(check.problems.size() == 1 ? QStringLiteral("problem")
                                                : QStringLiteral("problems"))
                .arg(check.checked)
                .arg(pieces);
    for (const RunProblemGroup& group : check.groups()) {
        text += QStringLiteral("\n%1 (%2)\n")
                    .arg(runProblemHeading(group.kind))
                    .arg(group.problems.size());
        for (const RunProblem& p : group.problems)
            text += QStringLiteral("  Guest %1, %2: %3\n").arg(p.guest).arg(p.who, p.detail);
    }
    return text;
}

// Entries are positions in the print list from 1, not guest numbers. One-sheet mode gives the
// chosen entries in selection order, repeats kept and any outside the list dropped; other modes
// give every entry from the list's position (at least 1) to its end, e.g. position 5 of 8 gives 5,
// 6, 7, 8.
std::vector<int> runEntries(const PrintList& list) {
    std::vector<int> out;
    if (list.mode == SmartPrintMode::OneSheet) {
        for (const int chosen : list.selection)
            if (chosen >= 1 && chosen <= list.count())
                out.push_back(chosen);
        return out;
    }
    for (int e = std::max(1, list.position); e <= list.count(); ++e)
        out.push_back(e);
    return out;
}

// Typesets each chosen entry's card at one calibrated base size and checks its fields, fit,
// characters and duplicates. Entries outside the list, or whose guest number is outside the guest
// list, are skipped and not counted; with no guest list nothing is checked.
RunCheck checkPersonalisedCards(const PersonalWording& wording, const PrintList& list,
                                const std::vector<int>& entries, const QString& itemName,
                                TextMeasure& device) {
    RunCheck check;
    check.runName = itemName + QStringLiteral("s");
    check.itemNoun = QStringLiteral("card");
    CachedTextMeasure measure(device);
    const FontSpec face = typesetFace(wording.input);
    // The base size is found once for the run; no size means the face cannot be measured and the
    // whole run fails.
    const auto calibrated = calibrateBaseSize(measure, face);
    if (!calibrated)
        return cardFontFailure(check, face);
    const GuestList* guests = wording.sources.guests;
    const CardTags tags = cardTags(wording);
    FontSpec nameFont = face;
    nameFont.points = *calibrated;
    DuplicateFinder duplicates;
    int widestName = -1;
    for (int e : entries) {
        if (e < 1 || e > list.count())
            continue;
        const int n = list.guests[e - 1];
        if (!guests || n < 1 || n > guests->guest_count())
            continue;
        // index is the card's place among those checked, from 0, which tightest refers to.
        const int index = check.checked++;
        const GuestRecord& g = guests->guest(n);
        // QStringList::value gives an empty name when the list has none at this entry.
        const QString individual =
            tags.byIndividual ? list.names.value(e - 1).trimmed() : QString();
        // With an individual name, the problem names it first and the guest's name after it in
        // brackets.
        PieceReport report(check, n,
                           tags.byIndividual && !individual.isEmpty()
                               ? individual + QStringLiteral(" (") + whoOf(g, n) +
                                     QStringLiteral(")")
                               : whoOf(g, n));
        checkCardFields(report, g, tags, individual);
        Diagnostics ignored; // tag faults are the wording's, told by the print itself
        const TypesetLayout card = personaliseCard(wording, list, e, *calibrated, measure, ignored);
        // A card that cannot be typeset fails the whole run, even after cards already checked.
        if (card.failed())
            return cardFontFailure(check, face);
        // The individual name when the wording prints one, else the guest's name, is what fit and
        // duplicates compare against.
        const QString name = tags.byIndividual ? individual : g.full_name.simplified();
        checkCardFit(report, card, name);
        checkCardGlyphs(report, g, tags, individual, measure, face);
        // Only wordings that print a name take part in the duplicate and tightest checks; tightest
        // becomes the card whose name is widest at the calibrated size, the first of equal widths,
        // and widestName starting at -1 lets even a zero-width name count.
        if (tags.byName || tags.byIndividual) {
            duplicates.check(report, name, addressKey(g), whoOf(g, n));
            const int width = measure.width(nameFont, name).count();
            if (width > widestName) {
                widestName = width;
                check.tightest = index;
            }
        }
    }
    return check;
}

// Lays out one envelope per guest and checks that guest's lines; a layout error fails the run with
// nothing counted.
RunCheck checkEnvelopes(const EnvelopeSpec& envelope, const QStringList& returnAddress,
                        const GuestList& guests, const std::vector<int>& numbers,
                        const QString& runName, Canvas& device) {
    RunCheck check;
    check.runName = runName;
    check.itemNoun = QStringLiteral("envelope");
    MeasuringCanvas measure(device);
    const EnvelopeGuestBlocks used = envelopeGuestBlocks(envelope);
    // perGuest is false when the item needs no guests or its layout has no address or inner-name
    // block; then only the first valid guest is laid out. With no valid guest, checked stays 0.
    const bool perGuest = envelopeNeedsGuests(envelope.item) && (used.address || used.inner);
    DuplicateFinder duplicates;
    double tightestPoints = 0;
    for (int n : numbers) {
        if (n < 1 || n > guests.guest_count())
            continue;
        const GuestRecord& g = guests.guest(n);
        const EnvelopeContent content{guestAddressLines(g), returnAddress, innerEnvelopeLines(g)};
        Diagnostics diagnostics;
        const std::vector<PlacedLine> placed =
            layoutEnvelope(measure, envelope, content, diagnostics);
        // Tested before the perGuest break, so an envelope without guest lines still fails the run
        // on a layout error.
        if (const QString error = firstError(diagnostics); !error.isEmpty()) {
            check.failure = error;
            check.problems.clear();
            check.checked = 0;
            return check;
        }
        if (!perGuest) {
            check.checked = 1; // every envelope alike: the layout above is the whole check
            break;
        }
        const int index = check.checked++;
        PieceReport report(check, n, whoOf(g, n));
        if (used.address)
            checkAddressFields(report, g);
        if (used.inner && content.innerName.isEmpty())
            report.add(RunProblemKind::EmptyName, QStringLiteral("no inner envelope name"));
        const double smallest = checkEnvelopeLines(report, placed, g, envelope, measure);
        // With an address block the duplicate check uses the full name; with only an inner
        // envelope it uses the inner name lines joined by spaces.
        const QString name = used.address ? g.full_name : content.innerName.join(QLatin1Char(' '));
        duplicates.check(report, name, addressKey(g), report.who());
        // tightest is the envelope whose smallest line size is lowest, the first of equal sizes;
        // envelopes with no placed guest line take no part.
        if (smallest > 0 && (tightestPoints == 0 || smallest < tightestPoints)) {
            tightestPoints = smallest;
            check.tightest = index;
        }
    }
    return check;
}

namespace {
// Why a label does not fit even at the smallest size: its height or its widest line.
QString labelMisfit(LabelMeasure& measure, const LabelRun& run, const QStringList& lines,
                    const GuestRecord& g) {
    // For a label that fits at no size: it blames the height when the lines at
    // kSmallestLabelPoints are taller than the box less a margin, otherwise the widest line at
    // that size, the first of equal widths. The box measured is the sheet's first label.
    const QSize box = labelRect(run.sheet, 0, 0).size();
    const QString tail = QStringLiteral(" even at %1 points: its label is left blank")
                             .arg(pointsText(kSmallestLabelPoints));
    if (lines.size() * measure.lineHeight(kSmallestLabelPoints) >
        box.height() - 0.14 * kTwipsPerInch)
        return QStringLiteral("%1 lines do not fit the label's height").arg(lines.size()) + tail;
    int widest = 0;
    for (int i = 1; i < lines.size(); ++i)
        if (measure.width(lines[i], kSmallestLabelPoints) >
            measure.width(lines[widest], kSmallestLabelPoints))
            widest = i;
    return (lines[widest] == g.full_name.trimmed()
                ? QStringLiteral("the name is too wide for the label")
                : quoted(lines[widest]) + QStringLiteral(" is too wide for the label")) +
           tail;
}
} // namespace

// Rebuilds the run as it prints for these guests, fits each sheet, then checks each label's
// fields, fit, size, characters and duplicates.
RunCheck checkLabels(const LabelRun& run, const GuestList& guests, const std::vector<int>& numbers,
                     Canvas& device) {
    RunCheck check;
    check.runName = QStringLiteral("Address Labels");
    check.itemNoun = QStringLiteral("label");
    const QString sheetProblem = labelTemplateProblem(run.sheet);
    if (!sheetProblem.isEmpty()) {
        check.failure = QStringLiteral("The label sheet %1 cannot be printed: %2")
                            .arg(quoted(run.sheet.name), sheetProblem);
        return check;
    }
    MeasuringCanvas measure(device);
    const auto base = labelBaseSize(measure, run.font);
    if (!base) {
        check.failure = QStringLiteral("The font %1 cannot be measured; the labels cannot be "
                                       "printed.")
                            .arg(quoted(run.font.name));
        return check;
    }
    // The run as it prints: these guests' labels on the run's sheet, style and font.
    LabelRun printed = run;
    // Return-only and blank filling are turned off and the addressees replaced, so label index i
    // on the sheets is guest shown[i].
    printed.returnAddressOnly = false;
    printed.fillBlanks = false;
    printed.addressees.clear();
    std::vector<int> shown;
    for (int n : numbers)
        if (n >= 1 && n <= guests.guest_count()) {
            shown.push_back(n);
            printed.addressees.push_back(guestAddressLines(guests.guest(n)));
        }
    // Labels warn below their own readable size; the check says so before the run does.
    const double legible = std::max(kLegiblePoints, kReadableLabelPoints);
    LabelMeasure sizes(measure, run.font);
    // At least 1, so the sheet arithmetic below never divides by zero.
    const int perSheet = std::max(1, run.sheet.perSheet());
    DuplicateFinder duplicates;
    double tightestPoints = 0;
    LabelSheetFit fit;
    for (int index = 0; index < int(shown.size()); ++index) {
        // A sheet is fitted when its first label is reached: with 30 per sheet, index 0 fits sheet
        // 1 and index 30 sheet 2, and own is read at the index modulo 30.
        if (index % perSheet == 0)
            fit = fitLabelSheet(sizes, printed, index / perSheet + 1, *base);
        const int n = shown[std::size_t(index)];
        const GuestRecord& g = guests.guest(n);
        ++check.checked;
        PieceReport report(check, n, whoOf(g, n));
        checkAddressFields(report, g);
        const QStringList& lines = printed.addressees[std::size_t(index)];
        // A guest with no address lines gets only the field and duplicate checks.
        if (!lines.isEmpty()) {
            const double own = fit.own[std::size_t(index % perSheet)];
            // own of 0 or less means the label fits at no size and prints blank.
            if (own <= 0)
                report.add(RunProblemKind::DoesNotFit, labelMisfit(sizes, printed, lines, g));
            else if (own < legible)
                report.add(RunProblemKind::TooSmall,
                           QStringLiteral("the address fits only at %1 points, and sets its "
                                          "whole sheet at that size; labels read well from %2 "
                                          "points")
                               .arg(pointsText(own), pointsText(legible)));
            FontSpec set = run.font;
            // Characters are checked at the sheet's size when the label fits, at the smallest
            // label size otherwise.
            set.points = own > 0 ? fit.points : kSmallestLabelPoints;
            for (const QString& line : lines)
                checkGlyphs(report, measure, set, line);
            // A label that fits at no size ranks at half the smallest label size, tighter than a
            // label set at kSmallestLabelPoints.
            const double tight = own > 0 ? own : kSmallestLabelPoints / 2;
            if (tightestPoints == 0 || tight < tightestPoints) {
                tightestPoints = tight;
                check.tightest = index;
            }
        }
        duplicates.check(report, g.full_name, addressKey(g), report.who());
    }
    return check;
}

// Every return label carries the same lines, so one fit is checked for the whole run and counted
// as one label; its problem uses guest 0 and tightest is that label. The sheet is tested before
// the return address and the font, and the first that fails is the only failure reported.
RunCheck checkReturnLabels(const LabelRun& run, Canvas& device) {
    RunCheck check;
    check.runName = QStringLiteral("Return Address Labels");
    check.itemNoun = QStringLiteral("label");
    if (const QString problem = labelTemplateProblem(run.sheet); !problem.isEmpty()) {
        check.failure = QStringLiteral("The label sheet %1 cannot be printed: %2")
                            .arg(quoted(run.sheet.name), problem);
        return check;
    }
    if (run.returnAddress.isEmpty()) {
        check.failure = QStringLiteral("The event has no return address yet.");
        return check;
    }
    MeasuringCanvas measure(device);
    const auto base = labelBaseSize(measure, run.font);
    if (!base) {
        check.failure = QStringLiteral("The font %1 cannot be measured; the labels cannot be "
                                       "printed.")
                            .arg(quoted(run.font.name));
        return check;
    }
    LabelMeasure sizes(measure, run.font);
    const double own =
        labelOwnSize(sizes, run.returnAddress, run.style, labelRect(run.sheet, 0, 0).size(), *base);
    check.checked = 1;
    check.tightest = 0;
    const QString who = QStringLiteral("the return address");
    if (own <= 0)
        check.problems.push_back(RunProblem{
            RunProblemKind::DoesNotFit, 0, who,
            QStringLiteral("it does not fit the label even at %1 points: the labels are left blank")
                .arg(pointsText(kSmallestLabelPoints))});
    else if (own < std::max(kLegiblePoints, kReadableLabelPoints))
        check.problems.push_back(
            RunProblem{RunProblemKind::TooSmall, 0, who,
                       QStringLiteral("it fits only at %1 points").arg(pointsText(own))});
    return check;
}

// Returns an empty preview when the sheet layout has no card. The sheet is copied upright without
// test print or frames and holds only this card.
RunPreview placeCardPreview(const SheetSpec& sheet, const TypesetLayout& card,
                            const QString& caption) {
    const std::vector<QRect> cards = sheetCards(sheet.layout);
    if (cards.empty())
        return {};
    const QRect first = cards.front();
    SheetSpec one = sheet;
    one.turn = SheetTurn::Upright;
    one.testPrint = false;
    one.frames = false;
    RunPreview preview;
    preview.sizeTwips = first.size();
    preview.caption = caption;
    // mutable because each draw rewrites the copy's deviceOffset: a first card at (360, 720) drawn
    // at origin (100, 100) gets offset (-260, -620). The card is captured by value, so the pointer
    // passed to drawSheet points at the closure's own copy.
    preview.draw = [one, card, first](Canvas& canvas, QPoint origin) mutable {
        // The first card of a sheet that holds only this one, moved so that the card's
        // corner lies at origin.
        one.deviceOffset = origin - first.topLeft();
        drawSheet(canvas, one, {&card});
    };
    return preview;
}

RunPreview envelopePreview(const EnvelopeSpec& envelope, const EnvelopeContent& content,
                           const QString& caption) {
    RunPreview preview;
    preview.sizeTwips = envelope.sizeTwips();
    preview.caption = caption;
    // Envelope and content are captured by value, so the preview outlives the caller's objects;
    // each draw's diagnostics are dropped.
    preview.draw = [envelope, content](Canvas& canvas, QPoint origin) {
        Diagnostics ignored;
        drawEnvelope(canvas, envelope, content, origin, ignored);
    };
    return preview;
}

RunPreview labelPreview(const LabelRun& run, const QStringList& lines, const QString& caption) {
    // A sheet template with a problem gives an empty preview, as it fails the run in checkLabels.
    if (!labelTemplateProblem(run.sheet).isEmpty())
        return {};
    const QRect first = labelRect(run.sheet, 0, 0);
    // A run of just these lines with blanks, outlines and test print off, drawn as sheet 1 and
    // shifted so the first label's corner lies at origin.
    LabelRun one = run;
    one.returnAddressOnly = false;
    one.addressees = {lines};
    one.fillBlanks = false;
    one.outlines = false;
    one.testPrint = false;
    RunPreview preview;
    preview.sizeTwips = first.size();
    preview.caption = caption;
    preview.draw = [one, first](Canvas& canvas, QPoint origin) mutable {
        one.deviceOffset = origin - first.topLeft();
        Diagnostics ignored;
        drawLabelSheet(canvas, one, 1, ignored);
    };
    return preview;
}
