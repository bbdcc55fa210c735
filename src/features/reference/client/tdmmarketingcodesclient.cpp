/*
 * Loads the code rows into a sorted in-memory list and offers row insertion and a usage count on
 * the same module. The list changes only in LoadMarketingCodes, so inserted or edited rows appear
 * there after the next load.
 */
#include "features/reference/client/tdmmarketingcodesclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmmarketingcodesserver.h"

namespace MarketingCodeCols = ReferenceTables::MarketingCodeCols;

TdmMarketingCodesClient::TdmMarketingCodesClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::MarketingCode)
{
}

TdmMarketingCodesClient::~TdmMarketingCodesClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmMarketingCodesClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMarketingCodesServer>();
}

void TdmMarketingCodesClient::LoadMarketingCodes()
{
    m_list.Clear();
    Load();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    // The category number breaks ties between equal category sort numbers. With categories 7 and 9
    // both sorted at 1, all codes of 7 come before those of 9 instead of mixing by code sort
    // number.
    rows.setIndexFieldNames(QStringLiteral("CATSORTNO;CATEGORY_LINKNO;CODESORTNO;CODENO"));
    const Field &code = rows.fieldByName(MarketingCodeCols::CodeNo);
    const Field &category = rows.fieldByName(MarketingCodeCols::Category_LinkNo);
    const Field &codeSortNo = rows.fieldByName(MarketingCodeCols::CodeSortNo);
    const Field &catSortNo = rows.fieldByName(MarketingCodeCols::CatSortNo);
    const Field &value = rows.fieldByName(MarketingCodeCols::CodeValue);
    const Field &mergeCode = rows.fieldByName(MarketingCodeCols::MergeCode);
    for (rows.first(); !rows.eof(); rows.next()) {
        m_list.Add(code.asLargeInt(), category.asLargeInt(), codeSortNo.asLargeInt(), catSortNo.asLargeInt(),
                   value.asString(), mergeCode.asString(), TCheckedState::csNotChecked, 0);
    }
    rows.first();
}

qint64 TdmMarketingCodesClient::InsertMarketingCode()
{
    // The new row is still current and unposted after InsertRow, so the sort number lands in it;
    // the caller posts.
    const qint64 key = InsertRow();
    GetMainQueryDataset().fieldByName(MarketingCodeCols::CodeSortNo).setAsLargeInt(key);
    return key;
}

qint64 TdmMarketingCodesClient::NumberOfProfilesUsingCode(qint64 codeno)
{
    // The count is a direct call on the in-process module. A 0 can therefore mean that no profile
    // uses the code or that no such module was there to ask.
    auto *server = dynamic_cast<TdmMarketingCodesServer *>(LocalAppServer());
    return server ? server->NumberOfProfilesUsingCode(codeno) : 0;
}
