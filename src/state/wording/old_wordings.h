#pragma once

class AppFolder;
class Ui;

// Converts the wording files of the older version (data/P01.000 ... data/P99.000) into
// the current form (data/W01.000 ...), once, at the first start. Returns the number of
// files converted.
int OldWordings_Convert(const AppFolder& folder, Ui& ui);
