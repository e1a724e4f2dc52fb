// "Read Replies" in the guest list manager: the review, Apply and Undo.
#include "guest_screen_fixture.h"
#include "screens/guests/reply_review_dialog.h"
#include "state/replies/reply_store.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTableWidget>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    // Lets a QString go into gtest's << failure streams as its std::string.
    return os << s.toStdString();
}

namespace {

struct ReadRepliesScreen : GuestScreenTest {
    // Read at the moment the chooser runs, not when it is installed.
    QString mailbox;

    // The manager over two guests whose codes are given; a mailbox with a reply from each
    // and a message without a code.
    void openWithReplies() {
        open({namedGuest(QStringLiteral("Anna"), QStringLiteral("Berg")),
              namedGuest(QStringLiteral("Carl"), QStringLiteral("Dahl"))});
        QStringList codes;
        // The mail below treats codes[0] as the first guest's code and codes[1] as the second's.
        ASSERT_TRUE(ReplyCodes_Give(dm, &codes));
        ASSERT_EQ(codes.size(), 2);
        // An mbox with three messages, each opened by a "From " line. The first carries its code
        // in the subject and answers in "Yes or no" and "Number" lines. The second carries its
        // code lowercased in the body, so the reader has to find codes there regardless of case.
        // The third has no code at all.
        const QByteArray mail =
            "From a@example.net Mon May  4 10:00:00 2026\n"
            "From: Anna Berg <anna@example.net>\nSubject: Reply " +
            codes[0].toLatin1() +
            "\nDate: Mon, 04 May 2026 10:00:00 +0000\n\nYes or no: yes\nNumber: 2\n\n"
            "From c@example.net Mon May  4 11:00:00 2026\n"
            "From: Carl Dahl <carl@example.net>\nSubject: Re: your invitation\n"
            "Date: Mon, 04 May 2026 11:00:00 +0000\n\nSadly we cannot come. Code " +
            codes[1].toLower().toLatin1() +
            "\n\n"
            "From x@spam.example Mon May  4 12:00:00 2026\n"
            "From: Offers <x@spam.example>\nSubject: You won\n\nClick here now.\n";
        mailbox = app.path(QStringLiteral("replies.mbox"));
        QFile f(mailbox);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mail);
        f.close();
        // The lambda captures this and returns the member, so a later change to mailbox changes
        // which file is read.
        screen->setMailChooser([this] { return mailbox; });
    }
};

TEST_F(ReadRepliesScreen, ReviewShowsEachReplyAndApplyThenUndoChangeTheList) {
    openWithReplies();
    bool shown = false;
    // The runner replaces the dialog's own showing. An ASSERT inside it returns only from the
    // lambda, and the test then checks shown.
    screen->setReplyDialogRunner([&](ReplyReviewDialog& d) {
        shown = true;
        d.show();
        auto* table = d.findChild<QTableWidget*>(QStringLiteral("tbl_replies"));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_TRUE(table->item(0, 0)->text().startsWith(QStringLiteral("Anna Berg")));
        // This text comes from the first message's "yes" answer and its "Number: 2" line.
        EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("accepts, 2 attending"));
        EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("no answer yet"));
        EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("declines"));
        const QString unused =
            d.findChild<QPlainTextEdit*>(QStringLiteral("txt_unused"))->toPlainText();
        EXPECT_TRUE(unused.contains(QStringLiteral("message 3 from Offers"))) << unused;
        EXPECT_TRUE(unused.contains(QStringLiteral("no reply code"))) << unused;
        // Nothing changes before Apply.
        EXPECT_EQ(dm.guests.guest(1).response_received, 0);
        if (const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOTS"); !dir.isEmpty())
            d.grab().save(dir + QStringLiteral("/read-replies-review.png"));

        // Apply writes both replies to the list; guest(1) and guest(2) are the two guests in the
        // order they were opened.
        d.findChild<QPushButton*>(QStringLiteral("btn_apply"))->click();
        EXPECT_EQ(dm.guests.guest(1).response_received, 1);
        EXPECT_EQ(dm.guests.guest(1).attending_event, 2);
        EXPECT_EQ(dm.guests.guest(2).response_received, 1);
        EXPECT_EQ(dm.guests.guest(2).attending_event, 0);
        auto* undo = d.findChild<QPushButton*>(QStringLiteral("btn_undo"));
        ASSERT_TRUE(undo->isEnabled());
        // Undo returns both guests to "no response received".
        undo->click();
        EXPECT_EQ(dm.guests.guest(1).response_received, 0);
        EXPECT_EQ(dm.guests.guest(2).response_received, 0);
        d.findChild<QPushButton*>(QStringLiteral("btn_close"))->click();
    });
    press(QStringLiteral("btn_read_replies"));
    EXPECT_TRUE(shown);
    // A full review with Apply, Undo and Close leaves no message for the user.
    EXPECT_TRUE(app.ui.messages.empty());
}

TEST_F(ReadRepliesScreen, AMailboxThatCannotBeReadIsToldAndNothingOpens) {
    openWithReplies();
    // The chooser installed by openWithReplies now returns this path, and no file was ever written
    // there.
    mailbox = app.path(QStringLiteral("gone.mbox"));
    bool shown = false;
    screen->setReplyDialogRunner([&](ReplyReviewDialog&) { shown = true; });
    press(QStringLiteral("btn_read_replies"));
    EXPECT_FALSE(shown);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("gone.mbox")));
}

} // namespace
