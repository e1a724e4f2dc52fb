#pragma once

#include "paper/paper_design.h"

#include <QByteArray>
#include <QString>

class BinaryReader;

// Which layout slots carry the artwork block.
enum class ArtworkBlocks {
    ByCode, // the catalogue: records coded "PYO" or "CUS" have it, "VEN" records do not
    Always, // a custom paper file: every slot that is not empty has it
};

inline constexpr const char* kVendorCode = "VEN";
inline constexpr const char* kPrintableCode = "PYO";
inline constexpr const char* kCustomCode = "CUS";

// Reads one design record (slots 1..6) from the reader's position into design, as far
// as it goes; the generic layouts 7 and 8 are left alone. Slots of a record without
// artwork blocks get artwork "NO". False with a message that names the byte position
// (1-based) when the record ends early or holds a value no paper can have.
bool readDesignRecord(BinaryReader& reader, ArtworkBlocks artwork, PaperDesign& design,
                      QString* error);

// The record as readDesignRecord reads it back: byte for byte what it was read from.
QByteArray writeDesignRecord(const PaperDesign& design, ArtworkBlocks artwork);

bool hasArtworkBlock(const QString& sourceCode, ArtworkBlocks artwork);
