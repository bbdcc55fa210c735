/*
 * Runs the payment history query with the filters that were given, and asks the server whether a
 * receipt may be printed again. A history run closes the previous result, prepares the query,
 * fills its parameters and opens it, leaving the rows in the main dataset.
 */
#include "features/accounting/client/tdmlocalpaymentquery.h"

#include "features/accounting/server/paymentquerymethods.h"
#include "features/accounting/server/tdmserverpaymentquery.h"

TDMLocalPaymentQuery::TDMLocalPaymentQuery(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseQuery(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalPaymentQuery::CreateLocalAppServer() const
{
    // The in-process module gets the same name that ServerModuleName() answers, so both refer to
    // it alike.
    auto module = std::make_unique<TdmServerPaymentQuery>();
    module->SetName(ServerModuleName());
    return module;
}

void TDMLocalPaymentQuery::RunKSPaymentHistoryQuery(qint64 ProfileNo, qint32 InvoiceNumber,
                                                    const QDateTime &PayDateFrom, const QDateTime &PayDateTo,
                                                    const QString &CkCcNo, qint64 AmountFrom, qint64 AmountTo,
                                                    qint32 PayType, qint32 PayMethod, qint64 InvoiceClientNo,
                                                    const QString &ProfType)
{
    // An earlier result is closed first, so the method can be called repeatedly on one module.
    if (MainCDS().isActive())
        MainCDS().close();
    PrepareQuery();
    // Zero and negative numbers mean "no filter" and are not set; an AmountFrom of 0 therefore
    // sends no lower bound.
    const auto setNumber = [this](const char *name, qint64 value) {
        if (value > 0)
            ParamByName(QString::fromLatin1(name)).setAsLargeInt(value);
    };
    // 30 December 1899 is day zero of the TDateTime calendar and stands for an empty date, so it
    // and earlier days are skipped; 31 December 1899 would be the first to pass.
    const auto setDate = [this](const char *name, const QDateTime &value) {
        if (value.isValid() && value.date() > QDate(1899, 12, 30))
            ParamByName(QString::fromLatin1(name)).setValue(value);
    };
    setNumber("ProfileNo", ProfileNo);
    if (!ProfType.isEmpty())
        ParamByName(QStringLiteral("ProfileType")).setAsString(ProfType);
    setDate("PaymentDateFrom", PayDateFrom);
    setDate("PaymentDateTo", PayDateTo);
    // The two parameters go together: the search mode is set only when there is a number to search
    // for.
    if (!CkCcNo.isEmpty()) {
        ParamByName(QStringLiteral("CreditCardCombo")).setAsLargeInt(1);
        ParamByName(QStringLiteral("CreditCardNo")).setAsString(CkCcNo);
    }
    setNumber("AmountFrom", AmountFrom);
    setNumber("AmountTo", AmountTo);
    // Sent as text, unlike the numeric filters: type 1 goes out as "1".
    if (PayType > 0)
        ParamByName(QStringLiteral("PayType")).setAsString(QString::number(PayType));
    if (PayMethod > 0)
        ParamByName(QStringLiteral("PayMethod")).setAsString(QString::number(PayMethod));
    setNumber("InvoiceClientNo", InvoiceClientNo);
    setNumber("InvoiceNumber", InvoiceNumber);
    RunQuery();
}

bool TDMLocalPaymentQuery::AllowReprintReceipt(qint64 PaymentNo)
{
    return call(PaymentQueryMethods::AllowReprintReceipt, PaymentNo);
}
