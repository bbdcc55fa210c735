/*
 * Keeps the regions as one list of names with their numbers, refilled from the main dataset on
 * each load and read by GetRegion.
 */
#include "features/reference/client/tdmregionclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmregionserver.h"

namespace RegionCols = ReferenceTables::RegionCols;

TdmRegionClient::TdmRegionClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::Region)
{
    // Sorting and the duplicate rule are set before the first add, so they govern the empty entry
    // and all that follow; RebuildLists does not set them again.
    m_regions.setSorted(true);
    m_regions.setDuplicates(LookupList::Duplicates::Ignore);
    m_regions.add(QString(), 0);
}

TdmRegionClient::~TdmRegionClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmRegionClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRegionServer>();
}

void TdmRegionClient::LoadRegions()
{
    Load();
}

QString TdmRegionClient::GetRegion(qint64 RegionNo) const
{
    const qsizetype found = m_regions.indexOfObject(RegionNo);
    return found < 0 ? QString() : m_regions.text(found);
}

void TdmRegionClient::RebuildLists()
{
    m_regions.clear();
    // The empty entry goes back in before the check for open rows, so after a rebuild without a
    // dataset number 0 is still listed.
    m_regions.add(QString(), 0);
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(RegionCols::REGIONNO);
    const Field &name = rows.fieldByName(RegionCols::REGIONSTR);
    for (int row = 0; row < rows.recordCount(); ++row)
        m_regions.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
}
