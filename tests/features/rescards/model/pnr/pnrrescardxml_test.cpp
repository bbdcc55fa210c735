/*
 * Builds res cards in code and checks the XML written for them in two ways: against stored golden
 * documents, text for text, and against the schema with xmllint. Builder functions fill a fresh
 * TPnrRescard handed in by reference, and one table pairs the golden builders with their files, so
 * both tests walk the same cases. The golden files are searched upwards from the running binary,
 * which therefore has to sit somewhere below the checkout. The tests share the process-wide
 * default locale, which a scope guard changes and then sets to C. The fully filled card has no
 * golden file; it is written to a temporary file and checked against the schema.
 */
#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Failure output of a whole res card: its document (fields it does not carry are not shown).
void PrintTo(const TPnrRescard &rescard, std::ostream *os)
{
    *os << writePnrRescardXml(rescard).toStdString();
}

namespace {

/// tests/features/rescards/model/pnr/golden of the checkout, found upwards from the test binary.
QString goldenFolder()
{
    // The do/while tests the binary's own directory first and then each parent. cdUp() returns
    // false at the root, which ends the search.
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        const QString folder = dir.filePath(QStringLiteral("tests/features/rescards/model/pnr/golden"));
        // The schema file is the marker, not the folder alone: a golden folder without
        // pnrrescard.xsd, say in a build tree, is passed over and the climb goes on.
        if (QFile::exists(folder + QStringLiteral("/pnrrescard.xsd")))
            return folder;
    } while (dir.cdUp());
    // No match up to the root gives an empty string. The callers then build paths such as
    // "/booking.xml", so the mistake shows up as a missing golden file or an xmllint error rather
    // than here.
    return {};
}

/// A golden document as the writer gives it: the file without its final line break.
QString golden(const QString &name)
{
    QFile file(goldenFolder() + u'/' + name);
    // ADD_FAILURE records the failure and lets the function go on to return a value; an ASSERT_
    // macro would not compile here, because it needs a function returning void. The empty text
    // returned then also fails the caller's comparison.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden file " << name.toStdString();
        return {};
    }
    // The file is opened without QIODevice::Text, so its bytes arrive as stored. A checkout that
    // turns line ends into CR LF would therefore make the comparison fail.
    QString text = QString::fromUtf8(file.readAll());
    // Exactly one line feed is taken off. A second one at the end of the file stays and counts as
    // a difference.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Sets the default locale of the whole process for the life of the object. The destructor goes to
// C, not to the locale that was active before, so guards must not be nested: when an inner one
// ends, the rest of the outer scope would run in C.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

// French writes a decimal comma, so an amount formatted or parsed through the default locale would
// turn 123.45 into 123,45 and show up at once.
const QLocale French(QLocale::French, QLocale::France);

// Leaves the card as constructed, which pins down the document of a card without passengers,
// reservations or remarks.
void buildEmpty(TPnrRescard &)
{
}

// One reservation with nothing assigned shows how the starting values are written, among them null
// dates, empty texts and the -1 that CommGST starts with.
void buildDefaultReservation(TPnrRescard &rescard)
{
    rescard.Reservations.add();
}

/// The booking of booking.xml, filled as an importer would (names to be
/// looked up, fields the document does not carry).
void buildBooking(TPnrRescard &rescard)
{
    const QDate mar1(2024, 3, 1), mar15(2024, 3, 15), mar16(2024, 3, 16);
    rescard.RecordLocator = QStringLiteral("XYZ789"); // not written
    rescard.AgentRemarks = QStringLiteral("Window seats requested");
    {
        TPnrPassenger &john = rescard.Passengers.add();
        john.LastName = QStringLiteral("SMITH");
        john.FirstName = QStringLiteral("JOHN");
        john.PassType = QStringLiteral("ADT");
        john.IsPrimary = QStringLiteral("Y");
        // John is 1/1 and Mary 2/1 in first and last name number. They share LNameNo 1, so a
        // lookup by numbers has to compare both; AbsNameNo alone tells them apart as 1 and 2.
        john.FNameNo = 1;
        john.LNameNo = 1;
        john.AbsNameNo = 1;
        TPnrPassenger &mary = rescard.Passengers.add();
        mary.LastName = QStringLiteral("SMITH");
        mary.FirstName = QStringLiteral("MARY");
        mary.PassType = QStringLiteral("ADT");
        mary.FNameNo = 2;
        mary.LNameNo = 1;
        mary.AbsNameNo = 2;
    }

    TPnrReservation &air = rescard.Reservations.add();
    air.ResNo = 1; // not written
    air.VendorCode = QStringLiteral("AA");
    air.VendorName = QStringLiteral("American Airlines");
    air.ResType = 0;
    air.ResDate = mar1;
    air.ConfirmationNumber = QStringLiteral("ABC123");
    air.RecordLocator = QStringLiteral("XYZ789");
    air.SourceOfBooking = QStringLiteral("Teskar");
    air.Status = QStringLiteral("Waitlist");
    air.TotalBase = 12345;
    air.TotalTax = 1500;
    // TotalBase has to be set before this call, since an amount of 0 makes it work out the
    // commission from the base: 12345 * 1000 / 10000 = 1234.5, rounded to 1235. The rate counts in
    // hundredths of a percent, so 1000 is 10 %.
    air.SetCommissionAmountAndRate(0, 1000);
    air.CommGST = 62;
    air.TotalTax1 = 1500;
    air.TaxRate1 = 750;
    air.HighFare = 20000;
    air.LowFare = 11000;
    air.FareCode = QStringLiteral("YOW");
    air.IssuedThroughARC = QStringLiteral("Y");
    air.ValidAL = QStringLiteral("001");
    air.StartDate = mar15;
    air.EndDate = QDate(2024, 3, 22);
    air.NoOfPax = 2;
    air.Pay1Amt = 5000;
    air.Pay1Method = 2;
    air.PaymentNo = QStringLiteral("XXXXXXXXXXXX1111");
    air.ValidatingCarrier = QStringLiteral("AA"); // not written
    {
        TPnrResPassengerAmount &john = air.ResPassengerAmounts.add(); // named by AbsNameNo
        john.AbsNameNo = 1;
        // No passenger carries 7/7, so a name found for this row can only have come through
        // AbsNameNo 1, which is JOHN.
        john.FNameNo = 7;
        john.LNameNo = 7;
        john.TicketNo = QStringLiteral("0012345678901");
        john.Base = 12345;
        john.Tax = 1500;
        john.HasComm = true;
        john.CommGSTRate = 500;
        TPnrResPassengerAmount &jane = air.ResPassengerAmounts.add(); // named directly
        jane.LName = QStringLiteral("DOE");
        jane.FName = QStringLiteral("JANE");
        jane.Base = 9900;
        // As with the reservation, Base comes first: 9900 * 1000 / 10000 gives a commission of
        // 990.
        jane.SetCommissionAmountAndRate(0, 1000);
        jane.CommGST = 50;
        jane.AdjType = 1;
        jane.AdjAmt = 500;
        TPnrResPassengerAmount &mary = air.ResPassengerAmounts.add(); // one name only: looked up by numbers
        mary.LName = QStringLiteral("SMITH");
        // 2/1 are the numbers of MARY in the passenger list. With FName left empty, the last name
        // given above is not enough to name the passenger.
        mary.FNameNo = 2;
        mary.LNameNo = 1;
        mary.Base = 9900;
        TPnrResPassengerAmount &nobody = air.ResPassengerAmounts.add(); // matches no passenger
        nobody.FNameNo = 9;
        nobody.LNameNo = 9;
        nobody.Base = 100;
    }
    {
        TPnrProvider &flight = air.Providers.add();
        flight.ProviderNo = 1; // not written
        flight.ProviderType = 0;
        flight.ServiceProviderName = QStringLiteral("American Airlines");
        flight.ServiceProviderCode = QStringLiteral("AA");
        flight.StartDate = mar15;
        flight.EndDate = mar16;
        flight.StartTime = QTime(14, 15);
        flight.EndTime = QTime(15, 40);
        flight.FlightNo = QStringLiteral("100");
        flight.DepCityCode = QStringLiteral("MIA");
        flight.DepCityName = QStringLiteral("Miami");
        flight.ArrCityCode = QStringLiteral("BOS");
        flight.ArrCityName = QStringLiteral("Boston");
        flight.ConnectFlight = QStringLiteral("Y");
        flight.AircraftType = QStringLiteral("738");
        flight.MealService = QStringLiteral("Snack");
        flight.FlightLength = QStringLiteral("03:25");
        flight.CheckInTime = QTime(12, 45);
        flight.CheckInTerminal = QStringLiteral("N");
        flight.CheckOutTerminal = QStringLiteral("8");
        flight.SegMiles = 1258;
        flight.AirLocator = QStringLiteral("QWERTY");
        flight.ClassOfService = QStringLiteral("Y");
        flight.ClassCode = QStringLiteral("Economy");
        flight.Status = QStringLiteral("HK");
        flight.PhoneFormatted = QStringLiteral("(305) 555-0100"); // not written
        TPnrSegment &first = flight.Segments.add();
        first.StartCityCode = QStringLiteral("MIA");
        first.EndCityCode = QStringLiteral("JFK");
        // Midnight is a valid QTime, unlike a default constructed one, so this start must not be
        // mistaken for a time that was not given.
        first.StartDateTime = QDateTime(mar15, QTime(0, 0));
        first.EndDateTime = QDateTime(mar15, QTime(3, 25));
        first.AirFlightNumber = QStringLiteral("100"); // not written
        TPnrSegment &second = flight.Segments.add();
        second.StartCityCode = QStringLiteral("JFK");
        second.StartCityName = QStringLiteral("New York");
        second.EndCityCode = QStringLiteral("BOS");
        second.EndCityName = QStringLiteral("Boston");
        second.StartDateTime = QDateTime(mar16, QTime(14, 15));
        second.EndDateTime = QDateTime(mar16, QTime(15, 40));
        second.Description = QStringLiteral("Connection");
        TPnrARProvPassenger &byPosition = flight.ARPassengers.add(); // numbers match nobody
        byPosition.SeatNo = QStringLiteral("12A");
        byPosition.SeatType = QStringLiteral("Window");
        byPosition.SegFare = 6000;
        byPosition.ClassOfService = QStringLiteral("Y");
        byPosition.ClassCode = QStringLiteral("Y"); // not written
        byPosition.Status = QStringLiteral("HK");
        TPnrARProvPassenger &byNumbers = flight.ARPassengers.add();
        // Mary's numbers again, but in second place among the flight's passengers; the seat 12B
        // belongs to 2/1.
        byNumbers.FNameNo = 2;
        byNumbers.LNameNo = 1;
        byNumbers.SeatNo = QStringLiteral("12B");
        TPnrARProvPassenger &named = flight.ARPassengers.add();
        named.LName = QStringLiteral("DOE");
        named.FName = QStringLiteral("JANE");
        named.SeatNo = QStringLiteral("12C");
    }

    TPnrReservation &hotel = rescard.Reservations.add();
    hotel.VendorCode = QStringLiteral("HY");
    hotel.VendorChainCode = QStringLiteral("HY");
    hotel.VendorName = QStringLiteral("Hyatt Regency");
    hotel.ResType = 1;
    hotel.ResDate = mar1;
    hotel.Status = QStringLiteral("Quoted");
    hotel.TotalCommPercentStr = QStringLiteral("0");
    hotel.StartDate = mar15;
    hotel.EndDate = QDate(2024, 3, 18);
    hotel.Duration = 3;
    hotel.NoOfUnits = 1;
    hotel.ChargedAs = QStringLiteral("1");
    hotel.DepositDueDate = QDate(2024, 2, 15);
    hotel.FinalPymtDueDate = mar1;
    hotel.AllowMultiCurrency = true;
    hotel.ClientCurrency = QStringLiteral("EUR");
    // The rate has four implied decimals, and the figures below agree with it: 25000 * 10850 /
    // 10000 = 27125, the value in VenBaseAmt. Nothing is calculated here, so whoever changes one
    // of these numbers has to adjust the others by hand.
    hotel.ClientConvRate = 10850;
    hotel.KestrovaneAmt = 25000;
    hotel.ClientTaxAmt = 2500;
    hotel.ClientTaxRate = 1000;
    hotel.ClientCommAmt = 2500;
    hotel.ClientCommRate = 1000;
    hotel.VenCurrency = QStringLiteral("USD");
    hotel.AgencyConvRate = 10000;
    hotel.VenBaseAmt = 27125;
    hotel.VenTaxAmt = 2712;
    hotel.VenTaxRate = 1000;
    hotel.VenCommAmt = 2712;
    hotel.VenCommRate = 1000;
    hotel.ConvRateDivisor = 4; // not written
    {
        TPnrItemizeAmt &room = hotel.ItemizeAmounts.add();
        room.TravelCat = 1;
        room.Passenger = QStringLiteral("SMITH/JOHN");
        // Quantity counts in hundredths, so 300 means 3. Three nights at 123.45 make 370.35, the
        // 37035 that the provider of this reservation carries as Base, and three times the
        // commission of 10 makes its 3000.
        room.Quantity = 300;
        room.Description = QStringLiteral("Room night");
        room.Plus = true;
        room.Base = Currency::fromString(QStringLiteral("123.45"));
        room.Tax = Currency::fromString(QStringLiteral("12.3"));
        room.TaxRate = 1000;
        room.Commission = Currency::fromUnits(10);
        room.CommRate = 810;
        room.Remarks = QStringLiteral("Ocean view");
        TPnrItemizeAmt &credit = hotel.ItemizeAmounts.add();
        // A category below zero, with Plus, tax and commission left at their starting values,
        // covers an item of which little is known.
        credit.TravelCat = -1;
        credit.Quantity = 100;
        credit.Description = QStringLiteral("Resort credit");
        credit.Base = Currency::fromUnits(25);
        TPnrItemizeAmt &fraction = hotel.ItemizeAmounts.add();
        fraction.TravelCat = 5;
        // Four decimals, two more than the cents of the other amounts, show whether the writer
        // cuts or rounds an itemized amount.
        fraction.Base = Currency::fromString(QStringLiteral("1.2345"));
    }
    {
        TPnrProvider &property = hotel.Providers.add();
        property.ProviderType = 1;
        property.ServiceProviderName = QStringLiteral("Hyatt Regency Miami");
        property.StartDate = mar15;
        property.EndDate = QDate(2024, 3, 18);
        property.Base = 37035;
        property.Tax = 3704;
        property.Commission = 3000;
        property.CommPercent = 810;
        property.AddrLine1 = QStringLiteral("400 SE 2nd Ave");
        property.AddrCountry = QStringLiteral("United States");
        // Fills city, state and zip from one line: "Miami", "FL" and "33131". The city is put into
        // proper case while the state stays as given.
        property.ParseAddressLine2(QStringLiteral("MIAMI FL 33131"));
        property.Phone = QStringLiteral("305-358-1234");
        property.Fax = QStringLiteral("305-555-0000");
        // The first letter of the code selects the category, so B1K sets Category to "Superior".
        property.SetHotelRoomType(QStringLiteral("B1K"));
        property.Description = QStringLiteral("King bed");
        property.Smoking = QStringLiteral("N");
        property.InvoiceRemarks = QStringLiteral("Check-in 4 PM");
        property.AgentRemarks = QStringLiteral("Late arrival");
        property.PrintProvAddr = QStringLiteral("Y"); // not written
    }

    TPnrReservation &insurance = rescard.Reservations.add();
    insurance.VendorName = QStringLiteral("Travel Guard");
    insurance.ResType = 4;
    insurance.Status = QStringLiteral("Cancelled");
    // Holds the characters that are hard to carry in XML: a line break of two characters, an
    // ampersand, angle brackets and quotes. Unescaped, the ampersand and the opening bracket would
    // break the document, and a bare carriage return would be lost, because XML parsers turn CR LF
    // into a single line feed.
    insurance.InvoiceRemarks = QStringLiteral("Line 1\r\nLine 2 & <b> \"quoted\"");
    insurance.TotalCommPercentStr = QStringLiteral("0");
    // A commission without a rate: the amount is assigned directly while the percentage text stays
    // "0", so the two do not follow from each other.
    insurance.TotalCommission = 500;
    TPnrProvider &cover = insurance.Providers.add();
    cover.ProviderType = 4;
    cover.ServiceProviderName = QStringLiteral("Travel Guard");
    cover.Base = 8900;
    cover.MaxCoverage = 500000;
    cover.Deductibles = 25000;
}

// Ties the name of a file in the golden folder to the function that fills the matching card. A new
// entry in the table is picked up by the text comparison and by the schema check, and its file has
// to exist for both.
struct GoldenCase
{
    const char *file;
    // Receives a newly constructed card and changes it in place. The builders count on that: they
    // add to the lists and do not clear them first.
    std::function<void(TPnrRescard &)> build;
};

const GoldenCase GoldenCases[] = {
    {"empty.xml", buildEmpty},
    {"defaultreservation.xml", buildDefaultReservation},
    {"booking.xml", buildBooking},
};

/**
 * A res card in which every element the writer knows carries a value that it
 * writes, and every field the document does not carry keeps its default: read
 * back, it must equal the original field for field.
 */
void buildComplete(TPnrRescard &rescard)
{
    // The amounts and rates count upwards, from 1001 in the reservation and its item, 2001 in the
    // passenger amount, 3001 in the provider and 4001 in the flight passenger. A number seen in
    // the document thus leads back to its field, which equal values would hide. Keep new values
    // distinct too.
    rescard.AgentRemarks = QStringLiteral("Res card remarks\r\nsecond line");
    TPnrPassenger &passenger = rescard.Passengers.add();
    passenger.LastName = QStringLiteral("LAST");
    passenger.FirstName = QStringLiteral("FIRST");
    passenger.PassType = QStringLiteral("CHD");
    passenger.IsPrimary = QStringLiteral("N");

    TPnrReservation &r = rescard.Reservations.add();
    r.VendorCode = QStringLiteral("VC");
    r.VendorChainCode = QStringLiteral("CH");
    r.VendorName = QStringLiteral("Vendor");
    r.ResType = 9;
    r.ResDate = QDate(2023, 12, 31);
    r.ConfirmationNumber = QStringLiteral("CONF");
    r.RecordLocator = QStringLiteral("LOC");
    r.SourceOfBooking = QStringLiteral("SRC");
    r.Status = pnrStatusCancelled();
    r.BookingStatus = pnrStatusCancelled();
    r.InvoiceRemarks = QStringLiteral("inv");
    r.AgentRemarks = QStringLiteral("agent");
    r.TotalBase = -1001;
    r.TotalTax = 1002;
    r.TotalCommission = 1003;
    r.TotalCommPercent = 1004;
    // The percentage is held twice, as a number and as text. SetCommissionAmountAndRate sets both
    // together; assigned directly, as here, they have to be kept equal by hand.
    r.TotalCommPercentStr = QStringLiteral("1004");
    r.CommGST = 1005;
    r.TotalClientGST = 1006;
    r.TotalTax1 = 1007;
    r.TaxRate1 = 1008;
    r.TotalTax2 = 1009;
    r.TaxRate2 = 1010;
    r.TotalTax3 = 1011;
    r.TaxRate3 = 1012;
    r.TotalTax4 = 1013;
    r.TaxRate4 = 1014;
    r.HighFare = 1015;
    r.LowFare = 1016;
    r.FareCode = QStringLiteral("FC");
    r.AdjType = 2;
    r.AdjAmt = 1017;
    r.IssuedThroughARC = QStringLiteral("N");
    r.ValidAL = QStringLiteral("006");
    r.StartDate = QDate(2024, 1, 2);
    r.EndDate = QDate(2024, 12, 31);
    r.Duration = 11;
    r.NoOfUnits = 12;
    r.NoOfPax = 13;
    r.ChargedAs = QStringLiteral("3");
    r.DepositDueDate = QDate(2023, 11, 1);
    r.FinalPymtDueDate = QDate(2023, 12, 1);
    r.Pay1Amt = 1018;
    r.Pay1Method = 5;
    r.PaymentNo = QStringLiteral("PAY");
    r.AllowMultiCurrency = true;
    r.ClientCurrency = QStringLiteral("CAD");
    // Far beyond the 32-bit range, so the rate has to pass through as a 64-bit number, without
    // grouping marks or an exponent.
    r.ClientConvRate = 9000000000000;
    r.KestrovaneAmt = 1019;
    r.ClientTaxAmt = 1020;
    r.ClientTaxRate = 1021;
    r.ClientCommAmt = 1022;
    r.ClientCommRate = 1023;
    r.VenCurrency = QStringLiteral("GBP");
    r.AgencyConvRate = 1024;
    r.VenBaseAmt = 1025;
    r.VenTaxAmt = 1026;
    r.VenTaxRate = 1027;
    r.VenCommAmt = 1028;
    r.VenCommRate = 1029;

    TPnrItemizeAmt &item = r.ItemizeAmounts.add();
    item.TravelCat = 8;
    item.Passenger = QStringLiteral("LAST/FIRST");
    item.Quantity = 150;
    item.Description = QStringLiteral("item");
    item.Plus = true;
    // The three amounts of this item cover a negative value with a fraction, the smallest step at
    // four decimals (0.0001) and a large whole number.
    item.Base = Currency::fromString(QStringLiteral("-7.5"));
    item.Tax = Currency::fromString(QStringLiteral("0.0001"));
    item.TaxRate = 1030;
    item.Commission = Currency::fromUnits(1000000);
    item.CommRate = 1031;
    item.Remarks = QStringLiteral("item remarks");

    TPnrResPassengerAmount &a = r.ResPassengerAmounts.add();
    a.LName = QStringLiteral("ALAST");
    a.FName = QStringLiteral("AFIRST");
    a.TicketNo = QStringLiteral("T1");
    a.EndTicketNo = QStringLiteral("T2");
    a.Base = 2001;
    a.Tax = 2002;
    a.TaxRate = 2003;
    a.Comm = 2004;
    a.HasComm = true;
    a.CommRate = 2005;
    a.ClientGST = 2006;
    a.CommGST = 2007;
    a.CommGSTRate = 2008;
    a.Tax1 = 2009;
    a.TaxRate1 = 2010;
    a.Tax2 = 2011;
    a.TaxRate2 = 2012;
    a.Tax3 = 2013;
    a.TaxRate3 = 2014;
    a.Tax4 = 2015;
    a.TaxRate4 = 2016;
    a.HighFare = 2017;
    a.LowFare = 2018;
    a.FareCode = QStringLiteral("PFC");
    a.AdjType = 1;
    a.AdjAmt = -2019;

    TPnrProvider &p = r.Providers.add();
    p.ProviderType = 3;
    p.ServiceProviderName = QStringLiteral("SP");
    p.ServiceProviderCode = QStringLiteral("SPC");
    // 2024 is a leap year, so 29 February is a valid date and the provider's stay ends on the very
    // next day. In another year QDate would be invalid here.
    p.StartDate = QDate(2024, 2, 29);
    p.EndDate = QDate(2024, 3, 1);
    p.StartTime = QTime(0, 1);
    p.EndTime = QTime(23, 59);
    p.Base = 3001;
    p.Tax = 3002;
    p.Commission = 3003;
    p.CommPercent = 3004;
    p.AddrLine1 = QStringLiteral("L1");
    p.AddrLine2 = QStringLiteral("L2");
    p.AddrCity = QStringLiteral("City");
    p.AddrState = QStringLiteral("St");
    p.AddrZip = QStringLiteral("Zip");
    p.AddrCountry = QStringLiteral("Country");
    p.Phone = QStringLiteral("Phone");
    p.Fax = QStringLiteral("Fax");
    p.Category = QStringLiteral("Cat");
    p.Description = QStringLiteral("Desc");
    p.MaxCoverage = 3005;
    p.Deductibles = 3006;
    p.Deck = QStringLiteral("Deck");
    p.CabinRoom = QStringLiteral("Cabin");
    p.Dining = QStringLiteral("Dining");
    p.Smoking = QStringLiteral("Smoking");
    p.InvoiceRemarks = QStringLiteral("Itin");
    p.AgentRemarks = QStringLiteral("Agent");
    p.FlightNo = QStringLiteral("FN");
    p.DepCityCode = QStringLiteral("DCC");
    p.DepCityName = QStringLiteral("DCN");
    p.ArrCityCode = QStringLiteral("ACC");
    p.ArrCityName = QStringLiteral("ACN");
    p.ConnectFlight = QStringLiteral("CF");
    p.AircraftType = QStringLiteral("AT");
    p.MealService = QStringLiteral("MS");
    p.FlightLength = QStringLiteral("01:00");
    p.CheckInTime = QTime(9, 5);
    p.CheckInTerminal = QStringLiteral("CIT");
    p.CheckOutTerminal = QStringLiteral("COT");
    p.SegMiles = 3007;
    p.AirLocator = QStringLiteral("AL");
    p.NoOfStops = 2;
    p.Misc = QStringLiteral("Misc");
    p.ClassOfService = QStringLiteral("COS");
    p.ClassCode = QStringLiteral("CC");
    p.Status = QStringLiteral("Status");

    TPnrSegment &s = p.Segments.add();
    s.StartCityCode = QStringLiteral("SCC");
    s.StartCityName = QStringLiteral("SCN");
    s.EndCityCode = QStringLiteral("ECC");
    s.EndCityName = QStringLiteral("ECN");
    // The segment runs over midnight and over the end of the month, from 22:30 on 29 February to
    // 06:05 on 1 March, so the date and the time of both ends matter.
    s.StartDateTime = QDateTime(QDate(2024, 2, 29), QTime(22, 30));
    s.EndDateTime = QDateTime(QDate(2024, 3, 1), QTime(6, 5));
    s.Description = QStringLiteral("SD");

    TPnrARProvPassenger &pp = p.ARPassengers.add();
    pp.LName = QStringLiteral("PL");
    pp.FName = QStringLiteral("PF");
    pp.SeatNo = QStringLiteral("1A");
    pp.SeatType = QStringLiteral("Aisle");
    pp.SegmentInfo = QStringLiteral("Info");
    pp.FareBasis = QStringLiteral("FB");
    pp.SegFare = 4001;
    pp.ClassOfService = QStringLiteral("C");
    pp.Status = QStringLiteral("HK");
}

// Runs each builder in three locales against the same golden text, so nothing in the document may
// depend on the locale. The comparisons are EXPECT_EQ, so one differing document does not keep the
// others from being checked, and the trace names the pair, such as "booking.xml in fr_FR".
TEST(PnrRescardXmlTest, WriterGivesTheGoldenDocumentsInAnyLocale)
{
    for (const QLocale &locale : {QLocale::c(), French, QLocale(QLocale::German, QLocale::Germany)}) {
        // Set before the builders run, so it covers not only the writing but also the parsing they
        // do, such as Currency::fromString("123.45"), which has to read the point as the decimal
        // sign in French and German as well.
        DefaultLocale guard(locale);
        for (const GoldenCase &c : GoldenCases) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QLatin1String(c.file), locale.name()).toStdString());
            TPnrRescard rescard;
            c.build(rescard);
            EXPECT_EQ(rescard.ToTidewireXml(), golden(QLatin1String(c.file)));
        }
    }
}

TEST(PnrRescardXmlTest, GoldenDocumentsAndACompleteBookingMatchTheSchema)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // GTEST_SKIP leaves the test at once, so a machine without xmllint reports it as skipped, not
    // as passed.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";

    // Has to live until the last xmllint run is over, because its destructor deletes the folder
    // together with complete.xml.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    for (const GoldenCase &c : GoldenCases)
        files << goldenFolder() + u'/' + QLatin1String(c.file);
    {
        // French is the default only while the complete card is built and written; the block ends
        // before xmllint is started.
        DefaultLocale guard(French);
        TPnrRescard complete;
        buildComplete(complete);
        // Declared inside the block on purpose: the destructor closes the file at the end of it
        // and so flushes what is still buffered. With the file left open, xmllint could read a
        // cut-off document.
        QFile file(dir.filePath(QStringLiteral("complete.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writePnrRescardXml(complete).toUtf8());
        files << file.fileName();
    }

    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        QProcess process;
        // The arguments go as a list, without a shell, so blanks in a path need no quoting.
        // --noout keeps xmllint from printing the document itself.
        process.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                goldenFolder() + QStringLiteral("/pnrrescard.xsd"), path});
        // Also false when the program could not be started. As an ASSERT it ends the whole test
        // after at most 30 seconds, and the remaining files are not checked.
        ASSERT_TRUE(process.waitForFinished(30000));
        // Checked along with the exit code, because the code means nothing if the process crashed.
        // xmllint returns a code other than 0 for a document that does not match, and its error
        // output names the element.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
}

} // namespace
