/*
 * Serves security groups as master rows with their rights items nested inside, and writes edits
 * back one row at a time. The write statements are set once after creation, while the reading SQL
 * is built on each request. In an apply, the update hook checks the session, then sends each delta
 * row to the group or the item branch, which binds the parameters and runs the write. A new group
 * takes its key before its items are written, because they carry that key as their link.
 */
#include "features/security/server/tdmgroupaccountserver.h"

#include "data/dataset/fielddefs.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/model/securitytables.h"
#include "features/security/server/securitychanges.h"
#include "server/serverquery.h"

#include <QCoreApplication>

namespace GroupSecurityCols = SecurityTables::GroupSecurityCols;
namespace GroupSecurityItemCols = SecurityTables::GroupSecurityItemCols;

namespace {

using SecurityTables::GroupSecurity;
using SecurityTables::GroupSecurityItem;

const QString GroupKey = GroupSecurityCols::GROUPSECURITYNO;
const QString GroupLink = GroupSecurityItemCols::GROUPSECURITY_LINKNO;
const QString Flags = GroupSecurityCols::FLAGS;

// Item rows are reached through a group of the session's agency: the item table has no agency column.
const QString OwnGroupCondition = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM GROUPSECURITY G WHERE G.GROUPSECURITYNO=GROUPSECURITYITEM.GROUPSECURITY_LINKNO "
    "AND G.AGENCY_LINKNO=:AGENCY_LINKNO)");
// Goes before OwnGroupCondition, which opens with AND and needs this WHERE. The group link and the
// two field numbers together pick out one item.
const QString ItemKeyCondition = QStringLiteral(
    " WHERE GROUPSECURITY_LINKNO=:GROUPSECURITY_LINKNO AND FIELDNO1=:FIELDNO1 AND FIELDNO2=:FIELDNO2");

/// Binds each group column `query` names from the row: the key as `keyValue`, the others as `value`;
/// the agency is the session's (ExecuteWrite).
void bindGroupColumns(ServerQuery &query, const DataSet &delta, TFieldValueType keyValue, TFieldValueType value)
{
    // One loop serves the insert, both updates and the delete, because a column the statement
    // doesn't name has no parameter and is passed over. For m_updateNoBlobs it binds NAME and
    // GROUPSECURITYNO and leaves FLAGS out.
    for (const ColumnDecl &column : GroupSecurity.columns) {
        if (column.kind == ColumnKind::Agency)
            continue;
        if (Param *param = query.findParam(column.columnName()))
            ParameterBinder::bindField(delta.fieldByName(column.columnName()), *param,
                                       column.kind == ColumnKind::Key ? keyValue : value);
    }
}

} // namespace

// The members are references bound here and still without SQL. The write queries get theirs in
// AfterCreateHook, the two reading queries with each request.
TdmGroupAccountServer::TdmGroupAccountServer()
    : m_updateNoBlobs(CreateWriteQuery(QStringLiteral("UpdateQueryNoBlobs")))
    , m_itemsQuery(CreateQuery(QStringLiteral("qGroupItems"), ServerQuery::TransactionKind::ReadOnly))
    , m_itemInsert(CreateWriteQuery(QStringLiteral("qGroupItemsInsert")))
    , m_itemUpdate(CreateWriteQuery(QStringLiteral("qGroupItemsUpdate")))
    , m_itemDelete(CreateWriteQuery(QStringLiteral("qGroupItemsDelete")))
    , m_itemsOfGroupDelete(CreateWriteQuery(QStringLiteral("qGroupItemsOfGroupDelete")))
    , m_countQuery(CreateQuery(QStringLiteral("GroupSecNoCount"), ServerQuery::TransactionKind::ReadOnly))
{
}

TdmGroupAccountServer::~TdmGroupAccountServer() = default;

QString TdmGroupAccountServer::GetGeneratorName() const
{
    return GroupSecurity.generatorName();
}

QString TdmGroupAccountServer::GetTableName() const
{
    return GroupSecurity.tableName();
}

QString TdmGroupAccountServer::GetPrimaryKeyFields() const
{
    return GroupKey;
}

void TdmGroupAccountServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, GroupSecurity);
    // The nested field must bear the name ItemsField: GetData fills the items through it, and
    // BeforeUpdateRecordHook knows an item row by it.
    addDeclaredFields(*fieldDefs.add(QString::fromLatin1(ItemsField), ftDataSet).childDefs, GroupSecurityItem);
}

void TdmGroupAccountServer::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftLargeint, GroupKey);
}

// Sets the fixed SQL of the write queries, whose parameters the apply methods later bind by name.
// In the item insert the casts give the parameters a type, since a bare parameter in a select list
// has no column to take one from.
void TdmGroupAccountServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    InsertQuery().setSql(TableStatements::insertStatement(GroupSecurity));
    UpdateQuery().setSql(TableStatements::updateStatement(GroupSecurity));
    // Hand-written: leaves the large object as stored.
    m_updateNoBlobs.setSql(QStringLiteral(
        "UPDATE GROUPSECURITY SET NAME=:NAME WHERE GROUPSECURITYNO=:GROUPSECURITYNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
    DeleteQuery().setSql(TableStatements::deleteStatement(GroupSecurity));
    // The item statements are hand-written: each reaches its rows through a group of the session's agency,
    // so that an item of another agency's group writes no row, and the apply fails.
    m_itemInsert.setSql(QStringLiteral(
        "INSERT INTO GROUPSECURITYITEM (GROUPSECURITY_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE) "
        "SELECT G.GROUPSECURITYNO, CAST(:FIELDNO1 AS INTEGER), CAST(:FIELDNO2 AS INTEGER), "
        "CAST(:FIELDINTVALUE AS INTEGER) FROM GROUPSECURITY G "
        "WHERE G.GROUPSECURITYNO=:GROUPSECURITY_LINKNO AND G.AGENCY_LINKNO=:AGENCY_LINKNO"));
    m_itemUpdate.setSql(QStringLiteral("UPDATE GROUPSECURITYITEM SET FIELDINTVALUE=:FIELDINTVALUE") + ItemKeyCondition
                        + OwnGroupCondition);
    m_itemDelete.setSql(QStringLiteral("DELETE FROM GROUPSECURITYITEM") + ItemKeyCondition + OwnGroupCondition);
    // Can't use OwnGroupCondition: it runs after the group row is deleted, when that EXISTS would
    // find no group and the items would stay behind.
    m_itemsOfGroupDelete.setSql(QStringLiteral("DELETE FROM GROUPSECURITYITEM WHERE GROUPSECURITY_LINKNO=:GROUPSECURITYNO"));
}

void TdmGroupAccountServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    // A null key parameter means the whole agency; otherwise both statements below are narrowed to
    // the one group.
    const bool oneGroup = !ParamIsNull(GroupKey);
    QString sql = QStringLiteral("SELECT ") + TableStatements::selectList(GroupSecurity)
        + QStringLiteral(" FROM GROUPSECURITY WHERE AGENCY_LINKNO=:AGENCYNO");
    // Items are joined to their group because only the group row tells the agency.
    QString items = QStringLiteral("SELECT ") + TableStatements::selectList(GroupSecurityItem, QStringLiteral("I"))
        + QStringLiteral(" FROM GROUPSECURITYITEM I JOIN GROUPSECURITY G ON G.GROUPSECURITYNO=I.GROUPSECURITY_LINKNO "
                         "WHERE G.AGENCY_LINKNO=:AGENCYNO");
    // Both statements take the same condition. With only the first narrowed, a request for one
    // group would still read the items of every group in the agency.
    if (oneGroup) {
        sql += QStringLiteral(" AND GROUPSECURITYNO=:GROUPSECURITYNO");
        items += QStringLiteral(" AND G.GROUPSECURITYNO=:GROUPSECURITYNO");
    }
    ProcessMasterQuery(DetailQuery(), dataSet, sql + QStringLiteral(" ORDER BY GROUPSECURITYNO"), {}, false);

    // The index on the group key is set just for the sub-query, which places items under groups by
    // that key, and is cleared again afterwards.
    dataSet.setIndexFieldNames(GroupKey);
    SubQueryRequest request;
    // Sorting by the link first keeps the items of one group together, then puts them in order of
    // their two field numbers.
    request.sql = items + QStringLiteral(" ORDER BY I.GROUPSECURITY_LINKNO, I.FIELDNO1, I.FIELDNO2");
    request.linkField = GroupLink;
    request.nestedFieldName = QString::fromLatin1(ItemsField);
    request.skipMissingTarget = true;
    ProcessSubQuery(m_itemsQuery, dataSet, request);
    dataSet.setIndexFieldNames({});
    dataSet.first();
}

int TdmGroupAccountServer::GetGroupSecNoCount(qint64 GroupSecNo)
{
    // Can be called with no fetch or apply before it, so it makes sure that the module is set up
    // and holds the connection itself.
    EnsureCreated();
    ConnectionHold hold(*this, ClassName() + QStringLiteral(":GetGroupSecNoCount"));
    LogQueryStart(m_countQuery);
    const int count = countGroupUsers(m_countQuery, GroupSecNo);
    hold.release();
    return count;
}

// The caller's query decides what the count sees: GetGroupSecNoCount passes a read-only one,
// refuseGroupInUse one of the write transaction. The SQL is set on each call, so a query fresh
// from its constructor will do.
int TdmGroupAccountServer::countGroupUsers(ServerQuery &query, qint64 groupNo)
{
    query.setSql(QStringLiteral("SELECT Count(KSPGROUPSECURITY_LINKNO) FROM USERPROFILE "
                                "WHERE AGENCY_LINKNO=:AGENCYNO AND KSPGROUPSECURITY_LINKNO=:GROUPSECNO"));
    Param &group = query.paramByName(QStringLiteral("GROUPSECNO"));
    // The type is set before the value so that the key is bound as a 64-bit number.
    group.setDataType(ftLargeint);
    group.setValue(groupNo);
    query.paramByName(QStringLiteral("AGENCYNO")).setValue(GetDatabaseDM().AgencyNo());
    LogQueryParams(query);
    query.open(GetDatabaseDM());
    const int count = query.eof() ? 0 : query.result().field(0).asInteger();
    query.close();
    return count;
}

void TdmGroupAccountServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                   UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // A group's items are the rights of every login in it.
    SecurityChanges::RequireSysdbaSession(GetDatabaseDM());
    // Group rows and nested item rows both arrive here. A delta without a parent field is the
    // master set, so its rows are groups; the session check above has already covered both kinds.
    const Field *nestedField = deltaDS.dataSetField();
    if (!nestedField) {
        applyGroupRow(deltaDS, updateKind);
        return;
    }
    // Rows of a nested set with another name are passed over without a write.
    if (nestedField->fieldName().compare(QString::fromLatin1(ItemsField), Qt::CaseInsensitive) == 0)
        applyItemRow(deltaDS, updateKind);
}

void TdmGroupAccountServer::InternalDeleteRecord(qint64 recNo)
{
    // Checked before the base class acts, so that a refused session deletes nothing.
    SecurityChanges::RequireSysdbaSession(GetDatabaseDM());
    TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
}

// No row changed means the statement's conditions found none, as when the row was deleted
// meanwhile. Callers mark `failure` with QT_TRANSLATE_NOOP, and its context must stay the one used
// here or the translation isn't found.
void TdmGroupAccountServer::executeOne(ServerQuery &query, const char *failure)
{
    if (ExecuteWrite(query) != 1)
        throw Exception(QCoreApplication::translate("TdmGroupAccountServer", failure));
}

void TdmGroupAccountServer::applyGroupRow(DataSet &delta, UpdateKind updateKind)
{
    switch (updateKind) {
    case UpdateKind::Insert: {
        qint64 newKey = 0;
        // The key must be settled before the insert is bound, since binding reads it from the
        // delta. With a new key of 57, the nested items get 57 as their GROUPSECURITY_LINKNO and
        // fProviderRecNo becomes 57.
        if (AssignNewKey(delta, GroupKey, {}, newKey, GetGeneratorName())) {
            FillNestedNewKeys(delta, QString::fromLatin1(ItemsField), GroupLink, newKey);
            fProviderRecNo = newKey;
        }
        // A new row has no old values, so key and columns alike are bound from the current ones.
        bindGroupColumns(InsertQuery(), delta, fvtValue, fvtValue);
        executeOne(InsertQuery(), QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Inserting record"));
        break;
    }
    case UpdateKind::Modify: {
        // The large object is rewritten only when it changed.
        ServerQuery &update = DeltaFieldChanged(delta, Flags) ? UpdateQuery() : m_updateNoBlobs;
        // The key is bound by its old value because it has to find the stored row; the other
        // columns take the edited values.
        bindGroupColumns(update, delta, fvtOldValue, fvtDeltaValue);
        // Has to run before the write, which itself changes the row being checked.
        RequireRowAsLoaded(delta, update, GroupSecurity.tableName(), GroupKey);
        executeOne(update, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Updating record"));
        break;
    }
    case UpdateKind::Delete: {
        // Refuses before anything is deleted. A deleted row is known by its old values, so the key
        // is taken from there, here and in the bindings below.
        refuseGroupInUse(delta.fieldByName(GroupKey).oldValue().toLongLong());
        bindGroupColumns(DeleteQuery(), delta, fvtOldValue, fvtOldValue);
        executeOne(DeleteQuery(), QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Deleting record"));
        // Items left behind would come back as the rights of whatever group reused them.
        ParameterBinder::bindField(delta.fieldByName(GroupKey), m_itemsOfGroupDelete.paramByName(GroupKey), fvtOldValue);
        // Run without executeOne, because a group may have no items and zero deleted rows is then
        // a normal result.
        ExecuteWrite(m_itemsOfGroupDelete);
        break;
    }
    }
}

void TdmGroupAccountServer::refuseGroupInUse(qint64 groupNo)
{
    // Read in the apply's transaction: a login moved into the group since the list was read counts.
    ServerQuery read(QStringLiteral("GroupInUse"), ServerQuery::TransactionKind::ReadWrite);
    // One login is enough to refuse: a count of 1 throws, and only 0 lets the delete go on.
    const int users = countGroupUsers(read, groupNo);
    if (users > 0)
        throw EDeletePermissionException(GroupInUseText(users));
}

QString TdmGroupAccountServer::GroupInUseText(int users)
{
    // The number is put in front of the translated text, so a translation can't move it: 3 gives
    // "3 User logins use this security level. ...".
    return QString::number(users) + u' '
        + QCoreApplication::translate("TdmGroupAccountServer",
                                      "User logins use this security level. Cannot delete Group Security Level.");
}

void TdmGroupAccountServer::applyItemRow(DataSet &delta, UpdateKind updateKind)
{
    // The columns that identify an item. Each is also the name of a parameter in all three item
    // statements, so one loop can bind them.
    static const QString ItemKeys[] = {GroupLink, GroupSecurityItemCols::FIELDNO1, GroupSecurityItemCols::FIELDNO2};
    const QString value = GroupSecurityItemCols::FIELDINTVALUE;
    switch (updateKind) {
    // The group row must already be stored, because the statement selects from it: without the
    // group it inserts no row and executeOne throws. For a new group the link bound here is the
    // key that applyGroupRow passed down.
    case UpdateKind::Insert:
        for (const QString &name : ItemKeys)
            ParameterBinder::bindField(delta.fieldByName(name), m_itemInsert.paramByName(name), fvtValue);
        ParameterBinder::bindField(delta.fieldByName(value), m_itemInsert.paramByName(value), fvtValue);
        executeOne(m_itemInsert, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Inserting record"));
        break;
    case UpdateKind::Modify:
        for (const QString &name : ItemKeys)
            ParameterBinder::bindField(delta.fieldByName(name), m_itemUpdate.paramByName(name), fvtDeltaValue);
        ParameterBinder::bindField(delta.fieldByName(value), m_itemUpdate.paramByName(value), fvtDeltaValue);
        // Like the check for group rows, this comes ahead of the update, while the stored item is
        // still unchanged.
        RequireRowAsLoadedBy(delta, m_itemUpdate, GroupSecurityItemCols::FIELDNO1);
        executeOne(m_itemUpdate, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Updating record"));
        break;
    // Needs the group row still in place. OwnGroupCondition looks it up, so an item delete that
    // ran after its group's delete would change no row and fail.
    case UpdateKind::Delete:
        for (const QString &name : ItemKeys)
            ParameterBinder::bindField(delta.fieldByName(name), m_itemDelete.paramByName(name), fvtOldValue);
        executeOne(m_itemDelete, QT_TRANSLATE_NOOP("TdmGroupAccountServer", "Error Deleting record"));
        break;
    }
}
