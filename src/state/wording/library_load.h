#pragma once

#include "wording/wording_library.h"

#include <QString>

class Ui;

// Reads the library file and reports the outcome as the program does: a wrong product
// number or a type without a section ends the application (Ui::terminate, terminated
// set); any other trouble is shown and the entries read so far are kept.
LibraryLoad loadLibrary(LibraryKind kind, const QString& path, const QString& typeCode, int item,
                        Ui& ui);
