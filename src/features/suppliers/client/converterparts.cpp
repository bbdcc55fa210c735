/*
 * Shared helpers for supplier answer converters. A vendor is matched in two steps: FindVendor runs
 * the lookup, and TakeVendor copies the result once that succeeds. Unreadable integers throw,
 * while unreadable times come back null.
 */
#include "features/suppliers/client/converterparts.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewirexml.h"

#include <QCoreApplication>

namespace ConverterParts {

QString tr(const char *text)
{
    // Translations are looked up under this context name; under another name the untranslated
    // source text would appear.
    return QCoreApplication::translate("TidewireFuncs", text);
}

bool FindVendor(TVendorInfo &info)
{
    TidewireVendorResolver *resolver = TidewireVendorResolver::Instance();
    return resolver && resolver->FindPNRVendor(info);
}

void TakeVendor(TPnrReservation &reservation, const TVendorInfo &info)
{
    reservation.VendorNo = info.VendorNo;
    reservation.VendorName = info.VendorName;
    reservation.VendorCode = info.VendorID;
}

void ThrowNotAnInteger(const QString &text)
{
    throw TidewireXmlError(
        tr("'%1' is not a valid integer value.").arg(text));
}

int RequiredInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        ThrowNotAnInteger(text);
    return value;
}

// Works by fixed character positions, so the hour needs two places: "07:05 PM" gives 19:05, "12:10
// AM" gives 00:10 and "12:10 PM" stays 12:10.
QTime TwelveHourTime(const QString &text)
{
    bool hourOk = false, minuteOk = false;
    int hour = text.left(2).trimmed().toInt(&hourOk);
    const int minute = text.mid(3, 2).trimmed().toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return {};
    const QString rest = text.mid(5).toUpper();
    if (rest.contains(QLatin1String("PM")) && hour != 12)
        hour += 12;
    else if (rest.contains(QLatin1String("AM")) && hour == 12)
        hour = 0;
    return QTime(hour, minute);
}

} // namespace ConverterParts
