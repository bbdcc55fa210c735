/*
 * Sets up the filter of the activity manager and puts the login's own limits into it. The
 * constructor creates the tabs and ends with Reset, which restores the defaults and then writes
 * the login's limits over them. A login limited by agent is narrowed through the general
 * information tab, one limited by name through the activity tab's user criterion. Both limits are
 * read from m_login, which has to be set before a tab is asked for.
 */
#include "features/activities/model/actmanagerquerybuffer.h"

#include "util/lookupstring.h"

using namespace Qt::StringLiterals;

TActManagerQueryL3Buffer::TActManagerQueryL3Buffer(ManagerLogin login)
    : LoginManagerQueryBuffer(std::move(login))
{
    // A login kept to its agent's activities has the general information first:
    // the own-agent value is set before the other tabs exist.
    ProcessMyLogin();
    // The activity tab stays in the filter even when none of its criteria is set, because it is
    // the main tab here.
    tabActivity().SetAlwaysInclude(true);
    tabGenInfo();
    tabCommunication();
    Reset();
}

TActManagerQueryL3Buffer::~TActManagerQueryL3Buffer() = default;

TActivityTabBuffer2 &TActManagerQueryL3Buffer::tabActivity()
{
    // The tab receives the login's activity view here. ActivityTabSql reads its visibility rules
    // from that MyLogin, not from this buffer.
    return EnsureTab(m_tabActivity, [this](TActivityTabBuffer2 &tab) { tab.MyLogin = m_login.Activity(); });
}

QString TActManagerQueryL3Buffer::GetTitle() const
{
    return u"Activity"_s;
}

QString TActManagerQueryL3Buffer::MainTabClassName() const
{
    // The same text is used to register the tab's SQL step and to find the tab when a filter is
    // forked, so the three have to stay equal.
    return u"TActivityTabBuffer2"_s;
}

QString TActManagerQueryL3Buffer::GetAllRecordsCaption() const
{
    return LookupString(u"ALLACTSTEXT"_s, u"All Activities"_s);
}

bool TActManagerQueryL3Buffer::ownAgentRestricted() const
{
    // Value 2 limits by agent, value 1 by login name. A login allowed several agents has no single
    // value to preset and is left out here.
    return m_login.permissions.ViewOwnActivitiesOnly() == 2 && !m_login.HasMultipleAgentsAllowed();
}

void TActManagerQueryL3Buffer::setOwnAgentValue()
{
    TProfGenInfoTabBuffer2 &genInfo = tabGenInfo();
    const qint64 agent = m_login.SingleAgentAllowedValue();
    genInfo.primaryAgentNo = agent;
    genInfo.primaryAgentText.clear();
    // Without a name lookup the agent number stays set and its text stays empty.
    if (agent == 0 || !m_login.profileName)
        return;
    try {
        genInfo.primaryAgentText = m_login.profileName(agent);
    } catch (...) {
        // The agent's profile is gone: the value is cleared before the failure is told.
        genInfo.primaryAgentNo = 0;
        genInfo.primaryAgentOp = foNoOp;
        // The rethrow also leaves Reset early, so the defaults after that call are not applied.
        throw;
    }
}

void TActManagerQueryL3Buffer::Reset()
{
    // The base reset comes first, so that the login's limits written below are what remains.
    TManagerQueryBuffer::Reset();
    if (ownAgentRestricted()) {
        setOwnAgentValue();
        tabGenInfo().primaryAgentOp = foEqual;
    }
    tabGenInfo().mainFilterType = 1;
    // The name is compared without regard to case, so the SYSDBA account in any spelling gets no
    // user criterion.
    if (m_login.permissions.ViewOwnActivitiesOnly() == 1
        && m_login.loginName.compare(u"SYSDBA"_s, Qt::CaseInsensitive) != 0) {
        TActivityTabBuffer2 &activity = tabActivity();
        activity.fbUserName.op = foEqual;
        activity.cbUserName.Add(m_login.loginName.toUpper());
    }
}

void TActManagerQueryL3Buffer::ProcessMyLogin()
{
    if (ownAgentRestricted())
        setOwnAgentValue();
}
