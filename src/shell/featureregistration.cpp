#include "shell/featureregistration.h"

#include "features/accounting/client/accountingclientregistration.h"
#include "features/accounting/ui/accountingwindowsregistration.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/activities/ui/activitieswindowsregistration.h"
#include "features/admin/ui/adminwindowsregistration.h"
#include "features/dashboard/ui/dashboardwindowsregistration.h"
#include "features/documents/ui/documentswindowsregistration.h"
#include "features/inventory/client/inventoryclientregistration.h"
#include "features/inventory/ui/inventorywindowsregistration.h"
#include "features/merge/client/mergeclientregistration.h"
#include "features/merge/ui/mergewindowsregistration.h"
#include "features/pnrbuilder/client/pnrbuilderclientregistration.h"
#include "features/pnrbuilder/ui/pnrbuilderwindowsregistration.h"
#include "features/pnrbuilder/ui/pnrmaintenancewindowsregistration.h"
#include "features/pnrimport/client/pnrimportclientregistration.h"
#include "features/pnrimport/ui/pnrimportwindowsregistration.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/ui/profileswindowsregistration.h"
#include "features/query/client/queryclientregistration.h"
#include "features/query/ui/querywindowsregistration.h"
#include "features/reference/client/referenceclientregistration.h"
#include "features/reference/ui/newrecorddefaultsregistration.h"
#include "features/reference/ui/referencewindowsregistration.h"
#include "features/reports/client/reportsclientregistration.h"
#include "features/reports/ui/reportswindowsregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/rescards/ui/rescardswindowsregistration.h"
#include "features/security/client/securityclientregistration.h"
#include "features/security/ui/securitywindowsregistration.h"
#include "features/settings/client/cachednewrecordsettings.h"
#include "features/settings/client/settingsclientregistration.h"
#include "features/security/client/changelogwriter.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/ui/insurancepromptwindows.h"
#include "features/settings/ui/invoicedefaultsregistration.h"
#include "features/settings/ui/settingswindowsregistration.h"
#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/ui/tidewiresessionregistration.h"
#include "features/templates/client/templatesclientregistration.h"
#include "features/templates/ui/templateswindowsregistration.h"
#include "features/xmlimport/ui/xmlimportwindowsregistration.h"

#include "client/tkscache.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tdmspellchecker.h"

#include <mutex>

bool SyncCopyDatabase(TKSCache &cache)
{
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
}

void RegisterFeatureClients()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterSettingsClient();
        RegisterReferenceClient();
        RegisterActivitiesClient();
        RegisterQueryClient();
        RegisterInventoryClient();
        RegisterAccountingClient();
        RegisterProfilesClient();
        RegisterRescardsClient();
        RegisterSecurityClient();
        RegisterSuppliersClient();
        RegisterPNRBuilderClient();
        RegisterPnrImportClient();
        RegisterMergeClient();
        RegisterReportsClient();
        RegisterTemplatesClient();
    });
}

void RegisterFeatureWindows()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterQueryWindows();
        RegisterProfilesWindows();
        RegisterPnrImportWindows();
        RegisterActivitiesWindows();
        RegisterRescardsWindows();
        RegisterDashboardWindows(SyncCopyDatabase);
        RegisterAccountingWindows();
        RegisterInventoryWindows();
        RegisterReportsWindows();
        RegisterSecurityWindows();
        RegisterReferenceWindows(SyncCopyDatabase);
        RegisterNewRecordDefaultsWindows(NewRecordDefaultsHooks{
            .syncCopy = SyncCopyDatabase,
            .settings =
                [](TKSCache &cache) {
                    return std::unique_ptr<NewRecordAgencySettings>(std::make_unique<CachedNewRecordSettings>(cache));
                },
            .listsLocked = [](TKSCache &cache) { return cache.MyLogin().DisableUserDefinedFields(); }});
        RegisterPnrMaintenanceWindows();
        RegisterPNRBuilderWindows();
        RegisterTidewireSessionWindows();
        RegisterDocumentsWindows();
        RegisterMergeWindows(SyncCopyDatabase);
        RegisterTemplatesWindows(SyncCopyDatabase);
        RegisterAdminWindows();
        RegisterSettingsWindows(SyncCopyDatabase, [] { return TLoginSecurity::MyPrivateLabelNo(); });
        RegisterInvoiceDefaultsWindows(SyncCopyDatabase);
        // The insurance prompt searches vendors through the profiles feature and logs through the security one.
        RegisterInsurancePromptWindow(SyncCopyDatabase,
                                      {.vendorLookup = [](TKSCache &cache) -> TDMBaseLocalDatasnap * {
                                           return &cache.dmSelectProfile();
                                       },
                                       .logWriter = AppMethodsChangeLogWriter});
        RegisterXmlImportWindows();
        RegisterSpellCheckerWindow();
    });
}
