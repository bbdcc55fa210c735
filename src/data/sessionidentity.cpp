/*
 * Holds who a session is and derives from that the strings other code knows it by: the database
 * path, the cache key, the audit text and the log prefix. The constructor gives the session an id
 * at once, and a login later fills in the rest through Set and the setters. The derived strings
 * are built anew on each call, so they follow a change of database or agency immediately.
 */
#include "data/sessionidentity.h"

#include "data/debuglog.h"
#include "data/formattabargs.h"

#include <QUuid>

namespace {

// The address must match exactly, the name in any letter case; every other spelling counts as a
// remote host.
bool isLocalHost(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsSysdbaLogin(const QString &userName)
{
    return userName.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0;
}

// "admin" with authorization 2 passes and with 0 does not, while SYSDBA passes whatever its
// authorization.
bool IsDatabaseAdministratorLogin(const QString &userName, int authorization)
{
    return IsSysdbaLogin(userName)
        || (authorization == 2
            && userName.compare(QLatin1String(DatabaseAdministratorLogin), Qt::CaseInsensitive) == 0);
}

SessionIdentity::SessionIdentity(const TDatabaseInfo &databaseInfo)
    : m_databaseInfo(databaseInfo)
{
    NewSessionID();
}

QString SessionIdentity::AliasName() const
{
    const TDatabaseInfo &info = m_databaseInfo;
    if (!info.fAliasName.isEmpty())
        return info.fAliasName;
    if (!info.fHostIP.isEmpty())
        return info.fHostIP + u':' + info.fPath + info.fFilename;
    return info.fPath + info.fFilename;
}

QString SessionIdentity::DatabasePath() const
{
    const TDatabaseInfo &info = m_databaseInfo;
    const QString path = info.fPath + info.fFilename;
    if (info.fDBType != TDatabaseInfo::DBTypeInterbase)
        return path;
    // A local address does not end the search: with a loopback fHostIP and fHostName "SRV", the
    // path still gets the prefix "SRV:".
    if (!info.fHostIP.isEmpty() && !isLocalHost(info.fHostIP))
        return info.fHostIP + u':' + path;
    if (!info.fHostName.isEmpty() && !isLocalHost(info.fHostName))
        return info.fHostName + u':' + path;
    return path;
}

QString SessionIdentity::AgencyCacheTag() const
{
    return AliasName() + u'/' + QString::number(m_agencyNo);
}

void SessionIdentity::NewSessionID()
{
    m_sessionID = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// Profile numbers, authorization, rights and login state keep their earlier values.
void SessionIdentity::Set(const TSessionIdentity &identity)
{
    m_appName = identity.AppName;
    m_appType = identity.AppType;
    m_loginCount = identity.LoginCount;
    m_agencyNo = identity.AgencyNo;
    m_appUserName = identity.AppUserName.toUpper();
    m_domainName = identity.DomainName;
    m_username = identity.Username.toUpper();
}

void SessionIdentity::CopyUserFrom(const SessionIdentity &source)
{
    // The assignment below overwrites the whole object, so what must survive is saved first; a
    // field added to the class is copied unless it is saved here too.
    const QString sessionID = m_sessionID;
    const bool loggedIn = m_loggedIn;
    const bool passwordExpired = m_passwordExpired;
    *this = source;
    m_sessionID = sessionID;
    m_loggedIn = loggedIn;
    m_passwordExpired = passwordExpired;
}

QString SessionIdentity::AuditText() const
{
    return m_appName.isEmpty()
        ? FormatTabArgs(QStringLiteral("AppType = %1, SessionID = %2"), QString::number(m_appType) + u'\t' + m_sessionID)
        : FormatTabArgs(QStringLiteral("Application = %1, SessionID = %2"), m_appName + u'\t' + m_sessionID);
}

void SessionIdentity::LogMessage(const QString &msg, int priority) const
{
    // Most request lines are below the kept priority: the session prefix is then never built.
    if (priority < DebugLog().LogPriority())
        return;
    // An id starting "{1A2B3C4D" is logged as "{1A2B3-XXXX}" and a tab; an id emptied through
    // SetSessionID leaves the message without a prefix.
    if (m_sessionID.isEmpty()) {
        DebugLog().AddPriority(msg, priority);
        return;
    }
    // The identifier's head and its mask go straight into the log's line.
    const QStringView pieces[] = {QStringView(m_sessionID).left(6), u"-XXXX}\t", msg};
    DebugLog().AddPriority(pieces, priority);
}
