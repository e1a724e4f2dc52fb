#pragma once

#include "shell/config.h"

class AppFolder;

enum class ConfigReadResult { Read, Missing, Damaged };
class Ui;

// Reads the configuration; a missing or damaged file leaves the defaults of a new
// file in place (which makes a first start). A damaged file is kept beside itself
// and the user is told.
ConfigReadResult Config_Get(Config& config, const AppFolder& folder, Ui& ui);

bool Config_Put(const Config& config, const AppFolder& folder, QString* reason = nullptr);

// The same, telling the user when the file cannot be written: unsaved settings make
// every later start forget the current event and the backup reminder.
bool Config_Put(const Config& config, const AppFolder& folder, Ui& ui);
