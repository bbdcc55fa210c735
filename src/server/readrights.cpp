#include "server/readrights.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

namespace {

constexpr int DatabaseAdministrator = 2;
// The back-office product's profile level that hides profiles.
constexpr int NoProfileView = 3;

bool isAdministrator(const TBaseDatabaseDataModule &session)
{
    return session.UserAuthorization() == DatabaseAdministrator;
}

[[noreturn]] void refuse(const char *records)
{
    throw EViewPermissionException::forRecords(QString::fromLatin1(records));
}

} // namespace

namespace ReadRights {

void requireProfiles(TBaseDatabaseDataModule &session)
{
    const int appType = session.AppType();
    if (appType == LoginProgram::BackOffice) {
        if (session.VQZUserPermissions().ProfilePermissions() == NoProfileView)
            refuse("profiles");
    } else if (appType != LoginProgram::ThisProgram && !isAdministrator(session)) {
        refuse("profiles");
    }
}

void requireProfile(TBaseDatabaseDataModule &session, const QString &profileType, qint64 primaryAgent,
                    qint64 profileNo)
{
    if (session.AppType() != LoginProgram::ThisProgram || isAdministrator(session))
        return;
    const TKSUserPermissions &rights = session.KSUserPermissions();
    const QString type = profileType.trimmed();
    if (!rights.CheckProfilePermission(type, TSecAccessType::atRead))
        refuse("profiles");
    if (type == u"O" && rights.DisableViewProfilesTypeOther())
        throw EViewPermissionException(QStringLiteral("No permissions to view profiles of type Other"));
    if (!rights.ViewOwnProfilesOnly())
        return;
    // A client without a primary agent belongs to every agent.
    qint64 agent = 0;
    if (type == u"I" || type == u"C")
        agent = primaryAgent;
    else if (type == u"A")
        agent = profileNo;
    if (agent > 0 && !rights.CheckViewOwnProfilePermission(agent))
        throw EViewPermissionException(QStringLiteral("You do not have permission to view this Profile."));
}

void requireResCards(TBaseDatabaseDataModule &session)
{
    const int appType = session.AppType();
    if (appType == LoginProgram::BackOffice)
        return;
    if (appType == LoginProgram::ThisProgram) {
        if (!session.KSUserPermissions().ResCardAccessRights().testFlag(TSecAccessType::atRead))
            refuse("res cards");
    } else if (!isAdministrator(session)) {
        refuse("res cards");
    }
}

void requireActivities(TBaseDatabaseDataModule &session)
{
    const int appType = session.AppType();
    if (appType != LoginProgram::BackOffice && appType != LoginProgram::ThisProgram && !isAdministrator(session))
        refuse("activities");
}

void requireActivity(TBaseDatabaseDataModule &session, qint64 actType)
{
    if (session.AppType() != LoginProgram::ThisProgram)
        return;
    if (actType < 0 || actType > 2
        || !session.KSUserPermissions().CheckPermittedOnActivity(int(actType), TSecAccessType::atRead))
        refuse("activities");
}

} // namespace ReadRights
