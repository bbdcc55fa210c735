#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/tmarketinglist.h"

class TdmMarketingCodesServer;

/**
 * The marketing codes, loaded once for the session (LoadMarketingCodes) into
 * MarketingList, unchecked, in display order: the category's sort number,
 * the category, the code's sort number, the code (null sort numbers first,
 * read as 0). Screens copy the list rather than change it.
 */
class TdmMarketingCodesClient : public LookupProviderClient
{
public:
    explicit TdmMarketingCodesClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmMarketingCodesClient() override;

    QString ClassName() const override { return QStringLiteral("TdmMarketingCodesClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadMarketingCodes();
    /// Appends a code row whose key and sort number are one new temporary key, and answers it.
    qint64 InsertMarketingCode();
    /// The agency's profiles that have the code checked; 0 when connected to an application server.
    qint64 NumberOfProfilesUsingCode(qint64 codeno);
    TMarketingList &MarketingList() { return m_list; }

private:
    TMarketingList m_list;
};
