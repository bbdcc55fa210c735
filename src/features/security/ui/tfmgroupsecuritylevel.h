#pragma once

#include "features/security/client/groupmembers.h"
#include "features/security/ui/tfmsecuritylevel.h"

class QLineEdit;
class QListWidget;
class TDMAppServerClient;

/// "User Group Security Level": the security level editor of one security group, with its name and members.
class TfmGroupSecurityLevel : public TfmSecurityLevel
{
    Q_OBJECT

public:
    TfmGroupSecurityLevel(TDMAppServerClient *connection, const std::vector<MenuNode> &mainMenu,
                          SecurityFormSources sources, QWidget *parent = nullptr);
    ~TfmGroupSecurityLevel() override;

    qint64 GroupSecurityNo() const { return m_groupSecurityNo; }
    /// Sets the group and lists its members (none for a key below 0).
    void SetGroupSecurityNo(qint64 groupNo);
    bool CanAcceptSettings() override;

    QLineEdit *edGroupName() const { return m_name; }
    QListWidget *lbUsersInGroup() const { return m_members; }

protected:
    void SetControlsEnabled(bool enabled) override;

private:
    TDMAppServerClient *m_connection;
    qint64 m_groupSecurityNo = -1;
    QList<GroupMember> m_groupMembers;
    QLineEdit *m_name = nullptr;
    QListWidget *m_members = nullptr;
};
