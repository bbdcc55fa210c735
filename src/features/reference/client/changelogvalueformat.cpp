/*
 * Turns a raw logged value into readable text by picking a converter from the table and field
 * name. FormatChangeLogValue compares both names in upper case, handles RESCARD first and
 * RESCARDRESERVATION after it, and returns the value untouched for other tables or fields. The
 * helpers for profile names, money, status and dates hand back the stored text when they cannot
 * read it, so the row still shows what was recorded.
 */
#include "features/reference/client/changelogvalueformat.h"

#include "util/displaytexts.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

QString profileName(const QString &value, const ChangeLogValueNames &names)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Without a number or a look-up function there is no name to find, and calling an empty
    // std::function would throw.
    if (!ok || !names.profileName)
        return value;
    const QString name = names.profileName(number);
    return name.isEmpty() ? value : name;
}

QString formOfPayment(const QString &value)
{
    // A log row shows 0 as no method, and the methods without a name as their number.
    const int method = value.toInt();
    if (method == 0)
        return {};
    const QString text = Display_Rescardreservation::FormOfPaymentText(method, value);
    return text.isEmpty() ? value : text;
}

QString moneyText(const QString &value)
{
    bool ok = false;
    const qint64 cents = value.trimmed().toLongLong(&ok);
    // Only whole hundredths are taken: "12345" goes to FormatCents as 12345, while "12.50" does
    // not parse and stays as logged.
    return ok ? StringFuncs::FormatCents(cents) : value;
}

QString rescardStatus(const QString &value)
{
    // The position is the stored status number, so the order must stay. QT_TRANSLATE_NOOP only
    // marks the texts for translation; translate() below looks them up at call time.
    static const char *const texts[] = {QT_TRANSLATE_NOOP("ChangeLogValue", "Active"),
                                        QT_TRANSLATE_NOOP("ChangeLogValue", "Departed"),
                                        QT_TRANSLATE_NOOP("ChangeLogValue", "Cancelled")};
    bool ok = false;
    const int status = value.trimmed().toInt(&ok);
    return ok && status >= 0 && status <= 2 ? QCoreApplication::translate("ChangeLogValue", texts[status]) : value;
}

// A stored date, with its time when it has one, in the program's short date format; text that is no date stays.
QString dateText(const QString &value)
{
    const QString stored = value.trimmed();
    // The whole text has to match a format, so each one covers a single stored form: a time
    // without seconds fails the first three and is read by the last.
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime at = QDateTime::fromString(stored, QLatin1String(format));
        if (at.isValid())
            return QLocale().toString(at.date(), StringFuncs::ShortDateFormat()) + u' '
                   + QLocale().toString(at.time(), QLocale::ShortFormat);
    }
    // Reached when no format with a time fits, so a bare day is shown without a time.
    const QDate day = QDate::fromString(stored, Qt::ISODate);
    return day.isValid() ? QLocale().toString(day, StringFuncs::ShortDateFormat()) : value;
}

} // namespace

QString FormatChangeLogValue(const QString &tableName, const QString &fieldName, const QString &value,
                             const ChangeLogValueNames &names)
{
    if (value.isEmpty())
        return value;
    const QString table = tableName.toUpper();
    const QString field = fieldName.toUpper();
    if (table == QLatin1String("RESCARD")) {
        // The logged names and the res card's own columns.
        if (isOneOf(field, {"AGENT", "AGENT_LINKNO", "CREATEAGENT_LINKNO"}))
            return profileName(value, names);
        if (field == QLatin1String("STATUS"))
            return rescardStatus(value);
        if (isOneOf(field, {"STARTDATE", "ENDDATE", "TRIPSTARTDATE", "TRIPENDDATE"}))
            return dateText(value);
        // Returning here keeps the reservation fields below, such as VENDOR, from being applied to
        // a res card.
        return value;
    }
    if (table != QLatin1String("RESCARDRESERVATION"))
        return value;
    // The reservation's own columns and the older names a log may carry.
    if (isOneOf(field, {"VENDOR", "VENDOR_LINKNO"}))
        return profileName(value, names);
    if (isOneOf(field, {"BOOKINGSTATUS", "RESCONFSTATUS_LINKNO"}))
        return Display_Rescardreservation::BookingStatusText(value.toInt(), value);
    if (isOneOf(field, {"BASE", "TAX", "COMMISSION", "PAY1TAMT", "TOTALBASE", "TOTALTAX", "TOTALCOMMISSION"}))
        return moneyText(value);
    if (field == QLatin1String("PAY1PAYMETHOD_LINKNO"))
        return formOfPayment(value);
    return value;
}
