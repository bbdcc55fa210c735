#include "features/reference/client/occasiontypeclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/occasiontypeserver.h"

namespace SpecialDateTypeCols = ReferenceTables::SpecialDateTypeCols;

namespace {

const qint64 NoType = -1;

} // namespace

TdmSpecialDateTypeClient::TdmSpecialDateTypeClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::SpecialDateType)
{
    m_types.setSorted(true);
    m_types.setDuplicates(LookupList::Duplicates::Ignore);
    m_types.add(QString(), NoType);
}

TdmSpecialDateTypeClient::~TdmSpecialDateTypeClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmSpecialDateTypeClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSpecialDateTypeServer>();
}

void TdmSpecialDateTypeClient::LoadSpecialDateTypes()
{
    Load();
}

void TdmSpecialDateTypeClient::RebuildLists()
{
    m_types.clear();
    m_types.add(QString(), NoType);
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(SpecialDateTypeCols::SPECIALDATETYPENO);
    const Field &description = rows.fieldByName(SpecialDateTypeCols::DESCRIPTION);
    for (int row = 0; row < rows.recordCount(); ++row)
        m_types.add(rows.valueAt(row, description).toString(), rows.valueAt(row, number).toLongLong());
}

qint64 TdmSpecialDateTypeClient::NumberOfRecordsLinkedToSpecialDateType(qint64 recno)
{
    auto *server = dynamic_cast<TdmSpecialDateTypeServer *>(LocalAppServer());
    return server ? server->NumberOfRecordsLinkedToSpecialDateType(recno) : 0;
}

qint64 TdmSpecialDateTypeClient::InsertSpecialDateType()
{
    return InsertRow();
}
