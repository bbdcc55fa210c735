#pragma once

#include "appserver/remotemethodtable.h"
#include "features/accounting/server/invoicemethods.h"
#include "features/accounting/server/journalmethods.h"
#include "features/accounting/server/paymentmethods.h"
#include "features/accounting/server/printmethods.h"
#include "features/accounting/server/selectinvoicemethods.h"
#include "features/profiles/server/anonymizeprofilemethods.h"
#include "features/profiles/server/profiledupecheckmethods.h"
#include "features/profiles/server/profilemethods.h"
#include "features/accounting/server/paymentquerymethods.h"
#include "features/reference/server/citycodemethods.h"
#include "features/reference/server/currencyconvmethods.h"
#include "features/rescards/server/rescardmethods.h"
#include "features/security/server/appservermethods.h"
#include "features/security/server/userprofilemethods.h"
#include "features/settings/server/bankmethods.h"
#include "features/settings/server/velorsettingsmethods.h"
#include "server/servedmodulemethods.h"

#include <QString>

/**
 * Every set of declared methods the application server serves, the one list
 * both its remote-procedure channel and its JSON path are made from: calls
 * `visit(set, sharedClass)` once for each module's own methods (an empty
 * `sharedClass`), and once for each shared set on every hosted module of its
 * kind (that module's class).
 */
template <typename Visit>
void forEachServedSet(Visit &&visit)
{
    const QString own;
    visit(AnonymizeProfileMethods::All, own);
    visit(AppServerMethods::All, own);
    visit(BankMethods::All, own);
    visit(CityCodeMethods::All, own);
    visit(CurrencyConvMethods::All, own);
    visit(ProfileMethods::All, own);
    visit(NewProfileMethods::All, own);
    visit(AttachmentDataMethods::All, own);
    visit(UserProfileMethods::All, own);
    visit(GroupAccountMethods::All, own);
    visit(InvoiceMethods::All, own);
    visit(JournalMethods::All, own);
    visit(PaymentMethods::All, own);
    visit(PaymentQueryMethods::All, own);
    visit(PrintMethods::All, own);
    visit(ProfileDupeCheckMethods::All, own);
    visit(RescardMethods::All, own);
    visit(SelectInvoiceMethods::All, own);
    visit(VelorSettingsMethods::All, own);

    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        const QString &hosted = module.className;
        visit(ModuleMethods::All, hosted);
        switch (module.kind) {
        case RemoteModuleKind::SessionMethods:
        case RemoteModuleKind::ReadOnlyProvider:
            break;
        case RemoteModuleKind::Dataset:
            visit(DatasetModuleMethods::All, hosted);
            break;
        case RemoteModuleKind::UpdateDataset:
            visit(DatasetModuleMethods::All, hosted);
            visit(UpdateDatasetModuleMethods::All, hosted);
            break;
        case RemoteModuleKind::Query:
            visit(DatasetModuleMethods::All, hosted);
            visit(QueryModuleMethods::All, hosted);
            break;
        case RemoteModuleKind::Provider:
            visit(UpdateProviderModuleMethods::All, hosted);
            break;
        case RemoteModuleKind::EditProvider:
            visit(UpdateProviderModuleMethods::All, hosted);
            visit(EditProviderModuleMethods::All, hosted);
            break;
        }
    }
}
