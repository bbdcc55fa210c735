#pragma once

#include "client/tdmlocalbasequery.h"

#include <QDateTime>
#include <QString>

/**
 * The payment history lists: the payments matching a set of filters, one
 * row per payment with its payee, and whether a payment's receipt may be
 * printed again.
 *
 * In process it runs its own payment query server module
 * (TdmServerPaymentQuery, named "TdmServerPaymentQuery").
 */
class TDMLocalPaymentQuery : public TDMLocalBaseQuery
{
public:
    explicit TDMLocalPaymentQuery(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalPaymentQuery"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerPaymentQuery"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Runs the payment history query into the main dataset with only what
     * is given: numbers above 0, valid dates, texts not empty. `CkCcNo` is
     * searched as an equal card or check number, `ProfType` is a comma list
     * of profile-type codes, `PayType` and `PayMethod` one code each.
     */
    void RunKSPaymentHistoryQuery(qint64 ProfileNo, qint32 InvoiceNumber, const QDateTime &PayDateFrom,
                                  const QDateTime &PayDateTo, const QString &CkCcNo, qint64 AmountFrom,
                                  qint64 AmountTo, qint32 PayType, qint32 PayMethod, qint64 InvoiceClientNo,
                                  const QString &ProfType);

    /// Whether the receipt of the payment may be printed again (applied as a whole to voucher invoices only).
    bool AllowReprintReceipt(qint64 PaymentNo);
};
