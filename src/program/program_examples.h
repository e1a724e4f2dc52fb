#pragma once

#include "platform/diagnostics.h"
#include "program/program.h"

#include <QString>
#include <QStringList>
#include <vector>

// A ready-made program a new one can start from: an order of service, a party page.
struct ProgramExample {
    QString name;          // as the editor offers it
    QStringList typeCodes; // the event types it suits ("01")
    Program program;

    bool operator==(const ProgramExample&) const = default;
};

inline constexpr const char* kProgramExamplesFileName = "581204.epx";

// The readable source of an example, as a stationer writes it:
//   Example: <name>           For: <type codes>
//   Cover: <shown title>      Names: none|First|First Middle|First Middle Last
//   Date: none|Formal|Informal                Location: yes|no
//   Page: 1|2   Title: <text>   Layout: Auto Center, Autospace Headings, ...
//   Head: <text>   Sub: <text>   and indented lines: the items of the head above.
// Lines starting with # are comments. A mistake throws its message with the line.
ProgramExample parseExampleSource(const QString& text);

// The compiled file of all examples, and its reader (damaged entries are skipped and
// noted).
QString serializeExamples(const std::vector<ProgramExample>& examples);
std::vector<ProgramExample> parseExamples(const QString& text, Diagnostics& diagnostics);

// The examples for an event type, in file order.
std::vector<ProgramExample> examplesFor(const std::vector<ProgramExample>& all,
                                        const QString& typeCode);
