/*
 * Guards changes to security settings by throwing one shared refusal, so a caller simply carries
 * on when a check returns. Some checks judge who the session is, the others which login row is
 * about to change. The session's rights are asked first, and the stored USERPROFILE row only when
 * they don't settle the matter.
 */
#include "features/security/server/securitychanges.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/security/model/securitycolumns.h"
#include "server/serverquery.h"
#include "server/sessionrights.h"

#include <QCoreApplication>

namespace UserProfileCols = SecurityTables::UserProfileCols;

namespace SecurityChanges {

// The macro only marks the text for translation; refuseChange translates it at the moment of the
// throw, under this same context name.
const char Refusal[] = QT_TRANSLATE_NOOP("SecurityChanges", "Only SYSDBA can change security settings.");

namespace {

[[noreturn]] void refuseChange()
{
    throw EInsertUpdatePermissionException(QCoreApplication::translate("SecurityChanges", Refusal));
}

} // namespace

void RequireSysdbaSession(const TBaseDatabaseDataModule &session)
{
    if (!SessionRights::IsDatabaseAdministrator(session))
        refuseChange();
}

bool AdministersLogins(TBaseDatabaseDataModule &session)
{
    if (SessionRights::IsDatabaseAdministrator(session))
        return true;
    ServerQuery read(QStringLiteral("LoginAdministrator"), ServerQuery::TransactionKind::ReadWrite);
    // Number, agency and login name must all match one row, so a login renamed since the session
    // began finds none and is no administrator.
    read.setSql(QStringLiteral("select AUTHORIZATION from USERPROFILE where USERPROFILENO=:USERPROFILENO and "
                               "AGENCY_LINKNO=:AGENCYNO and upper(LOGINNAME)=:LOGINNAME"));
    read.paramByName(UserProfileCols::userProfileNo).setValue(session.UserProfileNo());
    read.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    read.paramByName(UserProfileCols::loginName).setValue(session.Username().trimmed().toUpper());
    read.open(session);
    // No row and a null AUTHORIZATION both answer false. The eof test comes first because there is
    // no field to read without a row.
    const bool administrator = !read.eof() && !read.result().field(0).isNull()
                               && SessionRights::IsAdministratorLevel(read.result().field(0).asInteger());
    read.close();
    return administrator;
}

void RequireLoginAdministrator(TBaseDatabaseDataModule &session)
{
    if (!AdministersLogins(session))
        refuseChange();
}

void RefuseSysdbaRow(TBaseDatabaseDataModule &session, qint64 userProfileNo)
{
    if (IsDatabaseAdministratorRow(session, userProfileNo))
        refuseChange();
}

bool IsDatabaseAdministratorRow(TBaseDatabaseDataModule &session, qint64 userProfileNo)
{
    ServerQuery read(QStringLiteral("SysdbaRow"), ServerQuery::TransactionKind::ReadWrite);
    // SYSDBA matches by name whatever its authorization, the other login only together with
    // authorization 2: the same name stored with authorization 1 counts 0. A row of another agency
    // counts 0 too.
    read.setSql(QStringLiteral("select count(*) from USERPROFILE where USERPROFILENO=:USERPROFILENO and "
                               "AGENCY_LINKNO=:AGENCYNO and (upper(LOGINNAME)='SYSDBA' or "
                               "(upper(LOGINNAME)=:ADMINLOGIN and AUTHORIZATION=2))"));
    read.paramByName(UserProfileCols::userProfileNo).setValue(userProfileNo);
    read.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    read.paramByName(QStringLiteral("ADMINLOGIN")).setValue(QString::fromLatin1(DatabaseAdministratorLogin));
    read.open(session);
    const bool sysdba = !read.eof() && read.result().field(0).asInteger() > 0;
    read.close();
    return sysdba;
}

} // namespace SecurityChanges
