#pragma once

#include "program/program.h"
#include "program/program_layout.h"

#include <array>
#include <optional>
#include <QString>
#include <vector>

// The program data file: plain text, one value group or one text per line. Numbers are
// written single-spaced and read with any blanks (or commas) between them.
QString serializeProgram(const Program& program);

struct ProgramReadResult {
    // The fields read before any damage; the rest keep their defaults. Each page's
    // spacing factor starts at 1 again.
    Program program;
    bool damaged = false;
    QString problem; // what is wrong, for the message
    int line = 0;    // where (from 1)
};
ProgramReadResult parseProgram(const QString& text);

// The hand-over to printing: the recorded lines of the cover and the two inside pages.
using ProgramPages = std::array<std::vector<ProgramLine>, kProgramPageCount>;
QString serializeHandover(const ProgramPages& pages);
// Nothing when the file is damaged (the reason in error).
std::optional<ProgramPages> parseHandover(const QString& text, QString* error = nullptr);
