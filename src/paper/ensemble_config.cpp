#include "paper/ensemble_config.h"

#include "paper/paper_design.h"
#include "platform/atomic_file.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Lines after the thirteenth are never read.
constexpr int kLineCount = 13;

// Reads the items of one line in order; the first that fails ends the parse.
class LineItems {
public:
    // Unlike RecordReader, reading goes on after a failure: each later item yields an empty string
    // or 0, and only the line's first failure is reported.
    LineItems(const QString& line, int lineNumber, QString* error)
        : r_(line), line_(lineNumber), error_(error) {}

    QString text(const char* what) {
        auto t = r_.nextText();
        if (!t)
            fail(what, "missing");
        return t.value_or(QString());
    }
    qint64 number(const char* what, qint64 min, qint64 max) {
        auto v = r_.nextInt();
        if (!v)
            return fail(what, "missing or not a number");
        if (*v < min || *v > max)
            return fail(what, "out of range");
        return *v;
    }
    bool failed() const { return failed_; }

private:
    qint64 fail(const char* what, const char* why) {
        if (!failed_ && error_)
            *error_ = QStringLiteral("line %1: %2 %3")
                          .arg(line_)
                          .arg(QString::fromLatin1(what), QString::fromLatin1(why));
        failed_ = true;
        return 0;
    }
    ItemReader r_;
    int line_;
    QString* error_;
    bool failed_ = false;
};

constexpr qint64 kI16Min = -32768, kI16Max = 32767;
constexpr qint64 kI32Min = -2147483647LL - 1, kI32Max = 2147483647LL;

} // namespace

// Either spelling counts, and the comparison is exact, including case.
bool EnsembleConfig::isCustomPaper() const {
    return source_name == QLatin1String(kCustomSourceName) ||
           source_name == QLatin1String(kCustomSourceName2);
}

namespace {
// Lines 1 to 4: the design, its source, the layouts chosen and the font. True when one failed.
bool readDesignLines(const QStringList& l, EnsembleConfig& c, QString* error) {
    bool failed = false;
    // done folds each line's failure into one flag; every line is still parsed after an earlier
    // one has failed.
    auto done = [&](const LineItems& items) { failed = failed || items.failed(); };

    LineItems l1(l[0], 1, error);
    c.design_name = l1.text("design name");
    c.source_name = l1.text("source name");
    done(l1);

    LineItems l2(l[1], 2, error);
    c.design_position = qint32(l2.number("design position", kI32Min, kI32Max));
    c.source_index = int(l2.number("source index", kI16Min, kI16Max));
    c.design_index = int(l2.number("design index", kI16Min, kI16Max));
    c.label_stock = int(l2.number("label stock", kI16Min, kI16Max));
    done(l2);

    LineItems l3(l[2], 3, error);
    // Ten item layouts, each 0 (no paper) to kLayoutCount, followed by the program option as an
    // eleventh value on the same line.
    for (int i = 0; i < 10; ++i)
        c.item_layout[size_t(i)] = int(l3.number("item layout", 0, kLayoutCount));
    c.item_layout[10] = int(l3.number("program option", 0, kProgramOptionCount - 1));
    done(l3);

    LineItems l4(l[3], 4, error);
    c.font_name = l4.text("font name");
    // Any non-zero value counts as set. The writer puts -1 for set, so a file holding 1 is written
    // back as -1.
    c.font_bold = l4.number("font bold", kI16Min, kI16Max) != 0;
    c.font_italic = l4.number("font italic", kI16Min, kI16Max) != 0;
    c.font_color = qint32(l4.number("font colour", kI32Min, kI32Max));
    done(l4);
    return failed;
}

// Lines 5 to 13: address styles, footnotes and wordings. True when one failed (or had
// failed before).
bool readWordingLines(const QStringList& l, EnsembleConfig& c, QString* error, bool failed) {
    auto done = [&](const LineItems& items) { failed = failed || items.failed(); };

    c.reserved5 = l[4].trimmed();
    // The message is written only when no earlier line has failed, so the first reason reported is
    // kept.
    if (c.reserved5.isEmpty() && !failed) {
        if (error)
            *error = QStringLiteral("line 5: value missing");
        failed = true;
    }

    LineItems l6(l[5], 6, error);
    for (auto& s : c.address_style)
        s = int(l6.number("address style", 0, 2));
    done(l6);

    // Line 7 is reserved and may hold anything.

    LineItems l8(l[7], 8, error);
    c.respond_footnote = int(l8.number("respond footnote", 0, 2));
    done(l8);

    LineItems l9(l[8], 9, error);
    l9.number("invitation wording", 0, kI16Max);
    done(l9);

    LineItems l10(l[9], 10, error);
    c.reserved10 = int(l10.number("reserved value", kI16Min, kI16Max));
    // -1 is allowed here and is the field's default.
    c.addin_wording = int(l10.number("add-in wording", -1, kI16Max));
    done(l10);

    LineItems l11(l[10], 11, error);
    for (auto& w : c.item_wording)
        w = int(l11.number("item wording", 0, kI16Max));
    done(l11);

    LineItems l12(l[11], 12, error);
    // Two footnotes per item, left then right; -1 is allowed, as in the struct's default.
    for (auto& f : c.footnote_choice0)
        f = int(l12.number("footnote", -1, kI16Max));
    done(l12);

    LineItems l13(l[12], 13, error);
    for (auto& f : c.footnote_choice1)
        f = int(l13.number("footnote", -1, kI16Max));
    done(l13);
    return failed;
}
} // namespace

std::optional<EnsembleConfig> parseEnsembleConfig(const QString& text, QString* error) {
    LineReader lines(text);
    QStringList l;
    while (l.size() < kLineCount) {
        auto line = lines.next();
        if (!line) {
            if (error)
                *error = QStringLiteral("line %1 missing").arg(l.size() + 1);
            return std::nullopt;
        }
        l.append(*line);
    }
    EnsembleConfig c;
    const bool failed = readWordingLines(l, c, error, readDesignLines(l, c, error));
    if (failed)
        return std::nullopt;
    return c;
}

// Line and field order mirror parseEnsembleConfig; a field moved in one function must move in the
// other.
QString serializeEnsembleConfig(const EnsembleConfig& c) {
    ItemWriter w;
    w.text(c.design_name).text(c.source_name).endLine();
    w.number(qint64(c.design_position))
        .number(qint64(c.source_index))
        .number(qint64(c.design_index))
        .number(qint64(c.label_stock))
        .endLine();
    for (int v : c.item_layout)
        w.number(qint64(v));
    w.endLine();
    w.text(c.font_name)
        .number(qint64(c.font_bold ? -1 : 0))
        .number(qint64(c.font_italic ? -1 : 0))
        .number(qint64(c.font_color))
        .endLine();
    QString out = w.result();
    // Line 5 goes back as it was read.
    QString reserved = c.reserved5;
    reserved.replace(u'\r', u' ').replace(u'\n', u' ');
    out += (reserved.trimmed().isEmpty() ? QStringLiteral("0") : reserved) + QLatin1String(kCrLf);

    ItemWriter rest;
    for (int v : c.address_style)
        rest.number(qint64(v));
    rest.endLine();
    rest.number(qint64(0)).endLine();
    rest.number(qint64(c.respond_footnote)).number(qint64(0)).endLine();
    rest.number(qint64(c.item_wording[0])).endLine();
    rest.number(qint64(c.reserved10)).number(qint64(c.addin_wording)).endLine();
    for (int v : c.item_wording)
        rest.number(qint64(v));
    rest.endLine();
    rest.number(qint64(c.footnote_choice0[0])).number(qint64(c.footnote_choice0[1])).endLine();
    rest.number(qint64(c.footnote_choice1[0])).number(qint64(c.footnote_choice1[1])).endLine();
    return out + rest.result();
}

FontSpec ensembleLettering(const EnsembleConfig& c) {
    FontSpec f;
    if (!c.font_name.trimmed().isEmpty())
        f.name = c.font_name;
    f.bold = c.font_bold;
    f.italic = c.font_italic;
    // Only the low 24 bits are used, so a stored 0x01FF0000 gives the same colour as 0xFF0000.
    f.color = QColor(QRgb(quint32(c.font_color) & 0xFFFFFFu));
    return f;
}
