#include "features/security/model/loginnamerules.h"

#include <QCoreApplication>
#include <QStringList>

namespace LoginNameRules {

const char InvalidText[] = QT_TRANSLATE_NOOP("LoginNameRules", "Invalid Login name. Please re-enter Login name.");
const char ReservedSuffix[] = QT_TRANSLATE_NOOP("LoginNameRules", " is a reserved Login Name.");
const char ExistsText[] = QT_TRANSLATE_NOOP("LoginNameRules", "Login Name already exists");

bool IsReserved(const QString &name)
{
    // The database's own logins and the login of synchronised copies.
    static const QStringList reserved{QStringLiteral("DATAPUMP"), QStringLiteral("VELOR_USER"), QStringLiteral("USER"),
                                      QStringLiteral("SYNCUSER")};
    return reserved.contains(name.trimmed().toUpper());
}

bool IsWellFormed(const QString &name)
{
    if (name.isEmpty() || name.front() == u' ' || name.back() == u' ')
        return false;
    const QString upper = name.toUpper();
    if (upper.front() < u'A' || upper.front() > u'Z')
        return false;
    for (const QChar c : upper) {
        const bool allowed = c == u' ' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
        if (!allowed)
            return false;
    }
    return true;
}

QString Refusal(const QString &name)
{
    if (IsReserved(name))
        return name + QCoreApplication::translate("LoginNameRules", ReservedSuffix);
    if (!IsWellFormed(name))
        return QCoreApplication::translate("LoginNameRules", InvalidText);
    return {};
}

} // namespace LoginNameRules
