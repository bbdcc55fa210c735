#pragma once

#include "features/reference/client/morefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefielditemsclient.h"

/**
 * The cached res card more-field categories (dmResCardMoreFieldCats): the
 * category list, with each category's invoice UDID number and the profile
 * category a new res card copies, and the pick list of each category.
 */
class TdmRescardMoreFieldCatsClient : public MoreFieldCatsClient
{
public:
    explicit TdmRescardMoreFieldCatsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRescardMoreFieldCatsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmRescardMoreFieldCatsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadRescardMoreFieldCats() { LoadCategories(); }
    /// Appends a category row numbered row count + 1 and answers the number.
    int InsertRescardMoreFieldCat() { return InsertCategory(); }

    /// The owned item module, made on first use.
    TdmRescardMoreFieldItemsClient &dmRescardMoreFieldItems()
    {
        return static_cast<TdmRescardMoreFieldItemsClient &>(itemsModule());
    }
    TRescardMoreFieldsCats &RescardMoreFieldCats() { return static_cast<TRescardMoreFieldsCats &>(categoryList()); }
    const TMoreFieldItemsList &RescardMoreFieldsItems() const { return ItemLists(); }

protected:
    std::unique_ptr<LookupProviderClient> makeItemsModule() override;
    std::unique_ptr<TMoreFieldsCat> makeCategory(const DataSet &rows, int row, int catNo) override;
};
