#include "features/suppliers/client/tidewiretrip.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

TEST(TidewireTrip, TheTripCostFollowsTheChargeBasis)
{
    struct Case
    {
        QVariant chargedAs;
        QVariant duration, units, pax;
        qint64 expected;
    };
    const Case cases[] = {
        {3, 9, 9, 3, 34500},                              // per traveler: 3 × (100.00 + 15.00)
        {1, 7, 2, 3, 80500},                              // per duration
        {2, 7, 2, 3, 23000},                              // per unit
        {QVariant(), 7, 2, 3, 11500},                     // no basis: once
        {4, 7, 2, 3, 11500},
        {3, 9, 9, QVariant(), 0},                         // no travelers counted
        {QStringLiteral("3"), 0, 0, QStringLiteral("3"), 34500}, // counts given as texts
        {3, 0, 0, QStringLiteral("3.0"), 34500},           // a point is the decimal point, not a group mark
    };
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case &c : cases)
        EXPECT_EQ(TidewireTripAmount(c.chargedAs, c.duration, c.units, c.pax, 10000, 1500), c.expected);
    QLocale::setDefault(previous);
}
