/*
 * Folds invoiced booking amounts into a res card's totals per currency and brings the sums that
 * depend on them up to date. CalculateRescardTotals sets the order: the res card module fills its
 * totals, the caller's function reads the bookings, and AddRescardInvoicedTotals walks them,
 * finding the totals row by currency for each one.
 */
#include "features/rescards/client/rescardinvoicedtotals.h"

#include "features/rescards/client/tdmrescardclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardscolumns.h"

namespace {

qint64 hundredthsOf(DataSet &rows, const char *column)
{
    return rows.fieldByName(QString::fromLatin1(column)).asLargeInt();
}

bool locateCurrency(DataSet &totals, const QString &currency)
{
    // The field reads whichever row the cursor stands on. On a match the cursor stays there, and
    // the caller edits that row.
    Field &code = totals.fieldByName(QStringLiteral("CURRCODE"));
    for (totals.first(); !totals.eof(); totals.next())
        if (code.asString() == currency)
            return true;
    return false;
}

} // namespace

void AddRescardInvoicedTotals(DataSet &totals, DataSet &invoicedBookings, bool trackForeignCurrency,
                              const QString &agencyCurrency)
{
    if (!invoicedBookings.isActive() || !totals.isActive())
        return;
    for (invoicedBookings.first(); !invoicedBookings.eof(); invoicedBookings.next()) {
        QString currency;
        if (trackForeignCurrency) {
            currency = invoicedBookings.fieldByName(QStringLiteral("CONVCURRCODE")).asString();
            if (currency.isEmpty())
                currency = agencyCurrency;
        }
        const bool converted = trackForeignCurrency
            && invoicedBookings.fieldByName(RescardsTables::RescardReservationCols::ALLOWMULTICURRENCY).asString() == QLatin1String("Y");
        const qint64 amount = hundredthsOf(invoicedBookings, converted ? "CONVTOTALFARE" : "TOTALFARE");
        if (!locateCurrency(totals, currency))
            continue;
        auto set = [&totals](const char *column, qint64 value) {
            totals.fieldByName(QString::fromLatin1(column)).setAsLargeInt(value);
        };
        // The order matters, as later sums read earlier ones. With RESTOT 50000, INVTOT 0 and
        // INVOUTTOT 5000, a booking of 20000 gives INVTOT 20000, TOTALINV 25000 and BALANCE 25000.
        // If it is a "C" booking and VAVIREZEZINV was 0, INVLESSCOMMT becomes 0.
        totals.edit();
        set("INVTOT", hundredthsOf(totals, "INVTOT") + amount);
        set("TOTALINV", hundredthsOf(totals, "INVTOT") + hundredthsOf(totals, "INVOUTTOT"));
        set("BALANCE", hundredthsOf(totals, "RESTOT") - hundredthsOf(totals, "TOTALINV"));
        if (invoicedBookings.fieldByName(QStringLiteral("SUBMITTO_LINKCODE")).asString() == QLatin1String("C"))
            set("VAVIREZEZINV", hundredthsOf(totals, "VAVIREZEZINV") + amount);
        set("INVLESSCOMMT", hundredthsOf(totals, "INVTOT") - hundredthsOf(totals, "VAVIREZEZINV"));
        set("OPENINV", hundredthsOf(totals, "INVLESSCOMMT") - hundredthsOf(totals, "PAIDINV"));
        totals.post();
    }
}

bool CalculateRescardTotals(TdmRescardClient &rescard,
                            const std::function<DataSet &(qint64 rescardNo)> &invoicedBookings,
                            bool trackForeignCurrency, const QString &agencyCurrency)
{
    bool invoicedOutside = false;
    rescard.GetRescardTotals(trackForeignCurrency, invoicedOutside);
    DataSet &booked = invoicedBookings(rescard.GetRescardNo());
    AddRescardInvoicedTotals(rescard.cdsRescardTot(), booked, trackForeignCurrency, agencyCurrency);
    booked.close();
    // The currency search leaves the cursor on any row or past the end, so it is put back for the
    // caller.
    rescard.cdsRescardTot().first();
    return invoicedOutside;
}
