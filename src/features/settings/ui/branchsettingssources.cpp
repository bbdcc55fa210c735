/*
 * Collects from the login's cache what a branch settings window needs. Values such as the edition
 * and the grid keys are taken as they stand at the call, while the connection, the data set and
 * the header/footer module are pointers to objects the cache hands out, so the result is of use
 * only while that login lives. The Windows menu stays null here.
 */
#include "features/settings/ui/branchsettingssources.h"

#include "client/tkscache.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

BranchSettingsSources BranchSettingsSources::FromCache(TKSCache &cache, bool syncCopy)
{
    BranchSettingsSources sources;
    sources.connection = &cache.DMAppServerClient();
    sources.edition = cache.GlobalSettings().DBCountryCode();
    sources.syncCopy = syncCopy;
    sources.multiCurrency = cache.GlobalSettings().ResEnableMultiCurr();
    sources.pnrSettings = &cache.dmPNRSettings().GetMainQueryDataset();
    sources.workstationCRS = cache.KSPEnviron().Options().ReadRegistryCRS();
    sources.pnrEntryGridKey = cache.KSPEnviron().GetBRANCHPNRENTRYREGKEY();
    sources.remarksGridKey = cache.KSPEnviron().GetBRANCHREMARKSGRIDKEY();
    sources.headerFooters = &cache.dmReportHeaderFooter();
    sources.cityWord = LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
    sources.stateWord = LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State"));
    sources.zipWord = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
    TKSCache *login = &cache;
    // Asks for the branch module when it is called, so the cache must still exist then.
    sources.reloadBranches = [login] { login->dmBranch().LoadBranches(); };
    return sources;
}
