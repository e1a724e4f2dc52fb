/*
 * Reads and writes the two generic card layouts of cards.dat as a stream of text items, with
 * readCard and writeCard keeping the same field order. CardsReader wraps ItemReader and checks
 * each count and measure against its range. After the first failure every later read returns empty
 * or zero without touching anything, so only the first error is reported.
 */
#include "paper/cards_file.h"

#include "platform/text_files.h"

#include <cmath>

namespace {
class CardsReader {
public:
    CardsReader(ItemReader& r, QString* error) : r_(r), error_(error) {}
    bool failed() const { return failed_; }

    QString text(const char* what) {
        if (failed_)
            return {};
        auto t = r_.nextText();
        if (!t)
            fail(what, "Input past end of file");
        return t.value_or(QString());
    }
    int count(const char* what, int min, int max) {
        if (failed_)
            return 0;
        auto v = r_.nextInt();
        // On a missing or out-of-range value it returns 0, so callers assign the result only while
        // nothing has failed.
        if (!v || *v < min || *v > max) {
            fail(what, v ? "Invalid value" : "Input past end of file or not a number");
            return 0;
        }
        return int(*v);
    }
    bool measure(const char* what, double min, float& out) {
        if (failed_)
            return false;
        auto v = r_.nextNumber();
        // Infinities and NaN are rejected. out is written only on success, so a failed field keeps
        // its old value.
        if (!v || !std::isfinite(*v) || *v < min || *v > kMaxMeasure) {
            fail(what, v ? "Invalid value" : "Input past end of file or not a number");
            return false;
        }
        out = float(*v);
        return true;
    }

private:
    void fail(const char* what, const char* why) {
        failed_ = true;
        if (error_)
            *error_ = QStringLiteral("%1 (%2, line %3)")
                          .arg(QString::fromLatin1(why), QString::fromLatin1(what))
                          .arg(r_.line());
    }
    ItemReader& r_;
    QString* error_;
    bool failed_ = false;
};

// Fields go straight into the layout so that a failure leaves what was read before it.
void readCard(CardsReader& in, Layout& l) {
    // Set before anything is read, so even a layout whose name is missing loses its artwork. After
    // a failure in the first layout, the second one gets this too, then stops.
    l.artwork_file = QString::fromLatin1(kNoArtwork);
    QString name = in.text("layout name");
    if (in.failed())
        return;
    l.layout_name = name;
    in.measure("sheet width", 0, l.sheet_width);
    in.measure("sheet height", 0, l.sheet_height);
    if (!in.failed())
        l.rows = in.count("rows", 0, kMaxGridCount);
    if (!in.failed())
        l.columns = in.count("columns", 0, kMaxGridCount);
    in.measure("card width", 0, l.card_width);
    in.measure("card height", 0, l.card_height);
    in.measure("column gap", 0, l.column_gap);
    in.measure("row gap", 0, l.row_gap);
    in.measure("shift x", -kMaxMeasure, l.shift_x);
    in.measure("shift y", -kMaxMeasure, l.shift_y);
    in.count("area count", 0, 32767); // only one area is stored, whatever it says
    TextArea a;
    a.area_number = in.count("area number", 0, 32767);
    a.area_name = in.text("area name");
    a.align_h = in.text("horizontal alignment").left(1);
    a.align_v = in.text("vertical alignment").left(1);
    in.measure("area left", -kMaxMeasure, a.area_left);
    in.measure("area top", -kMaxMeasure, a.area_top);
    in.measure("area width", 0, a.area_width);
    in.measure("area height", 0, a.area_height);
    // The area list is replaced only when the whole record was read.
    if (!in.failed())
        l.areas = {a};
}

void writeCard(ItemWriter& w, const Layout& l) {
    w.text(l.layout_name)
        .number(double(l.sheet_width))
        .number(double(l.sheet_height))
        .number(qint64(l.rows))
        .number(qint64(l.columns))
        .endLine();
    w.number(double(l.card_width))
        .number(double(l.card_height))
        .number(double(l.column_gap))
        .number(double(l.row_gap))
        .number(double(l.shift_x))
        .number(double(l.shift_y))
        .endLine();
    // Always writes the count line and one area, a default one when the layout has none, since
    // readCard always reads one area.
    const TextArea a = l.areas.isEmpty() ? TextArea{} : l.areas.first();
    w.number(qint64(l.areas.isEmpty() ? 0 : 1)).endLine();
    w.number(qint64(a.area_number))
        .text(a.area_name)
        .text(a.align_h)
        .text(a.align_v)
        .number(double(a.area_left))
        .number(double(a.area_top))
        .number(double(a.area_width))
        .number(double(a.area_height))
        .endLine();
}
} // namespace

bool parseCardsFile(const QString& text, PaperDesign& design, QString* error) {
    ItemReader r(text);
    CardsReader in(r, error);
    // Indexes 6 and 7 are the layouts the header calls 7 and 8.
    readCard(in, design.layouts[6]);
    readCard(in, design.layouts[7]);
    return !in.failed();
}

QString serializeCardsFile(const Layout& placeCard, const Layout& pewCard) {
    ItemWriter w;
    writeCard(w, placeCard);
    writeCard(w, pewCard);
    return w.result();
}
