#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "server/userrights.h"

#include <array>

/**
 * The agency's groups: named groups of a group type and, for the types that
 * collect branches (10), general-ledger branches (11), banks (12) and
 * general-ledger accounts (13), the members of each group as nested rows.
 * Reads list only groups whose type exists; writes generate the group's key
 * and hand it to its new member rows. Every statement binds the session's
 * agency.
 */
class TdmServerGroup : public TdmBaseDSUpdateProvider
{
public:
    static constexpr int BranchGroupType = 10;
    static constexpr int GLBranchGroupType = 11;
    static constexpr int BankGroupType = 12;
    static constexpr int GLAcctGroupType = 13;

    TdmServerGroup();
    ~TdmServerGroup() override;

    /// Every group type (GroupTypeNo, GroupType).
    DataSet &GetGroupTypes();
    /**
     * The groups the user may pick from: groups of other types, and member
     * groups all of whose members lie in the user's allowed branch, bank or
     * general-ledger branch list ("*" all, empty none); general-ledger account
     * groups with members unfiltered. A list item that is not a whole number
     * raises ConversionError.
     */
    DataSet &GetAllowedGroups();

    DataSet &GroupTypeQuery() { return m_groupTypeQuery; }
    DataSet &AllowedGroupQuery() { return m_allowedGroupQuery; }

    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;
    void CreateMainDataset() override;

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    QString GetNonUpdateFields() const override;

private:
    static constexpr int MemberTableCount = 4;
    /// The position of a nested member dataset among the four, -1 for another name.
    static int memberIndex(const QString &nestedName);
    QString allowedGroupsSQL();

    DataSet m_groupTypeQuery;
    DataSet m_allowedGroupQuery;
    std::array<ServerQuery *, MemberTableCount> m_insertMember{};
    std::array<ServerQuery *, MemberTableCount> m_deleteMember{};
};

/// The members of the agency's groups as the back-office rights read them, through TdmServerGroup.
class GroupMembersServerSource : public GroupMembersSource
{
public:
    GroupMemberLists ReadGroupMembers(TBaseDatabaseDataModule &session) override;
};
