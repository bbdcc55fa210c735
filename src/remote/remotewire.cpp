/*
 * Converts the argument and result types whose `RemoteWire` members are too long for the header,
 * in both directions and on both paths. The two paths fail differently: a `fromChannel` here
 * answers none and leaves the wanted kind in `expected`, while a `fromJson` that refuses a value
 * raises ConversionError. Whole numbers are read as 64 bits through the two `RemoteWireDetail`
 * helpers, and `int` narrows the result only after a range check. `QDate` builds on the date-time
 * forms by adding midnight when written and dropping the time when read.
 */
#include "remote/remotewire.h"

#include "data/dataset/fieldvalue.h"
#include "data/json/jsonvalueforms.h"
#include "platform/exception.h"
#include "remote/remoteframe.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <QVariant>

#include <cmath>
#include <limits>

namespace RemoteWireDetail {

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // A number with a fraction answers the fallback, which then differs between the two reads.
    const qint64 whole = value.toInteger(0);
    // For 2.5 the reads give 0 and 1, so it is refused; a real 0 or 1 reads the same twice. One
    // fallback alone could not be told from a genuine value.
    if (whole != value.toInteger(1))
        return std::nullopt;
    return whole;
}

qint64 jsonWholeNumber(const JsonValue &value)
{
    if (value.isInteger())
        return value.toInteger();
    // Anything that is not already an integer goes through its text, so "42" reads as 42.
    return FieldValue::toLargeInt(ftLargeint, FieldValue::fromString(ftLargeint, value.text(), QString()), QString());
}

} // namespace RemoteWireDetail

namespace {

// Takes the wide value so that the test comes before the narrowing cast: 2147483648 is refused
// here instead of wrapping to a negative int.
bool fitsInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

} // namespace

std::optional<int> RemoteWire<int>::fromChannel(const QJsonValue &value, const char *&expected)
{
    expected = "an integer";
    const std::optional<qint64> whole = RemoteWireDetail::wholeNumber(value);
    if (!whole)
        return std::nullopt;
    if (!fitsInt(*whole)) {
        // Replaces the first wording, so 2.5 is reported as not "an integer" but 3000000000 as not
        // "a 32-bit integer".
        expected = "a 32-bit integer";
        return std::nullopt;
    }
    return int(*whole);
}

int RemoteWire<int>::fromJson(const JsonValue &value)
{
    const qint64 whole = RemoteWireDetail::jsonWholeNumber(value);
    if (!fitsInt(whole))
        throw ConversionError(
            QCoreApplication::translate("RemoteWire", "%1 is not a 32-bit integer").arg(whole));
    return int(whole);
}

std::optional<Currency> RemoteWire<Currency>::fromChannel(const QJsonValue &value, const char *&expected)
{
    expected = "an amount";
    // Stays false for a value that is neither text nor number, so null is refused here, whereas
    // `fromJson` reads it as the empty amount.
    bool ok = false;
    Currency amount;
    if (value.isString())
        amount = Currency::fromString(value.toString(), &ok);
    else if (value.isDouble())
        amount = Currency::fromDouble(value.toDouble(), &ok);
    return ok ? std::optional<Currency>(amount) : std::nullopt;
}

Currency RemoteWire<Currency>::fromJson(const JsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    bool ok = false;
    const Currency amount = value.isString() ? Currency::fromString(value.toString(), &ok) : value.toCurrency(&ok);
    if (!ok)
        throw ConversionError(
            QCoreApplication::translate("RemoteWire", "'%1' is not a valid amount").arg(value.text()));
    return amount;
}

QJsonValue RemoteWire<QDateTime>::toChannel(const QDateTime &value)
{
    return RemoteFrame::fromDateTime(value);
}

std::optional<QDateTime> RemoteWire<QDateTime>::fromChannel(const QJsonValue &value, const char *&expected)
{
    expected = "a date and time";
    // Null must pass this check because it is the channel's form for no date; it reads as a
    // present but invalid QDateTime, not as a failed read.
    if (!value.isNull() && !value.isString())
        return std::nullopt;
    // A malformed text raises ConversionError in the frame's reader; turning it into none keeps
    // the channel's way of reporting a wrong value.
    try {
        return RemoteFrame::toDateTime(value);
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

JsonValue RemoteWire<QDateTime>::toJson(const QDateTime &value)
{
    return JsonValue(value.isValid() ? JsonValueForms::isoDateTimeText(value) : QString());
}

QDateTime RemoteWire<QDateTime>::fromJson(const JsonValue &value)
{
    // Read as the wall-clock time it was written with, as the channel's form is.
    const QDateTime read = JsonValueForms::readIsoDateTime(value.text());
    // Rebuilding from date and time drops any offset without shifting the clock:
    // "2024-03-05T14:30:00Z" becomes 14:30 local time.
    return read.isValid() ? QDateTime(read.date(), read.time()) : QDateTime();
}

QJsonValue RemoteWire<QDate>::toChannel(const QDate &value)
{
    return RemoteFrame::fromDateTime(value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}

std::optional<QDate> RemoteWire<QDate>::fromChannel(const QJsonValue &value, const char *&expected)
{
    const std::optional<QDateTime> read = RemoteWire<QDateTime>::fromChannel(value, expected);
    // A null gives an engaged optional holding an invalid date; only a refused value gives none.
    return read ? std::optional<QDate>(read->date()) : std::nullopt;
}

JsonValue RemoteWire<QDate>::toJson(const QDate &value)
{
    if (!value.isValid())
        return JsonValue(QString());
    // The date is labelled as UTC, not converted to it, so 5 March stays 5 March whatever the
    // machine's time zone.
    return JsonValue(JsonValueForms::isoDateTimeText(QDateTime(value, QTime(0, 0), QTimeZone::utc())));
}

QDate RemoteWire<QDate>::fromJson(const JsonValue &value)
{
    return JsonValueForms::readIsoDateTime(value.text()).date();
}

QJsonValue RemoteWire<QList<qint64>>::toChannel(const QList<qint64> &value)
{
    QJsonArray array;
    for (qint64 key : value)
        array.append(key);
    return array;
}

std::optional<QList<qint64>> RemoteWire<QList<qint64>>::fromChannel(const QJsonValue &value, const char *&expected)
{
    expected = "a list of integers";
    if (value.isNull())
        return QList<qint64>();
    if (!value.isArray())
        return std::nullopt;
    QList<qint64> keys;
    for (const QJsonValue element : value.toArray()) {
        const std::optional<qint64> key = RemoteWireDetail::wholeNumber(element);
        // One bad element refuses the whole list: [1, 2.5, 3] answers none, not [1, 3], so
        // positions and counts are never silently changed.
        if (!key)
            return std::nullopt;
        keys.append(*key);
    }
    return keys;
}

JsonValue RemoteWire<QList<qint64>>::toJson(const QList<qint64> &value)
{
    JsonArray array;
    array.reserve(size_t(value.size()));
    for (qint64 key : value)
        array.emplace_back(key);
    return JsonValue(std::move(array));
}

QList<qint64> RemoteWire<QList<qint64>>::fromJson(const JsonValue &value)
{
    QList<qint64> keys;
    if (value.isNull() || value.isUndefined())
        return keys;
    if (!value.isArray())
        throw ConversionError(
            QCoreApplication::translate("RemoteWire", "'%1' is not a list of integers").arg(value.text()));
    // Elements follow the looser JSON rule, so [5, "7"] reads as 5 and 7.
    for (const JsonValue &element : value.array())
        keys.append(RemoteWireDetail::jsonWholeNumber(element));
    return keys;
}
