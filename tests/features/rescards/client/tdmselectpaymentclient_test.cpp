/*
 * Checks the in-memory payment list of TdmSelectPaymentClient and the way it adds recorded
 * payments to a res card's totals. In the first group the tests enter payments by booking and then
 * change, query, delete and display them; these operations can filter the shared dataset for a
 * while, so the tests check that the filter is off again. The second group puts bookings and
 * payments into the database and lets the module spread them over the totals rows that
 * TdmRescardClient prepared. Amounts count hundredths with four more decimals, so rounding matters
 * in several places.
 */
#include "features/rescards/client/tdmselectpaymentclient.h"

#include "data/dataset/field.h"

#include "rescardclientfixture.h"

#include <QLocale>

#include <functional>

#include <gtest/gtest.h>

namespace {

Currency hundredths(qint64 raw) // ten-thousandths of a hundredth
{
    return Currency::fromRaw(raw);
}

Currency cents(qint64 whole)
{
    // Whole hundredths: cents(250) is shown as 2.50 in the payment list, while its plain text form
    // is 250.
    return Currency::fromUnits(whole);
}

const QDateTime PayDate(QDate(2027, 4, 1), QTime(0, 0));
const QDateTime Expiry(QDate(2029, 12, 31), QTime(0, 0));
const QString CardNumber = QStringLiteral("4111111111111111");

} // namespace

class TdmSelectPaymentClientTest : public RescardClientFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the manager that the payment module is created
        // with. The dataset has to be built before a payment can be entered.
        RescardClientFixture::SetUp();
        m_payments = CreateClientDM<TdmSelectPaymentClient>(m_manager.get());
        m_payments->BuildTPaymtDataset();
    }

    void TearDown() override
    {
        // The module was created with the fixture's manager, so it is released while that manager
        // still exists.
        m_payments.reset();
        RescardClientFixture::TearDown();
    }

    bool pay(qint64 booking, int formOfPay, Currency amount, bool isNew = true, const QString &number = {},
             bool foreign = false, qint64 convRate = 10000)
    {
        // Passes both currency codes every time and lets the foreign flag decide: the row shows
        // EUR when it is set and CAD otherwise. The rate is in ten-thousandths, so 13500 is stored
        // as 1.35.
        return m_payments->DefaultTPaymt(booking, formOfPay, number, QStringLiteral("EUR"), QStringLiteral("CAD"),
                                         PayDate, Expiry, amount, convRate, isNew, foreign, {});
    }

    /// "booking:form:amount:mask:currency:rate" of every row, in booking order.
    QStringList rows()
    {
        DataSet &ds = m_payments->dsTPaymt();
        // A filter left on by an earlier call would hide rows of other bookings and make the list
        // below look shorter than the data.
        EXPECT_FALSE(ds.filtered()) << "no booking filter is left on";
        QStringList shown;
        for (ds.first(); !ds.eof(); ds.next())
            shown << QStringLiteral("%1:%2:%3:%4:%5:%6")
                         .arg(number(ds, "BOOKINGNO"))
                         .arg(number(ds, "FORMOFPAY"))
                         .arg(ds.fieldByName("AMOUNT").asCurrency().toString())
                         .arg(text(ds, "PAYMENTNOMASK"), text(ds, "CURRCODE"))
                         .arg(ds.fieldByName("CONVRATE").asCurrency().toString());
        return shown;
    }

    std::unique_ptr<TdmSelectPaymentClient> m_payments;
};

TEST_F(TdmSelectPaymentClientTest, DefaultPaymentWritesANewBookingsRowOrItsOnlyRow)
{
    using P = TdmSelectPaymentClient;
    // The steps share one dataset and run in order, each starting from the rows the step before it
    // left, so they cannot be reordered.
    struct Step
    {
        const char *name;
        std::function<bool()> action;
        bool written;
        QStringList rows;
    };
    const QString masked = QStringLiteral("XXXX");
    // Whether a call is accepted depends on the new flag and on the booking's row count: a new
    // payment needs a booking without rows, a rewrite needs exactly one. Refused calls must leave
    // the rows as they were, which the repeated expected lists check.
    const Step steps[] = {
        {"a new booking's first payment", [&] { return pay(7, P::Cash, cents(250)); }, true, {"7:1:250::CAD:1"}},
        {"a second new payment is refused", [&] { return pay(7, P::Cash, cents(999)); }, false, {"7:1:250::CAD:1"}},
        {"the only row is rewritten, masked as a card",
         [&] { return pay(7, P::CreditCard, cents(300), false, CardNumber, true, 13500); }, true,
         {"7:3:300:" + MaskCardNumber(CardNumber, {}) + ":EUR:1.35"}},
        {"a card changed to a check keeps its mask",
         [&] { return pay(7, P::Check, cents(300), false, QStringLiteral("1001")); }, true,
         {"7:2:300:" + MaskCardNumber(CardNumber, {}) + ":CAD:1"}},
        {"a booking without a row is not edited", [&] { return pay(8, P::Cash, cents(5), false); }, false,
         {"7:2:300:" + MaskCardNumber(CardNumber, {}) + ":CAD:1"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.action(), step.written);
        EXPECT_EQ(rows(), step.rows);
    }
    EXPECT_TRUE(MaskCardNumber(CardNumber, {}).contains(masked)) << "the card number is never shown whole";

    // A booking with two rows (entered another way) is edited by none of the single-row operations.
    DataSet &ds = m_payments->dsTPaymt();
    // Written straight to the dataset because a second new payment for booking 7 would be refused,
    // as the steps above show.
    ds.append();
    ds.fieldByName("BOOKINGNO").setAsInteger(7);
    ds.fieldByName("AMOUNT").setAsCurrency(cents(1));
    ds.post();
    EXPECT_FALSE(pay(7, P::Cash, cents(5), false));
    EXPECT_FALSE(m_payments->UpdateTPaymtAmount(7, cents(5)));
    // Starts from values that differ from the expected ones, so the call must really set -1 and an
    // empty text when the booking has no single payment.
    int form = 0;
    QString no = QStringLiteral("old");
    m_payments->GetResDefaultPay(7, form, no);
    EXPECT_EQ(form, -1);
    EXPECT_EQ(no, "");
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(TdmSelectPaymentClientTest, BookingQuestionsSeeOnlyThatBookingsPayments)
{
    using P = TdmSelectPaymentClient;
    // This amount is 1234.6 hundredths, so a total that dropped the decimals would not match.
    ASSERT_TRUE(pay(1, P::CreditCard, hundredths(12346000), true, CardNumber));
    ASSERT_TRUE(pay(2, P::CCMerchant, cents(100), true, CardNumber));
    // The three vouchers are 0, 0.4 and 20 hundredths. Their sum across bookings is 20.4, raw
    // 204000, which is expected further down; rounding each voucher first would give 20.
    ASSERT_TRUE(pay(3, P::Voucher, cents(0)));
    ASSERT_TRUE(pay(4, P::Voucher, hundredths(4000)));
    ASSERT_TRUE(pay(5, P::Voucher, cents(20)));

    const struct
    {
        const char *name;
        qint64 booking;
        bool hasPayment, hasNonCard;
        // A booking without payments totals -1, which keeps it apart from booking 3, whose payment
        // exists but is zero.
        Currency total;
        int defaultForm;
        QString defaultNumber;
    } cases[] = {
        {"credit card", 1, true, false, hundredths(12346000), P::CreditCard, CardNumber},
        {"CC merchant counts as no card", 2, true, true, cents(100), P::CCMerchant, CardNumber},
        {"only a zero payment", 3, true, true, cents(0), P::Voucher, ""},
        {"no payment", 9, false, false, cents(-1), -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_payments->BookingHasPaymt(c.booking), c.hasPayment);
        EXPECT_EQ(m_payments->HasNonCCPayment(c.booking), c.hasNonCard);
        EXPECT_EQ(m_payments->CalculateTPaymtTotal(c.booking), c.total);
        int form = 99;
        QString number = QStringLiteral("old");
        m_payments->GetResDefaultPay(c.booking, form, number);
        EXPECT_EQ(form, c.defaultForm);
        // The default number comes back in full, although the list shows it masked, so a caller
        // must not display it as it is.
        EXPECT_EQ(number, c.defaultNumber);
        EXPECT_EQ(m_payments->dsTPaymt().recordCount(), 5) << "the filter is off again";
    }
    // Vouchers of every booking, the fraction of a hundredth kept.
    EXPECT_EQ(m_payments->GetVoucherPaymnt(), hundredths(204000));

    // Amount and rate changes reach only the booking; the date reaches every row.
    EXPECT_TRUE(m_payments->UpdateTPaymtAmount(1, hundredths(4000)));
    // The rows compared below show the limits: booking 2 gets rate 1.35 while booking 1 stays at
    // 1, and the amount of booking 2 stays at 100.
    m_payments->UpdateTPaymtConvRate(2, 13500);
    const QDateTime later(QDate(2027, 5, 2), QTime(0, 0));
    m_payments->UpdateTPaymtDate(later);
    EXPECT_EQ(rows().mid(0, 2),
              (QStringList{"1:3:0.4:" + MaskCardNumber(CardNumber, {}) + ":CAD:1",
                           "2:5:100:" + MaskCardNumber(CardNumber, {}) + ":CAD:1.35"}));
    DataSet &ds = m_payments->dsTPaymt();
    for (ds.first(); !ds.eof(); ds.next())
        EXPECT_EQ(ds.fieldByName("DATEPAID").asDateTime(), later);
}

TEST_F(TdmSelectPaymentClientTest, RowNumbersKeepRisingAfterDeletesUntilTheDatasetIsRebuilt)
{
    using P = TdmSelectPaymentClient;
    // The three rows get numbers 1 to 3, one for each booking.
    for (qint64 booking : {1, 2, 3})
        ASSERT_TRUE(pay(booking, P::Cash, cents(booking)));
    m_payments->DeleteTPaymt(2);
    EXPECT_EQ(column(m_payments->dsTPaymt(), "BOOKINGNO"), (QStringList{"1", "3"}));
    ASSERT_TRUE(pay(2, P::Cash, cents(2)));
    // The payment entered again gets 4, not the freed 2. It stands between 1 and 3 because the
    // dataset is ordered by booking, not by row number.
    EXPECT_EQ(column(m_payments->dsTPaymt(), "TPAYMTNO"), (QStringList{"1", "4", "3"}));

    m_payments->DeleteAllTPaymtRec();
    EXPECT_TRUE(m_payments->dsTPaymt().isEmpty());
    ASSERT_TRUE(pay(1, P::Cash, cents(1)));
    // Emptying the dataset does not restart the numbering either, so a number from a deleted row
    // is not given out again until the next build.
    EXPECT_EQ(column(m_payments->dsTPaymt(), "TPAYMTNO"), QStringList{"5"});

    m_payments->BuildTPaymtDataset();
    ASSERT_TRUE(pay(1, P::Cash, cents(1)));
    EXPECT_EQ(column(m_payments->dsTPaymt(), "TPAYMTNO"), QStringList{"1"});
}

TEST_F(TdmSelectPaymentClientTest, TheListShowsAmountFormAndMaskedNumberOnly)
{
    // The expected texts use the comma and point of US English. The default locale applies to the
    // whole process, so it is set here rather than taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DataSet &ds = m_payments->dsTPaymt();
    QStringList visible;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        // Goes through all fields instead of naming the expected three, so a field that becomes
        // visible by accident fails the test.
        Field &field = ds.field(i);
        if (field.isVisible())
            visible << field.fieldName() + u'/' + field.displayLabel() + u'/' + QString::number(field.displayWidth());
    }
    EXPECT_EQ(visible, (QStringList{"AMOUNT/Pay Amount/20", "FORMOFPAY/Pay Method/20", "PAYMENTNOMASK/Payment No./35"}));
    EXPECT_EQ(ds.fieldByName("FORMOFPAY").alignment(), Qt::AlignLeft);

    const struct
    {
        int form;
        // Codes 4 and 7 have no name here and must show as empty text, not as a bare number.
        QString text;
    } forms[] = {{0, "Voucher"}, {1, "Cash"},        {2, "Check"},      {3, "Credit Card"},
                 {4, ""},        {5, "CC Merchant"}, {6, "Debit Card"}, {7, ""}};
    const struct
    {
        Currency amount;
        // Display rounds to whole hundredths: 1234.6 becomes 12.35, while 1234.5, exactly halfway,
        // becomes 12.34. The stored amount keeps its decimals.
        QString text;
    } amounts[] = {{cents(250), "2.50"},           {hundredths(12346000), "12.35"}, {hundredths(12345000), "12.34"},
                   {cents(123456789), "1,234,567.89"}, {cents(-5), "-0.05"}};
    for (const auto &f : forms) {
        SCOPED_TRACE(f.form);
        ds.append();
        ds.fieldByName("FORMOFPAY").setAsInteger(f.form);
        ds.post();
        EXPECT_EQ(ds.fieldByName("FORMOFPAY").displayText(), f.text);
    }
    for (const auto &a : amounts) {
        SCOPED_TRACE(a.text.toStdString());
        ds.append();
        ds.fieldByName("AMOUNT").setAsCurrency(a.amount);
        ds.post();
        EXPECT_EQ(ds.fieldByName("AMOUNT").displayText(), a.text);
    }
    // Ends the US setting, so tests that run later in the same process do not format numbers with
    // it.
    QLocale::setDefault(QLocale::c());
}

// ---------------------------------------------------------------------------
// Recorded payments added to the res card's totals

class TdmSelectPaymentRecordedTest : public TdmSelectPaymentClientTest
{
protected:
    /// Res card 40: a CAD reservation (4001) and a EUR one (4002), each confirmed with a total of 10000.
    /// Bookings and their client payment details:
    ///   4101 on 4002: in EUR (rate 1.35, converted fare 8000), 500 paid at the payment's rate 1
    ///   4102 on 4001: no foreign currency, 2000 paid
    ///   4103 on 4001: booking rate 1.2 but no currency, 1001 paid at the payment's rate 1.25 (1251.25)
    ///   4104 on 4001: in USD (no totals row), 700 paid
    /// and what never counts: a booking voided for the client, one submitted to V, a vendor payment
    /// detail, and a reservation of another agency on the same res card number.
    static void seedPayments()
    {
        run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (40, 0, 1)");
        // The two reservations hold their total in different columns: this one in
        // CALCTOTALAFTERADJUST without multiple currencies, the EUR one in VENDORBASEAMT with a
        // vendor currency. Together they give the totals one CAD and one EUR row.
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "ALLOWMULTICURRENCY, CALCTOTALAFTERADJUST, AGENCY_LINKNO) values (4001, 40, 1, 2, 'N', 10000, 1)");
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "ALLOWMULTICURRENCY, VENDORCURRENCY, VENDORBASEAMT, AGENCY_LINKNO) values (4002, 40, 2, 2, 'Y', 'EUR', "
            "10000, 1)");
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "AGENCY_LINKNO) values (4009, 40, 9, 2, 2)");
        // Each entry becomes a booking, a payment and a payment detail. The payments that must not
        // count are between 50000 and 80000, so a wrongly included one stands out: with 4105 the
        // CAD row would reach 53251 instead of 3251.
        const struct
        {
            int booking, reservation;
            const char *submitTo, *status, *currency;
            // Both rates are in ten-thousandths. For 4103 they differ, 1.2 on the booking and 1.25
            // on the payment, so the result tells which was used: 1201 or 1251.
            int bookingRate, convertedFare;
            int paid, paymentRate;
            const char *profileType;
        } payments[] = {
            {4101, 4002, "A", "O", "EUR", 13500, 8000, 500, 10000, "I"},
            {4102, 4001, "S", "P", nullptr, 0, 0, 2000, 10000, "C"},
            {4103, 4001, "A", "O", nullptr, 12000, 0, 1001, 12500, "I"},
            {4104, 4001, "A", "O", "USD", 10000, 900, 700, 10000, "I"},
            {4105, 4001, "A", "V", nullptr, 0, 0, 50000, 10000, "I"},
            {4106, 4001, "V", "O", nullptr, 0, 0, 60000, 10000, "I"},
            {4107, 4001, "A", "O", nullptr, 0, 0, 70000, 10000, "V"},
            {4108, 4009, "A", "O", nullptr, 0, 0, 80000, 10000, "I"},
        };
        for (const auto &p : payments) {
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, "
                               "CLIENTPAYSTATUS_LINKCODE, CONVCURRCODE, CONVRATE, CONVTOTALFARE, AGENCY_LINKNO) "
                               "values (%1, %2, '%3', '%4', %5, %6, %7, 1)")
                    .arg(p.booking)
                    .arg(p.reservation)
                    .arg(QLatin1String(p.submitTo), QLatin1String(p.status),
                         p.currency ? QStringLiteral("'%1'").arg(QLatin1String(p.currency)) : QStringLiteral("null"))
                    .arg(p.bookingRate)
                    .arg(p.convertedFare));
            // Payment and detail numbers follow from the booking number, which keeps them unique:
            // booking 4101 gets payment 5101 and detail 6101.
            run(QStringLiteral("insert into PAYMENT (PAYMENTNO, CURRENCYCODE, CONVRATE, AGENCY_LINKNO) "
                               "values (%1, 'CAD', %2, 1)")
                    .arg(p.booking + 1000)
                    .arg(p.paymentRate));
            run(QStringLiteral("insert into PAYDTL (PAYDETAILNO, PAYMENT_LINKNO, INVOICE_LINKNO, BOOKING_LINKNO, "
                               "AMOUNT, PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (%1, %2, 1, %3, %4, '%5', 1)")
                    .arg(p.booking + 2000)
                    .arg(p.booking + 1000)
                    .arg(p.booking)
                    .arg(p.paid)
                    .arg(QLatin1String(p.profileType)));
        }
    }

    void SetUp() override
    {
        // Creates the modules and the payment dataset first. The tables are then emptied, starting
        // with the details, which link to the other two, and the res card is loaded only once its
        // rows exist.
        TdmSelectPaymentClientTest::SetUp();
        for (const char *table : {"PAYDTL", "PAYMENT", "BOOKING"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedPayments();
        ASSERT_EQ(m_module->LoadResCard(40), 40);
    }

    /// "code:paid:open" of every totals row after INVLESSCOMMT was set to 10000 on each.
    QStringList paidTotals(bool trackForeign)
    {
        // The totals are built anew on each call, so a test can ask first with and then without
        // currencies and not carry paid amounts over.
        bool outside = false;
        m_module->GetRescardTotals(trackForeign, outside);
        DataSet &tot = m_module->cdsRescardTot();
        for (tot.first(); !tot.eof(); tot.next()) {
            tot.edit();
            // A fixed invoice amount makes the open amount easy to check, as it is 10000 less the
            // paid amount: 3251 paid leaves 6749.
            setNumber(tot, "INVLESSCOMMT", 10000);
            setNumber(tot, "PAIDINV", 123); // stale: every row starts again at 0
            tot.post();
        }
        m_payments->GetRescardPayments(40, trackForeign, QStringLiteral("CAD"), tot);
        QStringList shown;
        for (tot.first(); !tot.eof(); tot.next())
            shown << QStringLiteral("%1:%2:%3").arg(text(tot, "CURRCODE")).arg(number(tot, "PAIDINV")).arg(
                number(tot, "OPENINV"));
        return shown;
    }
};

TEST_F(TdmSelectPaymentRecordedTest, RecordedPaymentsAreAddedToTheTotalsRowOfTheirCurrency)
{
    // EUR: the booking's converted fare, not the payment; CAD: 2000 + 1251 (1251.25 to the nearest);
    // USD has no row and is left out.
    EXPECT_EQ(paidTotals(true), (QStringList{"CAD:3251:6749", "EUR:8000:2000"}));
    // The call runs the module's main query to collect the payments, and that query must not stay
    // open after the totals are filled.
    EXPECT_FALSE(m_payments->GetMainQueryDataset().isActive()) << "closed after the walk";
    // Without currencies everything counts at the payment's own figures: 500 + 2000 + 1251 + 700.
    EXPECT_EQ(paidTotals(false), (QStringList{":4451:5549"}));
}

TEST_F(TdmSelectPaymentRecordedTest, ARecordedPaymentsRequestWithoutAResCardFails)
{
    // Prepares the query without naming a res card, so running it has to fail instead of returning
    // the payments of all res cards.
    m_payments->PrepareQuery();
    EXPECT_ANY_THROW(m_payments->RunQuery());
    // The next request with a res card is answered as usual.
    EXPECT_EQ(paidTotals(true), (QStringList{"CAD:3251:6749", "EUR:8000:2000"}));
}
