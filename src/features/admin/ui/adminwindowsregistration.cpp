/*
 * Ties two menu items of the query manager to the global modify and case converter windows, and
 * gathers from the session cache what those windows need. RegisterAdminWindows() hands over a
 * feature whose install step registers the two openers. An opener collects its sources anew each
 * time it is called, passes them to a window on the stack and runs it modally. Some sources are
 * copied lists, while others are pointers or references into the cache, which must therefore
 * outlive the window.
 */
#include "features/admin/ui/adminwindowsregistration.h"

#include "features/admin/ui/tfmglobalcaseconverter.h"
#include "features/admin/ui/tfmglobalmodify.h"

#include "client/tkscache.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/rescards/client/cachedrescardservices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/profiles/client/cachedprofileservices.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/activemanagerwindow.h"
#include "ui/desktopfeatures.h"

#include <QTableView>

namespace {

// These names are the keys of the openers: install and uninstall have to use the same ones.
const QString GlobalModifyItem = QStringLiteral("GlobalModify1");
const QString CaseConverterItem = QStringLiteral("CaseConverter1");

/// The agency's profile colours from their stored look-up items.
TProfileColorList profileColorsOf(const LookupList &items)
{
    TProfileColorList colors;
    // The number kept beside each text is narrowed to 32 bits and added with it, in the order of
    // the stored items.
    for (qsizetype i = 0; i < items.count(); ++i)
        colors.Add(qint32(items.object(i)), items.text(i));
    return colors;
}

/// The login's rights a global change checks on every profile: its query limits and its profile rights by type.
TKSUserPermissions profileRightsOf(const TLoginSecurity &login)
{
    // The query limits are taken into a local object first, and the six sets of profile rights are
    // then added to it.
    TKSUserPermissions rights = login.QueryPermissions();
    rights.SetIndProfileAccessRights(login.IndProfAccess());
    rights.SetComProfileAccessRights(login.ComProfAccess());
    rights.SetVenProfileAccessRights(login.VenProfAccess());
    rights.SetVenProvProfileAccessRights(login.ProvProfAccess());
    rights.SetAgentProfileAccessRights(login.AgtProfAccess());
    rights.SetOthProfileAccessRights(login.OthProfAccess());
    return rights;
}

/// What the res card page of global modify takes from the session.
GlobalModifyResCardPage::Sources resCardSources(TKSCache &cache)
{
    GlobalModifyResCardPage::Sources sources;
    // Nothing is created here: the page calls this when it needs a module, so the captured cache
    // must still exist at that time.
    sources.newResCardModule = [&cache] { return CreateRescardClientOverCache(cache); };
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    sources.resCycles = lookups.ResCycleItemList().texts();
    sources.marketingSources = lookups.SourceOfBookingItemList().texts();
    LookupList groups;
    // Fills the local list with groups of the res card type only; the page receives just their
    // texts.
    cache.dmGroups().GetZRDGroups(groups, {TGroupType::gtResCard});
    sources.groups = groups.texts();
    TdmDestByRegionClient &destinations = cache.dmDestByRegion();
    sources.destinations = destinations.DestinationNoDupsList().texts();
    // The region list opens with its blank entry, which the page adds itself.
    const LookupList &regions = destinations.dmRegion().RegionsList();
    for (qsizetype i = 0; i < regions.count(); ++i) {
        if (!regions.text(i).isEmpty())
            sources.regions.append({regions.object(i), regions.text(i)});
    }
    // From here on the page gets pointers to the session's own objects, not copies like the lists
    // above.
    sources.branchBuffer = &cache.dmSelectBranch().opBranchCache();
    sources.agentLookup = &cache.dmSelectProfile();
    return sources;
}

/// What the activity page of global modify takes from the session.
GlobalModifyActivityPage::Sources activitySources(TKSCache &cache)
{
    GlobalModifyActivityPage::Sources sources;
    // As with the res card module, creation is put off until the page asks for it, and the cache
    // is held by reference.
    sources.newActivityModule = [&cache] { return CreateClientDM<TdmActivityClient>(&cache.DMAppServerClient()); };
    sources.loginName = cache.MyLogin().LoginName();
    QStringList logins;
    cache.dmSelectUserProfile().GetLoginNames(&logins, true, true, true);
    sources.loginNames = logins;
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    sources.reminderTypes = lookups.ReminderTypeItemList().texts();
    sources.reminderSubjects = lookups.ReminderRegardingItemList().texts();
    sources.noteSubjects = lookups.NotesRegardingItemList().texts();
    sources.mailerSubjects = lookups.MailerRegardingItemList().texts();
    sources.mailerTypes = lookups.MailerTypeItemList().texts();
    return sources;
}

/// What the global modify window takes from the logged-in session.
TfmGlobalModify::Sources globalModifySources(TKSCache &cache)
{
    TfmGlobalModify::Sources sources;
    sources.newProfileModule = [&cache] { return CreateProfileClientOverCache(cache); };
    const TLoginSecurity &login = cache.MyLogin();
    sources.rights = profileRightsOf(login);
    sources.lumrSegAllowed = login.IsLumrSegAllowed();
    sources.moreFieldCats = &cache.dmMoreFieldCats().MoreFieldCats();
    sources.moreFieldItems = &cache.dmMoreFieldCats().MoreFieldsItems();
    const LookupList &branches = cache.dmSelectBranch().opBranchCache();
    for (qsizetype i = 0; i < branches.count(); ++i)
        sources.branches.append({branches.object(i), branches.text(i)});
    TdmKSPLookupItemsClient &lookups = cache.dmKSPLookupItems();
    // One list serves both kinds: the relationship texts come first, followed by the position
    // texts.
    sources.relationships = lookups.RelationshipItemList().texts() + lookups.PositionItemList().texts();
    sources.travelCategories = cache.AgencySettings().TravelCategoryNames();
    cache.dmVelorSettings().GetTeskarProfilePCCs(sources.profilePccs);
    sources.profileColors = profileColorsOf(lookups.ProfileColorList());
    sources.agentLookup = &cache.dmSelectProfile();
    // Both segment lists open with a blank entry for no segment.
    const TdmPrivLabelSegCodesClient &segments = cache.dmPrivLabelSegCodes();
    const LookupList &numbers = segments.LumrSegNoItemList();
    const LookupList &names = segments.LumrSegItemList();
    // Starts at 1 to pass over the blank entries, and stops at the end of the shorter list because
    // a pair takes its number from one and its name from the other. With 4 numbers and 3 names,
    // entries 1 and 2 are paired.
    for (qsizetype i = 1; i < numbers.count() && i < names.count(); ++i)
        sources.partnerSegments.append({numbers.object(i), names.text(i)});
    sources.privateLabelNo = TLoginSecurity::MyPrivateLabelNo();
    sources.marketingCodes = &cache.dmMarketingCodes().MarketingList();
    sources.marketingCategories = &cache.dmMarketingCategories().MarketingCategories();
    // The sources of both pages are collected together with the window's own, before the window is
    // built, so opening it loads every list whichever page is used.
    sources.resCard = resCardSources(cache);
    sources.activity = activitySources(cache);
    return sources;
}

// Global Modify over the active query manager's result.
bool openGlobalModify(QWidget *parent, ActiveManagerWindow &manager)
{
    // The window lives on the stack and exec() returns only once it is closed, so the manager and
    // its grid are in use for that whole time.
    TfmGlobalModify window(globalModifySources(*Cache()), parent);
    window.SetManager(manager.ActiveKind());
    // The cast gives null when the manager's grid isn't a QTableView, and SetDBGrid() is then
    // called with null.
    window.SetDBGrid(qobject_cast<QTableView *>(manager.Grid()));
    window.exec();
    return true;
}

// The case converter over the active query manager's result.
bool openCaseConverter(QWidget *parent, ActiveManagerWindow &manager)
{
    TKSCache &cache = *Cache();
    // The braces fill the window's sources by position: first the factory for profile modules,
    // then the rights, which are the same ones global modify uses.
    TfmGlobalCaseConverter window({[&cache] { return CreateProfileClientOverCache(cache); },
                                   profileRightsOf(cache.MyLogin())},
                                  parent);
    window.SetManager(manager.ActiveKind());
    window.SetDBGrid(qobject_cast<QTableView *>(manager.Grid()));
    window.exec();
    return true;
}

} // namespace

void RegisterAdminWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("admin");
    // Runs when the feature is installed, not at registration, so the menu items have no opener
    // from here until then.
    feature.install = [](DesktopHost &) {
        ManagerWindowOpeners::Register(GlobalModifyItem, openGlobalModify);
        ManagerWindowOpeners::Register(CaseConverterItem, openCaseConverter);
    };
    // Passes an empty opener for each name that install registered; an item added to one list
    // belongs in the other too.
    feature.uninstall = [] {
        ManagerWindowOpeners::Register(GlobalModifyItem, {});
        ManagerWindowOpeners::Register(CaseConverterItem, {});
    };
    DesktopFeatures::Register(std::move(feature));
}
