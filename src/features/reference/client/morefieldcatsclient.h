#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/query/model/tmorefielditemslist.h"
#include "features/query/model/tmorefieldscat.h"

#include <memory>

/**
 * Base of the two cached more-field category modules (profile and res card).
 * A load runs the category query, loads the family's item module (owned,
 * made on first use) and rebuilds the category list and the pick lists from
 * both: each category is made from its row with the clamps of
 * TMoreFieldsCat and every access right, and gets a pick list even when it
 * has no items. The items are grouped in one pass over the item rows.
 *
 * A new category row takes the row count plus one as its number; the server
 * may give it a higher one when another administrator added a category
 * meanwhile (reload after saving).
 */
class MoreFieldCatsClient : public LookupProviderClient
{
public:
    ~MoreFieldCatsClient() override;

    /// Runs the category query, loads the items and rebuilds both lists.
    void LoadCategories() { Load(); }
    /// Appends a category row numbered row count + 1 and answers the number.
    int InsertCategory();
    const TMoreFieldItemsList &ItemLists() const { return m_itemLists; }

protected:
    MoreFieldCatsClient(TDMAppServerClient *ParamDMAppServerClient, const TableDecl &categories,
                        const TableDecl &items, std::unique_ptr<TMoreFieldsCats> list);

    void RebuildLists() override;
    /// The family's item module, made, not yet loaded.
    virtual std::unique_ptr<LookupProviderClient> makeItemsModule() = 0;
    /// The category of `row`, with the values only its family has.
    virtual std::unique_ptr<TMoreFieldsCat> makeCategory(const DataSet &rows, int row, int catNo) = 0;

    LookupProviderClient &itemsModule();
    TMoreFieldsCats &categoryList() { return *m_categories; }

private:
    const TableDecl &m_items;
    std::unique_ptr<LookupProviderClient> m_itemsModule;
    TMoreFieldItemsList m_itemLists;
    std::unique_ptr<TMoreFieldsCats> m_categories;
};
