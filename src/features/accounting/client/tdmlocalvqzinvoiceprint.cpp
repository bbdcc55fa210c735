#include "features/accounting/client/tdmlocalvqzinvoiceprint.h"

#include "features/accounting/server/tdmservervqzinvoiceprint.h"

TDMLocalVQZInvoicePrint::TDMLocalVQZInvoicePrint(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalVQZInvoicePrint::CreateLocalAppServer() const
{
    auto module = std::make_unique<TdmServerVQZInvoicePrint>();
    module->SetName(ServerModuleName());
    return module;
}

void TDMLocalVQZInvoicePrint::PrepareQuery()
{
    TDMLocalBaseDataset::PrepareQuery();
    ParamByName(QStringLiteral("logView")).setValue(true);
}

void TDMLocalVQZInvoicePrint::RunInvoice(qint64 invoiceNo)
{
    PrepareQuery();
    ParamByName(QStringLiteral("InvoiceRecNoMin")).setValue(invoiceNo);
    ParamByName(QStringLiteral("InvoiceRecNoMax")).setValue(invoiceNo);
    RunQuery();
}
