#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/tmarketinglist.h"

#include <functional>

class TdmMarketingCodesClient;

/**
 * The marketing categories, loaded once for the session
 * (LoadMarketingCategories) into MarketingCategories in display order: SORTNO
 * (null first, read as 0), then CATEGORYNO. The codes carry their category's
 * sort number, so every load of the categories reloads the codes of the
 * module that SetCodesSource names.
 */
class TdmMarketingCategoriesClient : public LookupProviderClient
{
public:
    explicit TdmMarketingCategoriesClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmMarketingCategoriesClient() override;

    QString ClassName() const override { return QStringLiteral("TdmMarketingCategoriesClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The code module reloaded after the categories; none, no codes are reloaded.
    void SetCodesSource(std::function<TdmMarketingCodesClient *()> source) { m_codes = std::move(source); }

    void LoadMarketingCategories();
    /// Appends a category row with a temporary key and answers the key; the caller fills it and posts.
    qint64 InsertMarketingCategory();
    TMarkCatList &MarketingCategories() { return m_categories; }

private:
    TMarkCatList m_categories;
    std::function<TdmMarketingCodesClient *()> m_codes;
};
