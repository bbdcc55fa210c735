#pragma once

#include "client/tdmlocalbasequery.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TDMLocalInvoice;

/**
 * The invoice list of the invoice query server module (TdmServerInvoiceQuery):
 * a res card's invoices ("RESCARDNO") and every search of the invoice query
 * screen, and the bulk changes made to the bookings found.
 *
 * The bulk changes load each invoice into a private invoice module and save
 * it as the editor would. After each record the progress callback gets the
 * record's key, the count handled before it, its skip reason (0 when it was
 * changed) and a flag it may set to stop before the next record.
 *
 * An invoice counts as closed when its issue date is not after the end of
 * the period: the later of the date a caller passes and the agency's
 * end-of-period date of the session (SetSessionEndOfPeriod).
 */
class TDMLocalInvoiceQuery : public TDMLocalBaseQuery
{
public:
    /// (record key, records handled before it, skip reason, cancel)
    using ProgressProc = std::function<void(qint64 InvNo, int Processed, int SkipReason, bool &Cancel)>;

    /// Skip reason of an invoice in a closed period.
    static constexpr int SkipClosedPeriod = 1;

    explicit TDMLocalInvoiceQuery(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalInvoiceQuery() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalInvoiceQuery"); }
    static QString ServerModuleName() { return QStringLiteral("TDMServerInvoiceQuery"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Where the agency's end-of-period date of the session comes from (the application cache).
    void SetSessionEndOfPeriod(std::function<QDate()> source) { m_sessionEndOfPeriod = std::move(source); }

    /// Runs the query for the invoices of a res card into the main dataset.
    void RunResCardInvoices(qint64 ResCardNo);

    /**
     * Sets the booking column `FieldName` of each listed booking (its invoice
     * at the same index of `InvoiceRecNoList`) to the text `FieldValue`, one
     * save per invoice. Keys, links, pay statuses and names that are no booking
     * column are refused: "Field cannot be changed by global modify: <name>".
     */
    void gmSimpleBooking(const QList<qint64> &InvoiceRecNoList, const QList<qint64> &BookingRecNoList,
                         const ProgressProc &ProgressProcInv, const QString &FieldName, const QString &FieldValue);

    /// As gmSimpleBooking for the travel type; bookings of closed-period invoices are skipped (reason 1) and counted.
    void gmTravelType(const QDate &EndOfPeriodDate, const QList<qint64> &InvoiceRecNoList,
                      const QList<qint64> &BookingRecNoList, const ProgressProc &ProgressProcInv, qint64 TravelTypeNo,
                      int &Skipped);

    /// Records handled by the last bulk change.
    int GMCount() const { return m_gmCount; }

private:
    /// The later of `given` and the session's end-of-period date.
    QDate endOfPeriod(const QDate &given) const;
    void bookingRun(const QList<qint64> &InvoiceRecNoList, const QList<qint64> &BookingRecNoList,
                    const ProgressProc &ProgressProcInv, const QString &fieldName, const QVariant &value,
                    const QDate &closedUntil, int *skipped);

    std::function<QDate()> m_sessionEndOfPeriod;
    std::unique_ptr<TDMLocalInvoice> m_invoice;
    int m_gmCount = 0;
};
