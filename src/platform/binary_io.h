#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// Little-endian readers and writers of the binary installation files. The reader is
// bounds-checked: any read past the end fails, and after the first failure every
// read fails (ok() tells), so a truncated or foreign file can never be over-read.
class BinaryReader {
public:
    explicit BinaryReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    std::optional<qint16> i16();
    std::optional<quint16> u16();
    std::optional<qint32> i32();
    std::optional<quint32> u32();
    std::optional<float> f32();
    std::optional<QByteArray> bytes(qint64 count);
    // Fixed-width text (codes such as "01" or "BGN"), Windows-1252.
    std::optional<QString> fixedText(qint64 count);
    // A 16-bit length followed by that many Windows-1252 characters.
    std::optional<QString> countedText();
    bool skip(qint64 count);
    bool seek(qint64 position);

    bool ok() const { return ok_; }
    qint64 position() const { return pos_; }
    qint64 size() const { return bytes_.size(); }
    qint64 remaining() const { return bytes_.size() - pos_; }

private:
    const char* take(qint64 count);
    QByteArray bytes_;
    qint64 pos_ = 0;
    bool ok_ = true;
};

class BinaryWriter {
public:
    BinaryWriter& i16(qint16 v);
    BinaryWriter& u16(quint16 v);
    BinaryWriter& i32(qint32 v);
    BinaryWriter& u32(quint32 v);
    BinaryWriter& f32(float v);
    BinaryWriter& bytes(const QByteArray& b);
    // Pads with blanks or cuts to exactly the width.
    BinaryWriter& fixedText(const QString& text, int width);
    // Texts longer than 32767 characters are cut; the format has no room for them.
    BinaryWriter& countedText(const QString& text);
    const QByteArray& result() const { return out_; }
    qint64 size() const { return out_.size(); }

private:
    QByteArray out_;
};
