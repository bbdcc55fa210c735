#include "features/activities/server/ownactivityrestriction.h"

#include "platform/exception.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/sqlmacros.h"

#include <QStringList>

namespace OwnActivityRestriction {

int level(TBaseDatabaseDataModule &session)
{
    if (session.AppType() != LoginProgram::ThisProgram)
        return 0;
    const int limit = session.KSUserPermissions().ViewOwnActivitiesOnly();
    return limit == 1 || limit == 2 ? limit : 0;
}

QString agentsCondition(const QString &agentsCommaText, SqlBoundValues &values)
{
    const QString otherProfiles = QStringLiteral("(NOT P.PROFILETYPE_LINKCODE IN ('I','C','A'))");
    QStringList agents;
    for (const QString &item : agentsCommaText.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 agent = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw ConversionError(QStringLiteral("Invalid Integer Format: ") + item);
        agents << u':' + values.add(QStringLiteral("AllowedAgent"), agent);
    }
    // Without any allowed agent only the profiles that are no client's remain ("in ()" is no SQL).
    if (agents.isEmpty())
        return otherProfiles;
    const QString list = agents.join(QStringLiteral(", "));
    return QStringLiteral("((P.PROFILENO IN (%1)) OR (P.PRIMARYAGENT_LINKNO IN (%1)) OR %2)").arg(list, otherProfiles);
}

QString condition(TBaseDatabaseDataModule &session, SqlBoundValues &values)
{
    switch (level(session)) {
    case 1:
        return QStringLiteral("A.USERNAME=:") + values.add(QStringLiteral("OwnUserName"), session.AppUserName().toUpper());
    case 2:
        return agentsCondition(session.KSUserPermissions().AgentsAllowedCommaText(), values);
    default:
        return {};
    }
}

} // namespace OwnActivityRestriction
