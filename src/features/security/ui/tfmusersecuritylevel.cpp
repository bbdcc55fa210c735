/*
 * Adds an "Agent Rights" page to the security level editor: a list of agents whose profile numbers
 * travel as item data. LoadFromSecurity fills the list, addAgent and editClicked change it and
 * raise the changed flag, and SaveAgentRightsToSecurity writes it back whole. The list has two
 * modes, plain and removing, and setEditMode is the one place that switches between them. The list
 * also limits the View Own Activities choice on another page: adjustUsing changes the offered
 * items and CanAcceptSettings refuses combinations that do not fit.
 */
#include "features/security/ui/tfmusersecuritylevel.h"

#include "ui/tvlprofileedit.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using R = TLoginSecurity::Restriction;

} // namespace

TfmUserSecurityLevel::TfmUserSecurityLevel(const std::vector<MenuNode> &mainMenu, SecurityFormSources sources,
                                           QWidget *parent)
    : TfmSecurityLevel(mainMenu, std::move(sources), parent)
{
    setObjectName(QStringLiteral("fmUserSecurityLevel"));
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *note = new QLabel(
        tr("This setting allows an agent who has the View Own Profiles, View Own Res Cards, and/or View Own "
           "Activities boxes checked on the Other Restrictions tab to also access Profiles, Res Cards, and "
           "Activities associated with the following additional Agent(s):"),
        page);
    note->setWordWrap(true);
    m_searchGroup = new QGroupBox(tr("Agent Profile Search"), page);
    m_agentSearch = new TVLProfileEdit(m_searchGroup);
    m_agentSearch->setObjectName(QStringLiteral("edtAgentSearch"));
    m_agentSearch->SetProfileTypes(int(ProfileTypeValue::prAgent));
    m_add = new QPushButton(tr("Add"), m_searchGroup);
    m_add->setObjectName(QStringLiteral("btnAgentAdd"));
    auto *searchRow = new QHBoxLayout(m_searchGroup);
    searchRow->addWidget(m_agentSearch, 1);
    searchRow->addWidget(m_add);
    m_agents = new QListWidget(page);
    m_agents->setObjectName(QStringLiteral("lvAgents"));
    // Created without a caption; the setEditMode call that ends the constructor gives it one and
    // hides Select All.
    m_edit = new QPushButton(page);
    m_edit->setObjectName(QStringLiteral("btnAgentEdit"));
    m_selectAll = new QCheckBox(tr("Select All"), page);
    m_selectAll->setObjectName(QStringLiteral("chSelectAll"));
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(m_edit);
    editRow->addWidget(m_selectAll);
    editRow->addStretch();
    layout->addWidget(note);
    layout->addWidget(m_searchGroup);
    layout->addWidget(m_agents, 1);
    layout->addLayout(editRow);
    addPage(page, tr("Agent Rights"));

    connect(m_add, &QPushButton::clicked, this, &TfmUserSecurityLevel::addAgent);
    connect(m_edit, &QPushButton::clicked, this, &TfmUserSecurityLevel::editClicked);
    connect(m_selectAll, &QCheckBox::toggled, this, &TfmUserSecurityLevel::selectAllToggled);
    connect(m_agents, &QListWidget::itemChanged, this, &TfmUserSecurityLevel::agentChecked);
    // Skipped while a login is being loaded, because LoadFromSecurity calls adjustUsing itself
    // once the agents are in the list.
    connect(chViewOwnActivities(), &QCheckBox::toggled, this, [this] {
        if (!Loading())
            adjustUsing();
    });
    setEditMode(EditMode::Normal);
}

TfmUserSecurityLevel::~TfmUserSecurityLevel() = default;

void TfmUserSecurityLevel::DoInitializeSecurityForm(TLoginSecurity &LogSec)
{
    TfmSecurityLevel::DoInitializeSecurityForm(LogSec);
    m_agents->clear();
    setEditMode(EditMode::Normal);
    // The flag is cleared nowhere else, so the form must be initialized for each login before its
    // agents are edited.
    m_agentRightsChanged = false;
}

bool TfmUserSecurityLevel::SessionEditsRights() const
{
    return TfmSecurityLevel::SessionEditsRights() || m_sources.myLoginKeepsLogins;
}

void TfmUserSecurityLevel::LoadFromSecurity(TLoginSecurity &LogSec)
{
    TfmSecurityLevel::LoadFromSecurity(LogSec);
    // Raised after the base class has loaded its part, so that the toggle handler stays out while
    // the list is rebuilt.
    m_loading = true;
    m_agents->clear();
    for (const TLoginSecurity::AllowedAgent &agent : LogSec.AgentsAllowed()) {
        auto *item = new QListWidgetItem(agent.name, m_agents);
        // The number identifies the agent; the item's text is only its name. Saving and the
        // duplicate test both read this role.
        item->setData(Qt::UserRole, agent.profileNo);
    }
    sortAgents();
    setEditMode(EditMode::Normal);
    adjustUsing();
    m_loading = false;
}

void TfmUserSecurityLevel::SaveAgentRightsToSecurity(TLoginSecurity &LogSec)
{
    // Cleared before adding, so the target ends up with exactly the rows shown and removed agents
    // drop out.
    LogSec.ClearAgentsAllowed();
    for (int row = 0; row < m_agents->count(); ++row)
        LogSec.AddAgentAllowed(m_agents->item(row)->text(), m_agents->item(row)->data(Qt::UserRole).toLongLong());
}

bool TfmUserSecurityLevel::listed(qint64 profileNo) const
{
    // Compares numbers, so two agents of the same name can both be listed.
    for (int row = 0; row < m_agents->count(); ++row) {
        if (m_agents->item(row)->data(Qt::UserRole).toLongLong() == profileNo)
            return true;
    }
    return false;
}

void TfmUserSecurityLevel::addAgent()
{
    const QString name = m_agentSearch->text();
    if (name.trimmed().isEmpty())
        return;
    qint64 profileNo = 0;
    try {
        profileNo = m_agentSearch->ProfileNo();
    } catch (const Exception &) {
        profileNo = 0; // no agent profile matches the text
    }
    // Order matters: an open choice must end quietly here, or the "No Matching" message below
    // would appear although agents were found.
    if (profileNo <= 0 && m_agentSearch->Choosing())
        return; // several agents match: the list is down for the choice
    if (profileNo <= 0) {
        MessagePresenter::instance().showInformation(this, tr("No Matching Agent Profiles Found."));
        m_agentSearch->setFocus();
        return;
    }
    if (listed(profileNo)) {
        MessagePresenter::instance().showInformation(this, tr("%1 already exists in list.").arg(name));
        return;
    }
    auto *item = new QListWidgetItem(name, m_agents);
    item->setData(Qt::UserRole, profileNo);
    // New items have no box yet. Setting it fires itemChanged, and agentChecked then unticks
    // Select All, since not every row is ticked any more.
    if (m_editMode == EditMode::Removing)
        item->setCheckState(Qt::Unchecked);
    m_agentRightsChanged = true;
    sortAgents();
    adjustUsing();
}

void TfmUserSecurityLevel::editClicked()
{
    // The same button works in two steps: one click brings up the boxes, the next removes the
    // ticked agents and ends the mode. With nothing ticked it just ends the mode.
    if (m_editMode == EditMode::Normal) {
        setEditMode(EditMode::Removing);
        return;
    }
    bool deleted = false;
    // Runs backwards because takeItem moves later rows up. With rows 1 and 2 ticked, a forward
    // loop would delete row 1, move row 2 into its place and step past it. takeItem also hands
    // over ownership, hence the delete.
    for (int row = m_agents->count() - 1; row >= 0; --row) {
        if (m_agents->item(row)->checkState() == Qt::Checked) {
            delete m_agents->takeItem(row);
            deleted = true;
        }
    }
    if (deleted) {
        m_agentRightsChanged = true;
        sortAgents();
        adjustUsing();
    }
    setEditMode(EditMode::Normal);
}

void TfmUserSecurityLevel::setEditMode(EditMode mode)
{
    m_editMode = mode;
    const bool removing = mode == EditMode::Removing;
    m_edit->setText(removing ? tr("Remove Selected") : tr("Edit List"));
    // Without the blocker each changed box would call agentChecked in the middle of the switch.
    const QSignalBlocker blockList(m_agents);
    for (int row = 0; row < m_agents->count(); ++row) {
        QListWidgetItem *item = m_agents->item(row);
        if (removing) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // A box is drawn as long as the role holds a value, so clearing the flag alone would
            // leave it visible.
            item->setData(Qt::CheckStateRole, QVariant());
        }
    }
    // Keeps the reset of Select All from running selectAllToggled over the rows.
    const QSignalBlocker blockAll(m_selectAll);
    m_selectAll->setChecked(false);
    m_selectAll->setVisible(removing);
}

void TfmUserSecurityLevel::selectAllToggled(bool checked)
{
    // Otherwise agentChecked would run after each row and flip Select All while only part of the
    // rows are done.
    const QSignalBlocker block(m_agents);
    for (int row = 0; row < m_agents->count(); ++row)
        m_agents->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfmUserSecurityLevel::agentChecked()
{
    if (m_editMode != EditMode::Removing)
        return;
    // An empty list counts as not all ticked. With 2 of 3 rows ticked Select All is off, and the
    // third tick turns it on. The blocker below keeps that from writing back to the rows.
    bool all = m_agents->count() > 0;
    for (int row = 0; row < m_agents->count() && all; ++row)
        all = m_agents->item(row)->checkState() == Qt::Checked;
    const QSignalBlocker block(m_selectAll);
    m_selectAll->setChecked(all);
}

void TfmUserSecurityLevel::sortAgents()
{
    // Ordinal order, as the names compare byte by byte.
    QList<QListWidgetItem *> items;
    // The items themselves are moved out and back, so profile numbers and ticks survive the sort.
    // Capitals come before small letters: "Zed" sorts ahead of "adams".
    while (m_agents->count() > 0)
        items << m_agents->takeItem(0);
    std::stable_sort(items.begin(), items.end(),
                     [](const QListWidgetItem *a, const QListWidgetItem *b) { return a->text() < b->text(); });
    for (QListWidgetItem *item : items)
        m_agents->addItem(item);
}

void TfmUserSecurityLevel::adjustUsing()
{
    QComboBox *using_ = cbViewOwnActType();
    const QSignalBlocker block(using_);
    // The login name choice is on offer only while no agents are listed. If it is the current
    // choice when an agent is added it stays, and CanAcceptSettings asks the user to change it.
    const int loginName = using_->findText(ActivityLoginNameText());
    if (m_agents->count() == 0) {
        if (loginName < 0)
            using_->insertItem(0, ActivityLoginNameText());
    } else if (loginName >= 0 && !ViewOwnActivitiesByLoginName()) {
        using_->removeItem(loginName);
    }
}

bool TfmUserSecurityLevel::CanAcceptSettings()
{
    // An empty agent list needs neither test. Otherwise the login name choice is refused first,
    // then at least one view-own restriction must be on, because the agents only widen such a
    // restriction.
    if (m_agents->count() > 0) {
        if (ViewOwnActivitiesByLoginName()) {
            MessagePresenter::instance().showInformation(
                this, tr("You must change the View Own Activities Only option to use Profile Primary Agent on the "
                         "Other Restrictions tab in order to use the Agent Rights feature."));
            return false;
        }
        const bool viewOwn = RestrictionBox(R::ViewOwnProfilesOnly)->isChecked()
            || RestrictionBox(R::ViewOwnResCardsOnly)->isChecked() || ViewOwnActivitiesByPrimaryAgent();
        if (!viewOwn) {
            MessagePresenter::instance().showInformation(
                this, tr("You must check at least one of these options on the Other Restrictions tab in order to use "
                         "the Agent Rights feature: \n\nView Own Profiles Only\nView Own Res Cards Only\nView Own "
                         "Activities Only Using: Profile Primary Agent"));
            return false;
        }
    }
    return TfmSecurityLevel::CanAcceptSettings();
}

void TfmUserSecurityLevel::SetControlsEnabled(bool enabled)
{
    TfmSecurityLevel::SetControlsEnabled(enabled);
    m_edit->setEnabled(enabled);
    m_selectAll->setEnabled(enabled);
    m_agentSearch->setEnabled(enabled);
    m_add->setEnabled(enabled);
    m_searchGroup->setVisible(enabled);
    m_edit->setVisible(enabled);
    // Only hides: enabling does not bring Select All back, since it belongs to the removing mode
    // and setEditMode shows it there.
    if (!enabled)
        m_selectAll->setVisible(false);
}
