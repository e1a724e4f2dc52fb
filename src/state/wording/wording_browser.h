#pragma once

#include "state/wording/wording_session.h"

#include <array>
#include <QString>

class DataModule;

// Which of the wording screen's item panels the current item shows.
struct WordingItemPanels {
    bool addIn = false;
    bool footnotes = false; // the footnote choices, and the footnote boxes when editing
    bool respond = false;
    bool nameCards = false;
};

// What the browsing controls show after a change: enabled steps, counts and the title.
struct WordingBrowseView {
    std::array<bool, 2> wordingStep{}; // Previous, Next
    QString wordingLabel;
    bool addInsEnabled = false;
    std::array<bool, 2> addInStep{};
    QString addInLabel;
    std::array<bool, 4> footnoteStep{}; // left Previous, left Next, right Previous, right Next
    std::array<QString, 2> footnoteLabel;
    bool printEnabled = false;
    bool returnEnabled = false;
    QString title;
};

// The wording screen's browsing and name-card rules for one visit, without a window: the
// screen turns its controls into these calls and shows view() afterwards.
class WordingBrowser {
public:
    explicit WordingBrowser(DataModule& dm) : dm_(dm) {}

    // After the session opened: place cards remember the wording to go back to from the
    // name cards, and an item whose library holds one wording takes it.
    void setUpItem();
    WordingItemPanels panels() const;

    // Composes the shown wording; an improper use of tags keeps Print off until the next.
    const ShownWording& show();

    // False when the step changes nothing (the first or last wording, not edited).
    bool stepWording(int delta);
    void stepAddIn(int delta);
    void stepFootnote(int side, int delta);
    // Place cards: the last library wording is the individual name cards' one. Ticking
    // selects it, unticking goes back to the wording chosen before. False when nothing
    // changed (still opening, or no library wording).
    bool setNameCards(bool ticked);
    // Whether the name-card box shows ticked for the current wording.
    bool nameCardsChosen() const;

    // The typesetting mode (0 ROR Uzararo, 1 Force Fit) and the respond card's footnote
    // option; true when the shown preview must be typeset or composed again.
    bool chooseTypesetMode(int index);
    bool chooseRespondFootnote(int index);
    int typesetOption() const;
    int respondOption() const;

    WordingBrowseView view() const;

private:
    DataModule& dm_;
    bool printAllowed_ = true;
    int nameCardsBefore_ = 1;
};
