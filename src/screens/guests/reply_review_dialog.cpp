/*
 * Shows the outcome of reading mailed replies for review: a summary line, a table of replies
 * matched to guests, a list of messages that could not be used, and a checkbox for replies whose
 * guests were changed by hand. All of these are built once from the RepliesRead given to the
 * constructor. Apply passes that review to Replies_Apply and keeps the undo data it returns; Undo
 * hands that data to Replies_Undo. After either call succeeds, the buttons and checkbox are
 * toggled so the two steps alternate. Close only accepts the dialog.
 */
#include "screens/guests/reply_review_dialog.h"

#include "platform/help_file.h"
#include "platform/ui.h"
#include "screens/common/help_window.h"
#include "state/data_module.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Gives the text of the "What happens" column. A superseded reply shows its note here, which is
// why replyWords leaves that note out.
QString actionWords(const ReviewItem& item) {
    switch (item.action) {
    case ReviewAction::Apply:
        return QStringLiteral("will be applied");
    case ReviewAction::AskFirst:
        return QStringLiteral("changed by hand since: kept unless ticked below");
    case ReviewAction::Superseded:
        return QStringLiteral("not used: ") + item.note;
    case ReviewAction::AlreadyApplied:
        return QStringLiteral("applied before");
    }
    return {};
}

// Example: an accepting reply with 2 attending and meal "fish" gives "accepts, 2 attending; meal:
// fish".
QString replyWords(const ReviewItem& item) {
    QString s = item.reply.answer == ReplyAnswer::Declines
                    ? QStringLiteral("declines")
                    : QStringLiteral("accepts, %1 attending").arg(item.attending);
    if (!item.reply.meal.isEmpty())
        s += QStringLiteral("; meal: ") + item.reply.meal;
    if (!item.note.isEmpty() && item.action != ReviewAction::Superseded)
        s += QStringLiteral(" (") + item.note + QLatin1Char(')');
    return s;
}
} // namespace

ReplyReviewDialog::ReplyReviewDialog(DataModule& dm, RepliesRead read, const QString& source,
                                     QWidget* parent)
    : QDialog(parent), dm_(dm), read_(std::move(read)) {
    setObjectName(QStringLiteral("reply_review"));
    setWindowTitle(QStringLiteral("Read Replies - ") + QDir::toNativeSeparators(source));
    HelpWindow::setHelpContext(this, HelpContext::ReadReplies);
    auto* root = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lbl_summary"));
    summary_->setWordWrap(true);
    root->addWidget(summary_);
    auto* repliesLabel = new QLabel(QStringLiteral("&Replies matched to guests:"), this);
    QTableWidget* table = makeRepliesTable();
    // The buddies let the &R and &U mnemonics move focus to the table and to the unused list.
    repliesLabel->setBuddy(table);
    root->addWidget(repliesLabel);
    root->addWidget(table, 3);
    auto* unusedLabel = new QLabel(
        QStringLiteral("Messages that could not be &used, and codes of no guest:"), this);
    QPlainTextEdit* unused = makeUnusedList();
    unusedLabel->setBuddy(unused);
    root->addWidget(unusedLabel);
    root->addWidget(unused, 1);

    // The number of AskFirst replies sets both the checkbox text and whether the checkbox shows;
    // when there are none, it stays hidden.
    const int handChanged = read_.review.count(ReviewAction::AskFirst);
    ckOverwrite_ = new QCheckBox(
        QStringLiteral("Also apply the %1 replies of guests whose answer was changed by hand "
                       "since")
            .arg(handChanged),
        this);
    ckOverwrite_->setObjectName(QStringLiteral("ck_overwrite"));
    ckOverwrite_->setVisible(handChanged > 0);
    root->addWidget(ckOverwrite_);

    auto* buttons = new QHBoxLayout;
    btnApply_ = new QPushButton(QStringLiteral("&Apply"), this);
    btnApply_->setObjectName(QStringLiteral("btn_apply"));
    // Apply is on when some replies apply directly or some could apply once the box is ticked. For
    // example, 0 Apply and 2 AskFirst replies still enable it.
    btnApply_->setEnabled(read_.review.count(ReviewAction::Apply) + handChanged > 0);
    btnUndo_ = new QPushButton(QStringLiteral("&Undo"), this);
    btnUndo_->setObjectName(QStringLiteral("btn_undo"));
    // Undo has nothing to work on until apply succeeds.
    btnUndo_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btn_close"));
    buttons->addStretch(1);
    buttons->addWidget(btnApply_);
    buttons->addWidget(btnUndo_);
    buttons->addWidget(close);
    root->addLayout(buttons);
    connect(btnApply_, &QPushButton::clicked, this, &ReplyReviewDialog::apply);
    connect(btnUndo_, &QPushButton::clicked, this, &ReplyReviewDialog::undo);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    showSummary({});
    resize(900, 560);
}

QTableWidget* ReplyReviewDialog::makeRepliesTable() {
    const auto& matched = read_.review.matched;
    // The table has one row per matched reply and five read-only columns; the Message cell is
    // built from where the reply was found, its sender and its local date.
    auto* table = new QTableWidget(int(matched.size()), 5, this);
    table->setObjectName(QStringLiteral("tbl_replies"));
    table->setHorizontalHeaderLabels({QStringLiteral("Guest"), QStringLiteral("Reply"),
                                      QStringLiteral("Answer now"), QStringLiteral("What happens"),
                                      QStringLiteral("Message")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    for (int row = 0; row < int(matched.size()); ++row) {
        const ReviewItem& item = matched[std::size_t(row)];
        QString message = item.reply.where;
        if (!item.reply.from.isEmpty())
            message += QStringLiteral(" from ") + item.reply.from;
        if (item.reply.date.isValid())
            message += QStringLiteral(", ") +
                       item.reply.date.toLocalTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"));
        const QStringList cells{item.guestName + QStringLiteral(" (") + item.reply.code +
                                    QLatin1Char(')'),
                                replyWords(item), item.current, actionWords(item), message};
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    // Column widths are fitted to their contents first, then the Message column takes the width
    // that is left.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QPlainTextEdit* ReplyReviewDialog::makeUnusedList() {
    auto* list = new QPlainTextEdit(this);
    list->setObjectName(QStringLiteral("txt_unused"));
    list->setReadOnly(true);
    QStringList lines;
    // Unreadable messages are listed first, then codes that match no guest, each as "where from
    // sender: problem". The " from" part is dropped when no sender is known.
    for (const std::vector<ReadReply>* group : {&read_.review.unreadable, &read_.review.unknown})
        for (const ReadReply& r : *group)
            lines << QStringLiteral("%1%2: %3")
                         .arg(r.where,
                              r.from.isEmpty() ? QString() : QStringLiteral(" from ") + r.from,
                              r.problem);
    list->setPlainText(lines.isEmpty() ? QStringLiteral("(none)") : lines.join(u'\n'));
    return list;
}

void ReplyReviewDialog::showSummary(const QString& after) {
    // Only the first line of reviewReport is used; value(0) yields an empty string rather than
    // failing when the report has no lines.
    QString text = QStringLiteral("%1 messages read. ").arg(read_.messages) +
                   reviewReport(read_.review).value(0) + QLatin1Char('.');
    if (!after.isEmpty())
        text += QStringLiteral("\n") + after;
    summary_->setText(text);
}

bool ReplyReviewDialog::apply() {
    int changed = 0;
    QString why;
    // On failure the reason is shown and no button changes state, so the user can try again.
    if (!Replies_Apply(dm_, read_.review, ckOverwrite_->isChecked(), &changed, &undo_, &why)) {
        dm_.ui.message(why, QStringLiteral("READ REPLIES"), MsgIcon::Exclamation);
        return false;
    }
    changed_ = changed > 0;
    btnApply_->setEnabled(false);
    ckOverwrite_->setEnabled(false);
    // Undo is enabled only when at least one guest's answer changed. When Replies_Apply reports 0
    // changes, Apply stays off and there is nothing to undo.
    btnUndo_->setEnabled(changed_);
    showSummary(QStringLiteral("The answers of %1 guests were set. Undo puts the list back as "
                               "it was.")
                    .arg(changed));
    return true;
}

bool ReplyReviewDialog::undo() {
    QString why;
    if (!Replies_Undo(dm_, undo_, &why)) {
        dm_.ui.message(why, QStringLiteral("READ REPLIES"), MsgIcon::Exclamation);
        return false;
    }
    // The spent undo data is cleared and Undo switched off. Apply and the checkbox come back so
    // the same review can be applied again.
    undo_ = {};
    btnUndo_->setEnabled(false);
    btnApply_->setEnabled(true);
    ckOverwrite_->setEnabled(true);
    showSummary(QStringLiteral("The guest list is back as it was before the replies were "
                               "applied."));
    return true;
}
