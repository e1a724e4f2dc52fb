#pragma once

#include "guests/guest_editor.h"
#include "screens/common/child_window.h"
#include "state/usage_log.h"

#include <array>
#include <functional>

class DataModule;
class GuestImportDialog;
class ReplyReviewDialog;
class IndividualNamesWidget;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The guest list manager "guest_list": the current event's guest (or mailing) list,
// one guest at a time, edited in the shared list in place and sorted and saved when
// the screen closes. The rules are the GuestEditor's; the screen maps its controls to
// the editor and shows the editor's state.
class GuestListScreen : public ChildWindow {
    Q_OBJECT
public:
    GuestListScreen(DataModule& dm, QWidget* opener);
    ~GuestListScreen() override;

    // The steps the buttons share.
    void GuestRecord_Store();
    void GuestRecord_Show();
    void Status_Counts();
    void Totals_Show();

    using Move = GuestEditor::Move;
    void add();
    void move(Move where);
    void goTo();
    void deleteGuest();
    void sort();
    // Import from and export to a CSV file chosen by the user.
    void importGuests();
    void exportGuests();
    // Asks for the file to import (save false) or to export to (save true); empty when
    // the user cancels. The screen asks a file dialog unless a test gives its own.
    using FileChooser = std::function<QString(bool save)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // Shows the import dialog; true when it imported. Tests drive the dialog instead.
    using ImportDialogRunner = std::function<bool(GuestImportDialog&)>;
    void setImportDialogRunner(ImportDialogRunner run) { openImportDialog_ = std::move(run); }
    // Reads the replies saved from the mail program and shows their review.
    void readReplies();
    // Asks for the mailbox file or a saved message (whose folder is read); empty when the
    // user cancels. Tests give their own.
    using MailChooser = std::function<QString()>;
    void setMailChooser(MailChooser chooser) { chooseMail_ = std::move(chooser); }
    using ReplyDialogRunner = std::function<void(ReplyReviewDialog&)>;
    void setReplyDialogRunner(ReplyDialogRunner run) { openReplyDialog_ = std::move(run); }
    // Shows guest n (from 1) of the list, as "Go to guest" of a print check asks.
    void showGuest(int n);
    // Opens the seating plan over this screen and gives the screen it opened; the
    // Seating Plan button shows once an opener is given (the main screen gives it).
    using SeatingOpener = std::function<ChildWindow*(QWidget* returnTo)>;
    void setSeatingOpener(SeatingOpener open);

protected:
    bool aboutToClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString chooseFile(bool save);
    void buildControls();
    void buildNamePanel(QVBoxLayout* column);
    void buildInnerEnvelopePanel(QVBoxLayout* column);
    void buildIndividualNames(QVBoxLayout* column);
    void buildStatusPanel(QVBoxLayout* column);
    void buildFriendOfPanel(QVBoxLayout* column);
    void buildWeddingPartyRow(QVBoxLayout* column);
    void buildReplyPanel(QVBoxLayout* column);
    void buildAfterPanel(QVBoxLayout* column);
    void buildTotalsPanel(QHBoxLayout* row);
    void buildCommands(QHBoxLayout* row);
    void connectMarks();
    void connectCommands();
    QLineEdit* makeEdit(int index, QWidget* parent);

    void adaptToEventType();
    void load();
    GuestForm readForm() const;
    void fillForm(const GuestForm& form);
    void showTexts(const GuestForm& form);
    void showNavigation();
    bool nameChecksPass();
    void attendingChanged(int box);
    void statusClicked(int index);
    void friendOfClicked();
    void resetForOnlyGuest();

    DataModule& dm_;
    GuestEditor editor_;
    UsageLogVisit visit_;
    bool loading_ = false;            // the screen is being filled from a record
    bool quoteTypedShown_ = false;    // since the screen opened
    bool quoteReplacedShown_ = false; // likewise
    int selectedStatus_ = 0;
    int selectedFriendOf_ = 0;

    std::array<QLineEdit*, 11> tbInvite_{};
    std::array<QRadioButton*, 4> optInvite_{};
    std::array<QCheckBox*, 2> ckFriendOf_{};
    std::array<QLabel*, 7> lbStatus_{};
    std::array<QLabel*, 2> lbFriendOf_{};
    QCheckBox* ckMbr_ = nullptr;
    QCheckBox* ckRespRcvd_ = nullptr;
    QCheckBox* ckGift_ = nullptr;
    QCheckBox* ckThank_ = nullptr;
    QGroupBox* pRecord_ = nullptr;
    QGroupBox* frmName_ = nullptr;
    QGroupBox* frmFriendOf_ = nullptr;
    QGroupBox* panelAfter_ = nullptr;
    QGroupBox* fTotals_ = nullptr;
    QLabel* lToteWed_ = nullptr;
    QLabel* lToteRec_ = nullptr;
    QLabel* lSubtoteEvent_ = nullptr;
    QLabel* lSubtoteRec_ = nullptr;
    IndividualNamesWidget* indvNames_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
    std::array<QPushButton*, 5> btnRec_{};
    QPushButton* btnSort_ = nullptr;
    QPushButton* btnReturn_ = nullptr;
    QPushButton* btnImport_ = nullptr;
    QPushButton* btnExport_ = nullptr;
    QPushButton* btnReadReplies_ = nullptr;
    QPushButton* btnSeating_ = nullptr;
    SeatingOpener openSeating_;
    FileChooser chooseFile_;
    ImportDialogRunner openImportDialog_;
    MailChooser chooseMail_;
    ReplyDialogRunner openReplyDialog_;
};
