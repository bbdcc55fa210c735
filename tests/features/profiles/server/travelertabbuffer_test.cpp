/*
 * Covers the traveler filter tab from its control values to query results. The buffer holds what
 * the user chose, TravelerTabSql turns it into FROM and WHERE items, and the buffer also writes
 * itself as summary lines, dataset rows and a stream. The first tests compare text alone; the
 * fixture then seeds a Firebird database and runs the generated statements. Two query shapes are
 * compared throughout: plain joins, built by BuildFromJoin1 followed by BuildWhere, and the
 * sub-select shape, built by BuildFromJoin3 alone.
 */
#include "features/profiles/model/travelertabbuffer.h"
#include "features/profiles/server/travelertabsql.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/schematestfixture.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/query/server/stubmanagerbuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// The plain form's FROM and WHERE items as the tab wrote them.
QString travelerItems(const TTravelerTabBuffer2 &tab, bool join3 = false, bool leftJoinedAlready = false,
                      bool force = false)
{
    TKSPlusSQLGenerator g;
    g.From().Add(QStringLiteral("PROFILE P"));
    if (join3) {
        // BuildFromJoin3 adds its own WHERE items, so no BuildWhere call follows it. The plain
        // shape needs both calls with the same aliases.
        TravelerTabSql(tab).BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("T_C"),
                                           QStringLiteral("PP"), QStringLiteral("T_ADDR"), leftJoinedAlready, force);
    } else {
        TravelerTabSql(tab).BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("T_C"),
                                           QStringLiteral("PP"), QStringLiteral("T_ADDR"), leftJoinedAlready, force);
        TravelerTabSql(tab).BuildWhere(false, g, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("T_C"),
                                       QStringLiteral("PP"), QStringLiteral("T_ADDR"));
    }
    // The word WHERE is put in even when there are no items, so the result is for text comparison
    // and not for execution.
    return g.From().Items().join(u' ') + QStringLiteral(" WHERE ") + g.Where().Items().join(QStringLiteral(" AND "));
}

} // namespace

TEST(TravelerTabBufferTest, sub_select_forms)
{
    TTravelerTabBuffer2 tab(nullptr);
    // With force set, even an untouched tab joins the travelers. A LEFT JOIN yields a NULL
    // PASSENGERNO for a profile without travelers, and the >0 test then drops that row. Adding 0
    // keeps Firebird from using an index for that condition.
    EXPECT_EQ(travelerItems(tab, true, false, true),
              QStringLiteral("PROFILE P LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO LEFT JOIN "
                             "PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO WHERE T.PASSENGERNO+0>0"));

    // Filter type 2 means does not have. Inside the sub-select the aliases carry a z_ prefix,
    // which keeps them apart from T and PP of the outer statement; P is the one outer alias it
    // refers to. The name is upper-cased because it is compared with LASTNAMEUPPER.
    tab.cbMainFilterType.value = 2;
    tab.fbTravelerLastName.op = foEqual;
    tab.edTravelerLastName.text = QStringLiteral("Smith");
    const QString hasNot = travelerItems(tab, true);
    EXPECT_TRUE(hasNot.contains(QStringLiteral(
        "NOT EXISTS(SELECT z_T.PASSENGERNO FROM PROFILEPASSENGER z_PP LEFT JOIN PASSENGER z_T ON "
        "z_T.PASSENGERNO=z_PP.PASSENGER_LINKNO WHERE z_PP.PROFILE_LINKNO=P.PROFILENO AND z_T.LASTNAMEUPPER='SMITH')")))
        << hasNot.toStdString();
    // T is not joined here, so an item naming it would be invalid. With a join it would also
    // remove profiles that have no traveler, which this filter must return.
    EXPECT_FALSE(hasNot.contains(QStringLiteral("T.PASSENGERNO+0>0")));

    // Does have, without a traveler join in the statement: the EXISTS alone, no test of an absent T.
    tab.cbMainFilterType.value = 1;
    const QString has = travelerItems(tab, true);
    EXPECT_TRUE(has.contains(QStringLiteral("EXISTS(SELECT z_T.PASSENGERNO")));
    EXPECT_FALSE(has.contains(QStringLiteral("T.PASSENGERNO+0>0"))) << has.toStdString();

    // Result columns joined the travelers already: they are kept, once per profile, and T is tested.
    TKSPlusSQLGenerator g;
    g.From().Add(QStringLiteral("PROFILE P"));
    g.From().Add(QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO"));
    g.From().Add(QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO"));
    TravelerTabSql(tab).BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("T_C"),
                                       QStringLiteral("PP"), QStringLiteral("T_ADDR"), true, true);
    // One profile can have several travelers, and the kept joins return a row for each of them,
    // hence the DISTINCT.
    EXPECT_TRUE(g.UseSelectDistinct);
    EXPECT_TRUE(g.Where().Items().contains(QStringLiteral("T.PASSENGERNO+0>0")));
}

TEST(TravelerTabBufferTest, summary_persistence_and_the_stored_names)
{
    TTravelerTabBuffer2 tab(nullptr);
    DataSet fresh;
    stubmanager::CreateControls(fresh);
    // An untouched tab still saves one row, the one with CONTROLID 17042, so a saved tab is never
    // empty.
    tab.SaveControlsToDataSet(fresh, 1);
    ASSERT_EQ(fresh.recordCount(), 1);
    fresh.first();
    EXPECT_EQ(fresh.fieldByName(QStringLiteral("CONTROLID")).asInteger(), 17042);

    tab.edTravelerFirstName.text = QStringLiteral("Ann"); // no operator: no criterion
    // Text typed without an operator counts as a change to the tab, although it produces no
    // summary line and no saved row further down.
    EXPECT_FALSE(tab.IsInitialState(true));
    tab.cbMainFilterType.value = 1;
    tab.fbTravelerLastName.op = foStartsWith;
    tab.edTravelerLastName.text = QStringLiteral("Smi");
    tab.chTravelerCommPrimary1.checked = true;
    tab.fbTravelerID.op = foEqual;
    tab.edTravelerID.text = QStringLiteral("A7");
    tab.cbTravelerMonth1.value = 3;
    tab.edTravelerYear1.text = QStringLiteral("1970");
    SummaryLines lines;
    // The lines follow the tab's own order and not the order of the assignments above: Associate
    // ID comes before Communication Primary though it was set later. Month 3 with year 1970 and no
    // day reads as March 1970.
    tab.FiltersToStrings(lines, false);
    EXPECT_EQ(lines.texts(),
              (QStringList{QStringLiteral("Traveler/Contact Filter Type: Does Have Traveler/Contact Records with the "
                                          "following criteria"),
                           QStringLiteral("        Traveler/Contact Last Name Starts With \"Smi\""),
                           QStringLiteral("        Associate ID Is Equal to \"A7\""),
                           QStringLiteral("        Communication Primary"),
                           QStringLiteral("        Birth Date Greater than or Equal to \"March 1970\"")}));

    DataSet controls;
    stubmanager::CreateControls(controls);
    tab.SaveControlsToDataSet(controls, 1);
    QStringList names;
    for (controls.first(); !controls.eof(); controls.next())
        names << controls.fieldByName(QStringLiteral("CONTROLNAME")).asString();
    // Stored names do not always match the members: chTravelerCommPrimary1 is saved with an ED
    // prefix, and DBTRAVELERID has no member of that name. Deriving them from the member names
    // would change the saved form.
    EXPECT_TRUE(names.contains(QStringLiteral("EDTRAVELERCOMMPRIMARY1")));
    EXPECT_TRUE(names.contains(QStringLiteral("DBTRAVELERID")));
    EXPECT_FALSE(names.contains(QStringLiteral("EDTRAVELERFIRSTNAME")));

    // Rows without the filter-type row mean does have.
    DataSet view;
    stubmanager::CreateControls(view);
    // A criterion takes two rows, one with the text and one with the operator as a number.
    stubmanager::AddControl(view, QStringLiteral("EDTRAVELERLASTNAME"), 17004, QStringLiteral("Smi"), 0);
    stubmanager::AddControl(view, QStringLiteral("FBTRAVELERLASTNAME"), 17020, {}, foStartsWith);
    view.first();
    TTravelerTabBuffer2 loaded(nullptr);
    loaded.ReadControlsFromDataSet(view);
    EXPECT_EQ(loaded.cbMainFilterType.value, 1);
    EXPECT_EQ(loaded.fbTravelerLastName.op, foStartsWith);

    QByteArray stream;
    TFilerWriter writer(stream);
    tab.SaveControlsToStream(writer);
    TTravelerTabBuffer2 copy(nullptr);
    TFilerReader reader(stream);
    copy.ReadControlsFromStream(reader);
    // Reaching the end shows that the reader took exactly as much as the writer put in. A field
    // added to one side alone would shift everything read after it.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(copy.edTravelerID.text, QStringLiteral("A7"));
    EXPECT_TRUE(copy.chTravelerCommPrimary1.checked);

    // The flag alone makes the tab report an address filter, with no address entered, so Reset has
    // to clear it along with the controls.
    tab.ForceTravelerAddress = true;
    EXPECT_TRUE(tab.HasAddressFilter());
    tab.Reset();
    EXPECT_FALSE(tab.HasAddressFilter());
}

// Partial birth dates and the does-NOT-have sub-select on seeded travelers.
class TravelerTabFirebirdTest : public SchemaTestFixture
{
protected:
    // Runs once for all tests of the class, which then only read the rows. This static method
    // hides the base one, so the base must be called explicitly, and first, before database() is
    // used.
    static void SetUpTestSuite()
    {
        SchemaTestFixture::SetUpTestSuite();
        FbTransaction transaction(database());
        // Month and day are text because they are pasted into the SQL, where the word null becomes
        // a real NULL.
        const struct
        {
            qint64 profile;
            qint64 traveler;
            const char *month; // "null" for none
            const char *day;
        } rows[] = {{101, 1, "7", "15"}, {102, 2, "9", "1"}, {103, 3, "null", "10"}, {104, 4, "6", "1"}};
        for (const auto &r : rows) {
            execute(transaction, QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                                "AGENCY_LINKNO) values (%1, 'I', 'N', 1)")
                                     .arg(r.profile));
            // The first arg call fills %1; the call with two strings then fills %2 and %3
            // together.
            execute(transaction, QStringLiteral("insert into PASSENGER (PASSENGERNO, LASTNAME, BIRTHMDYMONTH, "
                                                "BIRTHMDYDAY, AGENCY_LINKNO) values (%1, 'Smith', %2, %3, 1)")
                                     .arg(r.traveler)
                                     .arg(QString::fromLatin1(r.month), QString::fromLatin1(r.day)));
            execute(transaction, QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, "
                                                "AGENCY_LINKNO) values (%1, %2, 1)")
                                     .arg(r.profile)
                                     .arg(r.traveler));
        }
        // Profile 105 gets no traveler link at all, to show that a does-not-have search still
        // finds it.
        execute(transaction, QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                            "AGENCY_LINKNO) values (105, 'I', 'N', 1)"));
        // The queries run in transactions of their own and would not see these rows before the
        // commit.
        transaction.commit();
    }

    // Runs the tab's filter as a real query, in either shape, and returns the matching profile
    // numbers in ascending order.
    static QList<qint64> profiles(const TTravelerTabBuffer2 &tab, bool join3)
    {
        TKSPlusSQLGenerator g;
        // Without DISTINCT the join shape could list a profile once for each matching traveler,
        // while the sub-select shape would list it once.
        g.UseSelectDistinct = true;
        g.Select().Add(QStringLiteral("P.PROFILENO"));
        g.From().Add(QStringLiteral("PROFILE P"));
        g.Where().Add(QStringLiteral("P.AGENCY_LINKNO=1"));
        if (join3) {
            TravelerTabSql(tab).BuildFromJoin3(g, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("T_C"),
                                               QStringLiteral("PP"), QStringLiteral("T_ADDR"), false, false);
        } else {
            TravelerTabSql(tab).BuildFromJoin1(g, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("T_C"),
                                               QStringLiteral("PP"), QStringLiteral("T_ADDR"), false, false);
            TravelerTabSql(tab).BuildWhere(false, g, QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("T_C"),
                                           QStringLiteral("PP"), QStringLiteral("T_ADDR"));
        }
        // Evaluate has to come after the last item is added and before SQLText is read.
        g.Evaluate();
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, g.SQLText());
        statement.execute(transaction);
        QList<qint64> keys;
        while (statement.next())
            keys << statement.value(0).toLongLong();
        // No ORDER BY is added here, so the server may return rows in any order; sorting makes the
        // lists comparable.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(TravelerTabFirebirdTest, summer_birthdays_and_profiles_without_them)
{
    TTravelerTabBuffer2 tab(nullptr);
    tab.cbMainFilterType.value = 1;
    tab.cbTravelerMonth1.value = 6;
    tab.edTravelerDay1.text = QStringLiteral("1");
    tab.cbTravelerMonth2.value = 8;
    tab.edTravelerDay2.text = QStringLiteral("31");
    // The range is June 1 to August 31. July 15 (101) and June 1 (104) fall inside, September 1
    // (102) is past the end, and the missing month of 103 makes each month comparison unknown, so
    // it does not match.
    EXPECT_EQ(profiles(tab, false), (QList<qint64>{101, 104}));
    EXPECT_EQ(profiles(tab, true), (QList<qint64>{101, 104}));
    tab.cbMainFilterType.value = 2;
    // The complement includes 103, whose unknown comparison leaves the sub-select empty, and 105,
    // which has no traveler to compare.
    EXPECT_EQ(profiles(tab, true), (QList<qint64>{102, 103, 105}));
}

TEST_F(TravelerTabFirebirdTest, criteria_become_joins_and_items_that_firebird_prepares)
{
    // Each case fills a new tab, then lists fragments that must appear in the SQL and fragments
    // that must not.
    struct Case
    {
        const char *label;
        std::function<void(TTravelerTabBuffer2 &)> set;
        QStringList expected;
        QStringList absent;
    };
    // Cases with criteria choose does have first; the new-tab case leaves the type alone and must
    // not mention PASSENGER at all.
    const auto type1 = [](TTravelerTabBuffer2 &t) { t.cbMainFilterType.value = 1; };
    const Case cases[] = {
        {"new tab: nothing", [](TTravelerTabBuffer2 &) {}, {}, {QStringLiteral("PASSENGER")}},
        {"last name starts with",
         [&](TTravelerTabBuffer2 &t) {
             type1(t);
             t.fbTravelerLastName.op = foStartsWith;
             t.edTravelerLastName.text = QStringLiteral("smi");
         },
         {QStringLiteral("LEFT JOIN PROFILEPASSENGER PP ON P.PROFILENO=PP.PROFILE_LINKNO"),
          QStringLiteral("LEFT JOIN PASSENGER T ON PP.PASSENGER_LINKNO=T.PASSENGERNO"),
          QStringLiteral("T.PASSENGERNO+0>0"), QStringLiteral("T.LASTNAMEUPPER STARTING WITH 'SMI'")},
         {}},
        {"facebook",
         [&](TTravelerTabBuffer2 &t) {
             // One choice in the list stands for two columns: 6 becomes communication type 5 with
             // social media sub-type 1. The COMMNO test drops travelers for whom the LEFT JOIN
             // found no communication.
             type1(t);
             t.fbTravelerType1.op = foEqual;
             t.cbTravelerType1.value = 6;
         },
         {QStringLiteral("T_C.COMMTYPE_LINKNO=5"), QStringLiteral("T_C.SOCMEDSUBTYPE_LINKNO=1"),
          QStringLiteral("LEFT JOIN COMMUNICATION T_C ON T.PASSENGERNO=T_C.PASSENGER_LINKNO"),
          QStringLiteral("T_C.COMMNO+0>0"), QStringLiteral("T_C.PASSENGER_LINKNO>0")},
         {}},
        {"not twitter: only the sub-type negated",
         [&](TTravelerTabBuffer2 &t) {
             type1(t);
             t.fbTravelerType1.op = foNotEqual;
             t.cbTravelerType1.value = 7;
         },
         {QStringLiteral("T_C.SOCMEDSUBTYPE_LINKNO")},
         {QStringLiteral("COMMTYPE_LINKNO<>")}},
        {"primary traveler No on PP, title on T",
         [&](TTravelerTabBuffer2 &t) {
             // Being primary belongs to the link between a profile and a traveler, so that item
             // tests PP, while the title is the traveler's own and tests T. The title is compared
             // in upper case on both sides.
             type1(t);
             t.cbPrimaryTraveler.value = 2;
             t.fbTravelerTitle.op = foEqual;
             t.cbTravelerTitle.Add(QStringLiteral("Dr"));
         },
         {QStringLiteral("PP.ISPRIMARY='N'"), QStringLiteral("UPPER(T.COURTESYTITLE)='DR'")},
         {}},
        {"either passport, number only",
         [&](TTravelerTabBuffer2 &t) {
             // With no passport chosen, the number is looked for in both columns. The outer
             // brackets keep the OR together when the items are joined with AND.
             type1(t);
             t.fbPassportNo.op = foEqual;
             t.edPassportNo.text = QStringLiteral("X1");
         },
         {QStringLiteral("((T.PASSPORTNO='X1') OR (T.PASSPORTNO2='X1'))")},
         {}},
        {"second passport issue dates",
         [&](TTravelerTabBuffer2 &t) {
             // Choice 2 switches to the column ending in 2. The forbidden text ends in a space, so
             // it matches the first passport's column but not ISSUEDATE2.
             type1(t);
             t.cbPassportPrimary.value = 2;
             t.fbDocIssueDate.op = foEqual;
             t.deDocIssueDateFrom.SetDate(QDate(2020, 1, 1));
             t.deDocIssueDateTo.SetDate(QDate(2020, 12, 31));
         },
         {QStringLiteral("T.ISSUEDATE2 BETWEEN")},
         {QStringLiteral("T.ISSUEDATE ")}},
        {"birthdays June to August, no year",
         [&](TTravelerTabBuffer2 &t) {
             // The second branch lets a later month pass whatever its day. With a start of June
             // 20, July 15 fails the day test, as 15 is less than 20, but passes because 7 is
             // greater than 6. The upper bound mirrors this.
             type1(t);
             t.cbTravelerMonth1.value = 6;
             t.edTravelerDay1.text = QStringLiteral("1");
             t.cbTravelerMonth2.value = 8;
             t.edTravelerDay2.text = QStringLiteral("31");
         },
         {QStringLiteral("(((T.BIRTHMDYMONTH>=6) AND (T.BIRTHMDYDAY>=1)) OR (T.BIRTHMDYMONTH>6))"),
          QStringLiteral("(((T.BIRTHMDYMONTH<=8) AND (T.BIRTHMDYDAY<=31)) OR (T.BIRTHMDYMONTH<8))")},
         {}},
        {"birth year only, and a day alone adds nothing",
         [&](TTravelerTabBuffer2 &t) {
             // A day means nothing without its month, so 5 is ignored, while a year works alone.
             // The two ends of the range are independent: only the upper one is set here.
             type1(t);
             t.edTravelerDay1.text = QStringLiteral("5");
             t.edTravelerYear2.text = QStringLiteral("1970");
         },
         {QStringLiteral("(T.BIRTHMDYYEAR<=1970)")},
         {QStringLiteral("BIRTHMDYDAY")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TTravelerTabBuffer2 tab(nullptr);
        c.set(tab);
        const QString sql = travelerItems(tab);
        for (const QString &part : c.expected)
            EXPECT_TRUE(sql.contains(part)) << sql.toStdString() << "\nmissing: " << part.toStdString();
        for (const QString &part : c.absent)
            EXPECT_FALSE(sql.contains(part)) << sql.toStdString();
        // The returned profiles do not matter here. Running both shapes makes Firebird parse the
        // SQL and resolve its columns and aliases, which comparing text cannot check.
        profiles(tab, false);
        profiles(tab, true);
    }
}

