/*
 * Drives the wording screen through its widgets, the way a user would. The Screen fixture writes a
 * wording library and sets up a wedding event with two stored names. It then loads paper stock,
 * sets the saved wording number for one item, presses that item's ensemble button, and builds and
 * starts a WordingScreen. Tests find child widgets by object name, then click them, send key or
 * focus events, or replace box text. They check labels, the window title, data-model fields,
 * recorded messages, the preview's typeset output and the wording file saved on return. Edit mode
 * is entered and left with btn_edit_preview, and leaving it is where the tests see edits take
 * effect.
 */
#include "event_type_fixtures.h"
#include "library_fixtures.h"
#include "paper/item_assignments.h"
#include "platform/text_files.h"
#include "screens/wording/wording_preview_widget.h"
#include "screens/wording/wording_screen.h"
#include "state/paper/paper_startup.h"
#include "state/shell/main_actions.h"
#include "state/wording/wording_rules.h"
#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

namespace {
// A wedding with three invitation wordings, add-ins and footnotes, and two place-card
// wordings (the last one for individual name cards).
void installLibraries(const TestApp& app) {
    // The index into items matches the item number that Screen passes, so items[0] holds the three
    // invitation wordings and items[6] the two place-card wordings. Screen(0, 2) therefore opens
    // on "Together with their families" and reports "2 of 3 Wordings".
    LibrarySection wedding;
    wedding.typeCode = QStringLiteral("01");
    wedding.items[0] = {libraryEntry("One", {"Mr. and Mrs. [BPN]", "request your presence"}),
                        libraryEntry("Two", {"Together with their families", "[BGN]"}),
                        libraryEntry("Three", {"Please join us", "[WL0]"})};
    // Place-card wording 1 carries the [GRN] and [GTN] tags, and wording 2 carries [GIN]. The
    // tests treat wording 2 as the name-card wording: ck_namecards is ticked for it, and name-card
    // printing checks are run against it.
    wedding.items[6] = {libraryEntry("Guest", {"[GRN]", "[GTN]"}),
                        libraryEntry("Names", {"[GIN]"})};
    // One add-in and two footnotes give the counts the browsing tests reach: "1 of 1" for the
    // add-in and "1 of 2" for the right footnote.
    wedding.hasAddIns = true;
    wedding.addIns = {libraryEntry("Reception", {"Reception to follow"})};
    wedding.hasFootnotes = true;
    wedding.footnotes = {libraryEntry("Reply", {"Kindly reply"}),
                         libraryEntry("Tie", {"Black Tie"})};
    const QVector<LibrarySection> s{wedding};
    writeLibraries(app, s);
}

// The fixture owns one WordingScreen built for a chosen item and saved wording number. It also
// offers lookups by object name, keystroke-level typing, cursor moves that the screen reacts to,
// and a reader for the wording file as saved on disk.
struct Screen : TestApp {
    // The defaults open the Invitation item on library wording 1. Wording number 0 is what the
    // tests treat as the custom wording: its title contains "CUSTOM", and edits are saved under
    // it. weddingPapers sets WeddingPapersSwitch to -1 or 0, and the title test runs both
    // settings.
    explicit Screen(int item = 0, int wording = 1, bool weddingPapers = true) {
        installLibraries(*this);
        dm->eventType = testWedding();
        dm->eventType.WeddingPapersSwitch = weddingPapers ? -1 : 0;
        // Adds a BPN name field so that the tag combo can offer [BPN]. Its value, set on the next
        // lines, is what lbl_tag_value and the preview show for it.
        dm->eventType.nameFields[1] = {QStringLiteral("BPN"), 2400,
                                       QStringLiteral("Bride's Parents")};
        dm->event[EventField::BPN] = QStringLiteral("Robert Ashdown");
        dm->event[EventField::BGN] = QStringLiteral("Claire Whitford");
        installBuilt(QStringLiteral("581204.pmf"));
        PaperStock_Load(*dm, true);
        // The saved number is set before the ensemble button press and start(), so the screen
        // opens on it. The close-box test relies on this value staying at 2.
        dm->wording.selections.wordingNumber[std::size_t(item)] = wording;
        // Discards messages raised during setup, so that later counts only see what the ensemble
        // press and the screen produce.
        ui.clear();
        EnsembleButton_Press(*dm, item);
        // The screen has no parent; the fixture deletes it in its destructor. Tests that close the
        // screen, which deletes it, set the pointer to nullptr so that the destructor's delete
        // does nothing.
        screen = new WordingScreen(*dm, nullptr);
        // Tests that depend on the screen's widgets assert this result before using them.
        started = screen->start();
    }
    ~Screen() { delete screen; }

    // findChild returns nullptr when no child has that object name. label() dereferences the
    // result without a check, so a wrong name crashes the test instead of failing it.
    template <typename T> T* find(const char* name) const {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    QTextEdit* wordingBox() const { return find<QTextEdit>("tb_words_2"); }
    // Sends one press and one release per character, with key code 0 and the character as event
    // text. This makes the screen's key handling see each character, whereas setPlainText bypasses
    // it. An empty string sends no events, which the "unchanged" edit case relies on.
    void type(QTextEdit* box, const QString& text) const {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &release);
        }
    }
    // Sets the cursor position directly, then sends only a Right-arrow release with no press. The
    // screen's release handling then reacts to the new position. The tag-selection and font-line
    // tests depend on this to update the selection, the tag button and lbl_font_line.
    void moveCursorTo(QTextEdit* box, int position) const {
        QTextCursor c = box->textCursor();
        c.setPosition(position);
        box->setTextCursor(c);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
    }
    // Reads the event's W file back from disk rather than the screen's state, so it shows only
    // what was saved. Load diagnostics are ignored.
    QStringList savedWording(int item) const {
        WordingFileData file;
        Diagnostics diagnostics;
        WordingFile_Load(dm->eventFile(QStringLiteral("W")), diagnostics, file);
        return wordingTexts(file.items[std::size_t(item)].lines);
    }

    WordingScreen* screen = nullptr;
    bool started = false;
};
} // namespace

// Wording 2 of 3 can still go back, so the wording previous button is enabled. No add-in or
// footnote is chosen yet, so both show "None" and the add-in previous button is disabled.
TEST(WordingScreen, OpensOnTheSavedWordingWithItsLabelsAndAPreviewOfTheArea) {
    Screen s(0, 2);
    ASSERT_TRUE(s.started);
    EXPECT_EQ(s.label("lbl_w_count"), QStringLiteral("2 of 3 Wordings"));
    EXPECT_EQ(s.label("lbl_r_count"), QStringLiteral("None"));
    EXPECT_EQ(s.label("lbl_fn_0"), QStringLiteral("None"));
    EXPECT_TRUE(s.button("btn_w_next_prev_0")->isEnabled());
    EXPECT_FALSE(s.button("btn_r_next_prev_0")->isEnabled());
    EXPECT_EQ(s.screen->windowTitle(), QStringLiteral("Invitation Wording Number 2"));
    EXPECT_EQ(s.dm->shell.ItemName, QStringLiteral("Invitation"));
    EXPECT_EQ(s.find<QWidget>("f_rec_wording")->property("title").toString(),
              QStringLiteral("Add Reception Wording"));

    // The preview is the wording area at screen resolution, with the wording in it.
    const TextArea* area = currentWordingArea(*s.dm);
    // Preview width is area_width times the widget's horizontal logical DPI, falling back to 96
    // when Qt reports none. For example, an area_width of 4 at 96 DPI expects 384 pixels, give or
    // take one.
    ASSERT_NE(area, nullptr);
    WordingPreviewWidget* pic = s.screen->preview();
    const double dpi = pic->logicalDpiX() > 0 ? pic->logicalDpiX() : 96.0;
    EXPECT_NEAR(pic->width(), area->area_width * dpi, 1.0);
    EXPECT_TRUE(pic->hasWording());
    // The preview replaces [BGN] with the bride's name stored by the fixture, so the second output
    // line reads "Claire Whitford".
    EXPECT_EQ(pic->output().outText.mid(0, 2),
              (QStringList{"Together with their families", "Claire Whitford"}));
}

TEST(WordingScreen, BrowsingReachesTheCustomWordingAndStopsAtTheLastLibraryWording) {
    Screen s(0, 1);
    QPushButton* previous = s.button("btn_w_next_prev_0");
    QPushButton* next = s.button("btn_w_next_prev_1");
    // Choose an add-in first: the custom wording must drop it.
    s.button("btn_r_next_prev_1")->click();
    s.button("btn_r_next_prev_1")->click();
    EXPECT_EQ(s.label("lbl_r_count"), QStringLiteral("1 of 1"));
    EXPECT_FALSE(s.button("btn_r_next_prev_1")->isEnabled());

    // Going back from wording 1 lands on the custom wording. That disables the previous button,
    // drops the chosen add-in (addInNumber becomes -1) and shows the add-in label as "Disabled".
    previous->click();
    EXPECT_EQ(s.label("lbl_w_count"), QStringLiteral("CUSTOM WORDING"));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(s.dm->wording.addInNumber, -1);
    EXPECT_EQ(s.label("lbl_r_count"), QStringLiteral("Disabled"));
    EXPECT_TRUE(s.screen->windowTitle().startsWith(QStringLiteral("Invitation CUSTOM WORDING")));

    // Only the first three clicks move, from custom to wordings 1, 2 and 3. After that the button
    // is disabled, and QAbstractButton::click() does nothing on a disabled button.
    for (int i = 0; i < 5; ++i)
        next->click(); // a disabled button does nothing
    EXPECT_EQ(s.label("lbl_w_count"), QStringLiteral("3 of 3 Wordings"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(s.dm->wording.wordingNumber, 3);

    // One click on the left footnote's button gives "Custom", and two clicks on the right one give
    // "1 of 2". The title then names both footnote choices after the wording number.
    s.button("btn_f_next_prev_1")->click();
    s.button("btn_f_next_prev_3")->click();
    s.button("btn_f_next_prev_3")->click();
    EXPECT_EQ(s.label("lbl_fn_0"), QStringLiteral("Custom"));
    EXPECT_EQ(s.label("lbl_fn_1"), QStringLiteral("1 of 2"));
    EXPECT_EQ(s.screen->windowTitle(),
              QStringLiteral("Invitation Wording Number 3 Custom Left Footnote Right Footnote 1"));
}

TEST(WordingScreen, EditingSavesTheEditedWordingAsTheCustomOneOnlyWhenChanged) {
    struct Case {
        const char* name;
        QString typed;
        int savedNumber;
        const char* label;
    };
    // The empty string sends no keys, so the wording stays library number 2 and keeps add-in 1.
    // One typed character saves the wording as number 0, labels it "Edited Wording" and clears the
    // add-in number.
    const Case cases[] = {
        {"unchanged", QString(), 2, "2 of 3 Wordings"},
        {"one character", QStringLiteral("!"), 0, "Edited Wording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(0, 2);
        s.button("btn_r_next_prev_1")->click();
        s.button("btn_r_next_prev_1")->click(); // add-in 1
        QPushButton* mode = s.button("btn_edit_preview");
        mode->click();
        EXPECT_EQ(mode->text(), QStringLiteral("Preview"));
        // Return and Print stay disabled for as long as the screen is in edit mode.
        EXPECT_FALSE(s.button("btn_return")->isEnabled());
        EXPECT_FALSE(s.button("btn_print")->isEnabled());
        // The tags show in edit mode.
        EXPECT_TRUE(s.wordingBox()->toPlainText().startsWith(
            QStringLiteral("Together with their families\n[BGN]")));
        // Setting the cursor directly is enough here, because typing follows and its key events
        // reach the screen anyway.
        QTextCursor cursor = s.wordingBox()->textCursor();
        cursor.setPosition(0);
        s.wordingBox()->setTextCursor(cursor);
        s.type(s.wordingBox(), c.typed);
        mode->click();
        EXPECT_EQ(mode->text(), QStringLiteral("Edit"));
        EXPECT_EQ(s.label("lbl_w_count"), QString::fromLatin1(c.label));
        EXPECT_EQ(s.dm->wording.addInNumber, c.savedNumber == 0 ? -1 : 1);
        // Return writes the selection: 2 when nothing changed, and 0 for the edited wording.
        s.button("btn_return")->click();
        EXPECT_EQ(s.dm->wording.selections.wordingNumber[0], c.savedNumber);
        if (c.savedNumber == 0) {
            // The saved custom wording holds the edited lines, a "-" line and then the add-in's
            // text. The add-in is kept inside the custom text, which matches addInNumber having
            // gone to -1.
            EXPECT_EQ(s.savedWording(0), (QStringList{"!Together with their families", "[BGN]", "-",
                                                      "Reception to follow"}));
        }
    }
}

TEST(WordingScreen, TheCloseBoxSavesNothing) {
    Screen s(0, 2);
    // Browsing to wording 3 and then closing must leave both the file bytes and the saved
    // selection of 2 untouched.
    const QByteArray before = s.read(QStringLiteral("data/W01.000"));
    s.button("btn_w_next_prev_1")->click();
    s.screen->close();
    // close() deletes the screen, so the pointer is cleared to keep the fixture's destructor from
    // deleting it again.
    s.screen = nullptr; // deleted on close
    EXPECT_EQ(s.read(QStringLiteral("data/W01.000")), before);
    EXPECT_EQ(s.dm->wording.selections.wordingNumber[0], 2);
}

TEST(WordingScreen, KeysBracketsAreIgnoredAndTheAmpersandAdviceComesOnce) {
    Screen s(0, 1);
    s.button("btn_edit_preview")->click();
    QTextEdit* box = s.wordingBox();
    s.moveCursorTo(box, 0);
    // The brackets are dropped and everything else is kept: typing "[&x]&&" at the start yields
    // "&x&&" ahead of "Mr.".
    s.type(box, QStringLiteral("[&x]&&"));
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("&x&&Mr.")));
    EXPECT_EQ(s.ui.countTitled(QStringLiteral("AMPERSAND NOT IN GOOD TASTE")), 1);
    // An ampersand typed into a different box, tb_words_0, raises no second advice; the count
    // stays at one for the whole screen.
    s.type(s.find<QTextEdit>("tb_words_0"), QStringLiteral("&"));
    EXPECT_EQ(s.ui.countTitled(QStringLiteral("AMPERSAND NOT IN GOOD TASTE")), 1);
}

TEST(WordingScreen, TagsAreSelectedWholeAndInsertedOnlyThroughTheTagButton) {
    Screen s(0, 1);
    s.button("btn_edit_preview")->click();
    QTextEdit* box = s.wordingBox();
    QPushButton* tag = s.button("btn_tag");
    // The tag button is disabled until the cursor is on a tag, or until a tag is chosen from the
    // combo.
    EXPECT_FALSE(tag->isEnabled());
    // "Mr. and Mrs. [BPN]": a cursor inside the tag selects all of it.
    s.moveCursorTo(box, 15);
    EXPECT_EQ(box->textCursor().selectedText(), QStringLiteral("[BPN]"));
    EXPECT_EQ(tag->text(), QStringLiteral("Delete Tag at Cursor"));
    EXPECT_EQ(s.find<QComboBox>("cbo_tags")->currentData().toString(), QStringLiteral("BPN"));
    EXPECT_EQ(s.label("lbl_tag_value"), QStringLiteral("Robert Ashdown"));
    // Deleting removes the whole tag and leaves the trailing space, so the first line ends at
    // "Mrs. ".
    tag->click();
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("Mr. and Mrs. \n")));

    QComboBox* tags = s.find<QComboBox>("cbo_tags");
    const int bride = tags->findData(QStringLiteral("BGN"));
    // Index 0 is not accepted as a match, so the test requires the tag to appear after the combo's
    // first entry.
    ASSERT_GT(bride, 0);
    tags->setCurrentIndex(bride);
    // setCurrentIndex does not emit activated(), which Qt only emits on user interaction, so the
    // signal is emitted by hand to trigger the screen's handler.
    emit tags->activated(bride);
    EXPECT_EQ(s.label("lbl_tag_value"), QStringLiteral("Claire Whitford"));
    EXPECT_EQ(tag->text(), QStringLiteral("Insert [BGN] at Cursor"));
    tag->click();
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("Mr. and Mrs. [BGN]\n")));
    s.button("btn_edit_preview")->click();
    EXPECT_EQ(s.label("lbl_w_count"), QStringLiteral("Edited Wording"));
    // The inserted tag counts as an edit, and the preview substitutes the bride's name for [BGN].
    EXPECT_EQ(s.screen->preview()->output().outText.value(0),
              QStringLiteral("Mr. and Mrs. Claire Whitford"));
}

TEST(WordingScreen, PersonalisingTagsWarnAndAMixDisablesPrint) {
    struct Case {
        const char* name;
        QStringList custom;
        const char* title;
        bool printEnabled;
        bool improperText;
    };
    // A repeated [GRN] only warns and keeps Print enabled. Mixing [GRN] with [GIN] disables Print,
    // and re-entering edit mode shows "IMPROPER USE OF TAGS" instead of the text.
    const Case cases[] = {
        {"guest name twice", {"[GRN]", "and [GRN]"}, "[GRN] tag (Guest Name)", true, false},
        {"guest and individual name",
         {"[GRN]", "[GIN]"},
         "[GRN] tag (Guest Name) <mixed with > [GIN] tag (Individual Name) PRINT DISABLED",
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(6, 0);
        s.button("btn_edit_preview")->click();
        // setPlainText bypasses keystroke handling. Clearing messages afterwards means the count
        // below covers only what leaving edit mode reports.
        s.wordingBox()->setPlainText(c.custom.join(QLatin1Char('\n')));
        s.ui.clear();
        s.button("btn_edit_preview")->click();
        EXPECT_EQ(s.ui.countTitled(QString::fromLatin1(c.title)), 1);
        EXPECT_EQ(s.button("btn_print")->isEnabled(), c.printEnabled);
        EXPECT_TRUE(s.screen->windowTitle().contains(QStringLiteral("PERSONALIZED with")));
        s.button("btn_edit_preview")->click();
        EXPECT_EQ(s.wordingBox()->toPlainText() == QStringLiteral("IMPROPER USE OF TAGS"),
                  c.improperText);
    }
}

TEST(WordingScreen, InsertingTheOtherPersonalisingTagIsRefused) {
    // The wording already holds [GRN], so inserting [GIN] at the end is refused with a message and
    // the text stays without it.
    Screen s(6, 1); // "[GRN]", "[GTN]"
    s.button("btn_edit_preview")->click();
    QComboBox* tags = s.find<QComboBox>("cbo_tags");
    const int individual = tags->findData(QStringLiteral("GIN"));
    ASSERT_GT(individual, 0);
    tags->setCurrentIndex(individual);
    emit tags->activated(individual);
    // The cursor is put at the end of the text so that the refused insertion would have gone after
    // the existing tags.
    s.moveCursorTo(s.wordingBox(), s.wordingBox()->toPlainText().size());
    s.button("btn_tag")->click();
    EXPECT_EQ(s.ui.countTitled(QStringLiteral("GUEST NAME PERSONALIZATION ACTIVE")), 1);
    EXPECT_FALSE(s.wordingBox()->toPlainText().contains(QStringLiteral("[GIN]")));
}

TEST(WordingScreen, DisablingTagsPutsTheValuesInAndWarnsAboutPersonalisation) {
    Screen s(6, 1);
    s.button("btn_edit_preview")->click();
    QCheckBox* suppress = s.find<QCheckBox>("ck_suppress_tags");
    // Ticking the box replaces each tag with a fixed value text and raises one warning listing
    // every active personalising tag, one per CRLF-separated line. The tag combo is disabled while
    // tags are suppressed.
    suppress->click();
    EXPECT_EQ(s.wordingBox()->toPlainText(), QStringLiteral("Guest Name (List)\nTable # (List)"));
    ASSERT_EQ(s.ui.countTitled(QStringLiteral("WARNING > PERSONALIZED WORDING")), 1);
    EXPECT_EQ(s.ui.last()->text,
              QStringLiteral("Wording will no longer IMPORT:\r\nGuest's Name ([GRN] Tag Active)\r\n"
                             "Guest's Table Number ([GTN] Tag Active)"));
    EXPECT_FALSE(s.find<QComboBox>("cbo_tags")->isEnabled());
    // Unticking restores the tags, so suppression can be undone until the wording is saved.
    suppress->click();
    EXPECT_EQ(s.wordingBox()->toPlainText(), QStringLiteral("[GRN]\n[GTN]"));
    // The box is ticked again before leaving, so the saved custom wording (number 0) holds the
    // value texts, not the tags.
    suppress->click();
    s.button("btn_edit_preview")->click();
    s.button("btn_return")->click();
    EXPECT_EQ(s.dm->wording.selections.wordingNumber[6], 0);
    EXPECT_EQ(s.savedWording(6), (QStringList{"Guest Name (List)", "Table # (List)"}));
}

TEST(WordingScreen, DisablingTagsCountsANameCardHeadingAsTheIndividualNameTag) {
    Screen s(6, 0);
    s.button("btn_edit_preview")->click();
    // The heading line holds no [GIN] tag, yet the warning lists Individual Names first. The
    // screen counts the heading "INDIVIDUAL NAME CARDS" as that tag.
    s.wordingBox()->setPlainText(QStringLiteral("INDIVIDUAL NAME CARDS\nTable [GTN]"));
    s.ui.clear();
    s.find<QCheckBox>("ck_suppress_tags")->click();
    ASSERT_EQ(s.ui.countTitled(QStringLiteral("WARNING > PERSONALIZED WORDING")), 1);
    EXPECT_EQ(s.ui.last()->text,
              QStringLiteral("Wording will no longer IMPORT:\r\nIndividual Names [GIN] Tag Active"
                             "\r\nGuest's Table Number ([GTN] Tag Active)"));
}

TEST(WordingScreen, LineBoldAndSizeFollowTheCursorLine) {
    Screen s(0, 1);
    s.button("btn_edit_preview")->click();
    QTextEdit* box = s.wordingBox();
    s.moveCursorTo(box, box->toPlainText().indexOf(QLatin1Char('\n')) + 3);
    EXPECT_EQ(s.label("lbl_font_line"), QStringLiteral("for Wording Line  2"));
    s.find<QCheckBox>("ck_font_bold")->click();
    s.find<QAbstractButton>("opt_font_size_2")->click();
    s.button("btn_edit_preview")->click();
    const WordingLines& lines = s.dm->wording.shown.lines;
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], (WordingLine{"Mr. and Mrs. [BPN]", "N", "1.0"}));
    EXPECT_EQ(lines[1].bold, QStringLiteral("B"));
    EXPECT_EQ(lines[1].size, QStringLiteral("2.0"));
}

TEST(WordingScreen, LetteringColourRules) {
    struct Case {
        qint32 chosen;
        qint32 stored;
        const char* message; // empty: none
    };
    // The first row is the only one where the stored colour differs from the chosen one: it is
    // stored as 0 with the WHITE message. 16000000 is kept but warned about as nearly white, and
    // 15999999 passes silently, so the warning starts somewhere between those two values.
    const Case cases[] = {
        {16777215, 0, "You have selected a Font Color of WHITE."},
        {16000000, 16000000, "You have selected a Font Color of nearly WHITE."},
        {15999999, 15999999, ""},
        {0x336699, 0x336699, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Screen s(0, 1);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(8);
        // chooseFont and chooseColor are replaceable hooks, so the test supplies fixed answers
        // instead of dialogs. The 8-point font is small enough that no size advice is expected.
        s.screen->chooseFont = [font](const QFont&) { return std::optional<QFont>(font); };
        s.screen->chooseColor = [c](const QColor&) {
            return std::optional<QColor>(QColor(QRgb(quint32(c.chosen))));
        };
        s.button("btn_font")->click();
        EXPECT_EQ(s.dm->ensemble.font_color, c.stored);
        EXPECT_EQ(s.dm->ensemble.font_name, QStringLiteral("Liberation Serif"));
        const QString message = QString::fromLatin1(c.message);
        EXPECT_EQ(s.ui.countTitled(QStringLiteral("WHITE FONT CANNOT DISPLAY OR PRINT")),
                  message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            EXPECT_EQ(s.ui.countContaining(message), 1);
        }
        EXPECT_EQ(s.ui.countTitled(QStringLiteral("FONT SIZE IS CALCULATED")), 0);
    }
}

TEST(WordingScreen, FontAdviceForASizeOrAStyle) {
    Screen s(0, 1);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(14);
    font.setItalic(true);
    s.screen->chooseFont = [font](const QFont&) { return std::optional<QFont>(font); };
    // Returning nullopt from chooseColor cancels only the colour choice. The font, including its
    // italic style, is still stored.
    s.screen->chooseColor = [](const QColor&) { return std::nullopt; };
    s.button("btn_font")->click();
    EXPECT_EQ(s.ui.countTitled(QStringLiteral("FONT SIZE IS CALCULATED AUTOMATICALLY")), 1);
    EXPECT_EQ(s.ui.countTitled(QStringLiteral("PRECISION TYPESETTING WARNING")), 1);
    EXPECT_TRUE(s.dm->ensemble.font_italic);
}

TEST(WordingScreen, PlaceCardPrintStopsAtTheFirstInvitedGuestThatCannotBePrinted) {
    // attending_event is set equal to attending_reception, so each row has one attendance count.
    const auto guest = [](const char* name, int status, int received, int reception,
                          const char* table) {
        GuestRecord g;
        g.full_name = QString::fromLatin1(name);
        g.status = status;
        g.response_received = received;
        g.attending_reception = reception;
        g.attending_event = reception;
        g.table_nr = QString::fromLatin1(table);
        return g;
    };
    struct Case {
        const char* name;
        std::vector<GuestRecord> guests;
        const char* stopTitle; // empty: printing goes on
        const char* stopText;
    };
    // In the first row, Ada is under consideration and is passed over. Ben is invited, marked as
    // responded and attending, but has no table, so printing stops at guest 2 of 2. In the second
    // row the only invited guest has table 4, and the reception-only guest without a table does
    // not stop printing.
    const Case cases[] = {
        {"invited, responded, at the reception, no table",
         {guest("Ada Fern", GuestStatus::UnderConsideration, 1, 2, ""),
          guest("Ben Hale", GuestStatus::Invited, 1, 2, "")},
         "PLACE CARD for GUEST  2 of  2",
         "Ben Hale is INVITED\r\nYou have marked this Guest as Response Received!\r\n"
         "You have counted this Guest as attending the Reception!\r\n"
         "You have not assigned this Guest a Table Number!\r\n"
         "You must return to the Guest List and correct this\r\n"
         "OR you should select a Place Card wording\r\nthat uses handwritten information."},
        {"every invited guest has a table",
         {guest("Ada Fern", GuestStatus::Invited, 1, 2, "4"),
          guest("Cy Dorn", GuestStatus::ReceptionOnly, 0, 1, "")},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(6, 1);
        s.dm->guests.records = c.guests;
        s.ui.clear();
        int printRequested = 0;
        // printRequested counts how often the screen hands over to printing. It must fire exactly
        // once when the checks pass and never when they stop.
        QObject::connect(s.screen, &WordingScreen::printRequested, [&] { ++printRequested; });
        s.button("btn_print")->click();
        const QString title = QString::fromLatin1(c.stopTitle);
        if (title.isEmpty()) {
            EXPECT_EQ(s.ui.countTitled(QStringLiteral("PLACE CARD for GUEST")), 0);
            EXPECT_EQ(printRequested, 1) << "the print screen takes over";
        } else {
            ASSERT_EQ(s.ui.countTitled(title), 1);
            EXPECT_EQ(s.ui.last()->text, QString::fromLatin1(c.stopText));
            EXPECT_EQ(printRequested, 0);
        }
        // Print saves first, whatever the checks find.
        EXPECT_EQ(s.savedWording(6), (QStringList{"[GRN]", "[GTN]"}));
    }
}

TEST(WordingScreen, AWordingThatDoesNotFitAsksBeforeLeaving) {
    Screen s(6, 1);
    s.button("btn_edit_preview")->click();
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("line %1").arg(i + 1);
    s.wordingBox()->setPlainText(many.join(QLatin1Char('\n')));
    s.button("btn_edit_preview")->click();
    // Thirty lines are more than the place-card area holds, which the typeset output flags as
    // tooManyLines.
    ASSERT_TRUE(s.screen->preview()->output().tooManyLines);
    const QByteArray before = s.read(QStringLiteral("data/W01.000"));
    // answerNext queues the reply to the next question. Yes keeps the user on the screen to edit,
    // so the file bytes must not change.
    s.ui.answerNext(MsgAnswer::Yes);
    s.button("btn_return")->click();
    ASSERT_EQ(s.ui.countTitled(QStringLiteral("WORDING ERROR")), 1);
    EXPECT_EQ(s.ui.last()->text, QStringLiteral("There are too many lines in the wording.\r\n"
                                                "Do you want to EDIT the wording before leaving?"));
    EXPECT_EQ(s.read(QStringLiteral("data/W01.000")), before);
    // No leaves anyway: all 30 lines are saved and the screen closes, deleting itself, so the
    // fixture's pointer is cleared.
    s.ui.answerNext(MsgAnswer::No);
    s.button("btn_return")->click();
    s.screen = nullptr;
    EXPECT_EQ(s.savedWording(6).size(), 30);
}

TEST(WordingScreen, PlaceCardBoxHoldingBothPersonalisingTagsIsPutBackWhenLeft) {
    struct Case {
        bool nameCards;
        const char* title;
    };
    // The title of the refusal depends on the name-card option: without it the place card expects
    // [GRN], and with it (wording 2) it expects [GIN].
    const Case cases[] = {{false, "PLACE CARDS USE [GRN] TAG"},
                          {true, "INDIVIDUAL NAME CARDS USE [GIN] TAG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Screen s(6, c.nameCards ? 2 : 1);
        EXPECT_EQ(s.find<QCheckBox>("ck_namecards")->isChecked(), c.nameCards);
        s.button("btn_edit_preview")->click();
        const QString before = s.wordingBox()->toPlainText();
        s.wordingBox()->setPlainText(QStringLiteral("[GRN]\n[GIN]"));
        // A FocusOut sent directly runs the screen's focus-out handling without a real focus
        // change. Holding both tags is refused with a critical message, and the box gets back the
        // text it had before the change.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(s.wordingBox(), &out);
        EXPECT_EQ(s.ui.countTitled(QString::fromLatin1(c.title)), 1);
        EXPECT_EQ(s.ui.last()->icon, MsgIcon::Critical);
        EXPECT_EQ(s.wordingBox()->toPlainText(), before);
    }
}

TEST(WordingScreen, NameCardOptionSelectsTheLastWordingAndReturnsToTheOneBefore) {
    Screen s(6, 0);
    QCheckBox* nameCards = s.find<QCheckBox>("ck_namecards");
    EXPECT_FALSE(nameCards->isChecked());
    // Ticking the option selects the last wording, number 2. Unticking returns to the wording
    // selected before, here 0, the custom wording.
    nameCards->click();
    EXPECT_EQ(s.dm->wording.wordingNumber, 2);
    EXPECT_EQ(s.label("lbl_w_count"), QStringLiteral("2 of 2 Wordings"));
    nameCards->click();
    EXPECT_EQ(s.dm->wording.wordingNumber, 0);
    // Browsing to the last wording ticks it.
    s.button("btn_w_next_prev_1")->click();
    s.button("btn_w_next_prev_1")->click();
    EXPECT_TRUE(nameCards->isChecked());
}

TEST(WordingScreen, DoubleQuotesBecomeSingleQuotesWhenEditingEnds) {
    Screen s(0, 1);
    s.button("btn_edit_preview")->click();
    s.moveCursorTo(s.wordingBox(), 0);
    // Typing at position 0 puts the quoted word ahead of the first line. Leaving edit mode
    // replaces each double quote with a single one in the stored line.
    s.type(s.wordingBox(), QStringLiteral("\"Our\" "));
    s.button("btn_edit_preview")->click();
    EXPECT_EQ(s.dm->wording.shown.lines.value(0).text, QStringLiteral("'Our' Mr. and Mrs. [BPN]"));
}

TEST(WordingScreen, NameCardPrintChecksTheIndividualNamesOfInvitedGuests) {
    const auto guest = [](const char* name, int status, int reception, QStringList names) {
        GuestRecord g;
        g.full_name = QString::fromLatin1(name);
        g.status = status;
        g.attending_reception = reception;
        for (int i = 0; i < names.size(); ++i)
            g.indv_names[std::size_t(i)] = names[i];
        g.indv_count = int(names.size());
        return g;
    };
    struct Case {
        const char* name;
        std::vector<GuestRecord> guests;
        const char* stopTitle; // empty: printing goes on
        const char* problem;
    };
    // Only invited guests are examined. The first stop names the first guest whose individual
    // names are missing or whose name count differs from the reception count, as in "1 of  2" when
    // Ada has one name for two attending. Cy is under consideration, so the missing names for
    // three people never matter.
    const Case cases[] = {
        {"no names for an attending guest",
         {guest("Ada Fern", GuestStatus::Invited, 2, {})},
         "INDIVIDUAL NAME CARDS for GUEST  1 of  1",
         "You have not provided an Individual Name!"},
        {"fewer names than people",
         {guest("Ada Fern", GuestStatus::Invited, 2, {"Ada"}),
          guest("Ben Hale", GuestStatus::Invited, 1, {"Ben"})},
         "INDIVIDUAL NAME CARDS for GUEST  1 of  2",
         "The Individual Name Count does not match the attending Reception Count!"},
        {"names match, and a guest not invited is not examined",
         {guest("Ada Fern", GuestStatus::Invited, 2, {"Ada", "Tom"}),
          guest("Cy Dorn", GuestStatus::UnderConsideration, 3, {})},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(6, 2); // the name-card wording: [GIN]
        s.dm->guests.records = c.guests;
        s.ui.clear();
        // The placeholder name is wider than a place card; print anyway.
        if (s.screen->preview()->output().lineTooWide)
            s.ui.answerNext(MsgAnswer::No);
        int printRequested = 0;
        QObject::connect(s.screen, &WordingScreen::printRequested, [&] { ++printRequested; });
        s.button("btn_print")->click();
        const QString title = QString::fromLatin1(c.stopTitle);
        if (title.isEmpty()) {
            EXPECT_EQ(s.ui.countTitled(QStringLiteral("INDIVIDUAL NAME CARDS for GUEST")), 0);
            EXPECT_EQ(printRequested, 1) << "the print screen takes over";
        } else {
            ASSERT_EQ(s.ui.countTitled(title), 1);
            EXPECT_TRUE(s.ui.last()->text.startsWith(QStringLiteral("Ada Fern is INVITED\r\n") +
                                                     QString::fromLatin1(c.problem)));
        }
    }
}

TEST(WordingScreen, AnItemWithoutPaperSaysSoAndTheScreenClosesAgain) {
    struct Case {
        const char* name;
        // Item 3 has no wordings in the library. Both rows leave it without usable paper, either
        // through a layout number of 0 or through a slot reset to a default Layout.
        bool emptySlot; // the item's layout number names an empty slot; else no layout at all
    };
    for (const Case& c : {Case{"no layout", false}, Case{"an empty slot", true}}) {
        SCOPED_TRACE(c.name);
        TestApp app;
        installLibraries(app);
        app.dm->eventType = testWedding();
        PaperStock_Load(*app.dm, true);
        if (c.emptySlot)
            *app.dm->paper.slot(app.dm->ensemble.item_layout[3]) = Layout{};
        else
            app.dm->ensemble.item_layout[3] = 0;
        EnsembleButton_Press(*app.dm, 3);
        app.ui.clear();
        QWidget master;
        master.show();
        // openFor returns nullptr when there is no paper. The master window stays visible, and no
        // visible frm_paper window is left behind.
        EXPECT_EQ(WordingScreen::openFor(*app.dm, &master), nullptr);
        EXPECT_TRUE(master.isVisible());
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String("frm_paper") && w->isVisible());
        // Exactly two messages are expected, in order: the missing wording file first, then the
        // paper one, which is checked through last().
        ASSERT_EQ(app.ui.messages.size(), 2u) << "the missing wording file, then the paper";
        EXPECT_EQ(app.ui.last()->title, QStringLiteral("PAPER LAYOUT NOT ASSIGNED"));
        EXPECT_EQ(app.ui.last()->text,
                  QStringLiteral("You need to select your Ensemble Paper Stock!"));
        EXPECT_EQ(app.ui.last()->icon, MsgIcon::Exclamation);
    }
}

TEST(WordingScreen, TitlesUseTheItemNamesOfEveryEventType) {
    const char* names[] = {"Invitation",    "Announcement",   "Respond Card", "Reception Card",
                           "Pew/Name Card", "Direction Card", "Place Card",   "Thank You",
                           "Informal Note", "At Home Card"};
    // All ten items are opened on wording 0 under both WeddingPapersSwitch values. Each title must
    // start with the item name followed by " CUSTOM", and the visit label must be the name plus "
    // Wording".
    for (const bool weddingPapers : {true, false}) {
        for (int item = 0; item < 10; ++item) {
            SCOPED_TRACE(item);
            Screen s(item, 0, weddingPapers);
            ASSERT_TRUE(s.started);
            const QString name = QString::fromLatin1(names[item]);
            EXPECT_EQ(s.dm->shell.ItemName, name);
            EXPECT_TRUE(s.screen->windowTitle().startsWith(name + QStringLiteral(" CUSTOM")))
                << s.screen->windowTitle().toStdString();
            EXPECT_EQ(s.dm->wording.visit.label, name + QStringLiteral(" Wording"));
        }
    }
}

namespace {
// What the keyboard and assistive technology do to a radio button: no click.
const std::pair<const char*, std::function<void(QAbstractButton*)>> kRadioChanges[] = {
    {"checked", [](QAbstractButton* b) { b->setChecked(true); }},
    {"toggled", [](QAbstractButton* b) { b->toggle(); }},
    {"accessible toggle action",
     [](QAbstractButton* b) {
         QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
         // A gtest ASSERT inside the lambda records the failure and returns only from the lambda,
         // so the test goes on to its next expectation.
         ASSERT_TRUE(a && a->actionInterface());
         a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
     }},
};
} // namespace

TEST(WordingScreen, TheTypesetOptionFollowsItsStateNotOnlyClicks) {
    for (const auto& [name, change] : kRadioChanges) {
        SCOPED_TRACE(name);
        Screen s(6, 1);
        s.button("btn_edit_preview")->click();
        QStringList many;
        for (int i = 0; i < 12; ++i)
            many << QStringLiteral("line %1").arg(i + 1);
        s.wordingBox()->setPlainText(many.join(QLatin1Char('\n')));
        s.button("btn_edit_preview")->click();
        // Twelve lines overflow the place card in kRorUzararo mode. This gives the Force Fit
        // switch something to fix.
        ASSERT_EQ(s.dm->config.TypesetMode[6], kRorUzararo);
        ASSERT_TRUE(s.screen->preview()->output().tooManyLines);

        // Switching to kForceFit typesets again. The pass size drops below the calibrated size
        // until the lines fit.
        change(s.find<QAbstractButton>("opt_typeset_1"));
        EXPECT_EQ(s.dm->config.TypesetMode[6], kForceFit);
        const TypesetOutput& fitted = s.screen->preview()->output();
        EXPECT_FALSE(fitted.tooManyLines) << "typeset again, in Force Fit";
        EXPECT_LT(fitted.passSize, fitted.calibratedSize);

        s.ui.clear();
        // Switching back brings the overflow back and raises exactly one out-of-range message,
        // spelled as the screen spells it. The earlier clear keeps other messages out of the
        // count.
        change(s.find<QAbstractButton>("opt_typeset_0"));
        EXPECT_EQ(s.dm->config.TypesetMode[6], kRorUzararo);
        EXPECT_TRUE(s.screen->preview()->output().tooManyLines);
        EXPECT_EQ(s.ui.countTitled(QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE")), 1);
    }
}

TEST(WordingScreen, TheRespondHintOptionFollowsItsStateNotOnlyClicks) {
    for (const auto& [name, change] : kRadioChanges) {
        SCOPED_TRACE(name);
        // Item 2 opens with respond_footnote at 0. Choosing option 2 moves the first output line
        // up, which lowers outY[0], to leave room for the hint.
        Screen s(2, 0);
        ASSERT_EQ(s.dm->ensemble.respond_footnote, 0);
        const int before = s.screen->preview()->output().outY.at(0);
        change(s.find<QAbstractButton>("opt_respfoot_2"));
        EXPECT_EQ(s.dm->ensemble.respond_footnote, 2);
        EXPECT_LT(s.screen->preview()->output().outY.at(0), before) << "room kept for the hint";
        change(s.find<QAbstractButton>("opt_respfoot_1"));
        EXPECT_EQ(s.dm->ensemble.respond_footnote, 1);
    }
}

TEST(WordingScreen, APreviewLargerThanItsFrameOpensScrolledToItsMiddle) {
    Screen s(1, 1); // announcements: a large folded card
    s.screen->resize(420, 300);
    s.screen->show();
    // Processing events lets the shown window lay out and apply its initial scroll before the bars
    // are read.
    QApplication::processEvents();
    const auto* box = s.find<QScrollArea>("pic_box");
    const QRect area = s.screen->preview()->geometry();
    const QSize view = box->viewport()->size();
    const QScrollBar* bars[] = {box->horizontalScrollBar(), box->verticalScrollBar()};
    // The expected value centres the preview in the viewport, clamped to the bar's range. For
    // example, a preview centre x of 500 with a 400-pixel viewport expects 300, or the maximum if
    // that is lower.
    const int middles[] = {area.center().x() - view.width() / 2,
                           area.center().y() - view.height() / 2};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "across" : "down");
        ASSERT_GT(bars[i]->maximum(), 0) << "the preview is larger than its frame";
        const int expected = std::clamp(middles[i], 0, bars[i]->maximum());
        // Requiring a value above 0 keeps a bar left at its start from passing as already centred.
        ASSERT_GT(expected, 0);
        EXPECT_EQ(bars[i]->value(), expected);
    }
}

TEST(WordingScreen, ThePreviewDrawsOverflowingLinesWhole) {
    struct Case {
        const char* name;
        QStringList lines;
        bool sideways; // ink beside the area, else below it
    };
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("line %1").arg(i + 1);
    // Ninety W characters exceed the area's width, and forty lines exceed its height. Each row
    // triggers one of the two overflow flags.
    const Case cases[] = {
        {"a line too wide", {QString(90, u'W')}, true},
        {"too many lines", many, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(0, 1);
        // A wording area in the middle of a plain card, lettered in pure blue.
        Layout& layout = *s.dm->paper.slot(s.dm->shell.CurrentLayout);
        layout.artwork_file = QString::fromLatin1(kNoArtwork);
        TextArea& area = layout.areas[0];
        area.area_width = layout.card_width / 2;
        area.area_left = layout.card_width / 4;
        area.area_height = layout.card_height / 2;
        area.area_top = layout.card_height / 4;
        s.dm->ensemble.font_color = 0x0000FF;
        s.button("btn_edit_preview")->click();
        s.wordingBox()->setPlainText(c.lines.join(QLatin1Char('\n')));
        s.button("btn_edit_preview")->click();
        const TypesetOutput& out = s.screen->preview()->output();
        ASSERT_TRUE(c.sideways ? out.lineTooWide : out.tooManyLines);

        const QRect pic = s.screen->preview()->geometry();
        const QImage card = s.find<QWidget>("pic_card")->grab().toImage();
        // A pixel counts as lettering when it is clearly blue and low in red and green. This
        // tolerates antialiased edges while ignoring the plain card.
        const auto blue = [&card](int x, int y) {
            const QColor p = card.pixelColor(x, y);
            return p.blue() > 120 && p.red() < 110 && p.green() < 110;
        };
        int inkOutside = 0, inkInside = 0;
        for (int y = 0; y < card.height(); ++y)
            for (int x = 0; x < card.width(); ++x) {
                if (!blue(x, y))
                    continue;
                // The preview's geometry is compared with pixel positions in the pic_card grab, so
                // the test treats the preview as placed in pic_card's coordinates. Sideways ink
                // must lie within the preview's rows, and ink below must lie within its columns,
                // under its bottom edge.
                if (pic.contains(x, y))
                    ++inkInside;
                else if (c.sideways ? (y >= pic.top() && y <= pic.bottom())
                                    : (x >= pic.left() && x <= pic.right() && y > pic.bottom()))
                    ++inkOutside;
            }
        EXPECT_GT(inkInside, 0);
        EXPECT_GT(inkOutside, 0) << "the lines go on beyond the wording area";
    }
}
