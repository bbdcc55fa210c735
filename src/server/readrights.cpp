/*
 * Decides what a login may see of profiles, res cards, invoices, payments and activities, from the
 * session's app type, authorization and permission objects. Some functions answer a test, some
 * throw EViewPermissionException, and some return SQL text that narrows a list to the readable
 * rows. The general check on a kind of record comes first; the check on type, owner or branch
 * follows once these are known, and the functions for stored records query them first. In a
 * returned condition, empty text means no restriction, so a login without any right has to be
 * refused or given a condition that matches nothing.
 */
#include "server/readrights.h"

#include "data/dataset/dataset.h"
#include "data/sessionconnection.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/serverquery.h"
#include "server/sessionrights.h"

namespace {

constexpr int DatabaseAdministrator = 2;
// The back-office product's level that hides a kind of record (profiles, invoices, payments).
constexpr int NoAccessLevel = 3;

bool isAdministrator(const TBaseDatabaseDataModule &session)
{
    return session.UserAuthorization() == DatabaseAdministrator;
}

[[noreturn]] void refuse(const char *records)
{
    throw EViewPermissionException::forRecords(QString::fromLatin1(records));
}

/// The kinds condition of readableProfilesCondition; none when the login may read no kind.
std::optional<QString> readableKinds(TBaseDatabaseDataModule &session, const QString &alias)
{
    // An empty string and nullopt are opposites here: the first lets every kind through, the
    // second none.
    if (session.AppType() != LoginProgram::ThisProgram || isAdministrator(session))
        return QString();
    const TKSUserPermissions &rights = session.KSUserPermissions();
    const auto reads = [&rights](const char *code) {
        return rights.CheckProfilePermission(QLatin1String(code), TSecAccessType::atRead);
    };
    const QString type = alias + QStringLiteral(".PROFILETYPE_LINKCODE");
    const QString providerOnly = alias + QStringLiteral(".SERVICEPROVIDERONLY");
    QStringList plain;
    for (const char *code : {"I", "C", "A", "O"}) {
        if (reads(code))
            plain << QStringLiteral("'%1'").arg(QLatin1String(code));
    }
    QStringList kinds;
    if (!plain.isEmpty())
        kinds << type + QStringLiteral(" IN (") + plain.join(u',') + u')';
    const bool vendors = reads("V");
    const bool providers = reads("S");
    // Vendors and service providers are both stored as type V and differ in SERVICEPROVIDERONLY.
    // With both rights that column need not be tested. With the vendor right alone, IS NULL is
    // needed, since in SQL a null compared by <>'S' is not true and the row would drop out.
    if (vendors && providers)
        kinds << type + QStringLiteral("='V'");
    else if (vendors)
        kinds << u'(' + type + QStringLiteral("='V' AND (") + providerOnly + QStringLiteral("<>'S' OR ") + providerOnly
                + QStringLiteral(" IS NULL))");
    else if (providers)
        kinds << u'(' + type + QStringLiteral("='V' AND ") + providerOnly + QStringLiteral("='S')");
    if (kinds.isEmpty())
        return std::nullopt;
    // All six rights together need no condition. A kind added to the list above has to be counted
    // here too.
    if (plain.size() == 4 && vendors && providers)
        return QString();
    // The outer parentheses keep the OR parts together when the caller joins the condition to
    // others with AND.
    return u'(' + kinds.join(QStringLiteral(" OR ")) + u')';
}

} // namespace

namespace ReadRights {

bool mayReadProfiles(TBaseDatabaseDataModule &session)
{
    const int appType = session.AppType();
    // For the back-office product the level alone decides; the administrator authorization is not
    // looked at. This program's logins pass here and are judged by kind later.
    if (appType == LoginProgram::BackOffice)
        return session.VQZUserPermissions().ProfilePermissions() != NoAccessLevel;
    return appType == LoginProgram::ThisProgram || isAdministrator(session);
}

void requireProfiles(TBaseDatabaseDataModule &session)
{
    if (!mayReadProfiles(session))
        refuse("profiles");
}

void requireProfile(TBaseDatabaseDataModule &session, const QString &profileType, qint64 primaryAgent,
                    qint64 profileNo)
{
    // Callers of other app types return here untested, so requireProfiles has to have run before.
    if (session.AppType() != LoginProgram::ThisProgram || isAdministrator(session))
        return;
    const TKSUserPermissions &rights = session.KSUserPermissions();
    // Surrounding blanks would make the comparisons with the one-letter codes below fail.
    const QString type = profileType.trimmed();
    if (!rights.CheckProfilePermission(type, TSecAccessType::atRead))
        refuse("profiles");
    // This bar applies on top of the read right: a login that may read type O is still refused
    // when it is set.
    if (type == u"O" && rights.DisableViewProfilesTypeOther())
        throw EViewPermissionException(QStringLiteral("No permissions to view profiles of type Other"));
    if (!rights.ViewOwnProfilesOnly())
        return;
    // A client without a primary agent belongs to every agent.
    qint64 agent = 0;
    // For the remaining types the agent stays 0, so the limit to own profiles does not touch them.
    // An agent's profile is measured by its own number: type A with number 57 is checked as agent
    // 57.
    if (type == u"I" || type == u"C")
        agent = primaryAgent;
    else if (type == u"A")
        agent = profileNo;
    if (agent > 0 && !rights.CheckViewOwnProfilePermission(agent))
        throw EViewPermissionException(QStringLiteral("You do not have permission to view this Profile."));
}

bool requireStoredProfile(TBaseDatabaseDataModule &session, qint64 profileNo)
{
    // Runs before the query, so a login without access to profiles is refused whether or not the
    // number exists.
    requireProfiles(session);
    SessionConnectionHold hold(session.Connection(), QStringLiteral("ProfileReadRight"));
    ServerQuery query(QStringLiteral("ProfileKind"));
    query.setSql(QStringLiteral("select PROFILETYPE_LINKCODE, PRIMARYAGENT_LINKNO, SERVICEPROVIDERONLY from PROFILE "
                                "where PROFILENO=:PROFILENO and AGENCY_LINKNO=:AGENCYNO"));
    query.paramByName(QStringLiteral("PROFILENO")).setValue(profileNo);
    query.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    query.open(session);
    const bool found = !query.eof();
    // The type is read together with SERVICEPROVIDERONLY, as in readableKinds, because V alone
    // does not tell a vendor from a service provider.
    const QString type = found ? TKSUserPermissions::ProfileRightsType(query.result().field(0).asString(),
                                                                       query.result().field(2).asString())
                               : QString();
    // A null agent becomes 0, which requireProfile takes as no agent.
    const qint64 agent = found && !query.result().field(1).isNull() ? query.result().field(1).asLargeInt() : 0;
    query.close();
    hold.release();
    if (found)
        requireProfile(session, type, agent, profileNo);
    return found;
}

QString readableProfilesCondition(TBaseDatabaseDataModule &session, const QString &alias)
{
    requireProfiles(session);
    const std::optional<QString> kinds = readableKinds(session, alias);
    // refuse does not return, so the optional holds a value when it is read below.
    if (!kinds)
        refuse("profiles");
    return *kinds;
}

QString readableProfileNamesCondition(TBaseDatabaseDataModule &session, const QString &alias)
{
    // A failed general test and a login without any readable kind both end as nullopt, and so as
    // 1=0, which keeps the caller's SQL valid.
    const std::optional<QString> kinds = mayReadProfiles(session) ? readableKinds(session, alias) : std::nullopt;
    return kinds ? *kinds : QStringLiteral("1=0");
}


bool mayReadResCards(TBaseDatabaseDataModule &session)
{
    const int appType = session.AppType();
    if (appType == LoginProgram::BackOffice)
        return true;
    if (appType == LoginProgram::ThisProgram)
        return session.KSUserPermissions().ResCardAccessRights().testFlag(TSecAccessType::atRead);
    return isAdministrator(session);
}

void requireResCards(TBaseDatabaseDataModule &session)
{
    if (!mayReadResCards(session))
        refuse("res cards");
}

void requireResCardBranch(TBaseDatabaseDataModule &session, std::optional<qint64> branch)
{
    if (session.AppType() != LoginProgram::ThisProgram)
        return;
    const TKSUserPermissions &rights = session.KSUserPermissions();
    // With branches 3 and 5 allowed, a res card of branch 4 is refused, while one of branch 5
    // passes.
    if (rights.UseBranchRestrictions() && branch && !rights.AllowedBranches().contains(*branch))
        throw EViewPermissionException(QStringLiteral("You do not have permission to view this Res Card"));
}

void requireStoredResCardBranch(TBaseDatabaseDataModule &session, const QString &table, qint64 recNo)
{
    // Tested before the query, so a login without branch limits costs no database access.
    if (session.AppType() != LoginProgram::ThisProgram || !session.KSUserPermissions().UseBranchRestrictions())
        return;
    SessionConnectionHold hold(session.Connection(), QStringLiteral("ResCardBranchRight"));
    ServerQuery query(QStringLiteral("ResCardBranch"));
    // The name is compared without regard to case or surrounding blanks. Any other name makes
    // `recNo` a reservation number, whose res card is found through the join.
    if (table.trimmed().toUpper() == u"RESCARD")
        query.setSql(QStringLiteral("select BRANCH_LINKNO from RESCARD where RESCARDNO=:RECNO and AGENCY_LINKNO=:AGENCYNO"));
    else
        query.setSql(QStringLiteral("select C.BRANCH_LINKNO from RESCARDRESERVATION R join RESCARD C on "
                                    "C.RESCARDNO=R.RESCARD_LINKNO where R.RESERVATIONNO=:RECNO and "
                                    "C.AGENCY_LINKNO=:AGENCYNO"));
    query.paramByName(QStringLiteral("RECNO")).setValue(recNo);
    query.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    query.open(session);
    // Stays empty both when no row is found and when the column is null; requireResCardBranch lets
    // either pass.
    std::optional<qint64> branch;
    if (!query.eof() && !query.result().field(0).isNull())
        branch = query.result().field(0).asLargeInt();
    query.close();
    hold.release();
    requireResCardBranch(session, branch);
}

void requireInvoices(TBaseDatabaseDataModule &session)
{
    // Starts as true because this program's logins match neither branch below and pass without a
    // further test.
    bool allowed = true;
    if (session.AppType() == LoginProgram::BackOffice)
        allowed = session.VQZUserPermissions().InvoicePermissions() != NoAccessLevel;
    else if (session.AppType() != LoginProgram::ThisProgram)
        allowed = SessionRights::IsAdministratorLevel(session.UserAuthorization());
    if (!allowed)
        refuse("invoices");
}

void requirePayments(TBaseDatabaseDataModule &session)
{
    // Other callers are measured by isAdministrator, which accepts exactly authorization 2, and
    // not by SessionRights::IsAdministratorLevel as for invoices.
    bool allowed = true;
    if (session.AppType() == LoginProgram::BackOffice)
        allowed = session.VQZUserPermissions().PaymentPermissions() != NoAccessLevel;
    else if (session.AppType() != LoginProgram::ThisProgram)
        allowed = isAdministrator(session);
    if (!allowed)
        refuse("payments");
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
    // The range is tested first so that the cast to int cannot change the number: 4294967296 would
    // otherwise turn into 0 and be judged as a reminder.
    if (actType < 0 || actType > 2
        || !session.KSUserPermissions().CheckPermittedOnActivity(int(actType), TSecAccessType::atRead))
        refuse("activities");
}

QString readableActivitiesCondition(TBaseDatabaseDataModule &session, const QString &alias)
{
    requireActivities(session);
    if (session.AppType() != LoginProgram::ThisProgram || isAdministrator(session))
        return {};
    const TKSUserPermissions &rights = session.KSUserPermissions();
    QStringList types;
    for (const int type : {0, 1, 2}) {
        if (rights.CheckPermittedOnActivity(type, TSecAccessType::atRead))
            types << QString::number(type);
    }
    // Has to be refused here, since IN () is not valid SQL and empty text would lift the
    // restriction.
    if (types.isEmpty())
        refuse("activities");
    // The count must match the types tried in the loop. With only 0 and 2 readable and alias A,
    // the result is A.ACTTYPE_LINKNO IN (0,2).
    if (types.size() == 3)
        return {};
    return alias + QStringLiteral(".ACTTYPE_LINKNO IN (") + types.join(u',') + u')';
}

} // namespace ReadRights
