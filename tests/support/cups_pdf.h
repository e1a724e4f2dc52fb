#pragma once

#include <QString>

// The PDF printer queue that scripts/cups-pdf-queue.sh adds, for tests that print through
// the system's real print path and read the result back.
inline constexpr char kCupsPdfQueue[] = "OrvellaPDF";

// Where the queue writes its PDF files (ORVELLA_CUPS_PDF_DIR overrides, as for the script).
QString cupsPdfOutputDir();

// Why a job cannot be printed on the queue now; empty when it can.
QString cupsPdfQueueProblem();

// A job title no other test or test run uses, made of letters and digits only so that it
// shows unchanged in the output file's name.
QString uniqueJobTitle(const QString& stem);

// The finished PDF of the job with this title, or empty when there is none yet.
QString findCupsPdf(const QString& title);

// Waits for the job's PDF; its path, or empty with the reason in *error, also when the
// queue turned a page on its own.
QString waitForCupsPdf(const QString& title, int timeoutMs, QString* error);
