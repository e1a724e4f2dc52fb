// GMime's headers come first: glib must not meet Qt's keyword macros.
#include <gmime/gmime.h>

#include "replies/mail_reader.h"

#include <fcntl.h>
#include <mutex>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

void initMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

template <typename T> struct Unref {
    T* p;
    explicit Unref(T* object) : p(object) {}
    ~Unref() {
        if (p)
            g_object_unref(p);
    }
    Unref(const Unref&) = delete;
    Unref& operator=(const Unref&) = delete;
};

struct Texts {
    QString plain;
    QString html;
    bool full() const { return plain.size() + html.size() >= kMaxMailTextChars; }
};

void appendText(QString& to, const QString& text) {
    if (!to.isEmpty())
        to += QLatin1Char('\n');
    to += text.left(std::max<qsizetype>(0, kMaxMailTextChars - to.size()));
}

qint64 partSize(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return 0;
    GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
    return stream ? g_mime_stream_length(stream) : 0;
}

void collect(GMimeObject* object, Texts& texts, int depth);

void collectMessage(GMimeMessage* message, Texts& texts, int depth, bool withSubject) {
    if (withSubject) {
        const char* subject = g_mime_message_get_subject(message);
        if (subject)
            appendText(texts.plain, QStringLiteral("Subject: ") + QString::fromUtf8(subject));
    }
    if (GMimeObject* body = g_mime_message_get_mime_part(message))
        collect(body, texts, depth + 1);
}

void collectText(GMimeTextPart* part, Texts& texts) {
    GMimeContentType* type = g_mime_object_get_content_type(GMIME_OBJECT(part));
    const bool plain = g_mime_content_type_is_type(type, "text", "plain");
    const bool html = g_mime_content_type_is_type(type, "text", "html");
    if ((!plain && !html) || partSize(GMIME_PART(part)) > kMaxMailMessageBytes)
        return;
    char* raw = g_mime_text_part_get_text(part);
    if (!raw)
        return;
    const QString text = QString::fromUtf8(raw).left(kMaxMailTextChars);
    g_free(raw);
    appendText(plain ? texts.plain : texts.html, text);
}

void collect(GMimeObject* object, Texts& texts, int depth) {
    // Forwarding nests messages; nothing real nests this deep.
    if (!object || depth > 20 || texts.full())
        return;
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multi = GMIME_MULTIPART(object);
        const int n = g_mime_multipart_get_count(multi);
        for (int i = 0; i < n && !texts.full(); ++i)
            collect(g_mime_multipart_get_part(multi, i), texts, depth + 1);
    } else if (GMIME_IS_MESSAGE_PART(object)) {
        if (GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)))
            collectMessage(inner, texts, depth, true);
    } else if (GMIME_IS_TEXT_PART(object)) {
        collectText(GMIME_TEXT_PART(object), texts);
    }
}

QDateTime dateOf(GMimeMessage* message) {
    GDateTime* date = g_mime_message_get_date(message);
    if (!date)
        return {};
    const qint64 seconds = g_date_time_to_unix(date);
    const int offset = int(g_date_time_get_utc_offset(date) / G_TIME_SPAN_SECOND);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, offset);
}

MailMessage messageOf(GMimeMessage* message, int number, const QString& where) {
    MailMessage m;
    m.number = number;
    m.where = where;
    if (!message) {
        m.problem = QStringLiteral("it is not a mail message");
        return m;
    }
    if (InternetAddressList* from = g_mime_message_get_from(message)) {
        char* text = internet_address_list_to_string(from, nullptr, FALSE);
        if (text) {
            m.from = QString::fromUtf8(text).left(1000);
            g_free(text);
        }
    }
    if (const char* subject = g_mime_message_get_subject(message))
        m.subject = QString::fromUtf8(subject).left(1000);
    m.date = dateOf(message);
    Texts texts;
    collectMessage(message, texts, 0, false);
    m.text = texts.plain;
    // A message whose only body is HTML; or one forwarding such a message.
    if (!texts.html.isEmpty() && texts.plain.trimmed().isEmpty())
        m.text = htmlToText(texts.html);
    else if (!texts.html.isEmpty() && m.text.size() < kMaxMailTextChars)
        appendText(m.text, htmlToText(texts.html));
    if (m.text.trimmed().isEmpty() && m.subject.isEmpty())
        m.problem = QStringLiteral("it has no text to read");
    return m;
}

void readStream(GMimeStream* stream, GMimeFormat format, const MailVisitor& visit) {
    Unref<GMimeParser> parser(g_mime_parser_new_with_stream(stream));
    g_mime_parser_set_format(parser.p, format);
    int number = 0;
    while (!g_mime_parser_eos(parser.p)) {
        const gint64 begin = g_mime_parser_tell(parser.p);
        Unref<GMimeMessage> message(g_mime_parser_construct_message(parser.p, nullptr));
        const gint64 end = g_mime_parser_tell(parser.p);
        if (!message.p && end <= begin)
            break; // nothing more that reads as a message
        ++number;
        const QString where = QStringLiteral("message %1").arg(number);
        if (end - begin > kMaxMailMessageBytes) {
            MailMessage big;
            big.number = number;
            big.where = where;
            big.problem = QStringLiteral("it is larger than %1 Mb").arg(kMaxMailMessageBytes >> 20);
            visit(big);
            continue;
        }
        visit(messageOf(message.p, number, where));
    }
}

QString decodeEntity(const QString& name) {
    static const QHash<QString, QString> named{{QStringLiteral("amp"), QStringLiteral("&")},
                                               {QStringLiteral("lt"), QStringLiteral("<")},
                                               {QStringLiteral("gt"), QStringLiteral(">")},
                                               {QStringLiteral("quot"), QStringLiteral("\"")},
                                               {QStringLiteral("apos"), QStringLiteral("'")},
                                               {QStringLiteral("nbsp"), QStringLiteral(" ")},
                                               {QStringLiteral("eacute"), QStringLiteral("é")},
                                               {QStringLiteral("egrave"), QStringLiteral("è")}};
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QStringLiteral(" ");
        const char32_t c = char32_t(code);
        return QString::fromUcs4(&c, 1);
    }
    return named.value(name.toLower(), QStringLiteral(" "));
}

} // namespace

QString htmlToText(const QString& html) {
    static const QRegularExpression hidden(
        QStringLiteral("<(script|style|head)\\b[^>]*>.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression breaks(
        QStringLiteral("<(br|/p|/div|/tr|/li|/h[1-6]|/blockquote|/table)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quoteStart(QStringLiteral("<blockquote\\b[^>]*>"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});"));
    QString text = html;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(hidden);
    // Quoted mail in HTML is a blockquote; marking its lines keeps it apart from the answer.
    text.replace(quoteStart, QStringLiteral("\n> "));
    text.replace(breaks, QStringLiteral("\n"));
    text.remove(tag);
    QString out;
    qsizetype from = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += decodeEntity(m.captured(1));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

void readMailboxBytes(const QByteArray& bytes, const MailVisitor& visit) {
    initMime();
    Unref<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(bytes.constData(), std::size_t(bytes.size())));
    readStream(stream.p, GMIME_FORMAT_MBOX, visit);
}

MailMessage readMessageBytes(const QByteArray& bytes, const QString& where) {
    initMime();
    Unref<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(bytes.constData(), std::size_t(bytes.size())));
    Unref<GMimeParser> parser(g_mime_parser_new_with_stream(stream.p));
    g_mime_parser_set_format(parser.p, GMIME_FORMAT_MESSAGE);
    Unref<GMimeMessage> message(g_mime_parser_construct_message(parser.p, nullptr));
    return messageOf(message.p, 1, where);
}

namespace {
bool readFolder(const QString& path, const MailVisitor& visit, QString* error) {
    QDir dir(path);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.eml")}, QDir::Files | QDir::Readable, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("%1 holds no saved messages (.eml files)")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    int number = 0;
    for (const QFileInfo& f : files) {
        if (number >= kMaxMailFolderFiles)
            break;
        ++number;
        MailMessage m;
        if (f.isSymLink() || f.size() > kMaxMailMessageBytes) {
            m.problem =
                f.isSymLink()
                    ? QStringLiteral("it is a link, not a saved message")
                    : QStringLiteral("it is larger than %1 Mb").arg(kMaxMailMessageBytes >> 20);
        } else {
            QFile file(f.filePath());
            if (!file.open(QIODevice::ReadOnly))
                m.problem = QStringLiteral("it cannot be opened (%1)").arg(file.errorString());
            else
                m = readMessageBytes(file.read(kMaxMailMessageBytes), f.fileName());
        }
        m.number = number;
        m.where = f.fileName();
        visit(m);
    }
    return true;
}
} // namespace

bool readMail(const QString& path, const MailVisitor& visit, QString* error) {
    const QFileInfo info(path);
    if (info.isDir())
        return readFolder(path, visit, error);
    if (!info.isFile()) {
        *error = QStringLiteral("%1 is neither a mailbox file nor a folder of saved messages")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    initMime();
    GError* failure = nullptr;
    Unref<GMimeStream> stream(
        g_mime_stream_fs_open(QFile::encodeName(path).constData(), O_RDONLY, 0, &failure));
    if (!stream.p) {
        *error =
            QStringLiteral("%1 cannot be opened (%2)")
                .arg(QDir::toNativeSeparators(path),
                     failure ? QString::fromUtf8(failure->message) : QStringLiteral("unknown"));
        if (failure)
            g_error_free(failure);
        return false;
    }
    // A single saved message is read as one; anything else as a mailbox.
    char head[5] = {};
    const bool mbox = g_mime_stream_read(stream.p, head, 5) == 5 && qstrncmp(head, "From ", 5) == 0;
    g_mime_stream_reset(stream.p);
    if (!mbox) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || info.size() > kMaxMailMessageBytes) {
            *error = QStringLiteral("%1 is neither a mailbox nor a saved message that can be read")
                         .arg(QDir::toNativeSeparators(path));
            return false;
        }
        visit(readMessageBytes(file.readAll(), info.fileName()));
        return true;
    }
    readStream(stream.p, GMIME_FORMAT_MBOX, visit);
    return true;
}
