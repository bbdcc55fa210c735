#include "features/activities/server/tdmbatchserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/activities/model/activitiestables.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/querytables.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"

namespace BatchCols = ActivitiesTables::BatchCols;
namespace DialogCols = QueryTables::DialogCols;
namespace ControlCols = QueryTables::ControlCols;

namespace {

const QString BatchNoName = BatchCols::BatchNo;

/// Keeps the templates and values written to the batches of the session's agency.
const DialogControlStatements &batchDialogs()
{
    static const DialogControlStatements statements(QStringLiteral("BATCH"), QStringLiteral("BATCHNO"),
                                                    QStringLiteral("BATCH_LINKNO"));
    return statements;
}

} // namespace

TdmBatchServer::TdmBatchServer() = default;

TdmBatchServer::~TdmBatchServer() = default;

void TdmBatchServer::CreateParams(Params &params)
{
    SettingsProviderServer::CreateParams(params);
    params.createParam(ftLargeint, BatchNoName);
    params.createParam(ftLargeint, BatchCols::AppType_LinkNo);
    params.createParam(ftInteger, DialogCols::DialogId);
}

void TdmBatchServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    SettingsProviderServer::CreateFieldDefs(fieldDefs);
    addOwnerFieldDefs(fieldDefs, ActivitiesTables::Batch);
}

void TdmBatchServer::AfterCreateHook()
{
    SettingsProviderServer::AfterCreateHook();
    const QStringList batch = recordColumnsOf(ActivitiesTables::Batch);
    InsertQuery().setSql(recordInsertSql(ActivitiesTables::Batch, true));
    UpdateQuery().setSql(QStringLiteral("UPDATE BATCH SET %1 WHERE BATCHNO=:BATCHNO AND AGENCY_LINKNO=:AGENCY_LINKNO")
                             .arg(assignmentList(batch.mid(1))));
    DeleteQuery().setSql(QStringLiteral("DELETE FROM BATCH WHERE BATCHNO=:BATCHNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));

    m_dialogQueries.SetSql(batchDialogs());
}

QString TdmBatchServer::BuildFetchSQL()
{
    const bool byDialogId = !ParamIsNull(DialogCols::DialogId);
    QStringList lines{QStringLiteral("SELECT")};
    lines << QStringLiteral("B.BATCHNO, B.NAME, B.DESCRIPTION BATCHDESCRIPTION, B.APPTYPE_LINKNO,")
          << QStringLiteral("D.DIALOGNO, D.BATCH_LINKNO, D.NESTEDBATCH_LINKNO, D.TITLE, D.DESCRIPTION, D.DIALOGID, "
                            "D.MANAGERID, D.PRINTERDEVICENAME, D.PAPERORIENTATION, D.PAPERTRAY, D.COPIES, "
                            "D.VIEW_LINKNO, D.INDEXNO,")
          << QStringLiteral("C.CONTROLNO, C.CONTROLNAME, C.DIALOG_LINKNO, C.TEXTVALUE, C.NUMERICVALUE, C.CONTROLID, "
                            "C.BLOBVALUE")
          << QStringLiteral("FROM");
    // Listed by template id, only the batches that have such a template; else every batch.
    if (byDialogId)
        lines << QStringLiteral("BATCH B JOIN DIALOG D ON D.BATCH_LINKNO=B.BATCHNO AND D.DIALOGID=:DIALOGID");
    else
        lines << QStringLiteral("BATCH B LEFT JOIN DIALOG D ON D.BATCH_LINKNO=B.BATCHNO");
    lines << QStringLiteral("LEFT JOIN CONTROL C ON C.DIALOG_LINKNO=D.DIALOGNO")
          << QStringLiteral("WHERE B.AGENCY_LINKNO=:AGENCY_LINKNO");
    if (!ParamIsNull(BatchCols::AppType_LinkNo))
        lines << QStringLiteral("AND B.APPTYPE_LINKNO=:APPTYPE_LINKNO");
    if (!ParamIsNull(BatchNoName))
        lines << QStringLiteral("AND B.BATCHNO=:BATCHNO");
    // Nesting takes consecutive rows of one batch and one template as one: the order keeps them together.
    lines << QStringLiteral("ORDER BY B.BATCHNO, D.INDEXNO, D.DIALOGNO, C.CONTROLNO");
    return lines.join(QStringLiteral("\r\n"));
}

void TdmBatchServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    SettingsProviderServer::GetData(dataSet, sourceDataSet);
    m_fetch.setSql(BuildFetchSQL());
    for (const QString &param : {BatchNoName, QString(BatchCols::AppType_LinkNo), QString(DialogCols::DialogId)}) {
        if (Param *target = m_fetch.findParam(param))
            target->setValue(GetParamAsLargeInt(param));
    }
    DialogControlNesting nesting;
    nesting.ownerKey = BatchNoName;
    nesting.ownerColumns = recordColumnsOf(ActivitiesTables::Batch);
    nesting.ownerAliases = {{QStringLiteral("DESCRIPTION"), QStringLiteral("BATCHDESCRIPTION")}};
    openNested(dataSet, nesting);
}

void TdmBatchServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind)
{
    SettingsProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    applyNested(deltaDS, updateKind, batchDialogs(), DialogCols::Batch_LinkNo, dialogApply());
}

void TdmBatchServer::applyBatch(DataSet &delta, UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: {
        qint64 key = 0;
        AssignNewKey(delta, ActivitiesTables::Batch, DialogCols::Batch_LinkNo, key);
        WriteDeltaRow(InsertQuery(), delta, kind);
        fProviderRecNo = delta.fieldByName(BatchNoName).asLargeInt();
        return;
    }
    case UpdateKind::Modify:
        WriteDeltaRow(UpdateQuery(), delta, kind, BatchNoName);
        fProviderRecNo = delta.fieldByName(BatchNoName).asLargeInt();
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(DeleteQuery(), delta, kind);
        return;
    }
}

DialogControlApply TdmBatchServer::dialogApply()
{
    return providerApply([this](DataSet &delta, UpdateKind kind) { applyBatch(delta, kind); });
}
