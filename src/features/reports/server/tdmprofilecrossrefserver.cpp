/*
 * Writes report cross-reference rows and hands out report IDs, taking its SQL texts and row
 * binding from CrossRefRows. AfterCreateHook loads the insert, delete and purge statements, which
 * the later calls run without setting their text again. GetNewReportID purges old rows in a
 * transaction of its own before it asks for an ID, while BeforeUpdateRecordHook turns a changed
 * row into an insert, a delete or a refusal.
 */
#include "features/reports/server/tdmprofilecrossrefserver.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/reports/model/reportscolumns.h"
#include "features/reports/model/reportstables.h"
#include "features/reports/server/crossrefrows.h"
#include "platform/exception.h"
#include "server/columntable.h"

namespace CrossRefCols = ReportsTables::ProfileCrossRefCols;

TdmProfileCrossRefServer::TdmProfileCrossRefServer()
    : m_purge(CreateWriteQuery(QStringLiteral("PurgeQuery")))
{
}

TdmProfileCrossRefServer::~TdmProfileCrossRefServer() = default;

void TdmProfileCrossRefServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addRecordColumns(fieldDefs, ReportsTables::ProfileCrossRef);
}

void TdmProfileCrossRefServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    InsertQuery().setSql(CrossRefRows::InsertSql());
    DeleteQuery().setSql(CrossRefRows::DeleteSql());
    m_purge.setSql(CrossRefRows::PurgeSql());
}

void TdmProfileCrossRefServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    // The rows are only written here; the dataset starts empty.
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
}

QString TdmProfileCrossRefServer::GetNewReportID()
{
    const QString action = QStringLiteral("GetNewReportID");
    StartTransaction(action);
    try {
        // The purge is committed before the ID is drawn. If it fails, the message is recorded, the
        // transaction rolled back and the error passed on, so the caller gets no ID.
        ExecuteWrite(m_purge);
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
    return CrossRefRows::NewReportID(GetDatabaseDM());
}

void TdmProfileCrossRefServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                      UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // A delta that belongs to a dataset field is passed over; the statements below serve top-level
    // rows.
    if (deltaDS.dataSetField())
        return;
    switch (updateKind) {
    case UpdateKind::Insert: {
        const Field &passenger = deltaDS.fieldByName(CrossRefCols::Passenger_LinkNo);
        CrossRefRows::BindRow(InsertQuery(), deltaDS.fieldByName(CrossRefCols::LoginName).asString(),
                              deltaDS.fieldByName(CrossRefCols::Profile_LinkNo).asLargeInt(),
                              deltaDS.fieldByName(CrossRefCols::ProfileType_LinkCode).asString(),
                              passenger.isNull() ? -1 : passenger.asLargeInt());
        ExecuteOneRow(InsertQuery(), updateKind);
        return;
    }
    case UpdateKind::Modify:
        throw Exception(QStringLiteral("Update not allowed for PROFILECROSSREF"));
    case UpdateKind::Delete: {
        const QString loginName = deltaDS.fieldByName(CrossRefCols::LoginName).asString();
        // Only the last name is remembered, so rows of reports A, A, B run two DELETEs, while A,
        // B, A run three.
        if (loginName == m_lastDeleteLoginName)
            return;
        DeleteQuery().paramByName(CrossRefCols::LoginName).setAsString(loginName);
        ExecuteWrite(DeleteQuery());
        ++m_deletesRun;
        m_lastDeleteLoginName = loginName;
        return;
    }
    }
}
