// The reply QR code: what it holds, where it goes on the card, and that printed cards scan.
#include "guests/guest_file.h"
#include "qstring_print.h"
#include "replies/reply_file.h"
#include "replies/reply_qr.h"
#include "state/replies/reply_print.h"
#include "state/replies/reply_store.h"
#include "state/shell/command_line.h"
#include "test_support.h"
#include "typeset/typeset_layout.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    // Converts through toStdString, so the text reaches the stream as UTF-8 and gtest can show
    // QString values when an expectation fails.
    return os << s.toStdString();
}

namespace {

// The exact string fixes the encoding: spaces become %20, each asked line ends in %0D%0A, and the
// subject is "Reply " plus the guest's code. The meal case is then checked by decoding the link
// through QUrl and QUrlQuery, so it holds whatever characters are percent-encoded.
TEST(ReplyQr, TheLinkOpensAReadyMadeReplyToTheHosts) {
    ReplySettings s;
    // The spaces around the address must not reach the link: the expected path starts straight at
    // "ann".
    s.email = QStringLiteral(" ann.and.bo@example.org ");
    EXPECT_EQ(replyMailto(s, QStringLiteral("K7F2Q3")),
              QStringLiteral("mailto:ann.and.bo@example.org?subject=Reply%20K7F2Q3&body=Yes%20or%"
                             "20no:%20%0D%0ANumber:%20%0D%0A"));
    // With the meal question on, a third "Meal: " line follows "Number: " in the body, again ended
    // by CR LF.
    s.askMeal = true;
    const QUrl url(replyMailto(s, QStringLiteral("K7F2Q3")));
    const QUrlQuery query(url);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("ann.and.bo@example.org"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Reply K7F2Q3"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Yes or no: \r\nNumber: \r\nMeal: \r\n"));
}

// An empty result from replyAddressProblem means the address is accepted. Rejected are: no at
// sign, a domain without a dot, a space, and a "?" or "&" that would start or split query fields
// of the mailto link.
TEST(ReplyQr, OnlyAnAddressThatTakesMailIsAccepted) {
    const struct {
        const char* email;
        bool ok;
    } cases[] = {{"ann@example.org", true},
                 {"ann.bo+rsvp@mail.example.co", true},
                 {"", false},
                 {"ann", false},
                 {"ann@example", false},
                 {"ann@ex ample.org", false},
                 {"a@b.org?cc=x@y.org", false},
                 {"ann@example.org&body=x", false}};
    // The address is streamed into the failure message, so a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(replyAddressProblem(QString::fromLatin1(c.email)).isEmpty(), c.ok) << c.email;
}

// A long address plus the meal question gives about the longest link a card carries. That makes it
// the worst case for the symbol's size.
TEST(ReplyQr, TheSymbolIsSizedToScanFromPrint) {
    ReplySettings s;
    s.email = QStringLiteral("the.hosts.of.this.wedding@example.org");
    s.askMeal = true;
    const auto symbol = encodeQr(replyMailto(s, QStringLiteral("K7F2Q3")).toUtf8());
    ASSERT_TRUE(symbol);
    // A long address still makes a symbol of at most version 8 (49 modules): under an
    // inch with its quiet zone.
    EXPECT_LE(symbol->width, 49);
    // sideTwips is the printed side including the quiet zone. At 1440 twips to the inch, this
    // bounds it to one inch.
    EXPECT_LE(symbol->sideTwips(), 1440);
    // 4000 bytes is more than the largest QR symbol can hold in byte mode, so encodeQr yields
    // nothing instead of a symbol.
    EXPECT_FALSE(encodeQr(QByteArray(4000, 'x')));
}

// Sizes are in twips, and each corner keeps 144 twips (a tenth of an inch) from the edge. For
// example, bottomRight starts at x = 5760 - 144 - 900 = 4716 and y = 3996. The cases show the
// corners tried in the order bottom right, bottom left, top right. A corner counts as blocked when
// a taken wording rectangle comes near it or the ink test reports ink.
TEST(ReplyQr, TheCodeTakesTheFirstCornerClearOfWordingAndInk) {
    const QSize card(5760, 5040); // 4 x 3.5 inches
    const int side = 900;
    const QRect bottomRight(5760 - 144 - side, 5040 - 144 - side, side, side);
    const QRect bottomLeft(144, 5040 - 144 - side, side, side);
    const QRect topRight(5760 - 144 - side, 144, side, side);
    const QRect centreLines(1500, 500, 2760, 4000);
    const QRect wideFoot(300, 4200, 5160, 300);
    const auto noInk = [](const QRect&) { return false; };
    const struct {
        std::vector<QRect> taken;
        std::function<bool(const QRect&)> ink;
        std::optional<QRect> expected;
    } cases[] = {
        {{centreLines}, noInk, bottomRight},
        {{centreLines, QRect(4600, 4500, 200, 200)}, noInk, bottomLeft},
        // A line that runs into the gap kept around the code counts as in the way.
        {{QRect(4600, 4100, 100, 100)}, noInk, bottomLeft},
        {{wideFoot}, noInk, topRight},
        // Moved in from the corner over a border, as little as it takes.
        {{wideFoot},
         [&](const QRect& r) { return r.top() < 1000; },
         bottomRight.translated(-792, -792)},
        {{},
         [&](const QRect& r) {
             // This ink is a border 400 twips wide. Moving bottomRight in by 288 brings its right
             // edge from 5615 to 5327, inside the 5360 limit.
             return r.left() < 400 || r.right() > 5360 || r.top() < 400 || r.bottom() > 4640;
         },
         bottomRight.translated(-288, -288)},
        {{centreLines}, [&](const QRect&) { return true; }, std::nullopt},
        {{}, [&](const QRect& r) { return r == bottomRight; }, bottomLeft},
    };
    for (const auto& c : cases)
        EXPECT_EQ(freeCorner(card, side, c.taken, c.ink), c.expected);
    // An 800-twip card is smaller than the 900-twip symbol, so no position exists.
    EXPECT_EQ(freeCorner(QSize(800, 800), side, {}, noInk), std::nullopt);
}

// ReplyQr_Choose's second argument turns the code on and its third sets the meal question. The
// code stays chosen even without an address. The warning is counted through the test UI's message
// list.
TEST(ReplyQrChoice, TurningTheCodeOnWithoutAnAddressIsToldOnceAndKept) {
    TestApp app;
    DataModule& dm = *app.dm;
    ReplyQr_Choose(dm, true, false);
    ASSERT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(app.ui.messages[0].text.contains(QStringLiteral("no reply e-mail address")));
    EXPECT_TRUE(ReplyQr_Wanted(dm, kRespondCardItem));
    // Only the Respond Card item carries the code; the item after it does not.
    EXPECT_FALSE(ReplyQr_Wanted(dm, kRespondCardItem + 1));
    ReplyQr_Choose(dm, true, true); // the meal switch alone: nothing new to tell
    EXPECT_EQ(app.ui.messages.size(), 1u);
    EXPECT_TRUE(ReplyBook_Read(dm).settings.askMeal);
    // Turning the code off clears the wish for the Respond Card item.
    ReplyQr_Choose(dm, false, true);
    EXPECT_FALSE(ReplyQr_Wanted(dm, kRespondCardItem));
}

// Respond cards for 30 guests printed to PDF, rasterised as a printer would at 300 dpi,
// and every symbol decoded: each guest's own reply link, with the guest's code.
TEST(ReplyQrPrint, ThirtyRespondCardsEachScanToTheirOwnGuestsReply) {
    // Both tools are looked up on PATH, and the test fails instead of skipping when either is
    // absent.
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    const QString raster = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(zbar.isEmpty()) << "zbarimg (zbar-tools) is needed";
    ASSERT_FALSE(raster.isEmpty()) << "pdftoppm (poppler-utils) is needed";
    TestApp app;
    app.prepareWeddingStart();
    std::vector<GuestRecord> guests;
    for (int i = 0; i < 30; ++i) {
        GuestRecord g;
        g.name_line = QStringLiteral("Guest");
        // Zero-padded two-digit numbers (Family00 to Family29) give each guest a different name
        // and so a different guest key.
        g.last_name = QStringLiteral("Family%1").arg(i, 2, 10, QLatin1Char('0'));
        g.address1 = QStringLiteral("%1 Linden Row").arg(i + 1);
        g.status = GuestStatus::Invited;
        g.rebuildFullName();
        guests.push_back(g);
    }
    app.write(QStringLiteral("data/G01.000"), formatGuestFile(guests).toUtf8());
    ReplyBook settingsOnly;
    settingsOnly.settings.email = QStringLiteral("ann.and.bo@example.org");
    settingsOnly.settings.qrOnRespondCards = true;
    // The reply file holds settings only and no entries. The export run gives out the codes, which
    // are read back from this same file below.
    app.write(QStringLiteral("data/Y01.000"), formatReplyFile(settingsOnly).toUtf8());

    const QString pdf = app.path(QStringLiteral("respond.pdf"));
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const CommandLineFolders folders{builtAppDir(), app.path(QStringLiteral("user")),
                                     app.path(QStringLiteral("share"))};
    // The export runs through the same command-line entry as the program, with its output and
    // errors captured into the strings.
    const int status = runCommandLine({QStringLiteral("orvella"), QStringLiteral("--export"),
                                       QStringLiteral("respond-cards"), QStringLiteral("--output"),
                                       pdf, QStringLiteral("--folder"), app.dir.path()},
                                      folders, o, e);
    // QTextStream buffers, so the strings are flushed before they are read.
    o.flush();
    e.flush();
    ASSERT_EQ(status, 0) << err;
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    if (const QString dir = qEnvironmentVariable("ORVELLA_SCREENSHOTS"); !dir.isEmpty()) {
        QFile::remove(dir + QStringLiteral("/respond-cards-qr.pdf"));
        QFile::copy(pdf, dir + QStringLiteral("/respond-cards-qr.pdf"));
    }
    EXPECT_TRUE(out.contains(QStringLiteral("printed 30 Respond Cards"))) << out;
    // Any message mentioning QR on the error stream would mean a card went without its code.
    EXPECT_FALSE(err.contains(QStringLiteral("QR"))) << err;

    // The codes the run gave out, by guest.
    const ReplyFileContent book =
        parseReplyFile(QString::fromUtf8(app.read(QStringLiteral("data/Y01.000"))));
    ASSERT_TRUE(book.ok) << book.error;
    QStringList expected;
    // For each guest, the entry with the same guest key supplies the code. The expected link is
    // built from the saved settings and that code.
    for (const GuestRecord& g : guests) {
        const auto e =
            std::find_if(book.book.entries.begin(), book.book.entries.end(),
                         [&](const ReplyEntry& r) { return r.guestKey == replyGuestKey(g); });
        ASSERT_NE(e, book.book.entries.end()) << g.full_name;
        expected << replyMailto(book.book.settings, e->code);
    }

    QProcess ppm;
    // pdftoppm writes one grey PGM file per page, with names beginning "page". entryList then
    // collects them sorted by name.
    ppm.start(raster, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf,
                       app.path(QStringLiteral("page"))});
    ASSERT_TRUE(ppm.waitForFinished(120000) && ppm.exitCode() == 0)
        << ppm.readAllStandardError().toStdString();
    const QStringList pages =
        QDir(app.dir.path()).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(pages.isEmpty());
    QStringList decoded;
    for (const QString& page : pages) {
        QProcess scan;
        // --raw prints only the decoded data. -Sdisable turns every symbology off before qrcode is
        // enabled, so only QR symbols are reported.
        scan.start(zbar,
                   {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                    QStringLiteral("-Sqrcode.enable"), app.path(page)});
        ASSERT_TRUE(scan.waitForFinished(120000)) << page;
        // zbarimg prints one symbol per line, and blank lines are dropped.
        for (const QString& line : QString::fromUtf8(scan.readAllStandardOutput()).split(u'\n'))
            if (!line.trimmed().isEmpty())
                decoded << line.trimmed();
    }
    // Pages and the symbols on a page need not come out in guest order, so both lists are sorted.
    // The comparison still catches a missing, extra or repeated link.
    decoded.sort();
    expected.sort();
    EXPECT_EQ(decoded, expected);
}

} // namespace
