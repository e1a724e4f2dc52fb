#pragma once

#include <algorithm>
#include <QString>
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

    // Each distinct diagnostic once, in the order first found, with how often it came.
    struct Counted {
        Diagnostic diagnostic;
        int count = 0;
    };
    std::vector<Counted> counted() const {
        std::vector<Counted> out;
        for (const Diagnostic& d : items_) {
            auto it = std::find_if(out.begin(), out.end(),
                                   [&](const Counted& c) { return c.diagnostic == d; });
            if (it == out.end())
                out.push_back(Counted{d, 1});
            else
                ++it->count;
        }
        return out;
    }

private:
    std::vector<Diagnostic> items_;
};
