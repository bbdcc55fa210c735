/*
 * Checks activity manager filters by the text of their statements and by the keys those statements
 * return from the test database. A test fills the tabs of a buffer and then takes one of two
 * paths: built() turns the buffer straight into SQL lines, while runLevel3() hands saved streams
 * to a TdmActivityManagerServer, which builds and runs the statement itself. The login goes in
 * when a buffer is constructed, so criteria edited afterwards are tested against rights already in
 * place. Expected keys are either literal activity numbers or the result of hand-written SQL given
 * to expectedKeys().
 */
#include "features/query/server/managers/managerfixture.h"
#include "features/activities/client/actmanagercollist.h"
#include "features/profiles/server/profilenamelookup.h"

#include "features/rescards/model/rescardmanagerquerybuffer.h"
#include "platform/exception.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace managers;

namespace {

// Pass out when the generator itself is needed after the build, for example to run its statement
// with keysOfStatement(). Without it a local generator is used and only the lines survive.
QStringList built(ActManagerSqlBuffer &b, const TColList *columns, bool countOnly, TKSPlusSQLGenerator *out = nullptr)
{
    TKSPlusSQLGenerator local;
    TKSPlusSQLGenerator &g = out ? *out : local;
    // Both the manager type and the override are set before BuildSQL, because the generator is the
    // only argument that tells it which manager the statement is for.
    g.OriginalManagerType = omtActivity;
    g.ManagerOverride = moActivity;
    QStringList sql;
    b.BuildSQL(g, &sql, countOnly, columns, false);
    return sql;
}

std::unique_ptr<TActManagerColList> activityColumns()
{
    return TKSPColList::Make<TActManagerColList>();
}

} // namespace

class ActivityManagerTest : public ManagerFixture
{
protected:
    // The module gets a raw pointer to the fixture's session, so it must not be used once session
    // has been replaced. Tests that switch sessions create a new module afterwards.
    std::unique_ptr<TdmActivityManagerServer> module(const ManagerLogin &l = login())
    {
        auto m = std::make_unique<TdmActivityManagerServer>([] { return activityColumns(); });
        m->SetDatabaseDM(session.get());
        m->SetLogin(l);
        return m;
    }
    // Each byte array is one saved filter, and several of them are combined into one statement.
    // Keys come back in the order of the dataset: sort them before comparing unless the order is
    // what the test is about.
    QList<qint64> runLevel3(TdmActivityManagerServer &m, const QList<QByteArray> &filters)
    {
        m.FilesLevel3() = filters;
        m.RunLevel3Query();
        return keysOf(m.CurrentL3Dataset(), u"ACTIVITYNO"_s);
    }
};

TEST_F(ActivityManagerTest, statements_of_filters_and_their_count_forms_prepare_on_firebird)
{
    const auto columns = activityColumns();
    const struct
    {
        const char *name;
        // An empty function leaves the filter as the constructor made it, which still joins the
        // profile with a plain JOIN.
        std::function<void(TActManagerQueryL3Buffer &)> edit;
        bool withColumns;
        bool countOnly;
        QStringList select;
        QStringList from;
    } cases[] = {
        {"empty filter, no column list", {}, false, false, twelveProfileColumns(),
         {u"ACTIVITY AC"_s, u"JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO"_s}},
        // The default columns are the profile's: without profile criteria it is joined for them.
        {"no profile criteria, the default columns", [](auto &b) { b.tabGenInfo().mainFilterType = 0; }, false,
         false, twelveProfileColumns(),
         {u"ACTIVITY AC"_s, u"LEFT /*OVERRIDE*/ OUTER JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO"_s}},
        {"count of one table", [](auto &b) { b.tabGenInfo().mainFilterType = 0; }, false, true,
         {u"COUNT(AC.ACTIVITYNO)"_s}, {u"ACTIVITY AC"_s}},
        {"count with the profile joined", {}, false, true, {u"COUNT(DISTINCT AC.ACTIVITYNO)"_s},
         {u"ACTIVITY AC"_s, u"JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO"_s}},
        {"profile columns join the profile without its criteria", [](auto &b) { b.tabGenInfo().mainFilterType = 0; },
         true, true, {u"COUNT(DISTINCT AC.ACTIVITYNO)"_s},
         {u"ACTIVITY AC"_s, u"LEFT /*OVERRIDE*/ OUTER JOIN PROFILE P ON P.PROFILENO=AC.PROFILE_LINKNO"_s}},
    };
    // The counts differ by their joins: ACTIVITY alone is counted with COUNT(AC.ACTIVITYNO), but
    // as soon as PROFILE is joined the count must be DISTINCT. A column list alone is enough to
    // bring in that join, even for a count.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ActManagerSqlBuffer b(login());
        if (c.edit)
            c.edit(b);
        const QStringList sql = built(b, c.withColumns ? columns.get() : nullptr, c.countOnly);
        EXPECT_EQ(clause(sql, u"SELECT"_s), c.select) << sql.join(u'\n').toStdString();
        QStringList from = clause(sql, u"FROM"_s);
        // Lines about ACTDATETIME are dropped here, so the cases state only how ACTIVITY and
        // PROFILE are joined.
        from.removeIf([](const QString &line) { return line.contains(u"ACTDATETIME"_s); });
        EXPECT_EQ(from, c.from) << sql.join(u'\n').toStdString();
        // The keys are ignored. The call only proves that the database accepts the statement,
        // which a comparison of text cannot show.
        EXPECT_NO_THROW(expectedKeys(sql.join(u'\n')));
    }
}

TEST_F(ActivityManagerTest, a_new_filter_starts_with_the_login_own_agent_or_login_name)
{
    // This is a reference into the session, so each change below is seen by the next
    // ManagerLoginWithProfileNames(*session).
    TKSUserPermissions &rights = session->KSUserPermissions();
    rights.SetDefAgentProfile_LinkNo(900);
    // With 2 the restriction goes by the agent's profile, here 900, and with 1 by the login name,
    // as in userCases below.
    rights.SetViewOwnActivitiesOnly(2);
    {
        const TActManagerQueryL3Buffer b(ManagerLoginWithProfileNames(*session));
        TActManagerQueryL3Buffer &fresh = const_cast<TActManagerQueryL3Buffer &>(b);
        EXPECT_EQ(fresh.GetTabBuffer(0), &fresh.tabGenInfo()) << "the general information comes first";
        EXPECT_EQ(fresh.tabGenInfo().primaryAgentNo, 900);
        EXPECT_EQ(fresh.tabGenInfo().primaryAgentText, u"Ann"_s);
        EXPECT_EQ(fresh.tabGenInfo().primaryAgentOp, foEqual);

        // A saved filter keeps the login's agent, and the operator it was saved with.
        fresh.tabGenInfo().primaryAgentNo = 901;
        fresh.tabGenInfo().primaryAgentOp = foNotEqual;
        ActManagerSqlBuffer loaded(ManagerLoginWithProfileNames(*session));
        // The agent was set to 901 before saving, yet 900 comes back: loading must not let a
        // stored filter replace the agent that the rights impose. The operator foNotEqual does
        // survive.
        loaded.LoadFromStream(fresh.SaveToStream());
        EXPECT_EQ(loaded.tabGenInfo().primaryAgentNo, 900);
        EXPECT_EQ(loaded.tabGenInfo().primaryAgentOp, foNotEqual);
    }

    // No profile has this number, so the constructor itself throws while it looks up the agent's
    // name. No buffer comes into being.
    rights.SetDefAgentProfile_LinkNo(999);
    EXPECT_EQ(failureOf<Exception>([&] { ActManagerSqlBuffer b(ManagerLoginWithProfileNames(*session)); }),
              u"Profile number 999 no longer exists!"_s);

    const struct
    {
        const char *login;
        int own;
        TFieldOperation op;
        // The login name is expected in upper case: agent1 gives AGENT1. SYSDBA gets no criterion
        // although its right is also 1, and a right of 0 gives none either.
        QString names;
    } userCases[] = {{"agent1", 1, foEqual, u"AGENT1"_s}, {"SYSDBA", 1, foNoOp, {}}, {"agent1", 0, foNoOp, {}}};
    for (const auto &c : userCases) {
        SCOPED_TRACE(c.login);
        ManagerLogin l = login(QString::fromLatin1(c.login));
        // The permissions are changed before the buffer is constructed, since it is the
        // constructor that presets the user name criterion.
        l.permissions.SetViewOwnActivitiesOnly(c.own);
        ActManagerSqlBuffer b(l);
        EXPECT_EQ(b.tabActivity().fbUserName.op, c.op);
        EXPECT_EQ(b.tabActivity().cbUserName.Text(), c.names);
        // Here the activity tab is at position 0, whereas the TActManagerQueryL3Buffer made with
        // right 2 above has the general information there.
        EXPECT_EQ(b.GetTabBuffer(0), &b.tabActivity());
        EXPECT_TRUE(b.tabActivity().AlwaysInclude());
        EXPECT_EQ(b.tabGenInfo().mainFilterType, 1);
    }
}

TEST_F(ActivityManagerTest, level_runs_return_the_keys_hand_written_sql_returns)
{
    // States the default visibility by hand: activities of agency 1, of active profiles, and
    // either not private or the login's own. Each level below must return exactly this set,
    // narrowed by its own filter.
    const QString visible = u"select A.ACTIVITYNO from ACTIVITY A join PROFILE P on P.PROFILENO=A.PROFILE_LINKNO "
                            "where A.AGENCY_LINKNO=1 and P.ISACTIVE='Y' and (A.PRIVATE='0' or A.USERNAME='AGENT1')"_s;
    const auto m = module();

    m->FilesLevel1() = TActManagerQueryL3Buffer(login()).SaveToStream();
    m->RunLevel1Query();
    QList<qint64> keys = keysOf(m->qLevel1().Rows(), u"ACTIVITYNO"_s);
    // Level 1 promises no order here, so both sides are put in ascending key order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, expectedKeys(visible + u" order by 1"_s));

    ActManagerSqlBuffer baker(login());
    // The criterion is written in upper case and still has to find the profile stored as Baker.
    baker.tabGenInfo().profileName = {u"BAKER"_s, foEqual};
    m->FilesLevel2() = baker.SaveToStream();
    m->RunLevel2Query();
    EXPECT_EQ(keysOf(m->CurrentL2Dataset(), u"ACTIVITYNO"_s), expectedKeys(visible + u" and P.NAME='Baker'"_s));

    // Reminders and Otis's activities: two filters, one union.
    ActManagerSqlBuffer reminders(login());
    reminders.tabActivity().chReminder.checked = true;
    ActManagerSqlBuffer otis(login());
    otis.tabGenInfo().profileName = {u"OTIS"_s, foEqual};
    keys = runLevel3(*m, {reminders.SaveToStream(), otis.SaveToStream()});
    std::sort(keys.begin(), keys.end());
    // The union of two filters corresponds to an OR in the hand-written form. An activity that
    // meets both must appear once.
    EXPECT_EQ(keys, expectedKeys(visible + u" and (A.ACTTYPE_LINKNO=0 or P.NAME='Otis') order by 1"_s));
    // Two filters need one UNION between them. A second one would mean that a filter had itself
    // been split into parts.
    EXPECT_EQ(linesWith(m->qLevel3().SQL(), u"UNION"_s), 1);
}

TEST_F(ActivityManagerTest, sort_rules_and_the_res_card_columns_finish_the_statement)
{
    const struct
    {
        const char *name;
        std::function<void(TColList &)> columns;
        bool reminderDates; // the activity fork makes a union of timed and untimed reminders
        QStringList orderBy;
        QStringList mustHave;
        QList<qint64> keys;
    } cases[] = {
        {"an ascending type sort orders the types descending",
         [](TColList &c) {
             // The number after the field is its place in the sort, from 0, and a final false asks
             // for descending order. ACTIVITYNO comes second to settle ties between activities of
             // the same type, which makes the key order predictable.
             show(c, "ACTIVITY", "ACTTYPE_LINKNO", 0);
             show(c, "ACTIVITY", "ACTIVITYNO", 1);
         },
         false, {u"AC.ACTTYPE_LINKNO DESC"_s, u"AC.ACTIVITYNO"_s}, {}, {3, 4, 1, 6}},
        {"a descending type sort orders them ascending",
         [](TColList &c) {
             show(c, "ACTIVITY", "ACTTYPE_LINKNO", 0, false);
             show(c, "ACTIVITY", "ACTIVITYNO", 1);
         },
         false, {u"AC.ACTTYPE_LINKNO"_s, u"AC.ACTIVITYNO"_s}, {}, {1, 6, 3, 4}},
        {"in a union the type's position, after the last part",
         [](TColList &c) { show(c, "ACTIVITY", "ACTTYPE_LINKNO", 0); }, true, {u"1 DESC"_s}, {u"UNION"_s},
         {1, 6}},
        {"the profile name by its upper-case column",
         [](TColList &c) { show(c, "PROFILE", "NAME", 0); }, false, {u"P.NAMEUPPER"_s}, {}, {1, 3, 6, 4}},
        {"a trip's start date alone joins the res card",
         [](TColList &c) {
             // This column is shown without a sort place, so it must bring in the RESCARD join but
             // stay out of ORDER BY.
             show(c, "RESCARD", "TRIPSTARTDATE");
             show(c, "ACTIVITY", "ACTIVITYNO", 0);
         },
         false, {u"AC.ACTIVITYNO"_s}, {u"LEFT OUTER JOIN RESCARD RC ON RC.RESCARDNO=AC.RESCARD_LINKNO"_s},
         {1, 3, 4, 6}},
        {"the res card's creating agent joins its name",
         [](TColList &c) {
             // Sorting by the agent needs two joins in a row: RESCARD for the link number, then
             // PROFILE under its own alias for the name.
             show(c, "RESCARD", "CREATEAGENT_LINKNO", 0, false);
             show(c, "ACTIVITY", "ACTIVITYNO", 1);
         },
         false, {u"RC.CREATEAGENT_LINKNO DESC"_s, u"AC.ACTIVITYNO"_s},
         {u"CREATEAGT1.NAMEUPPER CREATEAGT1_NAMEUPPER"_s,
          u"LEFT OUTER JOIN PROFILE CREATEAGT1 ON CREATEAGT1.PROFILENO=RC.CREATEAGENT_LINKNO"_s},
         {6, 1, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = module();
        // The columns are set on the module's own list, and this has to happen before runLevel3(),
        // which builds the statement from it.
        c.columns(m->ColumnList());
        ActManagerSqlBuffer b(login());
        if (c.reminderDates) {
            b.tabActivity().chReminder.checked = true;
            // foEqual with two dates means a range, here 2 to 3 March 2026. Together with the
            // reminder box it gives the union that the third case needs.
            b.tabActivity().fbActDate.op = foEqual;
            b.tabActivity().deFromActDate.SetDate(QDate(2026, 3, 2));
            b.tabActivity().deToActDate.SetDate(QDate(2026, 3, 3));
        }
        const QList<qint64> keys = runLevel3(*m, {b.SaveToStream()});
        const QStringList &sql = m->qLevel3().SQL();
        EXPECT_EQ(clause(sql, u"ORDER BY"_s), c.orderBy) << sql.join(u'\n').toStdString();
        EXPECT_EQ(linesWith(sql, u"ORDER BY"_s), 1);
        // Both searches match whole lines. Without a UNION lastIndexOf gives -1, so the check then
        // only requires that an ORDER BY line exists.
        EXPECT_EQ(sql.indexOf(u"ORDER BY"_s) > sql.lastIndexOf(u"UNION"_s), true);
        for (const QString &text : c.mustHave)
            EXPECT_GE(linesWith(sql, text), 1) << text.toStdString();
        // The union case sorts by type alone, and its two keys, 1 and 6, are both reminders. Their
        // order is a tie, so they are compared as a set, while longer lists must match in order.
        if (c.keys.size() > 2)
            EXPECT_EQ(keys, c.keys);
        else
            EXPECT_EQ(QSet<qint64>(keys.cbegin(), keys.cend()), QSet<qint64>(c.keys.cbegin(), c.keys.cend()));
    }
}

TEST_F(ActivityManagerTest, no_filter_shows_more_than_the_login_may_see)
{
    const auto columns = activityColumns();
    // Starts from a new login() on each call, so the rights given to one case do not leak into the
    // next.
    const auto rights = [](std::function<void(TKSUserPermissions &)> set) {
        ManagerLogin l = login();
        set(l.permissions);
        return l;
    };
    const struct
    {
        const char *name;
        ManagerLogin login;
        std::function<void(TActManagerQueryL3Buffer &)> edit;
        // A login without restrictions sees 1, 3, 4 and 6. Each restricted case loses one of
        // these, whatever its filter asks for: 3 for own activities or the allowed branch, 4 for
        // the hidden profile type.
        QList<qint64> keys;
    } cases[] = {
        {"other logins' private activities, the activity tab of type none",
         login(), [](auto &b) { b.tabActivity().cbMainFilterType.value = 0; b.tabGenInfo().mainFilterType = 0; },
         {1, 3, 4, 6}},
        {"own activities by login, a stored does-NOT-have filter",
         rights([](auto &r) { r.SetViewOwnActivitiesOnly(1); }),
         [](auto &b) { b.tabActivity().cbMainFilterType.value = 2; }, {1, 4, 6}},
        {"own activities by agent, the agent operator edited",
         rights([](auto &r) {
             r.SetViewOwnActivitiesOnly(2);
             r.SetDefAgentProfile_LinkNo(900);
         }),
         [](auto &b) {
             // If this edit were obeyed, the filter would ask for everyone's activities except the
             // agent's own. The expected keys are those of the login case above, so the right must
             // win over the operator.
             b.tabGenInfo().primaryAgentOp = foNotEqual;
             b.tabGenInfo().mainFilterType = 0;
         },
         {1, 4, 6}},
        {"another branch, general information of type does NOT have",
         rights([](auto &r) {
             r.SetAllowedBranches({1});
             r.SetUseBranchRestrictions(true);
         }),
         [](auto &b) {
             // A does-NOT-have filter is easily turned into a way round the rights, since it asks
             // for what a criterion does not match. The branch limit has to hold outside that
             // negation, so 3 stays out.
             b.tabGenInfo().mainFilterType = 2;
             b.tabGenInfo().profileName = {u"NOBODY"_s, foEqual};
         },
         {1, 4, 6}},
        {"type Other hidden, no profile criteria",
         rights([](auto &r) { r.SetDisableViewProfilesTypeOther(true); }),
         [](auto &b) { b.tabGenInfo().mainFilterType = 0; }, {1, 3, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ActManagerSqlBuffer b(c.login);
        // The edit comes after construction, so it plays the part of a user changing the criteria
        // that the login preset.
        c.edit(b);
        TKSPlusSQLGenerator g;
        // The generator is kept because keysOfStatement() runs the statement from it.
        built(b, columns.get(), false, &g);
        EXPECT_EQ(keysOfStatement(g, u"AC"_s, u"ACTIVITYNO"_s), c.keys) << g.SQLText().toStdString();

        // The same filter stored and run by the module (the always-included
        // activity tab keeps no filter type in a stream).
        const auto m = module(c.login);
        QList<qint64> keys = runLevel3(*m, {b.SaveToStream()});
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys) << m->qLevel3().SQL().join(u'\n').toStdString();
    }

    // Another agency's session sees its own activity only.
    session = makeSession(2);
    // This module is created after the session has changed, so it works on agency 2.
    const auto m = module();
    // Even with no filter at all the statement keeps to the session's agency.
    EXPECT_EQ(runLevel3(*m, {}), QList<qint64>{5});
}

TEST_F(ActivityManagerTest, type_other_checked_and_another_manager_filter_are_refused)
{
    ManagerLogin l = login();
    l.permissions.SetDisableViewProfilesTypeOther(true);
    ActManagerSqlBuffer b(l);
    // Asking for type Other outright raises an error, unlike the filter without profile criteria
    // in the previous test, where such profiles are just left out.
    b.tabGenInfo().profileTypes[TProfGenInfoTabBuffer2::Other] = true;
    EXPECT_EQ(failureOf<Exception>([&] { built(b, nullptr, false); }), u"No permissions to view profiles of type Other"_s);
    b.tabGenInfo().profileTypes[TProfGenInfoTabBuffer2::Other] = false;
    EXPECT_NO_THROW(built(b, nullptr, false));

    // Makes PrepareGenerator callable from the test. The object has no database or login, as the
    // calls below only need the buffer and the generator.
    struct Refusing : TdmActivityManagerServer
    {
        using TdmActivityManagerServer::PrepareGenerator;
    } m;
    TRescardManagerQueryL3Buffer resCards(login());
    TKSPlusSQLGenerator g;
    // The message names the class of the buffer that was passed, so the wrong kind of filter can
    // be recognised from the error alone.
    EXPECT_EQ(failureOf<Exception>([&] { m.PrepareGenerator(resCards, g); }),
              u"TRescardManagerQueryL3Buffer is not valid.  TActManagerQueryL3Buffer is required"_s);
    ActManagerSqlBuffer excluded(login());
    // Type 2 is the does-NOT-have filter, and preparing it must mark the generator as holding an
    // activity exclusion.
    excluded.tabActivity().cbMainFilterType.value = 2;
    m.PrepareGenerator(excluded, g);
    EXPECT_TRUE(g.HasActivityExclude);
}
