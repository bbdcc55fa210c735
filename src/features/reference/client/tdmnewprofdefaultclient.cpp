/*
 * Turns the first row of the defaults table into one long-lived defaults object. A load runs the
 * query, resets the object and then overlays the stored columns, so whatever is not overlaid keeps
 * its reset value. The object is created once and refilled, never replaced, so references to it
 * stay good for the life of this client.
 */
#include "features/reference/client/tdmnewprofdefaultclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmnewprofdefaultserver.h"

namespace NewProfDefaultCols = ReferenceTables::NewProfDefaultCols;

namespace {

// A stored ordinal outside the enumeration is treated like a null one: the format stays none.
template <typename Enum>
void readOrdinal(const QVariant &stored, Enum last, Enum &target)
{
    if (stored.isNull() || !stored.isValid())
        return;
    const int ordinal = stored.toInt();
    // Both ends are inclusive. If the last ordinal were 3, a stored 3 would be taken, while 4 or
    // -1 would leave the target as the caller set it.
    if (ordinal >= 0 && ordinal <= int(last))
        target = Enum(ordinal);
}

} // namespace

TdmNewProfDefaultClient::TdmNewProfDefaultClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::NewProfDefault)
{
}

TdmNewProfDefaultClient::~TdmNewProfDefaultClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmNewProfDefaultClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmNewProfDefaultServer>();
}

TNewProfileDefaults &TdmNewProfDefaultClient::NewProfDefaults()
{
    if (!m_defaults)
        m_defaults = std::make_unique<TNewProfileDefaults>();
    return *m_defaults;
}

void TdmNewProfDefaultClient::LoadNewProfDefaults()
{
    TNewProfileDefaults &defaults = NewProfDefaults();
    try {
        Load();
    } catch (...) {
        // A failed load must not leave the previous values looking current, so they are reset
        // before the error goes on to the caller.
        defaults.ResetValues();
        throw;
    }
    // Reset comes before the empty check, so values from a row that has since been deleted do not
    // survive, and readOrdinal relies on it for its fallback.
    defaults.ResetValues();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.recordCount() == 0)
        return;
    auto value = [&rows](ColumnName column) { return rows.valueAt(0, rows.fieldByName(column)); };
    readOrdinal(value(NewProfDefaultCols::SALFORMATIDX), TSalutationFormat::sfCourtesyFirstLastName,
                defaults.SalFormat);
    readOrdinal(value(NewProfDefaultCols::IFIDFORMATIDX), TInterfaceIDFormat::ifNFLMask, defaults.InterfaceIDFormat);
    defaults.SetNFLMask(value(NewProfDefaultCols::NFLMASK).toString());
    defaults.CourtesyTitle = value(NewProfDefaultCols::COURTESYTITLE).toString();
    defaults.Zipcode = value(NewProfDefaultCols::ZIPCODE).toString();
    defaults.City = value(NewProfDefaultCols::CITY).toString();
    defaults.State = value(NewProfDefaultCols::STATE).toString();
    defaults.Country = value(NewProfDefaultCols::COUNTRY).toString();
}

qint64 TdmNewProfDefaultClient::InsertNewProfDefault()
{
    return InsertRow();
}
