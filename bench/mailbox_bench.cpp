// Reading the hosts' saved replies: a mailbox of 10,000 messages (about 100 MB: replies
// quoting a long invitation, some with a picture attached, HTML and base64 among them),
// read message by message and each reply read for its code and answer. The peak memory of
// the process is reported beside the time: it must stay flat however large the mailbox.
#include "replies/mail_reader.h"
#include "replies/reply_code.h"
#include "replies/reply_reading.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

constexpr int kMessages = 10000;

// Returns ru_maxrss, the process's peak resident size, which is in kilobytes on Linux and never
// goes down.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray message(int i, const QString& code, const QByteArray& quoted,
                   const QByteArray& picture) {
    // Each message opens with an mbox separator line starting with "From ", followed by the
    // headers; the reply code goes in the subject.
    QByteArray m = "From guest" + QByteArray::number(i) +
                   "@example.net Mon May  4 10:00:00 2026\n"
                   "From: Guest " +
                   QByteArray::number(i) + " <guest" + QByteArray::number(i) +
                   "@example.net>\nTo: replies@example.org\nSubject: Re: Reply " + code.toLatin1() +
                   "\nDate: Mon, 04 May 2026 10:00:00 +0000\nMIME-Version: 1.0\n";
    // Two in three messages accept, with a head count of 1 + i mod 4: message 5 says 2 of us and
    // message 3 declines.
    const QByteArray answer =
        i % 3 ? "Yes, we will be there, " + QByteArray::number(1 + i % 4) + " of us.\n"
              : "Sadly we cannot come.\n";
    // One in five messages, 2000 of 10000, is multipart: the answer in HTML with the invitation
    // quoted, then the base64 picture as a second part.
    if (i % 5 == 0) {
        m += "Content-Type: multipart/mixed; boundary=\"b\"\n\n--b\nContent-Type: text/html; "
             "charset=utf-8\n\n<p>" +
             answer + "</p><blockquote>" + quoted +
             "</blockquote>\n--b\nContent-Type: image/png\nContent-Transfer-Encoding: base64\n\n" +
             picture + "\n--b--\n";
    } else {
        // The others are plain text, with the invitation quoted after an attribution line.
        m += "Content-Type: text/plain; charset=utf-8\n\n" + answer +
             "\nOn Sat, 2 May 2026, Ann "
             "wrote:\n" +
             quoted;
    }
    return m + "\n";
}

// The mailbox, written once for every run.
const QString& mailboxPath(QSet<QString>& known) {
    // These are function statics: the first call writes the mailbox and collects the codes, and
    // later calls only copy the codes out and return the same path.
    static QTemporaryDir dir;
    static QString path;
    static QSet<QString> codes;
    if (path.isEmpty()) {
        // The fixed seed makes the picture bytes and the reply codes come out the same on every
        // run.
        QRandomGenerator random(5);
        QByteArray quoted;
        for (int l = 0; l < 90; ++l)
            quoted += "> We would be delighted if you could join us for the celebration, line " +
                      QByteArray::number(l) + "\n";
        // 12000 random bytes encode to 16000 base64 characters, which wrap at 76 per line into 211
        // lines.
        QByteArray raw(12000, '\0');
        for (char& c : raw)
            c = char(random.bounded(256));
        const QByteArray picture = raw.toBase64();
        QByteArray wrapped;
        for (qsizetype at = 0; at < picture.size(); at += 76)
            wrapped += picture.mid(at, 76) + '\n';
        path = dir.filePath(QStringLiteral("replies.mbox"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < kMessages; ++i) {
            const QString code = makeReplyCode(random);
            // Codes go into a set, so a code the generator repeats is kept only once.
            codes.insert(code);
            f.write(message(i, code, quoted, wrapped));
        }
        f.close();
    }
    known = codes;
    return path;
}

void BM_ReadRepliesFromMailbox(benchmark::State& state) {
    QSet<QString> known;
    const QString& path = mailboxPath(known);
    // Taken after the mailbox is written, so peak_growth_MB shows only how far reading pushes the
    // peak past what writing already reached.
    const long before = peakKb();
    int messages = 0;
    int found = 0;
    for (auto _ : state) {
        messages = found = 0;
        QString error;
        readMail(
            path,
            [&](const MailMessage& m) {
                ++messages;
                // A reply counts as found when readReply, given the codes that were written,
                // returns a non-empty code.
                if (!readReply(m, known).code.isEmpty())
                    ++found;
            },
            &error);
    }
    state.counters["messages"] = messages;
    state.counters["codes_found"] = found;
    state.counters["mailbox_MB"] = double(QFile(path).size()) / 1e6;
    state.counters["peak_growth_MB"] = double(peakKb() - before) / 1024.0;
}
BENCHMARK(BM_ReadRepliesFromMailbox)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
