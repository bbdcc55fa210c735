#pragma once

#include "client/tdmlocalbasedataset.h"

#include <QString>

#include <memory>

/**
 * The back-office invoices read for their reprint (TdmServerVQZInvoicePrint): one row per
 * invoice in the main dataset with its nested bookings (segments, user-defined values) and
 * client payments (card approvals). Every load writes the invoices' "Reprint" view rows.
 */
class TDMLocalVQZInvoicePrint : public TDMLocalBaseDataset
{
public:
    explicit TDMLocalVQZInvoicePrint(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalVQZInvoicePrint"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerVQZInvoicePrint"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The base preparation, then "logView" set.
    void PrepareQuery() override;
    /// Reads invoice record `invoiceNo` alone, with its voided bookings left out.
    void RunInvoice(qint64 invoiceNo);
};
