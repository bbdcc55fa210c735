/*
 * Writes the FROM and WHERE parts for the activity tab's criteria, for the activity manager as
 * well as for profile statements. BuildFromJoin1 and BuildWhere belong together: the first joins
 * the tables, the second adds conditions on the same aliases. BuildFromJoin3 instead packs the
 * criteria into the join condition, or into a sub-select when top-X is in use. The private helpers
 * each write one group of conditions and are shared by both ways, so a changed helper affects
 * both. The tab is only read; all output goes into the generator passed in.
 */
#include "features/activities/server/activitytabsql.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/activities/model/activitytabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/sqlfuncs.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "server/sessionrights.h"
#include "util/stringfuncs.h"

namespace {

// Longest range, in days between its two dates, that still gets the plain join text in
// BuildFromJoin1.
constexpr int MaxDaysForPlainDatesJoin = 90;

QDateTime toUTC(const QDateTime &local)
{
    // An invalid value marks an open end of a range and is passed on unconverted, so the end stays
    // open.
    return local.isValid() ? TimeZoneUtils::LocalToUTC(local) : local;
}

/// The to-date of a range at the end of its day; invalid for an empty text.
QDateTime activityEndOfDay(const TabValues::Date &date)
{
    return date.text.isEmpty() ? QDateTime() : SQLFuncs::EndOfDay(date.DateValue());
}

bool withinDays(const TabValues::Date &from, const TabValues::Date &to, int days)
{
    // A range with an open end has no length and never counts as short.
    if (from.text.isEmpty() || to.text.isEmpty())
        return false;
    // In a year without a leap day, 1 January to 1 April is 90 days and passes a limit of 90,
    // while 2 April gives 91 and does not.
    return from.DateValue().daysTo(to.DateValue()) <= days;
}

QString flattened(TKSPlusSQLGenerator &g)
{
    // The statement is evaluated before its lines are read, then made into one line so that it
    // fits inside a single FROM item.
    g.Evaluate();
    return StringFuncs::FlattenStrings(g.SQL()).trimmed();
}

} // namespace

QString ActivityTabSql::loginLiteral() const
{
    // Upper case because user names are compared in upper case throughout, and quoted because it
    // is pasted into the SQL text.
    return SQLFuncs::QuotedStr(m_tab.MyLogin.loginName.toUpper());
}

bool ActivityTabSql::BuildFromJoin1(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                         const QString &d, bool forceAct, bool forceActDates) const
{
    // Such a login counts as having a criterion even with an empty tab.
    const bool ownByAgent = m_tab.managerType() == omtActivity && !m_tab.MyLogin.administrator
        && m_tab.MyLogin.viewOwnActivitiesOnly == 2;
    if (!forceAct && !forceActDates && !m_tab.takesPart() && !ownByAgent)
        return false;
    // In the activity manager ACTIVITY is already the root of the statement, and joining it again
    // would repeat the alias.
    if (m_tab.managerType() != omtActivity)
        g.From().AddItem(QStringLiteral("LEFT JOIN ACTIVITY ") + a + QStringLiteral(" ON ") + p
                         + QStringLiteral(".PROFILENO=") + a + QStringLiteral(".PROFILE_LINKNO"));
    // These are the criteria for which BuildWhere names the date alias. A new criterion on that
    // table has to be added here too, or the WHERE clause would refer to a table that is not
    // joined.
    if (!forceActDates && m_tab.cbAlarmSet.value == 0 && m_tab.cbCompleted.value == 0 && !m_tab.completedDateSet() && !m_tab.fbActDate.IsSet())
        return true;
    const bool narrow = m_tab.cbAlarmSet.value > 0
        || (m_tab.cbCompleted.value == 1 && withinDays(m_tab.deCompletedDateFrom, m_tab.deCompletedDateTo, MaxDaysForPlainDatesJoin))
        || (m_tab.fbActDate.IsSet() && withinDays(m_tab.deFromActDate, m_tab.deToActDate, MaxDaysForPlainDatesJoin));
    const QString on = QStringLiteral(" ") + d + QStringLiteral(" ON ") + a + QStringLiteral(".ACTIVITYNO=") + d
        + QStringLiteral(".ACTIVITY_LINKNO");
    // To the database both texts are a left join, since the OVERRIDE mark is an SQL comment; only
    // the wording differs.
    g.From().AddItem((narrow ? QStringLiteral("LEFT JOIN ACTDATETIME") : QStringLiteral("LEFT /*OVERRIDE*/ OUTER JOIN ACTDATETIME"))
                     + on);
    return true;
}

void ActivityTabSql::addTypes(TWhereClause &w, const QString &a) const
{
    QStringList types;
    // The list is one ahead of the stored type numbers: entry 3 gives type 2, mailers. Entry 0
    // leaves the choice to the check boxes, so reminders and mailers checked give IN (0,2), and no
    // check adds no condition.
    if (m_tab.cbActivityType.value >= 1 && m_tab.cbActivityType.value <= 3) {
        types << QString::number(m_tab.cbActivityType.value - 1);
    } else if (m_tab.cbActivityType.value == 0) {
        if (m_tab.chReminder.checked)
            types << QStringLiteral("0");
        if (m_tab.chNotes.checked)
            types << QStringLiteral("1");
        if (m_tab.chMailer.checked)
            types << QStringLiteral("2");
    }
    // The +0 makes an expression of the column and leaves the value as it is, which keeps an index
    // on the bare column out of use.
    if (types.size() > 1)
        w.AddItem(a + QStringLiteral(".ACTTYPE_LINKNO+0 IN (") + types.join(u',') + u')');
    else if (types.size() == 1)
        w.AddItem(a + QStringLiteral(".ACTTYPE_LINKNO+0=") + types.first());
}

void ActivityTabSql::addPriority(TWhereClause &w, const QString &a) const
{
    // Nothing checked and everything checked both mean no limit, so activities without a priority
    // are kept as well.
    if (!m_tab.cbPriority.SomethingChecked() || m_tab.cbPriority.AllChecked())
        return;
    QStringList indexes;
    // The position in the list is the stored priority: the first and third entries checked give
    // "0,2".
    for (int i = 0; i < m_tab.cbPriority.checked.size(); ++i)
        if (m_tab.cbPriority.checked.at(i))
            indexes << QString::number(i);
    w.FieldIn(a + QStringLiteral(".PRIORITY"), indexes.join(u','), true);
}

void ActivityTabSql::addPrivateChoice(TWhereClause &w, const QString &a) const
{
    // A missing PRIVATE value counts as not private, so choice 2 has to test for NULL besides '0'.
    // Any other choice adds nothing.
    if (m_tab.cbPrivate.value == 1)
        w.FieldEqualStr(a + QStringLiteral(".PRIVATE"), QStringLiteral("1"), true, false, false);
    else if (m_tab.cbPrivate.value == 2)
        w.AddItem(QStringLiteral("(") + a + QStringLiteral(".PRIVATE='0' OR ") + a + QStringLiteral(".PRIVATE IS NULL)"));
}

// Combines the user criterion with what the login may see. An administrator gets the criterion as
// entered; for others it is tightened, refused or replaced by the visibility rule. With joinForm
// the result goes into a join condition, otherwise into the WHERE clause. The private choice is
// added in each case that does not throw.
void ActivityTabSql::addUserAndPrivate(TWhereClause &w, const QString &a, bool joinForm) const
{
    const TFieldOperation u = m_tab.fbUserName.op;
    const QString ut = m_tab.cbUserName.Text().toUpper();
    const QString userField = a + QStringLiteral(".USERNAME");
    const QString login = loginLiteral();
    // The WHERE items built from this text are written exactly as in
    // ActivityLoginRules::RequireRestrictions, which adds its own item only when the same text is
    // not there yet. A change in spelling here would leave the rule in the statement twice.
    const QString notPrivate = a + QStringLiteral(".PRIVATE='0' OR ") + a + QStringLiteral(".PRIVATE IS NULL");
    const bool ownLogin = u == foEqual && ut == m_tab.MyLogin.loginName.toUpper();
    // Own activities may be seen whether private or not, so a filter on the login's own name needs
    // no further rule in the WHERE form.
    if (m_tab.MyLogin.administrator || (!joinForm && ownLogin)) {
        w.BuildExpStr(u, userField, ut, u != foNoOp, false, true);
        addPrivateChoice(w, a);
        return;
    }
    if (u != foNoOp) {
        if (joinForm && ownLogin) {
            w.AddItem(userField + u'=' + login);
        } else if (m_tab.MyLogin.viewOwnActivitiesOnly == 1) {
            // A login kept to its own name may ask only for that name. Any other user criterion
            // stops the building of the statement with an exception, so callers must expect one
            // from BuildWhere and BuildFromJoin3.
            throw Exception(m_tab.AccessDenied);
        } else {
            const QString criterion = FieldOpSQLFuncs::StrCriterionStr(u, userField, ut, false);
            if (joinForm) {
                w.AddItem(u'(' + criterion + QStringLiteral(" AND (") + notPrivate + QStringLiteral("))"));
            } else {
                w.AddItem(criterion);
                // For login USER1 and alias AC this reads (AC.PRIVATE='0' OR AC.PRIVATE IS NULL OR
                // AC.USERNAME='USER1').
                w.AddItem(u'(' + notPrivate + QStringLiteral(" OR ") + userField + u'=' + login + u')');
            }
        }
    } else if (joinForm || m_tab.takesPart()) {
        // Every manager, not only the activity manager: another login's private
        // activity, or any other login's for a login kept to its own, never
        // decides which profiles a filter finds.
        if (m_tab.MyLogin.viewOwnActivitiesOnly == 1)
            w.AddItem(userField + u'=' + login);
        else if (m_tab.MyLogin.viewOwnActivitiesOnly != 2)
            w.AddItem(joinForm ? u'(' + userField + u'=' + login + QStringLiteral(" OR (") + userField + QStringLiteral("<>")
                          + login + QStringLiteral(" AND (") + notPrivate + QStringLiteral(")))")
                               : u'(' + notPrivate + QStringLiteral(" OR ") + userField + u'=' + login + u')');
    }
    addPrivateChoice(w, a);
}

void ActivityTabSql::addActivityColumns(TWhereClause &w, const QString &a) const
{
    // Reminder types and mailer types share this column, so with both criteria set a row has to
    // meet both.
    const QString subCategory = a + QStringLiteral(".SUBCATEGORY");
    w.BuildExpStr(m_tab.fbReminderType.op, subCategory, m_tab.cbReminderType.Text(), m_tab.fbReminderType.IsSet(), true, true);
    w.BuildExpStr(m_tab.fbMailerType.op, subCategory, m_tab.cbMailerType.Text(), m_tab.fbMailerType.IsSet(), true, true);
    w.BuildExpStr(m_tab.fbMailerID.op, a + QStringLiteral(".MAILERID"), m_tab.edMailerID.text, m_tab.fbMailerID.IsSet(), false, true);
    w.BuildExpStr(m_tab.fbCreateUser.op, a + QStringLiteral(".CREATEUSER"), m_tab.cbCreateUser.Text().toUpper(),
                  m_tab.fbCreateUser.IsSet(), false, true);
    if (m_tab.fbCreateDate.IsSet())
        w.BuildExpDateTimeRange(m_tab.fbCreateDate.op, a + QStringLiteral(".CREATEDATE"), m_tab.deActFromCreateDate.StartOfDay(),
                                activityEndOfDay(m_tab.deActToCreateDate), m_tab.deActFromCreateDate.text, m_tab.deActToCreateDate.text, true, 0);
    // The column holds the subject in upper case, so the search text is raised to match.
    w.BuildExpStr(m_tab.fbDescription.op, a + QStringLiteral(".SUBJECTUPPER"), m_tab.cbDescription.Text().toUpper(),
                  m_tab.fbDescription.IsSet(), false, true);
    // Record number 0 means that no reservation was chosen.
    if (m_tab.cbReservation.recordNo > 0)
        w.FieldEqualInt(a + QStringLiteral(".RESCARD_LINKNO"), m_tab.cbReservation.recordNo, true);
}

void ActivityTabSql::addActionDate(TWhereClause &w, const QString &a, const QString &d) const
{
    // Without an operator that is set, the dates are ignored even if filled in.
    if (!m_tab.fbActDate.IsSet())
        return;
    const QString field = d + QStringLiteral(".ACTDATETIME");
    const QDateTime from = m_tab.deFromActDate.StartOfDay();
    const QDateTime to = activityEndOfDay(m_tab.deToActDate);
    const auto range = [&](const QDateTime &f, const QDateTime &t) {
        w.BuildExpDateTimeRange(m_tab.fbActDate.op, field, f, t, m_tab.deFromActDate.text, m_tab.deToActDate.text, true, 0);
    };
    // At two hours ahead of UTC, a range from 10 May starts at 10 May 00:00 for to-dos and at 9
    // May 22:00 for the other activities. A single pair of bounds would therefore be wrong for one
    // of the two kinds.
    if (m_tab.cbTimeless.value == 0) {
        // To-dos keep a local date, the other activities a UTC time: one range, two bounds,
        // whatever the filter type.
        const auto part = [&](const QDateTime &f, const QDateTime &t) {
            const QString text = FieldOpSQLFuncs::DateTimeRangeCriterionStr(m_tab.fbActDate.op, field, m_tab.deFromActDate.text, f,
                                                                             t, m_tab.deToActDate.text);
            // AND binds tighter than OR, so a criterion containing an OR needs its own brackets
            // before the ISTODO test is put in front of it.
            return text.contains(QStringLiteral(" OR ")) ? u'(' + text + u')' : text;
        };
        const QString local = part(from, to);
        const QString utc = part(toUTC(from), toUTC(to));
        if (!local.isEmpty())
            w.AddItem(QStringLiteral("((") + a + QStringLiteral(".ISTODO='Y' AND ") + local + QStringLiteral(") OR (") + a
                      + QStringLiteral(".ISTODO='N' AND ") + utc + QStringLiteral("))"));
        return;
    }
    // With the kind fixed, one range is enough; the callers add the matching ISTODO condition
    // themselves.
    if (m_tab.cbTimeless.value == 1)
        range(from, to);
    else
        range(toUTC(from), toUTC(to));
}

void ActivityTabSql::addCompletion(TWhereClause &w, const QString &a, const QString &d) const
{
    // Completion is tested only when the type list names reminders or mailers, or a type is
    // checked. With notes alone chosen in the list, or no type at all, the criterion is left out.
    if (!(m_tab.cbActivityType.value == 1 || m_tab.cbActivityType.value == 3 || m_tab.anyTypeChecked()))
        return;
    // Notes are never completed: with notes checked they match whatever the completion.
    const QString notesOr = m_tab.chNotes.checked ? a + QStringLiteral(".ACTTYPE_LINKNO=1 OR ") : QString();
    const QString field = d + QStringLiteral(".COMPLETIONDATE");
    if (m_tab.cbCompleted.value == 1 && m_tab.completedDateSet()) {
        const int index = w.BuildExpDateTimeRange(foEqual, field, m_tab.deCompletedDateFrom.StartOfDay(),
                                                  activityEndOfDay(m_tab.deCompletedDateTo), m_tab.deCompletedDateFrom.text,
                                                  m_tab.deCompletedDateTo.text, true, 0);
        // A negative index means the range added no item. Otherwise that item is replaced in
        // place, so that the notes alternative and the range stand in one bracket; as separate
        // items they would be joined by AND.
        if (index >= 0 && !notesOr.isEmpty())
            w.SetItem(index, u'(' + notesOr + w.Item(index) + u')');
    } else if (m_tab.cbCompleted.value == 1) {
        // With notes checked this gives (AC.ACTTYPE_LINKNO=1 OR D.COMPLETIONDATE IS NOT NULL).
        w.AddItem(u'(' + notesOr + field + QStringLiteral(" IS NOT NULL)"));
    } else if (m_tab.cbCompleted.value == 2) {
        // Notes need no alternative here, because their completion date is empty and they match
        // anyway.
        w.AddItem(field + QStringLiteral("+0 IS NULL"));
    }
}

// Adds the criteria as WHERE items on aliases that the FROM clause must already hold. Returns
// false and adds nothing when the tab takes no part.
bool ActivityTabSql::BuildWhere(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                     const QString &d) const
{
    Q_UNUSED(p);
    if (!m_tab.takesPart())
        return false;
    TWhereClause &w = g.Where();
    // Removes the rows for which the left join found no activity. Without it, a profile with no
    // activities could pass conditions that accept NULL.
    w.AddItem(a + QStringLiteral(".ACTIVITYNO+0>0"));
    addTypes(w, a);
    if (m_tab.cbAlarmSet.value == 1)
        w.AddItem(d + QStringLiteral(".ALARMMINOFFSET IS NOT NULL"));
    else if (m_tab.cbAlarmSet.value == 2)
        w.AddItem(d + QStringLiteral(".ALARMMINOFFSET IS NULL"));
    // This adds ISTODO tests of its own only while the timeless choice is 0; choices 1 and 2 get
    // theirs just below.
    addActionDate(w, a, d);
    if (m_tab.cbTimeless.value == 1)
        w.AddItem(a + QStringLiteral(".ISTODO='Y'"));
    else if (m_tab.cbTimeless.value == 2)
        w.AddItem(a + QStringLiteral(".ISTODO='N'"));
    if (m_tab.fbActDuration.IsSet())
        w.BuildExpIntRange(m_tab.fbActDuration.op, a + QStringLiteral(".DURATION"), m_tab.icActDurationFrom.Minutes(),
                           m_tab.icActDurationTo.Minutes(), m_tab.icActDurationFrom.text, m_tab.icActDurationTo.text, true);
    addPriority(w, a);
    addUserAndPrivate(w, a, false);
    addActivityColumns(w, a);
    addCompletion(w, a, d);
    return true;
}

// Puts the criteria into the join, so that a profile's row survives when nothing matches and the
// WHERE item can then keep or reject it. The result is true only for the top-X form; false may
// mean that nothing was added or that the join form was written, so it cannot tell a caller
// whether the statement changed.
bool ActivityTabSql::BuildFromJoin3(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                         const QString &d, bool forceAct, bool forceActDates) const
{
    const bool ownByAgent = m_tab.managerType() == omtActivity && !m_tab.MyLogin.administrator
        && m_tab.MyLogin.viewOwnActivitiesOnly == 2;
    if (!forceAct && !forceActDates && !m_tab.takesPart() && !ownByAgent)
        return false;
    const bool exclude = m_tab.HasExcludeFilters();
    const QString joinHead = (exclude ? QStringLiteral("LEFT /* OUTER EXCLUDE */ JOIN ACTIVITY ")
                                      : QStringLiteral("LEFT JOIN ACTIVITY "))
        + a + QStringLiteral(" ON ") + p + QStringLiteral(".PROFILENO=") + a + QStringLiteral(".PROFILE_LINKNO");
    // An excluding filter keeps the profiles whose join stayed empty, any other filter those with
    // a match. Were the criteria in the WHERE clause, they would reject the very rows the IS NULL
    // test looks for.
    const QString whereItem = exclude ? a + QStringLiteral(".ACTIVITYNO IS NULL") : a + QStringLiteral(".ACTIVITYNO+0>0");
    if (m_tab.QueryL3Buffer() && m_tab.QueryL3Buffer()->TopXInUse()) {
        TKSPlusSQLGenerator s;
        // The sub-select reads the same tables as the outer statement, so its aliases get a
        // prefix: AC becomes M_AC and D becomes M_D.
        const QString ma = QStringLiteral("M_") + a;
        const QString md = QStringLiteral("M_") + d;
        // Only the lowest matching number is joined: of the activities 12, 15 and 31 a profile
        // gets 12. It therefore takes one row and is not counted several times towards the top-X
        // limit.
        s.Select().Add(QStringLiteral("MIN(") + ma + QStringLiteral(".ACTIVITYNO)+0"));
        s.From().Add(QStringLiteral("ACTIVITY ") + ma);
        const bool actDateRange = m_tab.fbActDate.IsSet() && m_tab.fbActDate.op != foNotEqual;
        if (forceActDates
            || (m_tab.cbMainFilterType.value > 0 && (m_tab.cbAlarmSet.value > 0 || m_tab.cbCompleted.value > 0 || m_tab.completedDateSet() || actDateRange))) {
            const bool inner = m_tab.cbAlarmSet.value > 0 || m_tab.completedDateSet() || actDateRange;
            s.From().Add((inner ? QStringLiteral("LEFT JOIN ACTDATETIME ") : QStringLiteral("LEFT OUTER JOIN ACTDATETIME "))
                         + md + QStringLiteral(" ON ") + ma + QStringLiteral(".ACTIVITYNO=") + md
                         + QStringLiteral(".ACTIVITY_LINKNO"));
        }
        // Ties the sub-select to the profile of the outer row; without it, the lowest number would
        // be sought among all profiles.
        s.Where().Add(ma + QStringLiteral(".PROFILE_LINKNO=") + p + QStringLiteral(".PROFILENO"));
        BuildWhere(s, p, ma, md);
        g.From().AddItem(joinHead + QStringLiteral(" AND ") + a + QStringLiteral(".ACTIVITYNO=(") + flattened(s) + u')');
        g.Where().AddItem(whereItem);
        return true;
    }
    // A third alias for the date rows, Z_D for D, since the outer statement may have joined the
    // same table itself.
    const QString z = QStringLiteral("Z_") + d;
    QString cond;
    if (m_tab.HasActivityCriteria() && m_tab.takesPart()) {
        // Used only to collect and format conditions; no statement is run from it.
        TKSPlusSQLGenerator s1;
        TWhereClause &w = s1.Where();
        w.AddItem(a + QStringLiteral(".ACTIVITYNO+0>0"));
        addTypes(w, a);
        if (m_tab.cbTimeless.value == 1)
            w.AddItem(a + QStringLiteral(".ISTODO='Y'"));
        else if (m_tab.cbTimeless.value == 2)
            w.AddItem(a + QStringLiteral(".ISTODO='N'"));
        if (m_tab.fbActDuration.IsSet())
            w.BuildExpIntRange(m_tab.fbActDuration.op, a + QStringLiteral(".DURATION"), m_tab.icActDurationFrom.Minutes(),
                               m_tab.icActDurationTo.Minutes(), m_tab.icActDurationFrom.text, m_tab.icActDurationTo.text, true);
        addPriority(w, a);
        // The join form of the rule, because the text becomes part of an ON condition.
        addUserAndPrivate(w, a, true);
        addActivityColumns(w, a);
        s1.Evaluate();
        QString text = StringFuncs::FlattenText(w.EvaluatedStr()).trimmed();
        // The clause comes with its leading keyword, whose six characters are cut off so that the
        // rest can follow the join condition after an AND.
        if (text.startsWith(QStringLiteral("WHERE ")))
            text = text.mid(6).trimmed();
        if (!text.isEmpty())
            cond += QStringLiteral(" AND ") + text;
    } else if (m_tab.takesPart() || ownByAgent) {
        // No criterion on the activity itself: the visibility rules still hold.
        TKSPlusSQLGenerator s1;
        addUserAndPrivate(s1.Where(), a, true);
        s1.Evaluate();
        QString text = StringFuncs::FlattenText(s1.Where().EvaluatedStr()).trimmed();
        if (text.startsWith(QStringLiteral("WHERE ")))
            text = text.mid(6).trimmed();
        // The text is empty when no rule adds an item, for example for a login limited by agent
        // with neither a user criterion nor a private choice. A bare AND would then break the
        // statement.
        if (!text.isEmpty())
            cond += QStringLiteral(" AND ") + text;
    }
    if (m_tab.HasActDateTimeCriteria()) {
        TKSPlusSQLGenerator s2;
        TWhereClause &w = s2.Where();
        if (m_tab.cbAlarmSet.value == 1)
            w.AddItem(z + QStringLiteral(".ALARMMINOFFSET IS NOT NULL"));
        else if (m_tab.cbAlarmSet.value == 2)
            w.AddItem(z + QStringLiteral(".ALARMMINOFFSET IS NULL"));
        // The to-do test needs the activity's alias and the dates that of the EXISTS, so both are
        // passed.
        addActionDate(w, a, z);
        addCompletion(w, a, z);
        s2.Evaluate();
        QString text = StringFuncs::FlattenText(w.EvaluatedStr()).trimmed();
        if (text.startsWith(QStringLiteral("WHERE ")))
            text = text.mid(6).trimmed();
        // EXISTS asks only whether a fitting date row is there: an activity with three matching
        // dates is joined once, not three times. All date criteria stand in the same EXISTS, so
        // one single date row has to meet them together.
        if (!text.isEmpty())
            cond += QStringLiteral(" AND EXISTS(SELECT ") + z + QStringLiteral(".ACTDATETIMENO FROM ACTDATETIME ") + z
                + QStringLiteral(" WHERE ") + z + QStringLiteral(".ACTIVITY_LINKNO=") + a + QStringLiteral(".ACTIVITYNO AND ")
                + text + u')';
    }
    g.From().AddItem(joinHead + cond);
    g.Where().AddItem(whereItem);
    // False although a join was added, so the profile step leaves its manager override unchanged.
    return false;
}
