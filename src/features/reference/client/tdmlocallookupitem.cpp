/*
 * Keeps a nested items dataset attached to the main dataset across queries. Each query detaches
 * it, lets the base run, then attaches it to the newly opened field.
 */
#include "features/reference/client/tdmlocallookupitem.h"

#include "data/dataset/field.h"
#include "features/reference/server/tdmserverlookupitem.h"

TdmLocalLookupItem::TdmLocalLookupItem(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
    m_lookupItemCDS.setName(QStringLiteral("LookupItemCDS"));
}

TdmLocalLookupItem::~TdmLocalLookupItem()
{
    m_lookupItemCDS.setDataSetField(nullptr);
}

std::unique_ptr<TdmBaseDataSnap> TdmLocalLookupItem::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerLookupItem>();
}

void TdmLocalLookupItem::PrepareQuery()
{
    // The main dataset is about to close; the items' cursor must not outlive its field.
    m_lookupItemCDS.setDataSetField(nullptr);
    TDMLocalBaseUpdateDataset::PrepareQuery();
}

void TdmLocalLookupItem::RunQuery()
{
    // Detached here as well, so a query run without PrepareQuery does not leave the items bound to
    // the previous opening's field.
    m_lookupItemCDS.setDataSetField(nullptr);
    TDMLocalBaseUpdateDataset::RunQuery();
    DataSet &main = MainCDS();
    if (main.isActive())
        m_lookupItemCDS.setDataSetField(&main.fieldByName(ItemsField));
}
