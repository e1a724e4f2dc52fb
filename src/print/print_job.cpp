/*
 * Runs one print job. The job is refused when the sheet does not fit the paper. Copies are set on
 * the device when it can make them; otherwise each sheet is sent again. A personalised run
 * calibrates the face once, then loops: fillSheet takes entries from the list and typesets them
 * into a deque, and drawSheet gets pointers into it. Other runs draw the shown layout on every
 * card, once. The card mark callback reads cards and guests by reference, so it always sees the
 * sheet being drawn. The document is aborted when no sheet was printed.
 */
#include "print/print_job.h"

#include "typeset/typeset_engine.h"

#include <deque>

Diagnostic outOfRangeDiagnostic() {
    return Diagnostic{QStringLiteral("The wording does not fit on every card: a line runs past "
                                     "the edge of its wording area,\r\nor there are too many "
                                     "lines. Those cards printed as they are.\r\n"
                                     "You might try the FORCE FIT option!"),
                      QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE"),
                      {},
                      0,
                      {},
                      DiagnosticLevel::Warning};
}

namespace {
// The wordings of one personalised sheet; false when the list had nothing left for it.
bool fillSheet(const PrintJobRequest& request, PrintList& list, double calibrated,
               TextMeasure& measure, Diagnostics& diagnostics, std::deque<TypesetLayout>& store,
               std::vector<const TypesetLayout*>& cards, std::vector<int>& guests,
               bool& listEnded) {
    const int cardCount = int(sheetCards(request.sheet.layout).size());
    // A deque keeps references to earlier layouts valid while more are pushed, which the pointers
    // in cards rely on.
    store.clear();
    cards.clear();
    guests.clear();
    for (int k = 0; k < cardCount; ++k) {
        const CardEntry entry = nextCardEntry(list, k);
        // The sheet stops early, and the remaining cards get no entry in cards at all.
        if (entry.kind == CardEntry::Kind::End) {
            listEnded = true;
            break;
        }
        // A null pointer with guest 0 stands for a card with nothing chosen.
        if (entry.kind == CardEntry::Kind::Empty) {
            cards.push_back(nullptr);
            guests.push_back(0);
            continue;
        }
        guests.push_back(list.guests[entry.entry - 1]);
        store.push_back(personaliseCard(*request.personal, list, entry.entry, calibrated, measure,
                                        diagnostics));
        const TypesetLayout& layout = store.back();
        // Failed layouts are not reported as out of range.
        if (!layout.failed() && printsOutsideArea(layout)) {
            Diagnostic outOfRange = outOfRangeDiagnostic();
            outOfRange.subject = cardSubject(*request.personal, list, entry.entry);
            diagnostics.add(outOfRange);
        }
        cards.push_back(&layout);
    }
    if (list.mode == SmartPrintMode::OneSheet)
        listEnded = true;
    // A single-sheet run still prints when some boxes were visited but every one was empty.
    return std::any_of(cards.begin(), cards.end(), [](const TypesetLayout* c) { return c; }) ||
           (!cards.empty() && list.mode == SmartPrintMode::OneSheet);
}
} // namespace

PrintJobResult runPrintJob(Printer& printer, const PrintJobRequest& request, PrintList& list,
                           TextMeasure& measure) {
    PrintJobResult result;
    const QRect paper(request.printerShift,
                      QSize(printer.paperWidthTwips(), printer.paperHeightTwips()));
    checkSheetFitsPaper(request.sheet, paper, result.diagnostics);
    // Any diagnostic from the fit check refuses the whole job before the document begins.
    if (!result.diagnostics.empty()) {
        result.error = QStringLiteral("Nothing was printed.");
        result.refused = true;
        return result;
    }

    const bool deviceCopies = printer.deviceMakesCopies();
    const int copies = std::max(1, request.copies);
    printer.setCopies(deviceCopies ? copies : 1);
    // Without device copies, each sheet is sent copies times in a row; a copy count below 1 is
    // treated as 1.
    const int sends = deviceCopies ? 1 : copies;

    // The face is calibrated once for the whole run.
    double calibrated = 0;
    if (request.personal) {
        const auto size = calibrateBaseSize(measure, typesetFace(request.personal->input));
        if (!size) {
            result.error = QStringLiteral("The font system could not measure the lettering.");
            return result;
        }
        calibrated = *size;
    }

    if (!printer.beginDocument(request.documentTitle)) {
        result.error = printer.lastError();
        return result;
    }
    Canvas* canvas = printer.canvas();
    std::deque<TypesetLayout> store;
    std::vector<const TypesetLayout*> cards;
    std::vector<int> guests; // each card's guest
    SheetSpec sheet = request.sheet;
    if (request.personal && request.personal->cardMark)
        sheet.drawOnCard = [&](Canvas& card, std::size_t k) {
            if (k < cards.size() && cards[k] && k < guests.size() &&
                !request.personal->cardMark(card, *cards[k], guests[k]))
                result.diagnostics.add(request.personal->markProblem);
        };
    // A run that is not personalised starts with the list ended, so the loop draws one sheet.
    bool listEnded = !request.personal;
    if (!request.personal)
        cards.assign(sheetCards(request.sheet.layout).size(), request.shown);
    do {
        if (request.personal && !fillSheet(request, list, calibrated, measure, result.diagnostics,
                                           store, cards, guests, listEnded))
            break;
        for (int send = 0; send < sends; ++send) {
            // A new page comes before every sheet except the first.
            if (result.sheetsPrinted > 0)
                printer.newPage();
            drawSheet(*canvas, sheet, cards);
            ++result.sheetsPrinted;
        }
    } while (!listEnded && !request.sheet.testPrint); // a test print is one sheet

    // For example, a personalised run whose list is already used up fails fillSheet on the first
    // pass and ends here.
    if (result.sheetsPrinted == 0) {
        printer.abortDocument();
        result.error = QStringLiteral("There was nothing left to print.");
        return result;
    }
    result.printed = printer.endDocument();
    if (!result.printed)
        result.error = printer.lastError();
    return result;
}
