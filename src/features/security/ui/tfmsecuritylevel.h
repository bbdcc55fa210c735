#pragma once

#include "features/security/client/tloginsecurity.h"
#include "ui/menunode.h"
#include "ui/tfmksbase.h"
#include "util/countrycodetype.h"

#include <QList>
#include <QPair>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QPushButton;
class TKSCache;
class TVLComboCheckList;

/// What the security editors read besides the edited object: the agency's branches and settings.
struct SecurityFormSources
{
    /// Every branch of the agency: name and number, in the branch list's order.
    QList<QPair<QString, qint64>> branches;
    bool creditLimitPrompting = false;
    TCountryCodeType countryCode = TCountryCodeType::Ver_unknown;
    /// The agency's GDS profile pseudo-city list has a value (the item for it is offered).
    bool gdsProfilePccsSet = false;
    /// The login of this session (the editors are read-only unless it is SYSDBA).
    QString myLoginName;
    /// The session's login is an administrator login other than SYSDBA (authorization 2): it edits as SYSDBA does.
    bool myLoginAdministers = false;
    /// The session's login keeps the agency's logins (TLoginSecurity::AdministersLogins): a login's rights are
    /// editable for it, the security groups' are not.
    bool myLoginKeepsLogins = false;
    /// Whether the main window shows a menu item; without it every item counts as shown.
    std::function<bool(const QString &itemName)> menuItemVisible;

    /// The sources as the application cache of this session has them.
    static SecurityFormSources FromCache(TKSCache &cache);
};

/**
 * "Advanced Security Level": shows and edits the rights of one TLoginSecurity
 * object. The caller calls InitializeSecurityForm and LoadFromSecurity, shows
 * the dialog modally and, on OK, takes the rights back with SaveToSecurity;
 * nothing is written to the database here. Read-only unless this session's
 * login is SYSDBA (for a login's rights also an administrator of the agency)
 * and the edited login is not.
 */
class TfmSecurityLevel : public TfmKSBase
{
    Q_OBJECT

public:
    /// The access lists, in TLoginSecurity::AccessKind order.
    static constexpr int AccessListCount = int(TLoginSecurity::AccessKind::Count);
    static constexpr int TabListCount = int(TLoginSecurity::ProfileKind::Count);

    TfmSecurityLevel(const std::vector<MenuNode> &mainMenu, SecurityFormSources sources, QWidget *parent = nullptr);
    ~TfmSecurityLevel() override;

    void InitializeSecurityForm(TLoginSecurity &LogSec) { DoInitializeSecurityForm(LogSec); }
    virtual bool CanAcceptSettings();
    virtual void LoadFromSecurity(TLoginSecurity &LogSec);
    virtual void SaveToSecurity(TLoginSecurity &LogSec);

    bool ChangedSettings() const { return m_changedSettings; }
    bool IsNew() const { return m_isNew; }
    void SetIsNew(bool isNew) { m_isNew = isNew; }

    // The controls, for the editors built on this one and for tests.
    QTabWidget *pcSecurity() const { return m_pages; }
    QTreeWidget *tvMenu() const { return m_tvMenu; }
    QListWidget *chAccAdlBranches() const { return m_branches; }
    QCheckBox *chLimitBranches() const { return m_limitBranches; }
    QComboBox *AccessList(TLoginSecurity::AccessKind kind) const { return m_access[std::size_t(kind)]; }
    TVLComboCheckList *TabList(TLoginSecurity::ProfileKind kind) const { return m_tabLists[std::size_t(kind)]; }
    /// The check box of a restriction (also the inverted "MS Word" one); nullptr for one without a box.
    QCheckBox *RestrictionBox(TLoginSecurity::Restriction which) const;
    QCheckBox *chViewOwnActivities() const { return m_viewOwnActivities; }
    QComboBox *cbViewOwnActType() const { return m_viewOwnActType; }
    QPushButton *btnOK() const { return m_ok; }
    /// The tree item of the menu item `name` (any case); nullptr when it is not in the tree.
    QTreeWidgetItem *MenuNodeOf(const QString &name) const;

    static QString ActivityLoginNameText();
    static QString ProfilePrimaryAgentText();

protected:
    virtual void DoInitializeSecurityForm(TLoginSecurity &LogSec);
    /// Whether this session edits the rights shown (those of a login other than the administrator login).
    virtual bool SessionEditsRights() const;
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;
    bool Validate() override;
    void showEvent(QShowEvent *event) override;

    /// Adds a tab page after the existing ones.
    void addPage(QWidget *page, const QString &caption);
    /// The "Using:" choice shown and the view-own settings, as the editors built on this one ask.
    bool ViewOwnActivitiesByLoginName() const;
    bool ViewOwnActivitiesByPrimaryAgent() const;
    int SelectUsing(const QString &text);
    void setChangedSettings() { if (!m_loading) m_changedSettings = true; }
    bool Loading() const { return m_loading; }
    bool creditLimitPrompting() const { return m_sources.creditLimitPrompting; }
    QVBoxLayout *topLayout() const { return m_top; }

    SecurityFormSources m_sources;
    bool m_loading = false;

private:
    struct RestrictionRow
    {
        TLoginSecurity::Restriction which;
        const char *objectName;
        const char *caption;
        bool inverted;
        QCheckBox *box = nullptr;
    };

    void buildForm();
    void buildMenuTree(const TLoginSecurity &LogSec);
    void addMenuNodes(QTreeWidgetItem *parent, const std::vector<MenuNode> &nodes, bool top);
    bool menuItemLeftOut(const MenuNode &node) const;
    void collectUnchecked(QTreeWidgetItem *item, QStringList &names) const;
    void branchClicked(QListWidgetItem *item);
    void limitBranchesToggled(bool checked);
    void maskCardNosToggled(bool checked);
    void updateUsingVisible();
    void enableCreditLimitBoxes();

    const std::vector<MenuNode> &m_mainMenu;
    bool m_changedSettings = false;
    bool m_isNew = false;
    bool m_branchUpdating = false;
    QVBoxLayout *m_top = nullptr;
    QTabWidget *m_pages = nullptr;
    QTreeWidget *m_tvMenu = nullptr;
    QListWidget *m_branches = nullptr;
    QCheckBox *m_limitBranches = nullptr;
    std::array<QComboBox *, AccessListCount> m_access{};
    std::array<QLabel *, 2> m_profileLabels{};
    std::array<QLabel *, 2> m_tabLabels{};
    std::array<TVLComboCheckList *, TabListCount> m_tabLists{};
    std::array<QList<ProfileTabType>, TabListCount> m_tabTypes{};
    std::vector<RestrictionRow> m_restrictions;
    QCheckBox *m_viewOwnActivities = nullptr;
    QComboBox *m_viewOwnActType = nullptr;
    QLabel *m_usingLabel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
