/*
 * Feeds hand-written supplier answers to six readers and compares the TPnrRescard they fill with
 * fixed values. The builders in the first anonymous namespace make the answer texts, and the same
 * texts serve as input for the field tests, seeds for the mutation test and sources for the golden
 * comparison. The fixture installs KnownVendors as the program's vendor resolver: a test puts the
 * codes to be found into its numbers and reads from its searches what a reader asked. Both start
 * empty, as gtest makes a new fixture object for each test. Reservation and provider amounts are
 * expected in hundredths, so 45000 means 450.00.
 */
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/packagexml.h"
#include "features/suppliers/client/supplierrowxml.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewirexml.h"

#include "features/rescards/model/pnr/pnrrescardxml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace TidewireFuncs;

/// What a vendor search was asked.
struct VendorSearch
{
    // FindPNRVendor fills this struct by position in a braced list, so the fields must keep this
    // order: code, name, provider number, reservation type.
    QString VendorID;
    QString VendorName;
    qint64 TidewireNo = 0;
    int ResType = 0;
};

/// Finds every vendor whose code it knows, records every search and cancels the others.
class KnownVendors : public TidewireVendorResolver
{
public:
    // Records the request before the lookup, so a search that fails is listed too, with the name
    // as it was asked. A known code gets its number and a new name: with CSA set to 44, the answer
    // is vendor 44 called "CSA Vendor". An unknown code returns false and leaves info as it came.
    bool FindPNRVendor(TVendorInfo &info) override
    {
        searches.append({info.VendorID, info.VendorName, info.TidewireNo, info.ResType});
        if (!numbers.contains(info.VendorID))
            return false;
        info.VendorNo = numbers.value(info.VendorID);
        info.VendorName = info.VendorID + QStringLiteral(" Vendor");
        return true;
    }
    // Codes to be found, with the number to answer. The lookup is case-sensitive, so an entry WDW
    // does not match a request for wdw.
    QHash<QString, qint64> numbers;
    // Requests in the order they arrived, so at(0) is the first one of the test whether or not it
    // found a vendor.
    QList<VendorSearch> searches;
};

namespace {



// Looks into the first reservation and does not check the index itself. Callers assert the number
// of reservations and providers before they use it.
const TPnrProvider &providerAt(const TPnrRescard &rescard, qsizetype index)
{
    return rescard.Reservations.at(0).Providers.at(index);
}

// One package with a hotel of two stays, two providers of types 8 and 9, and a flight provider
// with three segments. The flight stands last on purpose of the order check: the reader has to
// move it to the front. The three segments carry the connection marks X, O and none, and dates are
// written day first, as in 010526 for 1 May 2026.
QString vaxAnswer()
{
    return QStringLiteral(
        "<ANSWER><RESCARDRESERVATION><TRAVELCATEGORY_LINKNO>7</TRAVELCATEGORY_LINKNO><RESDATE>010326</RESDATE>"
        "<CONFIRMATIONNUMBER>VX1</CONFIRMATIONNUMBER><SOURCEOFBOOKING>VAX</SOURCEOFBOOKING>"
        "<INVOICEREMARKS>Package</INVOICEREMARKS><TOTALBASE>1000.00</TOTALBASE><TOTALCOMMISSION>100.00</TOTALCOMMISSION>"
        "<STARTDATE>010526</STARTDATE><ENDDATE>080526</ENDDATE><PASSENGERS>SMITH/JOHN;SMITH/MARY</PASSENGERS>"
        "<NOOFPAX>2</NOOFPAX><STATUS>Confirmed</STATUS><CHARGEDAS>2</CHARGEDAS>"
        "<RESCARDPROVIDER><PROVIDERTYPE>1</PROVIDERTYPE><SERVICEPROVIDERNAME>Sea Hotel</SERVICEPROVIDERNAME>"
        "<ADPRICE>300.00</ADPRICE><CHPRICE>100.00</CHPRICE><JRPRICE>50.00</JRPRICE><ADTAX>30.00</ADTAX>"
        "<ADCOMMISSION>40.00</ADCOMMISSION><CHCOMMISSION>5.00</CHCOMMISSION>"
        "<RESCARDSEGMENT><STARTDATETIME>010526 15:00</STARTDATETIME><ENDDATETIME>040526 11:00</ENDDATETIME></RESCARDSEGMENT>"
        "<RESCARDSEGMENT><STARTDATETIME>040526 15:00</STARTDATETIME><ENDDATETIME>080526 11:00</ENDDATETIME></RESCARDSEGMENT>"
        "</RESCARDPROVIDER>"
        "<RESCARDPROVIDER><PROVIDERTYPE>8</PROVIDERTYPE></RESCARDPROVIDER>"
        "<RESCARDPROVIDER><PROVIDERTYPE>9</PROVIDERTYPE></RESCARDPROVIDER>"
        "<RESCARDPROVIDER><PROVIDERTYPE>0</PROVIDERTYPE><SERVICEPROVIDERCODE>AA</SERVICEPROVIDERCODE>"
        "<RESCARDSEGMENT><STARTDATETIME>010526 09:05</STARTDATETIME><STARTCITYCODE>MIA</STARTCITYCODE>"
        "<ENDCITYCODE>JFK</ENDCITYCODE><AIRFLIGHTNUMBER>100</AIRFLIGHTNUMBER><AIRISCONNECTION>X</AIRISCONNECTION></RESCARDSEGMENT>"
        "<RESCARDSEGMENT><AIRISCONNECTION>O</AIRISCONNECTION></RESCARDSEGMENT>"
        "<RESCARDSEGMENT></RESCARDSEGMENT></RESCARDPROVIDER>"
        "</RESCARDRESERVATION></ANSWER>");
}

// Puts the argument inside COVERAGES as it is, without escaping, so callers pass elements and not
// plain text. A null string leaves COVERAGES empty.
QString csaRow(const QString &coverages)
{
    return QStringLiteral("<X><RESCARDRESERVATION><TRAVELCATEGORY_LINKNO>4</TRAVELCATEGORY_LINKNO>"
                              "<STARTDATE>010526</STARTDATE><ENDDATE>080526</ENDDATE><TOTALBASE>89.00</TOTALBASE>"
                              "<COVERAGES>%1</COVERAGES></RESCARDRESERVATION></X>")
        .arg(coverages);
}

// The card sits in an HTML page with br tags that are not closed, so the page cannot be parsed as
// XML as it stands. Two date shapes are mixed: month/day/year with slashes, with or without a
// leading zero, and six digits in DEPOSITDUEDATE. The argument becomes the text of RESDATE.
QString tgiPage(const QString &resDate)
{
    return QStringLiteral("<html><body>\r\n<RESCARD>\r\n<RESCARDRESERVATION><TRAVELCATEGORY_LINKNO>4</TRAVELCATEGORY_LINKNO>"
                              "<br>\r\n<RESDATE>%1</RESDATE><STARTDATE>3/15/2026</STARTDATE><ENDDATE>03/22/2026</ENDDATE>\r\n"
                              "<CONFIRMATIONNUMBER>TG-7</CONFIRMATIONNUMBER><DEPOSITDUEDATE>010326</DEPOSITDUEDATE>"
                              "<COVERAGES>Medical 50,000;Baggage 500</COVERAGES><BR>\r\n</RESCARDRESERVATION>\r\n</RESCARD>\r\n"
                              "</body></html>")
        .arg(resDate);
}

// Amounts use a comma between thousands and a point before the decimals, as in 1,234.50. The
// argument is the text of RESDATE, which a test can give with or without a time.
QString ezforexAnswer(const QString &resDate)
{
    return QStringLiteral(
                   "<EZF><RESCARDRESERVATION><RESDATE>%1</RESDATE><TRANSACTIONNUMBER>T-88</TRANSACTIONNUMBER>"
                   "<TOTALAMOUNT>1,234.50</TOTALAMOUNT><COMMISSION>12.00</COMMISSION><CLIENTNAME>DOE/JANE</CLIENTNAME>"
                   "<SHIPPING>15.00</SHIPPING><SECURITYCHECK>2.50</SECURITYCHECK>"
                   "<RESCARDAMOUNT><COUNTRY>Europe</COUNTRY><CURRENCYTYPE>EUR</CURRENCYTYPE><FOREIGNUNITS>1,500.00</FOREIGNUNITS>"
                   "<EXCHANGERATE>1.0850</EXCHANGERATE><MEMO>cash</MEMO></RESCARDAMOUNT>"
                   "</RESCARDRESERVATION></EZF>")
        .arg(resDate);
}

// The booking is escaped text inside the html element, so its tags appear only after the entities
// are turned back into characters. The outbound flight has two FLIGHTNO elements, one before
// AIRLINECODE with the text "ignored" and one after it with 100. The times 12:15 AM and 12:15 PM
// cover both meanings of the hour 12.
QString qixoPage()
{
    return QStringLiteral(
        "<html>&lt;QIXO&gt;&lt;MAININFO&gt;&lt;ID&gt;QX1&lt;/ID&gt;&lt;CONFIRMATION&gt;C77&lt;/CONFIRMATION&gt;"
        "&lt;MERCHANT&gt;Air Shop&lt;/MERCHANT&gt;&lt;ACTUALMERCHANTPRICE&gt;450.00&lt;/ACTUALMERCHANTPRICE&gt;"
        "&lt;AGENCYCOMMISSION&gt;10&lt;/AGENCYCOMMISSION&gt;&lt;TOTALPRICE&gt;475.50&lt;/TOTALPRICE&gt;&lt;/MAININFO&gt;"
        "&lt;PASSENGER&gt;&lt;LASTNAME&gt;Smith&lt;/LASTNAME&gt;&lt;FIRSTNAME&gt;John&lt;/FIRSTNAME&gt;&lt;/PASSENGER&gt;"
        "&lt;PASSENGER&gt;&lt;LASTNAME&gt;Smith&lt;/LASTNAME&gt;&lt;FIRSTNAME&gt;Mary&lt;/FIRSTNAME&gt;&lt;/PASSENGER&gt;"
        "&lt;OUTBOUND&gt;&lt;FLIGHTNO&gt;ignored&lt;/FLIGHTNO&gt;&lt;AIRLINECODE&gt;AA&lt;/AIRLINECODE&gt;"
        "&lt;AIRLINENAME&gt;American&lt;/AIRLINENAME&gt;&lt;FLIGHTNO&gt;100&lt;/FLIGHTNO&gt;&lt;CLASS&gt;Y&lt;/CLASS&gt;"
        "&lt;DEPARTUREAIRPORTCODE&gt;MIA&lt;/DEPARTUREAIRPORTCODE&gt;&lt;DEPARTURETIME&gt;12:15 AM&lt;/DEPARTURETIME&gt;"
        "&lt;DEPARTUREDATE&gt;03/04/09&lt;/DEPARTUREDATE&gt;&lt;ARRIVALAIRPORTCODE&gt;JFK&lt;/ARRIVALAIRPORTCODE&gt;"
        "&lt;ARRIVALTIME&gt;07:05 PM&lt;/ARRIVALTIME&gt;&lt;ARRIVALDATE&gt;03/04/09&lt;/ARRIVALDATE&gt;&lt;/OUTBOUND&gt;"
        "&lt;INBOUND&gt;&lt;AIRLINECODE&gt;AA&lt;/AIRLINECODE&gt;&lt;DEPARTURETIME&gt;12:15 PM&lt;/DEPARTURETIME&gt;"
        "&lt;DEPARTUREDATE&gt;03/09/09&lt;/DEPARTUREDATE&gt;&lt;ARRIVALDATE&gt;03/10/09&lt;/ARRIVALDATE&gt;&lt;/INBOUND&gt;"
        "&lt;/QIXO&gt;</html>");
}

// The first itinerary item holds a flight and a hotel, the second a hotel alone. The costing items
// cover a normal line, a quantity that is no number and two negative prices, and the travelers
// have the ages 0, 1, 12, 13 and none.
QString otaAnswer()
{
    return QStringLiteral(
        "<OTA_PkgBookRS><PackageReservation>"
        "<UniqueID ID=\"PK-1\" ID_Context=\"Parks\"><CompanyName CompanyShortName=\"wdw\">World Parks</CompanyName></UniqueID>"
        "<Package><DateRange Start=\"2026-05-01\" End=\"2026-05-08\"/>"
        "<Cautions><Caution>Bring tickets</Caution><Caution>No refunds</Caution></Cautions>"
        "<ItineraryItems><ItineraryItem><Travel><AirSegment DepartureDateTime=\"2026-05-01T00:05:00\" "
        "ArrivalDateTime=\"2026-05-01T03:30:00\" StopQuantity=\"1\"><OperatingAirline Code=\"DL\" FlightNumber=\"12\">Delta"
        "</OperatingAirline><DepartureAirport LocationCode=\"JFK\">New York</DepartureAirport>"
        "<ArrivalAirport LocationCode=\"MCO\">Orlando</ArrivalAirport><Equipment>757</Equipment></AirSegment></Travel>"
        "<Accommodation><Identity HotelCode=\"H9\">Skipped Inn</Identity></Accommodation></ItineraryItem>"
        "<ItineraryItem><Accommodation><DateRange Start=\"2026-05-01\" End=\"2026-05-08\"/>"
        "<Identity HotelCode=\"H1\">Park Resort</Identity><RoomProfiles><RoomProfile Description=\"Two queens\"/>"
        "</RoomProfiles></Accommodation></ItineraryItem></ItineraryItems></Package>"
        "<InvoiceDetail BalanceDueDate=\"2026-04-01\"><CostingItems>"
        "<CostingItem Quantity=\"2\" Description=\"Ticket\"><UnitPrice Amount=\"99.50\"/></CostingItem>"
        "<CostingItem Quantity=\"x\" Description=\"Discount\"><UnitPrice Amount=\"-25.00\"/></CostingItem>"
        "<CostingItem Quantity=\"1\" Description=\"Rounding\"><UnitPrice Amount=\"-0.50\"/></CostingItem>"
        "</CostingItems><GrossAmount Amount=\"1234.565\"/></InvoiceDetail>"
        "<PassengerListItems>"
        "<PassengerListItem Age=\"0\"><Name><Surname>SMITH</Surname><GivenName>ANN</GivenName></Name></PassengerListItem>"
        "<PassengerListItem Age=\"1\"><Name><Surname>SMITH</Surname><GivenName>BO</GivenName></Name></PassengerListItem>"
        "<PassengerListItem Age=\"12\"><Name><Surname>SMITH</Surname><GivenName>CY</GivenName></Name></PassengerListItem>"
        "<PassengerListItem Age=\"13\"><Name><Surname>SMITH</Surname><GivenName>DI</GivenName></Name></PassengerListItem>"
        "<PassengerListItem><Name><Surname>SMITH</Surname><GivenName>ED</GivenName></Name></PassengerListItem>"
        "</PassengerListItems></PackageReservation></OTA_PkgBookRS>");
}

} // namespace

// Replaces two things shared by the whole process while a test runs, the HOME variable and the
// vendor resolver, and puts the former values back afterwards so that later tests do not see them.
class SupplierConvertersTest : public ::testing::Test
{
protected:
    // A home of its own: the copies of the answers read stay out of the developer's documents folder.
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no reader runs without the
        // temporary folder.
        ASSERT_TRUE(m_home.isValid());
        // Read before the next line overwrites the variable, as TearDown restores HOME from this
        // copy.
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        // SetInstance hands back the resolver installed until now, which TearDown needs. The
        // fixture stays the owner of m_vendors.
        m_kept = TidewireVendorResolver::SetInstance(&m_vendors);
    }
    void TearDown() override
    {
        // m_vendors is destroyed with the fixture soon after this, so the program must stop
        // pointing at it first.
        TidewireVendorResolver::SetInstance(m_kept);
        qputenv("HOME", m_oldHome);
    }

    // The folder is deleted when the fixture object is destroyed, which comes after TearDown has
    // set HOME back.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    KnownVendors m_vendors;
    TidewireVendorResolver *m_kept = nullptr;
};

// The two arguments after the text are the switch for vendor matching and the provider number,
// which comes back as TidewireProv. With matching off the resolver must not be asked at all, which
// the last check confirms.
TEST_F(SupplierConvertersTest, VaxProvidersAreReadByTypeWithOneProviderPerSegment)
{
    TPnrRescard rescard;
    EXPECT_TRUE(ReadVAXXml(rescard, vaxAnswer(), false, 6));
    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ResType, 7);
    EXPECT_EQ(r.TidewireProv, 6);
    // Six digits are day, month, year: 010326 is 1 March 2026, not 3 January.
    EXPECT_EQ(r.ResDate, QDate(2026, 3, 1));
    EXPECT_EQ(r.AgentRemarks, QStringLiteral("Package"));
    // TOTALBASE 1000.00 plus TOTALCOMMISSION 100.00 gives 1100.00, held as 110000. The commission
    // is also kept apart in TotalCommission.
    EXPECT_EQ(r.TotalBase, 110000) << "the base includes the commission";
    EXPECT_EQ(r.TotalCommission, 10000);
    EXPECT_EQ(r.Duration, 7) << "days between the dates, the last not counted";
    EXPECT_EQ(r.BookingStatus, QStringLiteral("Confirmed"));
    EXPECT_EQ(r.ChargedAs, QStringLiteral("2"));
    EXPECT_EQ(rescard.Passengers.count(), 2);

    // Air first whatever the document's order, then the hotel: one provider per segment, types 8 and 9 left out.
    ASSERT_EQ(r.Providers.count(), 5);
    // X gives Y and O gives an empty string. A segment without AIRISCONNECTION gives Y as well,
    // which the third flight and both hotel stays show.
    const struct
    {
        int type;
        QString connection;
    } expected[] = {{0, QStringLiteral("Y")}, {0, QString()}, {0, QStringLiteral("Y")}, {1, QStringLiteral("Y")},
                    {1, QStringLiteral("Y")}};
    for (qsizetype i = 0; i < r.Providers.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(providerAt(rescard, i).ProviderType, expected[i].type);
        EXPECT_EQ(providerAt(rescard, i).ConnectFlight, expected[i].connection);
        EXPECT_EQ(providerAt(rescard, i).Segments.count(), 1);
    }
    const TPnrProvider &air = providerAt(rescard, 0);
    EXPECT_EQ(air.StartDate, QDate(2026, 5, 1));
    EXPECT_EQ(air.StartTime, QTime(9, 5));
    EXPECT_EQ(air.DepCityCode, QStringLiteral("MIA"));
    EXPECT_EQ(air.ArrCityCode, QStringLiteral("JFK"));
    EXPECT_EQ(air.FlightNo, QStringLiteral("100"));
    EXPECT_EQ(air.ServiceProviderCode, QStringLiteral("AA"));
    // The AD, CH and JR prices are added, 300.00 + 100.00 + 50.00 = 450.00, and so are the
    // commissions, 40.00 + 5.00 = 45.00. Unlike the reservation's base, the hotel's base does not
    // have the commission added.
    for (qsizetype i : {3, 4}) {
        const TPnrProvider &hotel = providerAt(rescard, i);
        EXPECT_EQ(hotel.Base, 45000) << "each stay holds the hotel's whole price";
        EXPECT_EQ(hotel.Tax, 3000);
        EXPECT_EQ(hotel.Commission, 4500);
        EXPECT_EQ(hotel.ServiceProviderName, QStringLiteral("Sea Hotel"));
    }
    // The first stay ends on the day the second begins, 4 May, so these dates prove that each
    // provider took its own segment.
    EXPECT_EQ(providerAt(rescard, 3).EndDate, QDate(2026, 5, 4));
    EXPECT_EQ(providerAt(rescard, 4).StartDate, QDate(2026, 5, 4));
    EXPECT_EQ(providerAt(rescard, 4).EndTime, QTime(11, 0));
    EXPECT_TRUE(m_vendors.searches.isEmpty()) << "no vendor search without MatchVendor";
}

// Holds four readers to the same two rules: a text that is not well-formed is refused and changes
// nothing, while a well-formed one without rows is accepted. The lambdas give the readers one
// signature, as VAX and CSA take a provider number and the other two do not.
TEST_F(SupplierConvertersTest, EveryRowReaderRefusesTextWithoutARootAndKeepsOneReservationWithoutRows)
{
    using Reader = std::function<bool(TPnrRescard &, const QString &)>;
    const struct
    {
        const char *name;
        Reader read;
    } readers[] = {
        {"VAX", [](TPnrRescard &r, const QString &x) { return ReadVAXXml(r, x, true, 6); }},
        {"CSA", [](TPnrRescard &r, const QString &x) { return ReadCSAXml(r, x, true, 4); }},
        {"TGI", [](TPnrRescard &r, const QString &x) { return ReadTGIPage(r, x, true); }},
        {"eZforex", [](TPnrRescard &r, const QString &x) { return ReadEzforexXml(r, x, true); }},
    };
    for (const auto &reader : readers) {
        SCOPED_TRACE(reader.name);
        // A null string, text without tags, and elements that are never closed.
        for (const QString &text : {QString(), QStringLiteral("no markup at all"), QStringLiteral("<RESCARD><open>")}) {
            TPnrRescard rescard;
            EXPECT_FALSE(reader.read(rescard, text));
            // Equality with a fresh object means that a refused text leaves the card untouched,
            // not half filled.
            EXPECT_EQ(rescard, TPnrRescard());
        }
        TPnrRescard empty;
        // Matching is switched on and no vendor is known, yet the result is true: an answer
        // without rows does not count as a cancelled search.
        EXPECT_TRUE(reader.read(empty, QStringLiteral("<RESCARD><OTHER/></RESCARD>")));
        ASSERT_EQ(empty.Reservations.count(), 1);
        EXPECT_TRUE(empty.Reservations.at(0).Providers.isEmpty());
    }
}

// Follows one insurance row through four cases: vendor found, another pair of coverage amounts,
// vendor not found, and a coverage the reader stops at.
TEST_F(SupplierConvertersTest, CsaCoverageLinesAndTheVendorFoundNameTheProvider)
{
    m_vendors.numbers.insert(QStringLiteral("CSA"), 44);
    TPnrRescard rescard;
    // The lines come in the reader's own order and not in that of the elements: TDELIND stands
    // first here, yet the cancellation line leads the remarks. TDELPOL2 and EMTPOL add no line.
    ASSERT_TRUE(ReadCSAXml(rescard,
                           csaRow(QStringLiteral("<TDELIND>500</TDELIND><TCNCPOL>1500</TCNCPOL><BAGLPOL>2000</BAGLPOL>"
                                              "<BAGLIND>1000</BAGLIND><TDELPOL2>9</TDELPOL2><EMTPOL>25000</EMTPOL>")),
                           true, 4));
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.VendorNo, 44);
    EXPECT_EQ(r.ChargedAs, QStringLiteral("0"));
    ASSERT_EQ(r.Providers.count(), 1);
    const TPnrProvider &p = r.Providers.at(0);
    EXPECT_EQ(p.ProviderType, 4);
    EXPECT_EQ(p.Base, 8900);
    EXPECT_EQ(p.StartDate, QDate(2026, 5, 1));
    EXPECT_EQ(p.ServiceProviderName, QStringLiteral("CSA Vendor"));
    EXPECT_EQ(p.ServiceProviderCode, QStringLiteral("CSA"));
    // TCNCPOL alone prints a bare amount and TDELIND alone adds "Per Person". BAGLIND with BAGLPOL
    // prints both, 1,000.00 per person within a maximum of 2,000.00. The space before the line
    // break in the second line is part of the expected text.
    EXPECT_EQ(p.InvoiceRemarks, QStringLiteral("Trip Cancellation: $ 1,500.00\r\n"
                                               "Travel Delay: $ 500.00 Per Person \r\n"
                                               "Baggage Loss: $ 1,000.00 Per Person ($ 2,000.00 Policy Maximum)\r\n"));
    // The provider number given to the reader and the type of the reservation both have to reach
    // the resolver.
    EXPECT_EQ(m_vendors.searches.at(0).TidewireNo, 4);
    EXPECT_EQ(m_vendors.searches.at(0).ResType, 4);

    TPnrRescard capped;
    // The maximum in this line is printed as $750.00, without the space that the baggage line has
    // in $ 2,000.00, and the comparison is exact to the character.
    ReadCSAXml(capped, csaRow(QStringLiteral("<TDELPOL>750</TDELPOL><TDELIND>150</TDELIND>")), false, 4);
    EXPECT_EQ(capped.Reservations.at(0).Providers.at(0).InvoiceRemarks,
              QStringLiteral("Travel Delay: $ 150.00 Per Person ($750.00 Policy Maximum)\r\n"));

    TPnrRescard cancelled;
    // With no code known the search fails and the reader returns false, but the reservation and
    // its provider have been built all the same and only lack the vendor's name.
    m_vendors.numbers.clear();
    EXPECT_FALSE(ReadCSAXml(cancelled, csaRow(QString()), true, 4));
    EXPECT_TRUE(cancelled.Reservations.at(0).Providers.at(0).ServiceProviderName.isEmpty());

    TPnrRescard stopped;
    // This failure arrives as an exception and not as false, so a caller of the reader has to be
    // ready for both.
    EXPECT_THROW(ReadCSAXml(stopped, csaRow(QStringLiteral("<MEDIIND>12.50</MEDIIND>")), false, 4), TidewireXmlError);
}

// Slashed dates are read month first, so 3/15/2026 is 15 March, while six digits stay day first:
// 010326 in DEPOSITDUEDATE is 1 March. The value 000000 means no date and is not an error.
TEST_F(SupplierConvertersTest, TgiReadsTheResCardOfItsPageWithMonthFirstDates)
{
    TPnrRescard rescard;
    EXPECT_TRUE(ReadTGIPage(rescard, tgiPage(QStringLiteral("000000")), false));
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ResDate, QDate());
    EXPECT_EQ(r.StartDate, QDate(2026, 3, 15));
    EXPECT_EQ(r.EndDate, QDate(2026, 3, 22));
    EXPECT_EQ(r.DepositDueDate, QDate(2026, 3, 1));
    // The caller passes no provider number to this reader. It sets 11 itself, here and in the
    // vendor search checked below.
    EXPECT_EQ(r.TidewireProv, 11);
    EXPECT_EQ(r.ConfirmationNumber, QStringLiteral("TG-7"));
    // The semicolon between coverages becomes a line break, with none after the last one, and the
    // comma inside 50,000 stays.
    EXPECT_EQ(r.Providers.at(0).InvoiceRemarks, QStringLiteral("Medical 50,000\r\nBaggage 500"));

    TPnrRescard dated;
    ReadTGIPage(dated, tgiPage(QStringLiteral("2/28/2026")), true);
    EXPECT_EQ(dated.Reservations.at(0).ResDate, QDate(2026, 2, 28));
    EXPECT_EQ(m_vendors.searches.at(0).VendorID, QStringLiteral("TGI"));
    EXPECT_EQ(m_vendors.searches.at(0).TidewireNo, 11);

    // Dashes, points and a letter in place of the day are not read as dates. The reader throws for
    // them, where 000000 gave an empty date.
    for (const char *shape : {"2026-02-28", "28.02.2026", "2/x/2026"}) {
        TPnrRescard stopped;
        EXPECT_THROW(ReadTGIPage(stopped, tgiPage(QLatin1String(shape)), false), TidewireXmlError) << shape;
    }
}

// Reads an order of foreign currency whose amounts end up as items, while the single provider
// keeps a base of 0.
TEST_F(SupplierConvertersTest, EzforexCurrenciesBecomeItemsOfAMiscellaneousReservation)
{
    // A default-constructed QLocale is the current default, so it must be taken before setDefault
    // replaces it. In German the comma and the point change places, so a reader that followed the
    // default locale would misread 1,234.50.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TPnrRescard rescard;
    EXPECT_TRUE(ReadEzforexXml(rescard, ezforexAnswer(QStringLiteral("3/15/2026 10:30:00 AM")), false));
    QLocale::setDefault(kept);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ResType, 5);
    EXPECT_EQ(r.TidewireProv, 12);
    EXPECT_EQ(r.ResDate, QDate(2026, 3, 15));
    EXPECT_EQ(r.ConfirmationNumber, QStringLiteral("T-88"));
    EXPECT_EQ(r.SourceOfBooking, QStringLiteral("eZforex"));
    EXPECT_EQ(r.TotalBase, 123450);
    EXPECT_EQ(r.TotalCommission, 1200);
    EXPECT_EQ(rescard.Passengers.count(), 1);
    ASSERT_EQ(r.Providers.count(), 1);
    EXPECT_EQ(r.Providers.at(0).ProviderType, 5);
    EXPECT_EQ(r.Providers.at(0).Base, 0);
    // The one RESCARDAMOUNT gives the first item. Shipping, the commission and the security check
    // follow as items of their own, which makes four.
    ASSERT_EQ(r.ItemizeAmounts.count(), 4);
    const TPnrItemizeAmt &euros = r.ItemizeAmounts.at(0);
    EXPECT_EQ(euros.Description, QStringLiteral("Europe EUR"));
    EXPECT_EQ(euros.Quantity, 150000) << "1,500 units";
    // EXCHANGERATE becomes the base of the item. It is compared as a Currency value here, because
    // 1.085 is not a whole number of hundredths.
    EXPECT_EQ(euros.Base, Currency::fromString(QStringLiteral("1.085")));
    EXPECT_EQ(euros.Remarks, QStringLiteral("cash"));
    EXPECT_EQ(r.ItemizeAmounts.at(1).Description, QStringLiteral("Shipping"));
    EXPECT_EQ(r.ItemizeAmounts.at(1).Base, Currency::fromUnits(15));
    EXPECT_EQ(r.ItemizeAmounts.at(2).Commission, Currency::fromUnits(12));
    EXPECT_EQ(r.ItemizeAmounts.at(3).Base, Currency::fromString(QStringLiteral("2.5")));
    for (const TPnrItemizeAmt &item : r.ItemizeAmounts)
        EXPECT_TRUE(item.Plus);

    TPnrRescard undated;
    ReadEzforexXml(undated, ezforexAnswer(QStringLiteral("3/15/2026")), false);
    EXPECT_EQ(undated.Reservations.at(0).ResDate, QDate()) << "a date without a time is no date";
}

// One page gives two reservations: the flights at the merchant's price, and a service fee for what
// the customer pays above it.
TEST_F(SupplierConvertersTest, QixoGivesTheAirBookingAndAServiceFeeOfTheMarkup)
{
    // Only the fee's vendor is known, so the search for AA fails. The reader still returns true,
    // which shows that a failed airline search does not make it report failure.
    m_vendors.numbers.insert(QStringLiteral("QIXO"), 13013);
    TPnrRescard rescard;
    EXPECT_TRUE(ReadQIXOXml(rescard, qixoPage()));
    ASSERT_EQ(rescard.Reservations.count(), 2);
    const TPnrReservation &air = rescard.Reservations.at(0);
    EXPECT_EQ(air.ResType, 0);
    EXPECT_EQ(air.TidewireProv, 13);
    EXPECT_EQ(air.RecordLocator, QStringLiteral("QX1"));
    EXPECT_EQ(air.SourceOfBooking, QStringLiteral("Air Shop"));
    EXPECT_EQ(air.TotalBase, 45000);
    EXPECT_EQ(air.NoOfPax, 2);
    EXPECT_EQ(air.VendorNo, 0) << "the airline's search was cancelled";
    // Dates are month first with a two-digit year, so 03/04/09 is 4 March 2009. The reservation
    // runs from the outbound departure to the inbound arrival on 10 March.
    EXPECT_EQ(air.StartDate, QDate(2009, 3, 4));
    EXPECT_EQ(air.EndDate, QDate(2009, 3, 10));
    ASSERT_EQ(air.Providers.count(), 2);
    const TPnrProvider &out = air.Providers.at(0);
    EXPECT_EQ(out.ServiceProviderCode, QStringLiteral("AA"));
    EXPECT_EQ(out.ServiceProviderName, QStringLiteral("American"));
    // The number comes from the FLIGHTNO that follows AIRLINECODE, and the earlier one is passed
    // over.
    EXPECT_EQ(out.FlightNo, QStringLiteral("100"));
    EXPECT_EQ(out.StartDate, QDate(2009, 3, 4));
    // 12:15 AM is a quarter past midnight, 0:15, and 07:05 PM becomes 19:05.
    EXPECT_EQ(out.StartTime, QTime(0, 15));
    EXPECT_EQ(out.EndTime, QTime(19, 5));
    EXPECT_EQ(out.Segments.count(), 1);
    // The flight carries an entry per passenger. Checking the second one proves that class and
    // status are not given to the first alone.
    ASSERT_EQ(out.ARPassengers.count(), 2);
    EXPECT_EQ(out.ARPassengers.at(1).ClassOfService, QStringLiteral("Y"));
    EXPECT_EQ(out.ARPassengers.at(1).Status, QStringLiteral("Confirmed"));
    // 12:15 PM stays 12:15. Adding twelve hours to it, as for 07:05 PM, would give no valid time.
    EXPECT_EQ(air.Providers.at(1).StartTime, QTime(12, 15));
    EXPECT_EQ(air.Providers.at(1).Segments.count(), 1);
    EXPECT_EQ(m_vendors.searches.at(0).VendorID, QStringLiteral("AA"));
    EXPECT_EQ(m_vendors.searches.at(0).VendorName, QStringLiteral("American"));

    const TPnrReservation &fee = rescard.Reservations.at(1);
    EXPECT_EQ(fee.ResType, 8);
    // The markup is TOTALPRICE less ACTUALMERCHANTPRICE: 475.50 - 450.00 = 25.50. AGENCYCOMMISSION
    // 10 goes to the fee as 10.00.
    EXPECT_EQ(fee.TotalBase, 2550);
    EXPECT_EQ(fee.TotalCommission, 1000);
    EXPECT_EQ(fee.RecordLocator, QStringLiteral("QX1"));
    EXPECT_EQ(fee.ConfirmationNumber, QStringLiteral("C77"));
    EXPECT_EQ(fee.VendorNo, 13013);
    ASSERT_EQ(fee.Providers.count(), 1);
    EXPECT_EQ(fee.Providers.at(0).ProviderType, 8);
    EXPECT_EQ(fee.Providers.at(0).ServiceProviderCode, QStringLiteral("QIXO"));

    // The same page now returns false, and the only difference is that the code QIXO is no longer
    // known.
    m_vendors.numbers.clear();
    TPnrRescard unknownFee;
    EXPECT_FALSE(ReadQIXOXml(unknownFee, qixoPage())) << "the service fee's vendor was not found";
    // Text without a booking and a QIXO element without contents are both refused, and the card
    // stays as new.
    for (const QString &refused : {QStringLiteral("no booking here"), QStringLiteral("&lt;QIXO&gt;&lt;/QIXO&gt;")}) {
        TPnrRescard nothing;
        EXPECT_FALSE(ReadQIXOXml(nothing, refused));
        EXPECT_EQ(nothing, TPnrRescard());
    }
}

// Reads a package under a German default locale, so that amounts and dates must not depend on the
// user's settings, and then checks an answer without a package, a cancelled search and a text that
// is cut off.
TEST_F(SupplierConvertersTest, OtaPackageGivesATourWithItsItemsTravelersAndStays)
{
    // The answer has the short name wdw. Vendor 77 is found only if the reader turns it into
    // capitals before the search.
    m_vendors.numbers.insert(QStringLiteral("WDW"), 77);
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TPnrRescard rescard;
    EXPECT_TRUE(ReadOTAPackageXml(rescard, otaAnswer(), true, 21));
    QLocale::setDefault(kept);
    ASSERT_EQ(rescard.Reservations.count(), 1);
    const TPnrReservation &r = rescard.Reservations.at(0);
    EXPECT_EQ(r.ResType, 7);
    EXPECT_EQ(r.TidewireProv, 21);
    EXPECT_EQ(r.VendorNo, 77);
    EXPECT_EQ(m_vendors.searches.at(0).VendorName, QStringLiteral("World Parks"));
    EXPECT_EQ(r.ConfirmationNumber, QStringLiteral("PK-1"));
    EXPECT_EQ(r.SourceOfBooking, QStringLiteral("Parks"));
    EXPECT_EQ(r.StartDate, QDate(2026, 5, 1));
    EXPECT_EQ(r.FinalPymtDueDate, QDate(2026, 4, 1));
    // A caution is followed by a line break, a line holding one space and another line break, the
    // last caution included.
    EXPECT_EQ(r.InvoiceRemarks, QStringLiteral("Bring tickets\r\n \r\nNo refunds\r\n \r\n"));
    // 1234.565 lies halfway between two cents and is rounded up to 1234.57.
    EXPECT_EQ(r.TotalBase, 123457);

    ASSERT_EQ(r.ItemizeAmounts.count(), 3);
    // The quantity is in hundredths, so 2 is 200, and "x" counts as one, 100. The price -25.00
    // becomes a minus item with the base 25, while -0.50 stays a plus item with the base -0.5.
    const struct
    {
        int quantity;
        bool plus;
        const char *base;
    } items[] = {{200, true, "99.5"}, {100, false, "25"}, {100, true, "-0.5"}};
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.ItemizeAmounts.at(i).Quantity, items[i].quantity);
        EXPECT_EQ(r.ItemizeAmounts.at(i).Plus, items[i].plus);
        EXPECT_EQ(r.ItemizeAmounts.at(i).Base, Currency::fromString(QLatin1String(items[i].base)));
        EXPECT_EQ(r.ItemizeAmounts.at(i).TravelCat, -1);
    }

    ASSERT_EQ(rescard.Passengers.count(), 5);
    // Age 1 gives Infant, 12 is still Child and 13 is Adult. Age 0 gives Adult as well, and a
    // traveler without an age gets no type.
    const char *types[] = {"Adult", "Infant", "Child", "Adult", ""};
    for (qsizetype i = 0; i < 5; ++i)
        EXPECT_EQ(rescard.Passengers.at(i).PassType, QLatin1String(types[i])) << i;
    EXPECT_EQ(rescard.Passengers.at(0).Name, QStringLiteral("Smith/Ann"));

    // "Skipped Inn" shares its itinerary item with the Delta flight and so must not appear. The
    // Park Resort item has no flight and gives the stay.
    ASSERT_EQ(r.Providers.count(), 2) << "an item with a flight gives only its flights";
    const TPnrProvider &flight = r.Providers.at(0);
    EXPECT_EQ(flight.ProviderType, 0);
    EXPECT_EQ(flight.StartTime, QTime(0, 5));
    EXPECT_EQ(flight.EndTime, QTime(3, 30));
    EXPECT_EQ(flight.ServiceProviderCode, QStringLiteral("DL"));
    EXPECT_EQ(flight.ServiceProviderName, QStringLiteral("Delta"));
    EXPECT_EQ(flight.FlightNo, QStringLiteral("12"));
    EXPECT_EQ(flight.DepCityCode, QStringLiteral("JFK"));
    EXPECT_EQ(flight.ArrCityName, QStringLiteral("Orlando"));
    EXPECT_EQ(flight.AircraftType, QStringLiteral("757"));
    EXPECT_EQ(flight.NoOfStops, 1);
    const TPnrProvider &stay = r.Providers.at(1);
    EXPECT_EQ(stay.ProviderType, 1);
    EXPECT_EQ(stay.ServiceProviderName, QStringLiteral("Park Resort"));
    EXPECT_EQ(stay.ServiceProviderCode, QStringLiteral("H1"));
    EXPECT_EQ(stay.Description, QStringLiteral("Two queens"));
    EXPECT_EQ(stay.EndDate, QDate(2026, 5, 8));
    for (const TPnrProvider &p : r.Providers)
        EXPECT_EQ(p.Segments.count(), 1);

    TPnrRescard none;
    // A well-formed answer without a PackageReservation is accepted, and one empty reservation is
    // added for it.
    EXPECT_TRUE(ReadOTAPackageXml(none, QStringLiteral("<OTA_PkgBookRS><Errors/></OTA_PkgBookRS>"), true, 21));
    ASSERT_EQ(none.Reservations.count(), 1);
    EXPECT_EQ(none.Reservations.at(0).ResType, 0) << "the tour reservation stays empty";
    m_vendors.numbers.clear();
    TPnrRescard cancelled;
    EXPECT_FALSE(ReadOTAPackageXml(cancelled, otaAnswer(), true, 21));
    TPnrRescard refused;
    EXPECT_FALSE(ReadOTAPackageXml(refused, QStringLiteral("<OTA_PkgBookRS>"), true, 21));
    EXPECT_EQ(refused, TPnrRescard());
}

// Damages good answers at random and sends them through the readers with vendor matching on, or
// through QIXO, which has no such switch. A mutant may be read, refused with false or stopped with
// TidewireXmlError. Another exception, a crash or a provider without a segment fails the test.
TEST_F(SupplierConvertersTest, EachConverterSurvivesTenThousandMutatedAnswers)
{
    using Converter = std::function<bool(TPnrRescard &, const QString &)>;
    const struct
    {
        const char *name;
        QString seed;
        Converter convert;
    } converters[] = {
        {"VAX", vaxAnswer(), [](TPnrRescard &r, const QString &x) { return ReadVAXXml(r, x, true, 6); }},
        {"CSA", csaRow(QStringLiteral("<TDELPOL>750</TDELPOL><TDELIND>150</TDELIND><TCNCPOL>1500</TCNCPOL>")),
         [](TPnrRescard &r, const QString &x) { return ReadCSAXml(r, x, true, 4); }},
        {"TGI", tgiPage(QStringLiteral("2/28/2026")), [](TPnrRescard &r, const QString &x) { return ReadTGIPage(r, x, true); }},
        {"eZforex", ezforexAnswer(QStringLiteral("3/15/2026 10:30:00 AM")),
         [](TPnrRescard &r, const QString &x) { return ReadEzforexXml(r, x, true); }},
        {"QIXO", qixoPage(), [](TPnrRescard &r, const QString &x) { return ReadQIXOXml(r, x); }},
        {"OTA", otaAnswer(), [](TPnrRescard &r, const QString &x) { return ReadOTAPackageXml(r, x, true, 21); }},
    };
    // Pieces chosen to upset the structure as well as the values: extra rows, a document type,
    // half an escape, a number too long for 64 bits, a stray PM and a huge negative amount.
    const QStringList tokens = {QStringLiteral("<RESCARDRESERVATION>"), QStringLiteral("<RESCARDPROVIDER>"),
                                QStringLiteral("<RESCARDSEGMENT/>"), QStringLiteral("<!DOCTYPE a>"), QStringLiteral("&lt;"),
                                QStringLiteral("99999999999999999999"), QStringLiteral("-1"), QStringLiteral("/"),
                                QStringLiteral(" PM"), QStringLiteral("<MAININFO/>"), QStringLiteral("<PackageReservation/>"),
                                QStringLiteral("\r\n"), QStringLiteral("Amount=\"-9e99\"")};
    // With these codes known, vendor searches can succeed, so mutants also reach the steps that
    // follow a found vendor.
    for (const char *code : {"", "CSA", "TGI", "EZF", "QIXO", "WDW"})
        m_vendors.numbers.insert(QLatin1String(code), 1);
    // The fixed seed gives the same mutants in the same order on each run, so a failure can be
    // repeated. Adding a converter or changing a seed text shifts the mutants of those after it.
    QRandomGenerator random(162);
    for (const auto &converter : converters) {
        SCOPED_TRACE(converter.name);
        int accepted = 0;
        for (int i = 0; i < 10000; ++i) {
            QString text = converter.seed;
            // The upper bound is exclusive, so a mutant gets one to three changes.
            for (int step = int(random.bounded(1, 4)); step > 0; --step) {
                // The position may equal the size of the text, which lets insertions happen at the
                // very end and keeps the bound above zero when the text is empty.
                const qsizetype at = random.bounded(text.size() + 1);
                // Cut to what is left after the position: 3 characters before the end, a drawn
                // length of 20 becomes 3, and at the end it is 0.
                const qsizetype length = qMin<qsizetype>(random.bounded(1, 30), text.size() - at);
                switch (random.bounded(4)) {
                case 0: text.remove(at, length); break;
                case 1: text.insert(at, text.mid(at, length)); break;
                case 2: text.insert(at, tokens.at(random.bounded(tokens.size()))); break;
                default:
                    // At the very end there is no character to replace, so that step changes
                    // nothing. Otherwise a printable ASCII character from 32 to 126 is put in.
                    if (at < text.size())
                        text[at] = QChar(char16_t(random.bounded(32, 127)));
                }
            }
            TPnrRescard rescard;
            try {
                if (converter.convert(rescard, text))
                    ++accepted;
            } catch (const TidewireXmlError &) {
                // A thrown error is an allowed outcome. The half-filled card is dropped without
                // checking its providers.
                continue;
            }
            for (const TPnrReservation &reservation : rescard.Reservations) {
                // Holds for cards of readers that returned false too, not only for accepted ones.
                // The first violation ends the test and prints the mutant that caused it.
                for (const TPnrProvider &provider : reservation.Providers)
                    ASSERT_FALSE(provider.Segments.isEmpty()) << text.toStdString();
            }
        }
        // Guards against a test that passes because nothing got through: if each mutant were
        // refused, the segment check would prove little.
        EXPECT_GT(accepted, 0) << "some mutants reach the conversion";
    }
    m_vendors.searches.clear();
}

namespace {

/// tests/features/suppliers/client/golden of the checkout, found upwards from the test binary.
QString goldenFolder()
{
    // Climbs from the folder of the test binary, so a build folder anywhere below the checkout
    // works, whatever the current directory is.
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        const QString folder = dir.filePath(QStringLiteral("tests/features/suppliers/client/golden"));
        // Looks for a known file and not just for the folder, so an empty folder of that name does
        // not end the search.
        if (QFile::exists(folder + QStringLiteral("/vax.xml")))
            return folder;
    } while (dir.cdUp());
    // cdUp fails at the root of the file system. The empty result tells the caller that no
    // checkout was found.
    return {};
}

/// The model as the program's own writer gives it, a line per element, today's date named so.
QString modelDump(const TPnrRescard &rescard)
{
    QString dump = writePnrRescardXml(rescard);
    // A model may hold the date of the run, which would make the golden files wrong the next day.
    // The pattern has to match how the writer prints dates, month first and eight digits.
    dump.replace(QDate::currentDate().toString(QStringLiteral("MMddyyyy")), QStringLiteral("TODAY"));
    // A line per element makes a mismatch show up as a few differing lines instead of one long
    // one.
    dump.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
    return dump + u'\n';
}

} // namespace

// Compares the whole written model with a stored file, which also catches changes in fields that
// the tests above do not look at. A deliberate change in a reader or in the writer needs new
// golden files.
TEST_F(SupplierConvertersTest, EachConvertersFixtureGivesItsGoldenModel)
{
    using Converter = std::function<bool(TPnrRescard &)>;
    const struct
    {
        const char *file;
        Converter convert;
    } cases[] = {
        {"vax.xml", [](TPnrRescard &r) { return ReadVAXXml(r, vaxAnswer(), false, 6); }},
        {"csa.xml", [](TPnrRescard &r) {
             return ReadCSAXml(r, csaRow(QStringLiteral("<TDELIND>500</TDELIND><MEDIPOL>50000</MEDIPOL><MEDIIND>10000</MEDIIND>")), false, 4);
         }},
        {"tgi.xml", [](TPnrRescard &r) { return ReadTGIPage(r, tgiPage(QStringLiteral("000000")), false); }},
        {"ezforex.xml", [](TPnrRescard &r) { return ReadEzforexXml(r, ezforexAnswer(QStringLiteral("3/15/2026 10:30:00 AM")), false); }},
        {"qixo.xml", [](TPnrRescard &r) { return ReadQIXOXml(r, qixoPage()); }},
        {"ota.xml", [](TPnrRescard &r) { return ReadOTAPackageXml(r, otaAnswer(), false, 21); }},
    };
    // The assertion that follows turns a missing folder into one clear failure, before any file is
    // opened.
    const QString folder = goldenFolder();
    ASSERT_FALSE(folder.isEmpty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        TPnrRescard rescard;
        // The returned flag is left aside on purpose of comparing the model alone: no vendor is
        // known here, so QIXO returns false, and its card is compared all the same.
        c.convert(rescard);
        QFile file(folder + u'/' + QLatin1String(c.file));
        // Opened without the Text flag, so line endings count in the comparison and the golden
        // files must keep them as modelDump writes them.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(modelDump(rescard), QString::fromUtf8(file.readAll()));
    }
}
