/*
 * Turns a search request for activities into SQL and runs it, limited to the session's agency and
 * to what the user may see. BeforeGetData first resolves profile criteria into record numbers
 * through a nested profile query; ExecuteMainQuery then repeats the search, one chunk of those
 * numbers per run. PrepareQuery gathers the conditions and picks the joins, and buildStatement
 * adds the activity dates last, because they can split the statement into a union. The number
 * list, its index and the chunk flag are shared by these steps, so BeforeGetData has to come
 * before the runs.
 */
#include "features/activities/server/tdmserveractivityquery.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/model/activitiestables.h"
#include "features/activities/server/ownactivityrestriction.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/tdmserverksprofilequery.h"
#include "server/querycolumns.h"

#include <QDateTime>

namespace {

const QString ProfileGroup = QStringLiteral("profileQuery");
const QString ProfileColumn = QStringLiteral("A.Profile_LinkNo");
constexpr int SecondsPerDay = 24 * 60 * 60;

// Left joins keep an activity that has no date row or no profile. The agency belongs in the join
// condition: in the where clause it would drop the activities without a profile.
const QString ActivityJoins = QStringLiteral("Left Join ActDateTime AD on AD.Activity_LinkNo=A.ActivityNo "
                                             "Left Join Profile P on P.ProfileNo=A.Profile_LinkNo and "
                                             "P.Agency_LinkNo=A.Agency_LinkNo ");

// A replacement maker; empty for the profile query itself. Held in a function so that it is in
// place before any module of another file's static initialisation asks for it.
TdmServerActivityQuery::ProfileQueryFactory &profileQueryFactory()
{
    static TdmServerActivityQuery::ProfileQueryFactory factory;
    return factory;
}

std::unique_ptr<TdmServerBaseQuery> makeProfileQuery()
{
    const TdmServerActivityQuery::ProfileQueryFactory &factory = profileQueryFactory();
    if (factory)
        return factory();
    return std::make_unique<TdmServerKSProfileQuery>();
}

} // namespace

// A nested query never makes a profile query in AddParamDefs, so m_profileQuery stays null and the
// profile criteria are skipped wherever that pointer is tested.
TdmServerActivityQuery::TdmServerActivityQuery(bool nested)
    : m_nested(nested)
{
}

TdmServerActivityQuery::~TdmServerActivityQuery() = default;

// Takes effect for queries that have not made their profile query yet; one already held in
// m_profileQuery is not replaced. An empty factory brings back TdmServerKSProfileQuery.
void TdmServerActivityQuery::SetProfileQueryFactory(ProfileQueryFactory factory)
{
    profileQueryFactory() = std::move(factory);
}

void TdmServerActivityQuery::CreateVelorFieldDefs(TVelorFieldDefs &defs)
{
    TdmServerBaseQuery::CreateVelorFieldDefs(defs);
    defs.SetName(QStringLiteral("activityQuery"));
    defs.SetTableName(QStringLiteral("Activity"));
    defs.SetTableAlias(QStringLiteral("A"));
    using ActivitiesTables::ActDateTime;
    using ActivitiesTables::Activity;
    using ProfilesTables::Profile;
    const auto column = [&defs](const char *name, const TableDecl &table, const QString &source,
                                const char *displayName = "") -> TVelorFieldDef & {
        return QueryColumns::add(defs, QLatin1String(name), table, source, QLatin1String(displayName));
    };
    TVelorFieldDef &key = column("activityNo", Activity, QStringLiteral("A.activityNo"));
    key.SetFlags(key.Flags() | tffPKField);
    // The field name doubles as the column name here, so only fields named like their column
    // belong in this list. Others, such as profileNo for Profile_LinkNo, are declared one by one.
    for (const char *name : {"actType_LinkNo", "createDate", "userName", "subject", "priority", "private",
                             "subCategory", "duration", "isToDo", "remarks", "mailerID", "createUser", "linkDetails",
                             "iCalUID"})
        column(name, Activity, QStringLiteral("A.") + QLatin1String(name));
    column("profileNo", Activity, QStringLiteral("A.Profile_LinkNo"));
    column("actDateTime", ActDateTime, QStringLiteral("AD.actDateTime"));
    // Filled by the caller in the user's zone.
    defs.Add(QStringLiteral("actDateTimeLocal"), ftDateTime, QString(), QStringLiteral("CAST(NULL AS TIMESTAMP)"));
    defs.Add(QStringLiteral("alarmDateTimeLocal"), ftDateTime, QString(), QStringLiteral("CAST(NULL AS TIMESTAMP)"));
    for (const char *name : {"completionDate", "completeAgent", "alarmDateTime", "alarmMinOffset"})
        column(name, ActDateTime, QStringLiteral("AD.") + QLatin1String(name));
    column("profileName", Profile, QStringLiteral("P.Name"), "Activity_ProfileName");
    column("profileType_LinkCode", Profile, QStringLiteral("P.profileType_LinkCode"), "Activity_ProfileType_LinkCode");
    defs.Add(QStringLiteral("invoiceNumber"), ftLargeint, QStringLiteral("I"), {},
             QStringLiteral("Activity_InvoiceNumber"));
    defs.AddString(QStringLiteral("name"), Profile.column(u"Name").size, QString(),
                   QStringLiteral("(Select Name From Profile Where ProfileNo=I.Client_LinkNo and Agency_LinkNo=I.Agency_LinkNo)"),
                   QStringLiteral("Activity_InvoiceName"));
    column("inv_invoiceNo", ActivitiesTables::ActivityInvoice, QStringLiteral("IA.Invoice_LinkNo"), "Activity_InvoiceNo");
    column("rc_resCardNo", Activity, QStringLiteral("A.ResCard_LinkNo"), "Activity_ResCardNo");
    // Fetched by a subselect, so the title needs no further join in any of the from clauses.
    defs.AddString(QStringLiteral("rc_tripName"), 30, QString(),
                   QStringLiteral("(Select TripTitle From ResCard Where ResCardNo=A.ResCard_LinkNo and Agency_LinkNo=A.Agency_LinkNo)"),
                   QStringLiteral("Activity_ResCardTripName"));
}

void TdmServerActivityQuery::AddParamDefs(TVelorParamDefs &params, bool noChildDefs)
{
    TdmServerBaseQuery::AddParamDefs(params, noChildDefs);
    params.AddLargeInt(QStringLiteral("activityNo"));
    params.AddDate(QStringLiteral("activityDateFrom"));
    params.AddDate(QStringLiteral("activityDateTo"));
    params.AddDate(QStringLiteral("createDateFrom"));
    params.AddDate(QStringLiteral("createDateTo"));
    params.Add(QStringLiteral("activityType"), ftInteger, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               true);
    params.AddInteger(QStringLiteral("priority"));
    params.AddBoolean(QStringLiteral("completed"));
    params.AddString(QStringLiteral("reminderType"));
    params.AddStringCompare(QStringLiteral("subjectCombo"), QStringLiteral("5"));
    params.AddString(QStringLiteral("subject"), true);
    params.AddLargeInt(QStringLiteral("profileNo"));
    params.AddLargeInt(QStringLiteral("resCardNo"));
    params.AddBoolean(QStringLiteral("isToDo"));
    params.AddBoolean(QStringLiteral("isPrivate"));
    params.Add(QStringLiteral("UTCOffset"), ftFloat);
    params.AddString(QStringLiteral("createdBy"));
    params.AddString(QStringLiteral("assignedTo"), true);
    params.AddDate(QStringLiteral("alarmUTC"));
    params.AddInteger(QStringLiteral("alarmUTC_ExtraOffsetHrs"));
    params.AddLargeInt(QStringLiteral("invoiceNo"));
    // Still honoured although flagged as deprecated: PrepareQuery turns either bound into a range
    // on the linked invoice number, unless invoiceNo is given.
    for (const QString &name : {QStringLiteral("invoiceNoMin"), QStringLiteral("invoiceNoMax")}) {
        TVelorParamDef &deprecated = params.AddLargeInt(name);
        deprecated.SetFlags(deprecated.Flags() | tpfDeprecated);
    }
    params.AddBoolean(QStringLiteral("hasLinkedInvoices"));
    params.AddBoolean(QStringLiteral("hasLinkedResCards"));
    params.AddBoolean(QStringLiteral("profileIsActive"));
    if (!m_nested && !noChildDefs) {
        // Built in nested mode: the profile query then holds no activity query of its own.
        if (!m_profileQuery)
            m_profileQuery = makeProfileQuery();
        params.AddChild(ProfileGroup, &QueryColumns::nestedParamDefs(*m_profileQuery));
    }
    // buildStatement writes the UTC bounds of the requested days into these two, replacing what
    // the caller sent. Without an activity date no condition here refers to them.
    params.AddDate(QStringLiteral("activityTimestampFrom"));
    params.AddDate(QStringLiteral("activityTimestampTo"));
}

// ---------------------------------------------------------------------------
// Conditions

bool TdmServerActivityQuery::addVisibility()
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString user = session.AppUserName().toUpper();
    const bool ownActivitiesOnly =
        (session.AppType() == LoginProgram::BackOffice && session.VQZUserPermissions().ViewOwnRemindersOnly())
        || (session.AppType() != LoginProgram::BackOffice && session.KSUserPermissions().ViewOwnActivitiesOnly() == 1);
    if (ownActivitiesOnly) {
        const QString assignedTo =
            ParamIsNull(QStringLiteral("assignedTo")) ? QString() : GetParamAsString(QStringLiteral("assignedTo"));
        // A user ANNA who asks for "anna" gets false, and addAssignedTo writes the owner condition
        // from the request. When she asks for "ben", "anna,ben" or nobody, the condition below
        // puts her own name in place of the request.
        if (assignedTo.trimmed().compare(user, Qt::CaseInsensitive) == 0)
            return false;
        Where().add(QStringLiteral("A.UserName=:") + Where().values().add(QStringLiteral("UserName"), user));
        return true;
    }
    // Level 2 permits a list of agents instead of the user alone. False is answered so that
    // assignedTo can pick among them; both conditions must hold, so naming an agent outside the
    // list finds nothing.
    if (session.AppType() != LoginProgram::BackOffice && session.KSUserPermissions().ViewOwnActivitiesOnly() == 2) {
        Where().add(OwnActivityRestriction::agentsCondition(session.KSUserPermissions().AgentsAllowedCommaText(),
                                                            Where().values()));
        return false;
    }
    // Reached only when neither restriction above applied.
    if (session.UserAuthorization() == 1) {
        // The user's own private activities stay visible, whatever owners the request names.
        Where().add(QStringLiteral("(A.Private='0' or A.Private IS NULL or A.UserName=:")
                    + Where().values().add(QStringLiteral("UserName"), user) + u')');
    }
    return false;
}

void TdmServerActivityQuery::addAssignedTo()
{
    const QString owners =
        ParamIsNull(QStringLiteral("assignedTo")) ? QString() : GetParamAsString(QStringLiteral("assignedTo"));
    if (owners.trimmed().isEmpty())
        return;
    int count = 0;
    QString list;
    // Only the request's side is put in capitals; A.UserName is compared as it is stored. One name
    // is compared through the request's own parameter, several through the list text made here.
    QuotedValueList(owners.toUpper(), count, list, Where().values(), QStringLiteral("assignedTo"));
    if (count == 1)
        Where().add(QStringLiteral("A.UserName = Upper(:assignedTo)"));
    else if (count > 1)
        Where().add(QStringLiteral("A.UserName in ") + list);
}

void TdmServerActivityQuery::addSubject()
{
    const QString name = QStringLiteral("subject");
    if (ParamIsNull(name) || GetParamAsString(name).isEmpty())
        return;
    const QString modeName = QStringLiteral("subjectCombo");
    // Without a compare mode the text has to match from the start of the subject.
    const int mode = ParamIsNull(modeName) ? scmStartingWith : GetParamAsInteger(modeName);
    const QString text = GetParamAsString(name);
    // A text holding fewer than two values is compared through the parameter itself. A longer list
    // has no single parameter to compare with, so its condition is built from the separate values.
    if (SplitValueList(text).size() < 2)
        Where().addStringCompareMode(QStringLiteral("A.SubjectUpper"), name, false, true, true, mode);
    else if (mode > 0)
        Where().add(BuildListCompareCondition(QStringLiteral("A.SubjectUpper"), text, true, GetDatabaseDM().DBType(),
                                              mode, true, Where().values()));
}

void TdmServerActivityQuery::addCompleted()
{
    const QString name = QStringLiteral("completed");
    if (ParamIsNull(name))
        return;
    // Mailers have no completion: they count as completed.
    Where().add(GetParamAsBoolean(name)
                    ? QStringLiteral("((A.ActType_LinkNo in (0, 1) and AD.CompletionDate is not null) or "
                                     "(A.ActType_LinkNo>1))")
                    : QStringLiteral("AD.CompletionDate is null"));
}

void TdmServerActivityQuery::addAlarm()
{
    if (ParamIsNull(QStringLiteral("alarmUTC")))
        return;
    // ALARMDATETIME is the activity time less the offset, kept by the table's trigger (null without an
    // offset): one indexed column against the bound time, no arithmetic on every row.
    QString limit = QStringLiteral("CAST(:alarmUTC AS TIMESTAMP)");
    const QString extraName = QStringLiteral("alarmUTC_ExtraOffsetHrs");
    // Moves the limit, not the column, so the column stays free of arithmetic. With alarmUTC 10:00
    // and 2 extra hours the limit is 12:00, which also brings in alarms due within the next two
    // hours; a negative number pulls the limit back.
    if (!ParamIsNull(extraName))
        limit = QStringLiteral("DATEADD(HOUR, %1, %2)").arg(GetParamAsInteger(extraName)).arg(limit);
    Where().add(QStringLiteral("AD.ALARMDATETIME <= ") + limit);
}

// ---------------------------------------------------------------------------
// Statement

QString TdmServerActivityQuery::activityFrom(bool invoiceColumns) const
{
    QString from = QStringLiteral("Activity A ") + ActivityJoins;
    // These joins give one row per linked invoice: an activity with three invoices comes back
    // three times. They are therefore left out unless an invoice column is wanted.
    if (invoiceColumns)
        from += QStringLiteral("Left Join ActivityInvoice IA on IA.Activity_LinkNo=A.ActivityNo "
                               "Left Join Invoice I on I.InvoiceNo=IA.Invoice_LinkNo ");
    return from;
}

QString TdmServerActivityQuery::PrepareQuery()
{
    TdmServerBaseQuery::PrepareQuery();
    // Remembered before any select is built, because buildStatement sets the flag again for the
    // second half of a union.
    const bool distinct = SelectDistinct();
    const bool invoiceColumns = IsColumnRequested(QStringLiteral("inv_"))
        || IsColumnRequested(QStringLiteral("invoiceNumber")) || IsColumnRequested(QStringLiteral("name"));

    // Every form of the statement carries this condition, the type list and the visibility rules,
    // since they are added ahead of the early return for a single record.
    Where().add(QStringLiteral("A.Agency_LinkNo=:Agency_LinkNo"));
    Where().addInList(QStringLiteral("A.ActType_LinkNo"), QStringLiteral("activityType"));
    if (!addVisibility())
        addAssignedTo();

    // Reading one record by number skips the remaining search criteria, so a record can be fetched
    // even if it no longer fits the search. Agency, type and visibility still hold: a number the
    // user may not see gives no row.
    if (!ParamIsNull(QStringLiteral("recNo"))) {
        Where().add(QStringLiteral("A.ActivityNo=:RecNo"));
        return BuildSelectSQL(activityFrom(invoiceColumns).trimmed());
    }

    // Conditions from here on are joined by "and"; a parameter that was not sent leaves its column
    // unrestricted.
    const Params &params = GetParams();
    Where().add(BuildDateRangeCondition(QStringLiteral("A.CreateDate"), params, QStringLiteral("createDateFrom"),
                                        QStringLiteral("createDateTo"), true));
    Where().addIntParam(QStringLiteral("A.Priority"), QStringLiteral("priority"), 0);
    addCompleted();
    Where().addStringCompareMode(QStringLiteral("A.SubCategory"), QStringLiteral("reminderType"), false, true, false,
                                 scmStartingWith);
    addSubject();
    Where().addIntParam(QStringLiteral("A.Profile_LinkNo"), QStringLiteral("profileNo"), 1);
    Where().addIntParam(QStringLiteral("A.Rescard_LinkNo"), QStringLiteral("resCardNo"), 1);
    Where().addYNParam(QStringLiteral("A.IsToDo"), QStringLiteral("isToDo"));
    if (!ParamIsNull(QStringLiteral("isPrivate")))
        Where().add(GetParamAsBoolean(QStringLiteral("isPrivate"))
                        ? QStringLiteral("A.Private='1'")
                        : QStringLiteral("(A.Private='0' or A.Private IS NULL)"));
    Where().addParamCompare(QStringLiteral("A.CreateUser"), QStringLiteral("createdBy"), QStringLiteral("="), true);
    addAlarm();
    // The profile is left joined, so IsActive is null for an activity without one. Letting null
    // pass in both cases keeps such activities whichever value is asked for.
    if (!ParamIsNull(QStringLiteral("profileIsActive")))
        Where().add(GetParamAsBoolean(QStringLiteral("profileIsActive"))
                        ? QStringLiteral("(P.IsActive='Y' or P.IsActive is NULL)")
                        : QStringLiteral("(P.IsActive='N' or P.IsActive is NULL)"));
    // Within ExecuteMainQuery each run takes the next chunk of numbers and moves
    // m_profileRecNoIndex on. Outside it there is just one statement, which has to hold all the
    // chunks at once.
    if (m_chunkRun) {
        AddInRecNoWhere(m_profileRecNoList, ProfileColumn, m_profileRecNoIndex);
    } else if (m_profileQuery && ChildParamsHaveValues(ProfileGroup)) {
        // A record-number list is one statement: every matching profile in it, chunk by chunk.
        RecNoArray profiles;
        ApplySubQuery(*m_profileQuery, ProfileGroup, profiles, QStringLiteral("profileNo"));
        QStringList chunks;
        int index = 0;
        // AddInRecNoWhere puts each chunk among the conditions, where chunks would be joined by
        // "and" and, holding different profiles, match nothing. Each is taken out again at once
        // and they are joined by "or" below: three chunks become "(c1 or c2 or c3)".
        while (AddInRecNoWhere(profiles, ProfileColumn, index))
            chunks << Where().takeLast();
        // No matching profile must mean no activity. Leaving the condition out would return the
        // activities of every profile, hence the one that is never true.
        Where().add(chunks.isEmpty() ? QStringLiteral("1=0") : u'(' + chunks.join(QStringLiteral(" or ")) + u')');
    }

    QString from;
    // Starts from the invoice link with inner joins, so only activities with an invoice remain.
    // Calling it also adds the agency conditions for IA and I, so it may be called just once per
    // statement and only where its from clause is used.
    const auto invoiceDriven = [this] {
        Where().add(QStringLiteral("IA.Agency_LinkNo=:Agency_LinkNo"));
        Where().add(QStringLiteral("I.Agency_LinkNo=:Agency_LinkNo"));
        return QStringLiteral("ActivityInvoice IA Join Invoice I on I.InvoiceNo=IA.Invoice_LinkNo "
                              "Join Activity A on A.ActivityNo=IA.Activity_LinkNo ")
            + ActivityJoins;
    };
    const bool rangeGiven = !ParamIsNull(QStringLiteral("invoiceNoMin")) || !ParamIsNull(QStringLiteral("invoiceNoMax"));
    // A single invoice number wins over a range, and either one leaves the two hasLinked flags
    // unread, as the inner joins already demand an invoice.
    if (Where().addIntParam(QStringLiteral("IA.Invoice_LinkNo"), QStringLiteral("invoiceNo"), 1)) {
        from = invoiceDriven();
    } else if (!rangeGiven) {
        // A flag sent as false counts like one not sent: it adds no condition, and does not ask
        // for activities without a link.
        const auto isTrue = [this](const QString &name) { return !ParamIsNull(name) && GetParamAsBoolean(name); };
        // For invoices the test depends on the joins: with IA joined its key is checked directly,
        // otherwise an exists test finds the link without multiplying the activity's row.
        if (isTrue(QStringLiteral("hasLinkedResCards")))
            Where().add(QStringLiteral("A.ResCard_LinkNo is not NULL"));
        else if (isTrue(QStringLiteral("hasLinkedInvoices")))
            Where().add(
                invoiceColumns
                    ? QStringLiteral("IA.Activity_LinkNo is not NULL")
                    : QStringLiteral("exists (select * from ActivityInvoice where Activity_LinkNo=A.ActivityNo)"));
        from = activityFrom(invoiceColumns);
    } else {
        from = invoiceDriven();
        Where().add(BuildNumberRangeCondition(QStringLiteral("IA.Invoice_LinkNo"), params,
                                              QStringLiteral("invoiceNoMin"), QStringLiteral("invoiceNoMax")));
    }
    // The activity dates come last because buildStatement copies the conditions gathered so far
    // into both halves of a union. One added after this call would be missing from the statement.
    return buildStatement(from.trimmed(), distinct);
}

QString TdmServerActivityQuery::buildStatement(const QString &from, bool distinct)
{
    const auto dateOf = [this](const QString &name) {
        if (ParamIsNull(name))
            return QDate();
        const QDate date = GetParamAsDate(name).date();
        // 30 December 1899 counts as no date, so a request that sends it is treated as if the
        // parameter were null.
        return date == QDate(1899, 12, 30) ? QDate() : date;
    };
    const QString fromName = QStringLiteral("activityDateFrom");
    const QString toName = QStringLiteral("activityDateTo");
    QDate first = dateOf(fromName);
    QDate last = dateOf(toName);
    if (!first.isValid() && !last.isValid())
        return BuildSelectSQL(from);

    // One date alone is that day; dates given the wrong way round are swapped.
    QString firstName = first.isValid() ? fromName : toName;
    // The parameter names travel with the dates, as localRange refers to the request's own
    // parameters by name. With only activityDateTo sent, both names become activityDateTo and the
    // range is that one day.
    QString lastName = last.isValid() ? toName : fromName;
    if (!first.isValid())
        first = last;
    if (!last.isValid())
        last = first;
    if (first > last) {
        std::swap(first, last);
        // Swapping the dates alone would correct the UTC bounds but leave localRange with its ends
        // reversed.
        std::swap(firstName, lastName);
    }
    // UTCOffset is a fraction of a day: two hours ahead of UTC is 2/24, or 0.08333..., which
    // rounds to 7200 seconds. Rounding removes the small error of the floating-point product.
    const qint64 offsetSeconds = ParamIsNull(QStringLiteral("UTCOffset"))
        ? 0
        : qRound64(GetParamAsFloat(QStringLiteral("UTCOffset")) * SecondsPerDay);
    // Local midnight is taken as if it were UTC and then moved back by the offset. For 10 to 11
    // March at two hours ahead, the range starts on 9 March at 22:00:00.
    const QDateTime utcFrom = QDateTime(first, QTime(0, 0), Qt::UTC).addSecs(-offsetSeconds);
    // Between includes both ends, so the range stops one second before the next local day: 11
    // March 21:59:59 in the same example.
    const QDateTime utcTo = QDateTime(last.addDays(1), QTime(0, 0), Qt::UTC).addSecs(-offsetSeconds - 1);
    RequestParam(QStringLiteral("activityTimestampFrom")).setValue(utcFrom);
    RequestParam(QStringLiteral("activityTimestampTo")).setValue(utcTo);

    // Adding 1 to a date gives the next day, and the comparison excludes it, so the whole last day
    // is covered whatever the time of day. No offset is applied to this range.
    const QString localRange =
        QStringLiteral("AD.ActDateTime >= :%1 and AD.ActDateTime <:%2+1").arg(firstName, lastName);
    const QString utcRange =
        QStringLiteral("AD.ActDateTime Between :activityTimestampFrom and :activityTimestampTo");
    if (ParamIsNull(QStringLiteral("isToDo"))) {
        // To-do items are kept by local date, timed activities by their UTC time.
        QStringList toDo = Where().conditions();
        toDo << localRange << QStringLiteral("A.IsToDo='Y'");
        QStringList timed = Where().conditions();
        timed << utcRange << QStringLiteral("A.IsToDo='N'");
        const QString toDoSelect = BuildSelectSQL(from, &toDo);
        // Set again before the second build, so that the timed half is selected with the same
        // distinct setting as the first.
        SetSelectDistinct(distinct);
        const QString timedSelect = BuildSelectSQL(from, &timed);
        // Wrapped, so that the sort columns can be named: Firebird orders a bare union by position only.
        return QStringLiteral("Select * from (") + toDoSelect + QStringLiteral(" UNION ") + timedSelect + u')';
    }
    // Once the request names one kind, a single select is enough: PrepareQuery has already
    // restricted A.IsToDo, and only the matching way of comparing dates is left to choose.
    Where().add(GetParamAsBoolean(QStringLiteral("isToDo")) ? localRange : utcRange);
    return BuildSelectSQL(from);
}

// ---------------------------------------------------------------------------
// Requests

bool TdmServerActivityQuery::BeforeGetData()
{
    // Cleared first, so that profile numbers found for an earlier request cannot restrict this
    // one.
    m_profileRecNoList.clear();
    m_profileRecNoIndex = 0;
    const bool run = TdmServerBaseQuery::BeforeGetData();
    // The base class has run by now, but its answer counts only if the profile query lets the
    // request go on. When ApplySubQuery answers false, this method does too, and the distinct flag
    // is reset.
    if (m_profileQuery && !ApplySubQuery(*m_profileQuery, ProfileGroup, m_profileRecNoList, QStringLiteral("profileNo"))) {
        SetSelectDistinct(false);
        return false;
    }
    return run;
}

// Runs the base query once per chunk of profile numbers, with PrepareQuery adding the next chunk
// while m_chunkRun is set. The test stands at the end of the loop, so a request without profile
// criteria, whose list is empty, still runs once.
void TdmServerActivityQuery::ExecuteMainQuery()
{
    m_profileRecNoIndex = 0;
    m_chunkRun = true;
    try {
        do {
            TdmServerBaseQuery::ExecuteMainQuery();
        } while (m_profileRecNoIndex < m_profileRecNoList.size());
    } catch (...) {
        // The flag must be cleared on failure as well: left set, a later PrepareQuery outside this
        // loop would add one chunk where the statement needs the full list.
        m_chunkRun = false;
        throw;
    }
    m_chunkRun = false;
}

QString TdmServerActivityQuery::RunQueryJSON(bool useDatasetPath)
{
    // The profile criteria need the chunked runs of the dataset path.
    const bool profileCriteria = m_profileQuery && ChildParamsHaveValues(ProfileGroup);
    // Profile criteria override a false useDatasetPath; without them the caller's choice stands.
    return TdmServerBaseQuery::RunQueryJSON(useDatasetPath || profileCriteria);
}
