#pragma once

#include <optional>
#include <QString>

// The help document's name in the application folder.
inline constexpr const char* kHelpFileName = "581204.html";

// Looks for the help file in the application folder, then in every folder of the
// PATH (entries separated by this platform's separator); the full path when found.
std::optional<QString> HelpFile_Find(const QString& appFolder, const QString& pathVariable,
                                     const QString& helpFileName);

// Help context numbers, one per screen; the help document has an anchor "ctxN" for each.
namespace HelpContext {
inline constexpr int Contents = 0;
inline constexpr int MainScreen = 10;
inline constexpr int Names = 20;
inline constexpr int DateTime = 30;
inline constexpr int Locations = 40;
inline constexpr int Addresses = 50;
inline constexpr int EventSelector = 60;
inline constexpr int Wording = 70;
inline constexpr int PaperSelector = 80;
inline constexpr int CustomPaper = 90;
inline constexpr int Samples = 100;
inline constexpr int PrintPaper = 110;
inline constexpr int Preview = 120;
inline constexpr int GuestList = 130;
inline constexpr int ListPrint = 140;
inline constexpr int Program = 150;
inline constexpr int ProgramPrint = 160;
inline constexpr int Backup = 170;
inline constexpr int Tour = 180;
} // namespace HelpContext
