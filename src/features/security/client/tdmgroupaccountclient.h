#pragma once

#include "client/tdmbaselocaldseditprovider.h"

/**
 * The agency's security groups with their rights rows, as forms use them:
 * the main dataset holds group rows (GROUPSECURITYNO, NAME, FLAGS, AGENCY_LINKNO) and
 * cdsGroupItems the rights rows of the current group (GROUPSECURITY_LINKNO,
 * FIELDNO1, FIELDNO2, FIELDINTVALUE). ApplyUpdates saves groups and items
 * together; a new group's temporary key becomes its generator key on save,
 * in its items too.
 */
class TdmGroupAccountClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmGroupAccountClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmGroupAccountClient() override;

    QString ClassName() const override { return QStringLiteral("TdmGroupAccountClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmGroupAccountServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    void Disconnect() override;

    /// The rights rows of the main dataset's current group.
    DataSet &cdsGroupItems() { return m_groupItems; }

    /// Every group of the agency, ordered by name.
    void LoadGroupAccounts();
    /// One group by key; -1 makes a new row (left in insert state) and answers its temporary key.
    qint64 LoadGroupAccount(qint64 RecNo);
    /// A new group row carrying a temporary key; answers the key.
    qint64 NewGroupAccount();
    /// Inserts one more group row into the loaded groups, carrying a temporary key; answers the key.
    qint64 InsertAccount();
    /// The number of the agency's logins in group `GroupSecNo`.
    int GetGroupSecNoCount(qint64 GroupSecNo);

private:
    void attachItems();

    DataSet m_groupItems;
};
