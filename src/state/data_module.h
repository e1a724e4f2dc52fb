#pragma once

#include "event/event_record.h"
#include "event/event_type.h"
#include "guests/guest_list.h"
#include "paper/ensemble_config.h"
#include "paper/paper_design.h"
#include "platform/app_folder.h"
#include "print/print_state.h"
#include "shell/config.h"
#include "shell/shell_state.h"
#include "state/wording_state.h"
#include "typeset/image_container.h"

#include <functional>

class Ui;
class Clock;
class Printer;

// The process-wide state and the services in use. Created in main() (tests create
// their own) and handed to every screen; there is no global instance.
class DataModule {
public:
    DataModule(Ui& ui, Clock& clock, AppFolder folder, Printer* printer = nullptr)
        : ui(ui), clock(clock), printer(printer), folder(std::move(folder)) {}

    Ui& ui;
    Clock& clock;
    Printer* printer;
    AppFolder folder;

    Config config;
    ShellState shell;
    EventType eventType;
    EventRecord event;
    GuestList guests;
    PaperDesign paper;
    EnsembleConfig ensemble;
    CatalogueHeader catalogue;
    ImageContainer images;
    WordingState wording;
    PrinterState print;

    // The main screen listens here: called whenever its buttons' state changed.
    std::function<void()> mainButtonsChanged;

    QString typeCode() const;
    QString eventSuffix() const;
    QString fileKey() const;
    // data/ + letter + file key.
    QString eventFile(const QString& letter) const;
};
