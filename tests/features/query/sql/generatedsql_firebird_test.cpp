/*
 * Runs generated SQL against a Firebird test database instead of comparing its text. The suite
 * setup commits a fixed set of rows for two agencies, which the tests then only read. For each
 * join shape, expectSameRows builds the same query with TCustomSQLGenerator and
 * TKSPlusSQLGenerator, checks that the second changed the FROM list, and compares the sorted keys
 * both statements find. The remaining tests cover values with quotes, a locale with a decimal
 * comma, and whether a clause full of builder conditions prepares.
 */
#include "features/query/sql/sqlgenerator.h"

#include "data/schematestfixture.h"
#include "data/worddate.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <functional>

#include "testjoinlines.h"

using namespace TestJoinLines;

namespace {

// A query described by its root table, join lines and filters, so that fill can put the same query
// into two generators.
struct ShapeCase
{
    const char *name;
    QString root;
    QStringList joins;
    QStringList where;
    // Applied to the optimized generator alone, before it is evaluated; may be empty.
    std::function<void(TKSPlusSQLGenerator &)> setup;
};

} // namespace

// Statements built by the generator prepare on the agency database, and the optimized
// statement finds the same rows as the statement as written.
class GeneratedSqlFirebirdTest : public SchemaTestFixture
{
protected:
    // Child rows depend on remainders of i, so filters split the profiles. For i = 1 there is an
    // invoice whose booking costs 100, and a reservation card with a reservation whose booking
    // costs 1. Reservation bookings are numbered from 10000 + k so that they do not collide with
    // the invoice booking k of the same profile. Changing a remainder changes which rows the
    // filters below can find.
    static void SetUpTestSuite()
    {
        SchemaTestFixture::SetUpTestSuite();
        FbTransaction transaction(database());
        // Agency 1 owns profiles 1..60, agency 2 the same shapes as 1001..1060.
        execute(transaction, QStringLiteral(
            "execute block as declare i integer = 1; declare k bigint; declare ag bigint; begin "
            "while (i <= 120) do begin "
            "  k = iif(i <= 60, i, 940 + i); ag = iif(i <= 60, 1, 2); "
            "  insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, AGENCY_LINKNO) "
            "    values (:k, 'I', 'Name' || :k, 'Name' || :k, :ag); "
            "  if (mod(i, 3) = 0) then insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "    values (:k, :k, iif(mod(:i, 2) = 0, 'Smith' || :k, 'Jones' || :k), :ag); "
            "  if (mod(i, 2) = 0) then insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, AGENCY_LINKNO) "
            "    values (:k, :k, iif(mod(:i, 4) = 0, 'Main St', 'High St'), iif(mod(:i, 6) = 0, 'Paris', 'Rome'), "
            "            iif(mod(:i, 4) = 0, 'NY', 'CA'), :ag); "
            "  if (mod(i, 5) = 0) then insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, AGENCY_LINKNO) "
            "    values (:k, :k, mod(:i, 2) + 1, :ag); "
            "  if (mod(i, 7) = 0) then insert into CC (CCNO, PROFILE_LINKNO, AGENCY_LINKNO) values (:k, :k, :ag); "
            "  if (mod(i, 4) = 1) then begin "
            "    insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, AGENCY_LINKNO) "
            "      values (:k, date '2021-01-01' + :i, :k, 1, 'S', :k, :ag); "
            "    insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, TOTALFARE, AGENCY_LINKNO) values (:k, :k, :i * 100, :ag); "
            "  end "
            "  if (mod(i, 3) = 1) then begin "
            "    insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEDATE, TRIPSTARTDATE, AGENCY_LINKNO) "
            "      values (:k, :k, date '2021-03-01' + mod(:i, 20), date '2021-01-01' + :i, :ag); "
            "    if (mod(i, 2) = 0) then insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSLASTNAME, AGENCY_LINKNO) "
            "      values (:k, :k, 'Lee', :ag); "
            "    if (mod(i, 2) = 1) then begin "
            "      insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, PAY1CHECKCCNO, PAY1CHECKCCNOENCRYPT, AGENCY_LINKNO) "
            "        values (:k, :k, mod(:i, 3) + 6, '', '', :ag); "
            "      insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, AGENCY_LINKNO) values (10000 + :k, :k, :i, :ag); "
            "    end "
            "  end "
            "  i = i + 1; "
            "end end"));
        // The doubled quotes store the name x' OR '1'='1. Key 99 lies outside the generated 1..60
        // but below 1000, so it still counts as a row of agency 1.
        execute(transaction, "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                             "values (99, 'I', 'x'' OR ''1''=''1', 1)");
        // keysOf reads in transactions of its own, which see these rows only once they are
        // committed.
        transaction.commit();
    }

    /// The sorted keys `sql` finds for agency 1.
    static QList<qint64> keysOf(const QString &sql)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, sql);
        // Every statement passed in therefore needs an :AGENCY parameter.
        statement.bindValue("AGENCY", qint64(1));
        statement.execute(transaction);
        QList<qint64> keys;
        while (statement.next())
            keys << statement.value(0).toLongLong();
        // Neither statement has an ORDER BY, and a changed join order may return the rows in
        // another sequence. Duplicates stay in the list, so a row found twice still shows as a
        // difference.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // The agency condition comes first and binds as :AGENCY, which keysOf relies on.
    static void fill(TCustomSQLGenerator &generator, const ShapeCase &c, const QString &key, const QString &agency)
    {
        // Joins to child tables can yield the same key several times, and a rewrite may change how
        // often.
        generator.UseSelectDistinct = true;
        generator.Select().AddItem(key);
        // Root and joins go in as one item, one line each; splitting them is left to the
        // generator.
        generator.From().AddItem(c.root + u'\n' + c.joins.join(u'\n'));
        generator.Where().AddItem(agency + QStringLiteral("=:AGENCY"));
        for (const QString &item : c.where)
            generator.Where().AddItem(item);
    }

    // The written query is the reference. The optimized one gets the same input, so a difference
    // in rows can come only from the rewrite or from the case's setup.
    static void expectSameRows(const ShapeCase &c, const QString &key, const QString &agency)
    {
        SCOPED_TRACE(c.name);
        TCustomSQLGenerator written;
        fill(written, c, key, agency);
        written.Evaluate();
        TKSPlusSQLGenerator optimized;
        fill(optimized, c, key, agency);
        if (c.setup)
            c.setup(optimized);
        optimized.Evaluate();
        // Without a changed FROM list both statements could be identical, and comparing their rows
        // would prove nothing.
        EXPECT_NE(written.From().Items(), optimized.From().Items()) << "no rule rewrote the list";
        const QList<qint64> expected = keysOf(written.SQLText());
        EXPECT_EQ(keysOf(optimized.SQLText()), expected) << optimized.SQLText().toStdString();
        // Keys of agency 2 start at 1001, so a larger key means the agency filter was lost.
        for (qint64 k : expected)
            EXPECT_LT(k, 1000) << "a row of agency 2";
    }
};

// Some filters sit on a boundary of the data. Invoice bookings cost i * 100, so i = 5 gives
// exactly 500 and fails TOTALFARE>500, while i = 9 passes. Trip starts are January 1 plus i days
// on cards where i mod 3 is 1, so i = 7 gives January 8 and i = 10 is the first after January 10.
TEST_F(GeneratedSqlFirebirdTest, profile_rules_find_the_rows_of_the_written_query)
{
    const QString P = "PROFILE P";
    const ShapeCase cases[] = {
        {"1", P, {C, A}, {"C.COMMVALUEUPPER STARTING WITH 'SMITH'"}, {}},
        {"3", P, {A}, {"A.ADDRESS1UPPER STARTING WITH 'MAIN'"}, {}},
        {"4", P, {C}, {"UPPER(C.COMMVALUE) STARTING WITH 'JONES'"}, {}},
        {"6", P, {RC, RCA}, {"RCA.ACTIVITYNO>0"}, {}},
        {"14", P, {SD}, {"SD.SPECIALDATETYPE_LINKNO=1"}, {}},
        {"15", P, {CC}, {"CC.CCNO>0"}, {}},
        {"24", P, {I, B}, {"B.TOTALFARE>500"}, {}},
        {"28", P, {I}, {"I.INVOICETYPE_LINKCODE='S'"}, {}},
        {"31", P, {RC, RV, RVB}, {"RVB.TOTALFARE>0"},
         [](TKSPlusSQLGenerator &g) { g.ManagerOverride = moResvBookingExists; }},
        {"35", P, {RC, RV, RP}, {"RP.TRAVELCATEGORY_LINKNO=1"}, {}},
        {"40", P, {RC, RV}, {"RV.VENDOR_LINKNO=7"}, {}},
        {"41", P, {RC}, {"RC.TRIPSTARTDATE>'10-JAN-2021 0:00:00'"}, {}},
        {"44", P, {A}, {"A.STATE='NY'"}, {}},
        {"46", P, {A}, {"A.CITY='Paris'"}, {}},
        {"51", P, {PPC, CPPC}, {"C.COMMVALUE='Smith6'"}, {}},
        // The filter buffers join a table only to filter on it: each shape carries its filter.
        {"phase 2 j", P, {RC, RCP}, {"RCP.PASSLASTNAME='Lee'"}, {}},
    };
    for (const ShapeCase &c : cases)
        expectSameRows(c, "P.PROFILENO", "P.AGENCY_LINKNO");
}

// The same comparison with RESCARD as root, keyed by RESCARDNO. Create dates run from March 1 to
// March 20, so the date ranges below cut through the data instead of covering all of it.
TEST_F(GeneratedSqlFirebirdTest, res_card_rules_find_the_rows_of_the_written_query)
{
    const QString RCRoot = "RESCARD RC";
    const ShapeCase cases[] = {
        {"1", RCRoot, {RV, RP}, {"RP.TRAVELCATEGORY_LINKNO=1"}, {}},
        {"2", RCRoot, {PRC}, {"P.NAMEUPPER STARTING WITH 'NAME1'"}, {}},
        {"4", RCRoot, {RV, RVB}, {"RVB.TOTALFARE>3"}, {}},
        {"4, fifteen days", RCRoot, {RV, RVB},
         {"RVB.BOOKINGNO+0>0", "RC.CREATEDATE BETWEEN '01-MAR-2021 0:00:00' AND '15-MAR-2021 23:59:59.9999'"}, {}},
        {"5", RCRoot, {RV, PRC, RCA}, {"RV.VENDOR_LINKNO=6"}, {}},
        {"6", RCRoot, {RV, PRC}, {"RV.VENDOR_LINKNO=7"}, {}},
        {"7", RCRoot, {PRC, C}, {"C.COMMVALUEUPPER STARTING WITH 'SMITH'"}, {}},
        {"8", RCRoot, {PRC, PPC, CPPC}, {"C.COMMVALUE='x'"}, {}},
    };
    for (const ShapeCase &c : cases)
        expectSameRows(c, "RC.RESCARDNO", "RC.AGENCY_LINKNO");

    // Fourteen days keep the written order.
    TKSPlusSQLGenerator kept;
    // Filled directly, because expectSameRows would fail on a FROM list that is not rewritten.
    // Ending on March 14 instead of March 15 is the only change to the filters of the fifteen-day
    // case above.
    fill(kept, {"3", RCRoot, {RV, RVB},
                {"RVB.BOOKINGNO+0>0", "RC.CREATEDATE BETWEEN '01-MAR-2021 0:00:00' AND '14-MAR-2021 23:59:59.9999'"}, {}},
         "RC.RESCARDNO", "RC.AGENCY_LINKNO");
    kept.Evaluate();
    // The root still standing first shows that the join order was kept.
    EXPECT_EQ(kept.From().Item(0), RCRoot);
    // Guards against a range that matches nothing: card 1, for example, was created on March 2 and
    // has a booking.
    EXPECT_FALSE(keysOf(kept.SQLText()).isEmpty());
}

TEST_F(GeneratedSqlFirebirdTest, hostile_values_match_only_what_they_say_or_are_refused)
{
    TKSPlusSQLGenerator generator;
    generator.Select().AddItem("P.PROFILENO");
    generator.From().AddItem("PROFILE P");
    generator.Where().AddItem("P.AGENCY_LINKNO=:AGENCY");
    generator.Where().BuildExpStr(foEqual, "P.NAME", "x' OR '1'='1", true, false, false);
    generator.Evaluate();
    // Only the profile whose name is literally this text may match. If its quotes ended the SQL
    // string, the OR would let in other profiles of agency 1.
    EXPECT_EQ(keysOf(generator.SQLText()), QList<qint64>{99});

    const QLocale saved;
    // French writes 0.5 with a comma. The builder has to ignore the default locale, or the number
    // would turn into "0,5" and break the statement.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    TKSPlusSQLGenerator list;
    list.Select().AddItem("P.PROFILENO");
    list.From().AddItem("PROFILE P");
    list.Where().AddItem("P.AGENCY_LINKNO=:AGENCY");
    list.Where().BuildExpIntSeries(foInAny, "P.PROFILENO", "1,5", true);
    list.Where().BuildExpFloat(foGreater, "P.PROFILENO+0.0", 0.5, true);
    list.Evaluate();
    // The default locale is shared by the whole process, so it is put back before the query runs.
    QLocale::setDefault(saved);
    // Both keys exceed 0.5, so the float condition removes nothing; it matters that the statement
    // prepares and runs.
    EXPECT_EQ(keysOf(list.SQLText()), (QList<qint64>{1, 5}));

    for (const char *value : {"1) OR (1=1", "5;DROP TABLE PROFILE"}) {
        SCOPED_TRACE(value);
        TWhereClause where;
        EXPECT_THROW(where.BuildExpInt(foInAny, "P.PROFILENO", QString::fromUtf8(value), true), ConversionError);
        EXPECT_THROW(where.BuildExpInt(foEqual, "P.PROFILENO", QString::fromUtf8(value), true), ConversionError);
        // Covers both calls above, as they share one clause.
        EXPECT_EQ(where.Count(), 0);
    }
}

TEST_F(GeneratedSqlFirebirdTest, every_builder_condition_prepares)
{
    // Fixes how the slash date in AddDateItem reads: 1/2/2020 is January 2 in the US order but
    // February 1 where the day comes first.
    setWordDateLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    TWhereClause where;
    const QDateTime jan1(QDate(2021, 1, 1), QTime(0, 0));
    const QDateTime jan31(QDate(2021, 1, 31), QTime(0, 0));
    where.BuildExpStr(foEqual, "P.LASTNAME", "O'Neil", true, true, false);
    where.BuildExpStr(foInAny, "P.LASTNAME", "A, \"B,C\"", true, true, true);
    where.BuildExpStr(foNotInAny, "P.LASTNAME", "A,,B", true, false, false);
    where.BuildExpStr(foIsNotBlank, "P.LASTNAME", "", false, false, false);
    where.BuildExpStr(foNotContains, "P.LASTNAME", "q", true, true, false);
    where.BuildExpStrRange(foNotEqual, "P.LASTNAME", "A", "Z", true, true, true);
    where.BuildExpInt(foNotInAny, "P.PROFILENO", QString("1,2"), true);
    where.BuildExpIntRange(foNotEqual, "P.PROFILENO", 5, 5, "5", "05", true);
    where.BuildExpFloatRange(foEqual, "P.PROFILENO", 0.5, 1000.25, "a", "b", true);
    where.BuildExpDateTimeRange(foEqual, "RC.CREATEDATE", jan1, jan31, "a", "b", true, 30);
    where.BuildExpDateTimeRange(foNotEqual, "RC.CREATEDATE", jan1, jan31, "a", "b", true, 30);
    where.BuildExpireDateTimeRange(foEqual, "RC.CREATEDATE", jan1, {}, "a", "", true);
    where.AddDateItem("RC.CREATEDATE>=\"1/2/2020\"");
    // Has to succeed before Lines() is read, so a failure ends the test here.
    ASSERT_TRUE(where.Evaluate());
    // The RC join line supplies the alias that the date conditions use. Nothing here writes the
    // WHERE keyword, so Lines() has to bring it.
    const QString sql = "SELECT P.PROFILENO FROM PROFILE P " + RC + " " + where.Lines().join(' ');
    FbTransaction transaction(database(), {.readOnly = true});
    // Constructing the statement is the whole check; it is never executed, so no rows are
    // compared. All conditions share one statement, and on failure the full SQL is printed to show
    // which one Firebird refused.
    EXPECT_NO_THROW(FbStatement(database(), transaction, sql)) << sql.toStdString();
}
