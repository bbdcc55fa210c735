/*
 * Copies the more-field default rows into a list inside a defaults object that another module
 * owns. Loading goes through the inherited Load, which leads to RebuildLists, so the target should
 * be set before the first load. The object is only borrowed and must outlive its use here.
 */
#include "features/reference/client/tdmnewrescardmorefielddefaultclient.h"

#include "data/dataset/field.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmnewrescardmorefielddefaultserver.h"

namespace NewResMoreFieldDefaultCols = ReferenceTables::NewResMoreFieldDefaultCols;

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
    // No temporary key is assigned, unlike the InsertRow used by the sibling modules, since the
    // caller supplies the category as the key.
    GetMainQueryDataset().append();
}

void TdmNewResCardMoreFieldDefaultClient::RebuildLists()
{
    if (!m_defaults)
        return;
    TResMoreFieldDefaults &list = m_defaults->ResMoreField;
    // Cleared before the check for open rows, so a closed dataset gives an empty list instead of
    // old entries.
    list.Clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &category = rows.fieldByName(NewResMoreFieldDefaultCols::RESCARDMOREFIELDCAT_LINKNO);
    const Field &value = rows.fieldByName(NewResMoreFieldDefaultCols::DEFAULTVALUE);
    const Field &print = rows.fieldByName(NewResMoreFieldDefaultCols::PRINTONINVOICE);
    // Rows are read by index rather than by stepping the cursor. The print flag is true only for
    // an exact 'Y', so null or 'N' gives false.
    for (int row = 0; row < rows.recordCount(); ++row)
        list.Add(rows.valueAt(row, category).toInt(), rows.valueAt(row, value).toString(),
                 rows.valueAt(row, print).toString() == QLatin1String("Y"));
}
