/*
 * Installs an opener for each reference window under its menu item's name and clears them again
 * with the feature. RegisterReferenceWindows wraps both steps in a DesktopFeature, whose install
 * and uninstall callbacks run the matching pairs of functions below. The names are shared
 * constants and tables, which keeps the two sides in step. Each opener builds its form on the
 * stack from the cache it is handed and runs it modally, so the form ends with the call. The
 * syncCopy query is copied into each opener and asked anew at each opening.
 */
#include "features/reference/ui/referencewindowsregistration.h"

#include "client/tkscache.h"
#include "features/reference/client/agencycurrencysettings.h"
#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/ui/tfmactmandatory.h"
#include "features/reference/ui/tfmcurrencysetup.h"
#include "features/reference/ui/tfmmarketingcat.h"
#include "features/reference/ui/tfmmarketingitems.h"
#include "features/reference/ui/tfmmorefieldscats.h"
#include "features/reference/ui/tfmprofmandatory.h"
#include "features/reference/ui/tfmrescardmorefieldscat.h"
#include "features/reference/ui/tfmresmandatory.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"
#include "util/ksenvironment.h"

#include <QStringList>

#include <utility>

namespace {

// The menu's profile rule items and the type each edits.
const std::pair<const char *, TProfType> ProfileRuleItems[] = {
    {"RequiredIndividualProfileFields1", TProfType::ptIndividual},
    {"RequiredCommercialProfileFields1", TProfType::ptCommercial},
    {"RequiredVendorProfileFields1", TProfType::ptVendor},
    {"RequiredServiceProviderProfileFields1", TProfType::ptServiceProvider},
    {"RequiredAgentProfileFields1", TProfType::ptAgent},
    {"RequiredOtherProfileFields1", TProfType::ptOther},
};

// As with the profile items, registering and unregistering both walk this table, so an entry added
// here is covered on both sides.
const std::pair<const char *, TManActType> ActivityRuleItems[] = {
    {"RequiredReminderFields1", TManActType::matReminder},
    {"RequiredNoteFields1", TManActType::matNote},
    {"RequiredMailerFields1", TManActType::matMailer},
};

// A key and not a display text: the spelling has to stay the same wherever the item is named.
const QString ResCardRuleItem = QStringLiteral("ReqiredResCardFields1");
const QString CurrencySetupItem = QStringLiteral("CurrencySetup1");

using SyncCopyQuery = std::function<bool(TKSCache &cache)>;

// The rules and both category lists go in as pointers to what the cache holds, so the cache must
// outlive the form. The settings are read at each call, so a window opened later starts from the
// values of that moment.
TfmProfMandatory::Sources profileSources(TKSCache &cache, const SyncCopyQuery &syncCopy)
{
    const CachedAgencySettings &agency = cache.AgencySettings();
    TfmProfMandatory::Sources sources;
    sources.rules = &cache.dmProfMandatory();
    sources.marketingCategories = &cache.dmMarketingCategories().MarketingCategories();
    sources.moreFieldCategories = &cache.dmMoreFieldCats().MoreFieldCats();
    sources.edition = agency.DBCountryCode();
    sources.displayMembershipId = agency.DisplayMembershipId();
    sources.displayAssociateId = agency.DisplayAssociateId();
    // The query is tested before it is called, because calling an empty std::function throws; an
    // unset one counts as "not a copy".
    sources.syncCopy = syncCopy && syncCopy(cache);
    return sources;
}

void registerRuleWindows(const SyncCopyQuery &syncCopy)
{
    for (const auto &[item, type] : ProfileRuleItems) {
        // The type is captured by value, as the opener runs after the loop has ended. One form
        // class thus serves all the profile items: "RequiredAgentProfileFields1" opens it with
        // ptAgent, "RequiredVendorProfileFields1" with ptVendor.
        MainWindowOpeners::Register(QString::fromLatin1(item), [syncCopy, type](QWidget *parent, TKSCache &cache) {
            TfmProfMandatory form(profileSources(cache, syncCopy), parent);
            form.ShowMandatory(type);
        });
    }
    // Res cards have a single rule set, so this opener needs no type and no table.
    MainWindowOpeners::Register(ResCardRuleItem, [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmResMandatory::Sources sources;
        sources.rules = &cache.dmResMandatory();
        sources.moreFieldCategories = &cache.dmResCardMoreFieldCats().RescardMoreFieldCats();
        sources.travelCategories = cache.AgencySettings().TravelCategoryNames();
        sources.syncCopy = syncCopy && syncCopy(cache);
        TfmResMandatory form(sources, parent);
        form.ShowMandatory();
    });
    for (const auto &[item, kind] : ActivityRuleItems) {
        MainWindowOpeners::Register(QString::fromLatin1(item), [syncCopy, kind](QWidget *parent, TKSCache &cache) {
            TfmActMandatory form({&cache.dmActMandatory(), syncCopy && syncCopy(cache)}, parent);
            // Has to come before exec, which returns only once the window is closed.
            form.SetManActType(kind);
            form.exec();
        });
    }
    MainWindowOpeners::Register(CurrencySetupItem, [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmCurrencySetup form(cache.dmConvRate(), AgencyCurrencySettings::Make(cache), syncCopy && syncCopy(cache),
                              parent);
        // Loads before showing, since exec blocks until the window closes. An exception from Load
        // leaves the opener before anything is shown, and the form is destroyed on the way out.
        form.Load();
        form.exec();
    });
}

const QString ProfileCategoriesItem = QStringLiteral("MoreFieldsCategories1");
const QString ResCardCategoriesItem = QStringLiteral("RescardMoreFieldsCategories1");
const QString MarketingCategoriesItem = QStringLiteral("MarketingCategory1");
const QString MarketingCodesItem = QStringLiteral("MarketingCodes1");

/// Loads a look-up list window and shows it modally; what the load raises reaches the main window.
void showLookup(TfmBaseLookup &form)
{
    form.Load();
    form.exec();
}

// These windows share modules of the cache: the profile category window also gets the res card
// categories and both rule modules, the res card one the profile categories and the res card
// rules. A change to what one of these modules holds can therefore show in more than one window.
void registerCategoryWindows(const SyncCopyQuery &syncCopy)
{
    MainWindowOpeners::Register(ProfileCategoriesItem, [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmMoreFieldsCats form({.categories = &cache.dmMoreFieldCats(),
                                .resCardCategories = &cache.dmResCardMoreFieldCats(),
                                .profileRules = &cache.dmProfMandatory(),
                                .resCardRules = &cache.dmResMandatory(),
                                .syncCopy = syncCopy && syncCopy(cache)},
                               parent);
        // tr is called on the form's class, so the translation is looked up in that class's
        // context and not in one for this registration code.
        form.setWindowTitle(TfmMoreFieldsCats::tr("Profile More Fields Categories"));
        showLookup(form);
    });
    MainWindowOpeners::Register(ResCardCategoriesItem, [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmRescardMoreFieldsCat form({.categories = &cache.dmResCardMoreFieldCats(),
                                      .profileCategories = &cache.dmMoreFieldCats(),
                                      .rules = &cache.dmResMandatory(),
                                      .syncCopy = syncCopy && syncCopy(cache)},
                                     parent);
        showLookup(form);
    });
    MainWindowOpeners::Register(MarketingCategoriesItem, [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmMarketingCat form({.categories = &cache.dmMarketingCategories(),
                              .codes = &cache.dmMarketingCodes(),
                              .profileRules = &cache.dmProfMandatory(),
                              .syncCopy = syncCopy && syncCopy(cache)},
                             parent);
        showLookup(form);
    });
    MainWindowOpeners::Register(MarketingCodesItem, [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmMarketingItems form({.codes = &cache.dmMarketingCodes(),
                                .categories = &cache.dmMarketingCategories(),
                                .formStateKey = cache.KSPEnviron().GetMARKCODESFORMREGKEY(),
                                .syncCopy = syncCopy && syncCopy(cache)},
                               parent);
        showLookup(form);
    });
}

// The items are cleared by registering an empty opener under the same names. A window added to
// registerCategoryWindows needs its line here too, or its opener stays in place after an
// uninstall.
void unregisterCategoryWindows()
{
    MainWindowOpeners::Register(ProfileCategoriesItem, {});
    MainWindowOpeners::Register(ResCardCategoriesItem, {});
    MainWindowOpeners::Register(MarketingCategoriesItem, {});
    MainWindowOpeners::Register(MarketingCodesItem, {});
}

// Walks the same tables and constants as registerRuleWindows. An entry added to a table is cleared
// without further work, while a window registered on its own needs its own line here.
void unregisterRuleWindows()
{
    for (const auto &[item, type] : ProfileRuleItems)
        MainWindowOpeners::Register(QString::fromLatin1(item), {});
    MainWindowOpeners::Register(ResCardRuleItem, {});
    for (const auto &[item, kind] : ActivityRuleItems)
        MainWindowOpeners::Register(QString::fromLatin1(item), {});
    MainWindowOpeners::Register(CurrencySetupItem, {});
}

} // namespace

// Registers no opener itself: that happens in the install callback, which needs nothing but the
// query it has captured.
void RegisterReferenceWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    DesktopFeature feature;
    feature.name = QStringLiteral("reference");
    // The query is moved into the callback, which keeps it for as long as the feature holds the
    // callback. The openers take copies of it, so it is still there if install runs again after an
    // uninstall.
    feature.install = [syncCopy = std::move(syncCopy)](DesktopHost &) {
        registerRuleWindows(syncCopy);
        registerCategoryWindows(syncCopy);
    };
    feature.uninstall = [] {
        unregisterRuleWindows();
        unregisterCategoryWindows();
    };
    DesktopFeatures::Register(std::move(feature));
}
