/*
 * Feeds two lookup lists from one dataset by walking it twice under different sort orders, and
 * answers questions about single databases. LoadSync runs the query and hands rebuildLists over as
 * the step that refills the lists. GetGetOtherDBGuidNos starts with such a load, while
 * GetSyncInfoForGuidNo reads whatever rows the last load left. The count and date methods bypass
 * the dataset and forward to the in-process server module, with a neutral answer when there is
 * none.
 */
#include "features/reference/client/tdmsyncclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/server/tdmsyncserver.h"

namespace SyncDBGuidCols = ReferenceTables::SyncDBGuidCols;

namespace {

const QString GuidNoField = SyncDBGuidCols::SYNCDBGUIDNO;
const QString TitleField = SyncDBGuidCols::DBTITLE;
const QString ActiveField = SyncDBGuidCols::ISACTIVE;

bool isActiveRow(const DataSet &rows, int row)
{
    // Exactly an upper-case Y counts as active; an empty value or a lower-case y makes the row
    // inactive.
    return rows.valueAt(row, rows.fieldByName(ActiveField)).toString() == u'Y';
}

} // namespace

TdmSyncClient::TdmSyncClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
    // Both settings are made once, before anything is added. rebuildLists relies on them to drop a
    // repeated title and never sets them again.
    m_active.setSorted(true);
    m_active.setDuplicates(LookupList::Duplicates::Ignore);
}

TdmSyncClient::~TdmSyncClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmSyncClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmSyncServer>();
}

TdmSyncServer *TdmSyncClient::localServer() const
{
    // The cast gives null when there is no local module or it has another type, so each caller
    // tests the result before using it.
    return dynamic_cast<TdmSyncServer *>(LocalAppServer());
}

void TdmSyncClient::LoadSync()
{
    PrepareQuery();
    RunQueryForLookups([this] { rebuildLists(); });
}

void TdmSyncClient::rebuildLists()
{
    m_all.clear();
    m_active.clear();
    // Added before the check for an open dataset, so the blank entry with number 0 is there even
    // when no rows could be loaded.
    m_all.add(QStringLiteral(" "), 0);
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(GuidNoField);
    const Field &title = rows.fieldByName(TitleField);
    // This order decides the order of m_all, which is filled as the rows are walked. An inactive
    // row 7 titled Main becomes "[7] Main (INACTIVE)".
    rows.setIndexFieldNames(TitleField + u';' + GuidNoField);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 guidNo = rows.valueAt(row, number).toLongLong();
        QString entry = u'[' + QString::number(guidNo) + QStringLiteral("] ") + rows.valueAt(row, title).toString();
        if (!isActiveRow(rows, row))
            entry += QStringLiteral(" (INACTIVE)");
        m_all.add(entry, guidNo);
    }
    // By number, so that of two titles equal but for case the lower number is kept.
    rows.setIndexFieldNames(GuidNoField);
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (isActiveRow(rows, row))
            m_active.add(rows.valueAt(row, title).toString(), rows.valueAt(row, number).toLongLong());
    }
    // The number order set for the second pass stays in force, and GetGetOtherDBGuidNos depends on
    // it for the order of its own result.
    rows.first();
}

bool TdmSyncClient::GetGetOtherDBGuidNos(qint64 MyGuidNo, LookupList &L, bool ActiveOnly)
{
    // Cleared before the load, so the caller gets no old entries when the load raises or finds
    // nothing.
    L.clear();
    LoadSync();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.isEmpty())
        return false;
    const Field &number = rows.fieldByName(GuidNoField);
    const Field &title = rows.fieldByName(TitleField);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 guidNo = rows.valueAt(row, number).toLongLong();
        if (guidNo != MyGuidNo && (!ActiveOnly || isActiveRow(rows, row)))
            L.add(rows.valueAt(row, title).toString(), guidNo);
    }
    // True means that rows exist, not that L has entries: if the one row is MyGuidNo itself, L is
    // empty and the answer is still true.
    return true;
}

bool TdmSyncClient::GetSyncInfoForGuidNo(qint64 GuidNo, QString &DBGuid, QString &DBName)
{
    DBGuid.clear();
    DBName.clear();
    DataSet &rows = GetMainQueryDataset();
    // Needs an earlier LoadSync; with a closed dataset the answer is false and both texts stay
    // cleared.
    if (!rows.isActive())
        return false;
    const Field &number = rows.fieldByName(GuidNoField);
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.valueAt(row, number).toLongLong() == GuidNo) {
            DBGuid = rows.valueAt(row, rows.fieldByName(SyncDBGuidCols::DBGUID)).toString();
            DBName = rows.valueAt(row, rows.fieldByName(TitleField)).toString();
            return true;
        }
    }
    return false;
}

qint64 TdmSyncClient::GetTotalSyncUnresolved()
{
    TdmSyncServer *server = localServer();
    // A 0 can therefore mean no conflicts or no in-process module; the caller can't tell them
    // apart from the number.
    return server ? server->GetTotalSyncUnresolved() : 0;
}

QDateTime TdmSyncClient::GetLastSyncInDateForGuidNo(qint64 GuidNo)
{
    TdmSyncServer *server = localServer();
    return server ? server->GetLastSyncInDateForGuidNo(GuidNo) : QDateTime();
}

QDateTime TdmSyncClient::GetLastSyncInDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo)
{
    TdmSyncServer *server = localServer();
    // Both numbers have the same type, so swapping them would compile unnoticed; keep the order
    // For, then From.
    return server ? server->GetLastSyncInDateForGuidNoFromGuidNo(ForGuidNo, FromGuidNo) : QDateTime();
}

QDateTime TdmSyncClient::GetLastSyncOutDateForGuidNo(qint64 GuidNo)
{
    TdmSyncServer *server = localServer();
    return server ? server->GetLastSyncOutDateForGuidNo(GuidNo) : QDateTime();
}

QDateTime TdmSyncClient::GetLastSyncOutDateForGuidNoFromGuidNo(qint64 ForGuidNo, qint64 FromGuidNo)
{
    TdmSyncServer *server = localServer();
    return server ? server->GetLastSyncOutDateForGuidNoFromGuidNo(ForGuidNo, FromGuidNo) : QDateTime();
}
