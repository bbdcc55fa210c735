/*
 * Prepares a profile export by writing the keys of the covered grid rows to the cross-reference
 * module and passing the statement work to the in-process server module. Callers give the rows
 * with SetCurrentRows first; SetIsCurrentView then fixes which of them count and writes them under
 * a new report ID. The Prepare operations shape the server's main statement, which OpenMainQuery
 * opens and CloseMainQuery closes. Without an in-process server, forwards do nothing or answer an
 * empty value, and OpenMainQuery raises.
 */
#include "features/reports/client/tdmfileexportclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/client/tdmprofilecrossrefclient.h"
#include "features/reports/model/reportscolumns.h"
#include "platform/exception.h"
#include "server/serverquery.h"

#include <QCoreApplication>

namespace CrossRefCols = ReportsTables::ProfileCrossRefCols;

namespace {

/// The first of `names` that `rows` has as a column, else nullptr.
const Field *firstKeyField(const DataSet &rows, std::initializer_list<const char *> names)
{
    // The order of the names is the preference: a dataset with both PROFILENO and PROFILE_LINKNO
    // answers PROFILENO.
    for (const char *name : names) {
        if (const Field *field = rows.findField(QLatin1String(name)))
            return field;
    }
    return nullptr;
}

// The key of one row by its index, with -1 for a missing column as well as for a null value, so a
// written row always has a number in both key columns.
qint64 coveredKeyAt(const DataSet &rows, int row, const Field *field)
{
    if (!field)
        return -1;
    const QVariant value = rows.valueAt(row, *field);
    return value.isNull() || !value.isValid() ? -1 : value.toLongLong();
}

} // namespace

TdmFileExportClient::TdmFileExportClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

// Defined here because the header only forward-declares TdmProfileCrossRefClient, and the
// unique_ptr needs the complete type to delete it.
TdmFileExportClient::~TdmFileExportClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmFileExportClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmFileExportServer>();
}

// The one place that decides whether the module runs in process: the cast gives nullptr for
// anything else, and callers must test for it.
TdmFileExportServer *TdmFileExportClient::server() const
{
    return dynamic_cast<TdmFileExportServer *>(LocalAppServer());
}

void TdmFileExportClient::SetCurrentRows(const DataSet *rows, QList<int> selectedRows)
{
    // The dataset is borrowed, not copied, so it must outlive its use here. Nothing is written
    // yet; a changed selection takes effect at the next InsertCrossRefRecords.
    m_rows = rows;
    m_selectedRows = std::move(selectedRows);
}

void TdmFileExportClient::SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql)
{
    if (TdmFileExportServer *module = server())
        module->SetCurrentQuery(dataset, std::move(sql));
}

const DataSet *TdmFileExportClient::CurrentQuery() const
{
    const TdmFileExportServer *module = server();
    return module ? module->CurrentQuery() : nullptr;
}

void TdmFileExportClient::SetIsCurrentView(bool currentView)
{
    // Set before the write, since InsertCrossRefRecords reads the flag to choose the rows.
    m_isCurrentView = currentView;
    InsertCrossRefRecords();
}

QString TdmFileExportClient::ReportID() const
{
    const TdmFileExportServer *module = server();
    return module ? module->ReportID() : QString();
}

void TdmFileExportClient::SetReportID(const QString &reportID)
{
    if (TdmFileExportServer *module = server())
        module->SetReportID(reportID);
}

ServerQuery *TdmFileExportClient::MainQuery() const
{
    TdmFileExportServer *module = server();
    return module ? &module->MainQuery() : nullptr;
}

DataSet &TdmFileExportClient::OpenMainQuery()
{
    TdmFileExportServer *module = server();
    // The method answers a reference and so has no empty value to give; it raises where the other
    // forwards return quietly.
    if (!module)
        throw Exception(QCoreApplication::translate("TdmFileExportClient", "The export runs only on a database of this workstation."));
    module->MainQuery().open(module->GetDatabaseDM());
    return module->MainQuery().result();
}

void TdmFileExportClient::CloseMainQuery()
{
    if (TdmFileExportServer *module = server())
        module->MainQuery().close();
}

TdmProfileCrossRefClient &TdmFileExportClient::dmCrossRef()
{
    if (!m_crossRef)
        m_crossRef = CreateClientDM<TdmProfileCrossRefClient>(&DMAppServerClient());
    return *m_crossRef;
}

void TdmFileExportClient::InsertCrossRefRecords()
{
    TdmFileExportServer *module = server();
    // Leaves before dmCrossRef(), so no cross-reference module is made when there is no server to
    // use it.
    if (!module)
        return;
    const Field *profileKey = m_rows ? firstKeyField(*m_rows, {"PROFILENO", "PROFILE_LINKNO"}) : nullptr;
    const Field *travelerKey =
        m_rows ? firstKeyField(*m_rows, {"PASSENGERNO", "PASSENGER_LINKNO", "PASSENGERNO_PASS"}) : nullptr;
    // Tells the server whether the rows have a traveler column at all; a column whose values are
    // null still counts as existing.
    module->SetPassNoExists(travelerKey != nullptr);

    TdmProfileCrossRefClient &crossRef = dmCrossRef();
    // The previous export's rows go first, while they are still the ones loaded in the module; the
    // query below is run for the new ID only after that.
    crossRef.DeleteCrossRefList();
    const QString reportID = crossRef.GetNewReportID();
    SetReportID(reportID);
    crossRef.RunQuery();
    DataSet &keys = crossRef.GetMainQueryDataset();

    QList<int> rows;
    // In the current view each row counts: 8 records give indexes 0 to 7 and the selection is
    // ignored. Otherwise a selection of 2 and 5 writes just those two. Without a dataset the list
    // stays empty, yet the old rows are gone and the new report ID is set.
    if (m_rows && m_isCurrentView) {
        for (int row = 0; row < m_rows->recordCount(); ++row)
            rows.append(row);
    } else if (m_rows) {
        rows = m_selectedRows;
    }
    keys.reserveRecords(int(rows.size()));
    for (int row : rows) {
        keys.append();
        // The login name column holds the report ID here, which is what ties the rows to this
        // export.
        keys.fieldByName(CrossRefCols::LoginName).setAsString(reportID);
        // Read by row index, so the grid's dataset need not be moved from row to row.
        keys.fieldByName(CrossRefCols::Profile_LinkNo).setAsLargeInt(coveredKeyAt(*m_rows, row, profileKey));
        keys.fieldByName(CrossRefCols::ProfileType_LinkCode).setAsString(QStringLiteral("I"));
        keys.fieldByName(CrossRefCols::Passenger_LinkNo).setAsLargeInt(coveredKeyAt(*m_rows, row, travelerKey));
        keys.post();
    }
    // One save: a refused row fails it with the server's reason.
    crossRef.ApplyUpdates(QStringLiteral("File Export"));
}

ProfGenExport TdmFileExportClient::PrepareProfGenExpQuery(bool NoSort, const ExportColumns &L, int AddrType,
                                                          bool IncCleanAddrOnly)
{
    TdmFileExportServer *module = server();
    // A default ProfGenExport stands for "nothing prepared".
    return module ? module->PrepareProfGenExpQuery(NoSort, L, AddrType, IncCleanAddrOnly) : ProfGenExport{};
}

QString TdmFileExportClient::ExportCardNumber(const Field &encrypted, bool creditCard)
{
    TdmFileExportServer *module = server();
    return module ? module->ExportCardNumber(encrypted, creditCard) : QString();
}

void TdmFileExportClient::LogExport(const QString &kindCaption, int written, const QString &fileName)
{
    if (TdmFileExportServer *module = server())
        module->LogExport(kindCaption, written, fileName);
}

void TdmFileExportClient::PrepareProfPassExpQuery(const ExportColumns &L, bool NoSort, bool IncPermitMarketOnly,
                                                  bool IncCleanAddrOnly)
{
    if (TdmFileExportServer *module = server())
        module->PrepareProfPassExpQuery(L, NoSort, IncPermitMarketOnly, IncCleanAddrOnly);
}

void TdmFileExportClient::PrepareProfCardExpQuery(const ExportColumns &L)
{
    if (TdmFileExportServer *module = server())
        module->PrepareProfCardExpQuery(L);
}

void TdmFileExportClient::PrepareProfMarketingExpQuery(const ExportColumns &L)
{
    if (TdmFileExportServer *module = server())
        module->PrepareProfMarketingExpQuery(L);
}
