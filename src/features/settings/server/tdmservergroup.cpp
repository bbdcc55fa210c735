#include "features/settings/server/tdmservergroup.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

namespace {

const QString GroupTable = QStringLiteral("Groups");
const QString GroupKey = QStringLiteral("GroupNo");
const QString GroupLink = QStringLiteral("Groups_LinkNo");
const QString Generator = QStringLiteral("GroupNo_gen");

/// A nested dataset of members, the table it is stored in, and the member column.
struct MemberTable
{
    const char *nestedName;
    const char *table;
    const char *memberColumn;
};

constexpr MemberTable MemberTables[] = {
    {"BranchGroupQuery", "BranchGroups", "Branch_LinkNo"},
    {"GLBranchGroupQuery", "GLBranchGroups", "GLBranch_LinkNo"},
    {"BankGroupQuery", "BankGroups", "Bank_LinkNo"},
    {"GLAcctGroupQuery", "GLAcctGroups", "GL_LinkNo"},
};

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

/**
 * The condition that keeps member groups whose members all lie in `allowed`:
 * "*" keeps all, an empty list none. Each item must be a whole number; it
 * reaches the statement as that number.
 */
QString allowedMembersCondition(const QString &allowed, const char *table, const char *memberColumn)
{
    const QString list = allowed.trimmed();
    if (list == u'*')
        return {};
    if (list.isEmpty())
        return QStringLiteral(" and g.groupno=-1");
    QStringList numbers;
    for (const QString &item : list.split(u',')) {
        bool ok = false;
        const qint64 number = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("Invalid Int64 Format: ") + item.trimmed());
        numbers << QString::number(number);
    }
    return QStringLiteral(" and g.groupno not in (select m2.Groups_LinkNo from %1 m2 where m2.agency_linkno=:agencyno "
                          "and m2.%2 not in (%3))")
        .arg(text(table), text(memberColumn), numbers.join(u','));
}

} // namespace

int TdmServerGroup::memberIndex(const QString &nestedName)
{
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
        m_insertMember[size_t(i)] = &CreateQuery(QStringLiteral("Insert") + nested, ServerQuery::TransactionKind::ReadWrite);
        m_deleteMember[size_t(i)] = &CreateQuery(QStringLiteral("Delete") + nested, ServerQuery::TransactionKind::ReadWrite);
    }
    m_groupTypeQuery.setName(QStringLiteral("GroupTypeQuery"));
    m_allowedGroupQuery.setName(QStringLiteral("AllowedGroupQuery"));
}

TdmServerGroup::~TdmServerGroup() = default;

QString TdmServerGroup::GetGeneratorName() const
{
    return Generator;
}

QString TdmServerGroup::GetTableName() const
{
    return GroupTable;
}

QString TdmServerGroup::GetPrimaryKeyFields() const
{
    return GroupKey;
}

QString TdmServerGroup::GetNonUpdateFields() const
{
    return QStringLiteral("GroupType");
}

void TdmServerGroup::CreateFieldDefs(FieldDefs &fieldDefs)
{
    fieldDefs.add(GroupKey, ftLargeint);
    fieldDefs.add(QStringLiteral("GroupType"), ftString, 20);
    fieldDefs.add(QStringLiteral("GroupType_LinkNo"), ftLargeint);
    fieldDefs.add(QStringLiteral("Groups"), ftString, 128);
    fieldDefs.add(QStringLiteral("Description"), ftString, 80);
    fieldDefs.add(QStringLiteral("IsActive"), ftString, 1);
    for (const MemberTable &table : MemberTables) {
        FieldDef &nested = fieldDefs.add(text(table.nestedName), ftDataSet);
        nested.childDefs->add(text(table.memberColumn), ftLargeint);
        nested.childDefs->add(GroupLink, ftLargeint);
    }
}

void TdmServerGroup::CreateMainDataset()
{
    TdmBaseDSUpdateProvider::CreateMainDataset();
    FieldDefs types;
    types.add(QStringLiteral("GroupTypeNo"), ftLargeint);
    types.add(QStringLiteral("GroupType"), ftString, 80);
    m_groupTypeQuery.close();
    m_groupTypeQuery.setFieldDefs(types);
    m_groupTypeQuery.createDataSet();
    FieldDefs allowed;
    allowed.add(GroupKey, ftLargeint);
    allowed.add(QStringLiteral("GroupName"), ftString, 128);
    allowed.add(QStringLiteral("GroupType_LinkNo"), ftLargeint);
    allowed.add(QStringLiteral("IsActive"), ftString, 1);
    m_allowedGroupQuery.close();
    m_allowedGroupQuery.setFieldDefs(allowed);
    m_allowedGroupQuery.createDataSet();
}

void TdmServerGroup::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    // Each level with the agency column, so that inserts write the session's agency themselves.
    FieldDefs groups;
    groups.assign(MainCDSQuery().fieldDefs(), FieldDefs::NestedFields::Skip);
    groups.add(QStringLiteral("AGENCY_LINKNO"), ftLargeint);
    PrepareUpdateQueries(groups, &InsertQuery(), nullptr, &DeleteQuery(), GroupTable, GroupKey,
                         QStringLiteral("GroupType"), true);
    UpdateQuery().setSql(QStringLiteral(
        "update Groups set GroupType_LinkNo=:NEWGROUPTYPE_LINKNO, Groups=:NEWGROUPS, Description=:DESCRIPTION, "
        "IsActive=:ISACTIVE where GroupNo=:GROUPNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
    const FieldDefs &shape = MainCDSQuery().fieldDefs();
    for (int i = 0; i < MemberTableCount; ++i) {
        const MemberTable &table = MemberTables[i];
        FieldDefs members = *shape.childDefs(shape.indexOf(text(table.nestedName)));
        members.add(QStringLiteral("AGENCY_LINKNO"), ftLargeint);
        PrepareUpdateQueries(members, m_insertMember[size_t(i)], nullptr, m_deleteMember[size_t(i)], text(table.table),
                             GroupLink + u',' + text(table.memberColumn), {}, true);
    }
}

void TdmServerGroup::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    dataSet.setIndexFieldNames(GroupKey);
    SelectRequest select;
    select.tableName = GroupTable;
    select.alias = QStringLiteral("G");
    select.excludeCols = QStringLiteral("GroupType");
    select.extraCols = QStringLiteral("GT.GroupType");
    // An inner join: a group whose type does not exist is not listed.
    select.join = QStringLiteral("GroupType GT on GT.GroupTypeNo=G.GroupType_LinkNo");
    select.byAgency = true;
    ProcessMasterQuery(DetailQuery(), dataSet, BuildSelectSQL(select, dataSet.fieldDefs()), {}, false);
    for (const MemberTable &table : MemberTables)
        LoadNestedDetail(text(table.table), text(table.nestedName), GroupLink, {}, {}, {}, {}, dataSet);
}

void TdmServerGroup::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                            UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (const Field *nestedField = deltaDS.dataSetField()) {
        // A member row: inserted or deleted; a changed member writes nothing.
        const int index = memberIndex(nestedField->fieldName());
        if (index < 0)
            return;
        ProcessDeltas(deltaDS, updateKind, {}, true,
                      GroupLink + u',' + text(MemberTables[index].memberColumn), text(MemberTables[index].table),
                      m_deleteMember[size_t(index)], nullptr, m_insertMember[size_t(index)]);
        return;
    }
    if (updateKind == UpdateKind::Modify) {
        ServerQuery &update = UpdateQuery();
        Binder().bindDeltaFields(update.params(), deltaDS,
                                 QStringLiteral("GroupType_LinkNo,Groups,GroupNo,Description,IsActive"),
                                 QStringLiteral("NEWGROUPTYPE_LINKNO,NEWGROUPS,GROUPNO,DESCRIPTION,ISACTIVE"));
        // The row is found by its key as loaded.
        ParameterBinder::bindField(deltaDS.fieldByName(GroupKey), update.paramByName(QStringLiteral("GROUPNO")),
                                   fvtOldValue);
        LogQueryStart(update);
        LogQueryParams(update);
        update.execute(GetDatabaseDM());
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(update.rowsAffected()), 0);
        if (update.rowsAffected() < 1)
            throw Exception(QStringLiteral("Record not found or changed by another user"));
        return;
    }
    qint64 newKey = 0;
    if (AssignNewKey(deltaDS, GroupKey, {}, newKey, Generator)) {
        for (const MemberTable &table : MemberTables)
            FillNestedNewKeys(deltaDS, text(table.nestedName), GroupLink, newKey);
        // The new group's key goes back to the client with the apply.
        if (updateKind == UpdateKind::Insert)
            fProviderRecNo = newKey;
    }
    ProcessDeltas(deltaDS, updateKind, {}, true, GroupKey, GroupTable, &DeleteQuery(), nullptr, &InsertQuery());
}

DataSet &TdmServerGroup::GetGroupTypes()
{
    EnsureCreated();
    ConnectionHold hold(*this, QStringLiteral("GetGroupTypes"));
    emptyDataSet(m_groupTypeQuery);
    LoadDetailRows(QStringLiteral("GroupType"), {}, false, nullptr, {}, {}, {}, {}, m_groupTypeQuery, {});
    hold.release();
    return m_groupTypeQuery;
}

DataSet &TdmServerGroup::GetAllowedGroups()
{
    EnsureCreated();
    ConnectionHold hold(*this, QStringLiteral("GetAllowedGroups"));
    emptyDataSet(m_allowedGroupQuery);
    ProcessMasterQuery(MainQuery(), m_allowedGroupQuery, allowedGroupsSQL(), {}, false, nullptr, 0, 0, 0, true);
    hold.release();
    return m_allowedGroupQuery;
}

QString TdmServerGroup::allowedGroupsSQL()
{
    const TVQZUserPermissions &rights = GetDatabaseDM().VQZUserPermissions();
    const QString select = QStringLiteral("select GroupNo, Groups As GroupName, GroupType_LinkNo, IsActive from groups g "
                                          "where g.agency_linkno=:agencyno and g.grouptype_linkno");
    auto withMembers = [&](int type, const MemberTable &table, const QString &condition) {
        return select + QStringLiteral("=%1 and exists (select 1 from %2 m where m.Groups_LinkNo=g.GroupNo and "
                                       "m.agency_linkno=:agencyno)")
                            .arg(type)
                            .arg(text(table.table))
            + condition;
    };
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

/// The first column of every member row of the current group, joined by ",".
QString memberList(DataSet &groups, const QString &nestedName)
{
    QStringList members;
    DataSet memberRows;
    memberRows.setDataSetField(&groups.fieldByName(nestedName));
    for (memberRows.first(); !memberRows.eof(); memberRows.next())
        members << memberRows.field(0).asString();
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
        lists.banks.insert(groupNo, memberList(groups, QStringLiteral("BankGroupQuery")));
        lists.branches.insert(groupNo, memberList(groups, QStringLiteral("BranchGroupQuery")));
        lists.glBranches.insert(groupNo, memberList(groups, QStringLiteral("GLBranchGroupQuery")));
    }
    return lists;
}
