/*
 * Builds and prints the seating printouts: the escort list, the table cards and the chart.
 * Seating_Pages gathers the print data from the guest list, plan, roster, event name and ensemble
 * lettering, then chooses the page source. Seating_Print checks that there is something to print
 * and a printer, sets the paper from paperCode, sends every page and reports the sheets printed.
 * ExportSeatingPrintout reads the saved plan and prints it.
 */
#include "state/seating/seating_export.h"

#include "lists/list_print_job.h"
#include "lists/tiled_pages.h"
#include "paper/ensemble_config.h"
#include "platform/paper_sizes.h"
#include "platform/printer.h"
#include "seating/escort_list_pages.h"
#include "seating/seating_chart_pages.h"
#include "seating/table_card_pages.h"
#include "state/data_module.h"
#include "state/seating/seating_procedures.h"
#include "state/seating/seating_store.h"
#include "state/seating/table_card_paper.h"

namespace {

// Only an untiled chart prints on its own paper; tiled charts and the other printouts use Letter.
int paperCode(const SeatingPlan& plan, SeatingPrintout kind) {
    if (kind != SeatingPrintout::Chart || chartTiled(plan.chartPaper))
        return PaperCode::Letter;
    switch (plan.chartPaper) {
    case ChartPaper::Tabloid:
        return PaperCode::Tabloid;
    case ChartPaper::Poster18x24:
        return PaperCode::Poster18x24;
    default:
        break;
    }
    // A chart paper without a case of its own falls back to Letter.
    return PaperCode::Letter;
}

QString what(SeatingPrintout kind, int pages) {
    // For example, 1 page gives "the table cards on 1 sheet" and 3 give "the table cards on 3
    // sheets".
    const QString sheets =
        pages == 1 ? QStringLiteral("1 sheet") : QStringLiteral("%1 sheets").arg(pages);
    switch (kind) {
    case SeatingPrintout::EscortList:
        return QStringLiteral("the escort list on %1").arg(sheets);
    case SeatingPrintout::TableCards:
        return QStringLiteral("the table cards on %1").arg(sheets);
    case SeatingPrintout::Chart:
        break;
    }
    // The chart text is also returned for any kind not listed above.
    return QStringLiteral("the seating chart on %1").arg(sheets);
}

} // namespace

std::unique_ptr<PageSource> Seating_Pages(DataModule& dm, const SeatingPlan& plan,
                                          SeatingPrintout kind) {
    SeatingPrintData data =
        seatingPrintData(dm.guests, plan, Seating_Roster(dm, plan),
                         dm.event[EventField::EventName].trimmed(), ensembleLettering(dm.ensemble));
    switch (kind) {
    case SeatingPrintout::EscortList:
        return std::make_unique<EscortListPages>(std::move(data));
    case SeatingPrintout::TableCards:
        // Table cards go on the ensemble's place card paper when that call returns pages;
        // otherwise they print as plain table card pages.
        if (auto onPaper = TableCards_OnEnsemblePaper(dm, data))
            return onPaper;
        return std::make_unique<TableCardPages>(std::move(data));
    case SeatingPrintout::Chart:
        break;
    }
    const bool tiled = chartTiled(plan.chartPaper);
    // An untiled chart is returned as it is; a tiled one is wrapped in TiledPages, which paperCode
    // prints on Letter.
    auto chart = std::make_unique<SeatingChartPages>(std::move(data));
    if (!tiled)
        return chart;
    return std::make_unique<TiledPages>(std::move(chart), QStringLiteral("Seating chart"));
}

ExportResult Seating_Print(DataModule& dm, const SeatingPlan& plan, SeatingPrintout kind) {
    ExportResult r;
    // The checks run in order: no tables, then no pages, then no printer. Each returns its reason
    // in r.error with ok left false.
    if (plan.tables.empty()) {
        r.error = QStringLiteral("the seating plan has no tables yet");
        return r;
    }
    const std::unique_ptr<PageSource> pages = Seating_Pages(dm, plan, kind);
    if (pages->pageCount() == 0) {
        r.error = QStringLiteral("nobody is seated yet");
        return r;
    }
    if (!dm.printer) {
        r.error = QStringLiteral("there is no printer");
        return r;
    }
    // The paper is set before the job, since printPages uses the printer as it is set up.
    dm.printer->setPaperSize(paperCode(plan, kind));
    ListPrintRequest request;
    request.documentTitle = what(kind, pages->pageCount());
    // Pages are numbered from 1 to pageCount, and each is printed once.
    for (int p = 1; p <= pages->pageCount(); ++p)
        request.pages.push_back(p);
    const ListPrintResult printed = printPages(*dm.printer, *pages, request);
    if (!printed.printed) {
        // An empty error from printing falls back to a general message.
        r.error = printed.error.isEmpty() ? QStringLiteral("the printout could not be made")
                                          : printed.error;
        return r;
    }
    r.ok = true;
    // The sheets and summary use the count printPages reports rather than pageCount.
    r.sheets = printed.pagesPrinted;
    r.summary = what(kind, printed.pagesPrinted);
    return r;
}

ExportResult ExportSeatingPrintout(DataModule& dm, SeatingPrintout kind) {
    return Seating_Print(dm, SeatingPlan_Read(dm), kind);
}
