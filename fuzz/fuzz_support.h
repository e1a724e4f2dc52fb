#pragma once

#include <cstddef>
#include <cstdint>
#include <QString>

class DataModule;

// Writes the fuzz input to a file of the given name in a scratch application folder
// (created once per process, with its subfolders) and returns the folder's path.
QString fuzzScratchFolder();
QString writeFuzzFile(const QString& relativeName, const uint8_t* data, size_t size);
// Sets the data module on the scratch folder's first event, empties its data folder (kept
// damaged copies would pile up over millions of runs) and writes the input as the event's
// file of the given letter ("G" the guest list, "Y" the reply codes).
void writeFuzzEventFile(DataModule& dm, const QString& letter, const uint8_t* data, size_t size);
