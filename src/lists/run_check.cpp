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
    return font.name + QChar(0x1f) + QString::number(font.points, 'g', 6) +
           QChar(font.bold ? u'b' : u'-') + QChar(font.italic ? u'i' : u'-');
}

class CachedTextMeasure : public TextMeasure {
public:
    explicit CachedTextMeasure(TextMeasure& below) : below_(below) {}
    Twips width(const FontSpec& font, const QString& text) override {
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

private:
    TextMeasure& below_;
    QHash<QString, int> widths_;
    QHash<QString, int> heights_;
};

// A canvas that only measures, through the cache; the check never draws.
class MeasuringCanvas : public Canvas {
public:
    explicit MeasuringCanvas(Canvas& device) : device_(device), measure_(deviceMeasure_) {
        deviceMeasure_.device = &device_;
    }
    using Canvas::drawRect;
    using Canvas::drawText;
    void setFont(const FontSpec& font) override { font_ = font; }
    FontSpec font() const override { return font_; }
    int textWidth(const QString& text) override { return measure_.width(font_, text).count(); }
    int textHeight() override { return measure_.lineHeight(font_).count(); }
    bool hasGlyphs(const QString& text) override { return measure_.hasGlyphs(font_, text); }
    void drawText(QPoint, const QString&, int, TextAlign) override {}
    void drawRect(const QRect&, const PenSpec&, std::optional<QColor>) override {}
    void drawLine(QPoint, QPoint, const PenSpec&) override {}
    void drawPath(const QPainterPath&, std::optional<PenSpec>, std::optional<QColor>) override {}
    void drawImage(const QImage&, const QRect&) override {}
    void setTextTransparent(bool) override {}
    void newPage() override {}

private:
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
    };
    Canvas& device_;
    DeviceMeasure deviceMeasure_;
    CachedTextMeasure measure_;
    FontSpec font_;
};

QString quoted(const QString& text) {
    return QStringLiteral("\u201c") + text + QStringLiteral("\u201d");
}

QString pointsText(double points) {
    return QString::number(points, 'f', 1);
}

QString whoOf(const GuestRecord& g, int number) {
    const QString name = g.full_name.simplified();
    return name.isEmpty() ? QStringLiteral("Guest %1 (no name)").arg(number) : name;
}

QString addressKey(const GuestRecord& g) {
    return (g.address1.simplified() + QChar(0x1f) + g.address2.simplified() + QChar(0x1f) +
            g.city_state_zip.simplified())
        .toCaseFolded();
}

// The characters of a text that the font cannot draw, each once: the text as a whole is
// asked first, so that the usual text costs one question.
QString lackingCharacters(const QString& text, const std::function<bool(const QString&)>& has) {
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

QString glyphDetail(const QString& text, const QString& lacking, const QString& fontName) {
    return QStringLiteral("%1 has %2, which %3 cannot draw (it prints as a box)")
        .arg(quoted(text), quoted(lacking), fontName);
}

// Remembers who was seen with which name and address.
class DuplicateFinder {
public:
    // The earlier guest with this name and address, or 0; an empty name is never a duplicate.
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

private:
    QHash<QString, int> first_;
};

QString duplicateDetail(int earlier, const QString& earlierWho) {
    return QStringLiteral("the same name and address as guest %1 (%2)")
        .arg(earlier)
        .arg(earlierWho);
}

// What an address needs besides the name: a street line and a city line.
QString missingAddressLines(const GuestRecord& g) {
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
} // namespace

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

QString runCheckText(const RunCheck& check) {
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

RunCheck checkPersonalisedCards(const PersonalWording& wording, const PrintList& list,
                                const std::vector<int>& entries, const QString& itemName,
                                TextMeasure& device) {
    RunCheck check;
    check.runName = itemName + QStringLiteral("s");
    check.itemNoun = QStringLiteral("card");
    CachedTextMeasure measure(device);
    const FontSpec face = typesetFace(wording.input);
    const auto calibrated = calibrateBaseSize(measure, face);
    if (!calibrated) {
        check.failure = QStringLiteral("The font %1 cannot be measured; the cards cannot be "
                                       "printed.")
                            .arg(quoted(face.name));
        return check;
    }
    const GuestList* guests = wording.sources.guests;
    const bool byName = usesTag(wording, QStringLiteral("[GRN]"));
    const bool byIndividual = usesTag(wording, QStringLiteral("[GIN]"));
    const bool byTable = usesTag(wording, QStringLiteral("[GTN]"));
    FontSpec nameFont = face;
    nameFont.points = *calibrated;
    DuplicateFinder duplicates;
    QHash<int, QString> whoByGuest;
    int widestName = -1;
    for (int e : entries) {
        if (e < 1 || e > list.count())
            continue;
        const int n = list.guests[e - 1];
        if (!guests || n < 1 || n > guests->guest_count())
            continue;
        const int index = check.checked++;
        const GuestRecord& g = guests->guest(n);
        const QString individual = byIndividual ? list.names.value(e - 1).trimmed() : QString();
        const QString who =
            byIndividual && !individual.isEmpty()
                ? individual + QStringLiteral(" (") + whoOf(g, n) + QStringLiteral(")")
                : whoOf(g, n);
        auto add = [&](RunProblemKind kind, const QString& detail) {
            check.problems.push_back(RunProblem{kind, n, who, detail});
        };

        const QString name = byIndividual ? individual : g.full_name.simplified();
        if ((byName && g.full_name.trimmed().isEmpty()) || (byIndividual && individual.isEmpty()))
            add(RunProblemKind::EmptyName, QStringLiteral("no name to print"));
        if (byTable && g.table_nr.trimmed().isEmpty())
            add(RunProblemKind::NoTable, QStringLiteral("no table number"));

        Diagnostics ignored; // tag faults are the wording's, told by the print itself
        const TypesetLayout card = personaliseCard(wording, list, e, *calibrated, measure, ignored);
        if (card.failed()) {
            check.failure = QStringLiteral("The font %1 cannot be measured; the cards cannot be "
                                           "printed.")
                                .arg(quoted(face.name));
            check.problems.clear();
            return check;
        }
        if (!card.fits()) {
            QStringList why;
            for (const TypesetDiagnostic& d : card.diagnostics) {
                switch (d.kind) {
                case TypesetDiagnostic::Kind::TooManyLines:
                    why << QStringLiteral("too many lines for the card");
                    break;
                case TypesetDiagnostic::Kind::WordingLineTooWide:
                case TypesetDiagnostic::Kind::LeftFootnoteTooWide:
                case TypesetDiagnostic::Kind::RightFootnoteTooWide:
                    why << (d.line.simplified() == name
                                ? QStringLiteral("the name is too wide for the card")
                                : quoted(d.line) + QStringLiteral(" is too wide for the card"));
                    break;
                default:
                    break;
                }
            }
            add(RunProblemKind::DoesNotFit, why.isEmpty()
                                                ? QStringLiteral("the wording does not fit")
                                                : why.join(QStringLiteral("; ")));
        } else {
            double smallest = 0;
            for (const TypesetLine& line : card.lines)
                if (smallest == 0 || line.font.points < smallest)
                    smallest = line.font.points;
            if (smallest > 0 && smallest < kLegiblePoints)
                add(RunProblemKind::TooSmall,
                    QStringLiteral("the wording fits only at %1 points").arg(pointsText(smallest)));
        }

        QStringList values;
        if (byName)
            values << g.full_name.simplified();
        if (byIndividual)
            values << individual;
        if (byTable)
            values << g.table_nr.trimmed();
        for (const QString& value : values) {
            const QString lacking = lackingCharacters(
                value, [&](const QString& t) { return measure.hasGlyphs(face, t); });
            if (!lacking.isEmpty())
                add(RunProblemKind::MissingGlyph, glyphDetail(value, lacking, face.name));
        }

        if (byName || byIndividual) {
            if (const int earlier = duplicates.seen(name, addressKey(g), n))
                add(RunProblemKind::Duplicate, duplicateDetail(earlier, whoByGuest.value(earlier)));
            whoByGuest.insert(n, whoOf(g, n));
            const int width = measure.width(nameFont, name).count();
            if (width > widestName) {
                widestName = width;
                check.tightest = index;
            }
        }
    }
    return check;
}

RunCheck checkEnvelopes(const EnvelopeSpec& envelope, const QStringList& returnAddress,
                        const GuestList& guests, const std::vector<int>& numbers,
                        const QString& runName, Canvas& device) {
    RunCheck check;
    check.runName = runName;
    check.itemNoun = QStringLiteral("envelope");
    MeasuringCanvas measure(device);
    bool address = false, inner = false;
    for (const EnvelopeBlock& b : envelopeBlocks(envelope)) {
        address = address || b.content == EnvelopeBlock::GuestAddress;
        inner = inner || b.content == EnvelopeBlock::InnerName;
    }
    const bool perGuest = envelopeNeedsGuests(envelope.item) && (address || inner);
    const FontSpec font = envelopeFont(envelope);
    const QSize size = envelope.sizeTwips();
    DuplicateFinder duplicates;
    QHash<int, QString> whoByGuest;
    double tightestPoints = 0;
    bool first = true;
    for (int n : numbers) {
        if (n < 1 || n > guests.guest_count())
            continue;
        const GuestRecord& g = guests.guest(n);
        const EnvelopeContent content{guestAddressLines(g), returnAddress, innerEnvelopeLines(g)};
        Diagnostics diagnostics;
        const std::vector<PlacedLine> placed =
            layoutEnvelope(measure, envelope, content, diagnostics);
        for (const Diagnostic& d : diagnostics.items())
            if (d.level == DiagnosticLevel::Error) {
                check.failure = d.what;
                check.problems.clear();
                check.checked = 0;
                return check;
            }
        if (!perGuest) {
            // Every envelope alike: the layout above is the whole check.
            if (first)
                check.checked = 1;
            first = false;
            break;
        }
        const int index = check.checked++;
        const QString who = whoOf(g, n);
        auto add = [&](RunProblemKind kind, const QString& detail) {
            check.problems.push_back(RunProblem{kind, n, who, detail});
        };
        if (address) {
            if (g.full_name.trimmed().isEmpty())
                add(RunProblemKind::EmptyName, QStringLiteral("no name to print"));
            const QString missing = missingAddressLines(g);
            if (!missing.isEmpty())
                add(RunProblemKind::IncompleteAddress, missing);
        }
        if (inner && content.innerName.isEmpty())
            add(RunProblemKind::EmptyName, QStringLiteral("no inner envelope name"));

        QString tooWide;
        bool offEnvelope = false;
        double smallest = 0;
        QStringList lacking;
        for (const PlacedLine& line : placed) {
            if (line.block == EnvelopeBlock::ReturnAddress)
                continue;
            if (line.width >= line.limitTwips && tooWide.isEmpty())
                tooWide = line.text;
            if (line.at.x() < 0 || line.at.x() + line.width > size.width() || line.at.y() < 0 ||
                line.at.y() + line.height > size.height())
                offEnvelope = true;
            if (smallest == 0 || line.points < smallest)
                smallest = line.points;
            FontSpec set = font;
            set.points = line.points;
            const QString missing = lackingCharacters(line.text, [&](const QString& t) {
                measure.setFont(set);
                return measure.hasGlyphs(t);
            });
            if (!missing.isEmpty())
                add(RunProblemKind::MissingGlyph, glyphDetail(line.text, missing, font.name));
        }
        if (!tooWide.isEmpty())
            add(RunProblemKind::DoesNotFit,
                tooWide == g.full_name.trimmed()
                    ? QStringLiteral("the name is too wide for the envelope")
                    : quoted(tooWide) + QStringLiteral(" is too wide for the envelope"));
        else if (offEnvelope)
            add(RunProblemKind::DoesNotFit, QStringLiteral("the address runs off the envelope"));
        else if (smallest > 0 && smallest < kLegiblePoints)
            add(RunProblemKind::TooSmall,
                QStringLiteral("the address fits only at %1 points").arg(pointsText(smallest)));

        const QString name = address ? g.full_name : content.innerName.join(QLatin1Char(' '));
        if (const int earlier = duplicates.seen(name, addressKey(g), n))
            add(RunProblemKind::Duplicate, duplicateDetail(earlier, whoByGuest.value(earlier)));
        whoByGuest.insert(n, who);
        if (smallest > 0 && (tightestPoints == 0 || smallest < tightestPoints)) {
            tightestPoints = smallest;
            check.tightest = index;
        }
    }
    return check;
}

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
    // Labels warn below their own readable size; the check says so before the run does.
    const double legible = std::max(kLegiblePoints, kReadableLabelPoints);
    const int labelWidth = labelRect(run.sheet, 0, 0).width();
    DuplicateFinder duplicates;
    QHash<int, QString> whoByGuest;
    double tightestPoints = 0;
    for (int n : numbers) {
        if (n < 1 || n > guests.guest_count())
            continue;
        const GuestRecord& g = guests.guest(n);
        const int index = check.checked++;
        const QString who = whoOf(g, n);
        auto add = [&](RunProblemKind kind, const QString& detail) {
            check.problems.push_back(RunProblem{kind, n, who, detail});
        };
        if (g.full_name.trimmed().isEmpty())
            add(RunProblemKind::EmptyName, QStringLiteral("no name to print"));
        const QString missing = missingAddressLines(g);
        if (!missing.isEmpty())
            add(RunProblemKind::IncompleteAddress, missing);
        const QStringList lines = guestAddressLines(g);
        if (!lines.isEmpty()) {
            const LabelTextFit fit = fitLabelText(measure, run.font, *base, lines, labelWidth);
            if (!fit.fits())
                add(RunProblemKind::DoesNotFit,
                    lines.value(fit.widestLine) == g.full_name.trimmed()
                        ? QStringLiteral("the name is too wide for the label")
                        : quoted(lines.value(fit.widestLine)) +
                              QStringLiteral(" is too wide for the label"));
            else if (fit.points < legible)
                add(RunProblemKind::TooSmall,
                    QStringLiteral("the address fits only at %1 points; labels read well from "
                                   "%2 points")
                        .arg(pointsText(fit.points), pointsText(legible)));
            FontSpec set = run.font;
            set.points = fit.points;
            for (const QString& line : lines) {
                const QString lacking = lackingCharacters(line, [&](const QString& t) {
                    measure.setFont(set);
                    return measure.hasGlyphs(t);
                });
                if (!lacking.isEmpty())
                    add(RunProblemKind::MissingGlyph, glyphDetail(line, lacking, run.font.name));
            }
            if (tightestPoints == 0 || fit.points < tightestPoints) {
                tightestPoints = fit.points;
                check.tightest = index;
            }
        }
        if (const int earlier = duplicates.seen(g.full_name, addressKey(g), n))
            add(RunProblemKind::Duplicate, duplicateDetail(earlier, whoByGuest.value(earlier)));
        whoByGuest.insert(n, who);
    }
    return check;
}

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
    preview.draw = [envelope, content](Canvas& canvas, QPoint origin) {
        Diagnostics ignored;
        drawEnvelope(canvas, envelope, content, origin, ignored);
    };
    return preview;
}

RunPreview labelPreview(const LabelRun& run, const QStringList& lines, const QString& caption) {
    if (!labelTemplateProblem(run.sheet).isEmpty())
        return {};
    const QRect first = labelRect(run.sheet, 0, 0);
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
