/*
 * Builds library entries and writes the same sections as three libraries, one per LibraryKind,
 * into files under one stem through TestApp::write.
 */
#include "library_fixtures.h"

#include "test_support.h"

LibraryEntry libraryEntry(const char* title, QStringList lines) {
    // The title is read as Latin-1.
    return {QString::fromLatin1(title), std::move(lines)};
}

void writeLibraries(const TestApp& app, const QVector<LibrarySection>& sections) {
    app.write(QStringLiteral("581204.ew"), writeLibrary(LibraryKind::Wordings, sections));
    app.write(QStringLiteral("581204.ea"), writeLibrary(LibraryKind::AddIns, sections));
    app.write(QStringLiteral("581204.ef"), writeLibrary(LibraryKind::Footnotes, sections));
}
