// A Teskar booking fetched through the web services, in an agent's day: the workstation replays the
// GetReservationRS documents saved in the documents folder, and the agent imports one (the client on an
// Air France flight with its accounting line) into a new res card from its
// Reservations tab.

#include "agentsday.h"

#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace journey;

namespace {

// The same locator names the file, stands in the document and selects the stored res card, so the
// three cannot drift apart.
const QString WebServicesLocator = QStringLiteral("TKWJRN");

// Loads the workstation's settings, changes one flag and saves them. Without the load, the save
// would write this fresh object's other values over the stored ones.
void replayTeskarDocumentsOnThisWorkstation()
{
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    environment.WorkstationLoadFromReg();
    environment.LocalPNRImportTK = true;
    environment.WorkstationSaveToReg();
}

// The booking as the Teskar web services answered it on an earlier import, with namespace prefixes.
void saveGetReservationDocument()
{
    // The folder has to exist first, as QFile::open() creates a file but no folders. A failed
    // ASSERT ends this function alone; the test learns of it through HasFatalFailure().
    ASSERT_TRUE(QDir().mkpath(GetProductDocumentsFolder()));
    // The parts have to agree with each other and with the checks: the passenger and the
    // accounting line carry the client's last name, passenger 01.01 is the 1.1 put before the name
    // in the accounting line, and AF stands in both the segment and the accounting line. The base
    // fare has one decimal and the tax two, so both spellings of an amount are read.
    const QString document =
        QStringLiteral("<?xml version=\"1.0\"?>\n<stl19:GetReservationRS xmlns:stl19=\"urn:teskar:pnrbuilder\">\n"
                       "\t<stl19:Reservation><stl19:BookingDetails><stl19:RecordLocator>") +
        WebServicesLocator +
        QStringLiteral("</stl19:RecordLocator><stl19:CreationTimestamp>2027-02-02T10:00:00</stl19:CreationTimestamp>"
                       "</stl19:BookingDetails><stl19:PassengerReservation><stl19:Passengers>"
                       "<stl19:Passenger nameId=\"01.01\" passengerType=\"ADT\"><stl19:LastName>") +
        Client.lastName.toUpper() + QStringLiteral("</stl19:LastName><stl19:FirstName>") + Client.firstName.toUpper() +
        QStringLiteral(" MRS</stl19:FirstName></stl19:Passenger></stl19:Passengers><stl19:Segments>"
                       "<stl19:Segment sequence=\"1\"><stl19:Air StopQuantity=\"0\">"
                       "<stl19:DepartureAirport>JFK</stl19:DepartureAirport><stl19:ArrivalAirport>CDG</stl19:ArrivalAirport>"
                       "<stl19:MarketingAirlineCode>AF</stl19:MarketingAirlineCode><stl19:FlightNumber>0009</stl19:FlightNumber>"
                       "<stl19:ClassOfService>Y</stl19:ClassOfService><stl19:ActionCode>HK</stl19:ActionCode>"
                       "<stl19:DepartureDateTime>2027-04-01T18:30:00</stl19:DepartureDateTime>"
                       "<stl19:ArrivalDateTime>2027-04-02T07:45:00</stl19:ArrivalDateTime>"
                       "<stl19:Banner>MARKETED BY AIR FRANCE</stl19:Banner><stl19:Cabin Name=\"ECONOMY\"/>"
                       "</stl19:Air></stl19:Segment></stl19:Segments></stl19:PassengerReservation>"
                       "<stl19:AccountingLines><stl19:AccountingLine><stl19:FareApplication>ONE</stl19:FareApplication>"
                       "<stl19:AirlineDesignator>AF</stl19:AirlineDesignator>"
                       "<stl19:DocumentNumber>0572409876543</stl19:DocumentNumber>"
                       "<stl19:PassengerName>1.1") +
        Client.lastName.toUpper() +
        QStringLiteral("</stl19:PassengerName><stl19:BaseFare>702.5</stl19:BaseFare><stl19:TaxAmount>91.20</stl19:TaxAmount>"
                       "</stl19:AccountingLine></stl19:AccountingLines></stl19:Reservation></stl19:GetReservationRS>\n");
    // Gives TKWJRN.xml; the terminal step's saved booking in the same folder ends in .txt instead.
    QFile file(QDir(GetProductDocumentsFolder()).filePath(WebServicesLocator + QStringLiteral(".xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed when it goes out of scope at the end of this function, so the
    // document is complete before the import looks for it.
    file.write(document.toUtf8());
}

} // namespace

// Prepares the setting and the saved document, imports the booking by its locator through the
// agent's windows, and then reads the reservation back from the database to compare it with the
// document.
TEST_F(Journey, the_agent_imports_a_teskar_web_services_booking_into_a_new_res_card)
{
    // Declared first, so it is in place for both preparations and is destroyed last, after program
    // and messages. The preparations come before the login so that the program finds the flag and
    // the file.
    HomeInUse home;
    replayTeskarDocumentsOnThisWorkstation();
    saveGetReservationDocument();
    Messages messages;
    Program program;
    importPnrIntoANewRescardAndSave(program.logIn(AgentLogin, AgentFirstPassword), messages,
                                    QStringLiteral("Teskar"), WebServicesLocator);
    // A fatal failure in a called function returns from that function alone, so without this check
    // the test would go on to query a res card that may not have been saved.
    if (HasFatalFailure())
        return;
    // The flight is stored with its vendor and the accounting line's amounts ("702.5" is 702.50).
    const QList<QVariantList> stored =
        rows(QStringLiteral("select v.NAME, r.TOTALBASE, r.TOTALTAX, r.SOURCEOFBOOKING, r.RECORDLOCATOR from RESCARD c "
                            "join RESCARDRESERVATION r on r.RESCARD_LINKNO = c.RESCARDNO "
                            "join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO where c.TRIPLOCATOR = :LOCATOR"),
             {{QStringLiteral("LOCATOR"), WebServicesLocator}});
    // The joins are inner ones: a flight stored without a vendor gives no row, and a flight
    // imported twice gives two. The check also guards the indexing of stored[0].
    ASSERT_EQ(stored.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(stored[0][0].toString().trimmed(), QStringLiteral("Air France"));
    // Amounts are stored as whole hundredths: 702.5 becomes 70250, where dropping the point alone
    // would give 7025, and 91.20 becomes 9120.
    EXPECT_EQ(stored[0][1].toLongLong(), 70250);
    EXPECT_EQ(stored[0][2].toLongLong(), 9120);
    EXPECT_EQ(stored[0][3].toString().trimmed(), QStringLiteral("Teskar"));
    // The query selects by the res card's TRIPLOCATOR, while this is the reservation's own
    // RECORDLOCATOR, so the locator has to reach both.
    EXPECT_EQ(stored[0][4].toString().trimmed(), WebServicesLocator);
}
