/*
 * Tests three place and rate modules against rows written straight into CITY, CONVRATE and
 * CITYSTATEZIP. City names and provinces are looked up by code within the session's agency, the
 * conversion rate is chosen by date, and the postal code table is served to a client and updated
 * through a delta. The modules get their session through SetDatabaseDM before they are asked
 * anything, and the tables are emptied after a test so that its rows don't reach the next one.
 */
#include "features/reference/server/tdmcitystatezipserver.h"
#include "features/reference/server/tdmservercitycode.h"
#include "features/reference/server/tdmservercurrencyconv.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include "server/sessiontestfixture.h"

#include <QDate>

#include <functional>
#include <optional>

class PlacesAndRatesServersTest : public SessionTestFixture
{
protected:
    /// A session of the administrator, who keeps the settings and look-up tables.
    static Session makeSession(qint64 agency)
    {
        Session session = SessionTestFixture::makeSession(agency);
        session->SetUserAuthorization(0);
        return session;
    }
protected:
    void TearDown() override
    {
        run("delete from CITY");
        run("delete from CONVRATE");
        run("delete from CITYSTATEZIP");
        SessionTestFixture::TearDown();
    }

    static void city(int key, const char *code, const char *name, const char *province, const char *country,
                     const char *type, int agency = 1)
    {
        // arg() fills the lowest number left: the key takes %1, the five texts fill %2 to %6 in
        // one call and the agency takes %7, so the calls must keep this order.
        run(QStringLiteral("insert into CITY (CITYNO, CITY, CITYNAME, STATECOUNTRY, COUNTRYCODE, CODETYPE, "
                           "AGENCY_LINKNO) values (%1, '%2', '%3', '%4', '%5', '%6', %7)")
                .arg(key)
                .arg(QLatin1String(code), QLatin1String(name), QLatin1String(province), QLatin1String(country),
                     QLatin1String(type))
                .arg(agency));
    }

    /// A rate of USD into CAD dated `daysFromToday` from today (NULL date for none).
    static void rate(int key, std::optional<int> daysFromToday, qint64 value, const char *from = "USD",
                     int agency = 1)
    {
        // The quotes belong to the date and not to the statement, because NULL has to go in
        // without them. The date is counted from the current day, so the cases don't age.
        const QString date = daysFromToday
            ? u'\'' + QDate::currentDate().addDays(*daysFromToday).toString(Qt::ISODate) + u'\''
            : QStringLiteral("NULL");
        run(QStringLiteral("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
                           "values (%1, %2, %3, '%4', 'CAD', %5)")
                .arg(key)
                .arg(date)
                .arg(value)
                .arg(QLatin1String(from))
                .arg(agency));
    }
};

TEST_F(PlacesAndRatesServersTest, CityLookupsAnswerFromTheAgencysRowsInKeyOrder)
{
    // Keys 1 and 2 share the code YUL; the lookup answers with key 1, Montreal, even when asked
    // for type R, which only key 2 has.
    city(1, "YUL", "Montreal", "Quebec", "CA", "A");
    city(2, "YUL", "Montreal Central", "Quebec", "CA", "R");
    city(3, "PAR", "Paris", "Ile-de-France", "FR", "A");
    city(4, "LHR", "London Heathrow", "England", "GB", "A", 2);
    city(5, "YYZ", "Toronto", "Ontario", "", "A");
    auto session = makeSession(1);
    TdmServerCityCode module;
    module.SetDatabaseDM(session.get());

    struct Case
    {
        const char *name;
        const char *code;
        const char *type;
        const char *cityName;
        const char *province;
    };
    // A province is given for country CA, so Toronto with a blank country has none. A code unknown
    // to the agency gives empty strings, not an error.
    const Case cases[] = {
        {"code in lower case; the type takes no part", "yul", "R", "Montreal", "Quebec"},
        {"a city outside Canada has no province", "PAR", "A", "Paris", ""},
        {"a blank country is not Canada here", "YYZ", "", "Toronto", ""},
        {"another agency's city", "LHR", "A", "", ""},
        {"unknown code", "ZZZ", "A", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(module.GetCityName(QLatin1String(c.code), QLatin1String(c.type)), QLatin1String(c.cityName));
        EXPECT_EQ(module.GetCityProvince(QLatin1String(c.code)), QLatin1String(c.province));
    }
}

TEST_F(PlacesAndRatesServersTest, TheConversionRateInForceIsTheNewestNotAfterTodayOfTheAgency)
{
    struct Case
    {
        const char *name;
        std::function<void()> seed;
        const char *from;
        double rate;
    };
    // The rate comes from the row with the latest date up to and including today; a NULL date
    // ranks below a real one, and 0 means no rate. With rows at -30 days (13000) and +1 day
    // (14000), the second is skipped and 13000 is returned.
    const Case cases[] = {
        {"two dated rows: the newer wins", [] { rate(1, -30, 13000); rate(2, -1, 13456); }, "USD", 13456},
        {"a row dated today is in force", [] { rate(1, -30, 13000); rate(2, 0, 13500); }, "USD", 13500},
        {"a future row is not yet in force", [] { rate(1, -30, 13000); rate(2, 1, 14000); }, "USD", 13000},
        {"an undated row is older than a dated one", [] { rate(1, {}, 12000); rate(2, -5, 13100); }, "USD", 13100},
        {"an undated row alone is in force", [] { rate(1, {}, 12000); }, "USD", 12000},
        {"another agency's newer row", [] { rate(1, -30, 13000); rate(2, -1, 99999, "USD", 2); }, "USD", 13000},
        {"currency codes compare exactly", [] { rate(1, -30, 13000); }, "usd", 0},
        {"only future rows", [] { rate(1, 3, 13000); }, "USD", 0},
    };
    auto session = makeSession(1);
    TdmServerCurrencyConv module;
    module.SetDatabaseDM(session.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse keys 1 and 2, and a newer row left by one case would win in the next.
        run("delete from CONVRATE");
        c.seed();
        EXPECT_EQ(module.GetConversionRate(QLatin1String(c.from), QStringLiteral("CAD")), c.rate);
    }
}

TEST_F(PlacesAndRatesServersTest, PostalCodesServeEveryAgencyAndNewRowsTakeGeneratorKeys)
{
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (101, 'H2X 1Y4', 'Montreal', "
        "'QC', 'Canada')");
    // Row 101 is stored without an agency, and a session of agency 2 receives it.
    auto session = makeSession(2);
    TdmCityStateZipServer module;
    module.SetDatabaseDM(session.get());
    DataSet rows;
    Params params = module.GetProviderParams();
    module.GetRecords(params, rows);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("CITY")).asString(), QStringLiteral("Montreal"));

    rows.append();
    // The negative key is temporary: ApplyUpdates stores the row under a generator key, which the
    // final query checks with CITYSTATEZIPNO > 0.
    rows.fieldByName(QStringLiteral("CITYSTATEZIPNO")).setAsLargeInt(-7);
    rows.fieldByName(QStringLiteral("ZIP")).setAsString(QStringLiteral("M5V 2T6"));
    rows.post();
    DataSet delta;
    delta.loadDelta(rows);
    module.ApplyUpdates(delta);
    EXPECT_EQ(value("select count(*) from CITYSTATEZIP where ZIP = 'M5V 2T6' and CITYSTATEZIPNO > 0").toInt(), 1);
}
