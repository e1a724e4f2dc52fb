#pragma once

#include "platform/single_instance.h"

#include <array>
#include <memory>
#include <QWidget>

class ChildWindow;
class DataModule;
class HelpWindow;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class TourDriver;

// The main screen "master": the hub from which every other screen opens.
class MasterScreen : public QWidget {
    Q_OBJECT
public:
    MasterScreen(DataModule& dm, HelpWindow& help, QWidget* parent = nullptr);
    ~MasterScreen() override;

    // The load: single-instance guard, configuration, current event; places the window.
    // False when the application ended during it (a second instance, a broken
    // installation).
    bool load();

    // Applies the buttons' state computed by core.
    void applyButtons();
    // The position in twips that the configuration stores.
    QPoint positionTwips() const;

    // Opens the backup screen (modal, without blocking the caller).
    void openBackup();
    // Starts the guided tour (nothing while it runs).
    void startTour();
    TourDriver* tour() const { return tour_; }

    enum class Command { Event, Ensemble };
    // The button handlers; screens that later issues add are opened from here.
    void mainButtonPressed(int index);
    void printButtonPressed(int index);
    void ensembleButtonPressed(int item);
    void commandPressed(Command command);
    // The guest list manager on guest n (from 1), returning to the given screen: the
    // print screens' "Go to guest".
    void openGuestList(QWidget* returnTo, int guest);
    // Opens the seating plan over returnTo (this screen when null) and gives it.
    ChildWindow* openSeating(QWidget* returnTo);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QGroupBox* buildEventFrame();
    QGroupBox* buildPrintFrame();
    QGroupBox* buildEnsembleFrame();
    QGridLayout* buildCommands();
    void activated();
    QPushButton* mainButton(const QString& name, const QString& caption, const QString& tip);

    DataModule& dm_;
    HelpWindow& help_;
    SingleInstance instance_;
    bool refused_ = false; // a second instance: ends without touching anything
    bool firstActivation_ = true;
    bool loaded_ = false;

    QGroupBox* frameEvent_ = nullptr;
    QGroupBox* framePrint_ = nullptr;
    QGroupBox* frameEnsemble_ = nullptr;
    std::array<QPushButton*, 5> btnMain_{};
    std::array<QPushButton*, 6> btnPrint_{};
    std::array<QPushButton*, 11> btnDoit_{};
    QPushButton* btnEvent_ = nullptr;
    QLabel* lblEvent_ = nullptr;
    QPushButton* btnEnsemble_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* btnBackup_ = nullptr;
    QPushButton* btnExit_ = nullptr;
    TourDriver* tour_ = nullptr;
};
