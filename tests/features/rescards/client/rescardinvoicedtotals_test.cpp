#include "features/rescards/client/rescardinvoicedtotals.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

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
