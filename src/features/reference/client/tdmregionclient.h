#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

/**
 * The world regions, loaded once (LoadRegions). RegionsList holds an empty
 * entry with 0, then every region's name with its number, sorted and each
 * name once, ignoring case.
 */
class TdmRegionClient : public LookupProviderClient
{
public:
    /// The region number that stands for every region.
    static constexpr qint64 AllRegions = 12;

    explicit TdmRegionClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRegionClient() override;

    QString ClassName() const override { return QStringLiteral("TdmRegionClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query and rebuilds RegionsList.
    void LoadRegions();
    const LookupList &RegionsList() const { return m_regions; }
    /// The name of the first region numbered `RegionNo`; empty when none is (0 gives the empty entry's text).
    QString GetRegion(qint64 RegionNo) const;

protected:
    void RebuildLists() override;

private:
    LookupList m_regions;
};
