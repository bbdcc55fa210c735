/*
 * Checks the data module behind a printed invoice against seeded rows: one reservation card with
 * two reservations, and a stored invoice with one booking and two agents. The fixture writes the
 * seed and the settings, then load() fills a fresh module, and the tests call its methods and
 * compare the rows or structures that result. Child datasets follow the current row of their
 * parent, so a test has to stand on the right reservation, and often the right booking, before it
 * reads bookings, payments or agents. A new load() replaces the module and with it whatever
 * earlier calls added.
 */
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/accounting/client/tdmlocalksinvoiceprint.h"

#include "client/clientmodulefixture.h"
#include "platform/exception.h"
#include "render/pagesection.h"
#include "util/filefuncs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QStringList>

#include <functional>
#include <memory>
#include <tuple>

namespace {

// These repeat the literals in CacheSeed and have to change with them. They lie between 5000019000
// and 5000020999, the range removeCacheSeed deletes; a row numbered outside it would outlive the
// test.
const qint64 CacheResCard = 5000019401;
const qint64 FirstReservation = 5000019701;
const qint64 SecondReservation = 5000019702;
const qint64 StoredInvoice = 5000020001;
const qint64 StoredBooking = 5000020101;

// Rows come after the rows they link to, except that the invoice names its two agent bookings
// before those are inserted. The stored booking hangs on the second reservation, while the
// provider and its three segments hang on the first, so tests choose the reservation by what they
// need. The three segments cover a start without an end, no dates at all, and both ends.
const char *const CacheSeed[] = {
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, MISC1, AGENCY_LINKNO) values "
    "(5000019101, 'C', 'Ada Client', 'M1', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000019105, 'A', 'Di Seller', 1)",
    "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5000019106, 'A', 'Ed Outside', 1)",
    "insert into BRANCH (BRANCHNO, MISC1, AGENCY_LINKNO) values (917, 'BR-917', 1)",
    "insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO) values (5000019001, 917, 1)",
    "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, GROUPNAME, BRANCH_LINKNO, AGENCY_LINKNO) values "
    "(5000019401, 5000019101, 'Grp', 917, 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, AGENCY_LINKNO) values "
    "(5000019701, 5000019401, 1, 1)",
    "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, AGENCY_LINKNO) values "
    "(5000019702, 5000019401, 2, 1)",
    "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, AGENCY_LINKNO) values (5000019801, 5000019701, 1)",
    "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, STARTCITYNAME, STARTDATETIME, DESCRIPTION, "
    "AGENCY_LINKNO) values (5000019901, 5000019801, 'BGO', 'Bergen', '2026-06-02 09:00', 'start only', 1)",
    "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, DESCRIPTION, AGENCY_LINKNO) values "
    "(5000019902, 5000019801, 'no dates', 1)",
    "insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, STARTCITY, STARTCITYNAME, STARTDATETIME, ENDCITY, "
    "ENDCITYNAME, ENDDATETIME, DESCRIPTION, AGENCY_LINKNO) values (5000019903, 5000019801, 'OSL', 'Oslo', "
    "'2026-06-01 08:00', 'TRD', 'Trondheim', '2026-06-03 10:00', 'both', 1)",
    "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
    "INVOICEGROUP, ITININVREMARKS, FIRSTINSIDEAGENTBKG_LINKNO, FIRSTOUTSIDEAGENTBKG_LINKNO, AGENCY_LINKNO) values "
    "(5000020001, '2026-05-02', 77, 917, 'S', 5000019101, 'IG', 'thanks', 5000020202, 5000020201, 1)",
    "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, CONVCURRCODE, CONVRATE, "
    "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (5000020101, 5000020001, 5000019702, 10000, 'EUR', 11000, 'O', 1)",
    "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, AGENCY_LINKNO) "
    "values (5000020201, 5000019106, 'O', 5000020001, 5000020101, 1)",
    "insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, BOOKING_LINKNO, AGENCY_LINKNO) "
    "values (5000020202, 5000019105, 'I', 5000020001, 5000020101, 1)",
};

/// The rows of `rows` as "a|b|c" lines of the named fields.
QStringList cacheRows(DataSet &rows, std::initializer_list<const char *> fields)
{
    QStringList lines;
    // Walks the dataset itself and leaves it at its end. A caller that goes on to read the current
    // row or its child datasets has to position again, as the tests do with first(). A null field
    // comes out as an empty part, as in "a||c".
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (const char *f : fields)
            values << rows.fieldByName(QLatin1String(f)).asString();
        lines << values.join(u'|');
    }
    return lines;
}

TResCardInvoiceBooking cardBooking(const char *card, qint64 base, const char *currency = "", qint64 rate = 1)
{
    // Puts the booking on the first reservation, which has no stored booking, so rows read there
    // come from AddBookings alone. SubmitTo "C" is a default that tests about payments replace
    // with "A", "S" or "V". A rate of 1 leaves amounts unconverted.
    TResCardInvoiceBooking booking;
    booking.ReservationNo = FirstReservation;
    booking.SubmitTo = QStringLiteral("C");
    booking.VaviRezezCCNo = QString::fromLatin1(card);
    booking.InvBaseAmount = base;
    booking.CurrencyCode = QString::fromLatin1(currency);
    booking.ConversionRate = rate;
    return booking;
}

} // namespace

class TDMLocalKSInvoicePrintTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Clears what an interrupted run may have left, as the inserts below use fixed numbers and
        // would collide with old rows. The settings are written before the client connects and
        // load() comes last, so the module starts from the complete state.
        removeCacheSeed();
        for (const char *sql : CacheSeed)
            run(QString::fromLatin1(sql));
        setSetting(34, "USD");
        setSetting(39, "47");
        setSetting(2017, "Y");
        connectClient(1);
        load();
    }

    void TearDown() override
    {
        // The module was created from the client's manager, so it goes before the connection does.
        // The seed is removed once nothing is loaded from it.
        m_print.reset();
        disconnectClient();
        removeCacheSeed();
    }

    static void setSetting(int field, const char *value)
    {
        // The matching clause makes this an update when agency 1 already has the field, so a test
        // can call it again for the same field and replace the value set in SetUp.
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, '%2', 2000, 1) matching (AGENCY_LINKNO, FIELDNO)")
                .arg(field)
                .arg(QLatin1String(value)));
    }

    static void removeCacheSeed()
    {
        const QString range = QStringLiteral(" between 5000019000 and 5000020999");
        // Deletes dependent rows first: bookings before invoices, segments before providers,
        // providers before reservations, and so on up to the profiles. CHANGELOG is included
        // because load() writes a row there under the card's number. A table that a new test fills
        // has to be added here or cleared by that test.
        for (const auto &[table, key] :
             {std::pair{"AGENTBKG", "AGENTBKGNO"}, {"BOOKING", "BOOKINGNO"}, {"INVOICE", "INVOICENO"},
              {"RESCARDSEGMENT", "RESCARDSEGMENTNO"}, {"RESCARDPROVIDER", "PROVIDERNO"},
              {"RESCARDRESERVATION", "RESERVATIONNO"}, {"RESCARD", "RESCARDNO"}, {"PROFILE", "PROFILENO"},
              {"CHANGELOG", "RECNO"}})
            run(QStringLiteral("delete from %1 where %2").arg(QLatin1String(table), QLatin1String(key)) + range);
        // These two go by branch number, since 917 lies outside the range above. The defaults link
        // to the branch and are deleted before it.
        run(QStringLiteral("delete from ITININVDEFAULTS where BRANCH_LINKNO = 917"));
        run(QStringLiteral("delete from BRANCH where BRANCHNO = 917"));
    }

    void load()
    {
        // Releases the old module before its successor is created, so two never exist side by
        // side.
        m_print.reset();
        m_print = CreateClientDM<TDMLocalKSInvoicePrint>(m_manager.get());
        // The order matters: the parameters are set on the prepared query, and the child datasets
        // are bound only after the query has brought the rows. Both the card and the invoice
        // number select what is loaded.
        m_print->PrepareQuery();
        m_print->ParamByName(QStringLiteral("ResCardNo")).setValue(CacheResCard);
        m_print->ParamByName(QStringLiteral("InvoiceNo")).setValue(StoredInvoice);
        m_print->RunQuery();
        m_print->AssignChildDataSets();
    }

    static void setBranchColumns(const QString &assignments)
    {
        // Changes the database only. A module already loaded is not refreshed, so the tests call
        // load() afterwards.
        run(QStringLiteral("update ITININVDEFAULTS set ") + assignments + QStringLiteral(" where BRANCH_LINKNO = 917"));
    }

    void toReservation(qint64 reservationNo)
    {
        // Moving here also changes which rows cdsResBooking and the datasets below it show. The
        // function returns void because ASSERT_TRUE can only be used in such a function.
        ASSERT_TRUE(m_print->cdsReservation.locate(QStringLiteral("ReservationNo"), {reservationNo}));
    }

    std::unique_ptr<TDMLocalKSInvoicePrint> m_print;
};

TEST_F(TDMLocalKSInvoicePrintTest, LoadBindsTheNestedRowsAndTheBranch)
{
    EXPECT_EQ(m_print->cdsRescard().recordCount(), 1);
    EXPECT_EQ(m_print->cdsReservation.recordCount(), 2);
    // The only stored booking belongs to the second reservation, so the booking and its two agents
    // are visible from there.
    toReservation(SecondReservation);
    EXPECT_EQ(cacheRows(m_print->cdsResBooking, {"BookingNo"}), QStringList{"5000020101"});
    EXPECT_EQ(m_print->cdsBookAgent.recordCount(), 2) << "the agents follow the current booking";
    EXPECT_EQ(cacheRows(m_print->cdsbranch, {"BRANCHNO", "MISC1"}), QStringList{"917|BR-917"});
    // Every load writes the view rows.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where DESCRIPTION = 'Reprint' and RECNO = %1")
                        .arg(CacheResCard))
                  .toInt(),
              1);

    TDMLocalKSInvoicePrint::ClearDataSet(m_print->cdsDueDate);
    EXPECT_EQ(m_print->cdsDueDate.recordCount(), 0) << "clearing an empty dataset does nothing";
}

TEST_F(TDMLocalKSInvoicePrintTest, AgencyInfo)
{
    // The cases show how the settings combine: field 39 gives the country, with 1 when it is
    // absent, and field 2017 switches multi-currency on. Without a country the switch stays off
    // even with "Y", and whenever it is off the currency is emptied although field 34 still holds
    // USD.
    struct Case
    {
        const char *why;
        const char *country;
        const char *multi;
        int expectedCountry;
        bool expectedEnable;
        const char *expectedCurrency;
    };
    const Case cases[] = {
        {"multi-currency agency", "47", "Y", 47, true, "USD"},
        {"single currency", "47", "N", 47, false, ""},
        {"no country setting", nullptr, "Y", 1, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        if (c.country)
            setSetting(39, c.country);
        else
            run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = 39 and AGENCY_LINKNO = 1"));
        setSetting(2017, c.multi);
        load();
        // The starting values differ from what most cases expect, so an output the method failed
        // to write would show up: -5 is no expected country, "old" no expected currency, and true
        // is wrong in both cases that switch the flag off.
        int country = -5;
        bool enable = true;
        QString currency = QStringLiteral("old");
        m_print->CacheAgencyInfo(country, enable, currency);
        EXPECT_EQ(country, c.expectedCountry);
        EXPECT_EQ(enable, c.expectedEnable);
        EXPECT_EQ(currency, QLatin1String(c.expectedCurrency));
    }
}

TEST_F(TDMLocalKSInvoicePrintTest, StoredInvoiceHeaderAndItsAgent)
{
    // The agent is taken from the smaller of the two agent booking numbers, and 0 counts as none.
    // With 5000020202 inside and 5000020201 outside the smaller is the outside one, which leads to
    // Ed Outside; with 5000020202 alone, on either side, the result is Di Seller. A number without
    // a row gives an empty name.
    struct Case
    {
        const char *why;
        qint64 inside;
        qint64 outside;
        const char *agent;
    };
    const Case cases[] = {
        {"no outside agent: the inside one", 5000020202, 0, "Di Seller"},
        {"both: the smaller booking", 5000020202, 5000020201, "Ed Outside"},
        {"no inside agent: the outside one", 0, 5000020202, "Di Seller"},
        {"an agent booking that is not there", 5000020999, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        toReservation(SecondReservation);
        DataSet &booking = m_print->cdsResBooking;
        // Edits the loaded booking and not the database, so each case can replace the two numbers
        // without a new load. Both are written every time, which keeps a case free of the previous
        // one's values.
        booking.first();
        booking.edit();
        booking.fieldByName(QStringLiteral("FirstInsideAgentBkg_LinkNo")).setValue(c.inside);
        booking.fieldByName(QStringLiteral("FirstOutsideAgentBkg_LinkNo")).setValue(c.outside);
        booking.post();
        InvoicePrintHeader header;
        m_print->CacheInvoiceRec(StoredInvoice, header);
        EXPECT_EQ(header.InvoiceNumber, "77");
        EXPECT_EQ(header.InvGroup, "IG");
        EXPECT_EQ(header.ItinInvRemarks, "thanks");
        EXPECT_EQ(header.Misc1, "BR-917");
        EXPECT_EQ(header.IssueDate.date(), QDate(2026, 5, 2));
        EXPECT_EQ(header.AgentName, QLatin1String(c.agent));
    }
    // An invoice number that was not loaded still resets the header: the stale name is emptied and
    // the issue date is left invalid, so nothing of an earlier invoice could be printed.
    InvoicePrintHeader none;
    none.AgentName = QStringLiteral("stale");
    m_print->CacheInvoiceRec(5000020999, none);
    EXPECT_EQ(none.AgentName, "");
    EXPECT_FALSE(none.IssueDate.isValid());
}

TEST_F(TDMLocalKSInvoicePrintTest, PaymentTotalsMergeByFormNumberAndCurrency)
{
    // The form numbers used here come out as names in the totals: 0 as Voucher, 1 as Cash and 2 as
    // Check.
    struct Payment
    {
        int booking; ///< index of the booking given, from 0
        qint64 form;
        const char *number;
        qint64 amount;
        const char *currency;
    };
    struct Case
    {
        const char *why;
        std::vector<TResCardInvoiceBooking> bookings;
        std::vector<Payment> payments;
        bool track;
        QStringList totals; ///< FORMOFPAY|PAYNO|PAYAMT|CURRCODE
    };
    // A card total comes from the booking's own card number and amount, without any payment row;
    // an empty card with amount 0 gives none. Payments add up when form, number and currency
    // agree, as in 700 + 50 = 750 for check 1001. The row "41111111" matters: it equals
    // "4111-XXXX-1111" without hyphens and X, and must still stay a separate total. When numbers
    // do merge, the total keeps the spelling of the first.
    const Case cases[] = {
        {"two commission-tracked bookings on one card",
         {cardBooking("4111111111111111", 1000), cardBooking("4111111111111111", 2500)}, {}, false,
         {"Credit Card|4111111111111111|3500|"}},
        {"blanks and hyphens merge into the total of the same digits",
         {cardBooking("4111111111111111", 1000), cardBooking("4111 1111-1111 1111", 200)}, {}, false,
         {"Credit Card|4111111111111111|1200|"}},
        {"a masked number merges only into an identical one",
         {cardBooking("4111-XXXX-1111", 100), cardBooking("4111-XXXX-1111", 10), cardBooking("4111-XXXX-2222", 1),
          cardBooking("41111111", 5)},
         {}, false,
         {"Credit Card|4111-XXXX-1111|110|", "Credit Card|4111-XXXX-2222|1|", "Credit Card|41111111|5|"}},
        {"a check and a voucher",
         {cardBooking("", 0)}, {{0, 2, "1001", 700, ""}, {0, 0, "", 300, ""}, {0, 2, "1001", 50, ""}}, false,
         {"Check|1001|750|USD", "Voucher||300|USD"}},
        {"two currencies with tracking",
         {cardBooking("", 0)}, {{0, 1, "", 700, "EUR"}, {0, 1, "", 300, "GBP"}, {0, 1, "", 5, "EUR"}}, true,
         {"Cash||705|EUR", "Cash||300|GBP"}},
        {"tracking without a booking currency takes the agency's",
         {cardBooking("5500 0000 0000 0004", 900)}, {{0, 1, "", 40, ""}}, true,
         {"Credit Card|5500 0000 0000 0004|900|USD", "Cash||40|USD"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh module for each case, since the bookings, payments and totals of the previous
        // one would otherwise be added in.
        load();
        InvoicePrintHeader header;
        m_print->AddBookings(c.bookings, header);
        toReservation(FirstReservation);
        for (const Payment &p : c.payments) {
            // AddBookings numbers its bookings from 1 and the cases count from 0, hence the + 1.
            // The booking has to be current before the payment is added, because the payment goes
            // under it.
            ASSERT_TRUE(m_print->cdsResBooking.locate(QStringLiteral("BookingNo"), {qint64(p.booking + 1)}));
            m_print->AddPaymentRec(-1, 0, 1, p.form, QString::fromLatin1(p.number), QString::fromLatin1(p.currency),
                                   p.amount, 10000);
        }
        // The invoice number -1 is the one AddBookings gives to bookings of an invoice not yet
        // issued. The last argument is the agency currency: payments without a currency take it,
        // while a card total takes it only with tracking and is otherwise left blank.
        m_print->CachePayment(-1, c.track, QStringLiteral("USD"));
        EXPECT_EQ(cacheRows(m_print->cdsPayTot, {"FORMOFPAY", "PAYNO", "PAYAMT", "CURRCODE"}), c.totals);
    }
}

TEST_F(TDMLocalKSInvoicePrintTest, BookingsOfAnInvoiceNotYetIssued)
{
    struct Case
    {
        const char *why;
        std::vector<std::tuple<qint64, qint64, qint64, qint64>> entries; ///< base, tax, GST, rate
        const char *invType;
        QStringList rows; ///< BookingNo|TotalFare|Tax1Amt|ClientGSTAmt|ConvTotalFare|ConvRate
    };
    // A rate is in ten-thousandths, so 12500 means 1.25, but the value 1 means no conversion. In
    // the second case 1001 + 203 + 7 = 1211 is kept as ConvTotalFare, and 1211 x 1.25 = 1513.75 is
    // stored as 1514; tax 253.75 becomes 254 and GST 8.75 becomes 9. Likewise -1251.25 is stored
    // as -1251.
    const Case cases[] = {
        {"rate 1 keeps the amounts", {{1000, 200, 50, 1}}, "S", {"1|1250|200|50|1250|1"}},
        {"12500 gives 1.25 times, rounded half away", {{1001, 203, 7, 12500}}, "S", {"1|1514|254|9|1211|12500"}},
        {"a negative sum is a refund", {{-1000, 0, 0, 1}, {400, 0, 0, 1}}, "R", {"1|-1000|0|0|-1000|1", "2|400|0|0|400|1"}},
        {"a negative amount rounds away from zero", {{-1001, 0, 0, 12500}}, "R", {"1|-1251|0|0|-1001|12500"}},
        {"a zero sum is a sale", {{-400, 0, 0, 1}, {400, 0, 0, 1}}, "S", {"1|-400|0|0|-400|1", "2|400|0|0|400|1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        load();
        std::vector<TResCardInvoiceBooking> bookings;
        for (const auto &[base, tax, gst, rate] : c.entries) {
            TResCardInvoiceBooking b = cardBooking("", base, "EUR", rate);
            b.InvTaxAmount = tax;
            b.InvGSTAmount = gst;
            bookings.push_back(b);
        }
        InvoicePrintHeader header;
        m_print->AddBookings(bookings, header);
        // The sign of the sum over all bookings decides, not that of a single one: -1000 + 400 =
        // -600 gives "R", while -400 + 400 = 0 gives "S".
        EXPECT_EQ(header.InvType, QLatin1String(c.invType));
        // The group name comes from the card here, unlike CacheInvoiceRec, which reports the
        // stored invoice's own "IG".
        EXPECT_EQ(header.InvGroup, "Grp");
        toReservation(FirstReservation);
        EXPECT_EQ(cacheRows(m_print->cdsResBooking,
                            {"BookingNo", "TotalFare", "Tax1Amt", "ClientGSTAmt", "ConvTotalFare", "ConvRate"}),
                  c.rows);
    }
}

TEST_F(TDMLocalKSInvoicePrintTest, AddedBookingsCarryAgentsAndPaymentsAndFindTheInvoiceAgent)
{
    TResCardInvoiceBooking paid = cardBooking("", 1000, "EUR", 1);
    paid.SubmitTo = QStringLiteral("A");
    // The fields are booking number, amount, form, number, currency and rate. The booking number
    // is 0 because the payment belongs to the booking that carries it.
    paid.Payment = TResCardInvoicePayment{0, 1000, 3, QStringLiteral("4111111111111111"), {}, 0};
    paid.Agents = {{5000019105, QStringLiteral("I"), 0, {}}};
    TResCardInvoiceBooking unpaidVendor = cardBooking("", 500, "EUR", 1);
    unpaidVendor.SubmitTo = QStringLiteral("V");
    unpaidVendor.Payment = TResCardInvoicePayment{0, 500, 1, {}, {}, 0};
    TResCardInvoiceBooking lost = cardBooking("", 1, "EUR", 1);
    // No reservation with this number is seeded. The entry stands between the two good ones so
    // that the numbering shows whether it was counted: the rows are 1 and 3.
    lost.ReservationNo = 5000019799;
    InvoicePrintHeader header;
    m_print->AddBookings({paid, lost, unpaidVendor}, header);

    EXPECT_EQ(header.AgentName, "Di Seller");
    // The seeded profile has no address, and the result is then two blanks, not an empty text.
    EXPECT_EQ(header.AgentAddress, "  ");
    toReservation(FirstReservation);
    EXPECT_EQ(cacheRows(m_print->cdsResBooking, {"BookingNo", "Invoice_LinkNo", "SubmitTo_LinkCode"}),
              (QStringList{"1|-1|A", "3|-1|V"}))
        << "the entry of an unknown reservation is passed over, still counted";
    // cacheRows has left the bookings at their end. Payments and agents follow the current
    // booking, so the first one has to be made current before they are read.
    m_print->cdsResBooking.first();
    EXPECT_EQ(cacheRows(m_print->cdsPayment, {"PaymentNo", "PayMethod_LinkNo", "CKCCNo", "PAmount", "SAmount", "BookingNo"}),
              QStringList{"1|3|4111111111111111|1000|1000|"});
    EXPECT_EQ(cacheRows(m_print->cdsBookAgent, {"AgentBkgNo", "Invoice_Linkno", "Agent_Linkno", "AgentStatus_LinkCode"}),
              QStringList{"1|-1|5000019105|I"});
    m_print->cdsResBooking.last();
    // The vendor booking was given a payment of 500 as well, yet has no payment row, since its
    // SubmitTo is "V".
    EXPECT_EQ(m_print->cdsPayment.recordCount(), 0) << "only bookings submitted to A or S take the payment";
}

TEST_F(TDMLocalKSInvoicePrintTest, PaymentOverrideByBookingAndWithout)
{
    toReservation(SecondReservation);
    // The three entries cover a stored booking, a booking that does not exist and no booking at
    // all (0). The middle one adds no row but uses up a number, which leaves PaymentNo 1 and 3.
    // The first asks for GBP at rate 5 and gets the booking's EUR at 11000; the last has no
    // booking to take them from and keeps CAD at 9000.
    m_print->AddPaymentOverride(StoredInvoice, {{StoredBooking, 900, 2, QStringLiteral("77"), QStringLiteral("GBP"), 5},
                                                {5000020999, 1, 1, {}, {}, 0},
                                                {0, 300, 1, {}, QStringLiteral("CAD"), 9000}});
    // Positions again before reading, so the check does not depend on where the call leaves the
    // datasets.
    toReservation(SecondReservation);
    m_print->cdsResBooking.first();
    EXPECT_EQ(cacheRows(m_print->cdsPayment, {"PaymentNo", "PayMethod_LinkNo", "CKCCNo", "SAmount", "ConvCurrCode",
                                              "ConvRate"}),
              (QStringList{"1|2|77|900|EUR|11000", "3|1||300|CAD|9000"}))
        << "the booking's currency for a payment of a booking; the entry's own without one";
}

TEST_F(TDMLocalKSInvoicePrintTest, DatedItineraryEntriesOfAProvider)
{
    toReservation(FirstReservation);
    m_print->cdsResProvider.first();
    // Works on the current provider and turns each segment into up to two rows, type 1 for its
    // start and type 2 for its end, sorted by date across segments: Oslo on June 1, Bergen on June
    // 2, Trondheim on June 3. The segment without dates gives no row. ITINCITY2 holds the first
    // three letters of the other end's name, "Tro" from Trondheim, and not its code TRD.
    m_print->CacheProvItinDate();
    EXPECT_EQ(cacheRows(m_print->cdsProvItinDate,
                        {"ITINTYPE", "RESCARDSEGMENTNO", "ITINCITY", "ITINNAME", "ITINDESC", "ITINCITY2"}),
              (QStringList{"1|5000019903|OSL|Oslo|both|Tro", "1|5000019901|BGO|Bergen|start only|",
                           "2|5000019903|TRD|Trondheim|both|Osl"}));
    m_print->cdsProvItinDate.first();
    // The second row is the Bergen start, whose segment has no end, so the other date is null and
    // not some default date.
    m_print->cdsProvItinDate.next();
    EXPECT_TRUE(m_print->cdsProvItinDate.fieldByName(QStringLiteral("ITINDATE2")).isNull());
    // The segments were read through to build the rows, and the dataset must be back on its first
    // record afterwards.
    EXPECT_EQ(m_print->cdsProvItin.recNo(), 1);
}

namespace {

/// A section whose height is the length of what it was loaded from.
class FakeSection : public PageSection
{
public:
    void LoadFromBlob(const QByteArray &blob) override { content = blob; }
    void Clear() override { content.clear(); }
    double MaxHeight() const override { return content.size(); }
    // Public so that a test can plant old content and compare the loaded bytes directly. After
    // Clear() the height is 0.
    QByteArray content;
};

} // namespace

TEST_F(TDMLocalKSInvoicePrintTest, InvoiceSettingsFromTheBranch)
{
    // ITINPRINTAIRASLINE is "Y" while INVPRINTAIRASLINE is "N": the invoice settings must follow
    // the second, which the check on PrintAirLineItem shows. The two lower-case values test that
    // only a capital Y switches a setting on.
    setBranchColumns(QStringLiteral(
        "INVLANGUAGE = 2, INVPRINTINVONLY = 'Y', INVINCLUDESUMM = 'y', INVPREVBEFOREPRINT = 'N', INVPRINTGRAPHICS = 'Y', "
        "INVPRINTSFASLINE = 'N', INVSERVICEFEELABEL = 'Fee', INVPRINTAIRASLINE = 'N', INVPRINTHOTELASLINE = 'N', "
        "INVPRINTCARASLINE = 'N', INVPRINTCRUISEASLINE = 'N', INVPRINTINSASLINE = 'N', INVPRINTMISCASLINE = 'N', "
        "INVPRINTRAILASLINE = 'N', INVPRINTTOURASLINE = 'N', INVPRINTTRANSASLINE = 'N', DISPLAYINVZEROBAL = 'N', "
        "INVSHOWAGENCYCURR = 'Y', INVSHOWVENDORCURR = 'y', INVSHOWCLIENTCURR = 'N', ITINPRINTAIRASLINE = 'Y'"));
    load();

    TResInvSettings callers;
    callers.Reset();
    // Values that differ from the branch's (language 2, air line item off), so it is visible both
    // when they are kept and when they are overwritten.
    callers.Language = 3;
    callers.PrintAirLineItem = true;
    TResInvSettings kept = callers;
    m_print->CacheInvSettings(kept, false);
    EXPECT_EQ(kept, callers) << "FromDB false leaves every setting, the language included";

    TResInvSettings set = callers;
    m_print->CacheInvSettings(set, true);
    EXPECT_EQ(set.Language, 2);
    EXPECT_TRUE(set.InvoiceOnly);
    EXPECT_FALSE(set.PrintAllRes) << "a lower-case y is not Y";
    EXPECT_FALSE(set.PreviewBeforePrint);
    EXPECT_TRUE(set.IncludeSPGraphics);
    EXPECT_EQ(set.SFLabel, "Fee");
    // All ten line-item columns are "N". The air line item was true in the caller's settings, so
    // for that one the "N" has to switch it off actively.
    for (const bool flag : {set.PrintSFLineItem, set.PrintAirLineItem, set.PrintHotelLineItem, set.PrintCarLineItem,
                            set.PrintCruiseLineItem, set.PrintInsLineItem, set.PrintMiscLineItem, set.PrintRailLineItem,
                            set.PrintTourLineItem, set.PrintTransLineItem})
        EXPECT_FALSE(flag);
    EXPECT_FALSE(set.PrintBalZero);
    EXPECT_TRUE(set.ShowAgencyCurr);
    EXPECT_FALSE(set.ShowVendorCurr);
    EXPECT_FALSE(set.ShowClientCurr);
    EXPECT_EQ(set.DefaultItinFormat, callers.DefaultItinFormat) << "what the branch does not hold is the caller's";
}

TEST_F(TDMLocalKSInvoicePrintTest, ProposalSettingsPutTheBranchRemarksFirst)
{
    setBranchColumns(QStringLiteral("ITINPRINTAIRASLINE = 'Y', ITINPRINTHOTELASLINE = 'y', ITINSERVICEFEELABEL = 'Svc'"));
    // Only remarks marked "Y" are taken, in order of SORTNO, so "optional" must not appear.
    for (const auto &[no, always, text] : {std::tuple{1, "Y", "first"}, {2, "N", "optional"}, {3, "Y", "second"}})
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, ALWAYSINCLUDE, REMARKS, SORTNO, "
                           "SETUPIND, AGENCY_LINKNO) values (%1, 917, '%2', '%3', %4, 6, 1)")
                .arg(5000019330 + no)
                .arg(QLatin1String(always), QLatin1String(text))
                .arg(no));
    load();
    // Deleted right after loading, because removeCacheSeed does not cover this table. The checks
    // below still see the remarks, which the module holds from load().
    run(QStringLiteral("delete from ITININVREMARKS where ITININVREMARKSNO between 5000019331 and 5000019339"));

    TResInvSettings untouched;
    untouched.FRemarks = QStringList{"given"};
    m_print->CachePropSettings(untouched, false);
    EXPECT_EQ(untouched.FRemarks, QStringList{"given"});

    TResInvSettings set;
    set.FRemarks = QStringList{"given"};
    m_print->CachePropSettings(set, true);
    EXPECT_TRUE(set.PrintAirLineItem);
    EXPECT_FALSE(set.PrintHotelLineItem);
    EXPECT_EQ(set.SFLabel, "Svc");
    // An empty line separates the branch's remarks from the given ones. It is added only when
    // there are given remarks, as the last check of this test shows.
    EXPECT_EQ(set.FRemarks, (QStringList{"first", "second", "", "given"}));

    TResInvSettings none;
    m_print->CachePropRemarks(none);
    EXPECT_EQ(none.FRemarks, (QStringList{"first", "second"})) << "no empty line without given remarks";
}

TEST_F(TDMLocalKSInvoicePrintTest, HeaderFooterOfTheBranchElseTheAgencyWideOne)
{
    // The branch is passed as text so that "null" can stand for the agency-wide setup. A null
    // section stores null for both header and footer, which makes a setup that exists but is
    // empty. One margin value fills all four sides and one page value both page columns.
    const auto addSetup = [](qint64 no, const char *branch, int setupInd, const char *section, double margin, int pageInd) {
        run(QStringLiteral("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, HEADER, FOOTER, "
                           "REPORTHEADER, REPORTFOOTER, LEFTMARGIN, TOPMARGIN, RIGHTMARGIN, BOTTOMMARGIN, HEADERPAGEIND, "
                           "FOOTERPAGEIND, APPTYPE_LINKNO, AGENCY_LINKNO) values (%1, %2, %3, %4, %4, null, null, %5, %5, "
                           "%5, %5, %6, %6, 2000, 1)")
                .arg(no)
                .arg(QLatin1String(branch))
                .arg(setupInd)
                .arg(section ? QStringLiteral("'%1'").arg(QLatin1String(section)) : QStringLiteral("null"))
                .arg(margin)
                .arg(pageInd));
    };
    const auto clearSetups = [] { run(QStringLiteral("delete from REPORTHEADERFOOTER where HEADERFOOTERNO between 5000019000 and 5000020999")); };
    struct Case
    {
        const char *why;
        std::function<void()> seed;
        bool overrideMargins;
        const char *header;
        double left;
        double top;
        int pageInd;
    };
    // The branch's setup wins when it has content, then the agency-wide one, and margins and page
    // values come from the same setup as the sections. With neither, the override flag gives left
    // 0.5 and top 1.0; without the flag the caller's 3.0 stays, yet the page values still become
    // 0.
    const Case cases[] = {
        {"the branch's own setup", [&] { addSetup(5000019341, "917", 0, "BRANCH", 0.25, 1); addSetup(5000019342, "null", 0, "GLOBAL", 0.75, 2); },
         true, "BRANCH", 0.25, 0.25, 1},
        {"an empty branch setup falls back to the agency-wide one",
         [&] { addSetup(5000019341, "917", 0, nullptr, 0.25, 1); addSetup(5000019342, "null", 0, "GLOBAL", 0.75, 2); },
         true, "GLOBAL", 0.75, 0.75, 2},
        {"the proposal setup is another kind", [&] { addSetup(5000019341, "917", 6, "PROPOSAL", 0.25, 1); },
         true, "", 0.5, 1.0, 0},
        {"neither: defaults with OverrideMargins", [] {}, true, "", 0.5, 1.0, 0},
        {"neither: the caller's margins otherwise", [] {}, false, "", 3.0, 3.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        clearSetups();
        // No load() is needed after this: the setups are read when CacheHeaderFooter is called,
        // unlike the branch columns of the tests above.
        c.seed();
        FakeSection header, footer, repHeader, repFooter;
        // Old content that has to disappear even when no setup is found. The 3.0 margins and page
        // values of 9 below serve the same end, as no setup uses them.
        header.content = "stale";
        TDMLocalKSInvoicePrint::PageLayout layout{3.0, 3.0, 3.0, 3.0, 9, 9};
        m_print->CacheHeaderFooter(917, true, header, footer, repHeader, repFooter, layout, c.overrideMargins);
        EXPECT_EQ(header.content, QByteArray(c.header));
        EXPECT_EQ(footer.content, QByteArray(c.header));
        EXPECT_EQ(layout.L, c.left);
        EXPECT_EQ(layout.T, c.top);
        EXPECT_EQ(layout.HeaderPageInd, c.pageInd);
        EXPECT_EQ(layout.FooterPageInd, c.pageInd);
    }

    // Margins come from the agency-wide setup only, even with a branch setup of the kind.
    clearSetups();
    addSetup(5000019341, "917", 0, "BRANCH", 0.25, 1);
    TDMLocalKSInvoicePrint::PageLayout layout{3.0, 3.0, 3.0, 3.0, 9, 9};
    // With only a branch setup present its 0.25 is ignored and the default 0.5 is used.
    m_print->CacheMargins(true, layout, true);
    EXPECT_EQ(layout.L, 0.5);
    EXPECT_EQ(layout.HeaderPageInd, 0);
    // This setup has null sections. CacheHeaderFooter would pass over such a branch setup, but for
    // the margins alone an empty one is enough.
    addSetup(5000019342, "null", 0, nullptr, 0.75, 2);
    m_print->CacheMargins(true, layout, true);
    EXPECT_EQ(layout.L, 0.75);
    EXPECT_EQ(layout.HeaderPageInd, 2);
    // The fixture's cleanup does not cover REPORTHEADERFOOTER, so the test removes its own rows.
    clearSetups();
}

namespace {

QStringList productTempEntries()
{
    // Lists the KSPLUS folder below the temporary folder, where the logo code works. If the folder
    // does not exist the list is empty, which compares well with a state before its first use.
    return QDir(GetTempPath() + QStringLiteral("KSPLUS")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

/// A zip archive made by the zip tool holding `entries` (name, content), as bytes.
QByteArray zipOf(const QList<QPair<QString, QByteArray>> &entries)
{
    QTemporaryDir dir;
    QStringList names;
    // Each file is closed at the end of its turn, when the object goes out of scope, so the
    // content is on disk before the zip tool starts.
    for (const auto &[name, content] : entries) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        names << name;
    }
    QProcess zip;
    // Running in the folder lets the files be named without a path, so the archive's entries carry
    // bare names such as "Logo.PNG".
    zip.setWorkingDirectory(dir.path());
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("logo.zip")} + names);
    zip.waitForFinished(30000);
    QFile archive(dir.filePath(QStringLiteral("logo.zip")));
    archive.open(QIODevice::ReadOnly);
    return archive.readAll();
}

} // namespace

TEST_F(TDMLocalKSInvoicePrintTest, TheAgentsLogoFromAPlainOrAPackedAttachment)
{
    // The temporary folder is this test's alone: suites running beside it use the same user's folder, and
    // what they leave there is not this code's.
    const QTemporaryDir privateTemp;
    ASSERT_TRUE(privateTemp.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
    // Declared after privateTemp and therefore run before that folder is deleted, so TMPDIR never
    // points to a removed folder once the test ends. An empty old value is taken as unset.
    const auto restoreTemp = qScopeGuard([&oldTemp] {
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    });
    struct Case
    {
        const char *why;
        QVariant data;
        const char *compressed;
        const char *fileName;
        const char *expectedFormat;
        QByteArray expectedData;
        const char *error; ///< the start of the error, when one is raised
    };
    // The length is given explicitly and takes in the literal's closing zero byte after its 18
    // characters, so the comparison also covers a zero byte and one beyond ASCII.
    const QByteArray picture("\x89PNG picture bytes", 19);
    // The format is the extension of the asked name. In the archive "Logo.PNG" is found for
    // "logo.png", so case does not matter there. A name ending in a slash has no file part and
    // raises, and a null picture leaves both fields of the caller at "old".
    const Case cases[] = {
        {"a plain file", picture, "N", "logo.png", "png", picture, nullptr},
        {"a zip made by the zip tool, only the named entry taken",
         zipOf({{QStringLiteral("other.jpg"), "not this"}, {QStringLiteral("Logo.PNG"), picture}}), "Y", "logo.png",
         "png", picture, nullptr},
        {"a zip without the named file", zipOf({{QStringLiteral("other.jpg"), "not this"}}), "Y", "logo.png", "", {},
         "Unable to move file \""},
        {"a climbing name stays inside the private folder", picture, "N", "../../x.gif", "gif", picture, nullptr},
        {"a name without a file part", picture, "N", "pictures/", "", {}, "Invalid file path \"pictures/\""},
        {"no logo leaves the picture alone", QVariant(), "N", "logo.png", "old", "old", nullptr},
    };
    const QStringList before = productTempEntries();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The logo is planted in the loaded main row, so the database needs no attachment and
        // every case replaces all three fields.
        DataSet &main = m_print->cdsRescard();
        main.edit();
        main.fieldByName(QStringLiteral("LAA_Data")).setValue(c.data);
        main.fieldByName(QStringLiteral("LAA_IsCompressed")).setValue(QString::fromLatin1(c.compressed));
        main.fieldByName(QStringLiteral("LAA_Filename")).setValue(QString::fromLatin1(c.fileName));
        main.post();
        TDMLocalKSInvoicePrint::AgentLogoPicture logo{"old", QStringLiteral("old")};
        QString error;
        try {
            m_print->CacheAgentLogo(0, logo);
        } catch (const std::exception &e) {
            error = messageOf(e);
        }
        if (c.error) {
            EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
            if (error.startsWith(QLatin1String("Unable to move"))) {
                EXPECT_TRUE(error.contains(QLatin1String("\n\n"))) << "a blank line before the system's text";
            }
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(logo.data, c.expectedData);
            EXPECT_EQ(logo.format, QLatin1String(c.expectedFormat));
        }
        // Checked after failing cases too: the working folder has to be removed when an error is
        // raised as well as on success.
        EXPECT_EQ(productTempEntries(), before) << "no temporary folder is left behind";
        // Two levels up from a folder inside KSPLUS is the temporary folder itself, so that is
        // where "../../x.gif" would land if its path were followed.
        EXPECT_FALSE(QFileInfo::exists(GetTempPath() + QStringLiteral("x.gif")));
    }
}

TEST_F(TDMLocalKSInvoicePrintTest, TheDebugLogShowsCardNumbersMasked)
{
    // The log is shared by the whole process. Its state is saved here and restored before the
    // checks, and clearing it makes sure that the lines found come from this test.
    const bool wasEnabled = DebugLog().Enabled();
    DebugLog().SetEnabled(true);
    DebugLog().ClearLog();
    TResCardInvoiceBooking paid = cardBooking("4111111111111111", 1000);
    // With "S" the payment is taken up, so the log gets both a booking and a payment line, each
    // with a card number to mask. The booking line counts from 0, while the payment line shows
    // BookingNo 1.
    paid.SubmitTo = QStringLiteral("S");
    paid.Payment = TResCardInvoicePayment{0, 1000, 3, QStringLiteral("5500 0000 0000 0004"), {}, 0};
    InvoicePrintHeader header;
    m_print->AddBookings({paid}, header);
    const QString log = DebugLog().LogList();
    DebugLog().SetEnabled(wasEnabled);
    EXPECT_TRUE(log.contains(QLatin1String("[INV]AddBooking 0. ResNo:5000019701,SubmitTo:S"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QLatin1String("[INV]AddPayment. InvoiceNo:-1,BookingNo:1,FormOfPayment:3")));
    EXPECT_TRUE(log.contains(QLatin1String("[INV]End AddBookings")));
    EXPECT_FALSE(log.contains(QLatin1String("4111111111111111")));
    EXPECT_FALSE(log.contains(QLatin1String("5500 0000 0000 0004")));
    // The payment's number is looked for without its blanks as well, since taking them out before
    // logging would otherwise get past the check above.
    EXPECT_FALSE(log.contains(QLatin1String("5500000000000004")));
}
