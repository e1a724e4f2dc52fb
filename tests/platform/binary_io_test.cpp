/*
 * Checks BinaryWriter and BinaryReader on little-endian numbers, counted texts and fixed-width
 * texts, and that a reader fails for good once any read runs past the data.
 */
#include "platform/binary_io.h"

#include <gtest/gtest.h>

TEST(BinaryIo, RoundTripsLittleEndianFields) {
    BinaryWriter w;
    w.i32(581204)
        .i16(-2)
        .u16(65535)
        .f32(2.5f)
        .countedText(QStringLiteral("Zoë"))
        .fixedText(QStringLiteral("01"), 2);
    const QByteArray b = w.result();
    // Only the first four bytes are compared directly, which pins the byte order of the 32-bit
    // field.
    EXPECT_EQ(b.left(4), QByteArray::fromHex("54de0800"));
    BinaryReader r(b);
    EXPECT_EQ(r.i32(), 581204);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.u16(), 65535);
    EXPECT_EQ(r.f32(), 2.5f);
    EXPECT_EQ(r.countedText(), QStringLiteral("Zoë"));
    EXPECT_EQ(r.fixedText(2), QStringLiteral("01"));
    // remaining() at 0 shows each read consumed exactly the bytes its write produced.
    EXPECT_EQ(r.remaining(), 0);
    EXPECT_TRUE(r.ok());
}

TEST(BinaryIo, ReadingPastTheEndFailsAndStaysFailed) {
    struct Case {
        QByteArray bytes;
        bool asNumber; // read a 32-bit number, else a counted text
        const char* what;
    } cases[] = {
        {QByteArray::fromHex("0100"), true, "a 32-bit read from two bytes"},
        {QByteArray::fromHex("0500414243"), false, "a counted text longer than the file"},
        {QByteArray::fromHex("ffff41"), false, "a negative text length"},
        {QByteArray::fromHex("ff7f"), false, "a huge text length"},
    };
    // Each case's first read fails, after which ok() is false and even a 16-bit read is refused.
    for (const auto& c : cases) {
        BinaryReader r(c.bytes);
        const bool first = c.asNumber ? r.i32().has_value() : r.countedText().has_value();
        EXPECT_FALSE(first) << c.what;
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_FALSE(r.i16().has_value()) << c.what << ": a later read must fail too";
    }
}

TEST(BinaryIo, FixedTextIsPaddedOrCut) {
    BinaryWriter w;
    w.fixedText(QStringLiteral("AB"), 4).fixedText(QStringLiteral("ABCDEF"), 3);
    // AB gets two spaces to fill 4 and ABCDEF is cut to 3, so the two fields join as 7 bytes.
    EXPECT_EQ(w.result(), QByteArray("AB  ABC"));
}
