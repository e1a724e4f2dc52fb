#pragma once

#include "state/replies/reply_import.h"

#include <QDialog>

class DataModule;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QPlainTextEdit;

// "Read Replies": the replies read from saved mail beside each guest's answer now, the
// messages that could not be used and why, and the codes that match no guest. Nothing
// changes until Apply; answers changed by hand since are applied only when the user ticks
// the box that says so; Undo puts the list back as it was.
class ReplyReviewDialog : public QDialog {
    Q_OBJECT
public:
    ReplyReviewDialog(DataModule& dm, RepliesRead read, const QString& source, QWidget* parent);

    const ReplyReview& review() const { return read_.review; }
    // Applies the review; false (after telling the user) when nothing could be saved.
    bool apply();
    bool undo();
    bool changedList() const { return changed_; }

private:
    QTableWidget* makeRepliesTable();
    QPlainTextEdit* makeUnusedList();
    void showSummary(const QString& after);

    DataModule& dm_;
    RepliesRead read_;
    ReplyUndo undo_;
    bool changed_ = false;
    QLabel* summary_ = nullptr;
    QCheckBox* ckOverwrite_ = nullptr;
    QPushButton* btnApply_ = nullptr;
    QPushButton* btnUndo_ = nullptr;
};
