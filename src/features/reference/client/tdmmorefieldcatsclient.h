#pragma once

#include "features/reference/client/morefieldcatsclient.h"
#include "features/reference/client/tdmmorefielditemsclient.h"

/**
 * The cached profile more-field categories (dmMoreFieldCats): the category
 * list the profile editors, filters and exports read, and the pick list of
 * each category (MoreFieldsItems, by category number).
 */
class TdmMoreFieldCatsClient : public MoreFieldCatsClient
{
public:
    explicit TdmMoreFieldCatsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmMoreFieldCatsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmMoreFieldCatsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadMoreFieldCats() { LoadCategories(); }
    /// Appends a category row numbered row count + 1 and answers the number.
    int InsertMoreFieldCat() { return InsertCategory(); }

    /// The owned item module, made on first use.
    TdmMoreFieldItemsClient &dmMoreFieldItems() { return static_cast<TdmMoreFieldItemsClient &>(itemsModule()); }
    TMoreFieldsCats &MoreFieldCats() { return categoryList(); }
    const TMoreFieldItemsList &MoreFieldsItems() const { return ItemLists(); }

protected:
    std::unique_ptr<LookupProviderClient> makeItemsModule() override;
    std::unique_ptr<TMoreFieldsCat> makeCategory(const DataSet &rows, int row, int catNo) override;
};
