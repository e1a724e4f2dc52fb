#pragma once

#include "lists/envelope_drawing.h"
#include "lists/guest_list_report.h"
#include "lists/label_sheet.h"
#include "lists/list_kinds.h"
#include "lists/list_print_job.h"
#include "lists/page_source.h"
#include "lists/summary_reports.h"
#include "state/usage_log.h"

#include <array>
#include <memory>
#include <QStringList>
#include <vector>

class DataModule;

// The list print screen's state and rules: which printout, which choices, the page on
// show, the page source that draws it, and printing. The screen only shows this.
class ListPrintSession {
public:
    ListPrintSession(DataModule& dm, ReportKind kind);

    ReportKind kind() const { return kind_; }

    // The entries of the print-item list ("Name/Addr/Data" ... or the nine envelope and
    // label items); empty for the printouts that have no choice.
    QStringList printItems() const;
    int printItem() const { return printItem_; }
    void choosePrintItem(int index);

    // The friends filter of the guest list; shown only for a guest list of a couple.
    bool filterOffered() const;
    GuestFilter filter() const { return filter_; }
    void chooseFilter(GuestFilter filter);
    // The guests the three filter choices list (all, bride's, groom's).
    std::array<int, 3> filterCounts() const;

    // Envelopes and labels: the two selection options and "Displayed Item Only".
    QString firstOptionCaption() const;
    QString secondOptionCaption() const;
    int option() const { return option_; }
    void chooseOption(int option);
    const std::vector<int>& selectedGuests() const { return selected_; }
    bool displayedOnly() const { return displayedOnly_; }
    void setDisplayedOnly(bool on) { displayedOnly_ = on; }
    // True for an envelope or label item whose paper has no layout.
    bool itemWithoutLayout() const;

    // Envelopes and labels: the item's kind, its envelope layout (invitations and
    // announcements), its address style (kept in the ensemble), the label sheet.
    bool isEnvelopeItem() const;
    bool isLabelItem() const;
    bool envelopeLayoutOffered() const;
    EnvelopeLayout envelopeLayout() const { return envelopeLayout_; }
    void chooseEnvelopeLayout(EnvelopeLayout layout);
    bool addressStyleOffered() const; // an inner envelope is always centred
    AddressStyle addressStyle() const;
    void chooseAddressStyle(AddressStyle style);
    const std::vector<LabelTemplate>& labelTemplates() const { return templates_; }
    int labelTemplate() const; // index into labelTemplates(); -1 when there is none
    void chooseLabelTemplate(int index);
    // The envelope of the chosen item as it prints (no guides).
    EnvelopeSpec envelope() const;
    // The advisories for the chosen item, each its title and its lines: not every guest
    // Invited; the respond envelope's count. The screen shows them beside the preview, so
    // arrowing through the items is never stopped by a message.
    struct Advisory {
        QString title;
        QStringList lines;
    };
    std::vector<Advisory> statusAdvisories() const;
    // Whether the empty labels of the last sheet carry the return address: the screen
    // offers the choice beside the preview while the selection leaves some empty (a
    // question at each arrowing through the items would stop the user); a command-line
    // run answers it beforehand.
    bool fillBlanksOffered() const;
    void chooseFillBlanks(bool fill) { fillBlanks_ = fill; }
    bool fillBlanks() const { return fillBlanks_; }
    // Whether anyone sees the run's information messages (a command-line run shows only
    // warnings): the label font advisory, which measures every address line, is then
    // not worked out.
    void setInformationShown(bool shown) { informationShown_ = shown; }
    // Make TestPrint: the page shown with the envelope's or the labels' outlines.
    bool testPrint();

    // Builds the page source again from the shared state and goes back to page 1. What
    // a report has to tell (a missing wording file) is told once here.
    void refresh();

    const PageSource* source() const { return source_.get(); }
    int pageCount() const { return source_ ? source_->pageCount() : 0; }
    int currentPage() const { return currentPage_; }
    bool canGoBack() const { return currentPage_ > 1; }
    bool canGoOn() const { return currentPage_ < pageCount(); }
    void previousPage();
    void nextPage();

    QString caption() const;
    // The count label.
    QString countText() const;
    // Where the preview stands: "Page 2 of 5", or that there is nothing to print.
    QString pageText() const;
    bool canPrint() const { return pageCount() > 0; }

    // Print: the paper check, the print dialog (all pages, a range or the page shown,
    // copies), then one document. Cancel prints nothing and says nothing; a job that
    // stops part-way is told once, with how many pages were printed. True when a
    // document was printed.
    bool print();
    // The pages the last print sent, copies included.
    int printedPages() const { return printedPages_; }
    // What the last print found per guest (labels too small, left blank ...), as told.
    const Diagnostics& runDiagnostics() const { return runDiagnostics_; }
    // Labels of the last sheet after the last guest: blank, or the return address.
    int blankLabels() const;

    // The print dialog's title for this printout.
    QString dialogTitle() const;

    // The usage log entry of the visit; ended when the screen closes.
    UsageLogVisit visit;

private:
    void buildSelection();
    // Previews show guides; a test print outlines the envelope or the labels.
    enum class Output { Preview, Printer, TestPrint };
    std::unique_ptr<PageSource> envelopeLabelSource(Output output, Diagnostics* d) const;
    bool prepareEnvelopePrinter();
    // Printing's steps: the paper advisory for envelopes, the print dialog (false on
    // Cancel), the calibrated shift, and the job with a retry when it would not start.
    void envelopePaperAdvisory();
    bool askPrintDialog(PrintDialogResult& choice);
    QPoint printerShift() const;
    bool printWithRetry(const PageSource& source, const ListPrintRequest& request);
    void tellRunDiagnostics(const Diagnostics& d);
    void labelFontAdvisory();

    DataModule& dm_;
    ReportKind kind_;
    int printItem_ = 0;
    GuestFilter filter_ = GuestFilter::Full;
    int option_ = 0;
    bool displayedOnly_ = false;
    std::vector<int> selected_;
    std::unique_ptr<PageSource> source_;
    int currentPage_ = 1;
    EnvelopeLayout envelopeLayout_ = EnvelopeLayout::FrontWithReturn;
    std::vector<LabelTemplate> templates_;
    bool fillBlanks_ = false;
    bool labelAdvisoryArmed_ = false;
    bool informationShown_ = true;
    int printedPages_ = 0;
    Diagnostics runDiagnostics_;
};

// The activity the usage log records for a printout.
QString listPrintActivity(const DataModule& dm, ReportKind kind);

// The reports' shared heading from the shared state.
ReportHeading reportHeading(const DataModule& dm);
// The wordings summary from the event's wording file (read, never rebuilt); a missing
// or unreadable file leaves the boxes without wording and is told once.
WordingSummary WordingSummary_Build(DataModule& dm);
EventSummary EventSummary_Build(const DataModule& dm);
