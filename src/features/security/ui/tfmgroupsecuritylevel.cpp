/*
 * Adds a group name and a list of member logins to the inherited security level form, and refuses
 * settings that clash with the agent data of those members. SetGroupSecurityNo reads the members
 * into m_groupMembers, and CanAcceptSettings later judges that copy without reading again. The
 * group number therefore has to be set before the settings are accepted, or the member checks find
 * nobody. The group's own checks come first and the inherited branch check last.
 */
#include "features/security/ui/tfmgroupsecuritylevel.h"

#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

using R = TLoginSecurity::Restriction;

// Puts the line break before each name, so the list starts on its own line below the message text:
// {"A", "B"} gives "\nA\nB", and an empty list gives an empty string.
QString namesOnLines(const QStringList &names)
{
    QString text;
    for (const QString &name : names)
        text += u'\n' + name;
    return text;
}

} // namespace

// The base constructor has already built the tabs and the top layout, so this body can insert the
// name row at position 0, above the tabs, and append the member page after the inherited pages.
TfmGroupSecurityLevel::TfmGroupSecurityLevel(TDMAppServerClient *connection, const std::vector<MenuNode> &mainMenu,
                                             SecurityFormSources sources, QWidget *parent)
    : TfmSecurityLevel(mainMenu, std::move(sources), parent)
    , m_connection(connection)
{
    setObjectName(QStringLiteral("fmGroupSecurityLevel"));
    setWindowTitle(tr("User Group Security Level"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Group Name"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edGroupName"));
    nameRow->addWidget(m_name, 1);
    topLayout()->insertLayout(0, nameRow);
    // textChanged fires for setText() as well as for typing, so filling in the name from code also
    // reaches setChangedSettings().
    connect(m_name, &QLineEdit::textChanged, this, [this] { setChangedSettings(); });

    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Users currently belonging to this Group"), page));
    m_members = new QListWidget(page);
    m_members->setObjectName(QStringLiteral("lbUsersInGroup"));
    layout->addWidget(m_members, 1);
    addPage(page, tr("Users in Group"));
}

TfmGroupSecurityLevel::~TfmGroupSecurityLevel() = default;

void TfmGroupSecurityLevel::SetGroupSecurityNo(qint64 groupNo)
{
    m_groupSecurityNo = groupNo;
    m_members->clear();
    m_groupMembers = ReadGroupMembers(m_connection, groupNo);
    for (const GroupMember &member : std::as_const(m_groupMembers))
        m_members->addItem(member.loginName);
}

bool TfmGroupSecurityLevel::CanAcceptSettings()
{
    // The name is trimmed only for this test: a name of nothing but blanks is refused, while the
    // text in the field stays as typed.
    if (m_name->text().trimmed().isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("Please enter a valid Group Name"));
        m_name->setFocus();
        return false;
    }
    const bool ownProfiles = RestrictionBox(R::ViewOwnProfilesOnly)->isChecked();
    const bool ownResCards = RestrictionBox(R::ViewOwnResCardsOnly)->isChecked();
    // A new group skips the member checks; for an existing one they matter only when at least one
    // of the three "own records" options is on.
    if (!IsNew() && (ownProfiles || ownResCards || chViewOwnActivities()->isChecked())) {
        QStringList withoutAgent;
        // Own profiles, own res cards and activities by primary agent all need an agent profile
        // for each member. Activities by login name alone do not, so then withoutAgent stays empty
        // and only the agent rights check below applies.
        if (ownProfiles || ownResCards || ViewOwnActivitiesByPrimaryAgent()) {
            for (const GroupMember &member : std::as_const(m_groupMembers)) {
                if (!member.hasAgentProfile)
                    withoutAgent << member.loginName;
            }
        }
        if (!withoutAgent.isEmpty()) {
            MessagePresenter::instance().showInformation(
                this, tr("In order to enable View Own Profiles, Res Cards, or Activities Only, an Agent Profile must "
                         "be assigned to the following user(s): %1")
                          .arg(namesOnLines(withoutAgent)));
            return false;
        }
        // The group's own logins: by login name, further agents of a member would never be seen.
        if (ViewOwnActivitiesByLoginName()) {
            QStringList withAgents;
            for (const GroupMember &member : std::as_const(m_groupMembers)) {
                if (member.hasAgentRights)
                    withAgents << member.loginName;
            }
            if (!withAgents.isEmpty()) {
                MessagePresenter::instance().showInformation(
                    this, tr("View Own Activities Only Using: Activity Login Name cannot be used because the following "
                             "user(s) have Agent Rights in use: %1")
                              .arg(namesOnLines(withAgents)));
                return false;
            }
        }
    }
    return TfmSecurityLevel::CanAcceptSettings();
}

// The name becomes read-only instead of disabled, so its text can still be selected and copied.
void TfmGroupSecurityLevel::SetControlsEnabled(bool enabled)
{
    TfmSecurityLevel::SetControlsEnabled(enabled);
    m_name->setReadOnly(!enabled);
}
