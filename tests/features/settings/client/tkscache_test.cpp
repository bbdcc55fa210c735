/*
 * Checks the cache of shared modules and settings objects: when an item is made, how long it is
 * kept, who may supply it, how items are linked and in what order they are released. An accessor
 * makes its item on first read, using a creator given to the cache or else the registered one, and
 * ClearCache drops the items so that the next read starts afresh. Most tests change rows by SQL
 * between reads to tell a kept object from a newly loaded one. Registrations are shared by all
 * caches in the process, so a test that changes them has to put them back.
 */
#include "client/tkscache.h"

#include "features/settings/client/cachesessionfixture.h"

#include "client/tdmappserverclient.h"
#include "features/reference/client/referencecache.h"
#include "features/security/client/securityclientregistration.h"
#include "features/settings/client/settingscache.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/tkssettings.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/server/tdmserverlookupitem.h"
#include "util/ksenvironment.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/lookuplist.h"

#include "common/failureof.h"
#include "common/qtprinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The agency of the session and of the settings rows that store writes; both must name the same
// one.
const qint64 Agency = 1;

using Item = TKSCache::Item;

/// Where the recording objects note their release, and whether the cache still referred to them then.
struct Releases
{
    // Items in the order in which they were freed.
    std::vector<Item> order;
    // Items the cache still reported as created while they were being freed. The list must stay
    // empty: a cache that still refers to a dying object could hand it out.
    std::vector<Item> stillReferenced;

    // Called from the destructors of the recording classes, so the object is half gone at this
    // moment. The check for a cache is needed because an object may also be freed when there is
    // none.
    void note(Item item)
    {
        order.push_back(item);
        if (Cache() && Cache()->IsCreated(item))
            stillReferenced.push_back(item);
    }
};

/// A real cached object that notes when it is freed.
template <typename Base, Item Which>
class Recording : public Base
{
public:
    // Keeps a reference and not a copy, so the Releases object has to outlive the module. A test
    // ensures this by declaring it before the cache.
    Recording(TDMAppServerClient *manager, Releases &releases)
        : Base(manager)
        , m_releases(releases)
    {
    }
    // A derived destructor runs before its base's, so the release is noted while the module's own
    // part is still whole.
    ~Recording() override { m_releases.note(Which); }

private:
    Releases &m_releases;
};

/// The same for the settings objects, which have no virtual destructor (the cache frees them as their own class).
template <typename Base, Item Which>
class RecordingObject : public Base
{
public:
    explicit RecordingObject(Releases &releases)
        : m_releases(releases)
    {
    }
    // Not virtual, so the note is made only if the object is destroyed as this class. Freeing it
    // through a pointer to Base would skip it.
    ~RecordingObject() { m_releases.note(Which); }

private:
    Releases &m_releases;
};

// T is the class under which the cache knows the item and U the recording class that is really
// made. The connection is looked up when the creator runs, not when it is built, so it is the one
// in use at the first read.
template <typename T, typename U>
TKSCache::Creator recordingModule(Releases &releases)
{
    return [&releases] { return TKSCache::made<T>(CreateClientDM<U>(ProcessAppServerClient(), releases)); };
}

// The same for objects that need no connection; they take just the record of releases.
template <typename T, typename U>
TKSCache::Creator recordingObject(Releases &releases)
{
    return [&releases] { return TKSCache::made<T>(std::make_unique<U>(releases)); };
}

/// The lookup items' server module, behind a database that fails while `failing` is set.
class FailingServerLookupItem : public TdmServerLookupItem
{
public:
    // Refers to the test's own flag, so the test can let the database recover after the module has
    // been made.
    explicit FailingServerLookupItem(const bool &failing)
        : m_failing(failing)
    {
    }

    DataSet &InternalGetData(const Params *params, bool noCache) override
    {
        // Raised before the real query, so a failing load brings no rows at all.
        if (m_failing)
            throw Exception(QStringLiteral("Database unavailable"));
        return TdmServerLookupItem::InternalGetData(params, noCache);
    }

private:
    const bool &m_failing;
};

class FailingLookupItemsClient : public TdmKSPLookupItemsClient
{
public:
    FailingLookupItemsClient(TDMAppServerClient *manager, const bool &failing)
        : TdmKSPLookupItemsClient(manager)
        , m_failing(failing)
    {
    }

    // This is where the client gets its server side. Replacing it makes the client's loads go
    // through the failing module, while the client's own code stays as it is.
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<FailingServerLookupItem>(m_failing);
    }

private:
    const bool &m_failing;
};

} // namespace

// Failure messages name items by their number.
static void PrintTo(TKSCache::Item item, std::ostream *os)
{
    *os << "Item " << int(item);
}

class TKSCacheTest : public CacheSessionFixture
{
protected:
    // No cache is made here. The tests make their own, because several first register entries or
    // hand in creators.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(Agency, {"VELOR_SETTINGS", "KSPLOOKUPITEM", "KSPLOOKUPCAT", "GROUPS", "GROUPTYPESETTINGS",
                              "GROUPTYPE", "PNRSETTING", "TRAVELTYPE", "TRAVELCATEGORY", "MOREFIELDITEM",
                              "MOREFIELDCAT", "RESCARDMOREFIELDITEM", "RESCARDMOREFIELDCAT"});
    }

    static void store(int fieldNo, const QString &text)
    {
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, 'X', '%2', %3)")
                .arg(fieldNo)
                .arg(text)
                .arg(Agency));
    }
};

TEST_F(TKSCacheTest, AModuleIsLoadedOnItsFirstReadAndKeptUntilTheCacheIsCleared)
{
    store(32, "416");
    auto cache = makeCache();
    EXPECT_FALSE(cache->IsCreated(Item::VelorSettings));

    TdmVelorSettingsClient &first = cache->dmVelorSettings();
    EXPECT_EQ(first.Values().defAreaCode, "416");

    // Changes the row without telling the cache. Both the same address and the old "416" are then
    // needed to show that the object was kept.
    run("update VELOR_SETTINGS set FIELDSTRVALUE = '905' where FIELDNO = 32");
    EXPECT_EQ(&cache->dmVelorSettings(), &first);
    EXPECT_EQ(cache->dmVelorSettings().Values().defAreaCode, "416") << "a second read does not load again";

    // From here on "first" refers to a freed object, so the new value is read through the
    // accessor.
    cache->ClearCache();
    EXPECT_FALSE(cache->IsCreated(Item::VelorSettings));
    EXPECT_EQ(cache->dmVelorSettings().Values().defAreaCode, "905") << "the read after a clear loads afresh";
}

TEST_F(TKSCacheTest, TheNewResCardDefaultsAreOneObjectLoadedOnceUntilTheCacheIsCleared)
{
    // This table is not among those named in SetUp, so the test removes its rows itself, both here
    // and at the end.
    run("delete from NEWRESCARDDEFAULT");
    run("insert into NEWRESCARDDEFAULT (NEWRESCARDDEFAULTNO, ITEMIZEPRINTOPTION) values (1, 2)");
    auto cache = makeCache();

    TdmNewRescardDefaultClient &first = cache->dmNewRescardDefault();
    EXPECT_EQ(first.NewRescardDefaults().ItemPrintOption, 2);
    run("update NEWRESCARDDEFAULT set ITEMIZEPRINTOPTION = 3");
    EXPECT_EQ(&cache->dmNewRescardDefault(), &first);
    EXPECT_EQ(cache->dmNewRescardDefault().NewRescardDefaults().ItemPrintOption, 2) << "not loaded again";

    cache->ClearCache();
    EXPECT_EQ(cache->dmNewRescardDefault().NewRescardDefaults().ItemPrintOption, 3) << "loaded afresh after a clear";
    run("delete from NEWRESCARDDEFAULT");
}

TEST_F(TKSCacheTest, BothNamesOfTheLookupItemsModuleGiveOneLoadedObject)
{
    // The item below links to this category by its number 6, and the module lists the items of
    // that category as prefixes.
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (6, 'Prefix', 10, 'N', 1)");
    run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
        "values (1, 6, 'Mr', 1)");
    auto cache = makeCache();

    TdmKSPLookupItemsClient &items = cache->dmUserDefCats();
    EXPECT_EQ(&cache->dmKSPLookupItems(), &items);
    EXPECT_EQ(items.PrefixItemList().texts(), QStringList{"Mr"});
    EXPECT_EQ(items.GetKSPLookupCatMaxLen(6), 10);
}

TEST_F(TKSCacheTest, AModuleWhoseLoadFailedStaysWithoutRowsUntilTheNextClear)
{
    run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
        "values (6, 'Prefix', 10, 'N', 1)");
    // Declared before the cache, so it outlives the client and server modules that hold a
    // reference to it.
    bool failing = true;
    auto cache = makeCache({{Item::KSPLookupItems, [&failing] {
                                 return TKSCache::made<TdmKSPLookupItemsClient>(
                                     CreateClientDM<FailingLookupItemsClient>(ProcessAppServerClient(), failing));
                             }}});

    // The load's own error reaches the caller, yet the object stays in the cache.
    EXPECT_EQ(failureOf<Exception>([&] { cache->dmKSPLookupItems(); }), "Database unavailable");
    failing = false;
    // The database works again by now, so the -1 for an unknown maximum length shows that the read
    // did not try again. After the clear a new object loads the 10.
    EXPECT_EQ(cache->dmKSPLookupItems().GetKSPLookupCatMaxLen(6), -1) << "kept as it was left, not loaded again";

    cache->ClearCache();
    EXPECT_EQ(cache->dmKSPLookupItems().GetKSPLookupCatMaxLen(6), 10);
}

TEST_F(TKSCacheTest, GroupTravelTypeAndPNRListsAreLoadedOnFirstReadAndReadAgainOnlyAfterAClear)
{
    run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (1, 2, 'Corporate', 1)");
    run("insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (2, 'Client')");
    run("insert into GROUPTYPESETTINGS (GROUPTYPE_LINKNO, ISFREEFLOW) values (2, 'N')");
    // The case below counts the records and expects exactly 1, so rows already in the table have
    // to go first.
    run("delete from PNRSETTING");
    run("insert into PNRSETTING (PNRSETTINGNO, CRS) values (1, 'Sabre')");
    run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (1, 'Air')");
    run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (1, 'Seat')");
    run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY) values (1, 'Cost centre')");
    run("insert into RESCARDMOREFIELDITEM (RESCARDMOREFIELDITEMNO, RESCARDMOREFIELDCAT_LINKNO, ITEMVALUE) "
        "values (1, 1, 'CC-1')");
    auto cache = makeCache();
    // "object" answers the item's address and "read" its contents as text. "change" is the SQL run
    // between reads, "first" the text expected before a clear and "afterClear" the text expected
    // after it.
    struct Case
    {
        const char *name;
        Item item;
        std::function<const void *()> object;
        std::function<QString()> read;
        const char *change;
        const char *first;
        const char *afterClear;
    };
    const Case cases[] = {
        {"dmGroups", Item::Groups, [&] { return &cache->dmGroups(); },
         [&] {
             LookupList groups;
             cache->dmGroups().GetZRDGroups(groups, {});
             return groups.texts().join(u'|');
         },
         "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (2, 2, 'Leisure', 1)",
         "Corporate", "Corporate|Leisure"},
        {"dmGroupTypeSettings", Item::GroupTypeSettings, [&] { return &cache->dmGroupTypeSettings(); },
         [&] { return QString(cache->dmGroupTypeSettings().GetGroupTypeIsFreeFlow(2) ? "free" : "listed"); },
         "update GROUPTYPESETTINGS set ISFREEFLOW = 'Y'", "listed", "free"},
        {"dmPNRSettings", Item::PNRSettings, [&] { return &cache->dmPNRSettings(); },
         [&] { return QString::number(cache->dmPNRSettings().GetMainQueryDataset().recordCount()); },
         "insert into PNRSETTING (PNRSETTINGNO, CRS) values (2, 'Apollo')", "1", "2"},
        {"dmTravelType", Item::TravelType, [&] { return &cache->dmTravelType(); },
         [&] {
             LookupList categories;
             cache->dmTravelType().GetTravelCats(categories);
             return categories.texts().join(u'|');
         },
         "insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (2, 'Hotel')", "Air", "Air|Hotel"},
        {"dmMoreFieldCats", Item::MoreFieldCats, [&] { return &cache->dmMoreFieldCats(); },
         [&] {
             QStringList names;
             TMoreFieldsCats &cats = cache->dmMoreFieldCats().MoreFieldCats();
             for (int i = 0; i < cats.Count(); ++i)
                 names << cats.GetItems(i)->CategoryName();
             return names.join(u'|');
         },
         "insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (2, 'Meal')", "Seat", "Seat|Meal"},
        {"dmResCardMoreFieldCats", Item::ResCardMoreFieldCats, [&] { return &cache->dmResCardMoreFieldCats(); },
         [&] {
             return cache->dmResCardMoreFieldCats().RescardMoreFieldsItems().GetMoreFieldItems(0).texts().join(u'|');
         },
         "insert into RESCARDMOREFIELDITEM (RESCARDMOREFIELDITEMNO, RESCARDMOREFIELDCAT_LINKNO, ITEMVALUE) "
         "values (2, 1, 'CC-2')",
         "CC-1", "CC-1|CC-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(cache->IsAvailable(c.item));
        EXPECT_FALSE(cache->IsCreated(c.item));
        // Making the object comes before the change below. If it came after, the first load would
        // already contain the changed rows.
        const void *first = c.object();
        EXPECT_EQ(c.read(), QString::fromLatin1(c.first));
        run(QString::fromLatin1(c.change));
        EXPECT_EQ(c.object(), first);
        EXPECT_EQ(c.read(), QString::fromLatin1(c.first)) << "a second read does not load again";
    }
    // One clear serves all the cases, as their changes are in the database by now. In the loop
    // below an item must still be absent when its turn comes, so reading one of these lists may
    // not create another.
    cache->ClearCache();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(cache->IsCreated(c.item));
        EXPECT_EQ(c.read(), QString::fromLatin1(c.afterClear)) << "the read after a clear loads afresh";
    }
}

TEST_F(TKSCacheTest, ModulesNotInThisVersionRaiseOnEveryReadNamingTheirList)
{
    auto cache = makeCache();
    struct Case
    {
        const char *property;
        std::function<void()> read;
        Item item;
        const char *message;
    };
    // MyLogin is in this table because nothing has registered a creator for it here. Another test
    // registers the security entries, and there the same accessor answers an object.
    const Case cases[] = {
        {"dmSelectProfileAirline", [&] { cache->dmSelectProfileAirline(); }, Item::SelectProfileAirline,
         "The Airline lookup list is not available in this version."},
        {"dmTWProvider", [&] { cache->dmTWProvider(); }, Item::TWProvider,
         "The Supplier connection provider list is not available in this version."},
        {"dmUserTidewire", [&] { cache->dmUserTidewire(); }, Item::UserTidewire,
         "The User supplier login list is not available in this version."},
        {"MyLogin", [&] { cache->MyLogin(); }, Item::MyLogin,
         "The Logged-in user's security object is not available in this version."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_FALSE(cache->IsAvailable(c.item));
        EXPECT_EQ(failureOf<Exception>(c.read), c.message);
        // Read a second time on purpose: the first failure must leave nothing behind that a later
        // read could return.
        EXPECT_EQ(failureOf<Exception>(c.read), c.message);
        EXPECT_FALSE(cache->IsCreated(c.item));
    }
}

TEST_F(TKSCacheTest, AnItemIsMadeAsItsFeatureRegisteredItAndACreatorGivenToTheCacheComesFirst)
{
    // What this test registers goes again whatever it finds, so the other tests see the features' entries alone.
    struct Unregister
    {
        ~Unregister()
        {
            TKSCache::UnregisterEntry(Item::MyLogin);
            RegisterSettingsCacheEntries();
        }
    } unregister;
    int loginsMade = 0;
    int environmentsMade = 0;
    std::vector<void *> prepared;
    TKSCache::RegisterEntry(Item::MyLogin, [&loginsMade] {
        ++loginsMade;
        return TKSCache::made<TLoginSecurity>(std::make_unique<TLoginSecurity>());
    });
    // The third argument is a preparation that gets the cache and the finished object. Here it
    // notes the object's address, so the test can see that it ran and for which object.
    TKSCache::RegisterEntry(
        Item::KSPEnviron,
        [&environmentsMade] {
            ++environmentsMade;
            return TKSCache::made<TKSEnvironment>(std::make_unique<TKSEnvironment>());
        },
        [&prepared](TKSCache &, void *object) { prepared.push_back(object); });

    {
        auto cache = makeCache();
        ASSERT_TRUE(cache->IsAvailable(Item::MyLogin));
        // MyLogin was registered without a preparation. With the feature's own registration this
        // read would have made the more-field categories as well, and the check below shows that
        // it does not.
        TLoginSecurity &login = cache->MyLogin();
        EXPECT_EQ(&cache->MyLogin(), &login);
        EXPECT_EQ(loginsMade, 1) << "made once, then kept";
        EXPECT_FALSE(cache->IsCreated(Item::MoreFieldCats))
            << "a registration without a preparation replaces the feature's, preparation and all";

        TKSEnvironment &environment = cache->KSPEnviron();
        EXPECT_EQ(environmentsMade, 1) << "the registered creator replaces the feature's";
        // Exactly one address, so the preparation ran once and got the same object that the
        // accessor returned.
        EXPECT_EQ(prepared, std::vector<void *>{&environment});
    }
    {
        int givenMade = 0;
        // This creator belongs to the one cache alone. It replaces the registered creator, so
        // environmentsMade stays at the 1 from the block above, but the registered preparation
        // still runs on its object.
        auto cache = makeCache({{Item::KSPEnviron, [&givenMade] {
                                     ++givenMade;
                                     return TKSCache::made<TKSEnvironment>(std::make_unique<TKSEnvironment>());
                                 }}});
        TKSEnvironment &environment = cache->KSPEnviron();
        EXPECT_EQ(givenMade, 1);
        EXPECT_EQ(environmentsMade, 1) << "the cache's own creator comes before the registered one";
        EXPECT_EQ(prepared.back(), &environment) << "the registered preparation still runs";
    }

    TKSCache::UnregisterEntry(Item::MyLogin);
    // A new cache, so no login object is left over from before. The item counts as unavailable
    // again, and reading it raises the message with the list's name.
    auto cache = makeCache();
    EXPECT_FALSE(cache->IsAvailable(Item::MyLogin));
    EXPECT_EQ(failureOf<Exception>([&] { cache->MyLogin(); }),
              QStringLiteral("The Logged-in user's security object is not available in this version."));
}

TEST_F(TKSCacheTest, ClearCacheReleasesInItsOrderEachReferenceGoneBeforeItsObject)
{
    // Declared before the cache and so destroyed after it, because objects still in the cache
    // write to it when they are freed.
    Releases releases;
    // Each creator makes the recording form of the class the cache expects, so the cache works
    // with real objects and the test sees them go.
    auto cache = makeCache({
        {Item::KSPLookupItems,
         recordingModule<TdmKSPLookupItemsClient, Recording<TdmKSPLookupItemsClient, Item::KSPLookupItems>>(releases)},
        {Item::VelorSettings,
         recordingModule<TdmVelorSettingsClient, Recording<TdmVelorSettingsClient, Item::VelorSettings>>(releases)},
        {Item::GlobalSettings,
         recordingObject<TKSGlobalSettings, RecordingObject<TKSGlobalSettings, Item::GlobalSettings>>(releases)},
        {Item::KSPEnviron, recordingObject<TKSEnvironment, RecordingObject<TKSEnvironment, Item::KSPEnviron>>(releases)},
        {Item::KSSettings, recordingObject<TKSSettings, RecordingObject<TKSSettings, Item::KSSettings>>(releases)},
        {Item::InvoiceGlobalSettings,
         recordingModule<TDMLocalGlobalSettings, Recording<TDMLocalGlobalSettings, Item::InvoiceGlobalSettings>>(
             releases)},
    });

    cache->ClearCache();
    EXPECT_TRUE(releases.order.empty()) << "clearing an empty cache releases nothing";

    // Read in another order than the release order.
    cache->AssignInvoiceGlobalSettingDM();
    // Reading the facade also makes the environment, the global settings and the agency settings.
    // The three calls here therefore produce the six items expected below.
    cache->KSSettings();
    cache->dmKSPLookupItems();
    cache->ClearCache();

    // A fixed order that does not follow the reads: the invoice settings were made first and are
    // released last.
    const std::vector<Item> expected = {Item::KSPLookupItems, Item::VelorSettings, Item::GlobalSettings,
                                        Item::KSPEnviron,     Item::KSSettings,    Item::InvoiceGlobalSettings};
    EXPECT_EQ(releases.order, expected);
    EXPECT_TRUE(releases.stillReferenced.empty());

    // Shows that the cache let go of its objects the first time; freeing one again would add a
    // second note.
    cache->ClearCache();
    EXPECT_EQ(releases.order.size(), expected.size()) << "a second clear releases nothing more";
}

TEST_F(TKSCacheTest, TheSettingsFacadeIsWiredToTheWorkstationAndTheAgencySettings)
{
    // Inserted before category 1 although it must come out after it, so the expected list does not
    // simply repeat the order of insertion. The stored name 'Other' for number 9 is answered as
    // "Miscellaneous".
    run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (9, 'Other')");
    run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (1, 'Air')");
    store(32, "416");
    store(2006, "0");
    auto cache = makeCache();

    TKSSettings &facade = cache->KSSettings();
    // The facade needs these three, so reading it must have made them although the test never
    // asked for them by name.
    for (Item made : {Item::KSPEnviron, Item::GlobalSettings, Item::VelorSettings}) {
        SCOPED_TRACE(int(made));
        EXPECT_TRUE(cache->IsCreated(made));
    }
    EXPECT_EQ(facade.LocalMachineSettings, &cache->KSPEnviron());
    EXPECT_EQ(facade.AgencySettings, &cache->GlobalSettings());
    EXPECT_EQ(facade.CurrentUserSettings, nullptr) << "a program without the logged-in user's object";
    // The global settings hold the cached module itself. A second copy would not show changes made
    // through the cache.
    EXPECT_EQ(cache->GlobalSettings().dmVelorSettings, &cache->dmVelorSettings());
    // The travel types and the profile colours load when the settings first read them.
    EXPECT_FALSE(cache->IsCreated(Item::TravelType));
    EXPECT_FALSE(cache->IsCreated(Item::KSPLookupItems));
    NumberedTextList categories;
    cache->GlobalSettings().GetTravelCats(categories);
    EXPECT_EQ(categories, NumberedTextList({{"Air", 1}, {"Miscellaneous", 9}}));
    NumberedTextList colors;
    // Reading the colours brings in the lookup items, as reading the categories did with the
    // travel types.
    cache->GlobalSettings().GetProfileColorsIDs(colors);
    EXPECT_TRUE(cache->IsCreated(Item::TravelType));
    EXPECT_TRUE(cache->IsCreated(Item::KSPLookupItems));

    EXPECT_EQ(facade.DefAreaCode(), "416");
    EXPECT_FALSE(facade.IsAutoQuery(TManager::mProfile));
    // Set directly on the environment after the facade was made. The facade answers true at once,
    // so it looks up the value when asked and keeps no copy.
    cache->KSPEnviron().AutoQueryProf = TLocalAutoQueryMode::aqEnabled;
    EXPECT_TRUE(facade.IsAutoQuery(TManager::mProfile));
}

TEST_F(TKSCacheTest, TheFrameworksReadTheCachedAgencySettingsObjectThroughItsInterface)
{
    store(2058, "Y");
    auto cache = makeCache();
    EXPECT_FALSE(cache->IsCreated(Item::GlobalSettings));

    const CachedAgencySettings &agency = cache->AgencySettings();
    EXPECT_TRUE(cache->IsCreated(Item::GlobalSettings)) << "made and linked on the first read";
    // Converted to the interface first, because the interface part of an object may lie at another
    // address than the object itself. Comparing like with like tests for the same object.
    EXPECT_EQ(&agency, static_cast<const CachedAgencySettings *>(&cache->GlobalSettings()));
    EXPECT_TRUE(agency.DisplayMembershipId());
    EXPECT_EQ(agency.DBCountryCode(), cache->GlobalSettings().DBCountryCode());
}

TEST_F(TKSCacheTest, TheQueryManagersReadTheAutoQuerySwitchesOfTheCachedSettingsFacade)
{
    auto cache = makeCache();
    EXPECT_FALSE(cache->IsCreated(Item::KSSettings));

    const AutoQuerySettings &switches = cache->AutoQuery();
    EXPECT_TRUE(cache->IsCreated(Item::KSSettings)) << "made and linked on the first read";
    EXPECT_EQ(&switches, static_cast<const AutoQuerySettings *>(&cache->KSSettings()));
    // Changed after the reference was taken, so the interface has to follow the live environment.
    // The dashboard has no switch set and stays false.
    cache->KSPEnviron().AutoQueryAct = TLocalAutoQueryMode::aqEnabled;
    EXPECT_TRUE(switches.IsAutoQuery(TManager::mActivity));
    EXPECT_FALSE(switches.IsAutoQuery(TManager::mDashboard));

    // A cleared cache makes a new facade, which the next read answers.
    cache->ClearCache();
    // The reference taken earlier is no longer valid here. A holder of the interface has to ask
    // the cache again after a clear.
    EXPECT_FALSE(cache->IsCreated(Item::KSSettings));
    EXPECT_EQ(&cache->AutoQuery(), static_cast<const AutoQuerySettings *>(&cache->KSSettings()));
}

TEST_F(TKSCacheTest, ReadingTheSettingsOnAnEmptyCacheMakesTheUserWhoHoldsTheCachedMoreFieldCategories)
{
    run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (1, 'Seat')");
    // The logged-in user's object as the security feature registers it.
    struct Unregister
    {
        ~Unregister() { TKSCache::UnregisterEntry(Item::MyLogin); }
    } unregister;
    // Must come before the facade is read, because the facade takes the login object only if the
    // item can be made at that moment.
    RegisterSecurityCacheEntries();
    auto cache = makeCache();

    TKSSettings &facade = cache->KSSettings();
    // One read of the facade on an empty cache sets off the whole chain, including both more-field
    // modules that the login needs.
    for (Item made : {Item::KSPEnviron, Item::MyLogin, Item::GlobalSettings, Item::MoreFieldCats,
                      Item::ResCardMoreFieldCats, Item::VelorSettings}) {
        SCOPED_TRACE(int(made));
        EXPECT_TRUE(cache->IsCreated(made));
    }
    TLoginSecurity &login = cache->MyLogin();
    EXPECT_EQ(facade.CurrentUserSettings, &login);
    // Compares addresses: the login points into the cached modules and has no categories of its
    // own. The count of 1 below shows that they were loaded too, not just linked.
    EXPECT_EQ(login.MoreFieldsCats(), &cache->dmMoreFieldCats().MoreFieldCats());
    EXPECT_EQ(login.RescardMoreFieldsCats(), &cache->dmResCardMoreFieldCats().RescardMoreFieldCats());
    EXPECT_EQ(login.MoreFieldsCats()->Count(), 1);
}

TEST_F(TKSCacheTest, TheCategoryListsForTheAdministrationFormsLeaveTheCursorAndTheControlsAsTheyWere)
{
    run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (1, 'Seat')");
    run("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (2, 'Meal')");
    run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, UDIDNO) values (1, 'Cost centre', 12)");
    run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, UDIDNO) values (2, 'Project', null)");
    auto cache = makeCache();
    LookupList list;
    // A leftover entry that the refill must remove, since the callers hand in lists that have been
    // used before.
    list.add(QStringLiteral("stale"), 7);

    SetupMoreFieldCatList(*cache, list);
    // The blank first entry with number 0 stands for no category. The rows follow with their own
    // numbers, so index 2 is category 2.
    EXPECT_EQ(list.texts(), QStringList({" ", "Seat", "Meal"}));
    EXPECT_EQ(list.object(0), 0);
    EXPECT_EQ(list.object(2), 2);

    DataSet &rescardRows = cache->dmResCardMoreFieldCats().GetMainQueryDataset();
    // Run with the controls enabled and disabled, because the refill has to restore the state it
    // found and not simply enable them.
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        // Puts the cursor on row 2. Filling the list walks through the rows, so recNo must be
        // brought back to 2 afterwards.
        rescardRows.last();
        if (disabled)
            rescardRows.disableControls();
        RefreshResMFCatUdidNoList(*cache, list);
        // The text is the category's number and the attached number its UDID: category 1 carries
        // 12, and the null of category 2 becomes 0.
        EXPECT_EQ(list.texts(), QStringList({"1", "2"}));
        EXPECT_EQ(list.object(0), 12);
        EXPECT_EQ(list.object(1), 0) << "no UDID";
        EXPECT_EQ(rescardRows.recNo(), 2);
        EXPECT_EQ(rescardRows.controlsDisabled(), disabled);
        // Undoes this round's disabling, so the data set is left as the test got it.
        if (disabled)
            rescardRows.enableControls();
    }

    // A module whose load failed answers the lists' fixed part only.
    rescardRows.close();
    // With the data set closed there is nothing to walk through. This list has no blank entry, so
    // it ends up empty instead of keeping the earlier rows.
    RefreshResMFCatUdidNoList(*cache, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(TKSCacheTest, AlarmTypeCombinesWorkstationAgencyAndDatabaseEventsAndNeverUsesEvents)
{
    auto cache = makeCache();
    // The workstation's choice comes first: 1 asks for events, 2 for polling and 3 turns alarms
    // off. Other values, such as 0 or 7, leave the decision to the agency.
    struct Case
    {
        const char *name;
        int workstation;
        bool legacyDisabled;
        int agencyMechanism; // as stored: 0 disabled, 1 database events, 2 polling, -1 unknown
        bool dbEvents;
        TAlarmType expected;
    };
    // Events never come out as such. Where they are chosen, the result is polling as an override
    // if database events are on, and local polling if they are off. The legacy flag matters for an
    // unset workstation (-1) alone: with agency events it gives local polling, but an agency that
    // disabled alarms still wins.
    const Case cases[] = {
        {"workstation events, database events on", 1, false, 2, true, TAlarmType::atOverrideWithPolling},
        {"workstation events, database events off", 1, false, 2, false, TAlarmType::atLocalPolling},
        {"workstation polling", 2, false, 0, true, TAlarmType::atLocalPolling},
        {"workstation disabled", 3, false, 2, true, TAlarmType::atLocalDisabled},
        {"agency disabled", 0, false, 0, true, TAlarmType::atGlobalDisabled},
        {"agency polling", 0, false, 2, false, TAlarmType::atGlobalPolling},
        {"agency events, database events on", 0, false, 1, true, TAlarmType::atOverrideWithPolling},
        {"agency events, database events off", 0, false, 1, false, TAlarmType::atLocalPolling},
        {"agency unknown, database events on", 0, false, -1, true, TAlarmType::atLocalPolling},
        {"unset workstation with the legacy flag, agency events", -1, true, 1, true, TAlarmType::atLocalPolling},
        {"unset workstation with the legacy flag, agency disabled", -1, true, 0, true,
         TAlarmType::atGlobalDisabled},
        {"unset workstation without the legacy flag, agency events", -1, false, 1, true,
         TAlarmType::atOverrideWithPolling},
        {"legacy flag only counts for an unset workstation", 0, true, 1, true, TAlarmType::atOverrideWithPolling},
        {"other workstation values defer to the agency", 7, false, 2, true, TAlarmType::atGlobalPolling},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All four inputs are set in each round, so one cache can serve the table without a value
        // from the previous case leaking in. They are changed in memory and not in the database.
        cache->KSPEnviron().ReminderAlarmMechanism = c.workstation;
        cache->KSPEnviron().DisableIBEvents_OLD = c.legacyDisabled;
        cache->dmVelorSettings().Values().alarmMechanism = c.agencyMechanism;
        cache->GlobalSettings().DBEventsEnabled = c.dbEvents;
        EXPECT_EQ(GetAlarmType(*cache), c.expected);
    }
}

TEST_F(TKSCacheTest, OnlyOneCacheExistsAtATime)
{
    // Holds only if earlier tests have destroyed their caches, since the pointer is shared by the
    // whole process.
    EXPECT_EQ(Cache(), nullptr);
    auto cache = makeCache();
    EXPECT_EQ(Cache(), cache.get());

    // The refused constructor must leave the shared pointer alone, or the failed attempt would cut
    // the program off from the cache it already has.
    EXPECT_EQ(failureOf<Exception>([] { TKSCache second; }), "Only one instance of TKSCache is allowed.");
    EXPECT_EQ(Cache(), cache.get()) << "the first stays the cache";

    // Destroying the cache also clears the shared pointer; otherwise the next one would be
    // refused.
    cache.reset();
    EXPECT_EQ(Cache(), nullptr);
    TKSCache next;
    EXPECT_EQ(Cache(), &next);
}

TEST_F(TKSCacheTest, TheInvoiceSettingsModuleIsMadeOnceAndGoneAfterAClear)
{
    store(2016, "Work");
    auto cache = makeCache();
    // Asking for the pointer does not make the module. Unlike the accessors, this answers null
    // until AssignInvoiceGlobalSettingDM has been called.
    EXPECT_EQ(TKSCache::InvoiceGlobalSettingDM(), nullptr);

    cache->AssignInvoiceGlobalSettingDM();
    TDMLocalGlobalSettings *invoiceSettings = TKSCache::InvoiceGlobalSettingDM();
    ASSERT_NE(invoiceSettings, nullptr);
    // Finds the text in row 2016, so the module is not just made but reads the agency's settings.
    EXPECT_EQ(invoiceSettings->GetGlobalSetting(2000, 2016, "none"), "Work");
    cache->AssignInvoiceGlobalSettingDM();
    EXPECT_EQ(TKSCache::InvoiceGlobalSettingDM(), invoiceSettings);

    cache->ClearCache();
    EXPECT_EQ(TKSCache::InvoiceGlobalSettingDM(), nullptr);
    // The first clear must not block a second assignment. The new address is not compared with the
    // old one, because the memory may be reused.
    cache->AssignInvoiceGlobalSettingDM();
    EXPECT_NE(TKSCache::InvoiceGlobalSettingDM(), nullptr);
}

TEST_F(TKSCacheTest, FreeingTheFactoryFirstReleasesTheModulesMadeOnItsManager)
{
    auto cache = makeCache();
    cache->dmVelorSettings();
    cache->AssignInvoiceGlobalSettingDM();

    // The modules depend on the manager that goes with the factory, so they have to be released
    // while it can still serve them. The cache itself lives on without them.
    m_factory.reset();
    EXPECT_FALSE(cache->IsCreated(Item::VelorSettings));
    EXPECT_EQ(TKSCache::InvoiceGlobalSettingDM(), nullptr);
    EXPECT_EQ(ProcessAppServerClient(), nullptr);
    EXPECT_EQ(cache->dmFactory(), nullptr);
    // A read after that reports the lost connection instead of making a module without a manager.
    EXPECT_EQ(failureOf<Exception>([&] { cache->dmVelorSettings(); }), "There is no connection to the database.");
}

TEST(TKSCacheUdidList, HoldsABlankEntryThenUdid1To999WithTheirNumbers)
{
    LookupList list;
    list.add(QStringLiteral("old"), 5);
    SetupUdidList(list);

    // One blank entry and 999 numbered ones; the "old" entry is gone. The position in the list
    // equals the UDID number, with the blank at 0.
    ASSERT_EQ(list.count(), 1000);
    EXPECT_EQ(list.text(0), " ");
    EXPECT_EQ(list.object(0), 0);
    EXPECT_EQ(list.text(1), "UDID 1");
    EXPECT_EQ(list.object(1), 1);
    EXPECT_EQ(list.text(999), "UDID 999");
    EXPECT_EQ(list.object(999), 999);
}
