/*
 * Prepares what the profile query dialogs need: a check of the login's tab rights, a query buffer
 * filled from the global cache, and a style sheet for the tabs. Without a cache the buffer is made
 * from a default setup and gets no marketing data or card prefixes.
 */
#include "features/profiles/ui/profilequeryform.h"

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/profiles/client/profilequerysetup.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"

namespace ProfileQueryForm {

bool HasSegmentationRight(const TLoginSecurity *login)
{
    if (!login)
        return false;
    // One profile type with the segmentation tab is enough, so the search stops at the first hit.
    for (const ProfileTabTypes &tabs : {login->IndProfTabs(), login->ComProfTabs(), login->VenProfTabs(),
                                        login->VenProvProfTabs(), login->AgtProfTabs(), login->OthProfTabs()})
        if (tabs.contains(ProfileTabType::ptLumrSeg))
            return true;
    return false;
}

std::unique_ptr<TManagerQueryBuffer> MakeQueryBuffer(const TLoginSecurity *login,
                                                     const TKSUserPermissions &permissions)
{
    TKSCache *cache = Cache();
    ProfileManagerSetup setup = cache ? ProfileQuerySetup(*cache, login) : ProfileManagerSetup();
    // Set outside the cache branch, so the permissions reach the buffer with the default setup as
    // well.
    setup.login = &permissions;
    auto buffer = std::make_unique<TProfManagerQueryL3Buffer>(setup);
    if (cache) {
        buffer->MarketingList().CopyFrom(&cache->dmMarketingCodes().MarketingList());
        buffer->SetMarketingCategories(&cache->dmMarketingCategories().MarketingCategories());
        // The prefix list can be null; the buffer's own list is then left alone.
        if (const auto prefixes = TdmCCNOLookupClient::CCCodeLookupList())
            buffer->SetCCCodeLookupList(*prefixes);
    }
    return buffer;
}

QString TabsStyle()
{
    return QStringLiteral("QTabWidget::pane { background: #D9E2F9; }"
                          "QTabBar::tab:selected { border-top: 2px solid #2A3990; }");
}

} // namespace ProfileQueryForm
