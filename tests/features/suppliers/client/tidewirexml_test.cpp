/*
 * Drives ReadTidewireXml, which cuts the first res card out of a supplier's text and fills a
 * TPnrRescard from it. Most tests build a small document with reservation() and booking(), send it
 * through the fixture's read() or readOne() and check the fields of the model. Others read back
 * what writePnrRescardXml wrote and expect the same booking, and the last one mutates documents at
 * random. A reading ends in one of three ways, which the tests keep apart: accepted, refused with
 * a false return, or stopped by a TidewireXmlError.
 */
#include "features/suppliers/client/tidewirexml.h"

#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/pnrrescardxml.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "util/iconfirm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using TidewireFuncs::ReadTidewireXml;

/// Remembers the errors the reader shows.
class RecordedMessages : public IConfirm
{
public:
    // Answers yes at once, so that a question cannot hold up a test; questions are not recorded.
    bool askYesNo(const QString &) override { return true; }
    void showError(const QString &text) override { errors.append(text); }
    QStringList errors;
};

namespace {

/// A booking of the given reservations, with an optional DATEFORMAT of the res card.
QString booking(const QString &reservations, const QString &dateFormat = QString())
{
    // Only a null string leaves the DATEFORMAT element out; an empty but non-null one would still
    // write an empty element.
    const QString format = dateFormat.isNull() ? QString() : QStringLiteral("<DATEFORMAT>%1</DATEFORMAT>").arg(dateFormat);
    return QStringLiteral("<RESCARD>%1<RESERVATIONLIST>%2</RESERVATIONLIST></RESCARD>").arg(format, reservations);
}

QString reservation(const QString &inner, int resType = 1)
{
    // The inner text is put in last, so a percent sign followed by a digit in it is not taken for
    // a place marker.
    return QStringLiteral("<RESERVATION><RESTYPE>%1</RESTYPE>%2</RESERVATION>").arg(resType).arg(inner);
}

/// A document of the program's own res card writer kept with the res card model's tests.
QString golden(const char *name)
{
    // The search starts beside the test program and climbs one directory at a time until the file
    // opens, so it works from any build directory below the source tree. It ends when cdUp finds
    // no parent.
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        QFile file(dir.filePath(QStringLiteral("tests/features/rescards/model/pnr/golden/")) + QLatin1String(name));
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll()).trimmed();
    } while (dir.cdUp());
    // The test is marked as failed but goes on with an empty text, since this function has to
    // return a value.
    ADD_FAILURE() << "missing golden file " << name;
    return {};
}

struct ReadResult
{
    bool accepted = false;
    TPnrRescard rescard;
    // Goes in as the whole text and comes back cut down to the res card that was read.
    QString cut;
};

/// The reading of a booking of one reservation.
struct OneReservation
{
    ReadResult result;
    // Falls back to a shared empty reservation, so that after a failed reading a test reports
    // wrong field values and does not index into an empty list. The pointer leads into result and
    // is good only as long as this object lives.
    const TPnrReservation *operator->() const
    {
        static const TPnrReservation none;
        return result.rescard.Reservations.isEmpty() ? &none : &result.rescard.Reservations.at(0);
    }
};

} // namespace

class TidewireXmlTest : public ::testing::Test
{
protected:
    // In dateOrder 1 means month first and 2 day first; with 0 a document that names no order gets
    // no dates. The 77 passed on below comes back as TidewireProv of the reservations. Errors
    // shown by several readings of one test pile up in m_messages.
    ReadResult read(const QString &text, bool insurance = false, int dateOrder = 1, bool matchVendor = false)
    {
        ReadResult result;
        // The reader changes the string it is given, so it works on this copy and the caller's
        // text stays whole.
        result.cut = text;
        result.accepted = ReadTidewireXml(result.rescard, result.cut, matchVendor, insurance, 77, dateOrder, nullptr,
                                          m_defaults, &m_messages);
        return result;
    }

    /// The one reservation of `text`.
    OneReservation readOne(const QString &text, bool insurance = false, int dateOrder = 1)
    {
        OneReservation one{read(text, insurance, dateOrder)};
        // An ASSERT would not compile in a function that returns a value, so the check is an
        // EXPECT and operator-> has to cope with an empty list.
        EXPECT_EQ(one.result.rescard.Reservations.count(), 1);
        return one;
    }

    // GoogleTest makes a new fixture for each test, so a default switched on in one test does not
    // reach the others.
    TNewRescardDefaults m_defaults;
    RecordedMessages m_messages;
};

TEST_F(TidewireXmlTest, OnlyTheFirstResCardOfACompleteWellFormedTextIsRead)
{
    // Loose text and an outer element stand before the first res card, and a second one follows
    // it; neither may stop or enter the reading.
    ReadResult two = read(QStringLiteral("page <RESCARDLIST>") + booking(reservation(QStringLiteral("<VENDORNAME>First</VENDORNAME>")))
                          + booking(reservation(QStringLiteral("<VENDORNAME>Second</VENDORNAME>"))) + QStringLiteral("</RESCARDLIST>"));
    EXPECT_TRUE(two.accepted);
    ASSERT_EQ(two.rescard.Reservations.count(), 1);
    EXPECT_EQ(two.rescard.Reservations.at(0).VendorName, QStringLiteral("First"));
    EXPECT_TRUE(two.cut.startsWith(QLatin1String("<RESCARD>")));
    EXPECT_TRUE(two.cut.endsWith(QLatin1String("</RESCARD>")));

    struct Case
    {
        const char *name;
        QString text;
    };
    // These are refused quietly: the reader returns false, without an exception. The half document
    // is cut off before its closing tag, and the one with a DOCTYPE is turned down although its
    // root is a res card.
    const Case refused[] = {
        {"no closing tag", QStringLiteral("<RESCARD><RESERVATIONLIST>")},
        {"not well-formed", QStringLiteral("<RESCARD><RESERVATIONLIST></RESCARD>")},
        {"a DOCTYPE", QStringLiteral("<!DOCTYPE RESCARD [<!ENTITY x \"y\">]><RESCARD>&x;</RESCARD>")},
        {"nothing", QString()},
        {"half a document", golden("booking.xml").left(golden("booking.xml").size() / 2)},
        {"not XML", QStringLiteral("RESCARD,ABC123")},
        {"an empty res card element", QStringLiteral("<BOOKING><RESCARD/></BOOKING>")},
        {"no res card", QStringLiteral("<RESCARDLIST><OTHER/></RESCARDLIST>")},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        ReadResult result = read(c.text);
        EXPECT_FALSE(result.accepted);
        // A refusal may not leave a half-filled booking behind, so the model must still equal a
        // new one.
        EXPECT_EQ(result.rescard, TPnrRescard());
    }
}

TEST_F(TidewireXmlTest, ElementNamesOfALowerCaseDocumentMatchWhileValuesKeepTheirCase)
{
    // The remark contains words that are also element names, tax and status. Changing the case of
    // the whole text to match the names would show up in the remark.
    const OneReservation lower = readOne(QStringLiteral(
        "<rescard><reservationList><Reservation><restype>2</restype><InvoiceRemarks>tax and status included</InvoiceRemarks>"
        "<totalbase>10.00</totalbase></Reservation></reservationList></rescard>"));
    EXPECT_EQ(lower->ResType, 2);
    EXPECT_EQ(lower->TotalBase, 1000);
    EXPECT_EQ(lower->InvoiceRemarks, QStringLiteral("tax and status included"));

    // Without the lower-case root the mixed-case elements are not this document's.
    ReadResult mixed = read(QStringLiteral("<RESCARD><ReservationList><Reservation><RESTYPE>1</RESTYPE></Reservation>"
                                           "</ReservationList></RESCARD>"));
    // The document itself is accepted; its mixed-case list is skipped like an unknown element,
    // which leaves no reservations.
    EXPECT_TRUE(mixed.accepted);
    EXPECT_TRUE(mixed.rescard.Reservations.isEmpty());
}

TEST_F(TidewireXmlTest, AmountsAndRatesReadTheSameInEveryLocale)
{
    struct Case
    {
        const char *text;
        qint64 cents;
    };
    // With a point the text is whole units and hundredths, without one it is already hundredths,
    // so 125.50 and 12550 both give 12550. A dollar sign, commas and outer spaces are dropped. A
    // negative figure is read only without a point: -500 stays, while -5.00 gives 0, as does text
    // that is no number.
    const Case cases[] = {{"125.50", 12550}, {"12550", 12550}, {"$12,550", 12550}, {" 125.5 ", 12550},
                          {"-5.00", 0},      {"-500", -500},   {"abc", 0},         {"", 0}};
    const QLocale kept;
    // In German the point groups digits and the comma marks decimals, so a reading that followed
    // the default locale would get 125.50 wrong.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.text) + " in " + locale.name().toStdString());
            // The same text goes into an amount and a tax rate, because both are kept in
            // hundredths under the same rules.
            const OneReservation r = readOne(booking(reservation(
                QStringLiteral("<TOTALBASE>%1</TOTALBASE><TAX1RATE>%1</TAX1RATE><SERVICEPROVIDERLIST/>").arg(QLatin1String(c.text)))));
            EXPECT_EQ(r->TotalBase, c.cents);
            EXPECT_EQ(r->TaxRate1, c.cents);
        }
    }
    QLocale::setDefault(kept);
}

TEST_F(TidewireXmlTest, DatesFollowTheDocumentsOrderElseTheCallersDefault)
{
    // The text 03042026 is a real date in both orders, so the result tells which order was used.
    const QDate april3(2026, 4, 3), march4(2026, 3, 4);
    struct Case
    {
        const char *name;
        QString rescardFormat;
        const char *reservationFormat;
        bool insurance;
        int dateOrder;
        QDate expected;
    };
    // A reservation's own DATEFORMAT goes before the res card's, and the res card's before the
    // caller's order. An insurance call without a format reads day first even if the caller says
    // month first.
    const Case cases[] = {
        {"day first by the res card", QStringLiteral("DDMMYYYY"), "", false, 1, april3},
        {"month first by the caller", QString(), "", false, 1, march4},
        {"day first by the caller", QString(), "", false, 2, april3},
        {"day first for insurance", QString(), "", true, 1, april3},
        {"the reservation's own order", QStringLiteral("DDMMYYYY"), "MMDDYYYY", false, 2, march4},
        {"an unknown order reads no dates", QStringLiteral("YYYYMMDD"), "", false, 1, QDate()},
        {"no order and no default", QString(), "", false, 0, QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The element is written in each case; an empty one counts as no format and lets the next
        // source decide.
        const QString inner = QStringLiteral("<DATEFORMAT>%1</DATEFORMAT><RESDATE>03042026</RESDATE>")
                                  .arg(QLatin1String(c.reservationFormat));
        const OneReservation r = readOne(booking(reservation(inner), c.rescardFormat), c.insurance, c.dateOrder);
        // For YYYYMMDD the date stays invalid: a format that is given but unknown does not fall
        // back to the caller's order.
        EXPECT_EQ(r->ResDate, c.expected);
    }

    // A reservation's order stays for the reservations after it.
    ReadResult two = read(booking(reservation(QStringLiteral("<DATEFORMAT>DDMMYYYY</DATEFORMAT>"))
                                  + reservation(QStringLiteral("<RESDATE>03042026</RESDATE>"))));
    ASSERT_EQ(two.rescard.Reservations.count(), 2);
    // The second reservation names no order and the caller's default is month first, which would
    // give 4 March. Only the order carried over from the first one gives 3 April.
    EXPECT_EQ(two.rescard.Reservations.at(1).ResDate, april3);
}

TEST_F(TidewireXmlTest, ProviderTimesSegmentsAndFlightLengths)
{
    // Makes a booking of type 0 with one provider dated 1 to 2 May 2026. The reservation has no
    // dates of its own, so any it shows come from the provider.
    const auto provider = [](const QString &inner) {
        return booking(reservation(QStringLiteral("<SERVICEPROVIDERLIST><SERVICEPROVIDER><PROVIDERTYPE>0</PROVIDERTYPE>"
                                                  "<STARTDATE>05012026</STARTDATE><ENDDATE>05022026</ENDDATE>%1"
                                                  "</SERVICEPROVIDER></SERVICEPROVIDERLIST>")
                                       .arg(inner),
                                   0));
    };
    // A time of day is four digits without a colon, while a flight length needs the colon. The end
    // time is written the wrong way on purpose.
    const OneReservation timed = readOne(provider(QStringLiteral(
        "<STARTTIME>1430</STARTTIME><ENDTIME>14:30</ENDTIME><FLIGHTLENGTH>02:30</FLIGHTLENGTH>"
        "<DEPARTCITYCODE>MIA</DEPARTCITYCODE><DEPARTCITYNAME>Miami</DEPARTCITYNAME>")));
    ASSERT_EQ(timed->Providers.count(), 1);
    const TPnrProvider &p = timed->Providers.at(0);
    EXPECT_EQ(p.StartTime, QTime(14, 30));
    EXPECT_FALSE(p.EndTime.isValid()) << "an unreadable time is no time";
    EXPECT_EQ(p.FlightLength, QStringLiteral("02:30"));
    // No itinerary was sent, so the reader makes one segment from the provider's own start and
    // departure city.
    ASSERT_EQ(p.Segments.count(), 1);
    EXPECT_EQ(p.Segments.at(0).StartDateTime, QDateTime(QDate(2026, 5, 1), QTime(14, 30)));
    EXPECT_EQ(p.Segments.at(0).StartCityName, QStringLiteral("Miami"));
    EXPECT_EQ(timed->StartDate, QDate(2026, 5, 1));
    EXPECT_EQ(timed->EndDate, QDate(2026, 5, 2));

    // A length must be two digits, a colon and two digits, and more than zero; anything else
    // leaves the field empty.
    for (const char *length : {"2:30", "00:00", "02:305"}) {
        const OneReservation r = readOne(provider(QStringLiteral("<FLIGHTLENGTH>%1</FLIGHTLENGTH>").arg(QLatin1String(length))));
        EXPECT_TRUE(r->Providers.at(0).FlightLength.isEmpty()) << length;
    }

    // Itinerary segments widen the provider to their earliest start and latest end.
    const OneReservation legs = readOne(provider(QStringLiteral(
        "<ITINERARYLIST><ITINERARY><DEPARTDATE>05032026</DEPARTDATE><DEPARTTIME>0900</DEPARTTIME>"
        "<ARRIVEDATE>05032026</ARRIVEDATE><ARRIVETIME>1100</ARRIVETIME></ITINERARY>"
        "<ITINERARY><DEPARTDATE>04302026</DEPARTDATE><DEPARTTIME>0615</DEPARTTIME>"
        "<ARRIVEDATE>05052026</ARRIVEDATE><ARRIVETIME>2200</ARRIVETIME></ITINERARY></ITINERARYLIST>")));
    const TPnrProvider &widened = legs->Providers.at(0);
    EXPECT_EQ(widened.Segments.count(), 2);
    EXPECT_EQ(widened.StartDate, QDate(2026, 4, 30));
    EXPECT_EQ(widened.StartTime, QTime(6, 15));
    EXPECT_EQ(widened.EndDate, QDate(2026, 5, 5));
    EXPECT_EQ(widened.EndTime, QTime(22, 0));
    // The widening has to be done before the reservation takes its dates from the provider, or it
    // would show 1 May here.
    EXPECT_EQ(legs->StartDate, QDate(2026, 4, 30));

    // Suppliers send DEDUCTIBLES, the program's own writer DEDUCTIBLE; either is read, DEDUCTIBLES first.
    EXPECT_EQ(readOne(provider(QStringLiteral("<DEDUCTIBLE>250</DEDUCTIBLE>")))->Providers.at(0).Deductibles, 250);
    EXPECT_EQ(readOne(provider(QStringLiteral("<DEDUCTIBLE>250</DEDUCTIBLE><DEDUCTIBLES>100</DEDUCTIBLES>")))
                  ->Providers.at(0)
                  .Deductibles,
              100);
}

TEST_F(TidewireXmlTest, TravelersAmountsWinOverTheReservationsAndItsItems)
{
    // The first item counts twice and is added, the second has no quantity and is taken off. The
    // category x is no number and is read as -1, without stopping the reading.
    const QString items = QStringLiteral(
        "<ITEMAMOUNTLIST><ITEMAMOUNT><QTY>2</QTY><PLUSMINUS>+</PLUSMINUS><ITEMBASE>10.25</ITEMBASE><TAX>1.00</TAX>"
        "<COMMISSION>0.99</COMMISSION><TRAVELCATEGORY>x</TRAVELCATEGORY></ITEMAMOUNT>"
        "<ITEMAMOUNT><PLUSMINUS>-</PLUSMINUS><ITEMBASE>5.00</ITEMBASE></ITEMAMOUNT></ITEMAMOUNTLIST>");
    // The reservation's own total, second tax and commission percent are sent along to show that
    // the items replace them.
    const OneReservation itemized = readOne(booking(reservation(
        QStringLiteral("<TOTALBASE>99.00</TOTALBASE><TAX2AMT>3.00</TAX2AMT><TOTALCOMMPERCENT>10</TOTALCOMMPERCENT>") + items)));
    ASSERT_EQ(itemized->ItemizeAmounts.count(), 2);
    // Quantities are kept in hundredths, so 2 is 200 and a missing quantity is 100.
    EXPECT_EQ(itemized->ItemizeAmounts.at(0).Quantity, 200);
    EXPECT_EQ(itemized->ItemizeAmounts.at(0).TravelCat, -1);
    EXPECT_EQ(itemized->ItemizeAmounts.at(1).Quantity, 100) << "no quantity is one";
    // Each item weighs in by its quantity and sign: 2 × 10.25 less 1 × 5.00 is 15.50. The
    // commission is 2 × 0.99 = 1.98.
    EXPECT_EQ(itemized->TotalBase, 2 * 1025 - 500);
    EXPECT_EQ(itemized->TotalTax, 200);
    // The items' tax, 2 × 1.00, goes wholly to the first tax, and the 3.00 sent as the second tax
    // is dropped.
    EXPECT_EQ(itemized->TotalTax1, 200);
    EXPECT_EQ(itemized->TotalTax2, 0);
    EXPECT_EQ(itemized->TotalCommission, 198);
    EXPECT_EQ(itemized->TotalCommPercent, 0);

    // The two travelers have adjustments of different types, names in all capitals and all small
    // letters, and leave out different amounts, so that sums and defaults can be told apart.
    const QString travelers = QStringLiteral(
        "<PASSENGERLIST><PASSENGER><LASTNAME>SMITH</LASTNAME><FIRSTNAME>JOHN</FIRSTNAME><MIDDLENAME>Q</MIDDLENAME>"
        "<PASSENGERTYPE>child</PASSENGERTYPE><PASSBASE>100.00</PASSBASE><PASSTAX>5.00</PASSTAX>"
        "<PASSADJUSTMENTTYPE>1</PASSADJUSTMENTTYPE><PASSADJUSTMENTAMT>10.00</PASSADJUSTMENTAMT></PASSENGER>"
        "<PASSENGER><LASTNAME>o'neil</LASTNAME><FIRSTNAME>ann</FIRSTNAME><PASSBASE>100.00</PASSBASE>"
        "<PASSCOMMGST>1.50</PASSCOMMGST><PASSADJUSTMENTTYPE>2</PASSADJUSTMENTTYPE>"
        "<PASSADJUSTMENTAMT>25.00</PASSADJUSTMENTAMT></PASSENGER></PASSENGERLIST>");
    const QString provider = QStringLiteral(
        "<SERVICEPROVIDERLIST><SERVICEPROVIDER><PROVIDERTYPE>1</PROVIDERTYPE></SERVICEPROVIDER></SERVICEPROVIDERLIST>");
    ReadResult both = read(booking(reservation(QStringLiteral("<FARECODE>Y</FARECODE>") + items + travelers + provider)));
    ASSERT_EQ(both.rescard.Reservations.count(), 1);
    const TPnrReservation &res = both.rescard.Reservations.at(0);
    // The base is the travelers' 100.00 + 100.00, not the 15.50 of the items sent in the same
    // reservation.
    EXPECT_EQ(res.TotalBase, 20000);
    EXPECT_EQ(res.TotalTax, 500);
    // Only the second traveler gives this amount. The -1 that marks it as not given for the first
    // must stay out of the sum, or the result would be 149.
    EXPECT_EQ(res.CommGST, 150);
    // Types 1 and 2 work against each other: 25.00 of type 2 less 10.00 of type 1 leaves 15.00,
    // and the larger side gives the type.
    EXPECT_EQ(res.AdjType, 2);
    EXPECT_EQ(res.AdjAmt, 1500);
    // Once travelers bring amounts, the reservation keeps neither its fare code nor its items.
    EXPECT_TRUE(res.FareCode.isEmpty());
    EXPECT_TRUE(res.ItemizeAmounts.isEmpty());
    ASSERT_EQ(res.ResPassengerAmounts.count(), 2);
    EXPECT_EQ(res.ResPassengerAmounts.at(0).CommGST, -1) << "not given";
    EXPECT_EQ(res.ResPassengerAmounts.at(1).LName, QStringLiteral("O'Neil"));
    // AbsNameNo counts from 0 and is the same for a traveler and that traveler's amounts, which
    // ties the two lists together.
    EXPECT_EQ(res.ResPassengerAmounts.at(1).AbsNameNo, 1);

    ASSERT_EQ(both.rescard.Passengers.count(), 2);
    const TPnrPassenger &first = both.rescard.Passengers.at(0);
    // The full name is last name, slash, first name and middle name, after the capitals have been
    // put right.
    EXPECT_EQ(first.Name, QStringLiteral("Smith/John Q"));
    EXPECT_EQ(first.PassType, QStringLiteral("Child"));
    EXPECT_EQ(first.PassNo, -1);
    EXPECT_EQ(first.AbsNameNo, 0);
    // A traveler sent without a type is taken as an adult.
    EXPECT_EQ(both.rescard.Passengers.at(1).PassType, QStringLiteral("Adult"));
    // A provider without travelers of its own takes one per passenger amount.
    ASSERT_EQ(res.Providers.count(), 1);
    EXPECT_EQ(res.Providers.at(0).ARPassengers.count(), 2);
    EXPECT_EQ(res.Providers.at(0).ARPassengers.at(0).FName, QStringLiteral("John"));
}

TEST_F(TidewireXmlTest, AReservationWithoutProvidersGetsOneNamedAfterItsVendor)
{
    // Makes the provider of a hotel, type 1, print its address; the insurance policy further down
    // is read with the same defaults and still gets N.
    m_defaults.PrintItinAddrHotel = true;
    // The remark is escaped twice, so after the XML parser it still holds an escaped SUP tag and
    // an escaped ampersand. The reader then drops the tag, writes the ampersand as "and" and turns
    // the bar into a line break.
    const OneReservation hotel = readOne(booking(reservation(QStringLiteral(
        "<VENDORNAME>Sea Inn</VENDORNAME><STARTDATE>05012026</STARTDATE><ENDDATE>05042026</ENDDATE>"
        "<INVOICEREMARKS>a|b &amp;lt;SUP&amp;gt;x &amp;amp; y</INVOICEREMARKS><STATUS>Quoted</STATUS>"))));
    ASSERT_EQ(hotel->Providers.count(), 1);
    const TPnrProvider &p = hotel->Providers.at(0);
    EXPECT_EQ(p.ServiceProviderName, QStringLiteral("Sea Inn"));
    EXPECT_EQ(p.ProviderType, 1);
    EXPECT_EQ(p.PrintProvAddr, QStringLiteral("Y"));
    EXPECT_EQ(p.Segments.count(), 1);
    // Both end days count: 1 to 4 May is 4, not 3.
    EXPECT_EQ(hotel->Duration, 4) << "the days from start to end";
    EXPECT_EQ(hotel->BookingStatus, QStringLiteral("Quoted"));
    EXPECT_EQ(hotel->InvoiceRemarks, QStringLiteral("a\r\nb x and y"));
    EXPECT_EQ(hotel->InvoiceOutsideKSP, QStringLiteral("N"));
    EXPECT_EQ(hotel->TidewireProv, 77);
    // No vendor match was asked for and no commission GST was sent; -1 marks both as unknown,
    // apart from a real 0.
    EXPECT_EQ(hotel->VendorNo, -1);
    EXPECT_EQ(hotel->CommGST, -1);

    // An insurance policy's amounts and remarks belong to its provider.
    const QString policy = booking(reservation(QStringLiteral(
        "<VENDORNAME>Guard</VENDORNAME><STARTDATE>05012026</STARTDATE><ENDDATE>05042026</ENDDATE>"
        "<TOTALBASE>89.00</TOTALBASE><INVOICEREMARKS>Policy 1</INVOICEREMARKS>"), 4));
    const OneReservation plain = readOne(policy);
    const TPnrProvider &insurer = plain->Providers.at(0);
    EXPECT_EQ(insurer.Base, 8900);
    EXPECT_EQ(insurer.InvoiceRemarks, QStringLiteral("Policy 1"));
    EXPECT_EQ(insurer.PrintProvAddr, QStringLiteral("N"));
    EXPECT_TRUE(plain->InvoiceRemarks.isEmpty());
    EXPECT_EQ(plain->StartDate, QDate(2026, 5, 1)) << "given back by the provider";
    const OneReservation insuranceCall = readOne(policy, true);
    EXPECT_FALSE(insuranceCall->StartDate.isValid()) << "an insurance call keeps the reservation's own dates";
}

TEST_F(TidewireXmlTest, WhatEndsTheReadingAndWhatOnlyRefusesAReservation)
{
    // A res card without a reservation list is still accepted if it brings its own fields, so an
    // empty Reservations list alone does not mean a refusal.
    ReadResult fieldsOnly = read(QStringLiteral(
        "<RESCARD><RESCARDMOREFIELDLIST><RESCARDMOREFIELD><UDIDNO>4</UDIDNO><UNITVALUE>Blue</UNITVALUE></RESCARDMOREFIELD>"
        "</RESCARDMOREFIELDLIST></RESCARD>"));
    EXPECT_TRUE(fieldsOnly.accepted);
    ASSERT_EQ(fieldsOnly.rescard.UDIDs.count(), 1);
    EXPECT_EQ(fieldsOnly.rescard.UDIDs.at(0).UdidNo, 4);
    EXPECT_EQ(fieldsOnly.rescard.UDIDs.at(0).UnitValue, QStringLiteral("Blue"));

    // Category 10 is well-formed but not allowed: the reader shows an error and returns false, and
    // it does not throw.
    ReadResult category = read(booking(reservation(QString(), 10)));
    EXPECT_FALSE(category.accepted);
    EXPECT_EQ(category.rescard.Reservations.count(), 1) << "the reservation stays, not accepted";
    // The comparison is with the whole list, so it also proves that the reading before this one
    // showed no error.
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid Travel Category. Please contact your Tide Wire provider.")});

    // These stop the reading with an exception: an empty or missing RESTYPE, a provider type that
    // is no number, and an extra field without its contents.
    for (const QString &text :
         {booking(QStringLiteral("<RESERVATION><RESTYPE></RESTYPE></RESERVATION>")),
          booking(QStringLiteral("<RESERVATION><VENDORNAME>V</VENDORNAME></RESERVATION>")),
          booking(reservation(QStringLiteral("<SERVICEPROVIDERLIST><SERVICEPROVIDER><PROVIDERTYPE>x</PROVIDERTYPE>"
                                             "</SERVICEPROVIDER></SERVICEPROVIDERLIST>"))),
          QStringLiteral("<RESCARD><RESCARDMOREFIELDLIST><RESCARDMOREFIELD/></RESCARDMOREFIELDLIST></RESCARD>")}) {
        SCOPED_TRACE(text.toStdString());
        TPnrRescard rescard;
        QString xml = text;
        // Calls the reader directly, as only the exception matters here, and leaves out the
        // message target.
        EXPECT_THROW(ReadTidewireXml(rescard, xml, false, false, 77, 1, nullptr, m_defaults), TidewireXmlError);
    }
}

namespace {

/// Knows one vendor code; any other code is a search the agent cancelled.
class OneVendor : public TidewireVendorResolver
{
public:
    // The info object carries the code and type in and the number and name out. Each code is noted
    // before it is judged, so cancelled searches are on record too.
    bool FindPNRVendor(TVendorInfo &info) override
    {
        codes.append(info.VendorID);
        types.append(info.ResType);
        if (info.VendorID != QLatin1String("SEA"))
            return false;
        info.VendorNo = 601;
        info.VendorName = QStringLiteral("Sea Line");
        return true;
    }
    QStringList codes;
    QList<int> types;
};

} // namespace

TEST_F(TidewireXmlTest, TheLastReservationsVendorMatchDecides)
{
    OneVendor vendors;
    // SetInstance hands back the resolver used until now, which is kept to be set again at the
    // end.
    TidewireVendorResolver *const kept = TidewireVendorResolver::SetInstance(&vendors);
    // XX is cancelled and SEA is found. In this order the booking is accepted, and with the two
    // swapped it is refused, so an earlier cancelled search does not count.
    const QString cancelledFirst = booking(reservation(QStringLiteral("<VENDORCODE>XX</VENDORCODE>"), 3)
                                           + reservation(QStringLiteral("<VENDORCODE>SEA</VENDORCODE>"), 3));
    ReadResult matched = read(cancelledFirst, false, 1, true);
    EXPECT_TRUE(matched.accepted);
    ASSERT_EQ(matched.rescard.Reservations.count(), 2);
    // The document gave only a code; number and name were filled in by the resolver.
    EXPECT_EQ(matched.rescard.Reservations.at(1).VendorNo, 601);
    EXPECT_EQ(matched.rescard.Reservations.at(1).VendorName, QStringLiteral("Sea Line"));
    EXPECT_EQ(vendors.codes, (QStringList{QStringLiteral("XX"), QStringLiteral("SEA")}));
    EXPECT_EQ(vendors.types, (QList<int>{3, 3}));

    const QString cancelledLast = booking(reservation(QStringLiteral("<VENDORCODE>SEA</VENDORCODE>"))
                                          + reservation(QStringLiteral("<VENDORCODE>XX</VENDORCODE>")));
    EXPECT_FALSE(read(cancelledLast, false, 1, true).accepted);
    // The resolver is shared beyond this test while vendors is a local object, so the shared
    // pointer must not go on leading to it.
    TidewireVendorResolver::SetInstance(kept);
}

TEST_F(TidewireXmlTest, TheProgramsOwnDocumentReadsBackAsTheModel)
{
    // A booking in the shape the reader gives: travelers from the reservation, providers with their segments.
    TPnrRescard model;
    TPnrReservation &res = model.Reservations.add();
    res.ResType = 3;
    // The model must also hold what the reader sets by itself, or the comparison at the end fails:
    // -1 for an unmatched vendor, N for InvoiceOutsideKSP, 77 for the provider and a duration of 8
    // for 1 to 8 May.
    res.VendorNo = -1;
    res.VendorCode = QStringLiteral("SEA");
    res.VendorName = QStringLiteral("Sea Line");
    res.InvoiceOutsideKSP = QStringLiteral("N");
    res.TidewireProv = 77;
    res.ResDate = QDate(2026, 3, 1);
    res.ConfirmationNumber = QStringLiteral("C-1");
    res.Status = QStringLiteral("Confirmed");
    res.BookingStatus = QStringLiteral("Confirmed");
    res.InvoiceRemarks = QStringLiteral("Deck 7\r\nOcean");
    res.TotalBase = 123456;
    res.TotalTax = 1500;
    res.TotalTax1 = 1500;
    // Percentages are in hundredths too: 750 stands for 7.50.
    res.TotalTaxPercent = 750;
    res.TotalCommission = 12345;
    res.TotalClientGST = 99;
    res.CommGST = 62;
    res.AllowMultiCurrency = true;
    res.ClientCurrency = QStringLiteral("EUR");
    res.ConvRateDivisor = 4;
    res.ClientConvRate = 10850;
    res.KestrovaneAmt = 25000;
    res.StartDate = QDate(2026, 5, 1);
    res.EndDate = QDate(2026, 5, 8);
    res.Duration = 8;
    res.NoOfPax = 1;
    res.ChargedAs = QStringLiteral("3");
    res.DepositDueDate = QDate(2026, 4, 1);
    res.Pay1Amt = 5000;
    res.Pay1Method = 2;
    // The totals are what the item gives: 1.5 x 823.04, 1.5 x 10.00 and 1.5 x 82.30.
    TPnrItemizeAmt &item = res.ItemizeAmounts.add();
    item.TravelCat = 3;
    // Stands for 1.5, a fraction, so the round trip also shows that the quantity's decimals are
    // kept.
    item.Quantity = 150;
    item.Description = QStringLiteral("Cabin");
    item.Plus = true;
    item.Base = Currency::fromString(QStringLiteral("823.04"));
    item.Tax = Currency::fromString(QStringLiteral("10.00"));
    item.TaxRate = 750;
    item.Commission = Currency::fromString(QStringLiteral("82.30"));
    // This traveler has a name and ticket but no base or tax, so the item's totals stay in force
    // and the item is not dropped.
    TPnrResPassengerAmount &amount = res.ResPassengerAmounts.add();
    amount.LName = QStringLiteral("Smith");
    amount.FName = QStringLiteral("John");
    amount.TicketNo = QStringLiteral("0012345");
    TPnrPassenger &traveler = model.Passengers.add();
    traveler.LastName = QStringLiteral("Smith");
    traveler.FirstName = QStringLiteral("John");
    traveler.Name = QStringLiteral("Smith/John");
    traveler.PassType = QStringLiteral("Adult");
    traveler.PassNo = -1;
    TPnrProvider &p = res.Providers.add();
    p.ProviderType = 3;
    p.ServiceProviderName = QStringLiteral("Sea Line");
    p.StartDate = QDate(2026, 5, 1);
    p.StartTime = QTime(16, 0);
    p.EndDate = QDate(2026, 5, 8);
    p.EndTime = QTime(8, 30);
    p.CabinRoom = QStringLiteral("7012");
    p.Deductibles = 250;
    p.FlightLength = QStringLiteral("03:25");
    p.PrintProvAddr = QStringLiteral("N");
    // Called after the dates and times are set, because the segment that the reader makes starts
    // when the provider starts.
    TidewireFuncs::AddProviderSegment(p);
    TPnrARProvPassenger &sailing = p.ARPassengers.add();
    sailing.LName = QStringLiteral("Smith");
    sailing.FName = QStringLiteral("John");
    sailing.SeatNo = QStringLiteral("A1");
    // Reading gives 0 for this fare, so the model has to hold 0 as well to compare equal.
    sailing.SegFare = 0;

    const QLocale kept;
    // Writing and reading both happen under each locale, so a decimal comma that slipped into the
    // written text would show.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        ReadResult back = read(writePnrRescardXml(model));
        EXPECT_TRUE(back.accepted);
        // The texts come first because a difference in them is easy to read; the comparison of the
        // models then covers the fields as they are held.
        EXPECT_EQ(writePnrRescardXml(back.rescard), writePnrRescardXml(model));
        EXPECT_EQ(back.rescard, model);
    }
    QLocale::setDefault(kept);
}

TEST_F(TidewireXmlTest, TheWritersGoldenDocumentsReadAndReadAgainAlike)
{
    for (const char *name : {"empty.xml", "defaultreservation.xml", "booking.xml"}) {
        SCOPED_TRACE(name);
        const QString text = golden(name);
        ReadResult first = read(text);
        EXPECT_TRUE(first.accepted);
        // The number of opening tags in the file tells how many reservations must come out,
        // without a fixed count for each file.
        EXPECT_EQ(first.rescard.Reservations.count(), text.count(QLatin1String("<RESERVATION>")));
        // The writer names a traveler's amounts without names after its traveler, so the second reading may
        // gain those names; from then on the booking stays the same.
        ReadResult second = read(writePnrRescardXml(first.rescard));
        EXPECT_TRUE(second.accepted);
        EXPECT_EQ(second.rescard.Reservations.count(), first.rescard.Reservations.count());
        // Compares the third reading with the second, not with the first, since the booking is
        // settled only from the second one on.
        ReadResult third = read(writePnrRescardXml(second.rescard));
        EXPECT_EQ(writePnrRescardXml(third.rescard), writePnrRescardXml(second.rescard));
        EXPECT_EQ(third.rescard, second.rescard);
    }

    ReadResult booked = read(golden("booking.xml"));
    ASSERT_EQ(booked.rescard.Reservations.count(), 3);
    const TPnrReservation &air = booked.rescard.Reservations.at(0);
    EXPECT_EQ(air.ConfirmationNumber, QStringLiteral("ABC123"));
    EXPECT_EQ(air.StartDate, QDate(2024, 3, 15));
    EXPECT_EQ(air.ResPassengerAmounts.at(0).LName, QStringLiteral("Smith"));
    EXPECT_EQ(air.ResPassengerAmounts.at(0).FName, QStringLiteral("John"));
    const TPnrReservation &insurance = booked.rescard.Reservations.at(2);
    // Line breaks, ampersand, angle brackets and quotes have to come through the XML escaping
    // unchanged.
    EXPECT_EQ(insurance.InvoiceRemarks, QStringLiteral("Line 1\r\nLine 2 & <b> \"quoted\""));
    EXPECT_EQ(insurance.Providers.at(0).Deductibles, 25000);
}

TEST_F(TidewireXmlTest, ElementsOutsideTheTablesAreSkippedAndFlagsAreExact)
{
    // The second unknown element starts with the name of a known list, so names must match in
    // full. It is skipped with everything inside it, and the tax after it must still be read.
    const OneReservation r = readOne(booking(reservation(QStringLiteral(
        "<PROMOID>P1</PROMOID><RESCARDMOREFIELDLIST2><X><Y/></X></RESCARDMOREFIELDLIST2><TOTALTAX>7</TOTALTAX>"
        "<ALLOWMULTICURRENCY>y</ALLOWMULTICURRENCY>"))));
    EXPECT_EQ(r->TotalTax, 7);
    // Only a capital Y switches the flag on.
    EXPECT_FALSE(r->AllowMultiCurrency);
    EXPECT_TRUE(readOne(booking(reservation(QStringLiteral("<ALLOWMULTICURRENCY>Y</ALLOWMULTICURRENCY>"))))->AllowMultiCurrency);
}

TEST_F(TidewireXmlTest, TenThousandMutatedDocumentsEndWithoutACrash)
{
    // One document that reaches many branches: the first reservation has travelers, an item and a
    // provider with an itinerary and a fare, and the second has no provider, so the reader has to
    // add one.
    const QString supplier = booking(
        reservation(QStringLiteral("<VENDORCODE>SEA</VENDORCODE><TOTALBASE>$1,234.50</TOTALBASE><STATUS>Confirmed</STATUS>"
                                   "<PASSENGERLIST><PASSENGER><LASTNAME>SMITH</LASTNAME><PASSBASE>10.00</PASSBASE>"
                                   "<PASSADJUSTMENTTYPE>1</PASSADJUSTMENTTYPE><PASSADJUSTMENTAMT>1</PASSADJUSTMENTAMT>"
                                   "</PASSENGER></PASSENGERLIST><ITEMAMOUNTLIST><ITEMAMOUNT><QTY>2</QTY><ITEMBASE>1.5</ITEMBASE>"
                                   "</ITEMAMOUNT></ITEMAMOUNTLIST><SERVICEPROVIDERLIST><SERVICEPROVIDER><PROVIDERTYPE>3"
                                   "</PROVIDERTYPE><STARTDATE>05012026</STARTDATE><STARTTIME>1600</STARTTIME><ITINERARYLIST>"
                                   "<ITINERARY><DEPARTDATE>05012026</DEPARTDATE><DEPARTTIME>0900</DEPARTTIME></ITINERARY>"
                                   "</ITINERARYLIST><SPPASSENGERLIST><PASSENGER><SEGMENTFARE>4500</SEGMENTFARE></PASSENGER>"
                                   "</SPPASSENGERLIST></SERVICEPROVIDER></SERVICEPROVIDERLIST>"),
                    3)
            + reservation(QStringLiteral("<TOTALBASE>89.00</TOTALBASE><INVOICEREMARKS>a|b</INVOICEREMARKS>"), 4),
        QStringLiteral("DDMMYYYY"));
    ReadResult seedRead = read(supplier);
    // If the unchanged document did not read, the mutants would prove little, so the test stops
    // here.
    ASSERT_EQ(seedRead.rescard.Reservations.count(), 2);
    // The three seeds are the supplier's form, the same with lower-case names and what the
    // program's own writer makes of it.
    const QStringList seeds = {supplier, supplier.toLower(), writePnrRescardXml(seedRead.rescard)};
    // Some tokens upset the nesting or the type fields. Others bring in numbers at the limits of a
    // signed 64-bit integer, to strain sums and the multiplication by a quantity.
    const QStringList tokens = {QStringLiteral("<RESERVATION>"), QStringLiteral("</RESERVATION>"), QStringLiteral("<RESTYPE>"),
                                QStringLiteral("<PROVIDERTYPE>9</PROVIDERTYPE>"), QStringLiteral("<QTY>99999999</QTY>"),
                                QStringLiteral("<PASSBASE>922337203685477.58</PASSBASE>"), QStringLiteral("<rescard>"),
                                QStringLiteral("</RESCARD>"), QStringLiteral("<!DOCTYPE a>"), QStringLiteral("&amp;"),
                                QStringLiteral("9223372036854775807"), QStringLiteral("<ITEMBASE>-9223372036854775807</ITEMBASE>")};
    // A fixed seed gives the same mutants on each run, so a failure can be repeated.
    QRandomGenerator random(161);
    // From here on the counter hides the fixture's read() inside this test, which is why the seed
    // was read before it and the loop calls the reader directly.
    int stopped = 0, read = 0;
    for (int i = 0; i < 10000; ++i) {
        QString text = seeds.at(i % seeds.size());
        // The upper bound is exclusive, so each document gets one to three changes.
        for (int step = int(random.bounded(1, 4)); step > 0; --step) {
            // Mostly at an element's boundary, so that many mutants stay well-formed and reach the reading.
            const qsizetype from = random.bounded(text.size() + 1);
            const qsizetype boundary = text.indexOf(u'>', from);
            const qsizetype at = boundary < 0 ? from : boundary + 1;
            const qsizetype untilTag = text.indexOf(u'<', at);
            // At most 39 characters, and never past the next tag. Right before a tag the length is
            // 0, and removing or repeating then changes nothing.
            const qsizetype length = qMin<qsizetype>(random.bounded(1, 40), (untilTag < 0 ? text.size() : untilTag) - at);
            // Of five equal chances two go to inserting a token, and one each to removing,
            // repeating and overwriting.
            switch (random.bounded(5)) {
            case 0: text.remove(at, length); break;
            case 1: text.insert(at, text.mid(at, length)); break;
            case 2:
            case 3: text.insert(at, tokens.at(random.bounded(tokens.size()))); break;
            default:
                // Overwrites at the random place itself, so it can also hit the inside of a tag.
                // That place may be just past the end, where there is no character to change.
                if (from < text.size())
                    text[from] = QChar(char16_t(random.bounded(32, 127)));
            }
        }
        TPnrRescard rescard;
        try {
            // The switches vary with the round: round 0 matches vendors, is an insurance call and
            // reads month first, while round 1 does neither and reads day first.
            TidewireFuncs::ReadTidewireXml(rescard, text, i % 2 == 0, i % 3 == 0, 77, 1 + i % 2, nullptr, m_defaults,
                                           &m_messages);
        } catch (const TidewireXmlError &) {
            // This is the one exception the reader may end with; another type would leave the loop
            // and fail the test. What a stopped reading left in the model is not checked.
            ++stopped;
            continue;
        }
        // Counts rounds that gave a reservation, whether or not the booking was accepted, as the
        // return value is not looked at.
        if (!rescard.Reservations.isEmpty())
            ++read;
        for (const TPnrReservation &reservation : rescard.Reservations) {
            // Each reservation must come out with at least one provider, and each provider with at
            // least one segment, even from a damaged document. The text is printed so that the
            // failing mutant can be read on its own.
            ASSERT_FALSE(reservation.Providers.isEmpty()) << text.toStdString();
            for (const TPnrProvider &provider : reservation.Providers)
                ASSERT_FALSE(provider.Segments.isEmpty()) << text.toStdString();
        }
    }
    // The mutations reach both the reading and its stops, not only the parser's refusals.
    EXPECT_GT(read, 100);
    EXPECT_GT(stopped, 100);
}
