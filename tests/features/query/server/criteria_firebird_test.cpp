/*
 * Runs generated criteria as real statements on Firebird and compares the profile keys they
 * return. The suite set-up commits a small set of profiles and addresses once, and the tests read
 * it in read-only transactions, so they share the rows without affecting each other. In the
 * criteria table each case adds its own joins and conditions to a generator, and keysOf completes
 * the select, limits it to agency 1 and runs it. The other two tests run unions over the same
 * rows: one reduced to its keys, one built from saved filters.
 */
#include "features/profiles/server/addresscriteriasql.h"
#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/server/keyonlycount.h"
#include "features/query/server/managersqlbuild.h"
#include "stubmanagerbuffer.h"
#include "features/query/model/tabbufferfuncs.h"

#include "data/schematestfixture.h"
#include "features/query/sql/sqlgenerator.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// build adds only what is particular to the case; keysOf supplies the rest. The expected keys must
// be in ascending order, because keysOf sorts its result and the lists are compared by position.
struct CriterionCase
{
    const char *label;
    std::function<void(TKSPlusSQLGenerator &)> build;
    QList<qint64> expected;
};

} // namespace

// The criterion texts run on the agency database and find the rows they describe:
// NULLs, the day's last half second, a profile without an address, another agency's rows.
class CriteriaFirebirdTest : public SchemaTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base set-up comes first, since the next line already uses database().
        SchemaTestFixture::SetUpTestSuite();
        FbTransaction transaction(database());
        // 101 and 102 lie on either side of the end of 31 January. 103 has an address whose city
        // is NULL, while 104 has no address and no date. The key 3000000105 exceeds 2147483647,
        // the largest signed 32-bit number. 201 resembles 103 but belongs to agency 2, so it would
        // turn up if the agency condition were lost.
        const struct
        {
            qint64 key;
            qint64 agency;
            const char *city; // nullptr: NULL; "-": no address row
            const char *modified;
        } rows[] = {
            {101, 1, "Oslo", "2024-01-31 23:59:59.5"}, {102, 1, "Bergen", "2024-02-01 00:00:00"},
            {103, 1, nullptr, "2024-01-15 10:00:00"},  {104, 1, "-", nullptr},
            {3000000105LL, 1, "Oslo", "2024-01-02 00:00:00"}, {201, 2, nullptr, "2024-01-10 00:00:00"},
        };
        for (const auto &r : rows) {
            FbStatement profile(database(), transaction,
                                "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO, "
                                "SYNCMODDATETIME) values (:Key, 'I', 'N', :Agency, cast(:Modified as timestamp))");
            profile.bindValue("Key", r.key);
            profile.bindValue("Agency", r.agency);
            // A default QVariant stands for NULL; a text is turned into a timestamp by the cast in
            // the statement.
            profile.bindValue("Modified", r.modified ? QVariant(QString::fromLatin1(r.modified)) : QVariant());
            profile.execute(transaction);
            // Skips only the address; the profile itself has already been inserted.
            if (r.city && QByteArray(r.city) == "-")
                continue;
            // :Key occurs twice and is bound once, so the address takes its profile's key as its
            // own number too.
            FbStatement address(database(), transaction,
                                "insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, CITY, AGENCY_LINKNO) "
                                "values (:Key, :Key, :City, :Agency)");
            address.bindValue("Key", r.key);
            address.bindValue("City", r.city ? QVariant(QString::fromLatin1(r.city)) : QVariant());
            address.bindValue("Agency", r.agency);
            address.execute(transaction);
        }
        // The tests open transactions of their own, which see these rows only once they are
        // committed.
        transaction.commit();
    }

    // Completes and runs a generator to which the case has already added its parts, and changes it
    // in doing so, so a generator serves for one call.
    static QList<qint64> keysOf(TKSPlusSQLGenerator &g)
    {
        g.UseSelectDistinct = true;
        g.Select().Add(QStringLiteral("P.PROFILENO"));
        // Inserted at the front because the case has already added its joins, and these refer to
        // P.
        g.From().Insert(0, QStringLiteral("PROFILE P"));
        g.Where().Add(QStringLiteral("P.AGENCY_LINKNO=:AGENCY"));
        g.Evaluate();
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, g.SQLText());
        statement.bindValue("AGENCY", qint64(1));
        statement.execute(transaction);
        QList<qint64> keys;
        while (statement.next())
            keys << statement.value(0).toLongLong();
        // The statement has no ORDER BY, so the order of the rows is not fixed until here.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(CriteriaFirebirdTest, criteria_find_the_rows_they_describe)
{
    using namespace FieldOpSQLFuncs;
    // Written outer: the generator makes a leading "LEFT JOIN" inner.
    const QString addressJoin = QStringLiteral("LEFT OUTER JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO");
    // The returned lambda copies the join text and where, because where is a parameter that is
    // gone by the time the case runs.
    const auto withAddress = [&](std::function<void(TKSPlusSQLGenerator &)> where) {
        return [=](TKSPlusSQLGenerator &g) {
            g.From().Add(addressJoin);
            where(g);
        };
    };
    // As the filter tabs write it: the generator may make it inner, unless a criterion tests it for NULL.
    const auto withLeftAddress = [](std::function<void(TKSPlusSQLGenerator &)> where) {
        return [=](TKSPlusSQLGenerator &g) {
            g.From().Add(QStringLiteral("LEFT JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO"));
            where(g);
        };
    };
    const DateBound jan1{QStringLiteral("1/1/2024"), QDateTime(QDate(2024, 1, 1), QTime(0, 0))};
    const DateBound jan31{QStringLiteral("1/31/2024"), QDateTime(QDate(2024, 1, 31), QTime(0, 0))};
    const qint64 big = 3000000105LL;
    const CriterionCase cases[] = {
        {"not any of one value takes NULL and no address",
         withAddress([](auto &g) { g.Where().Add(StrCriterionStr(foNotInAny, "A.CITY", "oslo", true)); }),
         {102, 103, 104}},
        {"not any of a list alike",
         withAddress([](auto &g) { g.Where().Add(StrCriterionStr(foNotInAny, "A.CITY", "oslo,bergen", true)); }),
         {103, 104}},
        {"a whole to-day keeps its last half second",
         [](auto &g) {
             // The upper bound is midnight of 31 January but covers the whole day: 101 at
             // 23:59:59.5 is found, and 102 at 0:00 on 1 February is not.
             g.Where().Add(DateTimeRangeCriterionStr(foEqual, "P.SYNCMODDATETIME", "1/1/2024",
                                                     QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
                                                     QDateTime(QDate(2024, 1, 31), QTime(0, 0)), "1/31/2024"));
         },
         {101, 103, big}},
        {"outside a date range takes rows without a date",
         [&](auto &g) { AddNullableDateRange(g.Where(), foNotEqual, jan1, jan31, "P.SYNCMODDATETIME"); }, {102, 104}},
        {"not from a text range leaves out every profile with such a row",
         [](auto &g) {
             // No join is added. The sub-select collects the profiles with a city from 'A' to 'C',
             // here Bergen's 102, and NOT IN leaves them out. 103 with its NULL city and 104
             // without an address are not in that set, so they stay.
             AddStrRangeWhere(g.Where(), foNotEqual, "a", "c", "A.CITY",
                              {"P.PROFILENO", "PROFILE_LINKNO", "ADDRESS", "CITY"}, true, true);
         },
         {101, 103, 104, big}},
        {"city blank alone also finds a profile without an address",
         withAddress([](auto &g) {
             // The join leaves A.CITY NULL for 104, so a blank test on the city finds it along
             // with 103.
             TabBufferFuncs::AddressCriteria c;
             c.cityOp = foIsBlank;
             TabBufferFuncs::AddAddressCriteria(g, "A", c, TCountryCodeType::Ver_US);
         }),
         {103, 104}},
        {"city blank through the tabs' left join keeps the profile without an address",
         withLeftAddress([](auto &g) { g.Where().Add(StrCriterionStr(foIsBlank, "A.CITY", {}, true)); }), {103, 104}},
        {"not any of one value through the tabs' left join alike",
         withLeftAddress([](auto &g) { g.Where().Add(StrCriterionStr(foNotInAny, "A.CITY", "oslo", true)); }),
         {102, 103, 104}},
        {"city equal through the tabs' left join",
         withLeftAddress([](auto &g) { g.Where().Add(StrCriterionStr(foEqual, "A.CITY", "Oslo", false)); }),
         {101, big}},
        {"city equal, also in the join line",
         withAddress([](auto &g) {
             // The city is given in lower case and must still find "Oslo" in both 101 and the
             // large key.
             TabBufferFuncs::AddressCriteria c;
             c.cityOp = foEqual;
             c.city = "oslo";
             TabBufferFuncs::AddAddressCriteria(g, "A", c, TCountryCodeType::Ver_US);
         }),
         {101, big}},
        {"city in a list, a key beyond 32 bits",
         withAddress([](auto &g) {
             TabBufferFuncs::AddressCriteria c;
             c.cityOp = foInAny;
             c.city = "oslo,bergen";
             TabBufferFuncs::AddAddressCriteria(g, "A", c, TCountryCodeType::Ver_US);
         }),
         {101, 102, big}},
    };
    // A new generator for each case, since joins and conditions pile up in it. The SQL goes into
    // the failure message.
    for (const CriterionCase &c : cases) {
        TKSPlusSQLGenerator g;
        c.build(g);
        const QList<qint64> keys = keysOf(g);
        EXPECT_EQ(keys, c.expected) << c.label << "\n" << g.SQLText().toStdString();
    }
}

TEST_F(CriteriaFirebirdTest, a_union_counts_by_its_keys)
{
    // The first half yields 101 and 3000000105, the second 101 to 104, so 101 comes from both and
    // must appear once. Both halves use :AGENCY, which is bound a single time.
    const QStringList unionSql{
        "SELECT", "P.PROFILENO,", "A.CITY", "FROM", "PROFILE P", "JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO",
        "WHERE", "P.AGENCY_LINKNO=:AGENCY AND A.CITY='Oslo'", "UNION", "SELECT", "P.PROFILENO,", "A.CITY", "FROM",
        "PROFILE P", "LEFT OUTER JOIN ADDRESS A ON A.PROFILE_LINKNO=P.PROFILENO", "WHERE",
        "P.AGENCY_LINKNO=:AGENCY AND P.PROFILENO<200", "ORDER BY", "1"};
    const QStringList keySql = ManagerResults::KeyOnlyCountSQL(unionSql, "P.PROFILENO");
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement statement(database(), transaction, keySql.join(u'\n'));
    statement.bindValue("AGENCY", qint64(1));
    statement.execute(transaction);
    QList<qint64> keys;
    while (statement.next())
        keys << statement.value(0).toLongLong();
    std::sort(keys.begin(), keys.end());
    // The union removes the duplicate keys; the other agency's rows never come.
    EXPECT_EQ(keys, QList<qint64>({101, 102, 103, 104, 3000000105LL}));
}

TEST_F(CriteriaFirebirdTest, level_three_filters_run_as_one_union_of_the_agency)
{
    // Saves a filter in which only the main tab's key is set. The key goes through unchanged even
    // when negative, which the last part of this test needs.
    const auto streamFor = [](qint64 key) {
        stubmanager::StubBuffer filter;
        filter.main->key = key;
        return filter.SaveToStream();
    };
    ManagerSQL::LevelBuild build;
    // Makes the same buffer type that streamFor saved, so the streams can be read back.
    build.makeBuffer = [] { return std::make_unique<stubmanager::StubBuffer>(); };
    build.mainAlias = QStringLiteral("P");

    TKSPlusSQLGenerator g;
    QStringList sql;
    // 201 is the other agency's: its filter finds nothing.
    ManagerSQL::BuildSQLFromStreams(g, sql, {streamFor(101), streamFor(3000000105LL), streamFor(201)}, build);
    // Three filters are joined by two UNION keywords.
    EXPECT_EQ(sql.count(QStringLiteral("UNION")), 2) << sql.join('\n').toStdString();
    ASSERT_TRUE(g.IsUnion());
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement statement(database(), transaction, sql.join(u'\n'));
    statement.bindValue("AGENCY", qint64(1));
    statement.execute(transaction);
    QList<qint64> keys;
    while (statement.next())
        keys << statement.value(0).toLongLong();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, QList<qint64>({101, 3000000105LL}));

    TKSPlusSQLGenerator g2;
    try {
        // Key -1 stands for an operator the filter type forbids. One such filter makes the whole
        // build throw, although the first stream is valid.
        ManagerSQL::BuildSQLFromStreams(g2, sql, {streamFor(101), streamFor(-1)}, build);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), ManagerSQL::FilterConversionFailed);
    }
}
