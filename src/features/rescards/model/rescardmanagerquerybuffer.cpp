/*
 * Sets up the res card manager's filter by wiring its main tab to the login data and branch list
 * held by this object. The tabs point into those members, so the members must live as long as the
 * tabs.
 */
#include "features/rescards/model/rescardmanagerquerybuffer.h"

using namespace Qt::StringLiterals;

TRescardManagerQueryL3Buffer::TRescardManagerQueryL3Buffer(ManagerLogin login)
    : LoginManagerQueryBuffer(std::move(login)), m_branchesAllowed(m_login.BranchesAllowed())
{
    TResCardTabBuffer2 &resCards = tabResCards();
    resCards.SetAlwaysInclude(true);
    resCards.SetMoreFieldCategories(m_login.resCardMoreFieldCategories);
    resCards.BranchesAllowed = &m_branchesAllowed;
    // These calls are made for their effect, fetching both tabs before Reset runs.
    tabGenInfo();
    tabCommunication();
    Reset();
}

TRescardManagerQueryL3Buffer::~TRescardManagerQueryL3Buffer() = default;

TResCardTabBuffer2 &TRescardManagerQueryL3Buffer::tabResCards()
{
    return EnsureTab(m_tabResCards, [this](TResCardTabBuffer2 &tab) {
        tab.BranchesAllowed = &m_branchesAllowed;
        tab.MyLogin = &m_login.permissions;
        if (m_login.profileName)
            tab.AgentLookup = m_login.profileName;
    });
}

QString TRescardManagerQueryL3Buffer::GetTitle() const
{
    return u"Res Card"_s;
}

QString TRescardManagerQueryL3Buffer::MainTabClassName() const
{
    return u"TResCardTabBuffer2"_s;
}

QString TRescardManagerQueryL3Buffer::GetAllRecordsCaption() const
{
    return u"All Res Cards"_s;
}

void TRescardManagerQueryL3Buffer::Reset()
{
    TManagerQueryBuffer::Reset();
    // Set after the base Reset, so that this value is the one that remains.
    tabGenInfo().mainFilterType = 1;
}
