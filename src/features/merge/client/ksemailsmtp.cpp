/*
 * Sends a message by SMTP through a data module that is given JSON text and answers in JSON.
 * BuildMessage assembles the MIME parts into an envelope, which TransmitMessage passes on, so a
 * retry repeats the same envelope. Answers to connecting, sending and disconnecting go through
 * take, which updates the connection state, logs the transcript and turns a reported failure into
 * an exception. The self-test reads its answer separately and reports text instead of raising.
 */
#include "features/merge/client/ksemailsmtp.h"

#include "features/merge/client/tdmlocalemail.h"
#include "platform/curlapi.h"
#include "platform/exception.h"
#include "util/filefuncs.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDnsLookup>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr int MXWaitMs = 30000;
const QString ReplyErrorName = QStringLiteral("SmtpReplyError");

// Text that is not a JSON object yields an empty one, whose values read as false, 0 or empty.
QJsonObject objectOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString textOf(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

SmtpStage stageOf(const QString &kind)
{
    if (kind == QLatin1String("connect"))
        return SmtpStage::Connect;
    if (kind == QLatin1String("authenticate"))
        return SmtpStage::Authenticate;
    // Any other kind counts as a failure while sending, which CanRetry treats as worth another
    // attempt.
    return SmtpStage::Send;
}

// The entries of an address list, one line with "," between them.
QStringList addresses(TKSEmailLines &list)
{
    QStringList entries;
    // A separator at the start survives the normalizing and gives an empty first piece, which the
    // test below drops: ";a@x" becomes ",a@x" and then just "a@x". A comma does separate here,
    // unlike in SplitAddressList.
    for (const QString &entry : NormalizeAddressList(list.Text(), QStringLiteral(",")).split(u','))
        if (!entry.trimmed().isEmpty())
            entries << entry.trimmed();
    return entries;
}

// The Content-ID of an inline image: "CID:x" is "<x>", anything else as it is.
QString contentIdOf(const THMTLImage &image)
{
    const QString source = image.Source();
    if (!image.IsContentID() || !source.startsWith(QLatin1String("CID:"), Qt::CaseInsensitive))
        return source;
    // The prefix is four characters long. Brackets are added only where missing, so "CID:logo" and
    // "cid:<logo>" both give "<logo>".
    const QString id = source.mid(4);
    return id.startsWith(u'<') ? id : u'<' + id + u'>';
}

// The METHOD of a calendar text ("REQUEST"), repeated in its content type for calendar programs.
QByteArray calendarType(const QStringList &lines)
{
    QByteArray type = "text/calendar; charset=utf-8";
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("METHOD:"), Qt::CaseInsensitive))
            continue;
        QByteArray method;
        // Only ASCII letters are kept, so no stray character reaches the header: "METHOD:
        // request;" gives "REQUEST". The first METHOD line decides, even when no letters are left
        // of it.
        for (const QChar c : line.mid(7).trimmed()) {
            if (c.isLetter() && c.unicode() < 0x80)
                method += char(c.toUpper().unicode());
        }
        if (!method.isEmpty())
            type += "; method=" + method;
        break;
    }
    return type;
}

} // namespace

TKSSMTPEmail::TKSSMTPEmail(TDMAppServerClient *connection)
    : m_connection(connection)
{
}

TKSSMTPEmail::~TKSSMTPEmail()
{
    Shutdown();
}

TDMLocalEmail &TKSSMTPEmail::module()
{
    // The module is made at the first request and then kept, so connecting, sending and
    // disconnecting all speak to the same one.
    if (!m_module)
        m_module = CreateClientDM<TDMLocalEmail>(m_connection);
    return *m_module;
}

QByteArray TKSSMTPEmail::PasswordFingerprint(const QString &password)
{
    // The salt is drawn once per process, so fingerprints can be compared within one run but not
    // stored for the next. The password is trimmed first: "abc" and "abc " give the same result.
    static const QByteArray salt = [] {
        QByteArray bytes(16, Qt::Uninitialized);
        QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
        return bytes;
    }();
    return QCryptographicHash::hash(salt + password.trimmed().toUtf8(), QCryptographicHash::Sha256);
}

void TKSSMTPEmail::SetSecureConnectionType(int type)
{
    // Availability is looked up again on every call, even when the type stays the same.
    m_secureAvailable = LoadedCurl() != nullptr;
    if (type == m_secureType)
        return;
    // Without the library, or outside 0 to 3, the type falls back to 0. The port is adjusted after
    // this because it depends on the stored type.
    m_secureType = m_secureAvailable && type >= 0 && type <= 3 ? type : 0;
    AdjustPortToSecurity();
    MarkModified();
}

void TKSSMTPEmail::AdjustPortToSecurity()
{
    // Only an unset port or the usual port of the other mode is replaced. Going from type 0 to 2
    // turns 25 into 465, and going back restores 25; a port such as 587 is left alone.
    if (m_secureType == 0 && (m_port == 0 || m_port == 465))
        m_port = 25;
    else if (m_secureType != 0 && (m_port == 0 || m_port == 25))
        m_port = 465;
}

void TKSSMTPEmail::DoSetPriority(int priority)
{
    // A priority outside 0 to 4 becomes 2, the same value a reset gives.
    change(m_smtpPriority, priority >= 0 && priority <= 4 ? priority : 2);
}

void TKSSMTPEmail::DoReset()
{
    TKSCustomEmail::DoReset();
    m_smtpPriority = 2;
}

QString TKSSMTPEmail::LogPath() const
{
    const QString file = LogFile();
    // A bare name such as "mail.log" is put in the temporary directory; a name with a slash is
    // used as it is.
    if (file.isEmpty() || file.contains(u'/'))
        return file;
    return GetTempPath() + file;
}

void TKSSMTPEmail::DoSetEnableLogging(bool enable)
{
    // The base class raises when no log file is set, so past this call LogPath is not empty.
    TKSCustomEmail::DoSetEnableLogging(enable);
    if (!enable)
        return;
    // The log is there from now on, readable by its user alone.
    QFile file(LogPath());
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw Exception(QStringLiteral("Cannot open the log file \"%1\": %2").arg(LogPath(), file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TKSSMTPEmail::log(const QStringList &lines) const
{
    if (!EnableLogging() || lines.isEmpty())
        return;
    QFile file(LogPath());
    // A log that cannot be opened loses these lines but does not fail the send.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (const QString &line : lines)
        file.write((stamp + u' ' + line + u'\n').toUtf8());
}

QString TKSSMTPEmail::settings() const
{
    // An unset port is filled in for the module only and m_port stays 0: type 3 gives 465, the
    // others give 25.
    int port = m_port;
    if (port == 0)
        port = m_secureType == 3 ? 465 : 25;
    return textOf({{QLatin1String("host"), m_host},
                   {QLatin1String("port"), port},
                   {QLatin1String("security"), m_secureType},
                   {QLatin1String("authenticate"), m_authType != 0},
                   {QLatin1String("userName"), m_userName},
                   {QLatin1String("password"), m_password},
                   {QLatin1String("caFile"), m_caFile},
                   {QLatin1String("transcript"), EnableLogging()},
                   {QLatin1String("responseTimeout"), m_responseTimeout}});
}

void TKSSMTPEmail::take(const QString &answer)
{
    const QJsonObject read = objectOf(answer);
    // State and transcript are taken over before any exception, so a failed exchange also shows in
    // the log and Connected reflects the answer.
    m_connected = read.value(QLatin1String("connected")).toBool();
    QStringList transcript;
    for (const QJsonValue &line : read.value(QLatin1String("transcript")).toArray())
        transcript << line.toString();
    log(transcript);
    const QString kind = read.value(QLatin1String("kind")).toString();
    // An answer without a kind reports success.
    if (kind.isEmpty())
        return;
    const QString error = read.value(QLatin1String("error")).toString();
    // A refusal by the server keeps its numeric code and reply text, so that CanRetry can tell a
    // passing refusal from a final one.
    if (kind == QLatin1String("reply"))
        throw SmtpReplyError(SmtpStage::Send, read.value(QLatin1String("code")).toInt(), error, {},
                             read.value(QLatin1String("replyText")).toString());
    throw SmtpError(stageOf(kind), error);
}

void TKSSMTPEmail::DoConnect()
{
    // The old connection is closed first; if closing reports a failure, that is raised and no new
    // connection is tried.
    DoDisconnect();
    take(module().MailConnect(settings()));
}

void TKSSMTPEmail::DoDisconnect()
{
    // The member is tested directly because module() would create one just to close nothing.
    if (!m_module || !m_connected)
        return;
    // Cleared before the call, so the object counts as closed even if the call throws, and a later
    // Shutdown does not try again.
    m_connected = false;
    take(m_module->MailDisconnect());
}

void TKSSMTPEmail::DoSetConnected(bool connected)
{
    if (!connected)
        DoDisconnect();
    else if (!m_connected)
        DoConnect();
}

std::optional<SmtpPart> TKSSMTPEmail::content()
{
    const TKSContentType kind = KSContentType();
    if (kind == TKSContentType::Calendar)
        return SmtpPart::textPart(calendarType(CalendarBody().Lines()), CalendarBody().Text());
    // The kind is tested first because HTMLBody raises where HTML is not supported. An HTML or
    // rich text message with no HTML lines is sent as plain text.
    const bool html = (kind == TKSContentType::HTML || kind == TKSContentType::RichText) && !HTMLBody().IsEmpty();
    SmtpPart plain = SmtpPart::textPart("text/plain; charset=utf-8", Body().Text());
    std::vector<SmtpPart> attachments;
    for (const QString &path : Attachments().Lines())
        attachments.push_back(SmtpPart::file(path));
    if (!html) {
        // A calendar beside a plain body is its alternative: a calendar program offers it as an invitation.
        if (!CalendarBody().IsEmpty()) {
            plain = SmtpPart::multipart("multipart/alternative",
                                        {std::move(plain), SmtpPart::textPart(calendarType(CalendarBody().Lines()),
                                                                              CalendarBody().Text())});
        } else if (attachments.empty()) {
            // Plain text with nothing beside it needs no part structure; the message's body field
            // already carries it.
            return std::nullopt;
        }
        if (attachments.empty())
            return plain;
        // The text goes in front of the files, so that a reader shows it first.
        attachments.insert(attachments.begin(), std::move(plain));
        return SmtpPart::multipart("multipart/mixed", std::move(attachments));
    }
    // In a multipart/alternative the last part is the preferred one, so the HTML must follow the
    // plain text.
    SmtpPart alternative = SmtpPart::multipart(
        "multipart/alternative",
        {std::move(plain), SmtpPart::textPart("text/html; charset=utf-8", HTMLBody().Text())});
    std::vector<SmtpPart> images;
    THMTLImageList &list = HMTLImageList();
    for (int i = 0; i < list.Count(); ++i) {
        const THMTLImage &image = list.Items(i);
        // An image that cannot be read is left out; the message goes without it.
        if (!QFileInfo(image.StoredPathName()).isReadable())
            continue;
        SmtpPart part = SmtpPart::file(image.StoredPathName());
        part.fileName = image.Filename();
        part.image = true;
        part.contentId = contentIdOf(image);
        // An image is listed as an attachment only when the HTML neither refers to it by content
        // id nor embeds it.
        part.attachment = !image.IsContentID() && !image.IsEmbeddedHTMLImage();
        images.push_back(std::move(part));
    }
    SmtpPart body = std::move(alternative);
    // The text leads the related group, as its root, and the images follow. With one image and one
    // file the nesting is mixed(related(alternative(plain, html), image), file).
    if (!images.empty()) {
        images.insert(images.begin(), std::move(body));
        body = SmtpPart::multipart("multipart/related; type=\"multipart/alternative\"", std::move(images));
    }
    if (attachments.empty())
        return body;
    attachments.insert(attachments.begin(), std::move(body));
    return SmtpPart::multipart("multipart/mixed", std::move(attachments));
}

void TKSSMTPEmail::BuildMessage()
{
    // Checked before anything is assembled, since the sender also serves as the address for a
    // return receipt.
    if (FromAddress().isEmpty())
        throw Exception(QStringLiteral("Please provide a \"From E-mail\" address."));
    SmtpMessage message;
    message.from = FromAddress();
    message.to = addresses(ToAddresses());
    message.cc = addresses(CCAddress());
    message.bcc = addresses(BCCAddress());
    message.subject = Subject();
    message.priority = m_smtpPriority;
    if (m_returnReceipt)
        message.dispositionNotificationTo = FromAddress();
    message.body = Body().Text();
    message.content = content();
    // Assigned last, so a failure while assembling leaves the previous envelope untouched.
    m_envelope = SmtpEnvelope::of(message);
}

void TKSSMTPEmail::TransmitMessage()
{
    QJsonArray recipients;
    // Latin-1 maps each byte to one character and back, so the bytes of the message pass through
    // the JSON text unchanged, which decoding them as UTF-8 would not ensure.
    for (const QByteArray &recipient : std::as_const(m_envelope.recipients))
        recipients.append(QString::fromLatin1(recipient));
    take(module().MailSend(textOf({{QLatin1String("from"), QString::fromLatin1(m_envelope.from)},
                               {QLatin1String("recipients"), recipients},
                               {QLatin1String("data"), QString::fromLatin1(m_envelope.payload)}})));
}

bool TKSSMTPEmail::CanRetry(const std::exception &error) const
{
    // A server's reply is retried when it is transient. Other SMTP failures are retried only from
    // the sending stage, as a failed connection or login would fail again; a failure of another
    // class is retried.
    if (const auto *reply = dynamic_cast<const SmtpReplyError *>(&error))
        return reply->transient();
    if (const auto *smtp = dynamic_cast<const SmtpError *>(&error))
        return smtp->stage() == SmtpStage::Send;
    return true;
}

QString TKSSMTPEmail::ReplyErrorClassName()
{
    return ReplyErrorName;
}

bool TKSSMTPEmail::ExceptionNameCanBeIgnored(const QString &className) const
{
    // Case and outer spaces do not matter: " smtpreplyerror " matches too.
    if (className.trimmed().compare(ReplyErrorName, Qt::CaseInsensitive) == 0)
        return true;
    return TKSCustomEmail::ExceptionNameCanBeIgnored(className);
}

QString TKSSMTPEmail::connectError(const QString &answer)
{
    // Reads the answer much as take does, but returns the failure as text and leaves m_connected
    // alone, since the tested connection is not the one used for sending.
    const QJsonObject read = objectOf(answer);
    QStringList transcript;
    for (const QJsonValue &line : read.value(QLatin1String("transcript")).toArray())
        transcript << line.toString();
    log(transcript);
    const QString kind = read.value(QLatin1String("kind")).toString();
    if (kind.isEmpty())
        return {};
    if (kind == QLatin1String("authenticate"))
        return QStringLiteral("(Unable to authenticate with mail server)");
    return QStringLiteral("(ERROR: ") + read.value(QLatin1String("error")).toString() + u')';
}

QString TKSSMTPEmail::mxError()
{
    const QString address = FromAddress().trimmed();
    if (address.isEmpty())
        return QStringLiteral("(ERROR: Your \"From E-mail\" address is EMPTY)");
    const qsizetype at = address.indexOf(u'@');
    // Without an "@" the whole address is taken as the domain.
    const QString domain = at >= 0 ? address.mid(at + 1) : address;
    QDnsLookup lookup(QDnsLookup::MX, domain, QHostAddress(m_mxResolver));
    // The lookup is asynchronous, so a local event loop waits for its end or for the timer,
    // whichever comes first. Other events of this thread are handled meanwhile.
    QEventLoop wait;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&lookup, &QDnsLookup::finished, &wait, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
    lookup.lookup();
    timer.start(MXWaitMs);
    // A quit that comes before exec has no effect, so a lookup already finished must not enter the
    // loop.
    if (!lookup.isFinished())
        wait.exec();
    // Still unfinished here means that the 30 seconds ran out.
    if (!lookup.isFinished()) {
        lookup.abort();
        return QStringLiteral("(ERROR: The MX query was not answered)");
    }
    // A domain that was not found is no query error; it has no records and gets the message below.
    if (lookup.error() != QDnsLookup::NoError && lookup.error() != QDnsLookup::NotFoundError)
        return QStringLiteral("(ERROR: ") + lookup.errorString() + u')';
    if (lookup.mailExchangeRecords().isEmpty())
        return QStringLiteral("(ERROR: No MX record detected)");
    return {};
}

bool TKSSMTPEmail::IsConnectionValid(QStringList &Output)
{
    Output.clear();
    Output << QStringLiteral("SMTP TEST Results:");
    // This lookup blocks until it is answered. The first address found stands for the host in the
    // output.
    const QHostInfo found = QHostInfo::fromName(m_host);
    const QString address = found.addresses().isEmpty() ? QString() : found.addresses().constFirst().toString();
    Output << QStringLiteral("  ") + PassFailText(!address.isEmpty())
            + QStringLiteral("  TEST 1: Lookup Outgoing Mail Server (") + m_host + u'=' + address + u')';

    QString error;
    // Without an address no connection is tried, and test 2 fails with the lookup's error.
    if (address.isEmpty()) {
        error = QStringLiteral("(ERROR: ") + (found.errorString().isEmpty() ? QStringLiteral("Host not found")
                                                                           : found.errorString()) + u')';
    } else {
        // The test has a connection of its own: an open one is closed first.
        try {
            DoDisconnect();
            error = connectError(module().MailTest(settings()));
        } catch (const std::exception &failure) {
            error = QStringLiteral("(ERROR: ") + messageOf(failure) + u')';
        }
    }
    Output << QStringLiteral("  ") + PassFailText(error.isEmpty())
            + QStringLiteral("  TEST 2: Connect to Outgoing Mail Server ") + m_host + u' ' + error;

    if (m_verifyMX) {
        QString mx;
        try {
            // A failure of the MX test becomes a warning text, so the results of the first two
            // tests are still delivered.
            mx = mxError();
        } catch (const std::exception &failure) {
            mx = QStringLiteral("(ERROR: ") + messageOf(failure) + u')';
        }
        const QString sender = FromAddress().trimmed();
        Output << (mx.isEmpty() ? QStringLiteral("  (PASSED)  TEST 3: Verify MX record for ") + sender + u' '
                                : QStringLiteral("  (WARNING)  TEST 3: Verify MX record for ") + sender + u' ' + mx);
    }
    // The MX test has no say here: a missing record gives a warning, and the result can still be
    // true.
    return !address.isEmpty() && error.isEmpty();
}
