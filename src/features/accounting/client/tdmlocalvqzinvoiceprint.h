#pragma once

#include "client/tdmlocalbasedatasetreport.h"
#include "data/json/jsonvalue.h"

#include <QString>

#include <memory>

/**
 * The back-office invoices read for their reprint (TdmServerVQZInvoicePrint): one row per
 * invoice in the main dataset with its nested bookings (segments, user-defined values) and
 * client payments (card approvals). Every load writes the invoices' "Reprint" view rows.
 */
class TDMLocalVQZInvoicePrint : public TDMLocalBaseDatasetReport
{
public:
    explicit TDMLocalVQZInvoicePrint(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalVQZInvoicePrint"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerVQZInvoicePrint"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The report base's preparation (cancelable), then "logView" set.
    void PrepareQuery() override;
    /// The base's run, the invoices then in the order of their numbers, on the first.
    void RunQuery() override;
    /// Reads invoice record `invoiceNo` alone, with its voided bookings left out, and the user-defined values of `udidList`.
    void RunInvoice(qint64 invoiceNo, const QString &udidList = {});

    /// The name of the JSON request that answers an invoice's PDF.
    static constexpr const char *InvoicePrintRequest = "invoicePrint";
    /**
     * Answers "invoicePrint" (letter case ignored): the invoice record is "invoiceNo", or
     * "defaultParam" when that is 0 or missing; the answer's "result" is the invoice's PDF as
     * MIME Base64 text. `Handled` is false, and nothing answered, for another name.
     */
    std::optional<JsonObject> InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                               QString &ResultParamName, bool &Handled, const QString &PathInfo = {});
};
