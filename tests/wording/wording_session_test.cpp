/*
 * Exercises the wording session on a scratch application: WordingSession_Open resolves saved
 * selections for one item against the installed libraries, and Set_Wording builds the shown lines
 * with add-in, footnotes, tag substitution and tag checks. WordingFile_Write then stores the
 * choice and the text in the event's W file and the ensemble config. Old P-format wording files
 * are converted once, at the first start. Session installs libraries for types 01 and 04, fills
 * the event fields the tags use and saves a wording file whose item 0 carries custom footnotes.
 */
#include "library_fixtures.h"
#include "paper/ensemble_config.h"
#include "platform/text_files.h"
#include "state/paper/paper_store.h"
#include "state/shell/startup.h"
#include "state/wording/old_wordings.h"
#include "state/wording/wording_session.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
// Libraries for a wedding (01) with add-ins and footnotes, and a type (04) with neither.
void installLibraries(const TestApp& app) {
    LibrarySection wedding;
    wedding.typeCode = QStringLiteral("01");
    // Library numbers are 1-based, so selections 1 to 3 pick these three; 0 stands for the custom
    // wording from the W file.
    wedding.items[0] = {libraryEntry("One", {"Invitation one"}),
                        libraryEntry("Two", {"Mr. and Mrs. [BPN]", "request"}),
                        libraryEntry("Three", {"Invitation three", "[WL0]"})};
    wedding.items[6] = {libraryEntry("Guest", {"[GRN]"}), libraryEntry("Names", {"[GIN]"})};
    wedding.hasAddIns = true;
    wedding.addIns = {libraryEntry("Reception", {"Reception to follow"}),
                      libraryEntry("Dinner", {"Dinner and dancing", "[RL0]"})};
    wedding.hasFootnotes = true;
    wedding.footnotes = {libraryEntry("Reply", {"Kindly reply by [RDT]"}),
                         libraryEntry("Tie", {"Black Tie"})};
    LibrarySection other;
    other.typeCode = QStringLiteral("04");
    // Type 04 flags neither add-ins nor footnotes, so its counts read -1.
    other.items[0] = {libraryEntry("Only", {"In memory of [HNR]"})};
    const QVector<LibrarySection> s{wedding, other};
    writeLibraries(app, s);
}

struct Session : TestApp {
    Session() {
        installLibraries(*this);
        // These three fields are what [BPN], [RL0] and [RDT] turn into in the shown text.
        dm->event[EventField::BPN] = QStringLiteral("Robert Ashdown");
        dm->event[EventField::RL0] = QStringLiteral("The Glasshouse");
        dm->event[EventField::RDT] = QStringLiteral("May 21, 2027");
        WordingFileData file = placeholderWordings();
        // Footnote choice 0 shows these custom texts; the escaped quotes check that the file round
        // trip keeps them.
        file.items[0].leftFootnote = {"Our own left"};
        file.items[0].rightFootnote = {"Our own right, \"quoted\""};
        WordingFile_Save(dm->eventFile(QStringLiteral("W")), file);
    }
};
} // namespace

TEST(SetWording, InvitationWithAnAddInAndFootnotes) {
    Session s;
    // Wording 2 is "Two", add-in 2 is "Dinner", left footnote 1 is "Reply" and right footnote 0 is
    // the custom right text from the W file.
    s.dm->wording.selections.wordingNumber[0] = 2;
    s.dm->wording.selections.addInNumber = 2;
    s.dm->wording.selections.leftFootnote[0] = 1;
    s.dm->wording.selections.rightFootnote[0] = 0;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    EXPECT_EQ(s.dm->wording.libraryWordingCount(), 3);
    EXPECT_EQ(s.dm->wording.visit.label, QStringLiteral("Invitation Wording"));
    // Slot 0 of the wording list is the custom wording, number 0.
    EXPECT_EQ(s.dm->wording.wordings[0].title, QStringLiteral("Custom"));
    const ShownWording& shown = Set_Wording(*s.dm);
    // lines keep the tags and join wording and add-in with a "-" line; out is the same after
    // substitution, five line slots in all.
    EXPECT_EQ(wordingTexts(shown.lines),
              (QStringList{"Mr. and Mrs. [BPN]", "request", "-", "Dinner and dancing", "[RL0]"}));
    EXPECT_EQ(wordingTexts(shown.out), (QStringList{"Mr. and Mrs. Robert Ashdown", "request", "-",
                                                    "Dinner and dancing", "The Glasshouse"}));
    EXPECT_EQ(shown.lineSlots, 5);
    EXPECT_EQ(shown.left, QStringList{"Kindly reply by May 21, 2027"});
    EXPECT_EQ(shown.right, QStringList{"Our own right, \"quoted\""});
    EXPECT_TRUE(s.ui.messages.empty());

    // In edit mode the tags stay.
    s.dm->wording.editMode = true;
    EXPECT_EQ(Set_Wording(*s.dm).left, QStringList{"Kindly reply by [RDT]"});
}

TEST(SetWording, LeavingWithALibraryWordingKeepsItsNumberAndItsText) {
    Session s;
    int stored = 0;
    // Counts calls of the change callback, which the single write must fire exactly once.
    s.dm->wording.selectionsChanged = [&stored] { ++stored; };
    s.dm->wording.selections.wordingNumber[0] = 3;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    Set_Wording(*s.dm);
    ASSERT_TRUE(WordingFile_Write(*s.dm));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(s.dm->wording.selections.wordingNumber[0], 3);
    const auto text = readTextFile(s.dm->eventFile(QStringLiteral("W")));
    const WordingFileParse back = parseWordingFile(*text);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(wordingTexts(back.data.items[0].lines), (QStringList{"Invitation three", "[WL0]"}));
    ASSERT_FALSE(back.data.items[7].lines.empty());
    // Item 7 still has the placeholder size 2.5, so writing item 0 rewrites only that item.
    EXPECT_EQ(back.data.items[7].lines[0].size, QStringLiteral("2.5")) << "other items untouched";

    // An edited wording is saved as the custom wording, number 0, with its settings.
    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    s.dm->wording.edited = true;
    s.dm->wording.editedText = {"Our very own", "wording"};
    // Each settings triple has the bold flag second and the size third, as the checks after
    // reopening show.
    s.dm->wording.shownSettings = {{"", "B", "2.0"}};
    Set_Wording(*s.dm);
    ASSERT_TRUE(WordingFile_Write(*s.dm));
    EXPECT_EQ(s.dm->wording.selections.wordingNumber[0], 0);
    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    EXPECT_EQ(s.dm->wording.wordingNumber, 0);
    EXPECT_EQ(s.dm->wording.addInNumber, -1) << "the custom wording carries no add-in";
    EXPECT_EQ(wordingTexts(Set_Wording(*s.dm).lines), (QStringList{"Our very own", "wording"}));
    EXPECT_EQ(s.dm->wording.shown.lines[0].bold, QStringLiteral("B"));
    EXPECT_EQ(s.dm->wording.shown.lines[0].size, QStringLiteral("2.0"));
}

TEST(SetWording, TypeWithoutAddInsOrFootnotesReadsMinusOne) {
    Session s;
    // Event type 4 selects the 04 section, which has no add-ins or footnotes.
    s.dm->config.EventTypeNumber = 4;
    s.dm->wording.selections.addInNumber = 1;
    s.dm->wording.selections.leftFootnote[0] = 1;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    EXPECT_EQ(s.dm->wording.addInCount, -1);
    EXPECT_EQ(s.dm->wording.footnoteCount, -1);
    // Saved choices of 1 are dropped to -1 because both counts are -1.
    EXPECT_EQ(s.dm->wording.addInNumber, -1);
    EXPECT_EQ(s.dm->wording.leftFootnote, -1);
    const ShownWording& shown = Set_Wording(*s.dm);
    EXPECT_EQ(wordingTexts(shown.lines), QStringList{"In memory of [HNR]"});
    EXPECT_TRUE(shown.left.isEmpty());
    // The type's own wording file did not exist yet: only that is reported.
    ASSERT_EQ(s.ui.messages.size(), 1u);
    EXPECT_EQ(s.ui.messages[0].title, QStringLiteral("YOUR CUSTOM WORDINGS FILE IS MISSING"));
}

TEST(SetWording, TagChecksWarnAboutRepeatedAndMixedGuestTags) {
    Session s;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 6));
    s.dm->wording.edited = true;
    s.dm->wording.editedText = {"[GRN]", "Table [GTN]", "[GRN]"};
    TagCheckResult r = Set_Wording(*s.dm).checks;
    // [GRN] on two lines is counted and warned about once, but repetition alone is not improper.
    EXPECT_EQ(r.guestNameLines, 2);
    EXPECT_FALSE(r.improper());
    EXPECT_EQ(s.ui.countTitled(QStringLiteral("[GRN] tag (Guest Name)")), 1);

    // Clearing makes the next message count cover only the second edit.
    s.ui.clear();
    // Mixing the guest name tag with [GIN] is improper: the box shows the notice in place of the
    // text and one message says printing is disabled.
    s.dm->wording.editedText = {"[GRN]", "[GIN]"};
    const ShownWording& shown = Set_Wording(*s.dm);
    EXPECT_TRUE(shown.checks.improper());
    EXPECT_EQ(shown.boxText(), QStringLiteral("IMPROPER USE OF TAGS"));
    ASSERT_EQ(s.ui.messages.size(), 1u);
    EXPECT_TRUE(s.ui.messages[0].title.endsWith(QStringLiteral(" PRINT DISABLED")));
}

TEST(OldWordingsConvert, ConvertsP03WithTheThreeMessagesAndNoneWithout) {
    {
        TestApp app;
        EXPECT_EQ(OldWordings_Convert(app.dm->folder, app.ui), 0);
        EXPECT_TRUE(app.ui.messages.empty());
    }
    TestApp app;
    QString old;
    // Each old record is its item number, a line count and the line, then a count of 1 with the
    // footnote line and a closing 0; Black Tie ends up as the left footnote.
    for (int item = 0; item < kWordingItemCount; ++item)
        old += QStringLiteral("%1\r\n1\r\nOld wording %1, \"kept\"\r\n1\r\nBlack Tie\r\n0\r\n")
                   .arg(item);
    app.write(QStringLiteral("data/P03.000"), old.toUtf8());
    // Returns the number of files converted; the old P03 file is deleted and W03.000 replaces it.
    EXPECT_EQ(OldWordings_Convert(app.dm->folder, app.ui), 1);
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("data/P03.000"))));
    const auto text = readTextFile(app.path(QStringLiteral("data/W03.000")));
    ASSERT_TRUE(text.has_value());
    const WordingFileParse back = parseWordingFile(*text);
    ASSERT_TRUE(back.ok);
    // Double quotes inside a line become single quotes, and converted lines get the settings N and
    // 1.0.
    EXPECT_EQ(back.data.items[5].lines, (WordingLines{{"Old wording 5, 'kept'", "N", "1.0"}}));
    EXPECT_EQ(back.data.items[5].leftFootnote, QStringList{"Black Tie"});
    ASSERT_EQ(app.ui.messages.size(), 3u);
    EXPECT_EQ(app.ui.messages[0].title,
              QStringLiteral("One ore more Wording Files are from OLD version"));
    EXPECT_EQ(app.ui.messages[0].text,
              QStringLiteral("Your old version wording files are about to be converted!"));
    EXPECT_EQ(app.ui.messages[1].text, QStringLiteral("Wording files have been converted!"));
    EXPECT_EQ(app.ui.messages[1].title, QStringLiteral("Wording Files were from OLD version"));
    EXPECT_EQ(app.ui.messages[2].text, QStringLiteral("You may need to re-enter YOUR wording!"));
    EXPECT_EQ(app.ui.messages[2].title, QStringLiteral("Retype CUSTOM Wordings"));
    for (const auto& m : app.ui.messages)
        EXPECT_EQ(m.icon, MsgIcon::Information);
}

TEST(OldWordingsConvert, ADamagedOldFileIsKept) {
    TestApp app;
    // Item 0 claims 5 lines but the file ends after one, so conversion returns 0, keeps the old
    // file and writes no W02.000.
    app.write(QStringLiteral("data/P02.000"), "0\r\n5\r\nonly one line\r\n");
    EXPECT_EQ(OldWordings_Convert(app.dm->folder, app.ui), 0);
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/P02.000"))));
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("data/W02.000"))));
}

TEST(OldWordingsConvert, RunsOnceAtTheFirstStart) {
    TestApp app;
    // An empty first-use date makes Activation_FirstStart treat this start as the first, which
    // runs the conversion and returns true.
    app.dm->config.FirstUseDate.clear();
    QString old;
    for (int item = 0; item < kWordingItemCount; ++item)
        old += QStringLiteral("%1\r\n1\r\nOld %1\r\n0\r\n0\r\n").arg(item);
    app.write(QStringLiteral("data/P03.000"), old.toUtf8());
    ASSERT_TRUE(Activation_FirstStart(*app.dm));
    // Of the three conversion messages, two have OLD version in their titles; the third is the
    // retype notice.
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("OLD version")), 2);
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/W03.000"))));

    // A later start leaves a newly appeared old file alone.
    app.ui.clear();
    app.write(QStringLiteral("data/P04.000"), old.toUtf8());
    // The first start has passed, so this returns false and the new P04 file is left unconverted.
    EXPECT_FALSE(Activation_FirstStart(*app.dm));
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("data/P04.000"))));
}

TEST(SetWording, PrintingSubstitutesEachGuestAndIndividualName) {
    Session s;
    // Both guests share the name line and table 7 but differ in last name, so the result shows
    // which record was used.
    for (const char* last : {"Castellano", "Brandt"}) {
        GuestRecord g;
        g.name_line = QStringLiteral("Mr. and Mrs. Henry");
        g.last_name = QString::fromLatin1(last);
        g.table_nr = QStringLiteral("7");
        g.rebuildFullName();
        s.dm->guests.records.push_back(g);
    }
    s.dm->wording.selections.wordingNumber[6] = 1;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 6));
    Set_Wording(*s.dm);
    // Number 2 picks the second guest record, Brandt; substitution returns new lines and leaves
    // shown.lines with the tag.
    EXPECT_EQ(wordingTexts(Wording_Substitute(*s.dm, 2)), QStringList{"Mr. and Mrs. Henry Brandt"});
    EXPECT_EQ(wordingTexts(s.dm->wording.shown.lines), QStringList{"[GRN]"}) << "input kept";

    // Wording 2 of item 6 is the [GIN] one, shown as the list placeholder until names are given.
    Wording_Select(*s.dm, 2);
    Set_Wording(*s.dm);
    EXPECT_EQ(s.dm->wording.shown.out[0].text, QStringLiteral("Individual Name (List)"));
    s.dm->wording.individualNames = {"Henry Castellano", "Rosa Castellano"};
    s.dm->wording.individualPosition = 1;
    EXPECT_EQ(Wording_Substitute(*s.dm, 1)[0].text, QStringLiteral("Rosa Castellano"));
}

TEST(SetWording, SavedChoicesTheLibraryNoLongerHasFallBack) {
    Session s;
    // The library has only 3 wordings, 2 add-ins and 2 footnotes, so these out-of-range choices
    // fall back: the wording to 1, the add-in and footnote to -1.
    s.dm->wording.selections.wordingNumber[0] = 9;
    s.dm->wording.selections.addInNumber = 5;
    s.dm->wording.selections.leftFootnote[0] = 3;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    EXPECT_EQ(s.dm->wording.wordingNumber, 1);
    EXPECT_EQ(s.dm->wording.addInNumber, -1);
    EXPECT_EQ(s.dm->wording.leftFootnote, -1);
}

TEST(SetWording, FootnotesAreSubstitutedInPlace) {
    Session s;
    // Item 1 has no wordings in the library, but its footnote still comes from the type's footnote
    // list.
    s.dm->wording.selections.leftFootnote[1] = 1;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 1));
    s.dm->wording.editMode = true;
    Set_Wording(*s.dm);
    EXPECT_EQ(s.dm->wording.shown.left, QStringList{"Kindly reply by [RDT]"});
    // With 0 it fills the tags of the left footnote, returns the result and also writes it into
    // shown.left.
    EXPECT_EQ(Footnote_Substitute(*s.dm, 0), QStringList{"Kindly reply by May 21, 2027"});
    EXPECT_EQ(s.dm->wording.shown.left, QStringList{"Kindly reply by May 21, 2027"});
}

TEST(SetWording, LeavingEditModeTakesChangedTextsOnly) {
    Session s;
    s.dm->wording.selections.wordingNumber[0] = 2;
    s.dm->wording.selections.addInNumber = 1;
    s.dm->wording.selections.leftFootnote[0] = 2;
    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    s.dm->wording.editMode = true;
    const ShownWording& shown = Set_Wording(*s.dm);
    // Box texts as they were on entering edit mode; leaving compares against them to decide what
    // was edited.
    const WordingBoxes remembered{shown.boxText(), shown.left.join("\r\n"),
                                  shown.right.join("\r\n")};

    // Unchanged: the selection stands.
    Wording_LeaveEditMode(*s.dm, remembered, remembered);
    EXPECT_FALSE(s.dm->wording.edited);
    EXPECT_EQ(s.dm->wording.addInNumber, 1);
    EXPECT_EQ(s.dm->wording.leftFootnote, 2);

    // One character more, a new left footnote and an emptied right one.
    s.dm->wording.editMode = true;
    WordingBoxes now = remembered;
    // Appending "!\r\n" adds the mark to the add-in line and leaves an empty fifth line after the
    // final line end.
    now.wording += QStringLiteral("!\r\n");
    now.left = QStringLiteral("Dress: garden party");
    Wording_LeaveEditMode(*s.dm, now, remembered);
    EXPECT_TRUE(s.dm->wording.edited);
    // Once the wording text is edited, the add-in is part of that text, so its choice is dropped;
    // the changed left box makes footnote 0, the custom one, the choice.
    EXPECT_EQ(s.dm->wording.addInNumber, -1);
    EXPECT_EQ(s.dm->wording.leftFootnote, 0);
    EXPECT_EQ(s.dm->wording.customLeft, QStringList{"Dress: garden party"});
    const ShownWording& after = Set_Wording(*s.dm);
    ASSERT_EQ(wordingTexts(after.lines).size(), 5) << "a line after the final line end counts";
    EXPECT_EQ(after.lines[3].text, QStringLiteral("Reception to follow!"));
    EXPECT_EQ(after.lines[4].text, QString());
    ASSERT_TRUE(WordingFile_Write(*s.dm));
    // Writing the edited wording stores it as custom wording 0 with no add-in.
    EXPECT_EQ(s.dm->wording.selections.wordingNumber[0], 0);
    EXPECT_EQ(s.dm->wording.selections.addInNumber, -1);
}

TEST(SetWording, ChoicesTravelInTheEventsEnsembleFile) {
    Session s;
    // Ten item choices; item 0 with wording 2 and item 6 with wording 4 are the ones checked.
    s.dm->ensemble.item_wording = {2, 1, 1, 1, 1, 1, 4, 1, 1, 1};
    s.dm->ensemble.addin_wording = 1;
    s.dm->ensemble.footnote_choice0 = {2, -1};
    s.dm->ensemble.reserved10 = 7;
    ASSERT_TRUE(WriteEnsembleConfig(*s.dm));
    // Reading the ensemble file copies its choices into the wording selections.
    ASSERT_TRUE(ReadEnsembleConfig(*s.dm));
    EXPECT_EQ(s.dm->wording.selections.wordingNumber[6], 4);
    EXPECT_EQ(s.dm->wording.selections.addInNumber, 1);
    EXPECT_EQ(s.dm->wording.selections.leftFootnote[0], 2);

    ASSERT_TRUE(WordingSession_Open(*s.dm, 0));
    EXPECT_EQ(s.dm->wording.wordingNumber, 2);
    s.dm->wording.wordingNumber = 3;
    Set_Wording(*s.dm);
    ASSERT_TRUE(WordingFile_Write(*s.dm));

    // Clearing the in-memory config makes the next checks see only what the file holds.
    s.dm->ensemble = EnsembleConfig{};
    ASSERT_TRUE(ReadEnsembleConfig(*s.dm));
    EXPECT_EQ(s.dm->ensemble.item_wording[0], 3);
    EXPECT_EQ(s.dm->ensemble.item_wording[6], 4) << "other items keep their choice";
    EXPECT_EQ(s.dm->ensemble.footnote_choice0[0], 2);
    EXPECT_EQ(s.dm->ensemble.reserved10, 0) << "written 0 when the invitation wording is saved";
}
