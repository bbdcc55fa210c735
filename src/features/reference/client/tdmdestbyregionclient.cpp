/*
 * Lists destinations for one region, several regions or all of them. RebuildLists fills two lists
 * from the rows: m_noDups pairs each destination name with its row number, and m_items pairs the
 * names with their region. A region's destinations are found by region in m_items and then
 * numbered through m_noDups. Region names are resolved by a separate region client, created and
 * loaded when first needed.
 */
#include "features/reference/client/tdmdestbyregionclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmdestbyregionserver.h"

namespace DestByRegionCols = ReferenceTables::DestByRegionCols;

TdmDestByRegionClient::TdmDestByRegionClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::DestByRegion)
{
    // These settings shape what RebuildLists adds: a repeated name stays once in m_noDups, with
    // the number of its first row, while m_items does not ask for repeats to be dropped, as a name
    // may belong to several regions.
    m_noDups.setSorted(true);
    m_noDups.setDuplicates(LookupList::Duplicates::Ignore);
    m_items.setSorted(true);
}

TdmDestByRegionClient::~TdmDestByRegionClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmDestByRegionClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmDestByRegionServer>();
}

TdmRegionClient &TdmDestByRegionClient::dmRegion()
{
    if (!m_region) {
        m_region = CreateClientDM<TdmRegionClient>(&DMAppServerClient());
        m_region->PrepareQuery();
        m_region->LoadRegions();
    }
    return *m_region;
}

void TdmDestByRegionClient::LoadDestByRegions()
{
    Load();
    if (m_region) {
        m_region->PrepareQuery();
        m_region->LoadRegions();
    } else {
        // The first call creates and loads the regions by itself, so loading them here as well
        // would run the query twice.
        dmRegion();
    }
}

void TdmDestByRegionClient::RebuildLists()
{
    m_noDups.clear();
    m_items.clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(DestByRegionCols::DESTBYREGIONNO);
    const Field &name = rows.fieldByName(DestByRegionCols::DESTBYREGIONSTR);
    const Field &region = rows.fieldByName(DestByRegionCols::REGION_LINKNO);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString destination = rows.valueAt(row, name).toString();
        m_noDups.add(destination, rows.valueAt(row, number).toLongLong());
        m_items.add(destination, rows.valueAt(row, region).toLongLong());
    }
}

void TdmDestByRegionClient::copyAllDestinations(LookupList &target) const
{
    for (const LookupList::Item &item : m_noDups)
        target.add(item.text, item.object);
}

void TdmDestByRegionClient::addDestinationsOf(qint64 regionNo, LookupList &target) const
{
    for (const LookupList::Item &item : m_items) {
        if (item.object != regionNo)
            continue;
        // The number comes from the name, not from the matching row. If Paris is row 1 in region
        // 10 and row 2 in region 20, asking for region 20 gives Paris with number 1.
        const qsizetype known = m_noDups.indexOf(item.text);
        if (known >= 0)
            target.add(m_noDups.text(known), m_noDups.object(known));
        else
            target.add(item.text, 0);
    }
}

void TdmDestByRegionClient::LoadDestinationsListForRegion(qint64 RegionNo, LookupList &TargetDestList)
{
    TargetDestList.clear();
    // Numbers below 1 mean no particular region and give the full list, just as AllRegions does.
    if (RegionNo < 1 || RegionNo == TdmRegionClient::AllRegions)
        copyAllDestinations(TargetDestList);
    else
        addDestinationsOf(RegionNo, TargetDestList);
}

void TdmDestByRegionClient::LoadDestinationsCheckListForRegion(const QString &Region, LookupList &TargetDestList)
{
    TargetDestList.clear();
    if (Region.isEmpty()) {
        copyAllDestinations(TargetDestList);
        return;
    }
    const LookupList &regions = dmRegion().RegionsList();
    // The test for "all regions" takes the trimmed text's pieces whole, spaces inside them kept.
    for (const QString &name : Region.trimmed().split(u',')) {
        const qsizetype found = regions.indexOf(name);
        if (found >= 0 && regions.object(found) == TdmRegionClient::AllRegions) {
            copyAllDestinations(TargetDestList);
            return;
        }
    }
    // A piece that starts with the space after a comma names no region and adds nothing.
    for (const QString &piece : Region.split(u',')) {
        const qsizetype found = regions.indexOf(piece);
        // Matches are appended without looking for the same name already added by an earlier
        // region.
        if (found >= 0)
            addDestinationsOf(regions.object(found), TargetDestList);
    }
}

qint64 TdmDestByRegionClient::InsertDestByRegion()
{
    return InsertRow();
}
