/*
 * Builds the paper data and writes three outputs: the design catalogue, the generic cards file and
 * the master ensemble file. buildPaper first parses every layout template into a Sources table.
 * parseSources, parseDesign and slotLayout then resolve each design's six slots against that
 * table, and checkLayout validates every resolved layout. catalogueBytes measures the records in
 * one pass so that it can write absolute positions in a second, and it reports where the default
 * design landed so the ensemble can point at it. Every check throws BuildError through fail as
 * "file: where: what", and readBack parses all three outputs with the program's readers before
 * anything is written.
 */
#include "builder.h"

#include "art_clearance.h"
#include "paper/card_placement.h"
#include "paper/cards_file.h"
#include "paper/catalogue.h"
#include "paper/design_record.h"
#include "paper/ensemble_config.h"
#include "paper/paper_design.h"
#include "platform/app_folder.h"
#include "platform/binary_io.h"
#include "platform/encoding.h"
#include "platform/twips.h"
#include "print/sheet_marks.h"
#include "typeset/picture.h"
#include "wording/wording_line.h"

#include <cmath>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

// The paper catalogue, the generic cards and the master ensemble file, from
// data/paper/: layout templates (layouts.json), printable design categories
// (printable.json), vendors (vendors.json), the generic cards (cards.json) and the
// default ensemble (ensemble.json). Every layout is checked against the card
// placement rule that prints it.
namespace {
// Paths are relative to the build's source folder and are passed to readJsonSource, which reads
// them. The same strings also open every error message that fail builds.
const QString kLayouts = QStringLiteral("paper/layouts.json");
const QString kPrintable = QStringLiteral("paper/printable.json");
const QString kVendors = QStringLiteral("paper/vendors.json");
const QString kCards = QStringLiteral("paper/cards.json");
const QString kEnsemble = QStringLiteral("paper/ensemble.json");

// Slot n of a design is named kSlotNames[n - 1]; the names appear only in error and fault
// messages.
const char* const kSlotNames[kDesignSlotCount] = {"Invitation 1", "Invitation 2", "Accessory 1",
                                                  "Accessory 2",  "Tent 1",       "Tent 2"};

// How the guest's card folds, for the envelope check.
enum class Fold { Flat, Side, Top };

// A parsed layouts.json entry: the Layout that is stored, plus two facts that only the checks use.
// The fold is compared with the fold the program infers, and artFace decides the artwork file's
// suffix.
struct Template {
    Layout layout;
    Fold fold = Fold::Flat;
    QString artFace; // "P" or "L" for printable layouts, empty for vendor stock
};

// Every validation failure in this file ends here or in a direct BuildError throw, so the first
// bad value stops the build.
[[noreturn]] void fail(const QString& file, const QString& where, const QString& what) {
    throw BuildError(file + QStringLiteral(": ") + where + QStringLiteral(": ") + what);
}

// Rejects any key that is neither required nor optional, which catches misspelt keys that would
// otherwise be ignored silently, and then requires every required key. An empty optional list
// means only the required keys are allowed.
void checkKeys(const QJsonObject& o, const QStringList& required, const QStringList& optional,
               const QString& file, const QString& where) {
    for (const QString& k : o.keys())
        if (!required.contains(k) && !optional.contains(k))
            fail(file, where, QStringLiteral("unknown key \"%1\"").arg(k));
    for (const QString& k : required)
        if (!o.contains(k))
            fail(file, where, QStringLiteral("missing key \"%1\"").arg(k));
}

// Requires a JSON string that CP-1252 can encode and that contains no double quote. Unless
// mayBeEmpty is set, it also needs a non-blank value, so "  " fails the same way "" does.
QString text(const QJsonObject& o, const QString& key, const QString& file, const QString& where,
             bool mayBeEmpty = false) {
    if (!o.value(key).isString())
        fail(file, where, QStringLiteral("\"%1\" must be a text").arg(key));
    const QString t = o.value(key).toString();
    if (!isCp1252Encodable(t))
        fail(file, where, QStringLiteral("\"%1\" has characters the file cannot hold").arg(key));
    if (!mayBeEmpty && t.trimmed().isEmpty())
        fail(file, where, QStringLiteral("\"%1\" is empty").arg(key));
    if (t.contains(u'"'))
        fail(file, where, QStringLiteral("\"%1\" holds a double quote").arg(key));
    return t;
}

// A missing key or a non-array value reads as an empty array, so it fails the count check with the
// same message as a wrong count. Each element must be a JSON number.
QVector<double> numbers(const QJsonObject& o, const QString& key, int count, const QString& file,
                        const QString& where) {
    const QJsonArray a = o.value(key).toArray();
    if (a.size() != count)
        fail(file, where, QStringLiteral("\"%1\" must hold %2 numbers").arg(key).arg(count));
    QVector<double> v;
    for (const auto& x : a) {
        if (!x.isDouble())
            fail(file, where, QStringLiteral("\"%1\" must hold numbers").arg(key));
        v.append(x.toDouble());
    }
    return v;
}

// Accepts only a JSON number with no fractional part that lies within [min, max]: 2.0 passes as 2,
// while 2.5 or "2" fail.
int integer(const QJsonObject& o, const QString& key, int min, int max, const QString& file,
            const QString& where) {
    const QJsonValue v = o.value(key);
    if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) || v.toInt() < min ||
        v.toInt() > max)
        fail(file, where,
             QStringLiteral("\"%1\" must be a whole number from %2 to %3")
                 .arg(key)
                 .arg(min)
                 .arg(max));
    return v.toInt();
}

// Fills a Layout from one layouts.json or cards.json entry and checks only the shape of the JSON.
// Geometric sense is left to checkLayout, which runs once the slot is known.
Template parseTemplate(const QJsonObject& o, const QString& file, const QString& where) {
    checkKeys(o, {"name", "sheet", "grid", "card", "areas"},
              {"gap", "shift", "fold", "artwork", "envelope", "note"}, file, where);
    Template t;
    Layout& l = t.layout;
    l.layout_name = text(o, QStringLiteral("name"), file, where);
    const auto sheet = numbers(o, QStringLiteral("sheet"), 2, file, where);
    const auto grid = numbers(o, QStringLiteral("grid"), 2, file, where);
    const auto card = numbers(o, QStringLiteral("card"), 2, file, where);
    l.sheet_width = float(sheet[0]);
    l.sheet_height = float(sheet[1]);
    // Grid is [rows, columns] and is truncated by int(), so a value of 2.9 becomes 2 rows.
    l.rows = int(grid[0]);
    l.columns = int(grid[1]);
    l.card_width = float(card[0]);
    l.card_height = float(card[1]);
    // Gap and shift are optional pairs; when absent, the Layout keeps its own default values for
    // them.
    if (o.contains(QStringLiteral("gap"))) {
        const auto gap = numbers(o, QStringLiteral("gap"), 2, file, where);
        l.column_gap = float(gap[0]);
        l.row_gap = float(gap[1]);
    }
    if (o.contains(QStringLiteral("shift"))) {
        const auto shift = numbers(o, QStringLiteral("shift"), 2, file, where);
        l.shift_x = float(shift[0]);
        l.shift_y = float(shift[1]);
    }
    // An absent "fold" key reads as "flat"; any string other than the three names fails.
    const QString fold = o.value(QStringLiteral("fold")).toString(QStringLiteral("flat"));
    if (fold == QLatin1String("flat"))
        t.fold = Fold::Flat;
    else if (fold == QLatin1String("side"))
        t.fold = Fold::Side;
    else if (fold == QLatin1String("top"))
        t.fold = Fold::Top;
    else
        fail(file, where, QStringLiteral("\"fold\" is flat, side or top"));

    // Areas are numbered from 1 in array order. checkLayout relies on this order: area 1 must be
    // the wording area, and on a tent card area 2 is the upper face.
    const QJsonArray areas = o.value(QStringLiteral("areas")).toArray();
    for (int i = 0; i < areas.size(); ++i) {
        const QString aw = where + QStringLiteral(", area %1").arg(i + 1);
        const QJsonObject ao = areas[i].toObject();
        checkKeys(ao, {"name", "box"}, {}, file, aw);
        TextArea a;
        a.area_number = i + 1;
        a.area_name = text(ao, QStringLiteral("name"), file, aw);
        const auto box = numbers(ao, QStringLiteral("box"), 4, file, aw);
        a.area_left = float(box[0]);
        a.area_top = float(box[1]);
        a.area_width = float(box[2]);
        a.area_height = float(box[3]);
        l.areas.append(a);
    }
    // The face letter picks the artwork file suffix in slotLayout, and it picks the expected shape
    // of the art box in checkLayout.
    if (o.contains(QStringLiteral("artwork"))) {
        const QJsonObject ao = o.value(QStringLiteral("artwork")).toObject();
        checkKeys(ao, {"face", "box"}, {}, file, where);
        t.artFace = text(ao, QStringLiteral("face"), file, where);
        if (t.artFace != QLatin1String("P") && t.artFace != QLatin1String("L"))
            fail(file, where, QStringLiteral("the artwork face is \"P\" or \"L\""));
        const auto box = numbers(ao, QStringLiteral("box"), 4, file, where);
        l.artwork_left = float(box[0]);
        l.artwork_top = float(box[1]);
        l.artwork_width = float(box[2]);
        l.artwork_height = float(box[3]);
    }
    // The flap style must be a whole number from 1 to 3. checkLayout treats a non-zero envelope
    // size as the claim that the layout carries an envelope.
    if (o.contains(QStringLiteral("envelope"))) {
        const QJsonObject eo = o.value(QStringLiteral("envelope")).toObject();
        checkKeys(eo, {"size", "flap"}, {}, file, where);
        const auto size = numbers(eo, QStringLiteral("size"), 2, file, where);
        l.envelope_width = float(size[0]);
        l.envelope_height = float(size[1]);
        l.flap_style = integer(eo, QStringLiteral("flap"), 1, 3, file, where);
    }
    return t;
}

// Tests that [pos, pos + size] lies within [0, limit], with a one-millionth slack so that float
// rounding does not reject an exact fit. For example, pos 0.5, size 7.5, limit 8.5 gives 8.0 ≤
// 8.5, which passes; a zero or negative size always fails.
bool inside(double pos, double size, double limit) {
    constexpr double kSlack = 1e-6;
    return pos >= -kSlack && size > 0 && pos + size <= limit + kSlack;
}

// The checks that make a layout printable as measured. slot is 1..6, or 7 and 8 for
// the generic cards.
void checkLayout(const Template& t, int slot, bool printable, const QString& file,
                 const QString& where) {
    const Layout& l = t.layout;
    auto bad = [&](const QString& what) { fail(file, where, what); };
    // All sizes are in inches. The sheet may be at most 18 inches on either side, and the grid may
    // have 1 to 20 rows and columns.
    if (!(l.sheet_width > 0 && l.sheet_height > 0 && l.card_width > 0 && l.card_height > 0))
        bad(QStringLiteral("sheet and card sizes must be positive"));
    if (l.sheet_width > 18 || l.sheet_height > 18)
        bad(QStringLiteral("a sheet larger than 18 inches does not feed"));
    if (l.rows < 1 || l.columns < 1 || l.rows > 20 || l.columns > 20)
        bad(QStringLiteral("rows and columns must be 1 to 20"));
    if (l.column_gap < 0 || l.row_gap < 0)
        bad(QStringLiteral("gaps cannot be negative"));

    // placeCards returns each card's rectangle in twips. The sheet rectangle is converted to twips
    // the same way, so the containment test compares like with like.
    const CardPlacement p = placeCards(l);
    const QRect sheet(0, 0, Twips::fromInches(l.sheet_width).count(),
                      Twips::fromInches(l.sheet_height).count());
    // The message numbers cards row by row: with 3 columns, index 5 is row 2, column 3.
    for (int i = 0; i < p.cards.size(); ++i) {
        if (!sheet.contains(p.cards[i]))
            bad(QStringLiteral("card %1 (row %2, column %3) lies at %4, %5 twips, %6 x %7, "
                               "outside the %8 x %9 sheet")
                    .arg(i + 1)
                    .arg(i / l.columns + 1)
                    .arg(i % l.columns + 1)
                    .arg(p.cards[i].x())
                    .arg(p.cards[i].y())
                    .arg(p.cards[i].width())
                    .arg(p.cards[i].height())
                    .arg(sheet.width())
                    .arg(sheet.height()));
        // Each pair of cards is compared once (j < i), so a 20 x 20 grid makes about 80,000
        // intersection tests.
        for (int j = 0; j < i; ++j)
            if (p.cards[i].intersects(p.cards[j]))
                bad(QStringLiteral("cards %1 and %2 overlap").arg(j + 1).arg(i + 1));
    }

    // Slots 5 and 6 are the tent slots. Slots 7 and 8, the generic cards, are not tents and skip
    // the area-count and fold checks that apply to slots 1 to 6.
    const bool tent = slot == 5 || slot == 6;
    if (l.areas.isEmpty())
        bad(QStringLiteral("a layout needs its wording area"));
    if (l.areas.first().area_name != QLatin1String("Wording"))
        bad(QStringLiteral("area 1 must be named \"Wording\""));
    if (tent && l.areas.size() != 2)
        bad(QStringLiteral("a tent card has two text areas, one per face"));
    // Generic cards (slot above kDesignSlotCount) are not counted here; genericCard checks their
    // single area itself.
    if (!tent && slot <= kDesignSlotCount && l.areas.size() != 1)
        bad(QStringLiteral("a flat card has one text area"));
    for (const TextArea& a : l.areas)
        if (!inside(a.area_left, a.area_width, l.card_width) ||
            !inside(a.area_top, a.area_height, l.card_height))
            bad(QStringLiteral("area %1 \"%2\" does not lie inside the card")
                    .arg(a.area_number)
                    .arg(a.area_name));
    if (tent) {
        // Each face is half the card; the faces meet at the fold across the middle.
        const double fold = l.card_height / 2.0;
        // With a card 7 inches tall the fold sits at 3.5. A wording area with top 4.0 passes, and
        // an area 2 with top 0.5 and height 3 passes because it ends exactly at 3.5.
        const TextArea& front = l.areas[0];
        const TextArea& back = l.areas[1];
        if (front.area_top < fold || back.area_top + back.area_height > fold)
            bad(QStringLiteral("the wording belongs on the lower face and area 2 on the upper"));
    }
    // The paper file has no fold: the program reads it from the areas (for its fold marks),
    // and must read what the source says.
    const CardFold declared = t.fold == Fold::Side  ? CardFold::Down
                              : t.fold == Fold::Top ? CardFold::Across
                                                    : CardFold::Flat;
    // Side maps to the program's Down fold and Top to its Across fold. A tent card is checked as
    // kPlaceCardsItem and any other card as item 0, so this source's declared fold must agree with
    // what cardFold infers from the area geometry.
    if (slot <= kDesignSlotCount && cardFold(tent ? kPlaceCardsItem : 0, l) != declared)
        bad(QStringLiteral("the program would not read this card's fold as \"%1\": a card folds "
                           "down its middle when its wording and artwork lie in its right half")
                .arg(t.fold == Fold::Side  ? QStringLiteral("side")
                     : t.fold == Fold::Top ? QStringLiteral("top")
                                           : QStringLiteral("flat")));

    // Printable layouts must have an art face and vendor layouts must not, so a vendor entry that
    // uses a template with artwork fails here.
    if (printable != !t.artFace.isEmpty())
        bad(printable ? QStringLiteral("a printable layout needs its artwork box")
                      : QStringLiteral("vendor stock is pre-printed: no artwork box"));
    if (printable) {
        if (!inside(l.artwork_left, l.artwork_width, l.card_width) ||
            !inside(l.artwork_top, l.artwork_height, l.card_height))
            bad(QStringLiteral("the artwork box does not lie inside the card"));
        // The art is drawn for 5:7 (P) or 7:5 (L) and stretched into the box.
        const double aspect = double(l.artwork_width) / l.artwork_height;
        const double drawn = t.artFace == QLatin1String("P") ? 5.0 / 7.0 : 7.0 / 5.0;
        // The box may differ from the drawn shape by up to 8 percent. For face P (5:7, about
        // 0.714), a 5 x 7 box gives a ratio of 1.0 and passes, while a 5 x 6.2 box gives 0.806 /
        // 0.714, about 1.13, and fails.
        if (std::abs(aspect / drawn - 1.0) > 0.08)
            bad(QStringLiteral("the artwork box (%1 x %2) is far from the %3 art's shape")
                    .arg(l.artwork_width)
                    .arg(l.artwork_height)
                    .arg(t.artFace));
        // The wording sits in the art's open centre: the side borders are slim, the
        // motifs at the top and the foot take more room.
        const TextArea& w = l.areas.first();
        // Only area 1, the wording, must fit the art's open centre. For an art box at 0, 0 that is
        // 5 x 7, the wording must lie across 0.55 to 4.45 and down 1.4 to 5.95.
        const double mx = l.artwork_width * 0.11;
        const double top = l.artwork_height * 0.20, foot = l.artwork_height * 0.15;
        if (w.area_left < l.artwork_left + mx - 1e-6 ||
            w.area_left + w.area_width > l.artwork_left + l.artwork_width - mx + 1e-6 ||
            w.area_top < l.artwork_top + top - 1e-6 ||
            w.area_top + w.area_height > l.artwork_top + l.artwork_height - foot + 1e-6)
            bad(QStringLiteral("the wording area reaches into the artwork's border"));
    }

    // The fold reduces the size that has to fit: a side fold halves the width and a top fold
    // halves the height. The folded card may go into the envelope either way round, so a 10 x 7
    // side-fold card (5 x 7 folded) fits a 5.25 x 7.25 envelope.
    if (slot <= kEnvelopeSlotCount) {
        if (!(l.envelope_width > 0 && l.envelope_height > 0) || l.flap_style < 1)
            bad(QStringLiteral("an invitation or accessory layout needs its envelope"));
        double w = l.card_width, h = l.card_height;
        if (t.fold == Fold::Side)
            w /= 2;
        else if (t.fold == Fold::Top)
            h /= 2;
        const double ew = l.envelope_width, eh = l.envelope_height;
        if (!((w <= ew && h <= eh) || (h <= ew && w <= eh)))
            bad(QStringLiteral("the %1 x %2 envelope does not hold the %3 x %4 card")
                    .arg(ew)
                    .arg(eh)
                    .arg(w)
                    .arg(h));
    } else if (l.envelope_width != 0 || l.envelope_height != 0) {
        bad(QStringLiteral("only invitation and accessory layouts carry an envelope"));
    }
}

// A design's stand-in for a layout it does not offer; it is stored but never printed.
Layout notOfferedLayout() {
    // A single 8.5 x 11 card filling the sheet, with a wording area inset half an inch on each
    // side (0.5 + 7.5 = 8, 0.5 + 10 = 10.5). slotLayout returns it without running checkLayout.
    Layout l;
    l.layout_name = QString::fromLatin1(kNotOfferedName);
    l.sheet_width = 8.5f;
    l.sheet_height = 11;
    l.rows = 1;
    l.columns = 1;
    l.card_width = 8.5f;
    l.card_height = 11;
    TextArea a;
    a.area_name = QStringLiteral("Wording");
    a.area_left = 0.5f;
    a.area_top = 0.5f;
    a.area_width = 7.5f;
    a.area_height = 10;
    l.areas = {a};
    return l;
}

// Shared read-only input for design parsing. templates is keyed by the layouts.json key, which a
// design slot refers to as its id.
struct Sources {
    QMap<QString, Template> templates;
    QSet<QString> artwork; // archive names with an SVG source; empty: not checked
};

// Artwork names present as SVG sources; none yet means the check is skipped.
QSet<QString> artworkSources(const BuildContext& ctx) {
    QSet<QString> names;
    const QDir dir(QDir(ctx.sourceDir).filePath(QStringLiteral("artwork")));
    // The stem is the file name without ".svg", upper-cased, so "abc01p.svg" is recorded as
    // "ABC01P". Artwork names are upper-cased the same way before lookup, so the match ignores
    // case.
    for (const QString& f : dir.entryList({QStringLiteral("*.svg")}, QDir::Files))
        names.insert(f.left(f.size() - 4).toUpper());
    return names;
}

void checkArtworkName(const Sources& s, const QString& name, const QString& file,
                      const QString& where) {
    if (s.artwork.isEmpty())
        return;
    // Only the part before the first dot counts: "ABC01P.wmf" is looked up as "ABC01P".
    const QString stem = name.section(u'.', 0, 0).toUpper();
    if (!s.artwork.contains(stem))
        fail(file, where,
             QStringLiteral("artwork \"%1\" has no source artwork/%2.svg").arg(name, stem));
}

// A slot of a design: a template id, "PNA", "None", or {"use": id, "name": text}.
Layout slotLayout(const Sources& s, const QJsonValue& v, int slot, bool printable,
                  const QString& code, const QString& file, const QString& where) {
    // Slot is 1-based here. The where-text grows with the slot name, and later with the layout
    // name, so messages point at the exact slot.
    const QString sw = where + QStringLiteral(", ") + QString::fromLatin1(kSlotNames[slot - 1]);
    QString id, name;
    // A plain string names the template as it stands; the object form reuses a template under a
    // different layout name.
    if (v.isString()) {
        id = v.toString();
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        checkKeys(o, {"use"}, {"name"}, file, sw);
        id = text(o, QStringLiteral("use"), file, sw);
        if (o.contains(QStringLiteral("name")))
            name = text(o, QStringLiteral("name"), file, sw);
    } else {
        fail(file, sw, QStringLiteral("a slot is a layout name, \"PNA\" or \"None\""));
    }
    // An empty slot becomes a default-constructed Layout, which parseDesign's rules test with
    // isEmpty.
    if (id == QLatin1String(kEmptySlotName))
        return Layout{};
    // A not-offered slot still has to look structurally valid for its kind. Slots past the
    // envelope slots get a second area (a copy of the wording area, as a tent needs two), and the
    // others get a 9.5 x 4.125 envelope with flap 1.
    if (id == QLatin1String(kNotOfferedName)) {
        Layout l = notOfferedLayout();
        if (slot > kEnvelopeSlotCount)
            l.areas.append(l.areas.first());
        else {
            l.envelope_width = 9.5f;
            l.envelope_height = 4.125f;
            l.flap_style = 1;
        }
        return l;
    }
    if (!s.templates.contains(id))
        fail(file, sw, QStringLiteral("no layout \"%1\" in %2").arg(id, kLayouts));
    // QMap::value returns a copy, so renaming the layout or setting its artwork file changes only
    // this slot, not the shared template.
    Template t = s.templates.value(id);
    if (!name.isEmpty())
        t.layout.layout_name = name;
    const QString lw = sw + QStringLiteral(" (") + t.layout.layout_name + QStringLiteral(")");
    // The artwork file is the design code plus the template's face, so design ABC01 on a landscape
    // template uses ABC01L.wmf. Vendor designs have no code and no artwork file.
    if (printable && !t.artFace.isEmpty()) {
        t.layout.artwork_file = code + t.artFace + QStringLiteral(".wmf");
        checkArtworkName(s, t.layout.artwork_file, file, lw);
    }
    // Checks run after the rename, so the messages show both the name in effect and the template
    // id it came from.
    checkLayout(t, slot, printable, file, lw + QStringLiteral(" from layout \"") + id + u'"');
    return t.layout;
}

// One catalogue source (a printable category or a vendor) with its parsed designs, in file order.
struct BuiltSource {
    PaperSource source;
    QVector<PaperDesign> designs;
    bool everyEventType = false; // a printable category whose designs suit any occasion
};

PaperDesign parseDesign(const Sources& s, const QJsonObject& o, bool printable,
                        const QJsonObject& sample, const QString& file, const QString& where) {
    PaperDesign d;
    // The source code separates printable designs from vendor designs; catalogueBytes and
    // checkArtClearsTheWording both branch on it.
    d.source_code = QString::fromLatin1(printable ? kPrintableCode : kVendorCode);
    QString code;
    if (printable) {
        checkKeys(o, {"code", "name", "description", "layouts"}, {"note"}, file, where);
        code = text(o, QStringLiteral("code"), file, where);
        // A code must be five characters: the first three pass isUpper and the last two are
        // digits.
        if (code.size() != 5 || !code.left(3).isUpper() || !code[3].isDigit() || !code[4].isDigit())
            fail(file, where, QStringLiteral("a design code is three capitals and two digits"));
    } else {
        checkKeys(o, {"name", "description", "layouts"}, {"note"}, file, where);
    }
    d.design_name = text(o, QStringLiteral("name"), file, where);
    d.design_description = text(o, QStringLiteral("description"), file, where);
    const QString dw = where + QStringLiteral(" \"") + d.design_name + u'"';
    if (printable) {
        // The design's picture is always its portrait (P) art, whatever faces its layouts use.
        d.picture_file = code + QStringLiteral("P.wmf");
        checkArtworkName(s, d.picture_file, file, dw);
        // Every printable design takes its sample size and picture box from the file-level
        // "sample" object, so all of them share one set of values.
        const auto size =
            numbers(sample, QStringLiteral("size"), 2, file, QStringLiteral("sample"));
        const auto box = numbers(sample, QStringLiteral("box"), 4, file, QStringLiteral("sample"));
        d.sample_width = float(size[0]);
        d.sample_height = float(size[1]);
        d.picture_left = float(box[0]);
        d.picture_top = float(box[1]);
        d.picture_width = float(box[2]);
        d.picture_height = float(box[3]);
    }
    const QJsonArray slotList = o.value(QStringLiteral("layouts")).toArray();
    // The slot array is positional: entry i fills slot i + 1, and an empty slot must be written as
    // "None" rather than left out.
    if (slotList.size() != kDesignSlotCount)
        fail(file, dw, QStringLiteral("a design has six layout slotList"));
    for (int slot = 1; slot <= kDesignSlotCount; ++slot)
        d.layouts[size_t(slot - 1)] =
            slotLayout(s, slotList[slot - 1], slot, printable, code, file, dw);
    // Invitation 1 must be a real layout, neither empty nor not-offered. One accessory slot must
    // be non-empty, and Tent 2 may only follow a non-empty Tent 1.
    if (d.layout(1).isEmpty() || d.layout(1).notOffered())
        fail(file, dw, QStringLiteral("every design offers its Invitation 1 layout"));
    if (d.layout(3).isEmpty() && d.layout(4).isEmpty())
        fail(file, dw, QStringLiteral("every design offers an accessory layout"));
    if (d.layout(5).isEmpty() && !d.layout(6).isEmpty())
        fail(file, dw, QStringLiteral("Tent 2 without Tent 1 is never offered"));
    return d;
}

QVector<BuiltSource> parseSources(const BuildContext& ctx, const Sources& s, bool printable) {
    // The same routine reads both files. Printable categories use "categories" plus a shared
    // "sample", and vendors use "vendors" with contact fields.
    const QString file = printable ? kPrintable : kVendors;
    const QJsonObject root = readJsonSource(ctx, file).toObject();
    if (printable)
        checkKeys(root, {"categories", "sample"}, {"note"}, file, QStringLiteral("file"));
    else
        checkKeys(root, {"vendors"}, {"note"}, file, QStringLiteral("file"));
    // An absent or non-array list reads as empty, which is rejected.
    const QJsonArray list = root.value(printable ? "categories" : "vendors").toArray();
    if (list.isEmpty())
        fail(file, printable ? QStringLiteral("categories") : QStringLiteral("vendors"),
             QStringLiteral("none listed"));
    // For the vendor file "sample" is absent and reads as an empty object, which parseDesign never
    // reads.
    const QJsonObject sample = root.value(QStringLiteral("sample")).toObject();
    QVector<BuiltSource> out;
    // Source names must be unique within one file, and design names must be unique within one
    // source.
    QSet<QString> names;
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject o = list[i].toObject();
        QString where = QStringLiteral("source %1").arg(i + 1);
        BuiltSource b;
        b.source.source_code = QString::fromLatin1(printable ? kPrintableCode : kVendorCode);
        if (printable) {
            checkKeys(o, {"name", "designs"}, {"note", "everyEventType"}, file, where);
            const QJsonValue every = o.value(QStringLiteral("everyEventType"));
            if (!every.isUndefined() && !every.isBool())
                fail(file, where, QStringLiteral("\"everyEventType\" is true or false"));
            // An absent everyEventType reads as false, so a category suits every occasion only
            // when the file says so.
            b.everyEventType = every.toBool();
        } else {
            checkKeys(o, {"name", "address", "cityStateZip", "telephone", "designs"}, {"note"},
                      file, where);
        }
        b.source.source_name = text(o, QStringLiteral("name"), file, where);
        where = QStringLiteral("\"") + b.source.source_name + u'"';
        // From here on the where-text names the source rather than its position in the list.
        if (names.contains(b.source.source_name))
            fail(file, where, QStringLiteral("the name is used twice"));
        names.insert(b.source.source_name);
        if (!printable) {
            b.source.address = text(o, QStringLiteral("address"), file, where);
            b.source.city_state_zip = text(o, QStringLiteral("cityStateZip"), file, where);
            b.source.telephone = text(o, QStringLiteral("telephone"), file, where);
        }
        const QJsonArray designs = o.value(QStringLiteral("designs")).toArray();
        if (designs.isEmpty())
            fail(file, where, QStringLiteral("no designs"));
        QSet<QString> designNames;
        for (int j = 0; j < designs.size(); ++j) {
            PaperDesign d = parseDesign(s, designs[j].toObject(), printable, sample, file,
                                        where + QStringLiteral(", design %1").arg(j + 1));
            if (designNames.contains(d.design_name))
                fail(file, where,
                     QStringLiteral("design \"%1\" is listed twice").arg(d.design_name));
            designNames.insert(d.design_name);
            b.designs.append(d);
        }
        // The design count is stored on the source from the parsed list, so it always matches what
        // is written.
        b.source.design_count = int(b.designs.size());
        out.append(b);
    }
    return out;
}

// Writes a 3-character code, four counted texts, a 16-bit count of designs and one 32-bit position
// per design. The entry's size therefore depends on the number of positions, not on their values.
QByteArray sourceEntry(const PaperSource& s, const QVector<qint32>& positions) {
    BinaryWriter w;
    w.fixedText(s.source_code, 3)
        .countedText(s.source_name)
        .countedText(s.address)
        .countedText(s.city_state_zip)
        .countedText(s.telephone);
    w.i16(qint16(positions.size()));
    for (qint32 p : positions)
        w.i32(p);
    return w.result();
}

// Where the ensemble's default design ended up: its catalogue position and its indices within its
// source kind and its source.
struct DefaultChoice {
    qint32 position = 0;
    int sourceIndex = 0;
    int designIndex = 0;
};

// Lays the catalogue out: header, source positions, then each source entry followed by
// its design records, printable categories first (the selector tells a printable
// design by its position lying before the first vendor's design count).
QByteArray catalogueBytes(QVector<BuiltSource>& sources, const QString& defaultSource,
                          const QString& defaultDesign, DefaultChoice& choice) {
    const QString reserved1 = QStringLiteral("Orvella paper catalogue");
    const QString reserved2 = QStringLiteral("1");
    // Header size before any entry: product number (4), default position (4), source count (2),
    // the two counted texts (each a two-byte length plus its CP-1252 bytes), then a 4-byte
    // position per source.
    qint64 pos = 4 + 4 + 2 + 2 + toCp1252(reserved1).size() + 2 + toCp1252(reserved2).size() +
                 4 * sources.size();
    QVector<qint32> sourcePositions;
    QVector<QVector<QByteArray>> records;
    QVector<QVector<qint32>> designPositions;
    // Source indices are counted separately for printable categories and vendors, so a default in
    // the second vendor has sourceIndex 1 however many categories come before it.
    int kindIndex[2] = {0, 0};
    bool found = false;
    for (auto& b : sources) {
        const bool vendor = b.source.source_code == QLatin1String(kVendorCode);
        const int sourceIndex = kindIndex[vendor ? 1 : 0]++;
        // Positions are stored one-based: an entry that starts right after a 40-byte header is
        // recorded as 41.
        sourcePositions.append(qint32(pos + 1));
        // A zero-filled position list has the same size as the real one, so this first pass can
        // measure the entry before the design positions are known.
        pos += sourceEntry(b.source, QVector<qint32>(b.designs.size())).size();
        QVector<QByteArray> recs;
        QVector<qint32> dps;
        for (int j = 0; j < b.designs.size(); ++j) {
            recs.append(writeDesignRecord(b.designs[j], ArtworkBlocks::ByCode));
            dps.append(qint32(pos + 1));
            if (b.source.source_name == defaultSource &&
                b.designs[j].design_name == defaultDesign) {
                // When names repeat across sources, the last match wins; without any match the
                // build fails below.
                choice = {qint32(pos + 1), sourceIndex, j};
                found = true;
            }
            pos += recs.last().size();
        }
        records.append(recs);
        designPositions.append(dps);
    }
    if (!found)
        fail(kEnsemble, QStringLiteral("design"),
             QStringLiteral("no design \"%1\" in \"%2\"").arg(defaultDesign, defaultSource));

    BinaryWriter w;
    // The second pass writes the header with the default position found above, then each source
    // entry with its real design positions followed by its records. The sizes match the first pass
    // byte for byte.
    w.i32(kProductNumber).i32(choice.position).i16(qint16(sources.size()));
    w.countedText(reserved1).countedText(reserved2);
    for (qint32 p : sourcePositions)
        w.i32(p);
    QByteArray out = w.result();
    for (int i = 0; i < sources.size(); ++i) {
        out += sourceEntry(sources[i].source, designPositions[i]);
        for (const QByteArray& r : records[i])
            out += r;
    }
    return out;
}

// The default ensemble: the design and the layout of every item.
EnsembleConfig parseEnsemble(const QJsonObject& o, QString* source, QString* design) {
    // The source and design names are returned through the pointers because catalogueBytes needs
    // them later to locate the default design's position.
    const QString& file = kEnsemble;
    const QString where = QStringLiteral("ensemble");
    checkKeys(o,
              {"source", "design", "itemLayout", "font", "labelStock", "addressStyle",
               "respondFootnote", "itemWording", "addinWording", "footnotes"},
              {"note"}, file, where);
    EnsembleConfig c;
    *source = text(o, QStringLiteral("source"), file, where);
    *design = text(o, QStringLiteral("design"), file, where);
    c.source_name = *source;
    c.design_name = *design;
    const QJsonArray items = o.value(QStringLiteral("itemLayout")).toArray();
    if (items.size() != 11)
        fail(file, where, QStringLiteral("\"itemLayout\" holds items 0 to 10"));
    for (int i = 0; i < 11; ++i) {
        // Non-integers and missing entries read as -1 and fail the range check. Items 0 to 9 take
        // a layout from 0 to kLayoutCount, while item 10 takes a program option from 0 to
        // kProgramOptionCount - 1.
        const int v = items[i].toInt(-1);
        if (v < 0 || v > (i < 10 ? kLayoutCount : kProgramOptionCount - 1))
            fail(file, where, QStringLiteral("item %1: layout %2 is out of range").arg(i).arg(v));
        c.item_layout[size_t(i)] = v;
    }
    const QJsonObject font = o.value(QStringLiteral("font")).toObject();
    checkKeys(font, {"name", "bold", "italic", "color"}, {}, file, where + QStringLiteral(" font"));
    c.font_name = text(font, QStringLiteral("name"), file, where);
    c.font_bold = font.value(QStringLiteral("bold")).toBool();
    c.font_italic = font.value(QStringLiteral("italic")).toBool();
    // The colour is a 24-bit value from 0 to 0xFFFFFF.
    c.font_color = integer(font, QStringLiteral("color"), 0, 0xFFFFFF, file, where);
    c.label_stock = integer(o, QStringLiteral("labelStock"), 0, 32767, file, where);
    const QJsonArray styles = o.value(QStringLiteral("addressStyle")).toArray();
    if (styles.size() != 8)
        fail(file, where, QStringLiteral("\"addressStyle\" holds eight list kinds"));
    // Exactly eight address styles, each 0, 1 or 2, one per list kind.
    for (int i = 0; i < 8; ++i) {
        const int v = styles[i].toInt(-1);
        if (v < 0 || v > 2)
            fail(file, where, QStringLiteral("address styles are 0 to 2"));
        c.address_style[size_t(i)] = v;
    }
    c.respond_footnote = integer(o, QStringLiteral("respondFootnote"), 0, 2, file, where);
    const QJsonArray wordings = o.value(QStringLiteral("itemWording")).toArray();
    if (wordings.size() != 10)
        fail(file, where, QStringLiteral("\"itemWording\" holds items 0 to 9"));
    for (int i = 0; i < 10; ++i) {
        const int v = wordings[i].toInt(-1);
        if (v < 0)
            fail(file, where, QStringLiteral("wording numbers are 0 or more"));
        c.item_wording[size_t(i)] = v;
    }
    // addinWording is the only wording number that may be -1.
    c.addin_wording = integer(o, QStringLiteral("addinWording"), -1, 32767, file, where);
    const QJsonArray notes = o.value(QStringLiteral("footnotes")).toArray();
    if (notes.size() != 2 || notes[0].toArray().size() != 2 || notes[1].toArray().size() != 2)
        fail(file, where, QStringLiteral("\"footnotes\" holds left and right for items 0 and 1"));
    // Footnote choices are stored as given, left then right for items 0 and 1, with -1 for any
    // entry that is not an integer.
    for (int side = 0; side < 2; ++side) {
        c.footnote_choice0[size_t(side)] = notes[0].toArray()[side].toInt(-1);
        c.footnote_choice1[size_t(side)] = notes[1].toArray()[side].toInt(-1);
    }
    return c;
}

// A generic card is a layouts-style entry from cards.json that must carry no artwork, no envelope
// width and exactly one text area. It is then checked as slot 7 or 8.
Layout genericCard(const QJsonObject& o, int number, const QString& where) {
    Template t = parseTemplate(o, kCards, where);
    if (!t.artFace.isEmpty() || t.layout.envelope_width != 0)
        fail(kCards, where, QStringLiteral("a generic card has no artwork and no envelope"));
    if (t.layout.areas.size() != 1)
        fail(kCards, where, QStringLiteral("a generic card has one text area"));
    checkLayout(t, number, false, kCards, where);
    return t.layout;
}

// Formats a range to two decimals, for example inches(0.5, 1.25) gives "0.50-1.25 in".
QString inches(double from, double to) {
    return QStringLiteral("%1-%2 in").arg(from, 0, 'f', 2).arg(to, 0, 'f', 2);
}

// Draws every printable layout's art at the layout's size, as the program prints it,
// and fails when ink lies inside a text area's margin frame: the wording would print
// over the art. Every such pair is listed, so one build shows all that needs fixing.
void checkArtClearsTheWording(const BuildContext& ctx, const QVector<BuiltSource>& sources) {
    // Each SVG is parsed once and cached by stem, since many layouts share one design's art. A
    // picture that fails to load stops the build at once.
    QMap<QString, Picture> pictures;
    QStringList faults;
    for (const auto& b : sources) {
        if (b.source.source_code != QLatin1String(kPrintableCode))
            continue;
        for (const PaperDesign& d : b.designs) {
            for (int slot = 1; slot <= kDesignSlotCount; ++slot) {
                const Layout& l = d.layout(slot);
                // Empty, not-offered and art-free slots have nothing to draw, so they are skipped.
                if (l.isEmpty() || l.notOffered() || !l.hasArtwork())
                    continue;
                const QString stem = l.artwork_file.section(u'.', 0, 0).toUpper();
                const QString svg = QStringLiteral("artwork/") + stem + QStringLiteral(".svg");
                if (!pictures.contains(stem)) {
                    QString error;
                    Picture art;
                    if (!art.loadBytes(readSource(ctx, svg), svg, &error))
                        fail(svg, QStringLiteral("picture"), error);
                    pictures.insert(stem, art);
                }
                for (const TextArea& a : l.areas) {
                    // inkInMarginFrame returns nothing when the area is clear. Otherwise it
                    // returns the frame and the spots where ink falls, and each spot becomes one
                    // "part (across, down)" entry in the fault line.
                    const auto ink = inkInMarginFrame(pictures[stem], l, a);
                    if (!ink)
                        continue;
                    QStringList spots;
                    for (const InkSpot& spot : ink->spots)
                        spots << QStringLiteral("%1 (across %2, down %3)")
                                     .arg(spot.part, inches(spot.ink.left(), spot.ink.right()),
                                          inches(spot.ink.top(), spot.ink.bottom()));
                    faults << QStringLiteral("%1: \"%2\", %3 (%4), area %5 \"%6\": %7 has ink "
                                             "inside the margin frame (across %8, down %9 on "
                                             "the card) at its %10")
                                  .arg(kPrintable, d.design_name,
                                       QString::fromLatin1(kSlotNames[slot - 1]), l.layout_name)
                                  .arg(a.area_number)
                                  .arg(a.area_name, svg,
                                       inches(ink->frame.left(), ink->frame.right()),
                                       inches(ink->frame.top(), ink->frame.bottom()),
                                       spots.join(QStringLiteral(", ")));
                }
            }
        }
    }
    // All faults are joined into a single error, headed by their count, so one run reports every
    // clash.
    if (!faults.isEmpty())
        throw BuildError(QStringLiteral("the wording would print over the art on %1 "
                                        "layout(s); move or shrink the wording area in %2 "
                                        "or slim the art:\n")
                             .arg(faults.size())
                             .arg(kLayouts) +
                         faults.join(u'\n'));
}

// Reads the written files back with the program's own readers, so that what ships is
// what the program loads.
void readBack(const QByteArray& catalogue, const QVector<BuiltSource>& sources,
              const QString& cards, const QString& ensemble) {
    QString error;
    // The index must parse and list as many sources as were built.
    const auto index = parseCatalogueIndex(catalogue, &error);
    if (!index || index->sources.size() != sources.size())
        throw BuildError(QStringLiteral("581204.ppr does not read back: ") + error);
    for (int i = 0; i < sources.size(); ++i) {
        const auto designs = parseSourceDesigns(catalogue, index->sources[i], &error);
        if (!designs || designs->size() != sources[i].designs.size())
            throw BuildError(QStringLiteral("581204.ppr does not read back: ") + error);
        // Each design is parsed at the position recorded in its source entry and must compare
        // equal to the design that was built, so an offset error or a lossy field shows up here.
        for (int j = 0; j < designs->size(); ++j) {
            PaperDesign d;
            if (!parseDesignAt(catalogue, (*designs)[j].position, ArtworkBlocks::ByCode, d,
                               &error) ||
                d != sources[i].designs[j])
                throw BuildError(QStringLiteral("581204.ppr: design \"%1\" does not read back %2")
                                     .arg(sources[i].designs[j].design_name, error));
        }
    }
    // The cards and ensemble files are only checked for parsing; their contents are not compared.
    PaperDesign generic;
    if (!parseCardsFile(cards, generic, &error))
        throw BuildError(QStringLiteral("cards.dat does not read back: ") + error);
    if (!parseEnsembleConfig(ensemble, &error))
        throw BuildError(QStringLiteral("581204.C01 does not read back: ") + error);
}
} // namespace

// Order matters: templates must exist before designs refer to them, printable categories must come
// before vendors for catalogueBytes, and the catalogue must be laid out before the ensemble can
// hold the default design's position.
void buildPaper(const BuildContext& ctx) {
    Sources s;
    s.artwork = artworkSources(ctx);
    const QJsonObject layoutsRoot = readJsonSource(ctx, kLayouts).toObject();
    checkKeys(layoutsRoot, {"layouts"}, {"note"}, kLayouts, QStringLiteral("file"));
    const QJsonObject layouts = layoutsRoot.value(QStringLiteral("layouts")).toObject();
    if (layouts.isEmpty())
        fail(kLayouts, QStringLiteral("layouts"), QStringLiteral("none listed"));
    // The empty-slot and not-offered names are reserved because slotLayout tests for them before
    // it looks up a template.
    for (auto it = layouts.begin(); it != layouts.end(); ++it) {
        if (it.key() == QLatin1String(kEmptySlotName) || it.key() == QLatin1String(kNotOfferedName))
            fail(kLayouts, it.key(), QStringLiteral("the name is reserved for slotList"));
        s.templates.insert(it.key(), parseTemplate(it.value().toObject(), kLayouts,
                                                   QStringLiteral("layout \"") + it.key() + u'"'));
    }

    QVector<BuiltSource> sources = parseSources(ctx, s, true);
    // The art check runs only when SVG sources exist, and it runs before the vendors are appended.
    if (!s.artwork.isEmpty())
        checkArtClearsTheWording(ctx, sources);
    sources += parseSources(ctx, s, false);

    const QJsonObject cardsRoot = readJsonSource(ctx, kCards).toObject();
    checkKeys(cardsRoot, {"placeCard", "pewCard"}, {"note"}, kCards, QStringLiteral("cards"));
    PaperDesign generic;
    // Zero-based indices 6 and 7 are slots 7 and 8: the place card and the pew card.
    generic.layouts[6] = genericCard(cardsRoot.value(QStringLiteral("placeCard")).toObject(), 7,
                                     QStringLiteral("placeCard"));
    generic.layouts[7] = genericCard(cardsRoot.value(QStringLiteral("pewCard")).toObject(), 8,
                                     QStringLiteral("pewCard"));

    QString defaultSource, defaultDesign;
    EnsembleConfig ensemble =
        parseEnsemble(readJsonSource(ctx, kEnsemble).toObject(), &defaultSource, &defaultDesign);
    DefaultChoice choice;
    const QByteArray catalogue = catalogueBytes(sources, defaultSource, defaultDesign, choice);
    // The ensemble stores where its default design sits in the catalogue just built, so it must be
    // serialized after catalogueBytes.
    ensemble.design_position = choice.position;
    ensemble.source_index = choice.sourceIndex;
    ensemble.design_index = choice.designIndex;

    // Every event type starts on the master copy's design and is restored to it, so a
    // wedding motif there would put rings on a sympathy card.
    const auto defaultSourceIt =
        std::find_if(sources.cbegin(), sources.cend(),
                     [&](const BuiltSource& b) { return b.source.source_name == defaultSource; });
    // If the default source were missing, catalogueBytes would already have failed, so this test
    // only rejects a found source that is not marked everyEventType.
    if (defaultSourceIt != sources.cend() && !defaultSourceIt->everyEventType) {
        QStringList suitable;
        for (const auto& b : sources)
            if (b.everyEventType)
                suitable << QStringLiteral("\"") + b.source.source_name + u'"';
        fail(kEnsemble, QStringLiteral("design"),
             QStringLiteral("\"%1\" of \"%2\" is the master copy's design, which every event type "
                            "starts on; \"%2\" is not a printable category marked "
                            "\"everyEventType\" in %3 (choose from: %4)")
                 .arg(defaultDesign, defaultSource, kPrintable,
                      suitable.isEmpty() ? QStringLiteral("none") : suitable.join(u',')));
    }

    // Every item of the default ensemble is on a layout it may use.
    for (const auto& b : sources)
        for (const auto& d : b.designs)
            if (b.source.source_name == defaultSource && d.design_name == defaultDesign) {
                // The copy gains the generic cards in slots 7 and 8, so items may choose those
                // layouts as well as the design's own six.
                PaperDesign full = d;
                full.layouts[6] = generic.layouts[6];
                full.layouts[7] = generic.layouts[7];
                for (int item = 0; item < 10; ++item) {
                    const int n = ensemble.item_layout[size_t(item)];
                    // Layout 0 means the item uses no layout and is not checked.
                    if (n == 0)
                        continue;
                    if (!layoutsOffered(item, full).contains(n) || full.layout(n).notOffered())
                        fail(kEnsemble, QStringLiteral("itemLayout"),
                             QStringLiteral("item %1 cannot use layout %2 of \"%3\"")
                                 .arg(item)
                                 .arg(n)
                                 .arg(defaultDesign));
                }
            }

    // The two outputs are built as text and stored as UTF-8, while the catalogue is stored as its
    // raw bytes.
    const QString cards = serializeCardsFile(generic.layouts[6], generic.layouts[7]);
    const QString master = serializeEnsembleConfig(ensemble);
    // readBack throws on any mismatch before the first writeOutput call, so this function writes
    // none of the three outputs unless all of them read back.
    readBack(catalogue, sources, cards, master);
    writeOutput(ctx, QString::fromLatin1(kCatalogueFileName), catalogue);
    writeOutput(ctx, QString::fromLatin1(kCardsFileName), cards.toUtf8());
    writeOutput(ctx, QString::fromLatin1(kMasterEnsembleFileName), master.toUtf8());
}
