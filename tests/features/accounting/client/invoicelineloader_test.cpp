/*
 * Checks how reservations of a res card become invoice booking lines. SetUp writes the
 * reservations, travelers, one provider and one earlier booking to the database, then loads the
 * card into the client module. load() runs a loader over the module's datasets and turns each line
 * into one string, so a test compares whole lines, their order and their number at once. The last
 * test needs no database and checks the rounding of a share.
 */
#include "features/accounting/client/invoicelineloader.h"

#include "data/numberformat.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"

#include "features/rescards/client/rescardclientfixture.h"

#include <gtest/gtest.h>

namespace {

QString cents(Currency value)
{
    return FormatCents(value.toCents());
}

/// The fields a case checks, in one line.
QString describe(const InvoiceBookingLine &line)
{
    // The arguments fill the placeholders in number order. An empty SubmitTo leaves two blanks
    // after the rates and unset dates leave a bare "..", so the expected strings must keep exactly
    // that spacing. Rates print as stored, 500 for 5 %.
    return QStringLiteral("%1 res %2 sale %3/%4 tot %5/%6 gst %7 non %8/%9 tax %10,%11 rate %12,%13 %14 %15..%16 [%17]")
        .arg(line.RowLabel)
        .arg(line.ReservationNo)
        .arg(cents(line.SaleBase), cents(line.SaleTax), cents(line.ResBase), cents(line.ResTax), cents(line.ResGST),
             cents(line.NonInvBase), cents(line.NonInvTax))
        .arg(cents(line.Taxes[0]), cents(line.Taxes[1]))
        .arg(line.TaxRates[0])
        .arg(line.TaxRates[1])
        .arg(line.SubmitTo, line.DepartDate.toString(Qt::ISODate), line.ReturnDate.toString(Qt::ISODate))
        .arg(line.Travelers.size() > 40 ? QString::number(line.Travelers.size()) : line.Travelers);
}

} // namespace

/**
 * Res card 500 of agency 1 with reservations 601 (quoted), 602 (per unit,
 * partly invoiced tax 2), 603 (a markup of 10.50 at 5 % GST), 604 (issued
 * through ARC, two of three travelers ticketed), 605 (a deposit), 606
 * (travelers priced at zero, long names) and 607 (insurance only).
 */
class InvoiceLineLoaderTest : public RescardClientFixture
{
protected:
    void SetUp() override
    {
        // Rows left by an earlier test would distort the result: a leftover booking counts as
        // already invoiced, and the fixed keys below would meet their old rows.
        for (const char *table : {"BOOKING", "RESRVTNPASSENGERS", "RESCARDPROVIDER", "RESCARDPASSENGERS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        RescardClientFixture::SetUp();
        run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (500, 0, 1)");
        // Each long name comes to 103 characters with its last letter and the middle name " Q".
        // Three of them exceed 300, while the expected line holds 255, so the joined text must be
        // cut.
        const QString longName = QString(100, u'N');
        for (const auto &[key, name] : {std::pair{701, QStringLiteral("ANN")}, {702, QStringLiteral("BO")},
                                        {703, QStringLiteral("CY")}, {704, longName + u'A'},
                                        {705, longName + u'B'}, {706, longName + u'C'}})
            run(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, "
                               "MIDDLENAME, AGENCY_LINKNO) values (%1, 500, '%2', 'Q', 1)")
                    .arg(key)
                    .arg(name));
        // Key, status, ARC, charged as, units, base, tax, tax 1, rate 1, tax 2, rate 2, adjustment, type,
        // client GST rate, deposit, sort.
        const struct
        {
            // Amounts are in cents and rates in hundredths of a percent. Tax 1 and tax 2 of
            // reservation 602 are per unit: 3 × (10.00 + 5.00) gives its total tax of 45.00.
            int key, status;
            const char *arc;
            int chargedAs, units;
            qint64 base, tax, tax1, rate1, tax2, rate2, adjustment;
            int adjustmentType;
            qint64 gstRate, deposit;
        } reservations[] = {
            {601, 1, "N", 0, 0, 20000, 0, 0, 0, 0, 0, 0, 0, 0, 0},
            {602, 2, "N", 2, 3, 30000, 4500, 1000, 500, 500, 250, 0, 0, 0, 0},
            {603, 2, "N", 0, 0, 10000, 0, 0, 0, 0, 0, 1050, 1, 500, 0},
            {604, 2, "Y", 0, 0, 30000, 0, 0, 0, 0, 0, 0, 0, 0, 0},
            {605, 2, "N", 0, 0, 50000, 0, 0, 0, 0, 0, 0, 0, 0, 10000},
            {606, 2, "N", 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
            {607, 2, "N", 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        };
        // The key fills both RESERVATIONNO and SORTNO, so reservations are sorted by key and the
        // row labels can be foretold.
        for (const auto &r : reservations)
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, "
                               "RESCONFSTATUS_LINKNO, ISSUEDTHROUGHARC, CHARGEDAS, NOOFUNITS, CALCTOTALBASE, "
                               "CALCTOTALTAX, TAX1AMT, TAX1RATE, TAX2AMT, TAX2RATE, CALCTOTALADJUSTMENT, "
                               "ADJUSTMENTTYPE, CLIENTGSTRATE, PAY1TAMT, CALCTOTALGST, AGENCY_LINKNO) values "
                               "(%1, 500, %1, %2, '%3', %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, 0, 1)")
                    .arg(r.key)
                    .arg(r.status)
                    .arg(QLatin1String(r.arc))
                    .arg(r.chargedAs)
                    .arg(r.units)
                    .arg(r.base)
                    .arg(r.tax)
                    .arg(r.tax1)
                    .arg(r.rate1)
                    .arg(r.tax2)
                    .arg(r.rate2)
                    .arg(r.adjustment)
                    .arg(r.adjustmentType)
                    .arg(r.gstRate)
                    .arg(r.deposit));
        // Priced travelers: key, reservation, traveler, start ticket, base.
        for (const auto &[key, reservation, traveler, ticket, base] :
             {std::tuple{801, 604, 701, "T1", 10000}, {802, 604, 702, "", 10000}, {803, 604, 703, "T3", 10000},
              {811, 606, 704, "", 0}, {812, 606, 705, "", 0}, {813, 606, 706, "", 0}})
            run(QStringLiteral("insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, "
                               "RESCARDPASSENGER_LINKNO, STARTTICKETNUMBER, BASE, SORTNO, AGENCY_LINKNO) "
                               "values (%1, %2, %3, '%4', %5, %1, 1)")
                    .arg(key)
                    .arg(reservation)
                    .arg(traveler)
                    .arg(QLatin1String(ticket))
                    .arg(base));
        // Reservation 607 has no priced travelers; the dates of this provider become the dates of
        // its line.
        run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, TRAVELCATEGORY_LINKNO, STARTDATE, ENDDATE, "
            "SORTNO, AGENCY_LINKNO) values (901, 607, 8, '2026-05-01', '2026-05-09', 1, 1)");
        // An earlier sale took 5.00 of reservation 602's tax 2.
        run("insert into BOOKING (BOOKINGNO, RESERVATION_LINKNO, TOTALFARE, TAX2AMT, SUBMITTO_LINKCODE, "
            "CLIENTPAYSTATUS_LINKCODE, AGENCY_LINKNO) values (951, 602, 500, 500, 'S', 'O', 1)");
        // Comes after all inserts, because the loader reads the module's datasets. A test that
        // changes rows later has to load the card again.
        m_module->LoadResCard(500);
        m_select = CreateClientDM<TdmSelectInvoiceClient>(m_manager.get());
    }

    void TearDown() override
    {
        // Goes first, since it was created from the manager that the base fixture holds.
        m_select.reset();
        RescardClientFixture::TearDown();
    }

    // Builds a new loader for each call, so one test can load again with other options or after
    // reloading the card.
    QStringList load(const InvoiceLineOptions &options)
    {
        InvoiceLineLoader loader(m_module->cdsResvtn(), m_module->cdsResvtnPass(), m_module->cdsResvtnProv(),
                                 *m_select, options);
        QStringList lines;
        for (const InvoiceBookingLine &line : loader.LoadBookingLines())
            lines << describe(line);
        return lines;
    }

    std::unique_ptr<TdmSelectInvoiceClient> m_select;
};

TEST_F(InvoiceLineLoaderTest, sale_lines_of_a_res_card_seeded_in_firebird)
{
    InvoiceLineOptions options;
    // The default is the US edition, which would leave the GST inside the markup of 603.
    options.UsEdition = false;
    // The quoted reservation 601 is absent, so numbering starts with 602. For 603 the GST is taken
    // out of the markup: 1050 × 500 / 10500 = 50 cents, leaving 100.00 + 10.00 as base.
    const QStringList expected{
        // Per unit: tax 1 of 10.00 three times keeps its rate; tax 2, partly invoiced, loses it.
        "1 res 602 sale 300.00/40.00 tot 300.00/45.00 gst 0.00 non 300.00/40.00 tax 30.00,10.00 rate 500,0  .. []",
        // The markup of 10.50 holds 0.50 of GST at 5 %.
        "2 res 603 sale 110.00/0.00 tot 110.00/0.00 gst 0.50 non 110.00/0.00 tax 0.00,0.00 rate 0,0  .. []",
        "3.0 res 604 sale 100.00/0.00 tot 100.00/0.00 gst 0.00 non 100.00/0.00 tax 0.00,0.00 rate 0,0 ARC .. [ANN Q]",
        "3.1 res 604 sale 100.00/0.00 tot 100.00/0.00 gst 0.00 non 100.00/0.00 tax 0.00,0.00 rate 0,0 ARC .. [CY Q]",
        // Nothing invoiced yet: the deposit is proposed.
        "4 res 605 sale 100.00/0.00 tot 500.00/0.00 gst 0.00 non 500.00/0.00 tax 0.00,0.00 rate 0,0  .. []",
        "5 res 606 sale 1.00/0.00 tot 1.00/0.00 gst 0.00 non 1.00/0.00 tax 0.00,0.00 rate 0,0  .. [255]",
        "6 res 607 sale 1.00/0.00 tot 1.00/0.00 gst 0.00 non 1.00/0.00 tax 0.00,0.00 rate 0,0  2026-05-01..2026-05-09 []",
    };
    EXPECT_EQ(load(options), expected);
}

TEST_F(InvoiceLineLoaderTest, with_refunds_a_quoted_reservation_is_listed_at_zero_and_nothing_is_proposed)
{
    InvoiceLineOptions options;
    options.IncludeRefunds = true;
    const QStringList lines = load(options);
    // Seven lines as for a sale plus the quoted 601. It asserts, because the at() calls below need
    // a list of this length.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.first().toStdString(),
              "1 res 601 sale 0.00/0.00 tot 0.00/0.00 gst 0.00 non 0.00/0.00 tax 0.00,0.00 rate 0,0  .. []");
    // The US edition keeps a markup whole in the base.
    EXPECT_EQ(lines.at(2).toStdString(),
              "3 res 603 sale 0.00/0.00 tot 110.50/0.00 gst 0.00 non 110.50/0.00 tax 0.00,0.00 rate 0,0  .. []");
    // The deposit of 100.00 is not proposed here: the sale amount is zero although the full 500.00
    // is still open.
    EXPECT_EQ(lines.at(5).toStdString(),
              "5 res 605 sale 0.00/0.00 tot 500.00/0.00 gst 0.00 non 500.00/0.00 tax 0.00,0.00 rate 0,0  .. []");
}

// Travelers priced with an adjustment: an empty type (as an imported booking's adjustment of no type is stored) and
// the type "none" bill nothing of its amount; a markup adds it with its GST.
TEST_F(InvoiceLineLoaderTest, a_travelers_adjustment_of_no_type_is_not_billed)
{
    // The type goes into the statement without quotes, so that "null" is stored as a real null.
    // The new base of 100.00 also makes 606 split into one line per traveler.
    for (const auto &[key, type] : {std::pair{811, "null"}, {812, "0"}, {813, "1"}})
        run(QStringLiteral("update RESRVTNPASSENGERS set BASE = 10000, ADJUSTMENTAMT = 1050, CLIENTGSTRATE = 500, "
                           "ADJUSTMENTTYPE = %1 where RESRVTNPASSENGERNO = %2")
                .arg(QLatin1String(type))
                .arg(key));
    // The datasets still hold the rows read in SetUp; without this the changes would not reach the
    // loader.
    m_module->LoadResCard(500);
    InvoiceLineOptions options;
    options.UsEdition = false;
    QStringList travelers;
    for (const QString &line : load(options))
        if (line.contains(QStringLiteral(" res 606 ")))
            travelers << line;
    EXPECT_EQ(travelers,
              QStringList({"5.0 res 606 sale 100.00/0.00 tot 100.00/0.00 gst 0.00 non 100.00/0.00 tax 0.00,0.00 rate 0,0  .. [103]",
                           "5.1 res 606 sale 100.00/0.00 tot 100.00/0.00 gst 0.00 non 100.00/0.00 tax 0.00,0.00 rate 0,0  .. [103]",
                           "5.2 res 606 sale 110.00/0.00 tot 110.00/0.00 gst 0.50 non 110.00/0.00 tax 0.00,0.00 rate 0,0  .. [103]"}));
}

TEST(InvoiceLineAmounts, commission_gst_rounds_up_to_the_cent)
{
    // The rate is in hundredths of a percent: 1001 × 500 / 10000 = 50.05 becomes 51, while an
    // exact 50 stays. Rounding goes towards the higher number, not away from zero, so -50.05
    // becomes -50.
    const struct
    {
        qint64 cents, rate, expected;
    } cases[] = {{8000, 1250, 1000}, {1001, 500, 51}, {1000, 500, 50}, {-1001, 500, -50}, {0, 500, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(InvoiceLineLoader::CeilShare(c.cents, c.rate), c.expected);
    }
}
