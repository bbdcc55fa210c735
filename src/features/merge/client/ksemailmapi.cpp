/*
 * Turns a message into command-line arguments and starts the desktop's mail program with them.
 * BuildMessage fills the argument list and TransmitMessage uses it, so the build has to come
 * first. Being connected means here that the program was found; no session is held, and each
 * transmission looks the program up again.
 */
#include "features/merge/client/ksemailmapi.h"

#include "platform/exception.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const QString NotInstalled = QStringLiteral("MAPI Not Installed");

bool isAddressDelimiter(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u';';
}

// A recipient the program would read as an option or as a mailto link of its own (which may name files to attach).
void checkRecipient(const QString &address)
{
    if (address.startsWith(u'-') || address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("The address \"%1\" cannot be handed to the mail program.").arg(address));
}

} // namespace

QStringList SplitAddressList(const QString &text)
{
    QStringList entries;
    QString rest = text.trimmed();
    qsizetype start = 0;
    // The loop runs one step past the end so that the last entry is closed like the others. For
    // "a; b" the cuts fall at 1 and 4, giving "a" and "b".
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !isAddressDelimiter(rest.at(i)))
            continue;
        const QString entry = rest.mid(start, i - start).trimmed();
        if (!entry.isEmpty())
            entries << entry;
        start = i + 1;
    }
    return entries;
}

TKSMAPIEmail::TKSMAPIEmail() = default;

TKSMAPIEmail::~TKSMAPIEmail()
{
    Shutdown();
}

QString TKSMAPIEmail::HandOffProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

void TKSMAPIEmail::DoConnect()
{
    // Dropping the old state first means that a failed lookup leaves the object disconnected.
    DoDisconnect();
    m_program = HandOffProgram();
    if (m_program.isEmpty())
        throw Exception(NotInstalled);
    m_connected = true;
}

void TKSMAPIEmail::DoDisconnect()
{
    m_connected = false;
}

void TKSMAPIEmail::DoSetConnected(bool connected)
{
    if (connected == m_connected)
        return;
    if (connected)
        DoConnect();
    else
        DoDisconnect();
}

void TKSMAPIEmail::BuildMessage()
{
    QStringList arguments{QStringLiteral("--utf8")};
    // Option and value are separate arguments, so spaces and quotes in a subject or body need no
    // escaping. Each value gets the option again: two Cc addresses give "--cc", "a", "--cc", "b".
    const auto addOption = [&arguments](const char *option, const QStringList &values) {
        for (const QString &value : values)
            arguments << QString::fromLatin1(option) << value;
    };
    addOption("--cc", SplitAddressList(CCAddress().Text()));
    addOption("--bcc", SplitAddressList(BCCAddress().Text()));
    if (!Subject().isEmpty())
        addOption("--subject", {Subject()});
    if (!Body().IsEmpty())
        addOption("--body", {Body().Lines().join(u'\n')});
    addOption("--attach", Attachments().Lines());
    const QStringList recipients = SplitAddressList(ToAddresses().Text());
    // To recipients stand alone without an option before them, so each is checked. A refusal comes
    // before the assignment below and leaves the arguments of the previous build in place.
    for (const QString &address : recipients)
        checkRecipient(address);
    m_arguments = arguments + recipients;
}

void TKSMAPIEmail::TransmitMessage()
{
    Connect();
    // Success means that the program was started, not that the mail was sent. The object
    // disconnects before a failure is raised, and the program's name survives that for the error
    // text.
    const bool started = QProcess::startDetached(m_program, m_arguments);
    Disconnect();
    if (!started)
        throw Exception(QStringLiteral("The mail program \"%1\" could not be started.").arg(m_program));
}

bool TKSMAPIEmail::IsConnectionValid(QStringList &Output)
{
    Output.clear();
    if (HandOffProgram().isEmpty()) {
        Output << NotInstalled;
        return false;
    }
    try {
        Connect();
        Disconnect();
    } catch (const std::exception &error) {
        Output << messageOf(error);
        return false;
    }
    return true;
}
