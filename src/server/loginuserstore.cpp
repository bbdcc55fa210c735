#include "server/loginuserstore.h"
#include "server/sessionrights.h"

#include "data/agencysettingscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/serverquery.h"

#include <QTimeZone>

namespace {

const QString UserSecurityItem = QStringLiteral("userSecurityItem");
const QString GroupSecurityItem = QStringLiteral("groupSecurityItem");
const QString UserSecurityAgents = QStringLiteral("userSecurityAgents");

// The user columns the login reads, as the user rows name them.
const char *const UserColumns[] = {"userProfileNo", "loginName", "authorization", "KSPEnabled", "KSOEnabled",
                                   "KSPDefAgentProfile_LinkNo", "KSPGroupSecurity_LinkNo"};

// Typed as the security feature declares the user tables; the feature's tests hold the two together.
FieldDefs userRowDefs()
{
    FieldDefs defs;
    defs.add(QStringLiteral("userProfileNo"), ftLargeint);
    defs.add(QStringLiteral("loginName"), ftString, 20);
    defs.add(QStringLiteral("authorization"), ftInteger);
    defs.add(QStringLiteral("KSPEnabled"), ftString, 1);
    defs.add(QStringLiteral("KSOEnabled"), ftString, 1);
    defs.add(QStringLiteral("KSPDefAgentProfile_LinkNo"), ftLargeint);
    defs.add(QStringLiteral("KSPGroupSecurity_LinkNo"), ftLargeint);
    for (const QString &nested : {UserSecurityItem, GroupSecurityItem}) {
        FieldDefs &items = *defs.add(nested, ftDataSet).childDefs;
        items.add(QStringLiteral("fieldNo1"), ftInteger);
        items.add(QStringLiteral("fieldNo2"), ftInteger);
        items.add(QStringLiteral("fieldIntValue"), ftInteger);
    }
    defs.add(UserSecurityAgents, ftDataSet).childDefs->add(QStringLiteral("profile_LinkNo"), ftLargeint);
    return defs;
}

/// Appends every row of `source` to `target`, the fields of `target` taken by name.
void appendRows(DataSet &source, DataSet &target)
{
    for (source.first(); !source.eof(); source.next()) {
        target.append();
        for (int i = 0; i < target.fieldCount(); ++i) {
            Field &field = target.field(i);
            if (const Field *value = source.findField(field.fieldName()))
                field.setValue(value->value());
        }
        target.post();
    }
}

QDateTime asUtc(const Field &field)
{
    const QDateTime stored = field.asDateTime();
    return QDateTime(stored.date(), stored.time(), QTimeZone::utc());
}

} // namespace

const QString LoginUserStore::CacheName = QStringLiteral("UserProfileCDS");

LoginUserStore::LoginUserStore(TBaseDatabaseDataModule &session)
    : m_session(session)
{
}

UserLoginState LoginUserStore::ReadLoginState(const QString &loginName)
{
    SessionConnectionHold hold(m_session.Connection(), QStringLiteral("LoginService:ReadLoginState"));
    ServerQuery read(QStringLiteral("ReadLoginState"));
    read.setSql(QStringLiteral("select UserProfileNo, LockedDate, PswdLastMod, CurrentPasswordHash, FailedLoginCount from "
                               "UserProfile where LoginName=:LoginName and Agency_LinkNo=:AgencyNo"));
    read.paramByName(QStringLiteral("LoginName")).setValue(loginName.toUpper());
    read.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    read.open(m_session);
    UserLoginState state;
    if (!read.eof()) {
        DataSet &row = read.result();
        state.found = true;
        state.userProfileNo = row.field(0).asLargeInt();
        if (!row.field(1).isNull())
            state.lockedDate = asUtc(row.field(1));
        if (!row.field(2).isNull())
            state.pswdLastMod = row.field(2).asDateTime();
        state.currentPasswordHash = row.field(3).asString();
        state.failedLoginCount = row.field(4).asInteger();
    }
    read.close();
    hold.release();
    return state;
}

int LoginUserStore::RegisterFailedLogin(qint64 userProfileNo, int lockAt, const QDateTime &nowUtc)
{
    SessionTransaction transaction(m_session.Connection(), QStringLiteral("RegisterFailedLogin"));
    // One statement reads and counts, so that two workstations failing at once both count.
    ServerQuery count(QStringLiteral("RegisterFailedLogin"), ServerQuery::TransactionKind::ReadWrite);
    count.setSql(QStringLiteral(
        "update UserProfile set "
        "FailedLoginCount=case when FailedLoginCount+1>=cast(:LockAt as integer) then 0 else FailedLoginCount+1 end, "
        "LockedDate=case when FailedLoginCount+1>=cast(:LockAt as integer) then cast(:LockTime as timestamp) "
        "else LockedDate end "
        "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo returning old.FailedLoginCount+1"));
    count.paramByName(QStringLiteral("LockAt")).setValue(lockAt);
    count.paramByName(QStringLiteral("LockTime")).setValue(QDateTime(nowUtc.toUTC().date(), nowUtc.toUTC().time()));
    count.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
    count.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    count.open(m_session);
    const int failures = count.eof() ? 0 : count.result().field(0).asInteger();
    count.close();
    transaction.commit();
    return failures;
}

void LoginUserStore::ClearFailedLogins(qint64 userProfileNo, bool clearLock)
{
    SessionTransaction transaction(m_session.Connection(), QStringLiteral("ClearFailedLogins"));
    ServerQuery clear(QStringLiteral("ClearFailedLogins"), ServerQuery::TransactionKind::ReadWrite);
    clear.setSql(clearLock ? QStringLiteral("update UserProfile set FailedLoginCount=0, LockedDate=null "
                                            "where UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo")
                           : QStringLiteral("update UserProfile set FailedLoginCount=0 where "
                                            "UserProfileNo=:UserProfileNo and Agency_LinkNo=:AgencyNo"));
    clear.paramByName(QStringLiteral("UserProfileNo")).setValue(userProfileNo);
    clear.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    clear.execute(m_session);
    transaction.commit();
}

qint64 LoginUserStore::FindUserByEmail(const QString &loginName, const QString &email)
{
    SessionConnectionHold hold(m_session.Connection(), QStringLiteral("LoginService:FindUserByEmail"));
    ServerQuery read(QStringLiteral("FindUserByEmail"));
    read.setSql(QStringLiteral("select UserProfileNo, UserProfEmail from UserProfile "
                               "where LoginName=:LoginName and Agency_LinkNo=:AgencyNo"));
    read.paramByName(QStringLiteral("LoginName")).setValue(loginName.toUpper());
    read.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    read.open(m_session);
    qint64 userProfileNo = -1;
    DataSet &rows = read.result();
    for (rows.first(); !rows.eof() && userProfileNo < 0; rows.next()) {
        const QString address = rows.field(1).asString();
        if (!address.isEmpty() && address.compare(email, Qt::CaseInsensitive) == 0)
            userProfileNo = rows.field(0).asLargeInt();
    }
    read.close();
    hold.release();
    return userProfileNo;
}

void LoginUserStore::ReadUserRows(const QString &loginName, DataSet &rows)
{
    SessionConnectionHold hold(m_session.Connection(), QStringLiteral("LoginService:ReadUserRows"));
    QStringList columns;
    for (const char *column : UserColumns)
        columns << QString::fromLatin1(column);
    ServerQuery read(QStringLiteral("ReadUserRows"));
    read.setSql(QStringLiteral("select ") + columns.join(u',')
                + QStringLiteral(" from UserProfile where LoginName=:LoginName and Agency_LinkNo=:AgencyNo"));
    read.paramByName(QStringLiteral("LoginName")).setValue(loginName.toUpper());
    read.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    read.open(m_session);
    rows.close();
    rows.setFieldDefs(userRowDefs());
    rows.createDataSet();
    rows.setLogChanges(false);
    appendRows(read.result(), rows);
    read.close();

    // The items of the calling program only: the back-office's from 5000 on, this program's below.
    const int appType = m_session.AppType();
    const int low = appType == LoginProgram::BackOffice ? 5000 : 1;
    const int high = appType == LoginProgram::ThisProgram ? 4999 : 9999;
    readItems(rows, UserSecurityItem,
              QStringLiteral("select FieldNo1, FieldNo2, FieldIntValue from UserSecurityItem where "
                             "UserProfile_LinkNo=:UserProfileNo and Agency_LinkNo=:AgencyNo and FieldNo1 between %1 "
                             "and %2 order by FieldNo1, FieldNo2")
                  .arg(low)
                  .arg(high));
    if (appType == LoginProgram::ThisProgram) {
        readItems(rows, GroupSecurityItem,
                  QStringLiteral("select GS.FieldNo1, GS.FieldNo2, GS.FieldIntValue from UserProfile UP join "
                                 "GroupSecurity G on G.GroupSecurityNo=UP.KSPGroupSecurity_LinkNo and "
                                 "G.Agency_LinkNo=UP.Agency_LinkNo join GroupSecurityItem GS on "
                                 "GS.GroupSecurity_LinkNo=G.GroupSecurityNo where UP.UserProfileNo=:UserProfileNo "
                                 "and UP.Agency_LinkNo=:AgencyNo order by GS.FieldNo1, GS.FieldNo2"));
        readItems(rows, UserSecurityAgents,
                  QStringLiteral("select Profile_LinkNo from UserSecurityAgents where "
                                 "UserProfile_LinkNo=:UserProfileNo and Agency_LinkNo=:AgencyNo "
                                 "order by Profile_LinkNo"));
    }
    rows.first();
    hold.release();
}

void LoginUserStore::readItems(DataSet &users, const QString &nestedName, const QString &sql)
{
    ServerQuery read(nestedName);
    read.setSql(sql);
    DataSet items;
    items.setDataSetField(&users.fieldByName(nestedName));
    for (users.first(); !users.eof(); users.next()) {
        read.paramByName(QStringLiteral("UserProfileNo")).setValue(users.fieldByName(QStringLiteral("userProfileNo")).value());
        read.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
        read.open(m_session);
        appendRows(read.result(), items);
        read.close();
    }
}

bool LoginUserStore::IsAdministratorNow(TBaseDatabaseDataModule &session)
{
    // No row of its own: the database password proved it at login.
    if (session.UserProfileNo() <= 0)
        return SessionRights::IsAdministratorLevel(session.UserAuthorization());
    // The row as it stands now: a login made a user a moment ago is no administrator any more.
    ServerQuery read(QStringLiteral("UserAuthorization"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("select Authorization from UserProfile where UserProfileNo=:UserProfileNo and "
                               "Agency_LinkNo=:AgencyNo"));
    read.paramByName(QStringLiteral("UserProfileNo")).setValue(session.UserProfileNo());
    read.paramByName(QStringLiteral("AgencyNo")).setValue(session.AgencyNo());
    read.open(session);
    const bool administrator =
        !read.eof() && !read.result().field(0).isNull() && SessionRights::IsAdministratorLevel(read.result().field(0).asInteger());
    read.close();
    return administrator;
}

QString LoginUserStore::CacheTag(const TBaseDatabaseDataModule &session)
{
    // Two agencies of one database may both have a login of the same name: the agency is part of the name.
    return (session.AliasName() + u'/' + session.Username() + u'/' + QString::number(session.AgencyNo()) + u'/'
            + QString::number(session.AppType()))
        .toUpper();
}

void LoginUserStore::ForgetCachedRows(TBaseDatabaseDataModule &session, const QString &loginName)
{
    UserSettingsPool().ForceUserSettingsCachedDataRefresh(session.AliasName() + u'/' + loginName + QStringLiteral("/*"),
                                                          CacheName);
}
