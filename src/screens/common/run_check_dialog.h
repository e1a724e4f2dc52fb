#pragma once

#include "lists/envelope_drawing.h"
#include "lists/label_templates.h"
#include "state/lists/run_check_procedures.h"

#include <functional>
#include <QDialog>
#include <QWidget>

class DataModule;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class Ui;

// Opens the guest list manager on a guest (number from 1); the screen that knows the
// guest list manager supplies it.
using GoToGuest = std::function<void(int guest)>;

// The piece of a run set in the tightest room, drawn by the run's own drawing routine.
class RunPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit RunPreviewWidget(QWidget* parent = nullptr);
    void setPreview(RunPreview preview);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RunPreview preview_;
};

// The problems a check found, grouped by kind with their counts, each naming its guest;
// "Go to guest", the tightest piece's picture, and "Print anyway" / "Cancel" before a
// run, or "Close" when the check was asked for.
class RunCheckDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { BeforePrint, OnRequest };
    enum class Outcome { Cancel, PrintAnyway, GoToGuest };

    RunCheckDialog(const RunCheckView& view, Mode mode, QWidget* parent);

    Outcome outcome() const { return outcome_; }
    int chosenGuest() const { return chosenGuest_; }
    QTreeWidget* problemList() const { return list_; }

private:
    QVBoxLayout* buildProblemColumn(const RunCheck& check);
    void fillProblemList(const RunCheck& check);
    QVBoxLayout* buildPreviewColumn(const RunPreview& shown);
    QHBoxLayout* buildButtons(Mode mode);
    void connectProblemList();
    int selectedGuest() const;
    void goToGuest();

    QTreeWidget* list_ = nullptr;
    QLabel* detail_ = nullptr;
    QPushButton* goTo_ = nullptr;
    Outcome outcome_ = Outcome::Cancel;
    int chosenGuest_ = 0;
};

// Before a personalised run starts: true when it may start. A clean check returns true
// at once without a word; otherwise the problem list asks. "Go to guest" cancels the run
// and calls goToGuest (when given) after the list has closed.
bool confirmRun(QWidget* parent, const RunCheckView& view, const GoToGuest& goToGuest);

// The check asked for from a print screen: the problem list, or a message through the Ui
// that nothing was found.
void showRunCheck(QWidget* parent, Ui& ui, const RunCheckView& view, const GoToGuest& goToGuest);

// What the list print screen calls before it prints envelopes or addressee labels for
// the selected guests (numbers from 1): true when the run may start.
bool EnvelopeRun_Confirm(DataModule& dm, QWidget* parent, int printItem, EnvelopeLayout layout,
                         const std::vector<int>& guests, const GoToGuest& goToGuest);
bool LabelRun_Confirm(DataModule& dm, QWidget* parent, const LabelTemplate& sheet,
                      const std::vector<int>& guests, const GoToGuest& goToGuest);
