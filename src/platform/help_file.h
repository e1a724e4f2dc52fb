#pragma once

#include <optional>
#include <QString>

// The help document's name in the application folder.
inline constexpr const char* kHelpFileName = "581204.html";

// Looks for the help file in the application folder, then in every folder of the
// PATH (entries separated by this platform's separator); the full path when found.
std::optional<QString> HelpFile_Find(const QString& appFolder, const QString& pathVariable,
                                     const QString& helpFileName);

// The help topics the program opens, one line each: its name, its context number (the
// help document has an anchor "ctxN" for it) and its title. This one table gives the
// constants the screens use and the list the data builder checks the document against, so
// a topic the program can open cannot be missing from the document.
#define ORVELLA_HELP_TOPICS(X)                                                                     \
    X(Contents, 0, "Contents")                                                                     \
    X(MainScreen, 10, "The main screen")                                                           \
    X(Names, 20, "Names")                                                                          \
    X(DateTime, 30, "Date and time")                                                               \
    X(Locations, 40, "Locations")                                                                  \
    X(Addresses, 50, "Addresses")                                                                  \
    X(EventSelector, 60, "Event selector")                                                         \
    X(Wording, 70, "Choosing a wording")                                                           \
    X(WordingEdit, 72, "Editing a wording")                                                        \
    X(PaperSelector, 80, "Paper stock selector")                                                   \
    X(CustomPaper, 90, "Custom paper")                                                             \
    X(Samples, 100, "Paper samples")                                                               \
    X(PrintPaper, 110, "Printing your papers")                                                     \
    X(PrintingAdvice, 112, "Print dialogs, paper and feed")                                        \
    X(Calibration, 114, "Printer calibration")                                                     \
    X(RunCheck, 116, "Checking a run before printing")                                             \
    X(Preview, 120, "Print preview")                                                               \
    X(GuestList, 130, "Guest list")                                                                \
    X(GuestImport, 132, "Importing guests")                                                        \
    X(ReadReplies, 134, "Replies by e-mail")                                                       \
    X(Seating, 136, "Seating plan")                                                                \
    X(ListPrint, 140, "Lists and reports")                                                         \
    X(EnvelopesLabels, 142, "Envelopes and labels")                                                \
    X(EnvelopeFeed, 144, "Feeding envelopes")                                                      \
    X(Program, 150, "Event program")                                                               \
    X(ProgramLayout, 152, "Laying out a program page")                                             \
    X(ProgramPapers, 154, "Program papers")                                                        \
    X(ProgramPrint, 160, "Printing the program")                                                   \
    X(Backup, 170, "Backup and restore")                                                           \
    X(Tour, 180, "The tour guide")

namespace HelpContext {
#define ORVELLA_HELP_CONSTANT(name, number, title) inline constexpr int name = number;
ORVELLA_HELP_TOPICS(ORVELLA_HELP_CONSTANT)
#undef ORVELLA_HELP_CONSTANT

struct Topic {
    int number;
    const char* title;
};
#define ORVELLA_HELP_ENTRY(name, number, title) Topic{number, title},
inline constexpr Topic kTopics[] = {ORVELLA_HELP_TOPICS(ORVELLA_HELP_ENTRY)};
#undef ORVELLA_HELP_ENTRY

// Whether the program knows this context number (every one it opens is in kTopics).
constexpr bool isKnown(int number) {
    for (const Topic& t : kTopics)
        if (t.number == number)
            return true;
    return false;
}
} // namespace HelpContext
