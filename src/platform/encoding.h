#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit text of the binary installation files and of files
// written by the Windows program.
QString fromCp1252(const QByteArray& bytes);
// Characters outside Windows-1252 become '?'.
QByteArray toCp1252(const QString& text);
bool isCp1252Encodable(const QString& text);

// Text file bytes: UTF-8 when they are valid UTF-8 (a byte-order mark is dropped),
// Windows-1252 otherwise.
QString decodeTextFile(const QByteArray& bytes);
