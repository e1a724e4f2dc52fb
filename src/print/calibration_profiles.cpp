/*
 * Keeps printer calibration profiles, at most one per printer and feed, in a vector, and converts
 * them to and from a comma-separated text file. Serializing writes a quoted header with the
 * version, then the count, then one line per profile. Parsing reads the items back in that same
 * order through ItemReader and refuses the whole text at the first fault. In version 2, printer
 * names are escaped with %XX so that any name survives quoting; version 1 names are taken as read.
 * Each parsed profile must pass implausibility() and must not repeat a printer and feed.
 */
#include "print/calibration_profiles.h"

#include "platform/text_files.h"
#include "print/calibration_sheet.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <QLocale>
#include <utility>

namespace {
const QString kHeader = QStringLiteral("Orvella printer calibration");
// Version 2 escapes what a quoted item cannot hold; version 1 files are still read.
constexpr int kVersion = 2;
constexpr int kFirstVersion = 1;
// The largest count parse accepts, so an edited count cannot make the reading loop run on.
constexpr int kMostProfiles = 1000;

// A printer's name is kept exactly as the system gives it, or its profile would no longer
// match it: a double quote, a line end and the escape mark itself are written as %XX.
const std::pair<QChar, QLatin1StringView> kEscapes[] = {{u'%', QLatin1StringView("%25")},
                                                        {u'"', QLatin1StringView("%22")},
                                                        {u'\r', QLatin1StringView("%0D")},
                                                        {u'\n', QLatin1StringView("%0A")}};

// Each character found in kEscapes is replaced by its code; for example a"b becomes "a%22b".
// Escaping % itself means a name that already holds the text %22 is written as %2522, and reads
// back unchanged.
QString quoted(const QString& text) {
    QString out(1, u'"');
    for (QChar c : text) {
        const auto e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                    [c](const auto& x) { return x.first == c; });
        if (e == std::end(kEscapes))
            out += c;
        else
            out += e->second;
    }
    return out + u'"';
}

// Reverses quoted(): where a % starts one of the codes (matched case-insensitively), it emits that
// code's character. A % followed by anything else is kept as it is, so "%2522" gives back "%22".
QString unescaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto e = std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const auto& x) {
            return QStringView(text).sliced(i).startsWith(x.second, Qt::CaseInsensitive);
        });
        if (text[i] == u'%' && e != std::end(kEscapes)) {
            out += e->first;
            // Together with the loop's ++i, this skips the whole three-character code.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString number(double v) {
    // The shortest text that reads back as the very same number.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Callers here ignore the false it returns and return nullopt themselves.
bool fail(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}
} // namespace

// Parsing accepts only these exact names as a feed.
QStringList calibrationFeeds() {
    return {QStringLiteral("Automatic"), QStringLiteral("Main tray"), QStringLiteral("Manual feed"),
            QStringLiteral("Envelope feeder"), QStringLiteral("Rear tray")};
}

// Linear search; the pointer points into the vector, so a later set() that appends or a remove()
// can invalidate it.
const CalibrationProfile* CalibrationProfiles::find(const QString& printer,
                                                    const QString& feed) const {
    const auto it = std::find_if(profiles_.begin(), profiles_.end(), [&](const auto& p) {
        return p.printer == printer && p.feed == feed;
    });
    return it == profiles_.end() ? nullptr : &*it;
}

// A replaced profile keeps its place, so the file lists profiles in the order they were first
// added.
void CalibrationProfiles::set(const CalibrationProfile& profile) {
    for (CalibrationProfile& p : profiles_)
        if (p.printer == profile.printer && p.feed == profile.feed) {
            p = profile;
            return;
        }
    profiles_.push_back(profile);
}

bool CalibrationProfiles::remove(const QString& printer, const QString& feed) {
    const auto before = profiles_.size();
    std::erase_if(profiles_, [&](const auto& p) { return p.printer == printer && p.feed == feed; });
    // A change in size is the only way the result is known, since erase_if removes every match.
    return profiles_.size() != before;
}

QString serializeCalibrationProfiles(const CalibrationProfiles& profiles) {
    QStringList lines;
    // The header item, then the version, because parse reads nextText then nextInt.
    lines << quoted(kHeader) + QLatin1Char(',') + QString::number(kVersion);
    // The count lets parse detect both missing profiles and extra text.
    lines << QString::number(profiles.all().size());
    for (const CalibrationProfile& p : profiles.all()) {
        const PrinterCalibration& c = p.calibration;
        // Six items, in the order parse reads them: printer, feed, then the x offset, x scale, y
        // offset and y scale.
        lines << QStringList{quoted(p.printer), quoted(p.feed),     number(c.x.offset),
                             number(c.x.scale), number(c.y.offset), number(c.y.scale)}
                     .join(QLatin1Char(','));
    }
    return joinLines(lines);
}

std::optional<CalibrationProfiles> parseCalibrationProfiles(const QString& text, QString* why) {
    ItemReader r(text);
    const auto header = r.nextText();
    // The version is read only after a header, so a bad first item stops reading right away.
    const auto version = header ? r.nextInt() : std::nullopt;
    if (!header || *header != kHeader || !version) {
        fail(why, QStringLiteral("it is not a calibration file"));
        return std::nullopt;
    }
    if (*version < kFirstVersion || *version > kVersion) {
        fail(why, QStringLiteral("it was written by another version of the program"));
        return std::nullopt;
    }
    const auto count = r.nextInt();
    if (!count || *count < 0 || *count > kMostProfiles) {
        fail(why, QStringLiteral("the count of profiles is wrong"));
        return std::nullopt;
    }
    const QStringList feeds = calibrationFeeds();
    CalibrationProfiles profiles;
    for (qint64 i = 0; i < *count; ++i) {
        // Taken before the profile's items are read, so the message names the line where the
        // profile starts.
        const int line = r.line();
        const QString where = QStringLiteral("line %1 ").arg(line);
        auto printer = r.nextText();
        if (printer && *version >= 2)
            printer = unescaped(*printer);
        const auto feed = r.nextText();
        double values[4];
        // Once an item is missing, no further numbers are read. NaN and infinity also count as
        // missing, and the zeros stored then are never used.
        bool numbers = printer && feed;
        for (double& v : values) {
            const auto n = numbers ? r.nextNumber() : std::nullopt;
            numbers = numbers && n && std::isfinite(*n);
            v = n.value_or(0);
        }
        if (!numbers) {
            fail(why, where + QStringLiteral("is not a whole profile"));
            return std::nullopt;
        }
        if (printer->isEmpty() || !feeds.contains(*feed)) {
            fail(why, where + QStringLiteral("names no printer or an unknown feed"));
            return std::nullopt;
        }
        CalibrationProfile p{*printer, *feed,
                             PrinterCalibration{{values[0], values[1]}, {values[2], values[3]}}};
        // Values the calibration screen would never save: the file was changed.
        if (!implausibility(p.calibration).isEmpty()) {
            fail(why, where + QStringLiteral("holds values no printer has"));
            return std::nullopt;
        }
        // A repeat is an error here, instead of letting set() quietly replace the earlier profile.
        if (profiles.find(p.printer, p.feed)) {
            fail(why, where + QStringLiteral("repeats a printer and feed"));
            return std::nullopt;
        }
        profiles.set(p);
    }
    // Text after the counted profiles means the count and the lines disagree.
    if (!r.atEnd()) {
        fail(why, QStringLiteral("there is more in it than its count of profiles"));
        return std::nullopt;
    }
    return profiles;
}
