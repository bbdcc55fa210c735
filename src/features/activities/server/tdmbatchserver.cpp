#include "features/activities/server/tdmbatchserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/server/activitiescolumns.h"
#include "features/activities/server/activitiestables.h"
#include "features/query/server/querycolumns.h"
#include "features/query/server/querytables.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"

#include <QCoreApplication>

namespace BatchCols = ActivitiesTables::BatchCols;
namespace DialogCols = QueryTables::DialogCols;
namespace ControlCols = QueryTables::ControlCols;

namespace {

const QString BatchNoName = BatchCols::BatchNo;
const QString DialogNoName = DialogCols::DialogNo;
const QString ControlNoName = ControlCols::ControlNo;

QString batchTr(const char *text)
{
    return QCoreApplication::translate("TdmBatchServer", text);
}

/// The upper-case names of a declared table's columns, the agency's left out.
QStringList batchColumnsOf(const TableDecl &table)
{
    QStringList names;
    for (const ColumnDecl &column : table.columns) {
        if (column.kind != ColumnKind::Agency)
            names << column.columnName().toUpper();
    }
    return names;
}

/// The columns of `table` but the agency's; those in `unsized` take texts of any length.
void addBatchColumns(FieldDefs &defs, const TableDecl &table, const QStringList &unsized = {})
{
    for (const ColumnDecl &column : table.columns) {
        const QString name = column.columnName().toUpper();
        if (column.kind != ColumnKind::Agency)
            defs.add(name, column.fieldType(), unsized.contains(name, Qt::CaseInsensitive) ? 0 : column.size);
    }
}

QString batchInsert(const TableDecl &table, bool withAgency)
{
    QStringList columns = batchColumnsOf(table);
    QString values = prefixedList(columns, QStringLiteral(":"));
    if (withAgency) {
        columns << QStringLiteral("AGENCY_LINKNO");
        values += QStringLiteral(", :AGENCY_LINKNO");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table.tableName().toUpper(), columns.join(QStringLiteral(", ")), values);
}

// The conditions that keep a template or a value to the batches of the session's agency.
const QString DialogOfAgency = QStringLiteral(
    "EXISTS (SELECT 1 FROM BATCH B WHERE B.BATCHNO=DIALOG.BATCH_LINKNO AND B.AGENCY_LINKNO=:AGENCY_LINKNO)");
const QString ControlOfAgency = QStringLiteral(
    "EXISTS (SELECT 1 FROM DIALOG D JOIN BATCH B ON B.BATCHNO=D.BATCH_LINKNO WHERE D.DIALOGNO=CONTROL.DIALOG_LINKNO "
    "AND B.AGENCY_LINKNO=:AGENCY_LINKNO)");
const QString BatchOwnedSql =
    QStringLiteral("SELECT COUNT(*) FROM BATCH WHERE BATCHNO=:PARENTNO AND AGENCY_LINKNO=:AGENCY_LINKNO");
const QString DialogOwnedSql = QStringLiteral("SELECT COUNT(*) FROM DIALOG D JOIN BATCH B ON B.BATCHNO=D.BATCH_LINKNO "
                                              "WHERE D.DIALOGNO=:PARENTNO AND B.AGENCY_LINKNO=:AGENCY_LINKNO");

/// Appends to `target` the flat row's `columns`, each read from its alias in `aliases` when it has one.
void copyBatchRow(const DataSet &row, DataSet &target, const QStringList &columns,
                  const QHash<QString, QString> &aliases = {})
{
    target.append();
    for (const QString &column : columns) {
        const Field &source = row.fieldByName(aliases.value(column, column));
        Field &field = target.fieldByName(column);
        if (source.isNull())
            field.clear();
        else
            field.setValue(source.value());
    }
    target.post();
}

bool isBatchNested(const Field *field, const QString &name)
{
    return field && field->fieldName().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

TdmBatchServer::TdmBatchServer()
    : m_fetch(CreateQuery(QStringLiteral("MainQuery"), ServerQuery::TransactionKind::ReadOnly))
    , qDialogsInsert(CreateWriteQuery(QStringLiteral("qDialogsInsert")))
    , qDialogsUpdate(CreateWriteQuery(QStringLiteral("qDialogsUpdate")))
    , qDialogsDelete(CreateWriteQuery(QStringLiteral("qDialogsDelete")))
    , qControlsInsert(CreateWriteQuery(QStringLiteral("qControlsInsert")))
    , qControlsUpdate(CreateWriteQuery(QStringLiteral("qControlsUpdate")))
    , qControlsUpdateNoBlob(CreateWriteQuery(QStringLiteral("qControlsUpdateNoBlob")))
    , qControlsDelete(CreateWriteQuery(QStringLiteral("qControlsDelete")))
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
    addBatchColumns(fieldDefs, ActivitiesTables::Batch);
    FieldDefs &dialogs = addNested(fieldDefs, DialogsField());
    addBatchColumns(dialogs, QueryTables::Dialog);
    // A sized text field would cut a long value on the way; the apply refuses it instead.
    addBatchColumns(addNested(dialogs, ControlsField()), QueryTables::Control,
                    {ControlCols::ControlName, ControlCols::TextValue});
}

void TdmBatchServer::AfterCreateHook()
{
    SettingsProviderServer::AfterCreateHook();
    const QStringList batch = batchColumnsOf(ActivitiesTables::Batch);
    InsertQuery().setSql(batchInsert(ActivitiesTables::Batch, true));
    UpdateQuery().setSql(QStringLiteral("UPDATE BATCH SET %1 WHERE BATCHNO=:BATCHNO AND AGENCY_LINKNO=:AGENCY_LINKNO")
                             .arg(assignmentList(batch.mid(1))));
    DeleteQuery().setSql(QStringLiteral("DELETE FROM BATCH WHERE BATCHNO=:BATCHNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));

    const QStringList dialogs = batchColumnsOf(QueryTables::Dialog);
    qDialogsInsert.setSql(batchInsert(QueryTables::Dialog, false));
    qDialogsUpdate.setSql(QStringLiteral("UPDATE DIALOG SET %1 WHERE DIALOGNO=:DIALOGNO AND %2")
                              .arg(assignmentList(dialogs.mid(1)), DialogOfAgency));
    qDialogsDelete.setSql(QStringLiteral("DELETE FROM DIALOG WHERE DIALOGNO=:DIALOGNO AND %1").arg(DialogOfAgency));

    QStringList controls = batchColumnsOf(QueryTables::Control);
    qControlsInsert.setSql(batchInsert(QueryTables::Control, false));
    qControlsUpdate.setSql(QStringLiteral("UPDATE CONTROL SET %1 WHERE CONTROLNO=:CONTROLNO AND %2")
                               .arg(assignmentList(controls.mid(1)), ControlOfAgency));
    controls.removeIf(
        [](const QString &name) { return name.compare(ControlCols::BlobValue, Qt::CaseInsensitive) == 0; });
    qControlsUpdateNoBlob.setSql(QStringLiteral("UPDATE CONTROL SET %1 WHERE CONTROLNO=:CONTROLNO AND %2")
                                     .arg(assignmentList(controls.mid(1)), ControlOfAgency));
    qControlsDelete.setSql(
        QStringLiteral("DELETE FROM CONTROL WHERE CONTROLNO=:CONTROLNO AND %1").arg(ControlOfAgency));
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

    DataSet dialogs;
    dialogs.setDataSetField(&dataSet.fieldByName(DialogsField()));
    DataSet controls;
    controls.setDataSetField(&dialogs.fieldByName(ControlsField()));
    const QStringList batchColumns = batchColumnsOf(ActivitiesTables::Batch);
    const QStringList dialogColumns = batchColumnsOf(QueryTables::Dialog);
    const QStringList controlColumns = batchColumnsOf(QueryTables::Control);
    const QHash<QString, QString> batchAliases{{QStringLiteral("DESCRIPTION"), QStringLiteral("BATCHDESCRIPTION")}};
    DataSet &rows = m_fetch.result();
    qint64 lastBatch = -1;
    qint64 lastDialog = -1;
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            const qint64 batch = rows.fieldByName(BatchNoName).asLargeInt();
            if (batch != lastBatch) {
                copyBatchRow(rows, dataSet, batchColumns, batchAliases);
                lastBatch = batch;
            }
            const Field &dialog = rows.fieldByName(DialogNoName);
            if (dialog.isNull())
                continue;
            if (dialog.asLargeInt() != lastDialog) {
                copyBatchRow(rows, dialogs, dialogColumns);
                lastDialog = dialog.asLargeInt();
            }
            if (!rows.fieldByName(ControlNoName).isNull())
                copyBatchRow(rows, controls, controlColumns);
        }
    } catch (...) {
        m_fetch.close();
        throw;
    }
    m_fetch.close();
    dataSet.first();
}

void TdmBatchServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind)
{
    SettingsProviderServer::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    const Field *nested = deltaDS.dataSetField();
    if (!nested)
        applyBatch(deltaDS, updateKind);
    else if (isBatchNested(nested, DialogsField()))
        applyDialog(deltaDS, updateKind);
    else if (isBatchNested(nested, ControlsField()))
        applyControl(deltaDS, updateKind);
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
        RequireOwnedParent(BatchOwnedSql, delta.fieldByName(batchLink).value(), kind);
        WriteDeltaRow(qDialogsInsert, delta, kind);
        return;
    }
    case UpdateKind::Modify:
        RequireOwnedParent(BatchOwnedSql, ParameterBinder::deltaValue(delta.fieldByName(batchLink)), kind);
        WriteDeltaRow(qDialogsUpdate, delta, kind, DialogNoName);
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(qDialogsDelete, delta, kind);
        return;
    }
}

void TdmBatchServer::applyControl(DataSet &delta, UpdateKind kind)
{
    const QString dialogLink = ControlCols::Dialog_LinkNo;
    if (kind != UpdateKind::Delete) {
        // Nothing is cut to fit: a value too long for its column is refused with the value's name.
        const QString name = ParameterBinder::deltaValue(delta.fieldByName(ControlCols::ControlName)).toString();
        const QString text = ParameterBinder::deltaValue(delta.fieldByName(ControlCols::TextValue)).toString();
        if (name.size() > ControlCols::ControlName.declaration().size)
            throw Exception(batchTr("The control name %1 is longer than %2 characters.")
                                .arg(name)
                                .arg(ControlCols::ControlName.declaration().size));
        if (text.size() > ControlCols::TextValue.declaration().size)
            throw Exception(batchTr("The value of control %1 is longer than %2 characters.")
                                .arg(name)
                                .arg(ControlCols::TextValue.declaration().size));
    }
    switch (kind) {
    case UpdateKind::Insert: {
        qint64 key = 0;
        AssignNewKey(delta, QueryTables::Control, {}, key);
        RequireOwnedParent(DialogOwnedSql, delta.fieldByName(dialogLink).value(), kind);
        WriteDeltaRow(qControlsInsert, delta, kind);
        return;
    }
    case UpdateKind::Modify:
        RequireOwnedParent(DialogOwnedSql, ParameterBinder::deltaValue(delta.fieldByName(dialogLink)), kind);
        // The stored blob stays unless this row changed it.
        WriteDeltaRow(delta.fieldByName(ControlCols::BlobValue).isAssigned() ? qControlsUpdate : qControlsUpdateNoBlob,
                      delta, kind, ControlNoName);
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(qControlsDelete, delta, kind);
        return;
    }
}
