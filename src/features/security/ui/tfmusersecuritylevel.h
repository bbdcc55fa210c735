#pragma once

#include "features/security/ui/tfmsecuritylevel.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class TVLProfileEdit;

/**
 * The security level editor of one login: adds the "Agent Rights" tab, the
 * further agents whose records the login may see under the view-own
 * restrictions. SaveAgentRightsToSecurity takes the list back.
 */
class TfmUserSecurityLevel : public TfmSecurityLevel
{
    Q_OBJECT

public:
    TfmUserSecurityLevel(const std::vector<MenuNode> &mainMenu, SecurityFormSources sources,
                         QWidget *parent = nullptr);
    ~TfmUserSecurityLevel() override;

    bool CanAcceptSettings() override;
    void LoadFromSecurity(TLoginSecurity &LogSec) override;
    void SaveAgentRightsToSecurity(TLoginSecurity &LogSec);
    bool AgentRightsChanged() const { return m_agentRightsChanged; }

    TVLProfileEdit *edtAgentSearch() const { return m_agentSearch; }
    QPushButton *btnAgentAdd() const { return m_add; }
    QPushButton *btnAgentEdit() const { return m_edit; }
    QCheckBox *chSelectAll() const { return m_selectAll; }
    QListWidget *lvAgents() const { return m_agents; }

protected:
    void DoInitializeSecurityForm(TLoginSecurity &LogSec) override;
    /// The agency's administrators edit a login's rights too.
    bool SessionEditsRights() const override;
    void SetControlsEnabled(bool enabled) override;

private:
    enum class EditMode { Normal, Removing };

    void addAgent();
    void editClicked();
    void setEditMode(EditMode mode);
    void selectAllToggled(bool checked);
    void agentChecked();
    void sortAgents();
    void adjustUsing();
    bool listed(qint64 profileNo) const;

    TVLProfileEdit *m_agentSearch = nullptr;
    QGroupBox *m_searchGroup = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QListWidget *m_agents = nullptr;
    EditMode m_editMode = EditMode::Normal;
    bool m_agentRightsChanged = false;
};
