/*
 * Checks the SQL and the results of the res card manager's server module against a database. A
 * filter is edited in a query buffer, saved to a byte stream and handed to one of the module's
 * three levels, whose run builds a statement and opens a dataset. The tests compare clauses of
 * that statement with expected lines, or the returned RESCARDNO keys with fixed lists and
 * hand-written queries. Some tests leave out the streams and build straight from
 * ResCardManagerSqlBuffer. Columns and filters have to be in place before a level is run.
 */
#include "features/query/server/managers/managerfixture.h"
#include "features/rescards/client/rescardmanagercollist.h"

#include "features/rescards/server/rescardmanagersqlbuffer.h"
#include "features/rescards/server/tdmrescardmanagerserver.h"
#include "platform/exception.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace managers;

namespace {

std::unique_ptr<TResCardManagerColList> resCardColumns()
{
    return TKSPColList::Make<TResCardManagerColList>();
}

// The module with its protected steps open: the statement of a level and its finish.
class Module : public TdmRescardManagerServer
{
public:
    // The base class takes a factory, not a finished list, so this module gets a column list of
    // its own that a test can change through ColumnList().
    Module()
        : TdmRescardManagerServer([] { return resCardColumns(); })
    {
    }
    using TdmRescardManagerServer::BuildDatasetSQL;
    using TdmRescardManagerServer::CreateQueryBuffer;
    using TdmRescardManagerServer::PrepareGenerator;

    /// The level's statement from its filters, finished `finishes` times.
    QStringList statement(const QList<QByteArray> &filters, int finishes = 1)
    {
        // The filters have to be loaded first, since BuildSQLFromStreams is not given them: it
        // gets the generator, the output list and the columns.
        LoadStreams(filters);
        TKSPlusSQLGenerator g;
        g.OriginalManagerType = omtResCard;
        g.ManagerOverride = moResCard;
        QStringList sql;
        BuildSQLFromStreams(g, sql, &ColumnList());
        // Each pass finishes the same list in place, so with `finishes` at 2 the second pass works
        // on a statement that is already finished.
        for (int i = 0; i < finishes; ++i)
            BuildDatasetSQL(g, &ColumnList(), sql);
        return sql;
    }
};

// Gives the stream of a default filter under the fixture's login, changed by `edit` if there is
// one.
QByteArray filter(const std::function<void(TRescardManagerQueryL3Buffer &)> &edit = {})
{
    TRescardManagerQueryL3Buffer b(login());
    // A default-made std::function is empty, and calling it would throw, so filter() without an
    // argument leaves the buffer as constructed.
    if (edit)
        edit(b);
    return b.SaveToStream();
}

QByteArray trip(const char *title)
{
    // Capturing `title` by reference is enough because filter() runs the edit before it returns.
    // The operator is set along with the text, to ask for an exact match.
    return filter([&](auto &b) {
        b.tabResCards().fbTripName.op = foEqual;
        b.tabResCards().edTripName.text = QString::fromLatin1(title);
    });
}

} // namespace

class ResCardManagerTest : public ManagerFixture
{
protected:
    // Makes a new module for each call, so columns and filters set for one case don't reach the
    // next. The module gets a plain pointer to the session, which therefore has to outlive it.
    std::unique_ptr<Module> module(const ManagerLogin &l = login())
    {
        auto m = std::make_unique<Module>();
        m->SetDatabaseDM(session.get());
        m->SetLogin(l);
        return m;
    }
    // Works on its own copy, leaving the caller's list as it was. It serves the checks where the
    // order of the rows is not the point.
    static QList<qint64> sorted(QList<qint64> keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// Each case builds its statement from the SQL buffer itself; the module only lends its column
// list. The last part checks the statement that counts a level's rows.
TEST_F(ResCardManagerTest, statements_of_filters_and_columns_prepare_on_firebird)
{
    // Every case must start its FROM clause with these two lines, whichever further joins its
    // columns bring.
    const QStringList driven{u"RESCARD RC"_s, u"LEFT JOIN PROFILE P ON P.PROFILENO=RC.PROFILE_LINKNO"_s};
    const struct
    {
        const char *name;
        std::function<void(TColList &)> columns; // none: no column list
        QStringList from;                        // the FROM clause's first lines
        QString select;                          // a SELECT item the statement must hold
        int distinct;                            // 1 SELECT DISTINCT, 0 neither, -1 a GROUP BY
    } cases[] = {
        {"empty filter, no column list", {}, driven, u"P.SERVICEPROVIDERONLY"_s, 0},
        {"traveler columns follow the profile's join",
         [](TColList &c) {
             // The res card list offers no traveler column; a list that does gets the traveler joins.
             c.Add(u"PASSENGER"_s, u"FIRSTNAME"_s, u"FIRSTNAME"_s, u"Traveler"_s, 20, true, QMetaType::QString,
                   citStandard, true, true, true);
         },
         driven + QStringList{u"LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO"_s,
                              u"LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO"_s},
         u"T.FIRSTNAME"_s, -1},
        {"the balance, one item", [](TColList &c) { show(c, "RESCARD", "BALANCE"); }, driven,
         ResCardManagerSqlBuffer::BalanceItem, 0},
        {"the allocated fare makes the rows unique by DISTINCT",
         [](TColList &c) { show(c, "RESCARDPROVIDER", "ALLOCATEDTOTALFARE"); }, driven,
         u"(RP.BASE + RP.TAX) AS ALLOCATEDTOTALFARE"_s, 1},
        {"another provider column by a GROUP BY",
         [](TColList &c) { show(c, "RESCARDPROVIDER", "SERVICEPROVIDERNAME"); }, driven, u"RP.SERVICEPROVIDERNAME"_s,
         -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = module();
        if (c.columns)
            c.columns(m->ColumnList());
        ResCardManagerSqlBuffer b(login());
        TKSPlusSQLGenerator g;
        g.OriginalManagerType = omtResCard;
        g.ManagerOverride = moResCard;
        QStringList sql;
        // A null column list is a case of its own and differs from passing the module's untouched
        // list.
        b.BuildSQL(g, &sql, false, c.columns ? &m->ColumnList() : nullptr, false);
        // Only the first lines are compared, so joins that follow the expected ones don't fail the
        // check.
        const QStringList from = clause(sql, u"FROM"_s);
        EXPECT_EQ(from.mid(0, c.from.size()), c.from) << sql.join(u'\n').toStdString();
        // A set drops repeated lines, so its size equals the list's only if no line of the clause
        // occurs twice.
        EXPECT_EQ(QSet<QString>(from.cbegin(), from.cend()).size(), from.size()) << "no join doubled";
        // The clause is looked up by the statement's own first line because that line may be
        // SELECT or SELECT DISTINCT.
        EXPECT_TRUE(clause(sql, sql.first()).contains(c.select)) << sql.join(u'\n').toStdString();
        // DISTINCT is tested first. A statement that starts with plain SELECT and has a GROUP BY
        // line gives -1, and one with neither gives 0.
        EXPECT_EQ(sql.first() == u"SELECT DISTINCT"_s ? 1 : sql.contains(u"GROUP BY"_s) ? -1 : 0, c.distinct);
        // The returned keys are ignored here; what counts is that the statement goes through
        // without an exception.
        EXPECT_NO_THROW(expectedKeys(sql.join(u'\n')));
    }

    const auto m = module();
    QStringList count;
    m->BuildLevelCountSQL(count, filter());
    // Counting distinct keys keeps a res card from being counted again when a join repeats its
    // row.
    EXPECT_EQ(clause(count, u"SELECT"_s), QStringList{u"COUNT(DISTINCT RC.RESCARDNO)"_s});
    // The agency parameter is replaced by the literal 1 because expectedKeys is given only text.
    // The single value that comes back is the count, 4, not a key.
    EXPECT_EQ(expectedKeys(count.join(u'\n').replace(u":AGENCY"_s, u"1"_s)), QList<qint64>{4});
}

TEST_F(ResCardManagerTest, the_three_totals_are_sums_that_are_zero_when_there_is_nothing_to_add)
{
    const auto m = module();
    for (const char *alias : {"RESTOTAL", "INVOICEDTOTAL", "BALANCE", "CLIENTFEEDBACK"})
        show(m->ColumnList(), "RESCARD", alias);
    m->FilesLevel3() = {filter()};
    m->RunLevel3Query();
    DataSet &rows = m->CurrentL3Dataset();
    QMap<qint64, QList<qint64>> totals;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 key = rows.fieldByName(u"RESCARDNO"_s).asLargeInt();
        // The totals are money kept in hundredths.
        const auto cents = [&rows](const QString &name) { return rows.fieldByName(name).asAmount().toCents(); };
        // The order is reservations, invoiced, balance, and the expected lists below follow it.
        // For 7001 that is 15000 - 12000 = 3000; the voided 40.00 is left out, or the second
        // figure would be 16000.
        totals[key] = {cents(u"RESTOTAL"_s), cents(u"INVOICEDTOTAL"_s), cents(u"BALANCE"_s)};
        EXPECT_FALSE(rows.fieldByName(u"BALANCE"_s).isNull());
        // CLIENTFEEDBACK is sorted by its first 80 characters elsewhere, so this makes sure that
        // the displayed value still has all 1000.
        if (key == 7001) {
            EXPECT_EQ(rows.fieldByName(u"CLIENTFEEDBACK"_s).asString(), QString(1000, u'x')) << "a long note whole";
        }
    }
    // Confirmed reservations 100.00 + 50.00; bookings 120.00 and a voided 40.00.
    EXPECT_EQ(totals.value(7001), (QList<qint64>{15000, 12000, 3000}));
    // Nothing is invoiced for 7002, so its balance equals its reservations: 2500 - 0.
    EXPECT_EQ(totals.value(7002), (QList<qint64>{2500, 0, 2500}));
    // QMap::value gives an empty list for an absent key, which differs from three zeros, so this
    // also proves that 7004 has a row.
    EXPECT_EQ(totals.value(7004), (QList<qint64>{0, 0, 0}));
}

TEST_F(ResCardManagerTest, level_runs_return_the_keys_hand_written_sql_returns)
{
    // The rows a plain filter should give: agency 1 and active profiles only. The text ends inside
    // its WHERE clause so that the checks below can append a condition or an ORDER BY.
    const QString visible = u"select R.RESCARDNO from RESCARD R join PROFILE P on P.PROFILENO=R.PROFILE_LINKNO "
                            "where R.AGENCY_LINKNO=1 and P.ISACTIVE='Y'"_s;
    const auto m = module();
    m->FilesLevel1() = filter();
    m->RunLevel1Query();
    EXPECT_EQ(sorted(keysOf(m->qLevel1().Rows(), u"RESCARDNO"_s)), expectedKeys(visible + u" order by 1"_s));

    m->FilesLevel2() = trip("Rome");
    m->RunLevel2Query();
    // Neither side is sorted here, so the keys must agree in their order too.
    EXPECT_EQ(keysOf(m->CurrentL2Dataset(), u"RESCARDNO"_s), expectedKeys(visible + u" and R.TRIPTITLE='Rome'"_s));

    m->FilesLevel3() = {trip("Oslo"), trip("Lima")};
    m->RunLevel3Query();
    EXPECT_EQ(sorted(keysOf(m->CurrentL3Dataset(), u"RESCARDNO"_s)),
              expectedKeys(visible + u" and R.TRIPTITLE in ('Oslo', 'Lima') order by 1"_s));
    // Two filters at level 3 become two SELECTs joined by one UNION.
    EXPECT_EQ(linesWith(m->qLevel3().SQL(), u"UNION"_s), 1);

    // A communication criterion holds for the profile or one of its travelers: the fork's union.
    m->FilesLevel3() = {filter([](auto &b) {
        // The communication tab needs its type, its value and its operator set together for this
        // criterion.
        b.tabCommunication().mainFilterType = 1;
        b.tabCommunication().comm1 = u"555-1"_s;
        b.tabCommunication().commEntryOp = foEqual;
    })};
    m->RunLevel3Query();
    const QList<qint64> withPhone = expectedKeys(visible + u" and exists (select 1 from COMMUNICATION C where "
                                                           "C.PROFILE_LINKNO=P.PROFILENO and C.COMMVALUE='555-1')"_s);
    // Pins the hand-written result to one known key, so the next comparison can't pass with two
    // empty lists.
    EXPECT_EQ(withPhone, QList<qint64>{7004});
    EXPECT_EQ(sorted(keysOf(m->CurrentL3Dataset(), u"RESCARDNO"_s)), withPhone);
    // There is only one filter this time, so the UNION comes from the criterion itself and not
    // from joining filters.
    EXPECT_EQ(linesWith(m->qLevel3().SQL(), u"UNION"_s), 1) << m->qLevel3().SQL().join(u'\n').toStdString();
}

// Each case gives the sort through show(): the number is the column's place in the ORDER BY,
// counted from 0, and a last argument of false makes it descending.
TEST_F(ResCardManagerTest, sort_rules_of_the_blob_vendor_and_agent_columns)
{
    const struct
    {
        const char *name;
        std::function<void(TColList &)> columns;
        QList<QByteArray> filters;
        // A bare number in these lines is the position of an item in the SELECT list, which is how
        // SQL lets a computed item or a union be sorted.
        QStringList orderBy;
        QList<qint64> keys;
    } cases[] = {
        {"client feedback by its first 80 characters",
         [](TColList &c) {
             show(c, "RESCARD", "CLIENTFEEDBACK", 0, false);
             // The key as second sort column settles ties, which makes the expected order
             // definite.
             show(c, "RESCARD", "RESCARDNO", 1);
         },
         {filter()}, {u"12 DESC"_s, u"RC.RESCARDNO"_s}, {7001, 7002, 7003, 7004}},
        {"the vendor by its item's position",
         [](TColList &c) {
             show(c, "RESCARDRESERVATION", "VENDOR", 0);
             show(c, "RESCARD", "RESCARDNO", 1);
         },
         {filter()}, {u"5"_s, u"RC.RESCARDNO"_s}, {7003, 7004, 7001, 7002}},
        {"the vendor by the same position in a union",
         [](TColList &c) { show(c, "RESCARDRESERVATION", "VENDOR", 0, false); }, {trip("Rome"), trip("Kyiv")},
         {u"5 DESC"_s}, {7001, 7004}},
        {"the creating agent by name",
         [](TColList &c) {
             show(c, "RESCARD", "CREATEAGENT_LINKNO", 0, false);
             show(c, "RESCARD", "RESCARDNO", 1);
         },
         {filter()}, {u"12 DESC"_s, u"RC.RESCARDNO"_s}, {7002, 7001, 7003, 7004}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = module();
        c.columns(m->ColumnList());
        m->FilesLevel3() = c.filters;
        m->RunLevel3Query();
        const QStringList &sql = m->qLevel3().SQL();
        EXPECT_EQ(clause(sql, u"ORDER BY"_s), c.orderBy) << sql.join(u'\n').toStdString();
        // A res card can come back on several rows, so only its first appearance is kept: 7001,
        // 7001, 7002 would become 7001, 7002.
        QList<qint64> keys;
        for (qint64 key : keysOf(m->CurrentL3Dataset(), u"RESCARDNO"_s))
            if (!keys.contains(key))
                keys << key;
        EXPECT_EQ(keys, c.keys);
    }

    // Finishing a statement again drops what the first finish added.
    Module m;
    // This module gets a login but no database, because only the text of the statement is looked
    // at.
    m.SetLogin(login());
    show(m.ColumnList(), "RESCARD", "CLIENTFEEDBACK", 0);
    const QStringList twice = m.statement({filter()}, 2);
    // A second finish that merely appended would leave two such lines.
    EXPECT_EQ(linesWith(twice, u"CLIENTFEEDBACK_TXT"_s), 1);
}

// Each case tries an edit that might loosen a restriction of the login, first on the SQL buffer
// and then, where a stream can hold it, through the module. A plain filter gives 7001 to 7004, so
// the keys missing from a case show the restriction at work.
TEST_F(ResCardManagerTest, no_filter_shows_more_than_the_login_may_see)
{
    const auto columns = resCardColumns();
    const auto rights = [](std::function<void(TKSUserPermissions &)> set) {
        ManagerLogin l = login();
        set(l.permissions);
        return l;
    };
    // The list of branches and the switch that applies it are two settings, and both are set here.
    const auto branchOne = [](TKSUserPermissions &r) {
        r.SetAllowedBranches({1});
        r.SetUseBranchRestrictions(true);
    };
    const struct
    {
        const char *name;
        ManagerLogin login;
        std::function<void(TRescardManagerQueryL3Buffer &)> edit;
        QList<qint64> keys;
        bool stored = true; // a stream keeps the edit (it refuses a branch operator other than "equal")
    } cases[] = {
        {"own res cards, general information of type does NOT have",
         rights([](auto &r) {
             r.SetViewOwnResCardsOnly(true);
             r.SetDefAgentProfile_LinkNo(900);
         }),
         [](auto &b) {
             b.tabGenInfo().mainFilterType = 2;
             b.tabGenInfo().profileName = {u"NOBODY"_s, foEqual};
         },
         {7001, 7003, 7004}},
        {"allowed branches, the branch operator edited", rights(branchOne),
         [](auto &b) {
             // "Not branch 1" combined with a login allowed only branch 1 leaves nothing, hence
             // the empty list of keys.
             b.tabResCards().fbResBranch.op = foNotEqual;
             b.tabResCards().cbResBranch.recordNo = 1;
         },
         {}, false},
        {"allowed branches, general information of type none", rights(branchOne),
         [](auto &b) { b.tabGenInfo().mainFilterType = 0; }, {7001, 7003, 7004}},
        {"type Other hidden, general information of type none",
         rights([](auto &r) { r.SetDisableViewProfilesTypeOther(true); }),
         [](auto &b) { b.tabGenInfo().mainFilterType = 0; }, {7001, 7002, 7004}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ResCardManagerSqlBuffer b(c.login);
        c.edit(b);
        TKSPlusSQLGenerator g;
        g.OriginalManagerType = omtResCard;
        g.ManagerOverride = moResCard;
        // No output list is passed; the statement stays in the generator, where keysOfStatement
        // and SQLText read it.
        b.BuildSQL(g, nullptr, false, columns.get(), false);
        EXPECT_EQ(keysOfStatement(g, u"RC"_s, u"RESCARDNO"_s), c.keys) << g.SQLText().toStdString();
        if (!c.stored)
            continue;
        // The same filter stored and run by the module.
        const auto m = module(c.login);
        // The module was given the case's login above, so the stored filter runs under the same
        // rights as the direct build.
        m->FilesLevel3() = {b.SaveToStream()};
        m->RunLevel3Query();
        EXPECT_EQ(sorted(keysOf(m->CurrentL3Dataset(), u"RESCARDNO"_s)), c.keys)
            << m->qLevel3().SQL().join(u'\n').toStdString();
    }

    // Asking outright for a branch that is not allowed raises an exception while the statement is
    // built, instead of giving an empty result.
    ResCardManagerSqlBuffer outside(rights(branchOne));
    outside.tabResCards().fbResBranch.op = foEqual;
    outside.tabResCards().cbResBranch.recordNo = 2;
    TKSPlusSQLGenerator g;
    EXPECT_EQ(failureOf<Exception>([&] { outside.BuildSQL(g, nullptr, false, nullptr, false); }),
              u"Access denied to Branch number 2"_s);

    // Another agency's session sees its own res card only.
    session = makeSession(2);
    const auto m = module();
    m->RunLevel3Query();
    EXPECT_EQ(keysOf(m->CurrentL3Dataset(), u"RESCARDNO"_s), QList<qint64>{7005});
}

TEST_F(ResCardManagerTest, another_manager_filter_is_refused_and_an_excluding_one_marks_the_generator)
{
    Module m;
    TActManagerQueryL3Buffer activities(login());
    TKSPlusSQLGenerator g;
    // PrepareGenerator checks the buffer's class itself, and the message names both the class
    // given and the one required.
    EXPECT_EQ(failureOf<Exception>([&] { m.PrepareGenerator(activities, g); }),
              u"TActManagerQueryL3Buffer is not valid.  TRescardManagerQueryL3Buffer is required"_s);
    TRescardManagerQueryL3Buffer excluded(login());
    // The value 2 makes the tab an excluding filter, which PrepareGenerator has to pass on as a
    // flag of the generator.
    excluded.tabResCards().cbMainFilterType.value = 2;
    m.PrepareGenerator(excluded, g);
    EXPECT_TRUE(g.HasResCardExclude);

    TRescardManagerQueryL3Buffer fresh(login());
    // Addresses are compared, so tab 0 has to be the very object that tabResCards() returns and
    // not a copy.
    EXPECT_EQ(fresh.GetTabBuffer(0), &fresh.tabResCards());
    EXPECT_TRUE(fresh.tabResCards().AlwaysInclude());
    EXPECT_FALSE(fresh.tabGenInfo().AlwaysInclude());
    // The default type is 1, so the values 0 and 2 used in the rights cases are real changes.
    EXPECT_EQ(fresh.tabGenInfo().mainFilterType, 1);
    EXPECT_EQ(fresh.GetAllRecordsCaption(), u"All Res Cards"_s);
}

TEST_F(ResCardManagerTest, the_more_field_rows_are_the_categories_the_screen_gives_whichever_login_runs)
{
    // The number beside each caption decides whether it is kept: 1 keeps Supplier and Cabin, 0
    // drops Hidden.
    const QList<TabValues::MoreFieldRows::Category> categories{{u"Supplier"_s, 1}, {u"Hidden"_s, 0}, {u"Cabin"_s, 1}};
    for (const bool loginGiven : {true, false}) {
        SCOPED_TRACE(loginGiven ? "a login given" : "the session's login");
        // Built directly because module() always sets a login, and one of the two passes must go
        // without.
        Module m;
        m.SetDatabaseDM(session.get());
        if (loginGiven)
            m.SetLogin(login());
        // The categories have to be given before CreateQueryBuffer, which fills the rows of the
        // new buffer from them.
        m.SetResCardMoreFieldCategories(categories);
        const std::unique_ptr<TManagerQueryBuffer> buffer = m.CreateQueryBuffer();
        // A cast to a reference throws std::bad_cast for a wrong class, so the test can't go on
        // with a null pointer. The tab belongs to `buffer` and lives no longer than it.
        auto &resCards = dynamic_cast<TRescardManagerQueryL3Buffer &>(*buffer).tabResCards();
        QStringList captions;
        for (const auto &row : resCards.ResCardMoreFieldItems.rows)
            captions << row.caption;
        EXPECT_EQ(captions, QStringList({u"Supplier"_s, u"Cabin"_s})) << "a category the login may not read is left out";
    }
}
