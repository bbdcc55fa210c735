/*
 * Serves one column group with its fields as a main row and a nested data set, and writes changes
 * to both back to the database. AfterCreateHook prepares the write statements, GetData fills the
 * data set from one joined select, and BeforeUpdateRecordHook sends a changed row to the group or
 * the field writer. Group updates and deletes name the agency directly, while field rows are tied
 * to it through their group.
 */
#include "features/query/server/tdmcolumnsserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/query/model/querycolumns.h"
#include "features/query/model/querytables.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"

namespace ColumnGroupCols = QueryTables::ColumnGroupCols;
namespace ColumnFieldCols = QueryTables::ColumnFieldCols;

namespace {

const QString GroupNoName = ColumnGroupCols::ColumnGroupNo;
const QString FieldNoName = ColumnFieldCols::ColumnFieldNo;
const QString GroupLinkName = ColumnFieldCols::ColumnGroup_LinkNo;
// A count of 0 means that the group does not exist or belongs to another agency.
const QString OwnGroupSql =
    QStringLiteral("SELECT COUNT(*) FROM COLUMNGROUP WHERE COLUMNGROUPNO=:PARENTNO AND AGENCY_LINKNO=:AGENCY_LINKNO");

// Keeps a field to the groups of the session's agency.
const QString FieldOfAgency = QStringLiteral("EXISTS (SELECT 1 FROM COLUMNGROUP G WHERE "
                                             "G.COLUMNGROUPNO=COLUMNFIELD.COLUMNGROUP_LINKNO AND "
                                             "G.AGENCY_LINKNO=:AGENCY_LINKNO)");

} // namespace

TdmColumnsServer::TdmColumnsServer()
    : m_fetch(CreateQuery(QStringLiteral("MainQuery"), ServerQuery::TransactionKind::ReadOnly))
    , qColumnFieldsInsert(CreateWriteQuery(QStringLiteral("qColumnFieldsInsert")))
    , qColumnFieldsUpdate(CreateWriteQuery(QStringLiteral("qColumnFieldsUpdate")))
    , qColumnFieldsDelete(CreateWriteQuery(QStringLiteral("qColumnFieldsDelete")))
{
}

TdmColumnsServer::~TdmColumnsServer() = default;

void TdmColumnsServer::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftLargeint, GroupNoName);
}

void TdmColumnsServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addRecordColumns(fieldDefs, QueryTables::ColumnGroup);
    addRecordColumns(addNested(fieldDefs, ColumnFieldsField()), QueryTables::ColumnField);
}

void TdmColumnsServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QStringList groups = recordColumnsOf(QueryTables::ColumnGroup);
    InsertQuery().setSql(recordInsertSql(QueryTables::ColumnGroup, true));
    // mid(1) keeps the first listed column out of the SET list: columns K, A, B would assign only
    // A and B. The order that recordColumnsOf returns therefore matters, here and for the fields
    // below.
    UpdateQuery().setSql(
        QStringLiteral("UPDATE COLUMNGROUP SET %1 WHERE COLUMNGROUPNO=:COLUMNGROUPNO AND AGENCY_LINKNO=:AGENCY_LINKNO")
            .arg(assignmentList(groups.mid(1))));
    DeleteQuery().setSql(QStringLiteral(
        "DELETE FROM COLUMNGROUP WHERE COLUMNGROUPNO=:COLUMNGROUPNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));

    const QStringList fields = recordColumnsOf(QueryTables::ColumnField);
    qColumnFieldsInsert.setSql(recordInsertSql(QueryTables::ColumnField, false));
    // The statement reaches the agency through EXISTS on the field's group, so the number of
    // another agency's field matches no row.
    qColumnFieldsUpdate.setSql(QStringLiteral("UPDATE COLUMNFIELD SET %1 WHERE COLUMNFIELDNO=:COLUMNFIELDNO AND %2")
                                   .arg(assignmentList(fields.mid(1)), FieldOfAgency));
    qColumnFieldsDelete.setSql(
        QStringLiteral("DELETE FROM COLUMNFIELD WHERE COLUMNFIELDNO=:COLUMNFIELDNO AND %1").arg(FieldOfAgency));
}

void TdmColumnsServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    const QStringList groupColumns = recordColumnsOf(QueryTables::ColumnGroup);
    const QStringList fieldColumns = recordColumnsOf(QueryTables::ColumnField);
    // One statement: the group and its fields side by side, the fields in key order. An unset group number
    // compares with null and reads no row.
    m_fetch.setSql(QStringLiteral("SELECT %1, %2 FROM COLUMNGROUP G LEFT JOIN COLUMNFIELD F ON "
                                  "F.COLUMNGROUP_LINKNO=G.COLUMNGROUPNO WHERE G.COLUMNGROUPNO=:COLUMNGROUPNO AND "
                                  "G.AGENCY_LINKNO=:AGENCY_LINKNO ORDER BY F.COLUMNGROUP_LINKNO, F.COLUMNFIELDNO")
                       .arg(prefixedList(groupColumns, QStringLiteral("G.")),
                            prefixedList(fieldColumns, QStringLiteral("F."))));
    Param &groupNo = m_fetch.paramByName(GroupNoName);
    if (ParamIsNull(GroupNoName))
        groupNo.clear();
    else
        groupNo.setValue(GetParamAsLargeInt(GroupNoName));
    Binder().bindAgency(m_fetch.params());
    LogQueryStart(m_fetch);
    LogQueryParams(m_fetch);
    m_fetch.open(GetDatabaseDM());

    DataSet fields;
    // Ties the local data set to the nested field, so rows appended to it become detail rows of
    // the current group row. That group row therefore has to be appended first.
    fields.setDataSetField(&dataSet.fieldByName(ColumnFieldsField()));
    DataSet &rows = m_fetch.result();
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            // The join repeats the group's columns for each field: three fields give three rows,
            // but the group is added only from the first. A group without fields still gives one
            // row, whose null field number adds no detail.
            if (dataSet.isEmpty())
                appendFlatRow(rows, dataSet, groupColumns);
            if (!rows.fieldByName(FieldNoName).isNull())
                appendFlatRow(rows, fields, fieldColumns);
        }
    } catch (...) {
        m_fetch.close();
        throw;
    }
    m_fetch.close();
    dataSet.first();
}

void TdmColumnsServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // The group's own delta has no owning field, while a nested delta does. A nested delta under
    // another name is passed over here.
    const Field *nested = deltaDS.dataSetField();
    if (!nested)
        applyGroup(deltaDS, updateKind);
    else if (nested->fieldName().compare(ColumnFieldsField(), Qt::CaseInsensitive) == 0)
        applyField(deltaDS, updateKind);
}

void TdmColumnsServer::applyGroup(DataSet &delta, UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: {
        // The key is assigned before the write because the insert takes its values from the delta.
        // fProviderRecNo is set only afterwards, so a write that throws leaves it as it was; a
        // delete does not touch it.
        qint64 key = 0;
        AssignNewKey(delta, GroupNoName, GroupLinkName, key, GetGeneratorName());
        WriteDeltaRow(InsertQuery(), delta, kind);
        fProviderRecNo = key;
        return;
    }
    case UpdateKind::Modify:
        WriteDeltaRow(UpdateQuery(), delta, kind, GroupNoName);
        fProviderRecNo = delta.fieldByName(GroupNoName).asLargeInt();
        return;
    case UpdateKind::Delete:
        WriteDeltaRow(DeleteQuery(), delta, kind);
        return;
    }
}

void TdmColumnsServer::applyField(DataSet &delta, UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert: {
        qint64 key = 0;
        AssignNewKey(delta, QueryTables::ColumnField, {}, key);
        // An insert has no WHERE clause to limit it, so the parent group is checked against the
        // agency before the row is written.
        RequireOwnedParent(OwnGroupSql, delta.fieldByName(GroupLinkName).value(), kind);
        WriteDeltaRow(qColumnFieldsInsert, delta, kind);
        return;
    }
    case UpdateKind::Modify:
        // The EXISTS in the update tests the group the row is stored under. This call tests the
        // group named in the delta, so moving a field to another group is covered as well.
        RequireOwnedParent(OwnGroupSql, ParameterBinder::deltaValue(delta.fieldByName(GroupLinkName)), kind);
        WriteDeltaRow(qColumnFieldsUpdate, delta, kind, FieldNoName);
        return;
    case UpdateKind::Delete:
        // There is no parent check here, as the statement's own EXISTS limits the delete to fields
        // of the agency's groups.
        WriteDeltaRow(qColumnFieldsDelete, delta, kind);
        return;
    }
}
