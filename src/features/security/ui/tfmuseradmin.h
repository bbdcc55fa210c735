#pragma once

#include "features/security/ui/tfmusersettings.h"

class DataSet;
class TCDSListView;
class TGridColReg;
class TdmSelectUserProfileClient;

/**
 * "User Account Administration": the agency's logins (disabled ones too,
 * never the sync login) by login name, opened in the login editor to add or
 * change one, and deleted (never SYSDBA).
 */
class TfmUserAdmin : public TfmKSBase
{
    Q_OBJECT

public:
    /// Shows the editor modally; true on OK. Tests put in their own.
    using EditorRunner = std::function<bool(TfmUserSettings &editor)>;

    TfmUserAdmin(const std::vector<MenuNode> &mainMenu, UserSettingsSources sources, QWidget *parent = nullptr);
    ~TfmUserAdmin() override;

    void SetEditorRunner(EditorRunner runner) { m_runEditor = std::move(runner); }
    /// Called after a delete so that cached login lists elsewhere follow.
    void SetUserListChanged(std::function<void()> changed) { m_userListChanged = std::move(changed); }

    /// Reads the logins again, ordered by login name, and selects the first.
    void RefreshList();
    /// Selects the row of `loginName` (exactly); the last row when none matches.
    void LocateLogin(const QString &loginName);
    QString SelectedLogin() const;

    void btnAddClick() { openEditor(true); }
    void btnModifyClick();
    void btnDeleteClick();

    TCDSListView *gUserList() const { return m_grid; }
    /// The rows the list shows (the list query's dataset, by login name).
    DataSet &Users() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void SetControlsEnabled(bool enabled) override;

private:
    void openEditor(bool isNew);
    void runAction(const std::function<void()> &action);
    /// USERPROFILENO of the selected row; 0 when none is.
    qint64 selectedKey() const;
    /// The per-login key of the list's column layout; empty before a login.
    static QString layoutKey();

    const std::vector<MenuNode> &m_mainMenu;
    UserSettingsSources m_sources;
    std::unique_ptr<TdmSelectUserProfileClient> m_users;
    EditorRunner m_runEditor;
    std::function<void()> m_userListChanged;
    TCDSListView *m_grid = nullptr;
    TGridColReg *m_gridColReg = nullptr;
    bool m_layoutLoaded = false;
    QPushButton *m_add = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;
};
