#pragma once

#include "features/pnrbuilder/client/terminaldde.h"

#include <QString>
#include <QStringList>

class IAmadeusEntryHost;
class IConfirm;
class IPrompt;

/**
 * The direct sends of the Merge to PNR dialog that are not the terminal
 * senders' own: the Amadeus host session, the Apollo/Galileo terminal run
 * with its merge-log lines, and the choice and character forms of the two
 * Teskar ways.
 */
namespace MergePnrSend {

/// Raises EAmadeusError when the host session cannot take an entry; tells the agent when all went.
void SendAmadeusEntries(IAmadeusEntryHost &host, const QStringList &lines, IPrompt &prompt);

/**
 * Sends `lines` to the Apollo/Galileo terminal through `dde` (one "Transmit" conversation per
 * transmission), writing its steps to the merge log when `logEnabled`. False, with the message
 * shown, when the terminal program is not installed or a transmission failed.
 */
bool SendApolloGalileoEntries(const TerminalDdeFactory &dde, const QStringList &lines, bool logEnabled,
                              IConfirm &confirm, IPrompt &prompt);
/// The terminal program's conversation service: Smartpoint's when its window is open, else Galileo's.
QString ApolloDdeService(bool smartpointRunning);

/// Whether Teskar entries go through the web-services plug-in (else the terminal interface).
bool UsesTeskarWebServices(const QString &workstationClipboard, const QString &ruleUseClipboard);
/// The entries as the web services take them: "‡" becomes "¥".
QStringList ForTeskarWebServices(QStringList lines);
/// The entries as the terminal takes them: "¥" becomes "‡".
QStringList ForTeskarTerminal(QStringList lines);

/// The text "Apollo/Galileo desktop is not available on this platform.".
QString ApolloGalileoUnavailableText();

} // namespace MergePnrSend
