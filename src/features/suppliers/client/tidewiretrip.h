#pragma once

#include <QVariant>

/**
 * The trip cost of a reservation an insurer is asked to cover: base and tax
 * times the count the reservation is charged by (CHARGEDAS 1 the duration,
 * 2 the units, 3 the travelers, otherwise once), in hundredths. The counts
 * come as the database gives them and are read as whole numbers whatever the
 * agent's number format; a missing count counts as 0.
 */
qint64 TidewireTripAmount(const QVariant &ChargedAs, const QVariant &Duration, const QVariant &NoOfUnits,
                          const QVariant &NoOfPax, qint64 TotalBase, qint64 TotalTax);
