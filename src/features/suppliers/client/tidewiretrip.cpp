/*
 * Reads a reservation's charge basis and counts, which arrive as loosely typed database values,
 * and applies the one count that the basis picks to base and tax alike.
 */
#include "features/suppliers/client/tidewiretrip.h"

#include <QLocale>
#include <QString>

namespace {

/// A count as a whole number: numbers as they are, texts in the C locale ("3", "3.0"), anything else 0.
qint64 wholeCount(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        const QLocale c = QLocale::c();
        bool ok = false;
        const qint64 whole = c.toLongLong(value.toString().trimmed(), &ok);
        if (ok)
            return whole;
        // Reached by texts that are no integer: "3.0" gives 3, and "2.7" is cut to 2.
        const double number = c.toDouble(value.toString().trimmed(), &ok);
        return ok ? qint64(number) : 0;
    }
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    return ok ? whole : 0;
}

} // namespace

qint64 TidewireTripAmount(const QVariant &ChargedAs, const QVariant &Duration, const QVariant &NoOfUnits,
                          const QVariant &NoOfPax, qint64 TotalBase, qint64 TotalTax)
{
    qint64 multiplier = 1;
    switch (wholeCount(ChargedAs)) {
    case 1: multiplier = wholeCount(Duration); break;
    case 2: multiplier = wholeCount(NoOfUnits); break;
    case 3: multiplier = wholeCount(NoOfPax); break;
    default: break;
    }
    // Basis 3 with 2 travelers, base 10000 and tax 1500 gives 20000 + 3000 = 23000.
    return multiplier * TotalBase + multiplier * TotalTax;
}
