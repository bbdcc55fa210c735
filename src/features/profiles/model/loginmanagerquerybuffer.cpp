#include "features/profiles/model/loginmanagerquerybuffer.h"

LoginManagerQueryBuffer::~LoginManagerQueryBuffer() = default;

TProfGenInfoTabBuffer2 &LoginManagerQueryBuffer::tabGenInfo()
{
    return EnsureTab(m_tabGenInfo, [this](TProfGenInfoTabBuffer2 &tab) { tab.MyLogin = &m_login.permissions; });
}

TCommunTabBuffer2 &LoginManagerQueryBuffer::tabCommunication()
{
    return EnsureTab(m_tabCommunication);
}

void LoginManagerQueryBuffer::GetTabClassNames(QStringList &names) const
{
    names << MainTabClassName() << QStringLiteral("TProfGenInfoTabBuffer2") << QStringLiteral("TCommunTabBuffer2");
}
