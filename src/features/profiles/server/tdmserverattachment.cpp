/*
 * Serves and stores attachment rows, with table name, key, generator and SQL all drawn from one
 * table declaration. AfterCreateHook loads the statements that the later steps run, so it must
 * have happened before a row is applied. Reads go through GetData, which asks for the read right
 * before it selects a record. Writes arrive row by row in BeforeUpdateRecordHook, which stamps the
 * row and then inserts, updates or deletes it; a delete first looks for remaining links.
 */
#include "features/profiles/server/tdmserverattachment.h"

#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/attachmentreadright.h"

namespace AttachmentCols = ProfilesTables::AttachmentCols;

namespace {

const TableDecl &AttachmentTable = ProfilesTables::Attachment;
const QString TableName = AttachmentTable.tableName();
// Only the first declared key column is used, here and for the generator, so the declaration must
// list at least one.
const QString KeyField = AttachmentTable.keyColumns().front()->columnName();
const QString Generator = QString::fromLatin1(AttachmentTable.keyColumns().front()->generator);
const QString DataField = QStringLiteral("Data");
const QString OwnerField = AttachmentCols::AppType_Owner;

// Every owner's link table: the schema cascades a deleted attachment into them, so a file that is
// still linked elsewhere must not be deleted at all.
const QString LinkedSql = QStringLiteral(
    "select 1 from RDB$DATABASE where exists (select 1 from ATTACHMENTPROFILE where ATTACHMENT_LINKNO=:AttachNo and "
    "AGENCY_LINKNO=:AGENCY_LINKNO) or exists (select 1 from ATTACHMENTRESCARD where ATTACHMENT_LINKNO=:AttachNo and "
    "AGENCY_LINKNO=:AGENCY_LINKNO) or exists (select 1 from ATTACHMENTINVOICE where ATTACHMENT_LINKNO=:AttachNo and "
    "AGENCY_LINKNO=:AGENCY_LINKNO) or exists (select 1 from ATTACHMENTPAYMENT where ATTACHMENT_LINKNO=:AttachNo and "
    "AGENCY_LINKNO=:AGENCY_LINKNO)");

} // namespace

TdmServerAttachment::TdmServerAttachment()
    : m_linkedQuery(CreateWriteQuery(QStringLiteral("LinkedQuery")))
{
}

QString TdmServerAttachment::GetGeneratorName() const
{
    return Generator;
}

QString TdmServerAttachment::GetTableName() const
{
    return TableName;
}

QString TdmServerAttachment::GetPrimaryKeyFields() const
{
    return KeyField;
}

void TdmServerAttachment::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, AttachmentTable);
}

void TdmServerAttachment::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    InsertQuery().setSql(TableStatements::insertStatement(AttachmentTable));
    // DATA is left out of the update itself: a changed file is written after the row. The owning
    // product is stamped once, by the insert: an update never hands the file to another product.
    UpdateQuery().setSql(BuildUpdateSQL(declaredFieldDefs(AttachmentTable), TableName, true,
                                        DataField + u',' + OwnerField, KeyField));
    DeleteQuery().setSql(TableStatements::deleteStatement(AttachmentTable));
    // stillLinked only binds and opens this query, so its text has to be in place before the first
    // delete.
    m_linkedQuery.setSql(LinkedSql);
}

void TdmServerAttachment::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    // Without a record number the base class's work is the whole answer: no right is checked and
    // no row is read.
    if (ParamIsNull(QStringLiteral("RecNo")))
        return;
    AttachmentReadRight::require(GetDatabaseDM(), GetParamAsLargeInt(QStringLiteral("RecNo")));
    SelectRequest select;
    select.tableName = TableName;
    select.keyField = KeyField;
    select.paramName = QStringLiteral("RecNo");
    select.excludeCols = DataField;
    select.byAgency = true;
    ProcessMasterQuery(DetailQuery(), dataSet, BuildSelectSQL(select, dataSet.fieldDefs()), DataField, false);
}

void TdmServerAttachment::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                 UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // Owners may hand rows over before anything asked for the module's statements.
    EnsureCreated();
    // Stamping comes before the switch, so inserts, changes and deletes all pass through it before
    // their values reach a statement.
    StampDeclaredRow(deltaDS, AttachmentTable, updateKind);
    switch (updateKind) {
    case UpdateKind::Insert:
        insertRow(deltaDS);
        return;
    case UpdateKind::Modify:
        // The last three arguments are the delete, update and insert statements in that order;
        // each call fills just the slot of its own kind.
        ProcessDeltas(deltaDS, updateKind, {}, true, KeyField, TableName, nullptr, &UpdateQuery(), nullptr);
        return;
    case UpdateKind::Delete:
        deleteRow(deltaDS);
        return;
    }
}

// Completes the row before storing it: key first, then owner and type, posted so that
// ProcessDeltas finds them in the delta. The owner is overwritten whatever the client sent, while
// the type is only a default: a null type becomes 1, a type of 3 stays 3.
void TdmServerAttachment::insertRow(DataSet &delta)
{
    qint64 key = 0;
    AssignNewKey(delta, KeyField, {}, key, Generator);
    delta.edit();
    delta.fieldByName(OwnerField).setAsInteger(GetDatabaseDM().AppType());
    Field &type = delta.fieldByName(AttachmentCols::AttachType);
    if (type.isNull())
        type.setAsInteger(1);
    delta.post();
    ProcessDeltas(delta, UpdateKind::Insert, {}, true, KeyField, TableName, nullptr, nullptr, &InsertQuery());
}

// Skipping a linked file is silent and counts as success for the caller. A link row still present
// in this transaction keeps the file, the calling owner's own included. The link check sits inside
// the try as well, so its failure is logged like a failed delete and the file stays.
void TdmServerAttachment::deleteRow(DataSet &delta)
{
    try {
        if (stillLinked(delta))
            return;
        ProcessDeltas(delta, UpdateKind::Delete, {}, true, KeyField, TableName, &DeleteQuery(), nullptr, nullptr);
    } catch (const std::exception &error) {
        // The owner removes its link row all the same; the file stays until nothing links it.
        LogDebug(ClassName() + QStringLiteral(".BeforeUpdateRecordHook Delete Ignored: ") + messageOf(error), 2);
    }
}

bool TdmServerAttachment::stillLinked(const DataSet &delta)
{
    // The old values identify the row as it was stored; they supply the attachment number and
    // agency to all four link tests.
    Binder().bindOldValues(m_linkedQuery.params(), delta);
    m_linkedQuery.open(GetDatabaseDM());
    // RDB$DATABASE holds a single row, so the result is one row or none: a file linked to two
    // invoices gives one row and true, an unlinked file gives none and false. The answer is taken
    // before close, while the result can still be read.
    const bool linked = !m_linkedQuery.result().isEmpty();
    m_linkedQuery.close();
    return linked;
}
