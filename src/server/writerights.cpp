/*
 * Judges from the session whether the logged-in user may change a kind of record, and raises a
 * permission exception when not. The require functions return nothing on success, so a caller runs
 * one before it writes or deletes. For res cards and profiles two private helpers pick the rule by
 * the login's app type; settings and shared lists go through SessionRights instead. No state is
 * kept here, so a changed right counts at the next call.
 */
#include "server/writerights.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/sessionrights.h"

namespace {

constexpr int DatabaseAdministrator = 2;

bool mayWriteResCards(TBaseDatabaseDataModule &session, TSecAccessType access)
{
    return session.AppType() == LoginProgram::ThisProgram
        ? session.KSUserPermissions().ResCardAccessRights().testFlag(access)
        : SessionRights::IsAdministrator(session);
}

// The back-office level covers profiles of any type, so `rightsType` matters only for this
// program's logins. Level 3, for example, is refused.
bool mayWriteProfile(TBaseDatabaseDataModule &session, const QString &rightsType)
{
    switch (session.AppType()) {
    case LoginProgram::BackOffice: {
        const int level = session.VQZUserPermissions().ProfilePermissions();
        return level == 1 || level == 2 || level == 4;
    }
    case LoginProgram::ThisProgram:
        return session.KSUserPermissions().CheckProfilePermission(rightsType, TSecAccessType::atWrite);
    default:
        return session.UserAuthorization() == DatabaseAdministrator;
    }
}

} // namespace

namespace WriteRights {

void requireResCards(TBaseDatabaseDataModule &session)
{
    if (!mayWriteResCards(session, TSecAccessType::atWrite))
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("res cards"));
}

void requireResCardDelete(TBaseDatabaseDataModule &session)
{
    if (!mayWriteResCards(session, TSecAccessType::atDelete))
        throw EDeletePermissionException::forRecords(QStringLiteral("res cards"));
}

void requireProfile(TBaseDatabaseDataModule &session, const QString &rightsType)
{
    if (!mayWriteProfile(session, rightsType))
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("profiles"));
}

void requireSomeProfile(TBaseDatabaseDataModule &session)
{
    // For other logins the type changes nothing, so the first pass already settles the answer.
    for (const char *type : {"I", "C", "V", "S", "A", "O"}) {
        if (mayWriteProfile(session, QLatin1String(type)))
            return;
    }
    throw EInsertUpdatePermissionException::forRecords(QStringLiteral("profiles"));
}

QString settingsRefusal()
{
    return QStringLiteral("No permission to change settings.");
}

void requireSettings(TBaseDatabaseDataModule &session)
{
    SessionRights::RequireAdministrator(session, settingsRefusal());
}

QString sharedDataRefusal()
{
    return QStringLiteral("Only SYSDBA can change the lists every agency shares.");
}

void requireSharedData(TBaseDatabaseDataModule &session)
{
    // Asked first: a non-administrator gets the settings refusal, an administrator other than
    // SYSDBA the shared-data one.
    requireSettings(session);
    if (!IsSysdbaLogin(session.Username()))
        throw EInsertUpdatePermissionException(sharedDataRefusal());
}

} // namespace WriteRights
