/*
 * Checks the invoice query module: listing the invoices of a res card, and changing one booking
 * column or the travel type across many bookings. SetUp stores rows for two agencies, connects a
 * client and creates the module. The global modify calls take parallel lists of invoice and
 * booking keys and report each record through a callback, which recorder() stores in m_reports and
 * can use to cancel. Tests then compare these reports with the columns read straight from the
 * database.
 */
#include "features/accounting/client/tdmlocalinvoicequery.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keys above 2^31 go through every step unnarrowed.
constexpr qint64 MarchInvoice = 5000000001;
constexpr qint64 JanuaryInvoice = 5000000002;
constexpr qint64 MarchAir = 5000000011;
constexpr qint64 MarchHotel = 5000000012;
constexpr qint64 JanuaryAir = 5000000021;

} // namespace

class TDMLocalInvoiceQueryTest : public ClientModuleFixture
{
protected:
    // One call of the progress callback, kept so that a test can check order, count and reason
    // afterwards.
    struct Report
    {
        qint64 key;
        // How many records came before this one: the first report says 0, the second 1.
        int processed;
        // 0 for a record that was changed, 1 for one skipped because its invoice lies in a closed
        // period.
        int reason;
    };

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that link to others are deleted before the rows they link to: reservations before
        // res cards, bookings before invoices, and invoices before profiles.
        for (const char *table : {"RESCARDRESERVATION", "RESCARD", "BOOKING", "INVOICE", "PROFILE", "CHANGELOG"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Agency 2 gets an invoice with the same number and date as the March one, and its
        // reservation 72 points at the same res card 301. A query that forgot the agency would
        // pick these rows up. In agency 1 only the March air booking has a reservation.
        const char *const seed[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (101, 'C', 'Ann', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (102, 'V', 'Sky', 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (5000000001, '2026-03-10', 700, 0, 'S', 101, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (5000000002, '2026-01-10', 701, 0, 'S', 101, 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (6000000001, '2026-03-10', 700, 0, 'S', 101, 2)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, SUBMITTO_LINKCODE, CONFIRMNO, "
            "TRAVELTYPE_LINKNO, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE, RESERVATION_LINKNO, INDEXNO, "
            "AGENCY_LINKNO) values (5000000011, 5000000001, 102, 'S', 'A1', 1, 'O', 'O', 71, 1, 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, SUBMITTO_LINKCODE, CONFIRMNO, "
            "TRAVELTYPE_LINKNO, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE, INDEXNO, AGENCY_LINKNO) "
            "values (5000000012, 5000000001, 102, 'S', 'H1', 2, 'O', 'O', 2, 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, SUBMITTO_LINKCODE, CONFIRMNO, "
            "TRAVELTYPE_LINKNO, CLIENTPAYSTATUS_LINKCODE, VENDORPAYSTATUS_LINKCODE, INDEXNO, AGENCY_LINKNO) "
            "values (5000000021, 5000000002, 102, 'S', 'J1', 1, 'O', 'O', 1, 1)",
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, SUBMITTO_LINKCODE, CONFIRMNO, "
            "RESERVATION_LINKNO, AGENCY_LINKNO) values (6000000011, 6000000001, 102, 'S', 'X1', 72, 2)",
            "insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (301, 'Rome', 1)",
            "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) values (71, 301, 1)",
            "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) values (72, 301, 2)",
        };
        for (const char *statement : seed)
            run(QString::fromLatin1(statement));
        connectClient(1);
        m_query = CreateClientDM<TDMLocalInvoiceQuery>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created on the client's manager, so it goes before the connection does.
        m_query.reset();
        disconnectClient();
    }

    // The size is compared after the report is stored, so recorder(1) cancels during the first
    // report. The default -1 never equals a size, so nothing is cancelled. The callback writes to
    // this fixture and must not outlive it.
    TDMLocalInvoiceQuery::ProgressProc recorder(int cancelAfter = -1)
    {
        return [this, cancelAfter](qint64 key, int processed, int reason, bool &cancel) {
            m_reports.push_back({key, processed, reason});
            if (int(m_reports.size()) == cancelAfter)
                cancel = true;
        };
    }

    // Reads past the module, straight from the database. The column name is put into the SQL text,
    // so pass it as a literal; a null comes back as an empty string.
    static QString bookingColumn(qint64 booking, const char *column)
    {
        return value(QStringLiteral("select %1 from BOOKING where BOOKINGNO = %2")
                         .arg(QLatin1String(column))
                         .arg(booking))
            .toString();
    }

    std::unique_ptr<TDMLocalInvoiceQuery> m_query;
    std::vector<Report> m_reports;
};

TEST_F(TDMLocalInvoiceQueryTest, AResCardListsItsOwnInvoices)
{
    // The way from card to invoice is card 301, reservation 71, booking MarchAir, invoice
    // MarchInvoice. Agency 2's invoice hangs on the same card through reservation 72 and must not
    // appear.
    m_query->RunResCardInvoices(301);
    QList<qint64> keys;
    DataSet &rows = m_query->MainCDS();
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName("invoiceNo").asLargeInt();
    EXPECT_EQ(keys, QList<qint64>{MarchInvoice});
}

TEST_F(TDMLocalInvoiceQueryTest, ABookingColumnIsSetOnEveryListedBookingAndReported)
{
    // The lists run in step: MarchHotel is on MarchInvoice and JanuaryAir on JanuaryInvoice.
    // MarchAir shares an invoice with a listed booking, which shows that the booking keys decide
    // what is changed.
    m_query->gmSimpleBooking({MarchInvoice, JanuaryInvoice}, {MarchHotel, JanuaryAir}, recorder(),
                             QStringLiteral("ConfirmNo"), QStringLiteral("NEW7"));
    EXPECT_EQ(bookingColumn(MarchHotel, "CONFIRMNO"), "NEW7");
    EXPECT_EQ(bookingColumn(JanuaryAir, "CONFIRMNO"), "NEW7");
    EXPECT_EQ(bookingColumn(MarchAir, "CONFIRMNO"), "A1") << "a booking not listed stays";
    ASSERT_EQ(m_reports.size(), 2u);
    EXPECT_EQ(m_reports[0].key, MarchHotel);
    EXPECT_EQ(m_reports[0].processed, 0);
    EXPECT_EQ(m_reports[1].key, JanuaryAir);
    EXPECT_EQ(m_reports[1].processed, 1);
    EXPECT_EQ(m_reports[1].reason, 0);
    EXPECT_EQ(m_query->GMCount(), 2);
}

TEST_F(TDMLocalInvoiceQueryTest, KeysLinksPayStatusesAndUnknownNamesAreRefused)
{
    // Besides keys, links and pay statuses, the list has a name that is no column at all; it gets
    // the same message, so the caller cannot tell the two apart.
    for (const char *name : {"BookingNo", "Invoice_LinkNo", "Vendor_LinkNo", "Agency_LinkNo",
                             "ClientPayStatus_LinkCode", "VendorPayStatus_LinkCode", "NoSuchColumn"}) {
        SCOPED_TRACE(name);
        const QString failure = failureOf<Exception>([&] {
            m_query->gmSimpleBooking({MarchInvoice}, {MarchAir}, recorder(), QString::fromLatin1(name),
                                     QStringLiteral("1"));
        });
        EXPECT_EQ(failure, QStringLiteral("Field cannot be changed by global modify: ") + QLatin1String(name));
    }
    // The refusal comes before the first record: nothing was reported and the vendor below is
    // unchanged.
    EXPECT_TRUE(m_reports.empty());
    EXPECT_EQ(bookingColumn(MarchAir, "VENDOR_LINKNO"), "102");
}

TEST_F(TDMLocalInvoiceQueryTest, ACancelAfterTheFirstRecordLeavesTheRestUntouched)
{
    // An invoice with two listed bookings appears twice, to keep both lists equally long. The
    // record being reported at the cancel keeps its new value; it is not rolled back.
    m_query->gmSimpleBooking({MarchInvoice, MarchInvoice, JanuaryInvoice}, {MarchAir, MarchHotel, JanuaryAir},
                             recorder(1), QStringLiteral("ConfirmNo"), QStringLiteral("NEW8"));
    EXPECT_EQ(bookingColumn(MarchAir, "CONFIRMNO"), "NEW8");
    EXPECT_EQ(bookingColumn(MarchHotel, "CONFIRMNO"), "H1");
    EXPECT_EQ(bookingColumn(JanuaryAir, "CONFIRMNO"), "J1");
    EXPECT_EQ(m_reports.size(), 1u);
}

TEST_F(TDMLocalInvoiceQueryTest, TravelTypeSkipsClosedPeriodInvoicesWhateverDateTheCallerGives)
{
    // The caller's date and the session's date are separate inputs, and a null QDate means that
    // nothing is closed on that side.
    struct Case
    {
        const char *name;
        QDate given;
        QDate session;
        int skipped;
        const char *januaryType;
    };
    // The later of the two dates counts. In the last case the caller gives 2025-12-31, but the
    // session has closed up to 2026-01-31, so the invoice of 2026-01-10 is skipped while that of
    // 2026-03-10 is still changed.
    const Case cases[] = {
        {"nothing closed", QDate(), QDate(), 0, "3"},
        {"closed by the caller's date", QDate(2026, 1, 31), QDate(), 1, "1"},
        {"an earlier date does not reopen the session's period", QDate(2025, 12, 31), QDate(2026, 1, 31), 1, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case has already set these bookings to 3; without the reset, a skipped
        // booking could not be told from a changed one.
        run(QStringLiteral("update BOOKING set TRAVELTYPE_LINKNO = 1 where BOOKINGNO in (5000000011, 5000000021)"));
        m_reports.clear();
        const QDate session = c.session;
        m_query->SetSessionEndOfPeriod([session] { return session; });
        // Starting from -1 shows that the call also writes the count when it is 0.
        int skipped = -1;
        m_query->gmTravelType(c.given, {MarchInvoice, JanuaryInvoice}, {MarchAir, JanuaryAir}, recorder(), 3, skipped);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_EQ(bookingColumn(MarchAir, "TRAVELTYPE_LINKNO"), "3");
        EXPECT_EQ(bookingColumn(JanuaryAir, "TRAVELTYPE_LINKNO"), c.januaryType);
        // A skipped booking is still reported, with reason 1, so progress reaches the full count.
        ASSERT_EQ(m_reports.size(), 2u);
        EXPECT_EQ(m_reports[1].reason, c.skipped == 1 ? 1 : 0);
    }
}
