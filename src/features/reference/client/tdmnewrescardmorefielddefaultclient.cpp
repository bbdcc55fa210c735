#include "features/reference/client/tdmnewrescardmorefielddefaultclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/reference/server/referencetables.h"
#include "features/reference/server/tdmnewrescardmorefielddefaultserver.h"

TdmNewResCardMoreFieldDefaultClient::TdmNewResCardMoreFieldDefaultClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::NewResMoreFieldDefault)
{
}

TdmNewResCardMoreFieldDefaultClient::~TdmNewResCardMoreFieldDefaultClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmNewResCardMoreFieldDefaultClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmNewResCardMoreFieldDefaultServer>();
}

void TdmNewResCardMoreFieldDefaultClient::LoadNewResCardMoreFields()
{
    Load();
}

void TdmNewResCardMoreFieldDefaultClient::InsertNewResCardMoreField()
{
    GetMainQueryDataset().append();
}

void TdmNewResCardMoreFieldDefaultClient::RebuildLists()
{
    if (!m_defaults)
        return;
    TResMoreFieldDefaults &list = m_defaults->ResMoreField;
    list.Clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &category = rows.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO"));
    const Field &value = rows.fieldByName(QStringLiteral("DEFAULTVALUE"));
    const Field &print = rows.fieldByName(QStringLiteral("PRINTONINVOICE"));
    for (int row = 0; row < rows.recordCount(); ++row)
        list.Add(rows.valueAt(row, category).toInt(), rows.valueAt(row, value).toString(),
                 rows.valueAt(row, print).toString() == QLatin1String("Y"));
}
