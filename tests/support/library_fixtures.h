#pragma once

#include "wording/wording_library.h"

#include <QStringList>
#include <QVector>

struct TestApp;

LibraryEntry libraryEntry(const char* title, QStringList lines);
// Installs the sections as the wording, add-in and footnote libraries of the folder.
void writeLibraries(const TestApp& app, const QVector<LibrarySection>& sections);
