/*
 * Answers the query windows' questions about reference data through three interfaces, so those
 * windows need not know the modules behind them. Pick lists and more-field categories come from
 * the application cache, which is looked up again at each call because it may not be open. Without
 * a cache the pick lists answer empty, while the more-field lists throw. The default mailing label
 * does not use the cache: it is queried on the connection the caller passes.
 * InstallReferenceLookups has to run before the interfaces are used.
 */
#include "features/reference/client/referencelookups.h"

#include "client/mailinglabels.h"
#include "client/referencepicklists.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/morefieldlists.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tdmlabelclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/model/referencecolumns.h"
#include "platform/exception.h"

namespace {

// The pick lists are returned by reference, so the empty answer must outlive the call; one shared
// static list serves every such case.
const LookupList &noItems()
{
    static const LookupList none;
    return none;
}

// Lists returned by reference belong to the cached modules. A caller that needs the entries beyond
// a reload or the closing of the cache should copy them.
class CachedReferencePickLists final : public ReferencePickLists
{
public:
    bool HasBranches() override
    {
        TKSCache *cache = Cache();
        return cache && cache->IsAvailable(TKSCache::Item::SelectBranch);
    }

    // HasBranches() is true only when a cache exists, which is why Cache() can be used here
    // without a second null test.
    const LookupList &Branches() override
    {
        return HasBranches() ? Cache()->dmSelectBranch().opBranchCache() : noItems();
    }

    const LookupList &Places(Place place) override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return noItems();
        // This first read may load the whole city, state and zip table; the three lists then come
        // from the same module.
        TdmCityStateZipClient &places = cache->dmCityStateZip();
        switch (place) {
        case Place::City: return places.CityItemList();
        case Place::State: return places.StateItemList();
        case Place::Zip: return places.ZipItemList();
        }
        // Reached only by a value outside the three places. The switch has no default, so a
        // compiler can warn when a new place is not handled.
        return noItems();
    }

    // Without a cache the three output texts keep what the caller put in them, so set them
    // beforehand if a known value is needed.
    void ZipInfo(const QString &zip, QString &city, QString &state, QString &country) override
    {
        if (TKSCache *cache = Cache())
            cache->dmCityStateZip().GetZipInfo(city, state, country, zip);
    }

    const LookupList &Regions() override
    {
        TKSCache *cache = Cache();
        return cache ? cache->dmDestByRegion().dmRegion().RegionsList() : noItems();
    }

    // A region number of 0 or less means no particular region and gives the destinations of all
    // regions, each once. A number such as 5 gives that region's destinations alone.
    QStringList DestinationsOf(qint64 regionNo) override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return {};
        TdmDestByRegionClient &destinations = cache->dmDestByRegion();
        if (regionNo <= 0)
            return destinations.DestinationNoDupsList().texts();
        // A list filled for this call only; its texts are handed back by value, so nothing refers
        // to it afterwards.
        LookupList list;
        destinations.LoadDestinationsListForRegion(regionNo, list);
        return list.texts();
    }

    // Appends to both lists and does not clear them: a caller that passes filled lists keeps the
    // old entries in front. Without a cache nothing is added.
    void Cities(QStringList &codes, QStringList &names) override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return;
        LookupList codeList;
        LookupList nameList;
        cache->dmCity().PopulateCity(codeList, nameList);
        codes << codeList.texts();
        names << nameList.texts();
    }

    const LookupList &HostCodes() override
    {
        TKSCache *cache = Cache();
        return cache ? cache->dmHomeHost().HostCodeList() : noItems();
    }

    const LookupList &SpecialDateTypes() override
    {
        TKSCache *cache = Cache();
        return cache ? cache->dmSpecialDateType().SpecialDateTypesItemList() : noItems();
    }

    const LookupList &PartnerSegmentNames() override
    {
        TKSCache *cache = Cache();
        return cache ? cache->dmPrivLabelSegCodes().LumrSegItemList() : noItems();
    }

    const LookupList &PartnerSegmentNumbers() override
    {
        TKSCache *cache = Cache();
        return cache ? cache->dmPrivLabelSegCodes().LumrSegNoItemList() : noItems();
    }
};

// Read while a cache is open, as the filters only ask then.
class CachedMoreFieldLists final : public MoreFieldLists
{
public:
    const TMoreFieldsCats &ProfileCategories() override { return cache().dmMoreFieldCats().MoreFieldCats(); }
    const TRescardMoreFieldsCats &ResCardCategories() override
    {
        return cache().dmResCardMoreFieldCats().RescardMoreFieldCats();
    }
    const TMoreFieldItemsList &ResCardItems() override
    {
        return cache().dmResCardMoreFieldCats().RescardMoreFieldsItems();
    }

private:
    // Turns a missing cache into an exception, as the callers return references and have no empty
    // list to offer instead.
    static TKSCache &cache()
    {
        TKSCache *cache = Cache();
        // Our bug, not the user's: the filters read the more fields only while a cache is open.
        if (!cache)
            throw Exception(QStringLiteral("The more-field lists were read without an application cache."));
        return *cache;
    }
};

class StoredMailingLabels final : public MailingLabels
{
public:
    std::optional<QString> DefaultLabelName(TDMAppServerClient &connection) override
    {
        // A module of its own on the caller's connection, released on return, so no cached
        // module's rows or parameters are disturbed.
        std::unique_ptr<TdmLabelClient> labels = CreateClientDM<TdmLabelClient>(&connection);
        labels->PrepareQuery();
        // Parameters are set between PrepareQuery and RunQuery: they exist only once the query is
        // prepared and must have their values before it runs.
        labels->ParamByName(ReferenceTables::LabelsCols::LABELNO).setAsLargeInt(-1);
        labels->ParamByName(ReferenceTables::LabelsCols::DEFAULTLBL).setAsString(QStringLiteral("T"));
        labels->RunQuery();
        DataSet &rows = labels->GetMainQueryDataset();
        // No row gives nullopt, whereas a default label with an empty name gives an empty string;
        // callers can tell the two apart. If several rows come back, the first one decides.
        if (rows.recordCount() == 0)
            return std::nullopt;
        rows.first();
        return rows.fieldByName(ReferenceTables::LabelsCols::LBLNAME).asString();
    }
};

} // namespace

// The interfaces keep plain pointers, so the three objects are static and live until the program
// ends. A second call installs the same objects again and changes nothing.
void InstallReferenceLookups()
{
    static CachedReferencePickLists lists;
    static CachedMoreFieldLists moreFields;
    static StoredMailingLabels labels;
    ReferencePickLists::SetInstance(&lists);
    MoreFieldLists::SetInstance(&moreFields);
    MailingLabels::SetInstance(&labels);
}
