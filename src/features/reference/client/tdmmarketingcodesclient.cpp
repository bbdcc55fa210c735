#include "features/reference/client/tdmmarketingcodesclient.h"

#include "data/dataset/field.h"
#include "features/reference/server/referencetables.h"
#include "features/reference/server/tdmmarketingcodesserver.h"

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
    rows.setIndexFieldNames(QStringLiteral("CATSORTNO;CATEGORY_LINKNO;CODESORTNO;CODENO"));
    const Field &code = rows.fieldByName(QStringLiteral("CODENO"));
    const Field &category = rows.fieldByName(QStringLiteral("CATEGORY_LINKNO"));
    const Field &codeSortNo = rows.fieldByName(QStringLiteral("CODESORTNO"));
    const Field &catSortNo = rows.fieldByName(QStringLiteral("CATSORTNO"));
    const Field &value = rows.fieldByName(QStringLiteral("CODEVALUE"));
    const Field &mergeCode = rows.fieldByName(QStringLiteral("MERGECODE"));
    for (rows.first(); !rows.eof(); rows.next()) {
        m_list.Add(code.asLargeInt(), category.asLargeInt(), codeSortNo.asLargeInt(), catSortNo.asLargeInt(),
                   value.asString(), mergeCode.asString(), TCheckedState::csNotChecked, 0);
    }
    rows.first();
}

qint64 TdmMarketingCodesClient::InsertMarketingCode()
{
    const qint64 key = InsertRow();
    GetMainQueryDataset().fieldByName(QStringLiteral("CODESORTNO")).setAsLargeInt(key);
    return key;
}

qint64 TdmMarketingCodesClient::NumberOfProfilesUsingCode(qint64 codeno)
{
    auto *server = dynamic_cast<TdmMarketingCodesServer *>(LocalAppServer());
    return server ? server->NumberOfProfilesUsingCode(codeno) : 0;
}
