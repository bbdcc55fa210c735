/*
 * Checks the city, postal code, tax rate and conversion rate modules against a database seeded
 * with plain SQL. Where a test needs stored data, it inserts the rows first, connects, creates a
 * module, calls PrepareQuery and a load method, and then asks for lookups, which answer from the
 * loaded rows. Tax rates of a city need two modules: the rate module reaches the city module
 * through a callback, and the city's province text is turned into a province code on the way. Rows
 * of a second agency are mixed in to show that a session does not see them.
 */
#include "features/reference/client/canadianprovinces.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/client/tdmregiontaxrateclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <QDate>

#include <memory>

namespace {

// Sessions in these tests connect as agency 1. Rows stored under agency 2 are decoys that must not
// turn up in an answer.
const qint64 PlacesAgency = 1;
const qint64 PlacesOtherAgency = 2;

// GoogleTest returns null from current_test_info() when no test is running, so this may be called
// only while one is.
QString placesTestName()
{
    return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

} // namespace

class PlacesAndRatesClientsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The deletes carry no agency condition, so rows of both agencies go. Tests can therefore
        // use small fixed keys again and rely on row positions such as the third city.
        for (const char *table : {"CITY", "CITYSTATEZIP", "REGIONTAXRATE", "CONVRATE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    void TearDown() override { disconnectClient(); }

    /// A session of `agency`; the agency cache of whole lists is kept per test.
    void connect(qint64 agency = PlacesAgency) { connectClient(agency, u'/' + placesTestName()); }

    static void city(int key, const QString &code, const QString &name, const QString &province,
                     const QString &country, const QString &type, qint64 agency = PlacesAgency)
    {
        // The order of the arg() calls matters. arg(key) fills the lowest placeholder %1, the call
        // with five strings fills %2 to %6 in one pass, and arg(agency) then finds %7 as the
        // lowest one left.
        run(QStringLiteral("insert into CITY (CITYNO, CITY, CITYNAME, STATECOUNTRY, COUNTRYCODE, CODETYPE, "
                           "AGENCY_LINKNO) values (%1, '%2', '%3', '%4', '%5', '%6', %7)")
                .arg(key)
                .arg(code, name, province, country, type)
                .arg(agency));
    }

    // The rate is a whole number with two implied decimals: 1497 is shown as 14.97.
    static void taxRate(int key, const char *region, const char *country, const char *taxCode, qint64 rate,
                        qint64 agency = PlacesAgency)
    {
        run(QStringLiteral("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, "
                           "AGENCY_LINKNO) values (%1, '%2', '%3', '%4', %5, %6)")
                .arg(key)
                .arg(QLatin1String(region), QLatin1String(country), QLatin1String(taxCode))
                .arg(rate)
                .arg(agency));
    }

    // The value has four implied decimals, so 13456 stands for 1.3456. Dates are given as an
    // offset from today, -2 being two days ago and 5 being five days ahead, so that "in force"
    // means the same whenever the test runs. The target currency is fixed to CAD.
    static void convRate(int key, int daysFromToday, qint64 value, const char *from, qint64 agency = PlacesAgency)
    {
        run(QStringLiteral("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
                           "values (%1, '%2', %3, '%4', 'CAD', %5)")
                .arg(key)
                .arg(QDate::currentDate().addDays(daysFromToday).toString(Qt::ISODate))
                .arg(value)
                .arg(QLatin1String(from))
                .arg(agency));
    }

    // Needs connect() first, because the module is created from m_manager, and needs the CITY rows
    // to be in place before LoadCities reads them. The caller owns the module.
    std::unique_ptr<TdmCityClient> loadedCities()
    {
        auto cities = CreateClientDM<TdmCityClient>(m_manager.get());
        cities->PrepareQuery();
        cities->LoadCities();
        return cities;
    }
};

// Montreal has an air and a rail row, and Paris has a row with a blank code ahead of its real one,
// so both the code type and the row order decide the answers.
TEST_F(PlacesAndRatesClientsTest, CityLookupsIgnoreCaseTakeTheFirstRowWithAnAnswerAndNeverMoveTheCursor)
{
    city(1, "YUL", "Montreal", "Quebec", "CA", "A");
    city(2, "XLM", "Montreal", "Quebec", "CA", "R");
    city(3, "   ", "Paris", "", "FR", "A");
    city(4, "PAR", "Paris", "", "FR", "A");
    city(5, "ZWE", "Antwerp Central", "", "BE", "R");
    city(6, "LHR", "London Heathrow", "", "GB", "A", PlacesOtherAgency);
    connect();
    auto cities = loadedCities();
    DataSet &rows = cities->MainCDS();
    // Parks the cursor on a row in the middle. A lookup that searched by moving the cursor without
    // restoring it would fail the check at the end.
    rows.setRecNo(3);

    // The answers are computed while the array is being filled, so every lookup has run before the
    // loop compares the first one.
    struct Case
    {
        const char *name;
        QString answer;
        const char *expected;
    };
    // With no code type either Montreal row fits and the first gives YUL, while "r" skips it and
    // gives XLM. For Paris the row with three blanks is passed over and the next gives PAR. A
    // lookup that finds nothing returns an empty string.
    const Case cases[] = {
        {"a name in any case", cities->LookUpCityCodeByCityName(QStringLiteral("mONTREAL"), {}), "YUL"},
        {"a code type in lower case", cities->LookUpCityCodeByCityName(QStringLiteral("Montreal"), QStringLiteral("r")),
         "XLM"},
        {"the first row with a code that is not blank", cities->LookUpCityCodeByAirCityName(QStringLiteral("paris")),
         "PAR"},
        {"a rail-only name has no air code", cities->LookUpCityCodeByAirCityName(QStringLiteral("Antwerp Central")),
         ""},
        {"the rail code of a rail-only name", cities->LookUpCityCodeByRailCityName(QStringLiteral("Antwerp Central")),
         "ZWE"},
        {"a name by a code in lower case", cities->LookUpCityNameByAirCityCode(QStringLiteral("yul")), "Montreal"},
        {"an air code asked as rail", cities->LookUpCityNameByRailCityCode(QStringLiteral("YUL")), ""},
        {"another agency's city", cities->LookUpCityNameByCityCode(QStringLiteral("LHR"), {}), ""},
        {"an unknown name", cities->LookUpCityCodeByCityName(QStringLiteral("Atlantis"), {}), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer, QLatin1String(c.expected));
    }
    EXPECT_EQ(rows.recNo(), 3);
}

TEST_F(PlacesAndRatesClientsTest, CityListsAreDistinctAndSortedAndPopulateCityCopiesOnlyWhatDiffers)
{
    city(1, "YUL", "Montreal", "Quebec", "CA", "A");
    city(2, "XLM", "Montreal", "Quebec", "CA", "R");
    city(3, "AMS", "amsterdam", "", "NL", "A");
    connect();
    auto cities = loadedCities();
    // The two Montreal rows make one entry. Sorting ignores case: a comparison by character code
    // would put "Montreal" before "amsterdam".
    EXPECT_EQ(cities->CityNamesList().texts(), (QStringList{"amsterdam", "Montreal"}));
    EXPECT_EQ(cities->CityCodesList().texts(), (QStringList{"AMS", "XLM", "YUL"}));

    LookupList codes;
    // The number 7 is a marker. The texts equal the module's own code list, so PopulateCity has to
    // leave this list alone. Had it been refilled, the marker would be lost.
    for (const char *code : {"AMS", "XLM", "YUL"})
        codes.add(QLatin1String(code), 7);
    LookupList names;
    names.add(QStringLiteral("stale"));
    cities->PopulateCity(codes, names);
    EXPECT_EQ(codes.object(0), 7) << "the same lines are left as they are";
    EXPECT_EQ(names.texts(), (QStringList{"amsterdam", "Montreal"}));
}

// The test sets neither the code type nor the agency, so the stored "A:1" shows that InsertCity
// and the save supply them.
TEST_F(PlacesAndRatesClientsTest, AnInsertedCityIsAnAirCityFoundOncePostedAndSavedWithAGeneratorKey)
{
    connect();
    auto cities = loadedCities();
    const qint64 key = cities->InsertCity();
    // A new row carries a negative temporary key until it is saved. The query further down asks
    // for CITYNO > 0 and so finds the row only if saving replaced that key.
    EXPECT_LT(key, 0);
    DataSet &rows = cities->MainCDS();
    rows.fieldByName(QStringLiteral("City")).setAsString(QStringLiteral("YVR"));
    rows.fieldByName(QStringLiteral("CityName")).setAsString(QStringLiteral("Vancouver"));
    // Posting is enough for the lookup to find the city. It is asked before ApplyUpdates has
    // written anything.
    rows.post();
    EXPECT_EQ(cities->LookUpCityCodeByAirCityName(QStringLiteral("VANCOUVER")), QStringLiteral("YVR"));

    cities->ApplyUpdates();
    EXPECT_EQ(value("select CODETYPE || ':' || AGENCY_LINKNO from CITY where CITY = 'YVR' and CITYNO > 0").toString(),
              QStringLiteral("A:1"));
}

// Rows 101 and 102 share one code, so the first must win. Row 104 has a blank state and spells its
// city differently from row 103, which matters for the item lists.
TEST_F(PlacesAndRatesClientsTest, ZipInfoComesFromTheFirstRowOfThatExactCode)
{
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (101, 'H2X 1Y4', 'Montreal', 'QC', "
        "'Canada')");
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (102, 'H2X 1Y4', 'Laval', 'QC', "
        "'Canada')");
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (103, '10001', 'new york', 'NY', "
        "'USA')");
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (104, '10002', 'New York', ' ', "
        "'USA')");
    connect();
    auto zips = CreateClientDM<TdmCityStateZipClient>(m_manager.get());
    zips->PrepareQuery();
    zips->LoadCityStateZips();
    DataSet &rows = zips->GetMainQueryDataset();
    rows.setRecNo(2);

    struct Case
    {
        const char *zip;
        QStringList expected;
    };
    const Case cases[] = {
        {"H2X 1Y4", {"Montreal", "QC", "Canada"}},
        {"10001", {"new york", "NY", "USA"}},
        {"h2x 1y4", {"", "", ""}},
        {"99999", {"", "", ""}},
        {"   ", {"", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zip);
        // The outputs start as "x" so that an unknown or blank code must be seen to clear all
        // three, not merely leave them alone. The code is compared exactly: "h2x 1y4" does not
        // find "H2X 1Y4", unlike the city lookups, which ignore case.
        QString city = QStringLiteral("x");
        QString state = QStringLiteral("x");
        QString country = QStringLiteral("x");
        zips->GetZipInfo(city, state, country, QLatin1String(c.zip));
        EXPECT_EQ((QStringList{city, state, country}), c.expected);
    }
    EXPECT_EQ(rows.recNo(), 2);
    // Four rows give three cities, because "new york" and "New York" count as one and the first
    // spelling is kept. The blank state of row 104 is left out of the state list.
    EXPECT_EQ(zips->CityItemList().texts(), (QStringList{"Laval", "Montreal", "new york"}));
    EXPECT_EQ(zips->StateItemList().texts(), (QStringList{"NY", "QC"}));
    EXPECT_EQ(zips->ZipItemList().texts(), (QStringList{"10001", "10002", "H2X 1Y4"}));
    EXPECT_EQ(zips->CountryItemList().texts(), (QStringList{"Canada", "USA"}));

    const qint64 key = zips->InsertCityStateZip();
    EXPECT_LT(key, 0);
    rows.fieldByName(QStringLiteral("ZIP")).setAsString(QStringLiteral("M5V 2T6"));
    rows.fieldByName(QStringLiteral("CITY")).setAsString(QStringLiteral("Toronto"));
    rows.post();
    zips->ApplyUpdates(QStringLiteral("Postal Codes"));
    // Loading again makes Toronto come from a fresh load rather than from the row that was just
    // edited.
    zips->LoadCityStateZips();
    QString city, state, country;
    zips->GetZipInfo(city, state, country, QStringLiteral("M5V 2T6"));
    EXPECT_EQ(city, QStringLiteral("Toronto"));
}

// Each city spells its province differently. The rates 9999 and 8888 belong to rows that must not
// be picked, a second ON row and another agency's NB row, so a wrong choice shows up at once.
TEST_F(PlacesAndRatesClientsTest, TaxRatesOfACityComeFromItsProvinceWrittenAnyWay)
{
    taxRate(1, "QC", "CA", "HST", 1497);
    taxRate(2, "NS", "CA", "HST", 1400);
    taxRate(3, "ON", "CA", "HST", 1300);
    taxRate(4, "ON", "CA", "HST", 9999);
    taxRate(5, "NB", "CA", "HST", 8888, PlacesOtherAgency);
    city(1, "YUL", "Montreal", "Québec", "CA", "A");
    city(2, "YHZ", "Halifax", "N.S.", "CA", "A");
    city(3, "YYZ", "Toronto", "ON", "", "A");
    city(4, "YQM", "Moncton", "New Brunswick", "CA", "A");
    city(5, "XYZ", "Nowhere", "Atlantis", "CA", "A");
    city(6, "QUE", "Quebec Ville", "Quebec", "CA", "R");
    connect();
    auto cities = loadedCities();
    auto rates = CreateClientDM<TdmRegionTaxRateClient>(m_manager.get());
    // The callback captures the local pointer by reference. cities is declared before rates and so
    // is destroyed after it, which keeps the reference valid for as long as the rate module
    // exists.
    rates->SetCitySource([&cities] { return cities.get(); });
    rates->PrepareQuery();
    rates->LoadRegionTaxRates();

    struct Case
    {
        const char *name;
        qint64 rate;
        qint64 expected;
    };
    // Goes from city to province text to province code to rate. For "yhz" that is Halifax, "N.S.",
    // NS and 1400. The name serves when the code is empty.
    const auto ofCity = [&](const char *code, const char *name) {
        return rates->GetCityRegionTaxRate(QLatin1String(code), QLatin1String(name), QStringLiteral("CA"),
                                           QStringLiteral("HST"));
    };
    // Zero is the answer for every kind of miss: Moncton resolves to NB, whose single rate belongs
    // to agency 2, "Atlantis" resolves to no province, and ZZZ is no city.
    const Case cases[] = {
        {"region, country and tax code in lower case",
         rates->GetRegionTaxRate(QStringLiteral("qc"), QStringLiteral("ca"), QStringLiteral("hst")), 1497},
        {"the first of two rows", rates->GetRegionTaxRate(QStringLiteral("ON"), QStringLiteral("CA"),
                                                          QStringLiteral("HST")), 1300},
        {"another agency's rate", rates->GetRegionTaxRate(QStringLiteral("NB"), QStringLiteral("CA"),
                                                          QStringLiteral("HST")), 0},
        {"Quebec by its French name gives QC", ofCity("YUL", ""), 1497},
        {"N.S. gives NS", ofCity("yhz", ""), 1400},
        {"ON of a city with a blank country", ofCity("YYZ", ""), 1300},
        {"a province without a rate", ofCity("YQM", ""), 0},
        {"an unknown province", ofCity("XYZ", ""), 0},
        {"by name when there is no code", ofCity("", "quebec ville"), 1497},
        {"an unknown city", ofCity("ZZZ", ""), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rate, c.expected);
    }

    DataSet &rows = rates->MainCDS();
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("TaxCode")).isVisible());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("RegionCode")).displayLabel(), QStringLiteral("State"));
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Rate")).displayText(), QStringLiteral("14.97"));
}

TEST_F(PlacesAndRatesClientsTest, ProvincesAreKnownByCodeNameAndDottedFormInEitherLanguage)
{
    // A text that is no Canadian province, New York included, gives an empty code instead of a
    // guess.
    const std::pair<const char *, const char *> cases[] = {
        {"Quebec", "QC"},       {"QUÉBEC", "QC"},     {"Nova Scotia", "NS"}, {"Nouvelle-Écosse", "NS"},
        {"N.S.", "NS"},         {"ON", "ON"},         {"on", "ON"},          {"P.E.I.", "PE"},
        {"Newfoundland", "NL"}, {"N.W.T.", "NT"},     {"Yukon", "YT"},       {"Atlantis", ""},
        {"", ""},               {"New York", ""},
    };
    for (const auto &[province, code] : cases) {
        SCOPED_TRACE(province);
        // The names hold accented letters in UTF-8. Reading them as Latin-1 would split É into two
        // characters and the French forms would not match.
        EXPECT_EQ(CanadianProvinceCode(QString::fromUtf8(province)), QLatin1String(code));
    }
}

// USD has three rows: 30 days old, 2 days old and 5 days ahead. The one 2 days old is the newest
// already in force.
TEST_F(PlacesAndRatesClientsTest, ConversionRatesTakeTheNewestInForceOfTheAgencyAndShowFourDecimals)
{
    convRate(1, -30, 13000, "USD");
    convRate(2, -2, 13456, "USD");
    convRate(3, 5, 14000, "USD");
    convRate(4, -1, 15012, "EUR");
    convRate(5, -1, 99999, "GBP", PlacesOtherAgency);
    connect();
    auto rates = CreateClientDM<TdmConvRateClient>(m_manager.get());
    rates->PrepareQuery();
    rates->LoadConvRates();

    struct Case
    {
        const char *name;
        const char *other;
        qint64 expected;
    };
    // Currency codes are case-sensitive here, so "usd" misses and gives 0, as does GBP, whose row
    // belongs to agency 2.
    const Case cases[] = {
        {"the newest row not after today", "USD", 13456},
        {"codes compare exactly", "usd", 0},
        {"another agency's currency", "GBP", 0},
        {"one row", "EUR", 15012},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rates->GetConversionRate(QStringLiteral("CAD"), QLatin1String(c.other)), c.expected);
    }
    // Asked for ten days ahead, the row dated five days from now is in force and replaces 13456.
    EXPECT_EQ(rates->GetConversionRate(QStringLiteral("CAD"), QStringLiteral("USD"),
                                       QDate::currentDate().addDays(10)),
              14000);
    EXPECT_EQ(rates->CurrencyCodeList().texts(), (QStringList{"EUR", "USD"}));
    // The qualified name calls the inherited member itself. It is given the currencies in the
    // opposite order, and its result is compared as a floating-point number, still unscaled.
    EXPECT_EQ(rates->TDMLocalCurrencyConv::GetConversionRate(QStringLiteral("USD"), QStringLiteral("CAD")), 13456.0);

    DataSet &rows = rates->MainCDS();
    EXPECT_FALSE(rows.fieldByName(QStringLiteral("RatePeriod")).isVisible());
    EXPECT_EQ(rows.fieldByName(QStringLiteral("RateDate")).displayLabel(), QStringLiteral("Effective Date"));
    rows.setRecNo(2);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("RateValue")).displayText(), QStringLiteral("1.3456"));
}
