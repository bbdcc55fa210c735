/*
 * Seeds city rows for two agencies, loads them through the client city module and has
 * ReadTidewireXml read a booking that gives its cities mostly by code. The checks show which names
 * are filled in from the table, which are kept as sent and which stay empty.
 */
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/tidewirexml.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

/// City names a booking leaves out come from the agency's city table.
class TidewireXmlCitiesTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // TearDown leaves the rows in place, so these numbers are cleared first; otherwise a
        // second run would insert them again.
        run("delete from CITY where CITYNO in (9101, 9102, 9103)");
        run("insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, AGENCY_LINKNO) values (9101, 'MIA', 'Miami', 'A', 1)");
        run("insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, AGENCY_LINKNO) values (9102, 'XBO', 'Boston South', 'R', 1)");
        // Shares the code XBO with row 9102 but belongs to agency 2, so a lookup that ignored the
        // agency could answer "Elsewhere".
        run("insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, AGENCY_LINKNO) values (9103, 'XBO', 'Elsewhere', 'A', 2)");
        connectClient(1);
    }
    void TearDown() override { disconnectClient(); }
};

TEST_F(TidewireXmlCitiesTest, CitiesGivenByCodeOnlyAreNamedFromTheAgencysTable)
{
    auto cities = CreateClientDM<TdmCityClient>(m_manager.get());
    cities->PrepareQuery();
    cities->LoadCities();
    QString xml = QStringLiteral(
        "<RESCARD><RESERVATIONLIST><RESERVATION><RESTYPE>0</RESTYPE><SERVICEPROVIDERLIST><SERVICEPROVIDER>"
        "<PROVIDERTYPE>0</PROVIDERTYPE><DEPARTCITYCODE>MIA</DEPARTCITYCODE><ARRIVECITYCODE>XBO</ARRIVECITYCODE>"
        "<ITINERARYLIST><ITINERARY><DEPARTCITYCODE>XBO</DEPARTCITYCODE><ARRIVECITYCODE>MIA</ARRIVECITYCODE>"
        "<ARRIVECITYNAME>As Sent</ARRIVECITYNAME></ITINERARY><ITINERARY><DEPARTCITYCODE>ZZZ</DEPARTCITYCODE></ITINERARY>"
        "</ITINERARYLIST></SERVICEPROVIDER></SERVICEPROVIDERLIST></RESERVATION></RESERVATIONLIST></RESCARD>");
    TPnrRescard rescard;
    const TNewRescardDefaults defaults;
    ASSERT_TRUE(TidewireFuncs::ReadTidewireXml(rescard, xml, false, false, 5, 1, cities.get(), defaults));
    const TPnrProvider &provider = rescard.Reservations.at(0).Providers.at(0);
    EXPECT_EQ(provider.DepCityName, QStringLiteral("Miami"));
    EXPECT_EQ(provider.ArrCityName, QStringLiteral("Boston South")) << "any code type, this agency's rows only";
    ASSERT_EQ(provider.Segments.count(), 2);
    EXPECT_EQ(provider.Segments.at(0).StartCityName, QStringLiteral("Boston South"));
    // The code MIA would give "Miami", but this segment carries its own name, and the table does
    // not overwrite it.
    EXPECT_EQ(provider.Segments.at(0).EndCityName, QStringLiteral("As Sent"));
    // ZZZ is not among the seeded codes; the name stays empty rather than repeating the code.
    EXPECT_EQ(provider.Segments.at(1).StartCityName, QString());
}
