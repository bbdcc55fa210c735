/*
 * Checks the functions that turn a loaded res card into the detail rows of an invoice: segments,
 * booking UDIDs, remarks, traveler names and a line's department. The fixture seeds the database,
 * loads res card 500 through m_module and inserts one invoice with one booking through m_invoice.
 * The instance methods of InvoiceDetailRows read from the first and write into data sets of the
 * second under the keys kept in m_booking, and the tests then walk those data sets. The static
 * functions get their input as arguments, so their tests need no booking.
 */
#include "features/accounting/ui/invoicedetailrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/query/model/tmorefieldscat.h"
#include "platform/exception.h"

#include "features/accounting/client/recordingconfirm.h"
#include "features/rescards/client/rescardclientfixture.h"

#include <gtest/gtest.h>

#include <tuple>

/**
 * Res card 500 with flight reservation 601 for traveler 701 (ANN): a
 * connecting flight of a five-letter carrier without arrival date, a hotel,
 * and a rail leg; the traveler's fare on the flight. Vendor 102's remarks,
 * one always included. A new invoice with one booking takes the rows.
 */
class InvoiceDetailRowsTest : public RescardClientFixture
{
protected:
    void SetUp() override
    {
        // The order runs from rows that link to others down to the rows they link to, such as
        // RESPROVPASSENGERS before RESCARDPROVIDER before RESCARDRESERVATION. A new table belongs
        // before those its link columns name.
        for (const char *table : {"SEGMENTS", "UDIDS", "BOOKING", "INVOICE", "RESPROVPASSENGERS", "RESCARDPROVIDER",
                                  "RESCARDMOREFIELD", "RESCARDPASSENGERS", "RESCARDRESERVATION", "RESCARD", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The base set-up comes after the deletes, so rows it may add survive the loop above, and
        // before the inserts, which build on it.
        RescardClientFixture::SetUp();
        run("insert into BRANCH (BRANCHNO, KSPINVOICENEXTNO, KSPREFUNDINVOICENEXTNO, AGENCY_LINKNO) "
            "values (5, 700, 800, 1)");
        run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (500, 0, 1)");
        run("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, MIDDLENAME, "
            "AGENCY_LINKNO) values (701, 500, 'ANN', 'Q', 1)");
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, TRAVELCATEGORY_LINKNO, "
            "VENDOR_LINKNO, AGENCY_LINKNO) values (601, 500, 1, 1, 102, 1)");
        // Key, category, carrier, flight, connecting, start date and time.
        run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, TRAVELCATEGORY_LINKNO, SERVICEPROVIDERCODE, "
            "FLIGHTNO, CONNECTINGFLIGHT, DEPARTCITYCODE, ARRIVECITYCODE, STARTDATE, STARTTIME, SEGMENTMILEAGE, "
            "SORTNO, AGENCY_LINKNO) values (901, 601, 1, 'SKAIR', '12345', 'Y', 'OSL', 'LIS', '2026-05-01', "
            "'2026-01-01 08:30:00', 1500, 1, 1)");
        // The hotel has no carrier, flight or dates. It is there to show that a provider of
        // category 2 gives no segment.
        run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, TRAVELCATEGORY_LINKNO, SORTNO, "
            "AGENCY_LINKNO) values (902, 601, 2, 2, 1)");
        run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, TRAVELCATEGORY_LINKNO, SERVICEPROVIDERCODE, "
            "FLIGHTNO, CONNECTINGFLIGHT, STARTDATE, ENDDATE, SORTNO, AGENCY_LINKNO) values (903, 601, 6, 'RL', '7', "
            "'N', '2026-05-03', '2026-05-03', 3, 1)");
        // Fares are stored in cents: 12550 is 125.50. The row hangs on provider 901 alone, so the
        // rail leg 903 has no fare of its own.
        run("insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, RESCARDPASSENGER_LINKNO, FAREBASIS, "
            "SEGMENTFARE, CLASSOFSVCCODE, SORTNO, AGENCY_LINKNO) values (951, 901, 701, 'YOW', 12550, 'Y', 1, 1)");
        // The reservation's own value of category 3.
        run("insert into RESCARDMOREFIELD (RESCARDMOREFIELDNO, RESCARDMOREFIELDCAT_LINKNO, RESCARD_LINKNO, "
            "RESERVATION_LINKNO, FIELDVALUE, AGENCY_LINKNO) values (961, 3, 500, 601, 'PROJECT R', 1)");
        // Loading takes the card as it is in the tables now, so inserts for the card belong above
        // this call.
        m_module->LoadResCard(500);
        m_invoice = CreateClientDM<TDMLocalInvoice>(m_manager.get(), m_confirm);
        InvoiceBuilder::InvoiceRow invoice;
        invoice.clientNo = 101;
        invoice.issueDate = QDateTime(QDate(2026, 5, 4), QTime());
        invoice.branchNo = 5;
        invoice.payStatus = QStringLiteral("O");
        invoice.invoiceType = QStringLiteral("S");
        invoice.invoiceNo = -1;
        m_invoice->InsertInvoice(invoice);
        // invoiceRecNo is not assigned in this method; the booking takes the key the row holds
        // once InsertInvoice has returned, so the two steps cannot change places.
        m_booking.invoiceNo = invoice.invoiceRecNo;
        m_booking.bookingNo = -1;
        m_booking.vendorNo = 102;
        m_booking.indexNo = 1;
        m_booking.submitTo = QStringLiteral("S");
        m_booking.clientPayStatus = m_booking.vendorPayStatus = QStringLiteral("O");
        m_invoice->InsertBookingFull(m_booking);
    }

    void TearDown() override
    {
        // The module was created on the base fixture's connection and has to go before the base
        // tears that down.
        m_invoice.reset();
        RescardClientFixture::TearDown();
    }

    // Declared before m_invoice, which is created with it, so that it is destroyed after it.
    RecordingConfirm m_confirm;
    std::unique_ptr<TDMLocalInvoice> m_invoice;
    // Kept as a member because the tests need its invoice and booking keys after the insert.
    InvoiceBuilder::BookingRow m_booking;
};

// AddSegmentRows gets the traveler names as one text with semicolons. ANN finds traveler 701 and
// the fare on provider 901; BO matches nobody on the card. The rail leg becomes segment 2 although
// its SORTNO is 3, so IndexNo counts the segments written and not the providers read.
TEST_F(InvoiceDetailRowsTest, air_and_rail_providers_become_segments_with_the_travelers_fare)
{
    InvoiceDetailRows rows(*m_module, *m_invoice);
    rows.AddSegmentRows(601, QStringLiteral("ANN;BO"), m_booking.invoiceNo, m_booking.bookingNo);
    DataSet &segments = m_invoice->SegmentCDS();
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm");
    QStringList shown;
    for (segments.first(); !segments.eof(); segments.next()) {
        auto text = [&segments](const char *name) { return segments.fieldByName(QLatin1String(name)).asString(); };
        const Field &arrive = segments.fieldByName(QStringLiteral("ArriveDateTime"));
        // The first arg call fills %1 to %9 in one pass; the two chained calls then take the
        // lowest markers left, %10 for the fare in cents and %11 for the mileage.
        shown << QStringLiteral("%1 %2%3 %4 %5-%6 %7 %8 %9 %10 %11")
                     .arg(text("IndexNo"), text("Airline"), text("FlightNo"), text("Connection"), text("DepartCity"),
                          text("ArriveCity"),
                          segments.fieldByName(QStringLiteral("DepartDateTime")).asDateTime().toString(format),
                          arrive.isNull() ? QStringLiteral("-") : arrive.asDateTime().toString(format),
                          text("FareBasis"))
                     .arg(segments.fieldByName(QStringLiteral("Fare")).asAmount().toCents())
                     .arg(text("Mileage"));
    }
    // The rail leg has an empty fare basis, which leaves two blanks before its fare of 0.
    const QStringList expected{
        // Carrier cut to 3, flight to 4; a connection is "X"; no end date, no arrival.
        "1 SKA1234 X OSL-LIS 2026-05-01 08:30 - YOW 12550 1500",
        "2 RL7 O - 2026-05-03 00:00 2026-05-03 00:00  0 0",
    };
    EXPECT_EQ(shown, expected);
}

// For category 3 the reservation's stored PROJECT R wins over the CARD VALUE handed in, while
// category 4 has no stored value and takes the one handed in. The empty second value for category
// 4 is passed over and does not count as a clash on UDID 15.
TEST_F(InvoiceDetailRowsTest, udid_values_come_from_the_reservation_first_and_one_udid_takes_one_value)
{
    TRescardMoreFieldsCats categories;
    // Pairs of category number and UDID. Categories 3 and 6 share UDID 14 on purpose, for the
    // clash at the end.
    for (const auto &[number, udid] : {std::pair{3, 14}, {4, 15}, {5, -1}, {6, 14}}) {
        auto category = std::make_unique<TRescardMoreFieldCat>(number);
        category->SetUDIDLink(udid);
        categories.Add(std::move(category));
    }
    InvoiceDetailRows rows(*m_module, *m_invoice);
    // Category 3 has a value of the reservation; 5 has no UDID; 7 is unknown.
    rows.AddBookingUDIDs(601, {{"CARD VALUE", 3}, {"COST CENTRE", 4}, {"NO UDID", 5}, {"", 4}, {"UNKNOWN", 7}},
                         &categories, m_booking.invoiceNo, m_booking.bookingNo);
    DataSet &udids = m_invoice->UdidCDS();
    QStringList written;
    for (udids.first(); !udids.eof(); udids.next())
        written << udids.fieldByName(QStringLiteral("UDIDNo")).asString() + u'=' +
                       udids.fieldByName(QStringLiteral("UDID")).asString();
    EXPECT_EQ(written, (QStringList{"14=PROJECT R", "15=COST CENTRE"}));

    // Two categories with values on one UDID.
    try {
        // UDID 14 was written by the call above, so the clash is found across two calls for the
        // same booking and not just within one list.
        rows.AddBookingUDIDs(601, {{"B", 6}}, &categories, m_booking.invoiceNo, m_booking.bookingNo);
        // Reached only if the call did not throw.
        ADD_FAILURE() << "two values for UDID 14 were accepted";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("More than one More Fields are assigned to the same UDID. Cannot "
                                                  "create multiple Booking UDIDs."));
    }
}

// The traveler's name is put together from PASSNAME and MIDDLENAME. The number beside it is 0 and
// not the row key 701: the traveler was inserted without a link to a profile.
TEST_F(InvoiceDetailRowsTest, the_travelers_and_the_vendors_always_included_remarks)
{
    EXPECT_EQ(InvoiceDetailRows::PassengerList(m_module->cdsResPass()),
              (InvoiceDetailRows::NumberedTexts{{QStringLiteral("ANN Q"), 0}}));
    DataSet &remarks = m_module->cdsVendorRemarks();
    const struct
    {
        qint64 vendor;
        const char *always;
        QString text;
    } rowsToAdd[] = {{102, "Y", QStringLiteral("Bring the voucher")},
                     {102, "N", QStringLiteral("Internal")},
                     {103, "Y", QStringLiteral("Other vendor")},
                     {102, "Y", QString(1030, u'x')}};
    for (const auto &row : rowsToAdd) {
        remarks.append();
        remarks.fieldByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(row.vendor);
        remarks.fieldByName(QStringLiteral("ALWAYSINCLUDE")).setAsString(QLatin1String(row.always));
        remarks.fieldByName(QStringLiteral("REMARKS")).setAsString(row.text);
        remarks.post();
    }
    InvoiceDetailRows rows(*m_module, *m_invoice);
    const QString text = rows.VendorRemarksText(102);
    // The two remarks kept for vendor 102 would make 17 + 1 + 1030 = 1048 characters with the line
    // break between them; the text is cut to 1024. The "N" remark and the one of vendor 103 are
    // left out.
    EXPECT_EQ(text.size(), 1024);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bring the voucher\nxxx")));
}

// The first name in the line's list decides. ANN Q has number 41, which finds the traveler of that
// number although traveler 40 bears the name and comes earlier. BOB has number 0, which means no
// number, so the name is compared. A name found nowhere and an empty list both give an empty
// department.
TEST_F(InvoiceDetailRowsTest, a_lines_department_is_its_first_travelers_by_passenger_number_else_by_name)
{
    const InvoiceDetailRows::NumberedTexts passengers{{QStringLiteral("ANN Q"), 41}, {QStringLiteral("BOB"), 0}};
    const std::vector<InvoiceDetailRows::ClientTraveler> travelers{
        {40, QStringLiteral("Ann Q"), QStringLiteral("BY NAME")},
        {41, QStringLiteral("Someone Else"), QStringLiteral("BY NUMBER")},
        {42, QStringLiteral(" bob "), QStringLiteral("SALES")},
    };
    const struct
    {
        const char *travelers;
        const char *department;
    } cases[] = {
        {"ANN Q; BOB", "BY NUMBER"}, // the number wins over an earlier name
        {" BOB ;ANN Q", "SALES"},    // no number: the name, ignoring case and blanks
        {"CAROL", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.travelers);
        EXPECT_EQ(InvoiceDetailRows::LineDepartment(QLatin1String(c.travelers), passengers, travelers),
                  QLatin1String(c.department));
    }
}

// The number in each result is the category's, not the UDID's. Category 4 drops out because its
// link is 0, category 5 because it cannot be read; category 6 stays with an empty text, since the
// card holds no value for it.
TEST_F(InvoiceDetailRowsTest, the_udid_list_takes_the_readable_linked_categories_with_the_res_cards_value)
{
    TRescardMoreFieldsCats categories;
    for (const auto &[number, udid, readable] : {std::tuple{3, 14, true}, {4, 0, true}, {5, 15, false}, {6, 16, true}}) {
        auto category = std::make_unique<TRescardMoreFieldCat>(number);
        category->SetUDIDLink(udid);
        // Category 5 keeps the access it was created with, and the test shows that this does not
        // count as readable.
        if (readable)
            category->SetAccess(TSecAccessType::atRead);
        categories.Add(std::move(category));
    }
    DataSet &values = m_module->cdsMoreField();
    ASSERT_TRUE(values.isActive());
    values.append();
    values.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")).setAsLargeInt(3);
    values.fieldByName(QStringLiteral("FIELDVALUE")).setAsString(QStringLiteral("CARD VALUE"));
    values.post();
    EXPECT_EQ(InvoiceDetailRows::UdidList(&categories, values),
              (InvoiceDetailRows::NumberedTexts{{QStringLiteral("CARD VALUE"), 3}, {QString(), 6}}));
    // A null category list is allowed and gives an empty result.
    EXPECT_TRUE(InvoiceDetailRows::UdidList(nullptr, values).empty());
}
