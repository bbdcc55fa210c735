/*
 * Makes the agency's shared modules and settings objects on first read and keeps them until they
 * are released. Features fill a registry of creators and preparers; a read looks in the item's
 * slot, and an empty slot leads to create(), which picks a creator, checks the class of what it
 * made, fills the slot and runs the preparer. The typed views of the user, the agency settings and
 * the auto-query switches come from the same slots. Connections come from the process-wide manager
 * or from the factory set from outside, and a missing one is raised as an exception.
 */
#include "client/tkscache.h"

#include "client/tdmappserverclient.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <iterator>
#include <map>
#include <utility>

namespace {

using Item = TKSCache::Item;
using Made = TKSCache::Made;

// Set by the constructor and cleared by the destructor of the one instance; it does not own the
// cache.
TKSCache *g_cache = nullptr;

// itemLine finds a line by its position, not by the item field; the field is there so that the
// order can be checked at build time.
struct ItemLine
{
    Item item;
    /// Names the item in "The ... is not available in this version."
    const char *name;
};

// One line per item, in the order of Item.
constexpr ItemLine kItems[] = {
    {Item::KSPLookupItems, QT_TRANSLATE_NOOP("TKSCache", "Lookup item list")},
    {Item::GroupTypeSettings, QT_TRANSLATE_NOOP("TKSCache", "Group type settings list")},
    {Item::City, QT_TRANSLATE_NOOP("TKSCache", "City list")},
    {Item::Card, QT_TRANSLATE_NOOP("TKSCache", "Card list")},
    {Item::SpecialDateType, QT_TRANSLATE_NOOP("TKSCache", "Special date type list")},
    {Item::CityStateZip, QT_TRANSLATE_NOOP("TKSCache", "City, state and zip list")},
    {Item::DestByRegion, QT_TRANSLATE_NOOP("TKSCache", "Destination by region list")},
    {Item::MoreFieldCats, QT_TRANSLATE_NOOP("TKSCache", "Profile more-field category list")},
    {Item::ResCardMoreFieldCats, QT_TRANSLATE_NOOP("TKSCache", "Res card more-field category list")},
    {Item::VelorSettings, QT_TRANSLATE_NOOP("TKSCache", "Agency settings module")},
    {Item::URLs, QT_TRANSLATE_NOOP("TKSCache", "Web link list")},
    {Item::Sync, QT_TRANSLATE_NOOP("TKSCache", "Database synchronisation module")},
    {Item::MarketingCategories, QT_TRANSLATE_NOOP("TKSCache", "Marketing category list")},
    {Item::PrivateLabel, QT_TRANSLATE_NOOP("TKSCache", "Private-label settings module")},
    {Item::ProfMandatory, QT_TRANSLATE_NOOP("TKSCache", "Profile mandatory-field rule list")},
    {Item::ActMandatory, QT_TRANSLATE_NOOP("TKSCache", "Activity mandatory-field rule list")},
    {Item::ResMandatory, QT_TRANSLATE_NOOP("TKSCache", "Res card mandatory-field rule list")},
    {Item::TravelType, QT_TRANSLATE_NOOP("TKSCache", "Travel type list")},
    {Item::TWProvider, QT_TRANSLATE_NOOP("TKSCache", "Supplier connection provider list")},
    {Item::AirMeals, QT_TRANSLATE_NOOP("TKSCache", "Air meal list")},
    {Item::Groups, QT_TRANSLATE_NOOP("TKSCache", "Group list")},
    {Item::RegionTaxRate, QT_TRANSLATE_NOOP("TKSCache", "Region tax rate list")},
    {Item::NewProfDefault, QT_TRANSLATE_NOOP("TKSCache", "New profile default list")},
    {Item::NewRescardDefault, QT_TRANSLATE_NOOP("TKSCache", "New res card default list")},
    {Item::HomeHost, QT_TRANSLATE_NOOP("TKSCache", "Home host list")},
    {Item::SelectProfile, QT_TRANSLATE_NOOP("TKSCache", "Profile lookup list")},
    {Item::ConvRate, QT_TRANSLATE_NOOP("TKSCache", "Conversion rate list")},
    {Item::ReportHeaderFooter, QT_TRANSLATE_NOOP("TKSCache", "Report header/footer list")},
    {Item::SelectUserProfile, QT_TRANSLATE_NOOP("TKSCache", "User lookup list")},
    {Item::Views, QT_TRANSLATE_NOOP("TKSCache", "Saved view list")},
    {Item::Columns, QT_TRANSLATE_NOOP("TKSCache", "Column group list")},
    {Item::PrivLabelSegCodes, QT_TRANSLATE_NOOP("TKSCache", "Partner segmentation code list")},
    {Item::SelectProfileAirline, QT_TRANSLATE_NOOP("TKSCache", "Airline lookup list")},
    {Item::CCNOLookup, QT_TRANSLATE_NOOP("TKSCache", "Card number lookup list")},
    {Item::SelectRescard, QT_TRANSLATE_NOOP("TKSCache", "Res card lookup list")},
    {Item::SelectActivity, QT_TRANSLATE_NOOP("TKSCache", "Activity lookup list")},
    {Item::SelectBranch, QT_TRANSLATE_NOOP("TKSCache", "Branch lookup list")},
    {Item::Rail, QT_TRANSLATE_NOOP("TKSCache", "Rail list")},
    {Item::MarketingCodes, QT_TRANSLATE_NOOP("TKSCache", "Marketing code list")},
    {Item::UserTidewire, QT_TRANSLATE_NOOP("TKSCache", "User supplier login list")},
    {Item::PNRSettings, QT_TRANSLATE_NOOP("TKSCache", "PNR settings list")},
    {Item::SelectProfileInterfaceID, QT_TRANSLATE_NOOP("TKSCache", "Profile interface ID lookup list")},
    {Item::MyLogin, QT_TRANSLATE_NOOP("TKSCache", "Logged-in user's security object")},
    {Item::GlobalSettings, QT_TRANSLATE_NOOP("TKSCache", "Agency settings object")},
    {Item::KSPEnviron, QT_TRANSLATE_NOOP("TKSCache", "Workstation settings object")},
    {Item::KSSettings, QT_TRANSLATE_NOOP("TKSCache", "Settings facade")},
    {Item::SelectProfileCards, QT_TRANSLATE_NOOP("TKSCache", "Profile card lookup list")},
    {Item::EmailSignature, QT_TRANSLATE_NOOP("TKSCache", "E-mail signature list")},
    {Item::FareCode, QT_TRANSLATE_NOOP("TKSCache", "Fare code list")},
    {Item::InvoiceGlobalSettings, QT_TRANSLATE_NOOP("TKSCache", "Invoice settings module")},
};

// Position i must hold the item whose value is i: City has the value 2 and so must stand third.
// The size test at the end catches lines missing from the tail, which the loop alone would let
// pass.
constexpr bool linesInItemOrder()
{
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        if (kItems[i].item != Item(i))
            return false;
    }
    return std::size(kItems) == std::size_t(Item::Count);
}
static_assert(linesInItemOrder(), "one line per item, in the order of Item");

// Indexes without a range check, so `which` must be below Item::Count.
const ItemLine &itemLine(Item which)
{
    return kItems[std::size_t(which)];
}

// An entry with an empty create can still carry a preparer, which then runs on an object made by a
// creator given to the constructor.
struct RegisteredEntry
{
    TKSCache::Creator create;
    TKSCache::Preparer prepare;
};

// What the features registered, filled at start-up on the user-interface thread.
std::map<Item, RegisteredEntry> &registeredEntries()
{
    // A local static is built on the first call, so a registration that runs during another file's
    // static initialisation finds the map ready.
    static std::map<Item, RegisteredEntry> entries;
    return entries;
}

} // namespace

// Outlives any single cache object, yet it is filled through a cache and emptied by ClearCache.
TKSCache::Slot TKSCache::s_invoiceSettings;

// Asks for the manager on each call instead of keeping it, so a module made later gets the manager
// that is set at that time.
TDMAppServerClient &TKSCache::ProcessConnectionManager()
{
    TDMAppServerClient *manager = ProcessAppServerClient();
    if (!manager)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    return *manager;
}

// Replaces creator and preparer together, so registering again without a preparer drops the
// earlier one. An object already in its slot stays until it is released.
void TKSCache::RegisterEntry(Item item, Creator create, Preparer prepare)
{
    registeredEntries()[item] = RegisteredEntry{std::move(create), std::move(prepare)};
}

// An object already made stays readable, because item() looks at the slot before the registry is
// consulted.
void TKSCache::UnregisterEntry(Item item)
{
    registeredEntries().erase(item);
}

TKSCache *Cache()
{
    return g_cache;
}

// Reads the slot without making anything, unlike the item accessors. The cast relies on create()
// having compared the object's class tag with the item's.
TDMLocalGlobalSettings *TKSCache::InvoiceGlobalSettingDM()
{
    return static_cast<TDMLocalGlobalSettings *>(s_invoiceSettings.object);
}

// A second instance throws before g_cache is touched, and its destructor then never runs, so the
// first instance stays the current one.
TKSCache::TKSCache(std::map<Item, Creator> creators)
    : m_creators(std::move(creators))
{
    if (g_cache) {
        throw Exception(
            QCoreApplication::translate("TKSCache", "Only one instance of %1 is allowed.").arg(QStringLiteral("TKSCache")));
    }
    g_cache = this;
}

// The objects are released while g_cache still points here, so a destructor among them that calls
// Cache() gets this instance instead of null.
TKSCache::~TKSCache()
{
    ClearCache();
    if (g_cache == this)
        g_cache = nullptr;
}

// Shares the lookup of the const overload. Casting const away is allowed because neither the slots
// of a non-const cache nor the static slot are const objects.
TKSCache::Slot &TKSCache::slot(Item which)
{
    return const_cast<Slot &>(std::as_const(*this).slot(which));
}

const TKSCache::Slot &TKSCache::slot(Item which) const
{
    // The process-wide slot is chosen here alone, so create, release and IsCreated need no special
    // case for it.
    if (which == Item::InvoiceGlobalSettings)
        return s_invoiceSettings;
    return m_slots[std::size_t(which)];
}

bool TKSCache::IsCreated(Item which) const
{
    return slot(which).object != nullptr;
}

// Follows the choice create() makes: a creator given to the constructor counts, and so does a
// registered one. A registration with only a preparer does not. Asking makes nothing.
bool TKSCache::IsAvailable(Item which) const
{
    const auto &registered = registeredEntries();
    const auto entry = registered.find(which);
    return m_creators.count(which) > 0 || (entry != registered.end() && entry->second.create);
}

// Reached from item() only when the slot is empty. A creator that throws, or an object refused by
// the class check, leaves the slot empty, so the next read tries again.
void *TKSCache::create(Item which, const void *itemClass)
{
    const ItemLine &line = itemLine(which);
    const auto &registered = registeredEntries();
    const auto entry = registered.find(which);
    Made made;
    if (auto given = m_creators.find(which); given != m_creators.end())
        made = given->second();
    else if (entry != registered.end() && entry->second.create)
        made = entry->second.create();
    else
        throw Exception(QCoreApplication::translate("TKSCache", "The %1 is not available in this version.")
                            .arg(QCoreApplication::translate("TKSCache", line.name)));

    // Our bug, not the user's: a creator made another class than the item's.
    if (made.itemClass != itemClass || !made.object)
        throw Exception(QStringLiteral("The %1 was made as the wrong class.").arg(QString::fromLatin1(line.name)));

    // The slot is filled before prepare() runs. A preparer that reads the same item through the
    // cache then gets this object instead of starting a second creation, and if the preparer
    // throws, the object stays and later reads return it without preparing it again.
    Slot &target = slot(which);
    target.owner = std::move(made.owner);
    target.object = made.object;
    // made() took these typed pointers while the class was still known. They cannot be derived
    // from the void pointer, since a base class may lie at another address than the object.
    target.loginUser = made.loginUser;
    target.agencySettings = made.agencySettings;
    target.autoQuery = made.autoQuery;
    prepare(which, target.object);
    return target.object;
}

void TKSCache::prepare(Item which, void *object)
{
    // The owning feature's preparation, whoever made the object.
    const auto &registered = registeredEntries();
    if (const auto entry = registered.find(which); entry != registered.end() && entry->second.prepare)
        entry->second.prepare(*this, object);
}

// Empties the slot first and frees the object last, so code run by the object's destructor finds
// IsCreated false instead of a pointer to something being destroyed. A slot that was never filled
// passes through without effect.
void TKSCache::release(Item which)
{
    Slot &target = slot(which);
    auto owner = std::move(target.owner);
    target.owner = {nullptr, nullptr};
    target.object = nullptr;
    target.loginUser = nullptr;
    target.agencySettings = nullptr;
    target.autoQuery = nullptr;
    owner.reset();
}

const LoginSettingsSource &TKSCache::MyLoginSettings()
{
    return MyLoginUser().LoginSettings();
}

CachedLoginUser &TKSCache::MyLoginUser()
{
    // Called for its effect: it fills the slot if needed, so a null loginUser below can only mean
    // the wrong class, not an object still to be made. AgencySettings and AutoQuery work the same
    // way.
    MyLogin();
    CachedLoginUser *user = slot(Item::MyLogin).loginUser;
    // Our bug, not the user's: the logged-in user's class is always one the cache links.
    if (!user)
        throw Exception(QStringLiteral("The logged-in user's object is not one the cache links."));
    return *user;
}

const CachedAgencySettings &TKSCache::AgencySettings()
{
    GlobalSettings();
    const CachedAgencySettings *settings = slot(Item::GlobalSettings).agencySettings;
    // Our bug, not the user's: the agency settings' class is always one the cache reads.
    if (!settings)
        throw Exception(QStringLiteral("The agency settings object is not one the cache reads."));
    return *settings;
}

const AutoQuerySettings &TKSCache::AutoQuery()
{
    KSSettings();
    const AutoQuerySettings *settings = slot(Item::KSSettings).autoQuery;
    // Our bug, not the user's: the settings facade's class always answers the auto-query switches.
    if (!settings)
        throw Exception(QStringLiteral("The settings facade is not one the query managers read."));
    return *settings;
}

// The declaration order of Item is the release order, so moving an enumerator also moves the
// moment its object is freed.
void TKSCache::ClearCache()
{
    for (std::size_t i = 0; i < std::size_t(Item::Count); ++i)
        release(Item(i));
}

void TKSCache::AssignInvoiceGlobalSettingDM()
{
    // Goes through item() for its effect and drops the reference; a filled slot makes this a
    // no-op.
    item<TDMLocalGlobalSettings>(Item::InvoiceGlobalSettings);
}

TDMAppServerClient &TKSCache::DMAppServerClient()
{
    if (!m_dmFactory)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    return *m_dmFactory->dmDBConnection();
}

TDMLocalAppMethods &TKSCache::DMLocalAppMethods()
{
    // A missing factory and a factory without the module both become null here and share one
    // message.
    TDMLocalAppMethods *appMethods = m_dmFactory ? m_dmFactory->dmLocalAppMethods() : nullptr;
    if (!appMethods)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    return *appMethods;
}
