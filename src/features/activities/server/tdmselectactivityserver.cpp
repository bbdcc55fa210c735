/*
 * Builds the SQL for activity lists and at-a-glance lists of open reminders, and answers two
 * yes-or-no questions about activities. BuildQuerySQL picks one of two statement builders by
 * ATAGLANCETYPE; both put their bound values into the shared Where() object and take their columns
 * from one helper, in the order CreateFieldDefs declares them. The two questions run queries of
 * their own inside a connection hold and leave Where() alone.
 */
#include "features/activities/server/tdmselectactivityserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdmbasedatabaseconnection.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/activities/model/activitiestables.h"
#include "features/activities/server/ownactivityrestriction.h"
#include "features/profiles/model/profilestables.h"
#include "features/rescards/model/rescardstables.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "server/readrights.h"
#include "server/wherebuilder.h"

#include <QCoreApplication>
#include <QStringList>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;

namespace {

const QString UserName = QStringLiteral("USERNAME");
const QString ActType = QStringLiteral("ACTTYPE");
const QString RescardNo = QStringLiteral("RESCARDNO");
const QString ProfileNo = QStringLiteral("PROFILENO");
const QString ActivityNo = QStringLiteral("ACTIVITYNO");
const QString AtAGlanceDate = QStringLiteral("ATAGLANCEDATE");
const QString AtAGlanceType = QStringLiteral("ATAGLANCETYPE");

/// The activity's own columns, in the order both lists give them.
const char16_t *const ActivityColumnNames[] = {
    u"ACTIVITYNO", u"PROFILE_LINKNO", u"RESCARD_LINKNO", u"ACTRECUR_LINKNO", u"ACTTYPE_LINKNO", u"CREATEDATE",
    u"CREATEUSER", u"USERNAME", u"SUBJECT", u"PRIORITY", u"PRIVATE", u"SUBCATEGORY", u"DURATION",
    u"ISRECUREXCEPTION", u"ISTODO", u"REMARKS", u"MAILERID", u"LINKDETAILS", u"ICALUID"};

/// The due-date columns, read from the table under the alias the list gives it.
const char16_t *const DateColumnNames[] = {u"ACTDATETIMENO", u"ACTIVITY_LINKNO", u"ACTDATETIME", u"COMPLETEAGENT",
                                           u"COMPLETIONDATE", u"ALARMMINOFFSET"};

QString columnList(const QString &alias, std::span<const char16_t *const> names)
{
    QStringList columns;
    for (const char16_t *name : names)
        columns << alias + u'.' + QString::fromUtf16(name);
    return columns.join(QStringLiteral(", "));
}

/**
 * Every column of a result row. A profile's name shows only where the login
 * may read profiles of its kind (`names` empty: every kind); a res card's
 * title only with `withTripTitle`, else null.
 */
QString makeSelectList(const QString &dateAlias, const QString &names, bool withTripTitle)
{
    // The CASE has no ELSE, so a name the login may not read comes back as null while its row
    // stays in the list.
    const QString name = names.isEmpty() ? QStringLiteral("P.NAME")
                                         : QStringLiteral("CASE WHEN %1 THEN P.NAME END NAME").arg(names);
    // This order has to match CreateFieldDefs. The null cast keeps TRIPTITLE as the last column,
    // so a statement that joins no RESCARD table under T can still use the list.
    return columnList(QStringLiteral("A"), ActivityColumnNames) + QStringLiteral(", ")
        + columnList(dateAlias, DateColumnNames) + QStringLiteral(", P.PROFILENO, ") + name
        + QStringLiteral(", P.PRIMARYAGENT_LINKNO, ")
        + (withTripTitle ? QStringLiteral("T.TRIPTITLE") : QStringLiteral("cast(null as varchar(30)) TRIPTITLE"));
}

/// Keeps the list to the activity types the login may read.
void addReadRights(TBaseDatabaseDataModule &session, WhereBuilder &where)
{
    const QString types = ReadRights::readableActivitiesCondition(session, QStringLiteral("A"));
    if (!types.isEmpty())
        where.add(types);
}

/// The session's login name for the private and own-reminder conditions, never the request's.
QString sessionUser(TBaseDatabaseDataModule &session)
{
    return session.AppUserName().toUpper();
}

} // namespace

std::pair<QDate, QDate> TdmSelectActivityServer::GlancePeriod(int glanceType, const QDate &date)
{
    switch (glanceType) {
    case 1:
        return {date, date};
    case 2: {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 2 days and a
        // Sunday 6, so a Sunday closes its week instead of opening the next.
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case 3:
        return {QDate(date.year(), date.month(), 1), QDate(date.year(), date.month(), date.daysInMonth())};
    default:
        throw Exception(QStringLiteral("At A Glance Run Type Unknown"));
    }
}

void TdmSelectActivityServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    using ActivitiesTables::Activity;
    using ActivitiesTables::ActDateTime;
    for (const char16_t *name : ActivityColumnNames) {
        const ColumnDecl &column = Activity.column(name);
        fieldDefs.add(QString::fromUtf16(name), column.fieldType(), column.size);
    }
    for (const char16_t *name : DateColumnNames) {
        const ColumnDecl &column = ActDateTime.column(name);
        fieldDefs.add(QString::fromUtf16(name), column.fieldType(), column.size);
    }
    for (const char16_t *name : {u"PROFILENO", u"NAME", u"PRIMARYAGENT_LINKNO"}) {
        const ColumnDecl &column = ProfilesTables::Profile.column(name);
        fieldDefs.add(QString::fromUtf16(name), column.fieldType(), column.size);
    }
    const ColumnDecl &tripTitle = RescardsTables::Rescard.column(u"TRIPTITLE");
    fieldDefs.add(QStringLiteral("TRIPTITLE"), tripTitle.fieldType(), tripTitle.size);
}

void TdmSelectActivityServer::CreateParams(Params &params)
{
    TdmBaseDSQueryProvider::CreateParams(params);
    params.createParam(ftString, UserName);
    for (const QString &name : {ActType, AtAGlanceType})
        params.createParam(ftInteger, name);
    // Record keys are 64-bit.
    for (const QString &name : {RescardNo, ProfileNo, ActivityNo})
        params.createParam(ftLargeint, name);
    params.createParam(ftDateTime, AtAGlanceDate);
}

QString TdmSelectActivityServer::BuildQuerySQL()
{
    TdmBaseDSQueryProvider::BuildQuerySQL();
    // Null counts as 0, so null, 0 and negative values give the activity list; 4 or more ends in
    // GlancePeriod's exception.
    const int glanceType = ParamIsNull(AtAGlanceType) ? 0 : GetParamAsInteger(AtAGlanceType);
    return glanceType < 1 ? activityListSql() : atAGlanceSql(glanceType);
}

QString TdmSelectActivityServer::activityListSql()
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    addReadRights(session, Where());
    Where().add(QStringLiteral("A.AGENCY_LINKNO=:AGENCY_LINKNO"));
    // condition() is not told the table aliases, so each statement that uses it here names
    // ACTIVITY A and PROFILE P. Where it gives a limit, that limit replaces the private filter;
    // otherwise the filter applies to every login but SYSDBA, and a null PRIVATE counts as not
    // private.
    const QString own = OwnActivityRestriction::condition(session, Where().values());
    if (!own.isEmpty())
        Where().add(own);
    else if (!IsSysdbaLogin(session.AppUserName()))
        // Other users' private activities stay hidden.
        Where().add(QStringLiteral("(A.PRIVATE='0' OR A.PRIVATE IS NULL OR A.USERNAME=:")
                    + Where().values().add(QStringLiteral("OwnUserName"), sessionUser(session)) + u')');
    Where().addIntParam(QStringLiteral("A.ACTIVITYNO"), ActivityNo, 0);
    Where().addIntParam(QStringLiteral("A.PROFILE_LINKNO"), ProfileNo, 0);
    Where().addIntParam(QStringLiteral("A.RESCARD_LINKNO"), RescardNo, 0);
    // The request's codes are not the stored types: 2 asks for type 1, 3 and 4 for type 0, and 5
    // for type 2. Null becomes 0 and adds no condition.
    switch (ParamIsNull(ActType) ? 0 : GetParamAsInteger(ActType)) {
    case 2:
        Where().add(QStringLiteral("A.ACTTYPE_LINKNO=1"));
        break;
    case 3:
        Where().add(QStringLiteral("A.ACTTYPE_LINKNO=0"));
        break;
    case 4:
        // D is left-joined, so a reminder without a date row has a null COMPLETIONDATE as well and
        // counts as open.
        Where().add(QStringLiteral("A.ACTTYPE_LINKNO=0 AND D.COMPLETIONDATE IS NULL"));
        break;
    case 5:
        Where().add(QStringLiteral("A.ACTTYPE_LINKNO=2"));
        break;
    default:
        break;
    }
    const QString columns = makeSelectList(QStringLiteral("D"),
                                           ReadRights::readableProfileNamesCondition(session, QStringLiteral("P")),
                                           ReadRights::mayReadResCards(session));
    // The agency tests on PROFILE and RESCARD stand in the ON clauses: a link to another agency's
    // record gives null columns but keeps the activity, which a test in WHERE would drop. An
    // activity with two date rows is listed twice.
    return QStringLiteral("SELECT ") + columns
        + QStringLiteral(" FROM ACTIVITY A"
                         " LEFT JOIN PROFILE P ON A.PROFILE_LINKNO=P.PROFILENO AND P.AGENCY_LINKNO=A.AGENCY_LINKNO"
                         " LEFT JOIN ACTDATETIME D ON A.ACTIVITYNO=D.ACTIVITY_LINKNO"
                         " LEFT JOIN RESCARD T ON A.RESCARD_LINKNO=T.RESCARDNO AND T.AGENCY_LINKNO=A.AGENCY_LINKNO ")
        + BuildWhereClause(Where().conditions(), QStringLiteral("AND")) + QStringLiteral(" ORDER BY D.ACTDATETIME DESC");
}

QString TdmSelectActivityServer::atAGlanceSql(int glanceType)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QDateTime given = ParamIsNull(AtAGlanceDate) ? QDateTime::currentDateTime()
                                                       : SourceParams().paramByName(AtAGlanceDate).asDateTime();
    const auto [first, last] = GlancePeriod(glanceType, given.date());
    const QDateTime from(first, QTime(0, 0));
    const QDateTime to(last, QTime(23, 59, 59));

    const QString types = ReadRights::readableActivitiesCondition(session, QStringLiteral("A"));
    // Neither half of the union joins RESCARD, so the trip title has to be off. Both halves reuse
    // this string because UNION ALL needs matching columns.
    const QString glanceColumns = makeSelectList(
        QStringLiteral("DT"), ReadRights::readableProfileNamesCondition(session, QStringLiteral("P")), false);
    SqlBoundValues &values = Where().values();
    QString own = OwnActivityRestriction::condition(session, values);
    // Without a limit the list is still kept to the login's own reminders. values.add() returns
    // the placeholder's name, which the text uses so that it matches the bound value.
    if (own.isEmpty())
        own = QStringLiteral("A.USERNAME=:") + values.add(QStringLiteral("OwnUserName"), sessionUser(session));
    // This text goes into both halves with the same placeholder names, so it may use only the
    // aliases both define: A, P and DT.
    const QString common = QStringLiteral(" AND A.AGENCY_LINKNO=:AGENCY_LINKNO AND A.ACTTYPE_LINKNO=0 AND ") + own
        + QStringLiteral(" AND DT.COMPLETIONDATE IS NULL") + (types.isEmpty() ? QString() : QStringLiteral(" AND ") + types);
    // Timed reminders are kept in UTC: the local bounds are converted for them.
    const QString fromUtc = values.add(QStringLiteral("FromUtc"), TimeZoneUtils::LocalToUTC(from));
    // Where local time is two hours ahead of UTC, a one-day period becomes 22:00:00 on the evening
    // before up to 21:59:59 on the day itself.
    const QString toUtc = values.add(QStringLiteral("ToUtc"), TimeZoneUtils::LocalToUTC(to));
    // To-do items are kept in local time; every open one up to the period's end is due.
    const QString toLocal = values.add(QStringLiteral("ToLocal"), to);
    // Undated items drop out, because the WHERE tests on DT.ACTDATETIME fail on null. ISTODO is
    // 'N' in one half and 'Y' in the other, so no row comes from both and UNION ALL needs no
    // duplicate check. Each arg() applies to its own literal alone, so a percent sign in the
    // conditions is left as it is.
    return QStringLiteral("SELECT ") + glanceColumns
        + QStringLiteral(" FROM ACTDATETIME DT"
                         " LEFT JOIN ACTIVITY A ON A.ACTIVITYNO=DT.ACTIVITY_LINKNO"
                         " LEFT JOIN PROFILE P ON P.PROFILENO=A.PROFILE_LINKNO AND P.AGENCY_LINKNO=A.AGENCY_LINKNO"
                         " WHERE A.ISTODO='N'")
        + common + QStringLiteral(" AND DT.ACTDATETIME BETWEEN :%1 AND :%2").arg(fromUtc, toUtc)
        + QStringLiteral(" UNION ALL SELECT ") + glanceColumns
        + QStringLiteral(" FROM ACTIVITY A"
                         " LEFT JOIN ACTDATETIME DT ON A.ACTIVITYNO=DT.ACTIVITY_LINKNO"
                         " LEFT JOIN PROFILE P ON P.PROFILENO=A.PROFILE_LINKNO AND P.AGENCY_LINKNO=A.AGENCY_LINKNO"
                         " WHERE A.ISTODO='Y'")
        + common + QStringLiteral(" AND DT.ACTDATETIME<=:%1").arg(toLocal);
}

bool TdmSelectActivityServer::CheckAllowedToGoToActivityNo(qint64 ActNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (OwnActivityRestriction::level(session) == 0)
        return true;
    // A separate set keeps these values out of Where(), which belongs to the statement that fills
    // the dataset.
    SqlBoundValues values;
    const QString own = OwnActivityRestriction::condition(session, values);
    ConnectionHold hold(*this, Name() + QStringLiteral(":CheckAllowedToGoToActivityNo"));
    ServerQuery query(QStringLiteral("AllowedActivityQuery"));
    query.setSql(QStringLiteral("SELECT A.ACTIVITYNO FROM ACTIVITY A "
                                "LEFT JOIN PROFILE P ON A.PROFILE_LINKNO=P.PROFILENO AND P.AGENCY_LINKNO=A.AGENCY_LINKNO "
                                "WHERE A.AGENCY_LINKNO=:AGENCY_LINKNO AND A.ACTIVITYNO=:ACTIVITYNO AND ")
                 + own);
    query.paramByName(ActivityNo).setAsLargeInt(ActNo);
    // A number that is unknown or belongs to another agency gives no row, so it answers false just
    // like an activity outside the limit.
    const bool allowed = rowExists(query, values);
    hold.release();
    return allowed;
}

bool TdmSelectActivityServer::RescardReminderExists(qint64 RescardNo, bool HasAlarm, const QDateTime &ActDateTime,
                                                    const QString &Subject, bool IsResDepPayReminder,
                                                    bool EnableAbsoluteAlarm, double AbsoluteAlarmTime)
{
    // A reminder with an alarm is stored in UTC, one without as a to-do item in local time.
    QDateTime stored = ActDateTime;
    bool timed = HasAlarm;
    // For this kind of reminder HasAlarm does not count, and with the absolute alarm on, the time
    // of day is replaced: 0.375 gives 32,400,000 ms after midnight, normally 09:00 on the same
    // date. The product is rounded because the SQL compares the time with =, where a cut-off
    // fraction of a millisecond would shift the value.
    if (IsResDepPayReminder) {
        timed = EnableAbsoluteAlarm;
        if (timed)
            stored = QDateTime(ActDateTime.date(), QTime(0, 0)).addMSecs(qRound64(AbsoluteAlarmTime * 86400000.0));
    }
    // Converted last, once the local alarm time is put together; converting earlier could move the
    // date that the alarm time is added to.
    if (timed)
        stored = TimeZoneUtils::LocalToUTC(stored);

    ConnectionHold hold(*this, Name() + QStringLiteral(":RescardReminderExists"));
    ServerQuery query(QStringLiteral("ReminderExistsQuery"));
    query.setSql(QStringLiteral("select 1 from ") + GetDatabaseDM().DatabaseConnection()->GetGenericTableName()
                 + QStringLiteral(" where EXISTS(SELECT ACTIVITYNO FROM ACTIVITY A"
                                  " LEFT JOIN ACTDATETIME D ON A.ACTIVITYNO=D.ACTIVITY_LINKNO"
                                  " WHERE A.AGENCY_LINKNO=:AGENCY_LINKNO AND A.RESCARD_LINKNO=:RESCARD_LINKNO"
                                  " AND D.ACTDATETIME=:ACTDATETIME AND Upper(A.SUBJECT)=:SUBJECT AND A.ISTODO=:ISTODO)"));
    query.paramByName(ActivityCols::ResCard_LinkNo).setAsLargeInt(RescardNo);
    query.paramByName(ActDateTimeCols::ActDateTime).setValue(stored);
    query.paramByName(ActivityCols::Subject).setAsString(Subject.toUpper());
    // The flag has to agree with the clock of the stored time: 'N' goes with UTC and 'Y' with
    // local time.
    query.paramByName(ActivityCols::IsToDo).setAsString(timed ? QStringLiteral("N") : QStringLiteral("Y"));
    const bool exists = rowExists(query, {});
    hold.release();
    return exists;
}

bool TdmSelectActivityServer::rowExists(ServerQuery &query, const SqlBoundValues &values)
{
    // Values are matched by name, so each name in the set has to be a placeholder in the query's
    // text. An empty set, as RescardReminderExists passes, binds nothing here.
    for (const TQueryParam &value : values.params())
        query.paramByName(value.name).setValue(value.value);
    return FindsRow(query);
}
