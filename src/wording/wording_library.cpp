/*
 * Writes and reads the binary wording libraries (wordings per item, add-in wordings and
 * footnotes), grouped into sections by event type code. A file opens with the product number, two
 * header texts, the section count and a table of two-character type codes, each with the 1-based
 * position of its section's body. writeLibrary computes those positions while it lays out the
 * bodies. parseLibrary checks the product, finds one type's section and, for wordings, follows the
 * section's item positions to one item, then reads the counted entries and names the file error
 * when something is wrong.
 */
#include "wording/wording_library.h"

#include "platform/app_folder.h"
#include "platform/binary_io.h"
#include "platform/num_text.h"

#include <QFile>

namespace {
// Positions in the files count from 1 at the first byte.
constexpr qint64 kFirstPosition = 1;
// Each wording section has 11 item slots, and parseLibrary accepts item numbers only in that
// range.
constexpr int kItemTableSize = 11;

const char* const kHeader1 = "Orvella wording library";
const char* const kHeader2[] = {"Wordings", "Add-in wordings", "Footnotes"};

// An entry is its counted title, a 16-bit line count and the counted lines, the layout readEntry
// reads.
void writeEntries(BinaryWriter& w, const QVector<LibraryEntry>& entries) {
    for (const LibraryEntry& e : entries) {
        w.countedText(e.title);
        w.i16(qint16(e.lines.size()));
        for (const QString& line : e.lines)
            w.countedText(line);
    }
}

// base is this section's 1-based position in the whole file, because the item positions written
// here are absolute.
QByteArray sectionBytes(LibraryKind kind, const LibrarySection& s, qint64 base) {
    BinaryWriter w;
    switch (kind) {
    case LibraryKind::Wordings: {
        QVector<QByteArray> blocks;
        for (int item = 0; item < kItemTableSize; ++item) {
            BinaryWriter b;
            b.countedText(s.itemTitles[std::size_t(item)]);
            b.i16(qint16(s.items[std::size_t(item)].size()));
            writeEntries(b, s.items[std::size_t(item)]);
            blocks.push_back(b.result());
        }
        w.i16(1);
        w.countedText(s.typeCode);
        // The first item block starts after the marker, the type code and eleven 4-byte slots, and
        // each later block starts where the one before it ended. With base 100, a 2-byte marker
        // and a type code taking 6 bytes, the first block is at 100 + 8 + 44 = 152.
        qint64 at = base + w.size() + 4 * kItemTableSize;
        for (const QByteArray& b : blocks) {
            w.i32(qint32(at));
            at += b.size();
        }
        for (const QByteArray& b : blocks)
            w.bytes(b);
        break;
    }
    case LibraryKind::AddIns:
        // A count of -1 marks a section without add-ins, which the reader returns as count -1
        // rather than as damage.
        w.i16(s.hasAddIns ? qint16(s.addIns.size()) : qint16(-1));
        if (s.hasAddIns)
            writeEntries(w, s.addIns);
        break;
    case LibraryKind::Footnotes:
        w.i16(s.hasFootnotes ? qint16(s.footnotes.size()) : qint16(-1));
        if (s.hasFootnotes)
            writeEntries(w, s.footnotes);
        break;
    }
    return w.result();
}

// The descriptions of the file errors the messages show.
const QString kPastEnd = QStringLiteral("Input past end of file");
const QString kBadPosition = QStringLiteral("Bad record number");
const QString kBadCount = QStringLiteral("Subscript out of range");

bool readEntry(BinaryReader& r, LibraryEntry& out) {
    const auto title = r.countedText();
    const auto count = r.i16();
    if (!title || !count || *count < 0)
        return false;
    out.title = *title;
    for (int i = 0; i < *count; ++i) {
        const auto line = r.countedText();
        if (!line)
            return false;
        out.lines.push_back(*line);
    }
    return true;
}

bool seekPosition(BinaryReader& r, qint64 position) {
    // Converts a 1-based file position to the reader's 0-based offset; zero, negatives and
    // positions past the end are rejected.
    return position >= kFirstPosition && position <= r.size() && r.seek(position - 1);
}
} // namespace

QByteArray writeLibrary(LibraryKind kind, const QVector<LibrarySection>& sections) {
    BinaryWriter head;
    head.i32(kProductNumber);
    head.countedText(QString::fromLatin1(kHeader1));
    head.countedText(QString::fromLatin1(kHeader2[int(kind)]));
    head.i16(qint16(sections.size()));
    // Counted from 1, the first body starts after the head and a 6-byte table row per section
    // (2-byte code, 4-byte position).
    qint64 at = kFirstPosition + head.size() + sections.size() * (2 + 4);
    QVector<QByteArray> bodies;
    for (const LibrarySection& s : sections) {
        bodies.push_back(sectionBytes(kind, s, at));
        head.fixedText(s.typeCode, 2);
        head.i32(qint32(at));
        at += bodies.last().size();
    }
    QByteArray out = head.result();
    for (const QByteArray& b : bodies)
        out += b;
    return out;
}

LibraryRead parseLibrary(LibraryKind kind, const QByteArray& bytes, const QString& typeCode,
                         int item) {
    LibraryRead res;
    BinaryReader r(bytes);
    const auto damaged = [&res](const QString& why) {
        res.status = LibraryRead::Status::Damaged;
        res.error = why;
        return res;
    };
    const auto product = r.i32();
    if (!product)
        return damaged(kPastEnd);
    res.productNumber = *product;
    // Another product's library is not treated as damage: its number is returned with BadProduct
    // and nothing more is read.
    if (*product != kProductNumber) {
        res.status = LibraryRead::Status::BadProduct;
        return res;
    }
    if (!r.countedText() || !r.countedText())
        return damaged(kPastEnd);
    const auto sectionCount = r.i16();
    if (!sectionCount)
        return damaged(kPastEnd);
    std::optional<qint32> section;
    // The table is read only until the first row with the requested type code.
    for (int i = 0; i < *sectionCount && !section; ++i) {
        const auto code = r.fixedText(2);
        const auto position = r.i32();
        if (!code || !position)
            return damaged(kPastEnd);
        if (*code == typeCode)
            section = *position;
    }
    if (!section) {
        res.status = LibraryRead::Status::TypeMissing;
        return res;
    }
    if (!seekPosition(r, *section))
        return damaged(kBadPosition);

    if (kind == LibraryKind::Wordings) {
        if (item < 0 || item >= kItemTableSize)
            return damaged(kBadCount);
        // In a wording section this skips the marker and type code, then 4 bytes per earlier item
        // slot, to reach this item's position.
        if (!r.i16() || !r.countedText() || !r.skip(4 * item))
            return damaged(kPastEnd);
        const auto itemPosition = r.i32();
        if (!itemPosition)
            return damaged(kPastEnd);
        if (!seekPosition(r, *itemPosition))
            return damaged(kBadPosition);
        if (!r.countedText())
            return damaged(kPastEnd);
    }
    const auto count = r.i16();
    if (!count)
        return damaged(kPastEnd);
    const bool noneAllowed = kind != LibraryKind::Wordings;
    // A count of -1 means "no entries" only for add-ins and footnotes; in wordings it is damage.
    if (*count == -1 && noneAllowed) {
        res.count = -1;
        return res;
    }
    if (*count < 0)
        return damaged(kBadCount);
    // Entries are taken one by one: a count larger than the file can hold ends at the
    // file's end instead of reserving room for it.
    for (int i = 0; i < *count; ++i) {
        LibraryEntry e;
        // On a truncated entry the entries already read are kept, and count tells how many.
        if (!readEntry(r, e)) {
            res.count = int(res.entries.size());
            return damaged(kPastEnd);
        }
        res.entries.push_back(e);
    }
    res.count = *count;
    return res;
}
