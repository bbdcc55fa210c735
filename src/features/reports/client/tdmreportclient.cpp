/*
 * Carries the user's record choice to the in-process report server in one of two forms, a key list
 * or cross-reference rows. SetCurrentQuery decides whether the cross reference is used, and
 * SetIsCurrentView then settles the view and, where the server does not keep it, fills the key
 * list. InsertCrossRefRecords writes the rows under a fresh report ID. The choice itself is stored
 * in the server, apart from the single key, which stays here. Setters and getters tolerate a
 * missing server, while whatever goes through preparing() throws.
 */
#include "features/reports/client/tdmreportclient.h"

#include "data/dataset/field.h"
#include "features/reports/client/reportgridselection.h"
#include "features/reports/client/tdmprofilecrossrefclient.h"
#include "features/reports/model/reportscolumns.h"
#include "features/reports/server/tdmreportserver.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace CrossRefCols = ReportsTables::ProfileCrossRefCols;

namespace {

/// Shows the grid again when the rows are written, also after a failure.
class HiddenGrid
{
public:
    // A null grid counts as not visible, so neither the constructor nor the destructor touches it.
    // A grid that was already hidden stays hidden afterwards.
    explicit HiddenGrid(ReportGridSelection *grid) : m_grid(grid), m_wasVisible(grid && grid->IsGridVisible())
    {
        if (m_wasVisible)
            m_grid->SetGridVisible(false);
    }
    ~HiddenGrid()
    {
        if (m_wasVisible)
            m_grid->SetGridVisible(true);
    }
    // A copy would show the grid again as soon as the first of the two objects is destroyed.
    HiddenGrid(const HiddenGrid &) = delete;
    HiddenGrid &operator=(const HiddenGrid &) = delete;

private:
    ReportGridSelection *m_grid;
    bool m_wasVisible;
};

} // namespace

TdmReportClient::TdmReportClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

// The cross-reference module deletes its report's rows as it goes.
TdmReportClient::~TdmReportClient() = default;

QString TdmReportClient::NotInProcessMessage()
{
    return QCoreApplication::translate("TdmReportClient",
                                       "Reports are prepared on this workstation's own connection to the database only; "
                                       "they cannot be prepared through the application server.");
}

TdmReportServer *TdmReportClient::reportServer() const
{
    // Null both when there is no local server and when it is of another type; callers that must
    // have one use preparing().
    return dynamic_cast<TdmReportServer *>(LocalAppServer());
}

TdmReportServer &TdmReportClient::preparing() const
{
    TdmReportServer *server = reportServer();
    if (!server)
        throw Exception(NotInProcessMessage());
    return *server;
}

TdmProfileCrossRefClient &TdmReportClient::dmCrossRef()
{
    // Created on first use, so a report that goes by the key list does not open the module. It is
    // owned here and destroyed with this object.
    if (!m_crossRef)
        m_crossRef = CreateClientDM<TdmProfileCrossRefClient>(&DMAppServerClient());
    return *m_crossRef;
}

QString TdmReportClient::ReportID() const
{
    const TdmReportServer *server = reportServer();
    return server ? server->ReportID() : QString();
}

void TdmReportClient::SetReportID(const QString &id)
{
    if (TdmReportServer *server = reportServer())
        server->SetReportID(id);
}

bool TdmReportClient::IsCurrentView() const
{
    const TdmReportServer *server = reportServer();
    return server && server->IsCurrentView();
}

bool TdmReportClient::UseCrossRef() const
{
    const TdmReportServer *server = reportServer();
    return server && server->UseCrossRef();
}

void TdmReportClient::SetUseCrossRef(bool use)
{
    if (TdmReportServer *server = reportServer())
        server->SetUseCrossRef(use);
}

bool TdmReportClient::ForceCurrentView() const
{
    const TdmReportServer *server = reportServer();
    return server && server->ForceCurrentView();
}

void TdmReportClient::SetForceCurrentView(bool force)
{
    if (TdmReportServer *server = reportServer())
        server->SetForceCurrentView(force);
}

QStringList TdmReportClient::KeyNoList() const
{
    TdmReportServer *server = reportServer();
    return server ? server->KeyNoList() : QStringList();
}

void TdmReportClient::SetCurrentQuery(DataSet *query, std::optional<QStringList> sql)
{
    // A dataset without its SQL lines does not count as a manager query, and neither does a null
    // query.
    const bool managerQuery = query && sql.has_value();
    ReportDataModule::SetCurrentQuery(query, sql);
    TdmReportServer *server = reportServer();
    if (!server)
        return;
    if (!managerQuery) {
        server->SetCurrentQuery(nullptr);
        // A null query turns the cross reference on as well; a caller that wants the key list must
        // switch it off afterwards.
        server->SetUseCrossRef(true);
        return;
    }
    // The lines may be moved here because the base class has already received its own copy above.
    server->SetCurrentQuery(query, std::move(sql));
    // Asked after the query is set, since the answer concerns the query the server now holds.
    server->SetUseCrossRef(server->CurrentQueryHasUnions());
}

void TdmReportClient::SetCurrentColList(const TColList *columns)
{
    ReportDataModule::SetCurrentColList(columns);
    // The module reads the sort positions only.
    if (TdmReportServer *server = reportServer())
        server->SetCurrentColList(const_cast<TColList *>(columns));
}

void TdmReportClient::SetIsCurrentView(bool Value)
{
    TdmReportServer *server = reportServer();
    if (!server)
        return;
    server->SetIsCurrentView(Value);
    // The single key is dropped even if the server does not keep the view. With key 42 set and the
    // view refused, the list below gets the selected rows, or "0" when none is selected, but not
    // 42.
    if (Value)
        m_singleKeyNo = -1;
    // Reads the state back instead of testing Value, because the server may decline the current
    // view. The list is filled at this moment, so a single key has to be set before this call to
    // get into it.
    if (!server->IsCurrentView())
        FillKeyNoList();
}

DataSet *TdmReportClient::gridDataSet() const
{
    return CurrentGrid() ? CurrentGrid()->GridDataSet() : nullptr;
}

Field *TdmReportClient::GetKeyField(const DataSet &) const
{
    // A module that does not override this gets "Key Field not found" as soon as its grid has an
    // open dataset with fields.
    return nullptr;
}

Field *TdmReportClient::firstField(const DataSet &dataSet, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (Field *field = dataSet.findField(QLatin1String(name)))
            return field;
    }
    return nullptr;
}

void TdmReportClient::FillKeyNoList()
{
    TdmReportServer *server = reportServer();
    if (!server)
        return;
    const DataSet *rows = gridDataSet();
    // Fills the server's own list in place. The field may be null here; AddGridKeys objects to
    // that only when the grid has an open dataset with fields.
    AddGridKeys(server->KeyNoList(), rows ? GetKeyField(*rows) : nullptr);
}

void TdmReportClient::AddGridKeys(QStringList &list, const Field *keyField)
{
    // Cleared before the key field is checked, so after a throw the list is empty and holds no
    // keys of an earlier choice.
    list.clear();
    const DataSet *rows = gridDataSet();
    if (rows && rows->isActive() && rows->fieldCount() > 0) {
        if (!keyField)
            throw Exception(QStringLiteral("Key Field not found"));
        // Null keys are skipped and repeated keys are kept: rows with keys 12, null and 12 give
        // the list 12, 12.
        const auto add = [&](int row) {
            const QVariant key = rows->valueAt(row, *keyField);
            if (!key.isNull())
                list.append(key.toString());
        };
        // SetIsCurrentView fills the list when the view is off, so this branch serves direct calls
        // of FillKeyNoList.
        if (IsCurrentView()) {
            for (int row = 0; row < rows->recordCount(); ++row)
                add(row);
        } else {
            // Selected rows win over the single key, which stands in when none is selected.
            for (int row : CurrentGrid()->SelectedRows())
                add(row);
        }
    }
    // Also reached when the rows read had null keys alone, so the list does not end up empty. A
    // single key of 42 gives "42", and -1, meaning no key, gives "0".
    if (list.isEmpty())
        list.append(m_singleKeyNo != -1 ? QString::number(m_singleKeyNo) : QStringLiteral("0"));
}

void TdmReportClient::addCrossRefRow(DataSet &crossRef, const DataSet &rows)
{
    qint64 keyNo = 0;
    qint64 passengerNo = -1;
    QString typeCode;
    // Taken before anything is appended, so a failure in any step below removes the half-filled
    // row.
    const int savePoint = crossRef.savePoint();
    try {
        GetCurrentRowKeys(rows, keyNo, passengerNo, typeCode);
        crossRef.append();
        // The report ID goes into the login name column, so it must be set on the server before
        // rows are added.
        crossRef.fieldByName(CrossRefCols::LoginName).setAsString(ReportID());
        crossRef.fieldByName(CrossRefCols::Profile_LinkNo).setAsLargeInt(keyNo);
        // Keeps the first character alone: "AB" is stored as "A", and an empty code stays empty.
        crossRef.fieldByName(CrossRefCols::ProfileType_LinkCode).setAsString(typeCode.left(1));
        crossRef.fieldByName(CrossRefCols::Passenger_LinkNo).setAsLargeInt(passengerNo);
        crossRef.post();
    } catch (...) {
        // A row left out would leave its record out of the report unseen: the report fails instead.
        crossRef.restoreSavePoint(savePoint);
        // Leaves InsertCrossRefRecords before its apply, so rows already appended for earlier
        // records are not written either.
        throw;
    }
}

void TdmReportClient::addCrossRefRows(DataSet &crossRef)
{
    if (IsCurrentView()) {
        DataSet *rows = CurrentQuery();
        if (!rows || !rows->isActive())
            return;
        // Moves the query's own cursor through all rows; it ends on the first row, not where it
        // stood before.
        for (rows->first(); !rows->eof(); rows->next())
            addCrossRefRow(crossRef, *rows);
        rows->first();
        return;
    }
    // The single key plays no part here: with no row selected, nothing is appended.
    DataSet *rows = gridDataSet();
    if (!rows || !rows->isActive())
        return;
    // GetCurrentRowKeys reads the current row, so the grid's cursor has to move; its position is
    // put back on success and on failure.
    const int current = rows->recNo();
    try {
        for (int row : CurrentGrid()->SelectedRows()) {
            // Selected rows count from 0 and record numbers from 1, so row 0 is record 1.
            rows->setRecNo(row + 1);
            addCrossRefRow(crossRef, *rows);
        }
    } catch (...) {
        rows->setRecNo(current);
        throw;
    }
    rows->setRecNo(current);
}

void TdmReportClient::InsertCrossRefRecords()
{
    // Fetched first, so a remote connection is refused before the grid is hidden or any row is
    // deleted.
    TdmReportServer &server = preparing();
    const HiddenGrid hidden(CurrentGrid());
    TdmProfileCrossRefClient &crossRef = dmCrossRef();
    // Removes the rows of the previous run while their dataset is still open; RunQuery below then
    // opens an empty one for the new ID.
    crossRef.DeleteCrossRefList();
    server.SetReportID(crossRef.GetNewReportID());
    crossRef.RunQuery();
    DataSet &rows = crossRef.GetMainQueryDataset();
    addCrossRefRows(rows);
    try {
        crossRef.ApplyUpdates(ClassName());
    } catch (const std::exception &error) {
        // The server's message is preferred; the text of the caught exception stands in when there
        // is none.
        const QString reason = crossRef.GetExceptionMsg();
        throw Exception(reason.isEmpty() ? messageOf(error) : reason);
    }
}

ServerQuery &TdmReportClient::MainQuery()
{
    return preparing().MainQuery();
}

ServerQuery &TdmReportClient::DetailQuery1()
{
    return preparing().DetailQuery1();
}

ServerQuery &TdmReportClient::DetailQuery2()
{
    return preparing().DetailQuery2();
}

DataSet &TdmReportClient::OpenQuery(ServerQuery &query)
{
    // The result belongs to the query, so the returned reference must not outlive it, and opening
    // the query again can change the rows behind it.
    query.open(preparing().GetDatabaseDM());
    return query.result();
}
