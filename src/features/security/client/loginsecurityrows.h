#pragma once

#include <QString>
#include <QtGlobal>

class DataSet;
class TLoginSecurity;

/**
 * A login's rights read from and written to the rows that keep them: the
 * profile columns of its USERPROFILE row, the security items of the login or
 * of its group (menu items, access kinds, flags, profile tabs, branches) and
 * the agents it may work for.
 */
class LoginSecurityRows final
{
public:
    explicit LoginSecurityRows(TLoginSecurity &login) : m_login(login) {}

    void LoadFromDataset(DataSet &dsUserProfile, DataSet *dsUserSecurityItem, DataSet *dsUserSecurityAgents);
    void SaveToDataset(DataSet &dsUserProfile);
    void LoadFlagsFromUserTable(qint64 UserProfNo, DataSet &D2);
    void LoadFlagsFromGroupTable(qint64 GroupNo, DataSet &D2);
    void SaveFlagsToUserTable(qint64 UserProfNo, DataSet &D2);
    void SaveFlagsToGroupTable(qint64 GroupNo, DataSet &D2);
    void LoadFromUserAgentsTable(qint64 UserProfNo, DataSet &D2);
    void SaveToUserAgentsTable(qint64 UserProfNo, DataSet &D2);

private:
    void loadFlagsFromTable(qint64 key, const QString &keyField, DataSet &d);
    void saveFlagsToTable(qint64 key, const QString &keyField, DataSet &d);

    TLoginSecurity &m_login;
};
