#pragma once

#include <cstddef>
#include <cstdint>
#include <QString>

// Writes the fuzz input to a file of the given name in a scratch application folder
// (created once per process, with its subfolders) and returns the folder's path.
QString fuzzScratchFolder();
QString writeFuzzFile(const QString& relativeName, const uint8_t* data, size_t size);
