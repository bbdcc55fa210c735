/*
 * Loads the category rows, sorts them and copies them into an in-memory list, then triggers the
 * load of the dependent codes. The list is a snapshot: edits to the rows reach it only at the next
 * load.
 */
#include "features/reference/client/tdmmarketingcategoriesclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmmarketingcategoriesserver.h"

namespace MarketingCategoryCols = ReferenceTables::MarketingCategoryCols;

TdmMarketingCategoriesClient::TdmMarketingCategoriesClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::MarketingCategory)
{
}

TdmMarketingCategoriesClient::~TdmMarketingCategoriesClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmMarketingCategoriesClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMarketingCategoriesServer>();
}

void TdmMarketingCategoriesClient::LoadMarketingCategories()
{
    // Emptied before the query, so a Load that throws leaves an empty list rather than the
    // previous categories.
    m_categories.Clear();
    Load();
    DataSet &rows = GetMainQueryDataset();
    if (rows.isActive()) {
        rows.setIndexFieldNames(QStringLiteral("SORTNO;CATEGORYNO"));
        const Field &number = rows.fieldByName(MarketingCategoryCols::CATEGORYNO);
        const Field &name = rows.fieldByName(MarketingCategoryCols::DESCRIPTION);
        const Field &sortNo = rows.fieldByName(MarketingCategoryCols::SORTNO);
        for (rows.first(); !rows.eof(); rows.next())
            m_categories.AddCat(name.asString(), number.asLargeInt(), sortNo.asLargeInt());
        rows.first();
    }
    // This runs even when the category rows are not open. The source is asked at each load and may
    // answer null, which skips the codes.
    if (TdmMarketingCodesClient *codes = m_codes ? m_codes() : nullptr)
        codes->LoadMarketingCodes();
}

qint64 TdmMarketingCategoriesClient::InsertMarketingCategory()
{
    return InsertRow();
}
