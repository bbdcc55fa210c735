/*
 * Reads and writes typed values through Registry and converts date-times to and from a count of
 * days. Each reader with a default returns it when Registry gives no value, and errors raised by
 * Registry pass through. Readers and writers come in pairs that share one storage form, so a value
 * must be read with the partner of the function that wrote it: a flag kept as text is not the same
 * as one kept as a number.
 */
#include "util/registryfuncs.h"

#include <QCoreApplication>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

QDate epoch()
{
    return QDate(1899, 12, 30);
}

} // namespace

// Whole days since the epoch plus the time as a fraction, in local time; the zone itself is not
// stored. Before the epoch the fraction is subtracted, so its size still gives the time of day: 31
// December 1899 06:00 is 1.25 and 29 December 06:00 is -1.25.
double DateTimeToRegDouble(const QDateTime &value)
{
    const QDateTime local = value.toLocalTime();
    const qint64 days = epoch().daysTo(local.date());
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / kMsecsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime RegDoubleToDateTime(double value)
{
    // Infinity and NaN cannot be converted to a day number, so they give an invalid date-time.
    if (!std::isfinite(value))
        return {};
    const double whole = std::trunc(value);
    // The sign belongs to the day only: -1.25 gives day -1 and 0.25 of a day, which is 06:00.
    const qint64 msecs = std::llround(std::fabs(value - whole) * kMsecsPerDay);
    QDate date = epoch().addDays(static_cast<qint64>(whole));
    // A fraction such as 0.999999999999 rounds to a full 86400000 milliseconds. The remainder
    // turns that into 00:00 and the date moves on by one below.
    QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs % kMsecsPerDay));
    if (msecs >= kMsecsPerDay) // rounding reached midnight of the next day
        date = date.addDays(1);
    return QDateTime(date, time);
}

QString RegReadString(RegistryRoot root, const QString &key, const QString &name, const QString &defaultValue)
{
    return Registry::readString(root, key, name).value_or(defaultValue);
}

// Any text other than "1" or "0" gives the default, as does a missing value, which compares equal
// to neither.
bool RegReadTextFlag(RegistryRoot root, const QString &key, const QString &name, bool defaultValue)
{
    const auto text = Registry::readString(root, key, name);
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return defaultValue;
}

bool RegReadBool(RegistryRoot root, const QString &key, const QString &name, bool defaultValue)
{
    const auto number = Registry::readDWord(root, key, name);
    return number ? *number != 0 : defaultValue;
}

// The whole text must be a decimal number that fits an int; "12abc" or "0x10" gives the default.
int RegReadTextNumber(RegistryRoot root, const QString &key, const QString &name, int defaultValue)
{
    const auto text = Registry::readString(root, key, name);
    if (!text)
        return defaultValue;
    bool ok = false;
    const int number = text->toInt(&ok, 10);
    return ok ? number : defaultValue;
}

// The 32 bits are read as signed, so 0xFFFFFFFF gives -1, matching RegWriteInteger.
int RegReadInteger(RegistryRoot root, const QString &key, const QString &name, int defaultValue)
{
    const auto number = Registry::readDWord(root, key, name);
    return number ? static_cast<qint32>(*number) : defaultValue;
}

// A missing value gives the default, but one of the wrong size throws, so callers must expect
// both.
QDateTime RegReadDateTime(RegistryRoot root, const QString &key, const QString &name,
                          const QDateTime &defaultValue)
{
    const auto data = Registry::readBinary(root, key, name);
    if (!data)
        return defaultValue;
    // Anything but the 8 bytes of a double is not a date-time.
    if (data->size() != 8) {
        throw RegistryError(RegistryError::Kind::InvalidDataType,
                            QCoreApplication::translate("Registry", "Invalid data type for '%1'").arg(name));
    }
    // The stored byte order is little-endian whatever the machine's own; the bits are then copied
    // into the double unchanged.
    const quint64 bits = qFromLittleEndian<quint64>(data->constData());
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return RegDoubleToDateTime(value);
}

bool RegKeyExists(RegistryRoot root, const QString &key)
{
    return Registry::keyExists(root, key);
}

bool RegValueExists(RegistryRoot root, const QString &key, const QString &name)
{
    return Registry::valueExists(root, key, name);
}

void RegWriteString(RegistryRoot root, const QString &key, const QString &name, const QString &value)
{
    Registry::writeString(root, key, name, value);
}

void RegWriteTextFlag(RegistryRoot root, const QString &key, const QString &name, bool value)
{
    Registry::writeString(root, key, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void RegWriteTextNumber(RegistryRoot root, const QString &key, const QString &name, int value)
{
    Registry::writeString(root, key, name, QString::number(value));
}

void RegWriteBool(RegistryRoot root, const QString &key, const QString &name, bool value)
{
    Registry::writeDWord(root, key, name, value ? 1u : 0u);
}

// Negative numbers keep their bit pattern: -1 is stored as 0xFFFFFFFF.
void RegWriteInteger(RegistryRoot root, const QString &key, const QString &name, int value)
{
    Registry::writeDWord(root, key, name, static_cast<quint32>(value));
}

// Stores the day count as 8 little-endian bytes, the exact size RegReadDateTime demands.
void RegWriteDateTime(RegistryRoot root, const QString &key, const QString &name, const QDateTime &value)
{
    const double number = DateTimeToRegDouble(value);
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    QByteArray data(8, '\0');
    qToLittleEndian(bits, data.data());
    Registry::writeBinary(root, key, name, data);
}
