#pragma once

#include <algorithm>
#include <QString>
#include <QStringList>
#include <vector>

// How the user is to take it: a note, a warning, or an error that stops the work.
enum class DiagnosticLevel { Note, Warning, Error };

// What a reader or rule found wrong, for the caller to tell: the lower layers never talk
// to the user, so that a batch over many guests can say each thing once.
struct Diagnostic {
    QString what;  // the message as the user reads it
    QString title; // the message box's title; empty for none
    QString file;  // the file it concerns, when there is one
    int line = 0;  // the line in that file (from 1), 0 when none
    QString field; // the field or tag it concerns, when there is one
    DiagnosticLevel level = DiagnosticLevel::Note;
    // The guest whose card, envelope or label it concerns, when a run finds the same
    // problem for several: told once, with the count and the first few of them.
    QString subject = {};

    bool operator==(const Diagnostic&) const = default;
};

// The diagnostics of one call or one batch, in the order they were found.
class Diagnostics {
public:
    void add(Diagnostic diagnostic) { items_.push_back(std::move(diagnostic)); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const std::vector<Diagnostic>& items() const { return items_; }
    void clear() { items_.clear(); }

    // Each distinct diagnostic once, in the order first found, with how often it came and
    // whom it concerned (diagnostics that differ only in their subject are one).
    struct Counted {
        Diagnostic diagnostic; // the first one found; its subject is the first subject
        int count = 0;
        QStringList subjects; // each subject once, in the order found
    };
    std::vector<Counted> counted() const;

private:
    std::vector<Diagnostic> items_;
};

// How many guests are named before "and N more".
inline constexpr int kSubjectsNamed = 3;

// What follows a counted diagnostic's text: "(5 times)", "(Anna Berg)", or "(12 guests:
// Anna Berg, Carl Dahl, Eva Eng and 9 more)"; empty for a single diagnostic without a
// subject.
QString countedTail(const Diagnostics::Counted& counted);
