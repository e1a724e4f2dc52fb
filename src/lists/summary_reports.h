#pragma once

#include "lists/page_source.h"
#include "lists/report_text.h"

#include <array>
#include <optional>
#include <QStringList>
#include <vector>

// One box of the wordings summary: an ensemble item's wording as it will print.
struct WordingBox {
    QString title;      // "Invitation"
    QString layoutName; // the paper layout it prints on; empty when none is assigned
    QStringList lines;  // tags filled in; a line that is not printed is empty
    QStringList leftFootnote;
    QStringList rightFootnote;
};

inline constexpr int kWordingSummaryBoxes = 10;

// The box of ensemble item i on the page (twips).
QRect wordingBoxRect(int item);
// The item's title in the summary ("Invitation", "Respond Card" ...).
QString wordingBoxTitle(int item);

struct WordingSummary {
    ReportHeading heading;
    QString fontName; // the ensemble font
    std::array<WordingBox, kWordingSummaryBoxes> boxes;
};

// The wordings summary: every item's wording in its box, for proofreading.
class WordingSummaryPage : public PageSource {
public:
    explicit WordingSummaryPage(WordingSummary summary) : summary_(std::move(summary)) {}
    int pageCount() const override { return 1; }
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

private:
    // How every box's title is set: one size for all, the paper name on the title's line
    // or on a line of its own.
    struct TitleSetting {
        double points = 10;
        bool twoLines = false;
    };
    TitleSetting fitTitles(ReportWriter& w) const;
    void drawBox(ReportWriter& w, int item, const TitleSetting& titles) const;
    WordingSummary summary_;
};

// A labelled value of the event summary.
struct SummaryField {
    QString label;
    QString value;
};

struct EventSummary {
    ReportHeading heading;
    std::vector<SummaryField> names;              // the event type's name slots in use
    std::optional<QStringList> eventLocation;     // with invitations
    std::optional<QStringList> receptionLocation; // with a reception
    QString eventDate, eventDatePrinted;
    QString eventTime, eventTimePrinted;
    std::optional<std::pair<QString, QString>> receptionTime; // entered, printed
    QString responseDate, responseDatePrinted;
    std::optional<QStringList> returnAddress; // with At Home addressing
    std::optional<QStringList> newAddress;    // with At Home cards
};

// The event information summary: names, locations, dates and addresses as entered and
// as they will print.
class EventSummaryPage : public PageSource {
public:
    explicit EventSummaryPage(EventSummary summary) : summary_(std::move(summary)) {}
    int pageCount() const override { return 1; }
    TwipSize pageSize() const override;
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override;

private:
    EventSummary summary_;
};
