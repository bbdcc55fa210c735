#pragma once

#include "features/security/ui/tfmsecuritylevel.h"

#include <functional>
#include <memory>

class QPushButton;
class QTableView;
class TDMAppServerClient;
class TdmGroupAccountClient;
class TfmGroupSecurityLevel;

/**
 * "User Group Security Administration": the agency's security groups by
 * name, added, modified and deleted in the group module's dataset; every
 * change goes to the database in one save when the list closes.
 */
class TfmGroupAdmin : public TfmKSBase
{
    Q_OBJECT

public:
    /// Shows the group editor modally; true when it closed with OK. Tests put in their own.
    using EditorRunner = std::function<bool(TfmGroupSecurityLevel &editor)>;

    /// `myLogin`: the logged-in user, whose main-menu item list the groups' rights rows follow.
    TfmGroupAdmin(TDMAppServerClient *connection, const std::vector<MenuNode> &mainMenu, SecurityFormSources sources,
                  const TLoginSecurity &myLogin, QWidget *parent = nullptr);
    ~TfmGroupAdmin() override;

    void SetEditorRunner(EditorRunner runner) { m_runEditor = std::move(runner); }
    TdmGroupAccountClient &dmGroupAccount() { return *m_dmGroupAccount; }
    QTableView *gGroupList() const { return m_grid; }

    /// Reads the agency's groups, ordered by name, and shows only the name column.
    void LoadGroups();
    void btnAddClick() { editGroup(true); }
    void btnModifyClick();
    void btnDeleteClick();
    /// Sends every pending change; raises "Error Saving GROUPS: ..." when the save fails.
    void SaveGroups();

protected:
    void showEvent(QShowEvent *event) override;

public:
    void done(int result) override;

private:

    void editGroup(bool isNew);
    void runAction(const std::function<void()> &action);

    TDMAppServerClient *m_connection;
    const std::vector<MenuNode> &m_mainMenu;
    SecurityFormSources m_sources;
    const TLoginSecurity &m_myLogin;
    std::unique_ptr<TdmGroupAccountClient> m_dmGroupAccount;
    EditorRunner m_runEditor;
    QTableView *m_grid = nullptr;
    bool m_saved = false;
};
