#pragma once

#include <QtGlobal>

// The placeable Windows metafile as our writer produces it and our player reads it:
// a 22-byte placeable header, the 18-byte metafile header, then records of
// (size in 16-bit words, function, parameters), all little-endian.
namespace wmf {

inline constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
inline constexpr int kPlaceableHeaderBytes = 22;
inline constexpr int kMetaHeaderBytes = 18;
inline constexpr int kRecordHeaderWords = 3;

// The record functions we write and play.
enum Function : quint16 {
    Eof = 0x0000,
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetPolyFillMode = 0x0106,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
};

enum PenStyle : quint16 {
    PsSolid = 0,
    PsDash = 1,
    PsDot = 2,
    PsDashDot = 3,
    PsDashDotDot = 4,
    PsNull = 5,
};

enum BrushStyle : quint16 { BsSolid = 0, BsNull = 1, BsHatched = 2 };
enum PolyFillMode : quint16 { Alternate = 1, Winding = 2 };
enum BkMode : quint16 { Transparent = 1, Opaque = 2 };
enum MapMode : quint16 { MmText = 1, MmIsotropic = 7, MmAnisotropic = 8 };

// Limits that keep a hostile file from costing unbounded memory or time.
inline constexpr int kMaxObjects = 1024;
inline constexpr int kMaxSavedStates = 64;
inline constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;

} // namespace wmf
