/*
 * Reads and writes little-endian numbers and Windows-1252 text over a byte array. The reader hands
 * out every field through take, which checks bounds and latches failure, so every read returns
 * nothing once one has failed. The writer appends to a growing buffer and returns itself so calls
 * chain. Texts go through the encoding functions at one byte per UTF-16 unit.
 */
#include "platform/binary_io.h"

#include "platform/encoding.h"

#include <cstring>
#include <QtEndian>

const char* BinaryReader::take(qint64 count) {
    // Comparing count with the bytes left, instead of adding it to pos_, means a huge count cannot
    // overflow; a negative count fails too.
    if (!ok_ || count < 0 || count > bytes_.size() - pos_) {
        ok_ = false;
        return nullptr;
    }
    const char* p = bytes_.constData() + pos_;
    pos_ += count;
    return p;
}

std::optional<qint16> BinaryReader::i16() {
    const char* p = take(2);
    if (!p)
        return std::nullopt;
    return qFromLittleEndian<qint16>(p);
}

std::optional<quint16> BinaryReader::u16() {
    const char* p = take(2);
    if (!p)
        return std::nullopt;
    return qFromLittleEndian<quint16>(p);
}

std::optional<qint32> BinaryReader::i32() {
    const char* p = take(4);
    if (!p)
        return std::nullopt;
    return qFromLittleEndian<qint32>(p);
}

std::optional<quint32> BinaryReader::u32() {
    const char* p = take(4);
    if (!p)
        return std::nullopt;
    return qFromLittleEndian<quint32>(p);
}

std::optional<float> BinaryReader::f32() {
    const char* p = take(4);
    if (!p)
        return std::nullopt;
    const quint32 raw = qFromLittleEndian<quint32>(p);
    float f;
    // A bit copy through memcpy keeps the float's pattern without an aliasing cast.
    std::memcpy(&f, &raw, sizeof f);
    return f;
}

std::optional<QByteArray> BinaryReader::bytes(qint64 count) {
    const char* p = take(count);
    if (!p)
        return std::nullopt;
    return QByteArray(p, count);
}

std::optional<QString> BinaryReader::fixedText(qint64 count) {
    auto b = bytes(count);
    if (!b)
        return std::nullopt;
    return fromCp1252(*b);
}

std::optional<QString> BinaryReader::countedText() {
    auto len = i16();
    if (!len)
        return std::nullopt;
    // A negative length fails the reader like any other bad read.
    if (*len < 0) {
        ok_ = false;
        return std::nullopt;
    }
    return fixedText(*len);
}

bool BinaryReader::skip(qint64 count) {
    return take(count) != nullptr;
}

bool BinaryReader::seek(qint64 position) {
    // A position equal to the size is allowed and leaves the reader at the end; a failed reader
    // cannot seek back into use.
    if (!ok_ || position < 0 || position > bytes_.size()) {
        ok_ = false;
        return false;
    }
    pos_ = position;
    return true;
}

BinaryWriter& BinaryWriter::i16(qint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out_.append(b, 2);
    return *this;
}

BinaryWriter& BinaryWriter::u16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out_.append(b, 2);
    return *this;
}

BinaryWriter& BinaryWriter::i32(qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out_.append(b, 4);
    return *this;
}

BinaryWriter& BinaryWriter::u32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out_.append(b, 4);
    return *this;
}

BinaryWriter& BinaryWriter::f32(float v) {
    quint32 raw;
    std::memcpy(&raw, &v, sizeof raw);
    return u32(raw);
}

BinaryWriter& BinaryWriter::bytes(const QByteArray& b) {
    out_.append(b);
    return *this;
}

BinaryWriter& BinaryWriter::fixedText(const QString& text, int width) {
    // The cut comes after encoding, so the width counts bytes: "BGN" at width 5 becomes "BGN  ",
    // and at width 2 it becomes "BG".
    QByteArray b = toCp1252(text).left(width);
    while (b.size() < width)
        b.append(' ');
    out_.append(b);
    return *this;
}

BinaryWriter& BinaryWriter::countedText(const QString& text) {
    // 32767 is the largest length an i16 holds, so the cut keeps the length prefix from turning
    // negative.
    const QByteArray b = toCp1252(text).left(32767);
    i16(qint16(b.size()));
    out_.append(b);
    return *this;
}
