#include "util/environmentkeys.h"

#include "util/stringfuncs.h"

namespace {

const QString kUserKeyTemplate = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\%");

} // namespace

void EnvironmentKeys::SetLoginName(const QString &name)
{
    m_loginName = name.toUpper();
}

QString EnvironmentKeys::UserKey(const QString &subKey) const
{
    const QString loginPart = m_loginName.isEmpty()
        ? QString()
        : QStringLiteral("LOGINNAME\\") + m_loginName + u'\\';
    return StringFuncs::ReplacePercent(loginPart, kUserKeyTemplate) + subKey;
}

QString EnvironmentKeys::WorkstationKey() const
{
    return UserKey(QStringLiteral("WORKSTATION"));
}

QString EnvironmentKeys::GetProfQuickViewListViewRegKey(const QString &quickViewName,
                                                        const QString &listViewName) const
{
    return UserKey(QStringLiteral("PROFQUICKVIEW\\") + quickViewName + u'\\' + listViewName);
}
