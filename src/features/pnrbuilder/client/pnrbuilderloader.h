#pragma once

#include "features/pnrbuilder/client/pnrbuilderengine.h"
#include "features/pnrbuilder/client/pnrinvoiceentries.h"

#include <QStringList>

class TDMAppServerClient;

/// What the PNR builder reads for one profile, through the program's client modules.
namespace PnrBuilderLoader {

/**
 * The rules, the settings of each system of `gdsNames`, the profile `profileNo` with its rows, the
 * logged-in agent (by `loginName`), the profile's primary agent and the agent's branch with their stored
 * entries. Failures of the modules propagate.
 */
PnrBuilderEngine::Inputs Load(TDMAppServerClient &connection, qint64 profileNo, const QString &loginName,
                              const QStringList &gdsNames);

/// The stored entries of `rows` (PNRENTRY columns).
std::vector<PnrStoredEntry> StoredEntries(DataSet &rows);

/**
 * Asks the server for a card's full number with the login's right: a profile card's, or an invoice
 * payment's card (`paymentNo`) from its payment row; each answer leaves the server's change-log rows. "No Permission To View Full CC Number" propagates as the server's error.
 */
QString FullCardNumber(TDMAppServerClient &connection, qint64 profileNo, const CreditCardInfo &card);

/**
 * The bookings of res card invoice `invoiceNo` with their agents and payments; a card payment takes the
 * code and expiry of the profile card in `profileCards` whose number is the payment's.
 */
std::vector<PnrInvoiceBooking> LoadInvoice(TDMAppServerClient &connection, qint64 invoiceNo,
                                           const std::vector<PnrRow> &profileCards);

} // namespace PnrBuilderLoader
