/*
 * Reads and writes the event's custom wording file. It is a text file of ten item blocks, each
 * holding the item number, a counted list of quoted wording lines (bold, size, text) and the two
 * footnotes as counted lists of plain lines, all ended by CR LF. BlockReader wraps the line reader
 * so each count and line is checked in order, and it keeps the first failure with its line number.
 * WordingFile_Load parses the file. When the file is missing or damaged, it keeps a copy of the
 * damaged file, rebuilds from the placeholders, warns and reads the result back.
 */
#include "wording/wording_file.h"

#include "platform/atomic_file.h"
#include "platform/num_text.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The wording file is small: ten items of at most 40 lines each. A larger file is not one.
constexpr qint64 kMaxWordingFileBytes = 4 * 1024 * 1024;

// One text per item, in item order; placeholderWordings makes each the item's only line.
const char* const kPlaceholders[kWordingItemCount] = {
    "Custom Invitation Wording",    "Custom Announcement Wording",
    "Custom Respond Wording",       "Custom Reception Wording",
    "Custom Pew Wording",           "Custom Direction Wording",
    "Custom Place Card Wording",    "Thank You",
    "Custom Informal Note Wording", "Custom At Home Wording"};

// Footnote lines are written unquoted, one per text line, so a CR or LF inside one would split it
// and throw off the counts that follow.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Reads the lines of the file in order, failing with the line where it went wrong.
class BlockReader {
public:
    explicit BlockReader(const QString& text) : lines_(text) {}

    // The next line counts only within low to high inclusive; the message quotes at most its first
    // 40 characters.
    std::optional<qint64> count(qint64 low, qint64 high, const char* what) {
        const auto line = lines_.next();
        if (!line)
            return fail(QStringLiteral("the file ends where %1 was expected").arg(what));
        const auto n = parseCountLine(*line);
        if (!n || *n < low || *n > high)
            return fail(QStringLiteral("\"%1\" is not %2 (%3 to %4)")
                            .arg(line->left(40), QString::fromLatin1(what))
                            .arg(low)
                            .arg(high));
        return n;
    }
    std::optional<QString> line() {
        const auto l = lines_.next();
        if (!l)
            fail(QStringLiteral("the file ends inside a list of lines"));
        return l;
    }
    // Only the first error is kept, numbered by the reader's position at that moment. Returning
    // nullopt lets the count path pass it straight back.
    std::nullopt_t fail(const QString& why) {
        if (error.isEmpty())
            error = QStringLiteral("line %1: %2").arg(lines_.lineNumber()).arg(why);
        return std::nullopt;
    }
    QString error;

private:
    LineReader lines_;
};

bool readPlainList(BlockReader& r, int limit, const char* what, QStringList& out) {
    const auto n = r.count(0, limit, what);
    if (!n)
        return false;
    for (qint64 i = 0; i < *n; ++i) {
        const auto l = r.line();
        if (!l)
            return false;
        out.push_back(*l);
    }
    return true;
}
} // namespace

WordingFileData placeholderWordings() {
    WordingFileData d;
    for (int item = 0; item < kWordingItemCount; ++item) {
        WordingLine line{QString::fromLatin1(kPlaceholders[item])};
        // Only the thank-you placeholder gets the size "2.5"; every other line keeps WordingLine's
        // defaults.
        if (item == kThankYouItem)
            line.size = QStringLiteral("2.5");
        d.items[std::size_t(item)].lines = {line};
    }
    return d;
}

QString serializeWordingFile(const WordingFileData& data) {
    QString out;
    const auto count = [&out](qsizetype n) { out += numText(qint64(n)) + QLatin1String(kCrLf); };
    // Items are written in order 0 to 9, so each block's number matches its index and the parse
    // stores it back there.
    for (int item = 0; item < kWordingItemCount; ++item) {
        const ItemWording& w = data.items[std::size_t(item)];
        count(item);
        count(w.lines.size());
        ItemWriter records;
        for (const WordingLine& l : w.lines)
            records.text(l.bold).text(l.size).text(l.text).endLine();
        out += records.result();
        for (const QStringList* foot : {&w.leftFootnote, &w.rightFootnote}) {
            count(foot->size());
            for (const QString& l : *foot)
                out += oneLine(l) + QLatin1String(kCrLf);
        }
    }
    return out;
}

WordingFileParse parseWordingFile(const QString& text) {
    WordingFileParse res;
    BlockReader r(text);
    const auto failed = [&res, &r] {
        res.error = r.error;
        return res;
    };
    // Exactly ten blocks are read, and their numbers may come in any order. A number met twice
    // replaces the earlier block, an item no block names stays empty, and anything after the tenth
    // block is not read.
    for (int block = 0; block < kWordingItemCount; ++block) {
        const auto item = r.count(0, kWordingItemCount - 1, "an item number");
        if (!item)
            return failed();
        ItemWording w;
        const auto n = r.count(0, kMaxWordingLines, "a wording line count");
        if (!n)
            return failed();
        for (qint64 i = 0; i < *n; ++i) {
            const auto l = r.line();
            if (!l)
                return failed();
            ItemReader items(*l);
            const auto bold = items.nextText();
            const auto size = items.nextText();
            const auto words = items.nextText();
            // Fewer than three items, an unreadable one, or anything after the third rejects the
            // line.
            if (!bold || !size || !words || !items.atEnd()) {
                r.fail(QStringLiteral("a wording line is not three quoted items"));
                return failed();
            }
            w.lines.push_back(WordingLine{*words, *bold, *size});
        }
        if (!readPlainList(r, kMaxFootnoteLines, "a footnote line count", w.leftFootnote) ||
            !readPlainList(r, kMaxFootnoteLines, "a footnote line count", w.rightFootnote))
            return failed();
        res.data.items[std::size_t(*item)] = w;
    }
    res.ok = true;
    return res;
}

// Any failure gives no data and no reason; the plain wording lines go through plainWordingLines.
std::optional<WordingFileData> parseOldWordingFile(const QString& text) {
    WordingFileData data;
    BlockReader r(text);
    for (int block = 0; block < kWordingItemCount; ++block) {
        const auto item = r.count(0, kWordingItemCount - 1, "an item number");
        if (!item)
            return std::nullopt;
        ItemWording w;
        QStringList words;
        if (!readPlainList(r, kMaxWordingLines, "a wording line count", words) ||
            !readPlainList(r, kMaxFootnoteLines, "a footnote line count", w.leftFootnote) ||
            !readPlainList(r, kMaxFootnoteLines, "a footnote line count", w.rightFootnote))
            return std::nullopt;
        w.lines = plainWordingLines(words);
        data.items[std::size_t(*item)] = w;
    }
    return data;
}

bool WordingFile_Save(const QString& path, const WordingFileData& data, QString* reason) {
    return writeTextFileAtomic(path, serializeWordingFile(data), reason);
}

WordingFileOutcome WordingFile_Load(const QString& path, Diagnostics& diagnostics,
                                    WordingFileData& data) {
    const auto warn = [&](const QString& text, const QString& title) {
        diagnostics.add(Diagnostic{text, title, path, 0, {}, DiagnosticLevel::Warning});
    };
    const bool exists = QFileInfo::exists(path);
    QString damage;
    if (exists) {
        // An oversized file is treated as damaged without being read, so it is kept and rebuilt
        // like any other damaged file.
        if (QFileInfo(path).size() > kMaxWordingFileBytes) {
            damage = QStringLiteral("the file is far larger than a wording file can be");
        } else {
            const auto text = readTextFile(path, kMaxWordingFileBytes);
            // A file that exists but cannot be read is left alone: the placeholders stand in and
            // nothing is written over it.
            if (!text) {
                warn(QStringLiteral("Permission denied: ") + path,
                     QStringLiteral("Module: paper activate wording file"));
                data = placeholderWordings();
                return WordingFileOutcome::Failed;
            }
            WordingFileParse parse = parseWordingFile(*text);
            if (parse.ok) {
                data = parse.data;
                return WordingFileOutcome::Read;
            }
            damage = parse.error;
        }
    }

    QString text;
    if (!exists) {
        text = QStringLiteral("The file containing your custom wordings is missing.\r\n"
                              "This file will be rebuilt and will be empty.\r\n"
                              "You will have to retype any custom wordings\r\n"
                              "that you may have created.");
    } else {
        // The user's typing is never thrown away unseen: the damaged file stays beside,
        // and when no copy can be made it is not rebuilt over.
        const QString kept = keepDamagedFile(path);
        text = QStringLiteral("The file containing your custom wordings is damaged\r\n(") + damage +
               QStringLiteral(").\r\n");
        // An empty name means no copy exists, so the file is left in place and the load fails
        // instead of rebuilding.
        if (kept.isEmpty()) {
            text += QStringLiteral("A copy of it could not be made, so it has been left as it "
                                   "is in\r\n") +
                    QDir::toNativeSeparators(path) +
                    QStringLiteral("\r\nThe library wordings stand in for your custom "
                                   "wordings.");
            warn(text, QStringLiteral("YOUR CUSTOM WORDINGS FILE IS DAMAGED"));
            data = placeholderWordings();
            return WordingFileOutcome::Failed;
        }
        text += QStringLiteral("This file will be rebuilt and will be empty.\r\n"
                               "The damaged file has been kept as\r\n") +
                QFileInfo(kept).fileName() + QStringLiteral(".\r\n");
        text += QStringLiteral("You will have to retype any custom wordings\r\n"
                               "that you may have created.");
    }
    // Both a missing file and a damaged file that was copied reach this point, and both are
    // rebuilt from the placeholders.
    warn(text, QStringLiteral("YOUR CUSTOM WORDINGS FILE IS MISSING"));
    data = placeholderWordings();
    // If the write fails, data still holds the placeholders and the load reports failure.
    if (!WordingFile_Save(path, data)) {
        warn(QStringLiteral("Path/File access error: ") + path,
             QStringLiteral("Module: paper activate wording file"));
        return WordingFileOutcome::Failed;
    }
    // Read back what was written, so that what follows works from the file itself.
    const auto again = readTextFile(path, kMaxWordingFileBytes);
    // If the read-back cannot be read or parsed, data keeps the placeholders just written and the
    // outcome is still Rebuilt.
    WordingFileParse parse = again ? parseWordingFile(*again) : WordingFileParse{};
    if (parse.ok)
        data = parse.data;
    return WordingFileOutcome::Rebuilt;
}
