#pragma once

#include <QString>

#include <functional>

class DataSet;
class TdmRescardClient;

/**
 * Adds a res card's invoiced booking totals (rows of TOTALFARE,
 * CONVCURRCODE, CONVTOTALFARE, SUBMITTO_LINKCODE, ALLOWMULTICURRENCY) to its
 * totals per currency (CURRCODE, RESTOT, INVTOT, INVOUTTOT, TOTALINV,
 * BALANCE, VAVIREZEZINV, INVLESSCOMMT, PAIDINV, OPENINV; whole hundredths).
 *
 * With `trackForeignCurrency` a booking counts under its conversion currency
 * (the agency's when it has none), at its converted total when its
 * reservation is multi-currency; without it every booking counts under the
 * empty code at its total fare. A booking whose currency has no totals row is
 * left out. Commission-track bookings ("C") also add to VAVIREZEZINV.
 */
void AddRescardInvoicedTotals(DataSet &totals, DataSet &invoicedBookings, bool trackForeignCurrency,
                              const QString &agencyCurrency);

/**
 * The res card's totals per currency with what was invoiced: the res card
 * module's reservation totals (cdsRescardTot), then the invoiced bookings of
 * the res card that `invoicedBookings` reads for its number (the invoices
 * feature's selection), added as above and closed. Answers whether any
 * reservation is invoiced outside this system.
 */
bool CalculateRescardTotals(TdmRescardClient &rescard,
                            const std::function<DataSet &(qint64 rescardNo)> &invoicedBookings,
                            bool trackForeignCurrency, const QString &agencyCurrency);
