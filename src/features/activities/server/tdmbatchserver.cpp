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
const QString DialogNoName = DialogCols::DialogNo;
const QString ControlNoName = ControlCols::ControlNo;

/// Keeps the templates and values written to the batches of the session's agency.
const DialogControlStatements &batchDialogs()
{
    static const DialogControlStatements statements(QStringLiteral("BATCH"), QStringLiteral("BATCHNO"),
                                                    QStringLiteral("BATCH_LINKNO"));
    return statements;
}

} // namespace

TdmBatchServer::TdmBatchServer()
    : m_fetch(CreateQuery(QStringLiteral("MainQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_dialogQueries([this](const QString &name) -> ServerQuery & { return CreateWriteQuery(name); })
{
    // Template texts keep their trailing blanks.
    m_fetch.setTrimTrailingBlanks(false);
}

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
    addRecordColumns(fieldDefs, ActivitiesTables::Batch);
    FieldDefs &dialogs = addNested(fieldDefs, DialogsField());
    addRecordColumns(dialogs, QueryTables::Dialog);
    // A sized text field would cut a long value on the way; the apply refuses it instead.
    addRecordColumns(addNested(dialogs, ControlsField()), QueryTables::Control,
                     {ControlCols::ControlName, ControlCols::TextValue});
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
    Binder().bindAgency(m_fetch.params());
    LogQueryStart(m_fetch);
    LogQueryParams(m_fetch);
    m_fetch.open(GetDatabaseDM());

    DialogControlNesting nesting;
    nesting.ownerKey = BatchNoName;
    nesting.ownerColumns = recordColumnsOf(ActivitiesTables::Batch);
    nesting.ownerAliases = {{QStringLiteral("DESCRIPTION"), QStringLiteral("BATCHDESCRIPTION")}};
    nesting.dialogsField = DialogsField();
    nesting.controlsField = ControlsField();
    NestDialogControlRows(m_fetch, dataSet, nesting);
    dataSet.first();
}

void TdmBatchServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind)
{
    SettingsProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    switch (DeltaLevel(deltaDS.dataSetField(), DialogsField(), ControlsField())) {
    case DialogControlLevel::Owner:
        return applyBatch(deltaDS, updateKind);
    case DialogControlLevel::Dialog:
        return applyDialog(deltaDS, updateKind);
    case DialogControlLevel::Control:
        return applyControl(deltaDS, updateKind);
    case DialogControlLevel::Other:
        return;
    }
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

void TdmBatchServer::applyDialog(DataSet &delta, UpdateKind kind)
{
    const QString batchLink = DialogCols::Batch_LinkNo;
    switch (kind) {
    case UpdateKind::Insert: {
        qint64 key = 0;
        AssignNewKey(delta, QueryTables::Dialog, ControlCols::Dialog_LinkNo, key);
        RequireOwnedParent(batchDialogs().ownerOfAgency, delta.fieldByName(batchLink).value(), kind);
        WriteDeltaRow(m_dialogQueries.dialogInsert, delta, kind);
        return;
    }
    case UpdateKind::Modify:
        RequireOwnedParent(batchDialogs().ownerOfAgency, ParameterBinder::deltaValue(delta.fieldByName(batchLink)), kind);
        WriteDeltaRow(m_dialogQueries.dialogUpdate, delta, kind, DialogNoName);
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(m_dialogQueries.dialogDelete, delta, kind);
        return;
    }
}

void TdmBatchServer::applyControl(DataSet &delta, UpdateKind kind)
{
    const QString dialogLink = ControlCols::Dialog_LinkNo;
    if (kind != UpdateKind::Delete)
        RequireControlFits(delta);
    switch (kind) {
    case UpdateKind::Insert: {
        qint64 key = 0;
        AssignNewKey(delta, QueryTables::Control, {}, key);
        RequireOwnedParent(batchDialogs().dialogOfAgency, delta.fieldByName(dialogLink).value(), kind);
        WriteDeltaRow(m_dialogQueries.controlInsert, delta, kind);
        return;
    }
    case UpdateKind::Modify:
        RequireOwnedParent(batchDialogs().dialogOfAgency, ParameterBinder::deltaValue(delta.fieldByName(dialogLink)), kind);
        // The stored blob stays unless this row changed it.
        WriteDeltaRow(m_dialogQueries.ControlUpdateOf(delta), delta, kind, ControlNoName);
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(m_dialogQueries.controlDelete, delta, kind);
        return;
    }
}
