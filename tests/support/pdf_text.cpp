/*
 * Runs poppler's command-line tools as child processes and parses their text output into words
 * with boxes, page counts, image placements, page pictures and font lists. runTool is the shared
 * path: it starts a tool, limits its run time and turns any failure into a message, and each
 * reader then parses its standard output. readPdfText reports failures in its result's error
 * field. The other readers return -1, an empty list or a null image, and set *error only when a
 * pointer is passed.
 */
#include "pdf_text.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {
// Runs a poppler tool; its standard output, or nothing with the reason in *error.
std::optional<QByteArray> runTool(const QString& program, const QStringList& args, QString* error) {
    QProcess p;
    p.start(program, args);
    // A program that is not installed fails here, within 10 s.
    if (!p.waitForStarted(10000)) {
        *error = QStringLiteral("%1 did not start (install poppler-utils): %2")
                     .arg(program, p.errorString());
        return std::nullopt;
    }
    if (!p.waitForFinished(60000)) {
        // The child is killed and waited for before returning, so the QProcess is not destroyed
        // while the tool still runs.
        p.kill();
        p.waitForFinished();
        *error = QStringLiteral("%1 did not finish within a minute").arg(program);
        return std::nullopt;
    }
    // A crash or a non-zero exit fails, and the tool's standard error goes into the message.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3")
                     .arg(program, args.join(u' '),
                          QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

double attr(const QXmlStreamAttributes& a, const char* name) {
    // A missing or non-numeric attribute reads as 0.0.
    return a.value(QLatin1String(name)).toDouble();
}
} // namespace

QList<PdfWord> PdfText::find(const QString& text, int page) const {
    QList<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.text == text && (page == 0 || w.page == page))
            found.append(w);
    return found;
}

std::optional<PdfWord> PdfText::word(const QString& text, int page) const {
    const QList<PdfWord> found = find(text, page);
    // No match and several matches both give nothing, so a test never picks one of several words
    // by chance.
    if (found.size() != 1)
        return std::nullopt;
    return found.front();
}

PdfText readPdfText(const QString& pdfPath) {
    PdfText result;
    const auto out =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}, &result.error);
    if (!out)
        return result;
    QXmlStreamReader xml(*out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            // Each page is appended before its words are read, so pageCount() is the 1-based
            // number of the enclosing page: words after the second page element get page 2.
            result.pageSizes.append(QSizeF(attr(a, "width"), attr(a, "height")));
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            w.page = result.pageCount();
            w.box = QRectF(QPointF(attr(a, "xMin"), attr(a, "yMin")),
                           QPointF(attr(a, "xMax"), attr(a, "yMax")));
            // readElementText reads through the word's end tag, so the loop resumes after it.
            w.text = xml.readElementText();
            result.words.append(w);
        }
    }
    // After a parse error the words read so far are kept and the error is set as well.
    if (xml.hasError())
        result.error = QStringLiteral("pdftotext output for %1 unreadable: %2")
                           .arg(pdfPath, xml.errorString());
    return result;
}

int pdfPageCount(const QString& pdfPath, QString* error) {
    QString why;
    const auto out = runTool(QStringLiteral("pdfinfo"), {pdfPath}, &why);
    if (out) {
        // With multiline matching, a line such as "Pages:          3" gives 3.
        static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"),
                                              QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = pages.match(QString::fromLocal8Bit(*out));
        if (m.hasMatch())
            return m.captured(1).toInt();
        // The tool ran, but no line matched.
        why = QStringLiteral("pdfinfo reports no page count for %1").arg(pdfPath);
    }
    if (error)
        *error = why;
    return -1;
}

QList<PdfImage> pdfImages(const QString& pdfPath, QString* error) {
    QString why;
    QList<PdfImage> images;
    const auto out = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath}, &why);
    if (!out) {
        if (error)
            *error = why;
        return images;
    }
    // page num type width height color comp bpc enc interp object ID ...; two heading lines.
    const QStringList lines = QString::fromLocal8Bit(*out).split(u'\n', Qt::SkipEmptyParts);
    // Index 2 skips the two heading lines.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(u' ');
        if (f.size() < 12 || f[2] != QLatin1String("image"))
            continue; // soft masks and stencils belong to an image already listed
        // The columns are page, num, type, width, height, …, object: a row "1 0 image 600 400 rgb
        // 3 8 jpeg no 12 0" gives page 1, object 12, 600 by 400.
        images.append(PdfImage{f[0].toInt(), f[10].toInt(), f[3].toInt(), f[4].toInt()});
    }
    return images;
}

QImage pdfPageImage(const QString& pdfPath, int page, int dpi, QString* error) {
    QString why;
    const auto out = runTool(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                              QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                              QString::number(page), pdfPath},
                             &why);
    QImage image;
    // When the tool itself failed, why already holds its reason; only a successful run whose
    // output is not a PNG gets this message.
    if (out && !image.loadFromData(*out, "PNG"))
        why = QStringLiteral("pdftoppm gave no picture of page %1 of %2").arg(page).arg(pdfPath);
    // *error is set only when no picture came out.
    if (image.isNull() && error)
        *error = why;
    return image;
}

QList<PdfFont> pdfFonts(const QString& pdfPath, QString* error) {
    QString why;
    QList<PdfFont> fonts;
    const auto out = runTool(QStringLiteral("pdffonts"), {pdfPath}, &why);
    if (!out) {
        if (error)
            *error = why;
        return fonts;
    }
    // name type encoding emb sub uni object ID; two heading lines. The type can be two
    // words ("Type 1C", "CID TrueType"), so the flags are read from the end.
    const QStringList lines = QString::fromLocal8Bit(*out).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(u' ');
        if (f.size() < 7)
            continue;
        QString name = f[0];
        // A subset name has six characters then "+", so "ABCDEF+Arial" becomes "Arial".
        if (name.size() > 7 && name[6] == u'+')
            name = name.mid(7);
        // The last five fields are emb, sub, uni, object and ID, so the fifth from the end is the
        // embedded flag, whatever the number of words in the type.
        fonts.append(PdfFont{name, f[f.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}
