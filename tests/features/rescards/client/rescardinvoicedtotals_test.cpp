/*
 * Checks how invoiced bookings are added to a res card's totals per currency, at two levels. The
 * first tests call AddRescardInvoicedTotals on datasets built in memory, where each figure can be
 * followed by hand. RescardTotalsTest then runs CalculateRescardTotals on stored reservations,
 * invoices and bookings, reading the bookings through the invoice selection module. Both levels
 * cover the two modes: with currencies tracked, a booking goes to the row of its currency;
 * without, all amounts gather in one row with an empty code.
 */
#include "features/rescards/client/rescardinvoicedtotals.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"

#include "rescardclientfixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <initializer_list>

namespace {

// One row per currency as it stands before bookings are added: the balance equals the reservation
// total and the invoiced figures are 0. PAIDINV is 100 throughout, so OPENINV can be told from
// INVLESSCOMMT.
void makeTotals(DataSet &totals, std::initializer_list<std::pair<const char *, qint64>> currencies)
{
    FieldDefs defs;
    defs.add("CURRCODE", ftString, 80);
    for (const char *column : {"RESTOT", "INVTOT", "INVOUTTOT", "TOTALINV", "BALANCE", "INVLESSCOMMT", "PAIDINV",
                               "VAVIREZEZINV", "OPENINV"})
        defs.add(column, ftLargeint);
    totals.setFieldDefs(defs);
    totals.createDataSet();
    for (const auto &[code, resTotal] : currencies) {
        totals.append();
        totals.fieldByName("CURRCODE").setAsString(QString::fromLatin1(code));
        for (const char *column : {"INVTOT", "INVOUTTOT", "TOTALINV", "INVLESSCOMMT", "VAVIREZEZINV", "OPENINV"})
            totals.fieldByName(column).setAsLargeInt(0);
        totals.fieldByName("RESTOT").setAsLargeInt(resTotal);
        // Gives USD an amount besides its bookings, so that TOTALINV (1500 + 500 = 2000) differs
        // from INVTOT (1500).
        totals.fieldByName("INVOUTTOT").setAsLargeInt(code == QLatin1String("USD") ? 500 : 0);
        totals.fieldByName("PAIDINV").setAsLargeInt(100);
        totals.fieldByName("BALANCE").setAsLargeInt(resTotal);
        totals.post();
    }
}

/// Invoiced bookings: total, conversion currency, converted total, submitted to, multi-currency reservation.
void makeBookings(DataSet &rows)
{
    FieldDefs defs;
    defs.add("TOTALFARE", ftLargeint);
    defs.add("CONVCURRCODE", ftString, 3);
    defs.add("CONVTOTALFARE", ftLargeint);
    defs.add("SUBMITTO_LINKCODE", ftString, 1);
    defs.add("ALLOWMULTICURRENCY", ftString, 1);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    const struct
    {
        qint64 total;
        const char *currency;
        qint64 converted;
        const char *submitTo;
        // The four rows cover no currency, a converted commission booking, a currency on a
        // reservation without multi-currency, and a currency that has no totals row.
        const char *multi;
    } bookings[] = {{1000, "", 0, "S", "N"},
                    {1100, "USD", 800, "C", "Y"},
                    {700, "USD", 600, "A", "N"},
                    {5000, "EUR", 4000, "S", "Y"}};
    for (const auto &b : bookings) {
        rows.append();
        rows.fieldByName("TOTALFARE").setAsLargeInt(b.total);
        rows.fieldByName("CONVCURRCODE").setAsString(QString::fromLatin1(b.currency));
        rows.fieldByName("CONVTOTALFARE").setAsLargeInt(b.converted);
        rows.fieldByName("SUBMITTO_LINKCODE").setAsString(QString::fromLatin1(b.submitTo));
        rows.fieldByName("ALLOWMULTICURRENCY").setAsString(QString::fromLatin1(b.multi));
        rows.post();
    }
}

/// "code:INVTOT/TOTALINV/BALANCE/VAVIREZEZINV/INVLESSCOMMT/OPENINV" per row.
QStringList shown(DataSet &totals)
{
    QStringList lines;
    for (totals.first(); !totals.eof(); totals.next()) {
        QStringList figures;
        for (const char *column : {"INVTOT", "TOTALINV", "BALANCE", "VAVIREZEZINV", "INVLESSCOMMT", "OPENINV"})
            figures << totals.fieldByName(column).asString();
        lines << totals.fieldByName("CURRCODE").asString() + u':' + figures.join(u'/');
    }
    return lines;
}

// The booking without a currency goes to the agency's CAD row: 5000 - 1000 leaves a balance of
// 4000, and 1000 - 100 paid leaves 900 open. The EUR booking finds no row and is dropped instead
// of creating one.
TEST(RescardInvoicedTotalsTest, tracked_currencies_take_their_bookings_and_a_currency_without_totals_is_left_out)
{
    DataSet totals;
    makeTotals(totals, {{"CAD", 5000}, {"USD", 3000}});
    DataSet bookings;
    makeBookings(bookings);
    AddRescardInvoicedTotals(totals, bookings, true, QStringLiteral("CAD"));
    // USD: 800 converted (commission track) + 700 at its total fare (not a multi-currency reservation).
    EXPECT_EQ(shown(totals), (QStringList{"CAD:1000/1000/4000/0/1000/900", "USD:1500/2000/1000/800/700/600"}));
}

// Converted amounts are ignored here: 1000 + 1100 + 700 + 5000 = 7800, including the EUR booking.
// The balance is 9000 - 7800 = 1200, and without the 1100 sent to commission 6700 remain, 6600 of
// them unpaid.
TEST(RescardInvoicedTotalsTest, without_tracking_every_booking_counts_at_its_total_under_the_empty_code)
{
    DataSet totals;
    makeTotals(totals, {{"", 9000}});
    DataSet bookings;
    makeBookings(bookings);
    AddRescardInvoicedTotals(totals, bookings, false, QStringLiteral("CAD"));
    EXPECT_EQ(shown(totals), (QStringList{":7800/7800/1200/1100/6700/6600"}));
}

} // namespace

/**
 * Res card 500 with a confirmed agency-currency reservation (601) and a
 * confirmed USD one (602), invoiced on sale 900: 911 for 601, 912 for 602 to
 * commission tracking, 913 in EUR (no reservation total) and 914 voided.
 */
class RescardTotalsTest : public RescardClientFixture
{
protected:
    void SetUp() override
    {
        RescardClientFixture::SetUp();
        for (const char *table : {"PAYDTL", "PAYMENT", "AGENTBKG", "BOOKING", "INVOICE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (500, 0, 1)");
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CHARGEDAS, "
            "ALLOWMULTICURRENCY, CALCTOTALAFTERADJUST, AGENCY_LINKNO) values (601, 500, 2, 0, 'N', 10000, 1)");
        // Carries two totals: 5000 + 500 = 5500 in USD for the tracked mode and 7000 in agency
        // currency for the other.
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, RESCONFSTATUS_LINKNO, CHARGEDAS, "
            "ALLOWMULTICURRENCY, VENDORCURRENCY, VENDORBASEAMT, VENDORTAXAMT, CALCTOTALAFTERADJUST, AGENCY_LINKNO) "
            "values (602, 500, 2, 0, 'Y', 'USD', 5000, 500, 7000, 1)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
            "CLIENT_LINKNO, AGENCY_LINKNO) values (900, '2026-02-01', 700, 0, 'S', 101, 1)");
        // Columns are booking, reservation, submitted to, pay status, total fare, currency and
        // converted total. The V in the last row is what keeps its 900 out of the totals.
        for (const char *row : {"911, 601, 'S', 'O', 4000, null, 0", "912, 602, 'C', 'O', 6000, 'USD', 4500",
                                "913, 602, 'S', 'O', 2500, 'EUR', 2000", "914, 601, 'S', 'V', 900, null, 0"})
            run(QStringLiteral("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, SUBMITTO_LINKCODE, "
                               "CLIENTPAYSTATUS_LINKCODE, TOTALFARE, CONVCURRCODE, CONVTOTALFARE, INVOICE_LINKNO, "
                               "AGENCY_LINKNO) values (")
                + QLatin1String(row) + QStringLiteral(", 900, 1)"));
        m_invoices = CreateClientDM<TdmSelectInvoiceClient>(m_manager.get());
        // Loaded last, because the module reads the rows inserted above.
        ASSERT_EQ(m_module->LoadResCard(500), 500);
    }

    void TearDown() override
    {
        // Released before the base fixture disconnects the client.
        m_invoices.reset();
        RescardClientFixture::TearDown();
    }

    /// "code RESTOT INVTOT BALANCE VAVIREZEZINV" per totals row.
    QStringList totals()
    {
        QStringList lines;
        DataSet &tot = m_module->cdsRescardTot();
        for (tot.first(); !tot.eof(); tot.next())
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(tot.fieldByName("CURRCODE").asString())
                         .arg(tot.fieldByName("RESTOT").asAmount().toCents())
                         .arg(tot.fieldByName("INVTOT").asAmount().toCents())
                         .arg(tot.fieldByName("BALANCE").asAmount().toCents())
                         .arg(tot.fieldByName("VAVIREZEZINV").asAmount().toCents());
        return lines;
    }

    /// The res card's invoiced bookings as the res card window reads them, through the invoices' selection.
    std::function<DataSet &(qint64)> invoicedBookings()
    {
        // Each call runs the selection again and returns the dataset owned by m_invoices, so the
        // reference is valid while the fixture holds that module.
        return [this](qint64 rescardNo) -> DataSet & {
            m_invoices->GetRescardInvTotal(rescardNo);
            return m_invoices->GetMainQueryDataset();
        };
    }

    std::unique_ptr<TdmSelectInvoiceClient> m_invoices;
};

// Tracked, CAD is 10000 - 4000 = 6000 and USD 5500 - 4500 = 1000, with 912 at its converted
// amount. Untracked, reservations give 10000 + 7000 = 17000 and bookings 4000 + 6000 + 2500 =
// 12500, which leaves 4500.
TEST_F(RescardTotalsTest, invoiced_bookings_count_under_their_currency_and_one_without_a_reservation_total_is_left_out)
{
    EXPECT_FALSE(CalculateRescardTotals(*m_module, invoicedBookings(), true, QStringLiteral("CAD")));
    EXPECT_EQ(totals(), (QStringList{"CAD 10000 4000 6000 0", "USD 5500 4500 1000 4500"}));

    // Runs on the same loaded module. The CAD and USD rows of the first call are gone, so totals
    // are rebuilt rather than added to.
    CalculateRescardTotals(*m_module, invoicedBookings(), false, QStringLiteral("CAD"));
    EXPECT_EQ(totals(), (QStringList{" 17000 12500 4500 6000"}));
}
