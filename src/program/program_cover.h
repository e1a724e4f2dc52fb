#pragma once

#include "platform/diagnostics.h"
#include "program/program.h"
#include "program/program_layout.h"
#include "wording/tags.h"

// The cover's lines from its settings and the event data: the title's three lines, then
// the couple's names, the date and time and the location as chosen, with the event's
// values in place of the tags.
CoverText composeCover(const Program& program, const TagSources& sources, Diagnostics& diagnostics);
