/*
 * Carries out the direct sends: Amadeus entries go one at a time through a host session with
 * retries, while Apollo/Galileo entries are handed as one list to a FocalPointSender, with the
 * steps logged around it. Success is told through IPrompt; an Amadeus entry that stays refused
 * raises EAmadeusError instead. The Teskar helpers touch no host: one picks the route from two
 * clipboard settings, and the others swap a character to suit it.
 */
#include "features/pnrbuilder/client/mergepnrsenders.h"

#include "features/pnrbuilder/client/focalpointsender.h"
#include "features/pnrbuilder/client/iprompt.h"
#include "features/pnrbuilder/client/mergetopnrlog.h"
#include "features/pnrimport/client/gdshosts.h"
#include "remote/serverexceptions.h"

#include <QCoreApplication>

namespace MergePnrSend {

namespace {

constexpr int AmadeusTries = 3;
constexpr int DdeExchangeLimit = 200;
const QChar YenSign(0x00A5);
const QChar DoubleDagger(0x2021);

QString sendText(const char *text)
{
    return QCoreApplication::translate("MergePnrSend", text);
}

/// Disconnects the host session however the send ends.
struct AmadeusSession
{
    // Connect runs in the constructor, so if it throws there is no session object and Disconnect
    // is not called.
    explicit AmadeusSession(IAmadeusEntryHost &host)
        : host(host)
    {
        host.Connect();
    }
    ~AmadeusSession() { host.Disconnect(); }
    IAmadeusEntryHost &host;
};

QStringList replaced(QStringList lines, QChar from, QChar to)
{
    for (QString &line : lines)
        line.replace(from, to);
    return lines;
}

} // namespace

void SendAmadeusEntries(IAmadeusEntryHost &host, const QStringList &lines, IPrompt &prompt)
{
    {
        // The inner block ends the session before the closing message is shown, so the host is not
        // held while the agent reads it.
        AmadeusSession session(host);
        for (const QString &line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            IAmadeusEntryHost::Sent sent = IAmadeusEntryHost::Sent::Done;
            // Either failure is retried, and only the last result counts: NotConnected,
            // TransactionFailed, then Done is a success on the third try. After three failures the
            // last one picks the exception, and the remaining lines are not sent.
            for (int attempt = 0; attempt < AmadeusTries; ++attempt) {
                sent = host.SendToAmadeus(line);
                if (sent == IAmadeusEntryHost::Sent::Done)
                    break;
            }
            if (sent == IAmadeusEntryHost::Sent::NotConnected)
                throw EAmadeusError(sendText("Amadeus host connection failed."));
            if (sent == IAmadeusEntryHost::Sent::TransactionFailed)
                throw EAmadeusError(sendText("Amadeus host Transaction Failed"));
            host.Response();
        }
    }
    prompt.showMessage(sendText("PNR sent to Amadeus."));
}

QString ApolloDdeService(bool smartpointRunning)
{
    return smartpointRunning ? QStringLiteral("SmartpointIWS") : QStringLiteral("GalileoIWS");
}

bool SendApolloGalileoEntries(const TerminalDdeFactory &dde, const QStringList &lines, bool logEnabled,
                              IConfirm &confirm, IPrompt &prompt)
{
    // Runs even with logging off, so lines of an earlier send do not stay in the file.
    MergeToPNRLog::Clear();
    const auto log = [logEnabled](const QString &message) {
        if (logEnabled)
            MergeToPNRLog::Append(message);
    };
    log(QStringLiteral("Start SendPNRApollo."));
    if (!dde) {
        log(ApolloGalileoUnavailableText());
        log(QStringLiteral("End SendPNRApollo."));
        prompt.showWarning(ApolloGalileoUnavailableText());
        return false;
    }
    log(QStringLiteral("Start search for Travelport.Smartpoint.App.exe application."));
    // The program cannot see other programs' windows here: the installed terminal says which it is.
    const QString service = ApolloDdeService(TerminalDde::SmartpointRunning());
    log(QStringLiteral("DDE Service set to ") + service);
    log(QStringLiteral("SendString: \r\n") + lines.join(QStringLiteral("\r\n")));
    log(QStringLiteral("Win32Platform = VER_PLATFORM_WIN32_NT."));
    FocalPointSender sender(dde, confirm, prompt);
    sender.setService(service);
    sender.setLogEnabled(logEnabled);
    const bool sent = sender.Send(QStringLiteral("Transmit"), QString(), &lines, DdeExchangeLimit, nullptr);
    if (sent)
        prompt.showMessage(sendText("PNR sent to Apollo/Galileo."));
    else
        prompt.showMessage(sendText("Unable to send PNR to Apollo/Galileo"));
    log(QStringLiteral("End SendPNRApollo."));
    return sent;
}

// The workstation's choice wins unless it is "0", which defers to the rule: "0" with "N" gives
// true, while "Y" with "N" gives false.
bool UsesTeskarWebServices(const QString &workstationClipboard, const QString &ruleUseClipboard)
{
    return workstationClipboard == QLatin1String("N")
           || (workstationClipboard == QLatin1String("0") && ruleUseClipboard == QLatin1String("N"));
}

QStringList ForTeskarWebServices(QStringList lines)
{
    return replaced(std::move(lines), DoubleDagger, YenSign);
}

QStringList ForTeskarTerminal(QStringList lines)
{
    return replaced(std::move(lines), YenSign, DoubleDagger);
}

QString ApolloGalileoUnavailableText()
{
    return sendText("Apollo/Galileo desktop is not available on this platform.");
}

} // namespace MergePnrSend
