/*
 * Reads and writes groups together with their member rows, and works out which groups a user may
 * pick. MemberTables drives both levels: its entries supply the nested fields, the member queries,
 * the loading of nested rows and the parts of the allowed-group statement. GetData loads groups
 * first and members after, while BeforeUpdateRecordHook takes group rows and member rows of a
 * delta alike. GroupMembersServerSource runs the same module on an open session and turns three of
 * the nested sets into comma lists.
 */
#include "features/settings/server/tdmservergroup.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"

namespace GroupsCols = SettingsTables::GroupsCols;
namespace GroupTypeCols = SettingsTables::GroupTypeCols;

namespace {

const QString GroupKey = GroupsCols::GroupNo;
const QString GroupLink = QStringLiteral("Groups_LinkNo");
// The type's name, joined from GroupType.
const QString GroupTypeName = GroupTypeCols::GroupType;

/// A nested dataset of members, the table it is stored in, and the member column.
struct MemberTable
{
    const char *nestedName;
    const TableDecl &table;
    const char *memberColumn;
};

// The order counts. The same position picks the queries in m_insertMember and m_deleteMember, and
// allowedGroupsSQL and ReadGroupMembers name entries by number. The number of entries must equal
// MemberTableCount, because some loops run to that constant and others over this array.
const MemberTable MemberTables[] = {
    {"BranchGroupQuery", SettingsTables::BranchGroups, "Branch_LinkNo"},
    {"GLBranchGroupQuery", SettingsTables::GLBranchGroups, "GLBranch_LinkNo"},
    {"BankGroupQuery", SettingsTables::BankGroups, "Bank_LinkNo"},
    {"GLAcctGroupQuery", SettingsTables::GLAcctGroups, "GL_LinkNo"},
};

/// The table's columns but the agency's: the agency is the session's and travels in no record.
void addRecordFields(FieldDefs &defs, const TableDecl &table)
{
    for (const ColumnDecl &column : table.columns) {
        if (column.kind != ColumnKind::Agency)
            defs.add(column.columnName(), column.fieldType(), column.size).moneyUnit = column.unit;
    }
}

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

/**
 * The condition that keeps member groups whose members all lie in `allowed`:
 * "*" keeps all, an empty list none. Each item must be a whole number; it
 * reaches the statement as that number.
 */
QString allowedMembersCondition(const QString &allowed, const TableDecl &table, const char *memberColumn)
{
    const QString list = allowed.trimmed();
    if (list == u'*')
        return {};
    // An empty answer would keep every group, as "*" does, so an empty list needs a condition of
    // its own that matches no group.
    if (list.isEmpty())
        return QStringLiteral(" and g.groupno=-1");
    QStringList numbers;
    for (const QString &item : list.split(u',')) {
        bool ok = false;
        // "3, 07" becomes "3,7". An empty item, as in "3,,7", is no number either and raises the
        // error.
        const qint64 number = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("Invalid Int64 Format: ") + item.trimmed());
        numbers << QString::number(number);
    }
    // The inner select finds groups with at least one member outside the list, and these are
    // dropped. With "3,7" allowed, a group of 3 and 7 stays and a group of 3 and 9 goes. A group
    // without members passes this test; the exists condition in allowedGroupsSQL is what removes
    // it.
    return QStringLiteral(" and g.groupno not in (select m2.Groups_LinkNo from %1 m2 where m2.agency_linkno=:agencyno "
                          "and m2.%2 not in (%3))")
        .arg(table.tableName(), text(memberColumn), numbers.join(u','));
}

} // namespace

int TdmServerGroup::memberIndex(const QString &nestedName)
{
    // Upper and lower case count as equal. The position found is valid for MemberTables and for
    // both query arrays.
    for (int i = 0; i < MemberTableCount; ++i) {
        if (nestedName.compare(text(MemberTables[i].nestedName), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TdmServerGroup::TdmServerGroup()
{
    for (int i = 0; i < MemberTableCount; ++i) {
        const QString nested = text(MemberTables[i].nestedName);
        // The queries are only created and named here; their SQL follows in AfterCreateHook.
        m_insertMember[size_t(i)] = &CreateQuery(QStringLiteral("Insert") + nested, ServerQuery::TransactionKind::ReadWrite);
        m_deleteMember[size_t(i)] = &CreateQuery(QStringLiteral("Delete") + nested, ServerQuery::TransactionKind::ReadWrite);
    }
    m_groupTypeQuery.setName(QStringLiteral("GroupTypeQuery"));
    m_allowedGroupQuery.setName(QStringLiteral("AllowedGroupQuery"));
}

TdmServerGroup::~TdmServerGroup() = default;

QString TdmServerGroup::GetGeneratorName() const
{
    return SettingsTables::Groups.generatorName();
}

QString TdmServerGroup::GetTableName() const
{
    return SettingsTables::Groups.tableName();
}

QString TdmServerGroup::GetPrimaryKeyFields() const
{
    return GroupKey;
}

QString TdmServerGroup::GetNonUpdateFields() const
{
    // The name is a column of the joined GroupType table, so it must stay out of writes to the
    // groups table.
    return GroupTypeName;
}

void TdmServerGroup::CreateFieldDefs(FieldDefs &fieldDefs)
{
    addRecordFields(fieldDefs, SettingsTables::Groups);
    fieldDefs.add(GroupTypeName, ftString, SettingsTables::GroupType.column(GroupTypeName).size);
    for (const MemberTable &table : MemberTables)
        addRecordFields(*fieldDefs.add(text(table.nestedName), ftDataSet).childDefs, table.table);
}

void TdmServerGroup::CreateMainDataset()
{
    TdmBaseDSUpdateProvider::CreateMainDataset();
    // Both extra sets are closed before their definitions are replaced, which matters when this
    // runs again on sets already open.
    m_groupTypeQuery.close();
    m_groupTypeQuery.setFieldDefs(declaredFieldDefs(SettingsTables::GroupType));
    m_groupTypeQuery.createDataSet();
    // These four fields carry the column names of the select in allowedGroupsSQL; the two must
    // change together.
    FieldDefs allowed;
    const auto addDeclared = [&allowed](ColumnName name) {
        const ColumnDecl &column = name.declaration();
        allowed.add(column.columnName(), column.fieldType(), column.size);
    };
    addDeclared(GroupsCols::GroupNo);
    // The group's name under the name the allowed-group statement gives it.
    allowed.add(QStringLiteral("GroupName"), ftString, GroupsCols::Groups.declaration().size);
    addDeclared(GroupsCols::GroupType_LinkNo);
    addDeclared(GroupsCols::IsActive);
    m_allowedGroupQuery.close();
    m_allowedGroupQuery.setFieldDefs(allowed);
    m_allowedGroupQuery.createDataSet();
}

void TdmServerGroup::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    InsertQuery().setSql(TableStatements::insertStatement(SettingsTables::Groups));
    UpdateQuery().setSql(TableStatements::updateStatement(SettingsTables::Groups));
    DeleteQuery().setSql(TableStatements::deleteStatement(SettingsTables::Groups));
    // Member tables get no update statement, because the update hook only inserts and deletes
    // member rows.
    for (int i = 0; i < MemberTableCount; ++i) {
        m_insertMember[size_t(i)]->setSql(TableStatements::insertStatement(MemberTables[i].table));
        m_deleteMember[size_t(i)]->setSql(TableStatements::deleteStatement(MemberTables[i].table));
    }
}

void TdmServerGroup::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    dataSet.setIndexFieldNames(GroupKey);
    SelectRequest select;
    select.tableName = GetTableName();
    select.alias = QStringLiteral("G");
    // The type's name is a field of the set but no column of the groups table, so it is left out
    // of the generated columns and taken from GT instead.
    select.excludeCols = GroupTypeName;
    select.extraCols = QStringLiteral("GT.GroupType");
    // An inner join: a group whose type does not exist is not listed.
    select.join = QStringLiteral("GroupType GT on GT.GroupTypeNo=G.GroupType_LinkNo");
    select.byAgency = true;
    ProcessMasterQuery(DetailQuery(), dataSet, BuildSelectSQL(select, dataSet.fieldDefs()), {}, false);
    // The groups must be in dataSet by now, since member rows are matched to them through
    // Groups_LinkNo.
    for (const MemberTable &table : MemberTables)
        LoadNestedDetail(table.table.tableName(), text(table.nestedName), GroupLink, {}, {}, {}, {}, dataSet);
}

void TdmServerGroup::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                            UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // Group rows and member rows come through the same hook. A delta that is the content of a
    // dataset field holds members, and the field's name tells their table.
    if (const Field *nestedField = deltaDS.dataSetField()) {
        // A member row: inserted or deleted; a changed member writes nothing.
        const int index = memberIndex(nestedField->fieldName());
        if (index < 0)
            return;
        // Group and member together identify a row, for example by "Groups_LinkNo,Branch_LinkNo".
        ProcessDeltas(deltaDS, updateKind, {}, true,
                      GroupLink + u',' + text(MemberTables[index].memberColumn), MemberTables[index].table.tableName(),
                      m_deleteMember[size_t(index)], nullptr, m_insertMember[size_t(index)]);
        return;
    }
    // A modification is finished in this block, because the ProcessDeltas call at the end is given
    // no update query.
    if (updateKind == UpdateKind::Modify) {
        ServerQuery &update = UpdateQuery();
        // The key is left out here and bound on its own below; bound from the delta, a changed key
        // would make the statement look for the wrong row.
        Binder().bindDeltaExcept(update.params(), deltaDS, GroupKey);
        // The row is found by its key as loaded.
        ParameterBinder::bindField(deltaDS.fieldByName(GroupKey), update.paramByName(GroupKey), fvtOldValue);
        RequireRowAsLoaded(deltaDS, update, GetTableName(), GroupKey);
        LogQueryStart(update);
        LogQueryParams(update);
        update.execute(GetDatabaseDM());
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(update.rowsAffected()), 0);
        // A row that vanished after the check above leaves a count of 0. Raising an exception
        // keeps the lost change from passing as applied.
        if (update.rowsAffected() < 1)
            throw Exception(QStringLiteral("Record not found or changed by another user"));
        return;
    }
    qint64 newKey = 0;
    if (AssignNewKey(deltaDS, GroupKey, {}, newKey, GetGeneratorName())) {
        // Member rows of a new group cannot know its key earlier. If the key is 57, Groups_LinkNo
        // is filled with 57 in the nested sets, so that the member inserts point to this group.
        for (const MemberTable &table : MemberTables)
            FillNestedNewKeys(deltaDS, text(table.nestedName), GroupLink, newKey);
        // The new group's key goes back to the client with the apply.
        if (updateKind == UpdateKind::Insert)
            fProviderRecNo = newKey;
    }
    ProcessDeltas(deltaDS, updateKind, {}, true, GroupKey, GetTableName(), &DeleteQuery(), nullptr, &InsertQuery());
}

DataSet &TdmServerGroup::GetGroupTypes()
{
    EnsureCreated();
    ConnectionHold hold(*this, QStringLiteral("GetGroupTypes"));
    // The set is a member that lives on between calls; without emptying it, a second call would
    // list the types twice. An earlier caller's reference shows the refilled rows.
    emptyDataSet(m_groupTypeQuery);
    LoadDetailRows(SettingsTables::GroupType.tableName(), {}, false, nullptr, {}, {}, {}, {}, m_groupTypeQuery, {});
    hold.release();
    return m_groupTypeQuery;
}

DataSet &TdmServerGroup::GetAllowedGroups()
{
    EnsureCreated();
    ConnectionHold hold(*this, QStringLiteral("GetAllowedGroups"));
    emptyDataSet(m_allowedGroupQuery);
    // The statement is built anew on each call, so it follows the user's lists as they stand at
    // that moment.
    ProcessMasterQuery(MainQuery(), m_allowedGroupQuery, allowedGroupsSQL(), {}, false, nullptr, 0, 0, 0, true);
    hold.release();
    return m_allowedGroupQuery;
}

QString TdmServerGroup::allowedGroupsSQL()
{
    const TVQZUserPermissions &rights = GetDatabaseDM().VQZUserPermissions();
    // The text stops in the middle of its last condition; each part below completes it, with "not
    // in" or with "=10" and the like.
    const QString select = QStringLiteral("select GroupNo, Groups As GroupName, GroupType_LinkNo, IsActive from groups g "
                                          "where g.agency_linkno=:agencyno and g.grouptype_linkno");
    // The exists test demands at least one member. The condition is appended after the arguments
    // are filled in, so its text is not searched for placeholders.
    auto withMembers = [&](int type, const MemberTable &table, const QString &condition) {
        return select + QStringLiteral("=%1 and exists (select 1 from %2 m where m.Groups_LinkNo=g.GroupNo and "
                                       "m.agency_linkno=:agencyno)")
                            .arg(type)
                            .arg(table.table.tableName())
            + condition;
    };
    // The first part leaves out the four member types and each later part takes exactly one of
    // them, so Union All cannot list a group twice. The numbers written in the first part must
    // agree with the group type constants.
    const QStringList parts = {
        select + QStringLiteral(" not in (10,12,11,13)"),
        withMembers(BranchGroupType, MemberTables[0],
                    allowedMembersCondition(rights.AllowBranchList(), MemberTables[0].table, MemberTables[0].memberColumn)),
        withMembers(BankGroupType, MemberTables[2],
                    allowedMembersCondition(rights.AllowBankList(), MemberTables[2].table, MemberTables[2].memberColumn)),
        withMembers(GLBranchGroupType, MemberTables[1],
                    allowedMembersCondition(rights.AllowGLBranchList(), MemberTables[1].table,
                                            MemberTables[1].memberColumn)),
        withMembers(GLAcctGroupType, MemberTables[3], {}),
    };
    return parts.join(QStringLiteral(" Union All "));
}

namespace {

/// The member of every member row of the current group, joined by ",".
QString memberList(DataSet &groups, const MemberTable &table)
{
    QStringList members;
    DataSet memberRows;
    // The local set shows the nested rows of the record on which groups stands, so the caller must
    // be positioned first. Members 3 and 7 give "3,7"; no members give an empty text.
    memberRows.setDataSetField(&groups.fieldByName(text(table.nestedName)));
    const Field &member = memberRows.fieldByName(text(table.memberColumn));
    for (memberRows.first(); !memberRows.eof(); memberRows.next())
        members << member.asString();
    return members.join(u',');
}

} // namespace

GroupMemberLists GroupMembersServerSource::ReadGroupMembers(TBaseDatabaseDataModule &session)
{
    TdmServerGroup module;
    module.SetAutoConnectDatabase(false);
    module.SetDatabaseDM(&session);
    DataSet groups;
    module.GetRecords(module.GetProviderParams(), groups);
    GroupMemberLists lists;
    Field &groupKey = groups.fieldByName(GroupKey);
    for (groups.first(); !groups.eof(); groups.next()) {
        if (groupKey.isNull())
            continue;
        const qint64 groupNo = groupKey.asLargeInt();
        // Each group with a key gets an entry in all three lists, so a group of banks appears
        // among the branches with an empty text. The general-ledger accounts at position 3 are not
        // collected.
        lists.branches.insert(groupNo, memberList(groups, MemberTables[0]));
        lists.glBranches.insert(groupNo, memberList(groups, MemberTables[1]));
        lists.banks.insert(groupNo, memberList(groups, MemberTables[2]));
    }
    return lists;
}
