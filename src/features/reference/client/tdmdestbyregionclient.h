#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/tdmregionclient.h"
#include "util/lookuplist.h"

#include <memory>

/**
 * The destinations of each region, loaded once (LoadDestByRegions), and the
 * region module they belong to. Answers from memory which destinations the
 * regions a user picks hold:
 * - DestinationNoDupsList: every destination name once (ignoring case),
 *   sorted, with the DESTBYREGIONNO of the first row bearing it;
 * - DestByRegionItemList: every destination row's name, sorted, with its
 *   REGION_LINKNO.
 * Target lists are cleared and filled by adding, so they keep their own
 * sorting and duplicate rules.
 */
class TdmDestByRegionClient : public LookupProviderClient
{
public:
    explicit TdmDestByRegionClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmDestByRegionClient() override;

    QString ClassName() const override { return QStringLiteral("TdmDestByRegionClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The module's own region module, made, prepared and loaded on the first read.
    TdmRegionClient &dmRegion();

    /// Runs the destination query, loads the regions again and rebuilds both destination lists.
    void LoadDestByRegions();
    const LookupList &DestinationNoDupsList() const { return m_noDups; }
    const LookupList &DestByRegionItemList() const { return m_items; }

    /// Every destination once when `RegionNo` is below 1 or stands for all regions; else those of that region.
    void LoadDestinationsListForRegion(qint64 RegionNo, LookupList &TargetDestList);
    /**
     * The destinations of the regions named in `Region`, a comma-separated
     * list of region names: every destination once when it is empty or names
     * the region standing for all; otherwise, piece by piece at each comma
     * and untrimmed, the destinations of each piece that is a region's name
     * (a destination of two named regions comes twice).
     */
    void LoadDestinationsCheckListForRegion(const QString &Region, LookupList &TargetDestList);
    /// Appends a destination row with a temporary key and answers the key.
    qint64 InsertDestByRegion();

protected:
    void RebuildLists() override;

private:
    /// Adds the destinations of region `regionNo` to `target`, in name order.
    void addDestinationsOf(qint64 regionNo, LookupList &target) const;
    void copyAllDestinations(LookupList &target) const;

    std::unique_ptr<TdmRegionClient> m_region;
    LookupList m_noDups;
    LookupList m_items;
};
