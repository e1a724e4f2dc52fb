/*
 * Checks that a CUPS PDF printer queue is ready, finds the PDF it writes for a job with a given
 * title, and waits until that PDF is complete and has no turned pages. A test calls
 * cupsPdfQueueProblem first, prints under a title from uniqueJobTitle, then calls waitForCupsPdf.
 * That function polls findCupsPdf and checks the file through pdfPageCount and pdfinfo. All paths
 * come from cupsPdfOutputDir, and the lp helper runs the lpstat checks.
 */
#include "cups_pdf.h"

#include "pdf_text.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

namespace {
// Runs an lp tool; exit code 0 and its output, or false.
bool lp(const QString& program, const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.start(program, args);
    // A start that takes over 5 s or a run past 15 s counts as failure, and the output is then
    // left unread.
    if (!p.waitForStarted(5000) || !p.waitForFinished(15000))
        return false;
    // The output is stored before the exit code is checked, so a caller can still read it after a
    // non-zero exit.
    if (out)
        *out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

QString cupsPdfOutputDir() {
    const QString dir = qEnvironmentVariable("ORVELLA_CUPS_PDF_DIR");
    // An unset or empty variable falls back to the default folder.
    return dir.isEmpty() ? QStringLiteral("/var/spool/cups-pdf/orvella") : dir;
}

QString cupsPdfQueueProblem() {
    const QString setUp = QStringLiteral(" (scripts/cups-pdf-queue.sh sets it up; the test "
                                         "command runs it)");
    QString out;
    // The checks run in order and each assumes the earlier ones passed; the first failure is
    // returned. lpstat -r reports the scheduler's state, and not being able to run it means CUPS
    // is absent.
    if (!lp(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out))
        return QStringLiteral("lpstat does not run: CUPS is not installed") + setUp;
    if (!out.contains(QLatin1String("is running")))
        return QStringLiteral("the CUPS scheduler is not running") + setUp;
    const QString queue = QString::fromLatin1(kCupsPdfQueue);
    // The second call overwrites out, so the "enabled" check reads only the queue's own status
    // line.
    if (!lp(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}, &out))
        return QStringLiteral("CUPS has no printer queue %1").arg(queue) + setUp;
    if (!out.contains(QLatin1String("enabled")))
        return QStringLiteral("the printer queue %1 is disabled: %2").arg(queue, out.trimmed());
    // The folder is checked last, so a queue that writes nowhere is still reported as missing
    // output.
    if (!QFileInfo(cupsPdfOutputDir()).isDir())
        return QStringLiteral("the queue's output folder %1 is missing").arg(cupsPdfOutputDir()) +
               setUp;
    return {};
}

QString uniqueJobTitle(const QString& stem) {
    // The pid keeps runs apart and the random number keeps calls within one run apart: stem
    // "card", pid 4123 and draw 77 give "card4123x77". The draw is below 2^30.
    return QStringLiteral("%1%2x%3")
        .arg(stem)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->bounded(1u << 30));
}

// The queue names a file after the job's title and number; a file still being written
// has no permissions yet.
QString findCupsPdf(const QString& title) {
    const QDir dir(cupsPdfOutputDir());
    // The title goes into a wildcard unescaped, which works because uniqueJobTitle uses only
    // letters and digits. QDir::Time lists the newest file first.
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*%1*.pdf").arg(title)}, QDir::Files, QDir::Time);
    for (const QFileInfo& f : files)
        if (f.permissions() != QFileDevice::Permissions() && f.size() > 0)
            return f.absoluteFilePath();
    return {};
}

namespace {
// The pages the queue turned on its own (a /Rotate entry), as "page 2 by 180"; the
// program draws turned sheets on upright pages and never turns a page itself.
QStringList turnedPages(const QString& path, int pages) {
    QProcess p;
    // pdfinfo prints a "Page N rot: R" line for each page in the -f to -l range.
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QString::number(pages), path});
    if (!p.waitForFinished(15000))
        return {QStringLiteral("pdfinfo did not answer")};
    static const QRegularExpression rot(QStringLiteral("^Page\\s+(\\d+)\\s+rot:\\s+(\\d+)"),
                                        QRegularExpression::MultilineOption);
    QStringList turned;
    auto it = rot.globalMatch(QString::fromLocal8Bit(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Only non-zero angles are kept: "Page 2 rot: 180" becomes "page 2 by 180".
        if (m.captured(2).toInt() != 0)
            turned << QStringLiteral("page %1 by %2").arg(m.captured(1), m.captured(2));
    }
    return turned;
}
} // namespace

QString waitForCupsPdf(const QString& title, int timeoutMs, QString* error) {
    // The deadline is set once. A file is looked for before the deadline is checked, so even a
    // timeout of 0 gets one attempt.
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        const QString path = findCupsPdf(title);
        // Readable to the end: the writer may still be finishing it.
        const int pages = path.isEmpty() ? -1 : pdfPageCount(path);
        // Once a readable file exists the function returns at once, with the path or with the
        // turned-pages error, and does not wait any longer.
        if (pages > 0) {
            const QStringList turned = turnedPages(path, pages);
            if (turned.isEmpty())
                return path;
            *error = QStringLiteral("the queue turned pages of %1 (%2): it no longer shows what "
                                    "a printer gets; scripts/cups-pdf-queue.sh sets the queue up "
                                    "without turning")
                         .arg(path, turned.join(QStringLiteral(", ")));
            return {};
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(200);
    }
    // On timeout the jobs not yet completed on the queue are listed to help explain the failure.
    // If lpstat fails, queue stays empty and "none" is shown.
    QString queue;
    lp(QStringLiteral("lpstat"),
       {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"),
        QString::fromLatin1(kCupsPdfQueue)},
       &queue);
    *error = QStringLiteral("no PDF for the job \"%1\" in %2 after %3 s; jobs still queued: %4")
                 .arg(title, cupsPdfOutputDir())
                 .arg(timeoutMs / 1000)
                 .arg(queue.trimmed().isEmpty() ? QStringLiteral("none") : queue.trimmed());
    return {};
}
