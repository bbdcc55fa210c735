/*
 * Checks how checked and excluded marketing codes become joins, conditions, summary lines, saved
 * view rows and a stream, and which profiles the SQL then finds. MarketingTab links a tab to its
 * own code list, categories and travel history; mark sets the state of codes in that list, and the
 * tab reads its filter from there. profileQuery prepares a generator, BuildFromJoin adds the
 * marketing part, and keysOf runs the result for agency 1. The first group of tests compares text
 * and states without a database, the second runs against Firebird.
 */
#include "features/profiles/model/marketingtabbuffer.h"
#include "features/profiles/server/marketingtabsql.h"

#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/query/server/stubmanagerbuffer.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/schematestfixture.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/reference/model/tmarketinglist.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace {

using State = TCheckedState;

struct Code
{
    qint64 id;
    qint64 category;
    const char *value;
};

// Category 7 "Sports": Golf 71, Ski 72; category 12 "Interests": 121-127; category 5 "Region": 51, 52.
const Code AgencyCodes[] = {{71, 7, "Golf"},  {72, 7, "Ski"},   {121, 12, "Art"},  {122, 12, "Wine"},
                            {123, 12, "Jazz"}, {124, 12, "Opera"}, {125, 12, "Film"}, {126, 12, "Dance"},
                            {127, 12, "Food"}, {51, 5, "North"},  {52, 5, "South"}};

// Adds the codes unchecked, so the marks a test sets afterwards are its whole filter. The table is
// not in ID order, which lets the tests notice where the order of the output comes from.
void fill(TMarketingList &list)
{
    list.Clear();
    for (const Code &c : AgencyCodes)
        list.Add(c.id, c.category, c.id, c.category, QString::fromUtf8(c.value), QStringLiteral("M%1").arg(c.id),
                 State::csNotChecked, 0);
}

// The IDs must be in the list. Index and item are used in one expression because a look-up can
// reorder the list, so an index kept from an earlier call may point at another code.
void mark(TMarketingList &list, std::initializer_list<qint64> ids, State state)
{
    for (qint64 id : ids)
        list.Items(list.IndexOfCodeID(id)).Checked = state;
}

/// A tab over the agency's codes, as the profile query buffer links it.
struct MarketingTab
{
    // The list, categories and history are declared before tab, so they are destroyed after it and
    // its pointers stay valid to the end.
    TMarketingList list;
    TMarkCatList categories;
    TTravelHistoryTabBuffer2 history{nullptr};
    TMarketingTabBuffer2 tab{nullptr};

    MarketingTab()
    {
        fill(list);
        // The trailing blank is deliberate input: the summary is expected to read "Region Is NOT
        // Checked" with a single space.
        categories.AddCat(QStringLiteral("Region "), 5, 1);
        categories.AddCat(QStringLiteral("Sports"), 7, 2);
        categories.AddCat(QStringLiteral("Interests"), 12, 3);
        // The tab receives addresses of members of this same object, so a MarketingTab has to stay
        // where it was built; the helpers take it by reference.
        tab.MarketingList = &list;
        tab.MarketingCategories = &categories;
        tab.tabTravelHistory = &history;
    }
};

struct JoinCase
{
    const char *label;
    std::function<void(MarketingTab &)> set;
    // The joins expected after the main table, in order; the test removes PROFILE P before
    // comparing.
    QStringList from;
    QStringList where;
    // The expected return value of BuildFromJoin. It is true for excluded codes too, although they
    // add no join.
    bool distinct;
};

// Conditions from a join are repeated in WHERE, because a left join alone would keep profiles
// without the code. Two codes use a plain IN, while six are written as CODE_LINKNO+0, which keeps
// Firebird from using an index on that column. Within one category codes are alternatives in a
// single join; a second category gets a join of its own, so both must match.
std::vector<JoinCase> joinCases()
{
    return {
        {"nothing checked", [](MarketingTab &) {}, {}, {}, false},
        {"one category of two codes, one of one: the single code first",
         [](MarketingTab &t) { mark(t.list, {121, 122, 71}, State::csChecked); },
         {"LEFT JOIN PROFILEMARKETING PMK7 ON P.PROFILENO=PMK7.PROFILE_LINKNO AND PMK7.CHECKED='Y' AND "
          "PMK7.CODE_LINKNO=71",
          "LEFT JOIN PROFILEMARKETING PMK12 ON P.PROFILENO=PMK12.PROFILE_LINKNO AND PMK12.CHECKED='Y' AND "
          "PMK12.CODE_LINKNO IN (121,122)"},
         {"PMK7.CODE_LINKNO=71", "PMK7.CHECKED='Y'", "PMK12.CODE_LINKNO IN (121,122)", "PMK12.CHECKED='Y'"},
         true},
        {"six codes of one category: the join leaves the code index alone",
         [](MarketingTab &t) { mark(t.list, {121, 122, 123, 124, 125, 126}, State::csChecked); },
         {"LEFT JOIN PROFILEMARKETING PMK12 ON P.PROFILENO=PMK12.PROFILE_LINKNO AND PMK12.CHECKED='Y' AND "
          "PMK12.CODE_LINKNO+0 IN (121,122,123,124,125,126)"},
         {"PMK12.CODE_LINKNO IN (121,122,123,124,125,126)", "PMK12.CHECKED='Y'"},
         true},
        {"two codes with top X: one row per profile and category",
         [](MarketingTab &t) {
             // A profile with both Golf and Ski would give two joined rows, 71 and 72. The MIN
             // subquery picks 71, so the profile takes up one row when a top X is set.
             mark(t.list, {71, 72}, State::csChecked);
             t.history.neTopX.text = "10";
         },
         {"LEFT JOIN PROFILEMARKETING PMK7 ON P.PROFILENO=PMK7.PROFILE_LINKNO AND PMK7.CHECKED='Y' AND "
          "PMK7.CODE_LINKNO=(SELECT MIN(zMC.CODE_LINKNO)+0 FROM PROFILEMARKETING zMC WHERE "
          "zMC.PROFILE_LINKNO=P.PROFILENO AND zMC.CHECKED='Y' AND zMC.CODE_LINKNO IN (71,72))"},
         {"PMK7.CODE_LINKNO IN (71,72)", "PMK7.CHECKED='Y'"},
         true},
        {"seven codes with top X",
         [](MarketingTab &t) {
             // With seven codes the +0 appears inside the subquery and in WHERE as well, unlike
             // the six codes without top X, where WHERE keeps the bare column.
             mark(t.list, {121, 122, 123, 124, 125, 126, 127}, State::csChecked);
             t.history.neTopX.text = "5";
         },
         {"LEFT JOIN PROFILEMARKETING PMK12 ON P.PROFILENO=PMK12.PROFILE_LINKNO AND PMK12.CHECKED='Y' AND "
          "PMK12.CODE_LINKNO=(SELECT MIN(zMC.CODE_LINKNO)+0 FROM PROFILEMARKETING zMC WHERE "
          "zMC.PROFILE_LINKNO=P.PROFILENO AND zMC.CHECKED='Y' AND zMC.CODE_LINKNO+0 IN (121,122,123,124,125,126,127))"},
         {"PMK12.CODE_LINKNO+0 IN (121,122,123,124,125,126,127)", "PMK12.CHECKED='Y'"},
         true},
        {"only excluded codes: one not-exists, no join",
         [](MarketingTab &t) { mark(t.list, {72, 51}, State::csExcluded); },
         {},
         {"not exists (select XXPMK.CODE_LINKNO FROM PROFILEMARKETING XXPMK WHERE P.PROFILENO=XXPMK.PROFILE_LINKNO "
          "AND XXPMK.CHECKED='Y' AND XXPMK.CODE_LINKNO+0 IN (51,72))"},
         true},
    };
}

// Adds the agency condition before Evaluate assembles the text, so :AGENCY has to be bound before
// the statement runs. Call it once per generator, since a second call would add the condition
// again.
QString sqlOf(TKSPlusSQLGenerator &g)
{
    g.Where().AddItem(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
    g.Evaluate();
    return g.SQLText();
}

// PROFILE P must be the first FROM item, as the joins refer to P. The override starts as moProfile
// so that a test can see whether BuildFromJoin changed it. The caller's own generator is returned,
// not a copy.
TKSPlusSQLGenerator &profileQuery(TKSPlusSQLGenerator &g)
{
    g.OriginalManagerType = omtProfile;
    g.ManagerOverride = moProfile;
    g.Select().Add(QStringLiteral("P.PROFILENO"));
    g.From().AddItem(QStringLiteral("PROFILE P"));
    return g;
}

QByteArray streamOf(const TMarketingTabBuffer2 &tab)
{
    QByteArray bytes;
    TFilerWriter writer(bytes);
    tab.SaveControlsToStream(writer);
    return bytes;
}

} // namespace

TEST(MarketingTabBufferTest, checked_and_excluded_codes_become_joins_and_conditions)
{
    for (const JoinCase &c : joinCases()) {
        SCOPED_TRACE(c.label);
        MarketingTab t;
        c.set(t);
        TKSPlusSQLGenerator g;
        profileQuery(g);
        // No MarketingJoinWeight is passed here, so the expected join order does not depend on
        // rows in a database.
        EXPECT_EQ(MarketingTabSql(t.tab).BuildFromJoin(g, "P", "PMK", false), c.distinct);
        QStringList from = g.From().Items();
        from.removeFirst();
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(g.Where().Items(), c.where);
        // Adding a join sets the override to moNone. Excluded codes alone add a condition but no
        // join, so moProfile remains while the tab no longer counts as being in its initial state.
        EXPECT_EQ(g.ManagerOverride, c.from.isEmpty() ? moProfile : moNone);
        EXPECT_EQ(t.tab.IsInitialState(false), c.where.isEmpty());
    }
}

TEST(MarketingTabBufferTest, summary_names_the_categories_and_codes)
{
    MarketingTab t;
    SummaryLines none;
    t.tab.FiltersToStrings(none, false);
    EXPECT_TRUE(none.isEmpty());

    mark(t.list, {71}, State::csChecked);
    SummaryLines one;
    t.tab.AddCriteriaLines(one);
    EXPECT_EQ(one.texts(), QStringList{"Marketing: Sports Is Checked [Golf]"});

    // These marks add to Golf from above. Wine is marked before Art but listed after it, so the
    // order of marking has no effect. Checked categories come first in category order, Sports then
    // Interests; the excluded Region comes last although its category was added first.
    mark(t.list, {122, 121}, State::csChecked);
    mark(t.list, {51}, State::csExcluded);
    SummaryLines lines;
    t.tab.AddCriteriaLines(lines);
    EXPECT_EQ(lines.texts(), (QStringList{"Marketing: Sports Is Checked [Golf]",
                                          "Marketing: Interests Is Checked [Art,Wine]",
                                          "Marketing: Region Is NOT Checked [North]"}));
    EXPECT_TRUE(t.tab.HasExcludeFilters());
}

TEST(MarketingTabBufferTest, saved_view_rows_match_codes_by_category_and_value)
{
    MarketingTab t;
    mark(t.list, {51, 52}, State::csChecked);
    mark(t.list, {72}, State::csExcluded);
    DataSet controls;
    stubmanager::CreateControls(controls);
    t.tab.SaveControlsToDataSet(controls, 3);
    // An entry such as MARKETINGLIST.7.3;2=Ski holds category 7, position 3 in the list 51, 52,
    // 71, 72, and state 2 for excluded; state 1 is checked. The code ID itself is not in the name,
    // which is why reading has to match by category and value.
    QStringList names;
    for (controls.first(); !controls.eof(); controls.next()) {
        EXPECT_EQ(controls.fieldByName("CONTROLID").asInteger(), 14001);
        names << controls.fieldByName("CONTROLNAME").asString() + u'=' + controls.fieldByName("TEXTVALUE").asString();
    }
    // In the list's current order (by code ID after the look-ups), each with its position.
    EXPECT_EQ(names, (QStringList{"MARKETINGLIST.5.0;1=North", "MARKETINGLIST.5.1;1=South", "MARKETINGLIST.7.3;2=Ski"}));
    // A row of another tab follows the marketing rows, to show where reading stops.
    stubmanager::AddControl(controls, "OTHERTAB", 15001, "x", 0);

    // Another agency list: the same values under new code IDs.
    MarketingTab other;
    other.list.Clear();
    // Order, IDs and letter case all differ from the saved rows, so neither the saved position nor
    // an exact comparison could find North and South here.
    other.list.Add(952, 5, 1, 1, "SOUTH", {}, State::csNotChecked, 0);
    other.list.Add(951, 5, 2, 1, "north", {}, State::csNotChecked, 0);
    // Both codes start checked. Ski is in the saved view and must turn to excluded; Surf is not
    // and must be cleared, so a read replaces the earlier state instead of adding to it.
    other.list.Add(972, 7, 1, 2, "Ski", {}, State::csChecked, 0);
    other.list.Add(973, 7, 2, 2, "Surf", {}, State::csChecked, 0);
    controls.first();
    other.tab.ReadControlsFromDataSet(controls);
    EXPECT_EQ(controls.fieldByName("CONTROLNAME").asString(), "OTHERTAB") << "left on the next group's first row";
    EXPECT_EQ(other.list.Items(other.list.IndexOfCodeID(951)).Checked, State::csChecked);
    EXPECT_EQ(other.list.Items(other.list.IndexOfCodeID(952)).Checked, State::csChecked);
    EXPECT_EQ(other.list.Items(other.list.IndexOfCodeID(972)).Checked, State::csExcluded);
    EXPECT_EQ(other.list.Items(other.list.IndexOfCodeID(973)).Checked, State::csNotChecked) << "unchecked first";

    DataSet wrong;
    stubmanager::CreateControls(wrong);
    // The name is a valid one but 14002 is not the tab's 14001, and the mismatch must raise an
    // exception, not be skipped.
    stubmanager::AddControl(wrong, "MARKETINGLIST.5.0;1", 14002, "North", 0);
    wrong.first();
    try {
        other.tab.ReadControlsFromDataSet(wrong);
        FAIL() << "read";
    } catch (const Exception &failure) {
        EXPECT_EQ(failure.message(), "PROGRAMMER'S NOTE: Invalid ControlName or ControlID for Control MARKETINGLIST");
    }
}

TEST(MarketingTabBufferTest, stream_keeps_states_and_records_codes_that_are_gone)
{
    MarketingTab t;
    mark(t.list, {71, 121}, State::csChecked);
    mark(t.list, {52}, State::csExcluded);
    const QByteArray bytes = streamOf(t.tab);

    MarketingTab back;
    // Ski is checked beforehand and absent from the stream, so the loop below also proves that
    // reading clears old marks.
    mark(back.list, {72}, State::csChecked);
    TFilerReader reader(bytes);
    back.tab.ReadControlsFromStream(reader);
    // Nothing may be left unread, since whatever follows in a longer stream would otherwise start
    // at the wrong byte.
    EXPECT_TRUE(reader.AtEnd());
    for (int i = 0; i < back.list.Count(); ++i) {
        const TMarketingCode &code = back.list.Items(i);
        const State expected = code.CodeID == 71 || code.CodeID == 121 ? State::csChecked
            : code.CodeID == 52                                        ? State::csExcluded
                                                                       : State::csNotChecked;
        EXPECT_EQ(code.Checked, expected) << code.CodeID;
    }
    EXPECT_TRUE(back.list.Missing().isEmpty());

    // A code deleted since the filter was saved: the query finds no profile instead of every one.
    MarketingTab gone;
    // The index is looked up again for each code, because every deletion moves the ones behind it.
    gone.list.Delete(gone.list.IndexOfCodeID(71));
    gone.list.Delete(gone.list.IndexOfCodeID(121));
    gone.list.Delete(gone.list.IndexOfCodeID(52));
    TFilerReader again(bytes);
    gone.tab.ReadControlsFromStream(again);
    // The excluded code 52 is counted along with the checked 71 and 121.
    EXPECT_EQ(gone.list.Missing().size(), 3);
    TKSPlusSQLGenerator g;
    profileQuery(g);
    // With these codes gone the list has no marks left, which would otherwise look like an empty
    // filter and let every profile through. The condition on code -1 takes their place.
    MarketingTabSql(gone.tab).BuildFromJoin(g, "P", "PMK", false);
    EXPECT_EQ(g.From().Item(1), "LEFT JOIN PROFILEMARKETING PMKMISSING ON P.PROFILENO=PMKMISSING.PROFILE_LINKNO AND "
                                "PMKMISSING.CODE_LINKNO=-1");
    EXPECT_EQ(g.Where().Items(), (QStringList{"PMKMISSING.CODE_LINKNO=-1", "PMKMISSING.CHECKED='Y'"}));

    // The next load starts clean: an empty filter is no criterion.
    MarketingTab empty;
    // An empty filter still has a stream of its own; reading it must also clear Missing, or the -1
    // condition would stay for the next query.
    const QByteArray nothing = streamOf(empty.tab);
    TFilerReader third(nothing);
    gone.tab.ReadControlsFromStream(third);
    EXPECT_TRUE(gone.list.Missing().isEmpty());
    // A second generator is needed because g already holds the PMKMISSING join and its conditions.
    TKSPlusSQLGenerator h;
    profileQuery(h);
    EXPECT_FALSE(MarketingTabSql(gone.tab).BuildFromJoin(h, "P", "PMK", false));
    EXPECT_EQ(h.From().Count(), 1);
}

// ---- On the agency database

// Profiles 1-5 of agency 1: 1 Golf and Art, 2 Golf and Wine, 3 Ski and Art, 4 Golf (unchecked row) and Art,
// 5 North only; agency 2's profile 9 has Golf.
class MarketingTabFirebirdTest : public SchemaTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base class must run first to provide the database that the transaction below uses.
        SchemaTestFixture::SetUpTestSuite();
        FbTransaction t(database());
        for (const auto &[profile, agency] :
             std::initializer_list<std::pair<qint64, qint64>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {9, 2}})
            execute(t, QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                      "values (%1, 'I', 'N', %2)")
                           .arg(profile)
                           .arg(agency));
        for (const auto &[profile, code, checked, agency] :
             std::initializer_list<std::tuple<qint64, qint64, const char *, qint64>>{
                 {1, 71, "Y", 1}, {1, 121, "Y", 1}, {2, 71, "Y", 1}, {2, 122, "Y", 1}, {3, 72, "Y", 1},
                 {3, 121, "Y", 1}, {4, 71, "N", 1}, {4, 121, "Y", 1}, {5, 51, "Y", 1}, {9, 71, "Y", 2}})
            execute(t, QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, "
                                      "AGENCY_LINKNO) values (%1, %2, '%3', %4)")
                           .arg(profile)
                           .arg(code)
                           .arg(QString::fromLatin1(checked))
                           .arg(agency));
        // keysOf and MarketingJoinWeight read in transactions of their own, so the rows have to be
        // committed to be visible there.
        t.commit();
    }

    // Runs the query for agency 1, which leaves out profile 9. Distinct keeps a profile with two
    // matching codes from being listed twice, and the keys are sorted here because the statement
    // has no ORDER BY.
    static QList<qint64> keysOf(TKSPlusSQLGenerator &g)
    {
        g.UseSelectDistinct = true;
        const QString sql = sqlOf(g);
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, sql);
        statement.bindValue("AGENCY", qint64(1));
        statement.execute(transaction);
        QList<qint64> keys;
        while (statement.next())
            keys << statement.value(0).toLongLong();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(MarketingTabFirebirdTest, categories_combine_with_and_codes_with_or)
{
    // One weight object serves all the cases; it is passed by pointer, so it has to live longer
    // than each MarketingTabSql that uses it.
    const MarketingJoinWeight weight(database(), 1);
    // "(Golf or Ski) and Art" gives 1 by codes 71 and 121 and 3 by 72 and 121; 2 lacks Art, and
    // Golf on 4 is an unchecked row. For the same reason 4 passes "neither Golf nor North", while
    // 1 and 2 fail by Golf and 5 by North.
    const struct
    {
        const char *label;
        std::function<void(MarketingTab &)> set;
        QList<qint64> expected;
    } cases[] = {
        {"Golf", [](MarketingTab &t) { mark(t.list, {71}, State::csChecked); }, {1, 2}},
        {"Golf or Ski", [](MarketingTab &t) { mark(t.list, {71, 72}, State::csChecked); }, {1, 2, 3}},
        {"(Golf or Ski) and Art", [](MarketingTab &t) { mark(t.list, {71, 72, 121}, State::csChecked); }, {1, 3}},
        {"Art but not Ski", [](MarketingTab &t) {
             // Art alone would find 1, 3 and 4; excluding Ski takes out 3.
             mark(t.list, {121}, State::csChecked);
             mark(t.list, {72}, State::csExcluded);
         }, {1, 4}},
        {"neither Golf nor North", [](MarketingTab &t) { mark(t.list, {71, 51}, State::csExcluded); }, {3, 4}},
        {"any of seven Interests with top X", [](MarketingTab &t) {
             // Profile 2 matches by Wine, the others by Art. Four profiles come back although top
             // X is 3, because here the value changes the form of the join and does not limit the
             // rows.
             mark(t.list, {121, 122, 123, 124, 125, 126, 127}, State::csChecked);
             t.history.neTopX.text = "3";
         }, {1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        MarketingTab t;
        c.set(t);
        TKSPlusSQLGenerator g;
        profileQuery(g);
        MarketingTabSql(t.tab, &weight).BuildFromJoin(g, "P", "PMK", false);
        EXPECT_EQ(keysOf(g), c.expected);
    }

    // A deleted code in a saved filter finds no profile.
    MarketingTab saved;
    // The filter is saved while Golf exists and read into a list without it, as happens when an
    // agency deletes a code after saving.
    mark(saved.list, {71}, State::csChecked);
    const QByteArray bytes = streamOf(saved.tab);
    MarketingTab gone;
    gone.list.Delete(gone.list.IndexOfCodeID(71));
    TFilerReader reader(bytes);
    gone.tab.ReadControlsFromStream(reader);
    TKSPlusSQLGenerator g;
    profileQuery(g);
    MarketingTabSql(gone.tab).BuildFromJoin(g, "P", "PMK", false);
    EXPECT_TRUE(keysOf(g).isEmpty());
}

// The weight counts rows, not profiles: for codes 71 and 121 it is two Golf rows plus three Art
// rows, 5 in all, with profile 1 counted twice. A blank condition weighs 0, and one Firebird
// refuses gives FallbackWeight instead of an exception, so a query can still be built.
TEST_F(MarketingTabFirebirdTest, join_weights_count_the_agencys_checked_rows)
{
    const MarketingJoinWeight weight(database(), 1);
    EXPECT_EQ(weight.Count("CODE_LINKNO=71"), 2) << "the unchecked row and agency 2's row are not counted";
    EXPECT_EQ(weight.Count("CODE_LINKNO IN (71,121)"), 5);
    EXPECT_EQ(weight.Count(" "), 0);
    EXPECT_EQ(weight.Count("NO_SUCH_COLUMN=1"), MarketingJoinWeight::FallbackWeight);
}

// The cross join pairs RDB$FIELDS with itself four times, so its row count is the fourth power of
// the table's size and the count cannot finish in time.
TEST_F(MarketingTabFirebirdTest, a_count_that_outlasts_its_limit_weighs_500000_and_ends_at_the_limit)
{
    const MarketingJoinWeight weight(database(), 1);
    // A condition Firebird needs far longer than the limit for.
    const QString slow = QStringLiteral(
        "CODE_LINKNO=71 AND (SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$FIELDS C "
        "CROSS JOIN RDB$FIELDS D)>0");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(weight.Count(slow), 500000);
    EXPECT_LT(clock.elapsed(), MarketingJoinWeight::DefaultTimeoutMs + 2000);
    // The lower bound shows that the count really ran into its limit and did not fail early, for
    // example on a syntax error; the 100 ms allow for timer tolerance. The 2000 ms above leave
    // room for the cancellation to take effect.
    EXPECT_GE(clock.elapsed(), MarketingJoinWeight::DefaultTimeoutMs - 100);
    // The attachment serves the next statement as usual.
    EXPECT_EQ(weight.Count("CODE_LINKNO=71"), 2);
}
