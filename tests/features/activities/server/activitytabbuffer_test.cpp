/*
 * Tests the activity tab both as a store of criteria and as a source of SQL, on a small buffer
 * that plays the profile or the activity manager. Criteria set on the tab go through
 * ActivityTabSql in one of two forms: the plain one adds joins and then WHERE items, the level 3
 * one puts the criteria into the join. Text checks mostly read the items before Evaluate(), while
 * the Firebird tests prepare or run the evaluated statement on seeded rows. Both fixtures set a
 * local time zone for each test, because date criteria depend on it.
 */
#include "features/activities/server/activitytabsql.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/schematestfixture.h"
#include "features/query/model/managerquerybuffer.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "features/query/server/stubmanagerbuffer.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The manager the tab works for: profiles or activities, with or without top X.
class ActivityBuffer : public TManagerQueryBuffer
{
public:
    explicit ActivityBuffer(TOriginalManagerType type) : m_type(type)
    {
        // Only the activity manager always includes the tab: its statement is about ACTIVITY
        // already, while a profile statement needs the tab only when a filter type is chosen. The
        // flag is set before Reset(), so the reset takes place with it in force.
        tab.SetAlwaysInclude(type == omtActivity);
        tab.Reset();
        // The tab is a member of this buffer, so the pointer handed over is not one to delete.
        AddTab(&tab);
    }
    // Members are initialised in the order of their declaration, so m_type has no value yet while
    // the tab is constructed with this. The type can be asked for from the constructor body
    // onwards.
    TActivityTabBuffer2 tab{this};
    bool topX = false;

    TOriginalManagerType GetMyManagerType() const override { return m_type; }
    QString GetTitle() const override { return {}; }
    void GetTabClassNames(QStringList &names) const override { names << QStringLiteral("TActivityTabBuffer2"); }
    QString GetAllRecordsCaption() const override { return {}; }
    bool TopXInUse() const override { return topX; }

private:
    TOriginalManagerType m_type;
};

// viewOwn 0 lets the login see its own activities and the public ones of others, 1 only its own.
// The last value makes it an ordinary login, not an administrator.
ActivityLogin activityAgent(int viewOwn = 0)
{
    return {QStringLiteral("AGENT1"), viewOwn, false};
}

/// The plain form of the tab on a profile (or activity) statement, one line.
QString activityPlainSQL(ActivityBuffer &b, bool evaluated = true)
{
    TKSPlusSQLGenerator g;
    // The aliases written here must be those passed to ActivityTabSql below: P for the profile, AC
    // for the activity and D for its date rows. The activity form has no P in its FROM, which is
    // enough for the criteria tested here.
    if (b.GetMyManagerType() == omtActivity) {
        g.Select().Add(QStringLiteral("AC.ACTIVITYNO"));
        g.From().Add(QStringLiteral("ACTIVITY AC"));
        g.Where().Add(QStringLiteral("AC.AGENCY_LINKNO=1"));
    } else {
        g.Select().Add(QStringLiteral("P.PROFILENO"));
        g.From().Add(QStringLiteral("PROFILE P"));
        g.Where().Add(QStringLiteral("P.AGENCY_LINKNO=1"));
    }
    // BuildWhere runs only if the join step reports true, since its items refer to tables which
    // that step has added. A new tab on a profile statement thus leaves the statement without any
    // mention of ACTIVITY.
    if (ActivityTabSql(b.tab).BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("AC"), QStringLiteral("D"), false, false))
        ActivityTabSql(b.tab).BuildWhere(g, QStringLiteral("P"), QStringLiteral("AC"), QStringLiteral("D"));
    if (!evaluated) // the items as the tab wrote them, before the join optimizer orders them
        return g.From().Items().join(u' ') + QStringLiteral(" WHERE ") + g.Where().Items().join(QStringLiteral(" AND "));
    // Evaluate() has to come before SQL(), which returns the finished lines.
    g.Evaluate();
    return g.SQL().join(u' ');
}

// The level 3 counterpart of activityPlainSQL(). It has no separate WHERE step, as BuildFromJoin3
// writes the criteria itself, and it starts from PROFILE P whatever the buffer's type, so it suits
// profile buffers only.
QString activityJoin3SQL(ActivityBuffer &b, bool evaluated = true)
{
    TKSPlusSQLGenerator g;
    g.Select().Add(QStringLiteral("P.PROFILENO"));
    g.From().Add(QStringLiteral("PROFILE P"));
    g.Where().Add(QStringLiteral("P.AGENCY_LINKNO=1"));
    ActivityTabSql(b.tab).BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("AC"), QStringLiteral("D"), false, false);
    if (!evaluated) // the items as the tab wrote them, before the join optimizer orders them
        return g.From().Items().join(u' ') + QStringLiteral(" WHERE ") + g.Where().Items().join(QStringLiteral(" AND "));
    g.Evaluate();
    return g.SQL().join(u' ');
}

} // namespace

class ActivityTabSqlTest : public ::testing::Test
{
protected:
    // With UTC as the local zone, local and stored times are the same and the date texts do not
    // depend on the machine.
    void SetUp() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone("UTC")); }
    // A default QTimeZone is an invalid one. Passing it takes the fixed zone away again, so it
    // does not carry over into other tests.
    void TearDown() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }
};

TEST_F(ActivityTabSqlTest, rights_decide_the_login_criterion)
{
    ActivityBuffer b(omtActivity);
    // The login may see only its own activities but asks for those of OTHER. The refusal comes
    // while the SQL is being built, before anything could run.
    b.tab.MyLogin = activityAgent(1);
    b.tab.fbUserName.op = foEqual;
    b.tab.cbUserName.Add(QStringLiteral("OTHER"));
    try {
        activityPlainSQL(b);
        ADD_FAILURE() << "another login's activities were asked for";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), TActivityTabBuffer2::AccessDenied);
    }
    // Nothing but this flag changes, so it alone turns the refused criterion into an accepted one.
    b.tab.MyLogin.administrator = true;
    EXPECT_TRUE(activityPlainSQL(b, false).contains(QStringLiteral("AC.USERNAME='OTHER'")));
}

TEST_F(ActivityTabSqlTest, level3_form_puts_the_criteria_into_the_join)
{
    ActivityBuffer b(omtProfile);
    b.tab.MyLogin = activityAgent();
    b.tab.cbMainFilterType.value = 1;
    b.tab.chReminder.checked = true;
    // The alarm criterion becomes an EXISTS on ACTDATETIME instead of a join, so several date rows
    // of one activity do not multiply the profile.
    b.tab.cbAlarmSet.value = 1;
    const QString sql = activityJoin3SQL(b, false);
    // The criteria stand in the ON part, including the rule that another login's activity counts
    // only if it is not private, with NULL treated as not private. In Firebird an expression such
    // as ACTIVITYNO+0 keeps the plain index on that column from being used, so the +0 is part of
    // what must stay.
    EXPECT_TRUE(sql.contains(QStringLiteral(
        "LEFT JOIN ACTIVITY AC ON P.PROFILENO=AC.PROFILE_LINKNO AND AC.ACTIVITYNO+0>0 AND AC.ACTTYPE_LINKNO+0=0 AND "
        "(AC.USERNAME='AGENT1' OR (AC.USERNAME<>'AGENT1' AND (AC.PRIVATE='0' OR AC.PRIVATE IS NULL))) AND "
        "EXISTS(SELECT Z_D.ACTDATETIMENO FROM ACTDATETIME Z_D WHERE Z_D.ACTIVITY_LINKNO=AC.ACTIVITYNO AND "
        "Z_D.ALARMMINOFFSET IS NOT NULL)")))
        << sql.toStdString();

    b.topX = true;
    b.tab.cbMainFilterType.value = 2;
    const QString top = activityJoin3SQL(b, false);
    // With top X in use the join is tied to a single activity per profile, the one with the lowest
    // number, so that joined rows do not use up the places of other profiles.
    EXPECT_TRUE(top.contains(QStringLiteral("LEFT /* OUTER EXCLUDE */ JOIN ACTIVITY AC ON P.PROFILENO=AC.PROFILE_LINKNO "
                                            "AND AC.ACTIVITYNO=(SELECT MIN(M_AC.ACTIVITYNO)+0 FROM ACTIVITY M_AC LEFT JOIN "
                                            "ACTDATETIME M_D ON M_AC.ACTIVITYNO=M_D.ACTIVITY_LINKNO WHERE "
                                            "M_AC.PROFILE_LINKNO=P.PROFILENO AND M_AC.ACTIVITYNO+0>0")))
        << top.toStdString();
    // The exclusion works by absence: the LEFT JOIN gives NULL for a profile with no matching
    // activity, and this item keeps just those profiles.
    EXPECT_TRUE(top.contains(QStringLiteral("AC.ACTIVITYNO IS NULL")));
}

TEST(ActivityTabBufferTest, summary_and_persistence)
{
    ActivityBuffer b(omtProfile);
    TActivityTabBuffer2 &t = b.tab;
    // A tab still in its initial state must also add no line to the summary.
    EXPECT_TRUE(t.IsInitialState(false));
    SummaryLines none;
    t.FiltersToStrings(none, false);
    EXPECT_TRUE(none.isEmpty());

    t.cbMainFilterType.value = 1;
    t.chReminder.checked = true;
    t.chNotes.checked = true;
    // The boxes stand for High-to-Low positions 0 to 2: with the first one off, the summary names
    // Medium and Low.
    t.cbPriority.checked = {false, true, true};
    SummaryLines lines;
    t.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(),
              (QStringList{QStringLiteral("Activity Filter Type: Does Have Activity Records with the following criteria"),
                           QStringLiteral("        Reminders {All} , Notes"),
                           QStringLiteral("        Priority [Medium,Low]")}));

    DataSet controls;
    stubmanager::CreateControls(controls);
    t.SaveControlsToDataSet(controls, 3);
    QList<int> ids;
    // The rows are gathered by control number, so the checks do not depend on the order in which
    // the tab writes them.
    for (controls.first(); !controls.eof(); controls.next())
        ids << controls.fieldByName(QStringLiteral("CONTROLID")).asInteger();
    EXPECT_FALSE(ids.contains(11001)) << "check boxes travel only in the stream";
    EXPECT_TRUE(ids.contains(11031));

    // A view holding a reminder box row and criteria without a filter type.
    DataSet view;
    stubmanager::CreateControls(view);
    stubmanager::AddControl(view, QStringLiteral("CHREMINDER"), 11001, QStringLiteral("X"), 0);
    stubmanager::AddControl(view, QStringLiteral("CBPRIVATE"), 11013, {}, 1);
    // Adding rows moves the cursor, so it goes back to the first row before the tab reads the
    // view.
    view.first();
    ActivityBuffer loaded(omtProfile);
    loaded.tab.ReadControlsFromDataSet(view);
    EXPECT_EQ(loaded.tab.cbActivityType.value, 1);
    // No row of the view gives a filter type. It becomes 1, does have, because criteria are
    // present; otherwise they would be loaded without taking effect.
    EXPECT_EQ(loaded.tab.cbMainFilterType.value, 1);
    EXPECT_EQ(loaded.tab.cbPrivate.value, 1);

    const QByteArray stream = b.SaveToStream();
    ActivityBuffer copy(omtProfile);
    copy.LoadFromStream(stream);
    EXPECT_TRUE(copy.tab.chNotes.checked);
    // Comparing whole streams covers each saved value at once: whatever is lost or altered in
    // loading shows up as a different byte.
    EXPECT_EQ(copy.SaveToStream(), stream);

    t.cbMainFilterType.value = 2;
    // Under a does-NOT-have filter a not-equal operator would be a double negation, and the tab
    // reports it as invalid.
    t.fbDescription.op = foNotEqual;
    EXPECT_TRUE(t.GetHasInvalidFieldOp());
}

// On seeded activities: one range finds a to-do and a UTC-stored reminder across
// a daylight-saving change; logins see only what they may.
class ActivityTabFirebirdTest : public SchemaTestFixture
{
protected:
    // The base class goes first, because database() is needed for the rows. They are seeded once
    // and shared by all tests of the suite, which only read them.
    static void SetUpTestSuite()
    {
        SchemaTestFixture::SetUpTestSuite();
        FbTransaction transaction(database());
        const struct
        {
            qint64 key;
            qint64 profile;
            const char *user;
            const char *isPrivate;
            const char *toDo;
            const char *at; // local for to-dos, UTC otherwise
        } rows[] = {
            // New York moves to daylight time on 8 March 2026.
            {1, 101, "AGENT1", "0", "Y", "2026-03-07 00:00:00"}, // first instant of the range, local
            {2, 101, "AGENT1", "0", "N", "2026-03-11 03:30:00"}, // 10 March 23:30 daylight time
            {3, 101, "AGENT1", "0", "N", "2026-03-11 04:30:00"}, // 11 March 00:30: after the range
            {4, 101, "AGENT1", "0", "N", "2026-03-07 04:30:00"}, // 6 March 23:30: before it
            {5, 102, "OTHER", "0", "N", "2026-03-09 12:00:00"},
            {6, 103, "OTHER", "1", "N", "2026-03-09 12:00:00"},
        };
        for (const auto &r : rows) {
            // RDB$DATABASE holds exactly one row, so this select inserts one profile or none.
            // Activities 1 to 4 share profile 101, and without the NOT EXISTS the second of them
            // would try to insert it again.
            execute(transaction, QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                                "AGENCY_LINKNO) select %1, 'I', 'N', 1 from RDB$DATABASE where not "
                                                "exists (select 1 from PROFILE where PROFILENO=%1)")
                                     .arg(r.profile));
            // Type 0 makes each row a reminder, so the reminder box finds all six and only the
            // rights decide which of them count.
            execute(transaction, QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, "
                                                "USERNAME, PRIVATE, ISTODO, AGENCY_LINKNO) values (%1, 0, %2, '%3', "
                                                "'%4', '%5', 1)")
                                     .arg(r.key)
                                     .arg(r.profile)
                                     .arg(QString::fromLatin1(r.user), QString::fromLatin1(r.isPrivate),
                                          QString::fromLatin1(r.toDo)));
            // The activity number also serves as the key of its single date row.
            execute(transaction, QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, "
                                                "AGENCY_LINKNO) values (%1, %1, '%2', 1)")
                                     .arg(r.key)
                                     .arg(QString::fromLatin1(r.at)));
        }
        // The tests read through transactions of their own and would not see the rows without this
        // commit.
        transaction.commit();
    }

    // A zone with daylight saving is needed here: the offset from UTC is 5 hours before 8 March
    // 2026 and 4 hours after it.
    void SetUp() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York")); }
    void TearDown() override { TimeZoneUtils::SetLocalTimeZone(QTimeZone()); }

    static void prepares(const QString &sql)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        try {
            // Constructing the statement prepares it, which makes Firebird check its syntax,
            // tables and columns. It is never executed, so no rows are needed.
            FbStatement statement(database(), transaction, sql);
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what() << "\n" << sql.toStdString();
        }
    }

    // Reads the key from the first selected column, so the statement must select it there.
    static QList<qint64> keys(const QString &sql, const QString &alias)
    {
        Q_UNUSED(alias);
        const QString text = sql;
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, text);
        statement.execute(transaction);
        QList<qint64> result;
        while (statement.next())
            result << statement.value(0).toLongLong();
        std::sort(result.begin(), result.end());
        // unique() removes only neighbouring duplicates, hence the sort before it. A profile
        // joined to several activities comes back once for each: 101 could appear four times.
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    }
};

TEST_F(ActivityTabFirebirdTest, one_range_finds_local_to_dos_and_utc_reminders_across_the_change)
{
    for (const bool level3 : {false, true}) {
        SCOPED_TRACE(level3 ? "level 3" : "plain");
        ActivityBuffer b(omtActivity);
        b.tab.MyLogin = activityAgent();
        b.tab.fbActDate.op = foEqual;
        b.tab.deFromActDate.SetDate(QDate(2026, 3, 7));
        // In UTC the range runs from 7 March 05:00 to just before 11 March 04:00, as the offset
        // changes within it. Activity 2 at 03:30 on the 11th is inside, 3 at 04:30 is not, and 4
        // at 04:30 on the 7th is too early. To-do 1 is compared in local time, so midnight on the
        // 7th counts.
        b.tab.deToActDate.SetDate(QDate(2026, 3, 10));
        b.tab.fbUserName.op = foEqual;
        // Leaves out activity 5, which belongs to OTHER but lies within the range.
        b.tab.cbUserName.Add(QStringLiteral("AGENT1"));
        if (!level3) {
            EXPECT_EQ(keys(activityPlainSQL(b), QStringLiteral("AC")), (QList<qint64>{1, 2}));
        } else {
            ActivityBuffer p(omtProfile);
            p.tab.MyLogin = activityAgent();
            p.tab.cbMainFilterType.value = 1;
            p.tab.fbActDate.op = foEqual;
            // One day is enough for the profile form: only activity 2 falls on 10 March local
            // time, and it belongs to profile 101. Activity 5 of profile 102 is from the 9th.
            p.tab.deFromActDate.SetDate(QDate(2026, 3, 10));
            p.tab.deToActDate.SetDate(QDate(2026, 3, 10));
            EXPECT_EQ(keys(activityJoin3SQL(p), QStringLiteral("P")), (QList<qint64>{101}));
        }
    }
}

TEST_F(ActivityTabFirebirdTest, logins_see_only_the_activities_they_may)
{
    const struct
    {
        const char *label;
        ActivityLogin login;
        QList<qint64> activities;
    } cases[] = {
        {"agent: own and others' public", activityAgent(0), {1, 2, 3, 4, 5}},
        {"own activities only", activityAgent(1), {1, 2, 3, 4}},
        {"administrator: all", {QStringLiteral("ADMIN"), 1, true}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ActivityBuffer b(omtActivity);
        b.tab.MyLogin = c.login;
        EXPECT_EQ(keys(activityPlainSQL(b), QStringLiteral("AC")), c.activities);
        // Whatever else the filter asks.
        b.tab.cbPrivate.value = 1;
        QList<qint64> privateOnes;
        // Activity 6 is the only private one seeded. The administrator therefore gets 6 and the
        // other two logins get nothing: asking for private activities must not open those of
        // others.
        for (qint64 k : c.activities)
            if (k == 6)
                privateOnes << k;
        EXPECT_EQ(keys(activityPlainSQL(b), QStringLiteral("AC")), privateOnes);

        // Profiles found by their activities: another login's private reminder counts for nobody else.
        ActivityBuffer p(omtProfile);
        p.tab.MyLogin = c.login;
        p.tab.cbMainFilterType.value = 1;
        p.tab.chReminder.checked = true;
        // Follows from the seeded owners: 101 has activities 1 to 4 of AGENT1, 102 has the public
        // 5 and 103 the private 6.
        const QList<qint64> expected = c.login.administrator ? QList<qint64>{101, 102, 103}
            : c.login.viewOwnActivitiesOnly == 1           ? QList<qint64>{101}
                                                           : QList<qint64>{101, 102};
        EXPECT_EQ(keys(activityPlainSQL(p), QStringLiteral("P")), expected);
        // Both forms must find the same profiles, though one filters in WHERE and the other in the
        // join.
        EXPECT_EQ(keys(activityJoin3SQL(p), QStringLiteral("P")), expected);
    }
}

TEST_F(ActivityTabFirebirdTest, criteria_become_joins_and_items_that_firebird_prepares)
{
    // Replaces the New York zone from SetUp(), so the date texts expected below need no
    // conversion.
    TimeZoneUtils::SetLocalTimeZone(QTimeZone("UTC"));
    struct Case
    {
        const char *label;
        TOriginalManagerType manager;
        std::function<void(TActivityTabBuffer2 &)> set;
        QStringList expected;
        // Parts that must not occur, mainly to show that a table is joined only when a criterion
        // needs it.
        QStringList absent;
    };
    const auto type1 = [](TActivityTabBuffer2 &t) { t.cbMainFilterType.value = 1; };
    const Case cases[] = {
        {"new tab: nothing", omtProfile, [](TActivityTabBuffer2 &) {}, {}, {QStringLiteral("ACTIVITY")}},
        {"only reminders",
         omtProfile,
         [&](TActivityTabBuffer2 &t) {
             type1(t);
             t.chReminder.checked = true;
         },
         {QStringLiteral("LEFT JOIN ACTIVITY AC ON P.PROFILENO=AC.PROFILE_LINKNO"), QStringLiteral("AC.ACTIVITYNO+0>0"),
          QStringLiteral("AC.ACTTYPE_LINKNO+0=0")},
         {QStringLiteral("ACTDATETIME")}},
        {"reminders and mailers",
         omtProfile,
         [&](TActivityTabBuffer2 &t) {
             type1(t);
             t.chReminder.checked = true;
             // A second type turns the equality of the case above into an IN list.
             t.chMailer.checked = true;
         },
         {QStringLiteral("AC.ACTTYPE_LINKNO+0 IN (0,2)")},
         {}},
        {"a month of action dates: plain dates join, the day's last instant",
         omtProfile,
         [&](TActivityTabBuffer2 &t) {
             type1(t);
             t.cbTimeless.value = 2;
             t.fbActDate.op = foEqual;
             t.deFromActDate.SetDate(QDate(2026, 3, 1));
             // The last day counts in full: its bound is 23:59:59.9999, and Firebird stores times
             // to a ten-thousandth of a second, so nothing on 30 March falls outside.
             t.deToActDate.SetDate(QDate(2026, 3, 30));
         },
         {QStringLiteral("LEFT JOIN ACTDATETIME D ON AC.ACTIVITYNO=D.ACTIVITY_LINKNO"),
          QStringLiteral("D.ACTDATETIME BETWEEN '01-MAR-2026 0:00:00' AND '30-MAR-2026 23:59:59.9999'"),
          QStringLiteral("AC.ISTODO='N'")},
         {}},
        {"half a year of action dates: the override join",
         omtProfile,
         [&](TActivityTabBuffer2 &t) {
             type1(t);
             t.cbTimeless.value = 1;
             t.fbActDate.op = foEqual;
             t.deFromActDate.SetDate(QDate(2026, 1, 1));
             // Same criterion as for the month, but about 180 days long. The wider range switches
             // the join to the OVERRIDE form, so the length of a range affects the join as well as
             // the bounds.
             t.deToActDate.SetDate(QDate(2026, 6, 30));
         },
         {QStringLiteral("LEFT /*OVERRIDE*/ OUTER JOIN ACTDATETIME D")},
         {}},
        {"to-dos or not: one item, local and UTC bounds",
         omtProfile,
         [&](TActivityTabBuffer2 &t) {
             type1(t);
             // cbTimeless is left alone here, so to-dos and other activities both qualify. Each
             // kind needs its own bounds, local for to-dos and UTC for the rest, and the two are
             // joined by OR within one item.
             t.fbActDate.op = foEqual;
             t.deFromActDate.SetDate(QDate(2026, 3, 1));
             t.deToActDate.SetDate(QDate(2026, 3, 2));
         },
         {QStringLiteral("((AC.ISTODO='Y' AND D.ACTDATETIME BETWEEN '01-MAR-2026 0:00:00' AND '02-MAR-2026 "
                         "23:59:59.9999') OR (AC.ISTODO='N' AND D.ACTDATETIME BETWEEN")},
         {}},
        {"duration, priority and completed without dates with notes",
         omtProfile,
         [&](TActivityTabBuffer2 &t) {
             type1(t);
             t.chNotes.checked = true;
             t.chReminder.checked = true;
             t.cbCompleted.value = 1;
             t.fbActDuration.op = foEqual;
             // Duration texts are converted to minutes: 1 hour gives 60 and 1 day gives 24 * 60 =
             // 1440.
             t.icActDurationFrom.text = QStringLiteral("1 hour");
             t.icActDurationTo.text = QStringLiteral("1 day");
             // Boxes 1 and 2 are checked, and their positions are the values compared: PRIORITY IN
             // (1,2). Notes are of type 1 and pass the completed criterion without a completion
             // date.
             t.cbPriority.checked = {false, true, true};
         },
         {QStringLiteral("AC.DURATION BETWEEN 60 AND 1440"), QStringLiteral("AC.PRIORITY IN (1,2)"),
          QStringLiteral("(AC.ACTTYPE_LINKNO=1 OR D.COMPLETIONDATE IS NOT NULL)")},
         {}},
        {"activity manager: other logins' private activities stay out, private choice on top",
         omtActivity,
         [&](TActivityTabBuffer2 &t) { t.cbPrivate.value = 1; },
         {QStringLiteral("(AC.PRIVATE='0' OR AC.PRIVATE IS NULL OR AC.USERNAME='AGENT1')"),
          QStringLiteral("AC.PRIVATE='1'")},
         {QStringLiteral("JOIN ACTIVITY")}},
        {"own login named: the criterion alone",
         omtActivity,
         [&](TActivityTabBuffer2 &t) {
             // This login sees only its own activities and names itself, in lower case. The name
             // is raised to AGENT1, and as that criterion already keeps others out, no PRIVATE
             // condition is added.
             t.MyLogin = activityAgent(1);
             t.fbUserName.op = foEqual;
             t.cbUserName.Add(QStringLiteral("agent1"));
         },
         {QStringLiteral("AC.USERNAME='AGENT1'")},
         {QStringLiteral("PRIVATE")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ActivityBuffer b(c.manager);
        // The default login is set before c.set(), so a case can replace it.
        b.tab.MyLogin = activityAgent();
        c.set(b.tab);
        const QString sql = activityPlainSQL(b, false);
        for (const QString &part : c.expected)
            EXPECT_TRUE(sql.contains(part)) << sql.toStdString() << "\nmissing: " << part.toStdString();
        for (const QString &part : c.absent)
            EXPECT_FALSE(sql.contains(part)) << sql.toStdString();
        // The text above was taken before the join optimizer ran. The evaluated statement is what
        // Firebird would receive, so that is the one to prepare.
        prepares(activityPlainSQL(b));
        if (c.manager == omtProfile)
            prepares(activityJoin3SQL(b));
    }
}

