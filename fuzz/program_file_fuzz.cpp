// The program file, its hand-over to printing and the compiled examples on arbitrary
// bytes: each reader must read them or report damage without crashing or hanging, and
// what it reads must be written back in a form that reads back the same.
#include "fuzz_support.h"
#include "platform/encoding.h"
#include "program/program_examples.h"
#include "program/program_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        decodeTextFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ProgramReadResult read = parseProgram(text);
    if (read.program.page(1).headings.size() > std::size_t(kProgramMaxHeadings))
        std::abort();
    if (!read.damaged) {
        const QString once = serializeProgram(read.program);
        const ProgramReadResult again = parseProgram(once);
        if (again.damaged || serializeProgram(again.program) != once)
            std::abort();
    }
    if (const auto pages = parseHandover(text)) {
        const QString once = serializeHandover(*pages);
        const auto again = parseHandover(once);
        if (!again || serializeHandover(*again) != once)
            std::abort();
    }
    Diagnostics diagnostics;
    parseExamples(text, diagnostics);
    return 0;
}
