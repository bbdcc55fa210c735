// A whole Apollo/Galileo booking in an agent's day: the workstation replays the Viewpoint documents
// saved on an earlier import (the PNR, its stored fare quote, the e-ticket and a flight detail
// answer), and the agent imports them into a new res card from its Reservations tab.

#include "agentsday.h"

#include "util/filefuncs.h"
#include "util/ksenvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace journey;

namespace {

// Four XML documents go into the product documents folder under names built from this locator, the
// program imports them, and two queries then read the result back from the database. The locator
// ties the steps together: it is in the file names, in the PNR's RecLoc, in the import call and in
// the TRIPLOCATOR condition of both queries, so a change here carries through. The workstation
// setting and the documents have to be in place before the Program object is created. Amounts are
// decimal text or digits with a scale in the documents and whole cents in the database.
const QString ApolloLocator = QStringLiteral("APJRN7");

// Turns on LocalPNRImport for the agent's login. The stored settings are loaded before the flag is
// set, so that the save writes them back together with the change instead of saving a fresh
// object's values.
void replayApolloFilesOnThisWorkstation()
{
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    environment.WorkstationLoadFromReg();
    environment.LocalPNRImport = true;
    environment.WorkstationSaveToReg();
}

// WriteOnly truncates a file of the same name, and the QFile destructor closes and flushes it on
// return, so the document is complete before the next step. A failed open ends this helper alone;
// the test notices it later through HasFatalFailure.
void saveApolloDocument(const QString &name, const QString &text)
{
    QFile file(QDir(GetProductDocumentsFolder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// The client on one Air France flight on 1 March 2027 with a window seat, its fare quote (base 612.40,
// taxes 20.00 and 68.15), her e-ticket, the flight's details and a general remark.
void saveWholeApolloBooking()
{
    // QFile does not create directories, so the folder has to exist first; mkpath also succeeds
    // when it is already there.
    ASSERT_TRUE(QDir().mkpath(GetProductDocumentsFolder()));
    const QString last = Client.lastName.toUpper();
    const QString first = Client.firstName.toUpper();
    // Segment number 1 links the flight, its seat 23A and its fare basis YLOWFR. DayChg 1 puts the
    // 745 arrival on the next day: 18:30 in New York to 07:45 in Paris, six hours ahead, is the 7
    // h 15 min that the flight document gives as 715.
    saveApolloDocument(
        ApolloLocator + QStringLiteral(".xml"),
        QStringLiteral("<PNRBFRetrieve>\r\n<GenPNRInfo><RecLoc>") + ApolloLocator
            + QStringLiteral("</RecLoc><CreationDt>20270110</CreationDt></GenPNRInfo>\r\n<FNameItem><LNameInfo>"
                             "<LNameNum>1</LNameNum><NumPsgrs>1</NumPsgrs><NameType></NameType><LName>")
            + last + QStringLiteral("</LName></LNameInfo><FNameInfo><PsgrNum>1</PsgrNum><AbsNameNum>1</AbsNameNum>"
                                    "<FName>")
            + first
            + QStringLiteral(" MRS</FName></FNameInfo></FNameItem>\r\n<AirSeg><SegNum>1</SegNum><Status>HK</Status>"
                             "<Dt>20270301</Dt><DayChg>1</DayChg><AirV>AF</AirV><FltNum>347</FltNum><BIC>Y</BIC>"
                             "<StartAirp>JFK</StartAirp><EndAirp>CDG</EndAirp><StartTm>1830</StartTm>"
                             "<EndTm>745</EndTm></AirSeg>\r\n<SeatSeg><FltSegNum>1</FltSegNum></SeatSeg>"
                             "<SeatAssignment><Locn>23A</Locn></SeatAssignment>\r\n<SegRelatedInfo><RelSegNum>1"
                             "</RelSegNum><FIC>YLOWFR</FIC></SegRelatedInfo>\r\n<ItinRmk><SegNum>0</SegNum>"
                             "<Rmk>WINDOW SEAT PLEASE</Rmk></ItinRmk>\r\n</PNRBFRetrieve>\r\n"));
    // The base is digits with a scale, 61240 with 2 decimals for 612.40, while the taxes are
    // decimal text. The AppliesTo numbers, all 1, match the name numbers of the one traveler in
    // the PNR.
    saveApolloDocument(ApolloLocator + QStringLiteral("_fq.xml"),
                       QStringLiteral("<FareQuote><GenQuoteDetails><BaseFareAmt>61240</BaseFareAmt><BaseDecPos>2"
                                      "</BaseDecPos><TaxDataAry><TaxData><Country>US</Country><Amt>20.00</Amt>"
                                      "</TaxData><TaxData><Country>FR</Country><Amt>68.15</Amt></TaxData></TaxDataAry>"
                                      "</GenQuoteDetails><PlatingAirVMod><AirV>AF</AirV></PlatingAirVMod>"
                                      "<AgntEnteredPsgrDescInfo><ApplesToAry><AppliesTo><LNameNum>1</LNameNum>"
                                      "<FNameNum>1</FNameNum><AbsNameNum>1</AbsNameNum></AppliesTo></ApplesToAry>"
                                      "</AgntEnteredPsgrDescInfo></FareQuote>"));
    // The name is written as last/first with the same MRS suffix as in the PNR, so both documents
    // describe one traveler.
    saveApolloDocument(ApolloLocator + QStringLiteral("_tk.xml"),
                       QStringLiteral("<DocProdInfo><ETicketNum><Name>") + last + u'/' + first
                           + QStringLiteral(" MRS</Name><FirstTkNum>0572401234567</FirstTkNum><LastTkNum></LastTkNum>"
                                            "<TkType>E</TkType><AirV>AF</AirV><Fare>612.40</Fare></ETicketNum>"
                                            "</DocProdInfo>"));
    // This file name has no underscore after the locator, unlike the other two suffixes, and
    // carries the flight number 347 of the PNR's segment.
    saveApolloDocument(ApolloLocator + QStringLiteral("FltNum347_1.xml"),
                       QStringLiteral("<FlightService_6_0><FltData><NumLegs>1</NumLegs></FltData><InFltLegData>"
                                      "<JrnyTm>715</JrnyTm><Equip>77W</Equip><Meals>D</Meals><StTerm>1</StTerm>"
                                      "<EndTerm>2E</EndTerm></InFltLegData></FlightService_6_0>"));
}

} // namespace

TEST_F(Journey, the_agent_imports_a_whole_apollo_booking_with_its_fare_ticket_and_flight_details)
{
    // Declared first and therefore destroyed last, after the program and the message collector.
    HomeInUse home;
    replayApolloFilesOnThisWorkstation();
    saveWholeApolloBooking();
    Messages messages;
    Program program;
    importPnrIntoANewRescardAndSave(program.logIn(AgentLogin, AgentFirstPassword), messages,
                                    QStringLiteral("Apollo/Galileo"), ApolloLocator);
    // A fatal assertion in a helper returns from that helper only, so the test has to stop itself
    // here; this also catches a document that could not be written.
    if (HasFatalFailure())
        return;
    // The flight is stored with its vendor, its fare and e-ticket, its seat and details, and the remark.
    const QList<QVariantList> stored = rows(
        QStringLiteral("select v.NAME, r.TOTALBASE, r.TOTALTAX, r.SOURCEOFBOOKING, c.AGENTREMARKS, p.STARTTICKETNUMBER, "
                       "p.BASE from RESCARD c join RESCARDRESERVATION r on r.RESCARD_LINKNO = c.RESCARDNO "
                       "join PROFILE v on v.PROFILENO = r.VENDOR_LINKNO "
                       "join RESRVTNPASSENGERS p on p.RESERVATION_LINKNO = r.RESERVATIONNO where c.TRIPLOCATOR = :LOCATOR"),
        {{QStringLiteral("LOCATOR"), ApolloLocator}});
    // The inner joins give one row per passenger of each reservation, so one row means one
    // reservation, one passenger and a vendor that was found. It also guards the indexing below.
    ASSERT_EQ(stored.size(), 1) << messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(stored[0][0].toString().trimmed(), QStringLiteral("Air France"));
    EXPECT_EQ(stored[0][1].toLongLong(), 61240);
    // The two taxes are summed: 20.00 + 68.15 = 88.15, stored as 8815 cents.
    EXPECT_EQ(stored[0][2].toLongLong(), 8815);
    EXPECT_EQ(stored[0][3].toString().trimmed(), QStringLiteral("Apollo/Galileo"));
    EXPECT_TRUE(stored[0][4].toString().contains(QStringLiteral("WINDOW SEAT PLEASE")));
    // Compared as text, because the ticket number starts with a zero.
    EXPECT_EQ(stored[0][5].toString().trimmed(), QStringLiteral("0572401234567"));
    EXPECT_EQ(stored[0][6].toLongLong(), 61240);
    // The flight and the seat are stored below the reservation, the flight as its provider row and
    // the seat and fare basis per passenger, hence the second query.
    const QList<QVariantList> flight = rows(
        QStringLiteral("select p.FLIGHTNO, p.AIRCRAFTTYPE, p.FLIGHTLENGTH, s.SEATNO, s.FAREBASIS from RESCARD c "
                       "join RESCARDRESERVATION r on r.RESCARD_LINKNO = c.RESCARDNO "
                       "join RESCARDPROVIDER p on p.RESERVATION_LINKNO = r.RESERVATIONNO "
                       "join RESPROVPASSENGERS s on s.PROVIDER_LINKNO = p.PROVIDERNO where c.TRIPLOCATOR = :LOCATOR"),
        {{QStringLiteral("LOCATOR"), ApolloLocator}});
    ASSERT_EQ(flight.size(), 1);
    EXPECT_EQ(flight[0][0].toString().trimmed(), QStringLiteral("347"));
    EXPECT_EQ(flight[0][1].toString().trimmed(), QStringLiteral("77W"));
    // The document's 715 is stored as hours and minutes with a leading zero.
    EXPECT_EQ(flight[0][2].toString().trimmed(), QStringLiteral("07:15"));
    EXPECT_EQ(flight[0][3].toString().trimmed(), QStringLiteral("23A"));
    EXPECT_EQ(flight[0][4].toString().trimmed(), QStringLiteral("YLOWFR"));
}
