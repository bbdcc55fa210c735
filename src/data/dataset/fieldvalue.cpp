/*
 * Converts values into the one form each field type holds, and reads held values back as the type
 * a caller asks for. Values going in pass through fromVariant(), which keeps one already in its
 * held form and otherwise sends it by metatype to the from...() function for that kind. The
 * to...() reads choose by field type instead, and first bring an untyped value into a held form.
 * NULL is an invalid QVariant throughout, and a value that does not fit its type raises
 * ConversionError. Only the money pair near the end knows about database units.
 */
#include "data/dataset/fieldvalue.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

[[noreturn]] void throwNotValid(const char *what, const QString &text)
{
    throw ConversionError(tr(what).arg(text));
}

// Being [[noreturn]] lets the converters below end a branch with this call and no return value.
[[noreturn]] void throwCannotConvert(FieldType type, const QString &fieldName, const QString &to)
{
    throw ConversionError(tr("Cannot convert field '%1' of type %2 to %3")
                              .arg(fieldName, fieldTypeName(type), to));
}

/// The value a variant of type T holds, read in place: its type was checked, so no conversion runs.
template <typename T>
const T &heldAs(const QVariant &value)
{
    // The reference points into `value` and must not outlive or survive a change of it. A T other
    // than the variant's exact metatype would read the bytes as the wrong type.
    return *static_cast<const T *>(value.constData());
}

// The limits follow the field's width: 32767 fits an ftSmallint and 32768 raises ConversionError.
// For ftLargeint the limits are those of qint64 itself, so the check cannot fail.
QVariant checkedWhole(FieldType type, qint64 value, const QString &fieldName)
{
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    if (type == ftSmallint) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (type == ftInteger) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    }
    if (value < low || value > high) {
        throw ConversionError(
            tr("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                .arg(value)
                .arg(fieldName)
                .arg(low)
                .arg(high));
    }
    // The metatype is part of the held form: heldAsGiven() looks for LongLong in an ftLargeint
    // field and Int in an ftInteger one, and same() calls values of different metatypes different.
    if (type == ftLargeint)
        return QVariant::fromValue<qlonglong>(value);
    return QVariant(int(value));
}

// Whole number nearest to a double, halves to even (the default rounding mode).
qint64 roundedWhole(double value, const QString &fieldName)
{
    // With halves to even, 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Casting a double outside the range of qint64 is undefined, so the bound sits a little below
    // 2^63 (about 9.223e18). NaN and the infinities are refused by the same test.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) {
        throw ConversionError(tr("%1 is not a valid value for field '%2'")
                                  .arg(QString::number(value, 'g', 15), fieldName));
    }
    return qint64(rounded);
}

// Whole units of a money value, halves to even like the floating-point case.
qint64 roundedWhole(Currency value)
{
    // Done in integers so that no amount passes through a double. For 2.5 the raw value is 25000:
    // quotient 2, remainder 5000, doubled exactly the scale, and the even quotient stays 2. For
    // 3.5 the quotient 3 is odd and moves to 4.
    const qint64 raw = value.raw();
    qint64 quotient = raw / Currency::Scale;
    const qint64 remainder = raw % Currency::Scale;
    const qint64 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // The sign comes from the raw value because the quotient may have lost it: -0.7 has quotient 0
    // and must still step to -1.
    const qint64 away = raw < 0 ? -1 : 1;
    if (twice > Currency::Scale || (twice == Currency::Scale && quotient % 2 != 0))
        quotient += away;
    return quotient;
}

// Ignores case and outer spaces, and accepts both the "True"/"False" that toString() writes and
// the "T"/"F" that fromBoolean() puts in text columns. Any other text gives nullopt, which leaves
// raising the error to the caller.
std::optional<bool> parseBoolean(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"t" || t == u"y" || t == u"yes" || t == u"1")
        return true;
    if (t == u"false" || t == u"f" || t == u"n" || t == u"no" || t == u"0")
        return false;
    return std::nullopt;
}

// Qt::UTC only holds the fields: no zone is applied and no time falls in a gap.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    // A missing time becomes midnight, while an invalid date still gives an invalid stamp, which
    // callers test for.
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime parseDateTime(const QString &text)
{
    QString t = text.trimmed();
    // Turns the form toString() writes, "2024-03-05 14:30:00", into the ISO form with a T between
    // date and time.
    if (t.size() > 10 && t.at(10) == u' ')
        t[10] = u'T';
    const QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    // Takes over the date and time as written and drops any offset: "2024-03-05T14:30:00+02:00" is
    // held as 14:30, not 12:30.
    if (parsed.isValid())
        return wallClock(parsed.date(), parsed.time());
    // A text with just a date stands for midnight of that day. When this fails too, the invalid
    // result tells the caller to raise its own message.
    const QDate date = QDate::fromString(t, Qt::ISODate);
    return date.isValid() ? wallClock(date, QTime(0, 0)) : QDateTime();
}

QString timeText(const QTime &time)
{
    return time.toString(time.msec() != 0 ? QStringLiteral("HH:mm:ss.zzz")
                                           : QStringLiteral("HH:mm:ss"));
}

bool isNumberType(FieldType type)
{
    return isIntegerType(type) || type == ftFloat || isMoneyType(type);
}

// Which reads a type supports, NULL or not; anything else is a caller's mistake.
bool readsAsNumber(FieldType type)
{
    return isNumberType(type) || type == ftBoolean || isTextType(type) || type == ftUnknown;
}

bool readsAsDateTime(FieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp
           || isTextType(type) || type == ftUnknown;
}

// The day a bare time is placed on when a date and time is needed. fromVariant() and toDateTime()
// share it, so a time written to a date and time field equals the same time read from an ftTime
// field.
const QDate &zeroDate()
{
    static const QDate date(1899, 12, 30);
    return date;
}

} // namespace

namespace FieldValue {

QVariant fromString(FieldType type, const QString &text, const QString &fieldName)
{
    // Text is kept exactly as given, outer spaces included, and this comes before the blank test
    // below: an empty string in a text field stays an empty string and does not become NULL.
    if (isTextType(type) || type == ftUnknown)
        return text;
    // One byte per character, the reverse of what toString() does for a blob.
    if (type == ftBlob)
        return text.toLatin1();
    // An empty text clears a typed field rather than failing to parse.
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        bool ok = false;
        // Text is not rounded: "12.5" is refused here, although fromFloat() would round the number
        // 12.5 to 12.
        const qint64 value = text.trimmed().toLongLong(&ok);
        if (!ok)
            throwNotValid("'%1' is not a valid integer value", text);
        return checkedWhole(type, value, fieldName);
    }
    case ftBoolean: {
        const std::optional<bool> value = parseBoolean(text);
        if (!value)
            throwNotValid("'%1' is not a valid boolean value", text);
        return *value;
    }
    case ftFloat: {
        bool ok = false;
        // The C locale makes the decimal sign a point whatever the user's settings. Infinities and
        // NaN are refused even where they parse.
        const double value = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(value))
            throwNotValid("'%1' is not a valid floating point value", text);
        return value;
    }
    case ftCurrency:
    case ftFMTBcd: {
        bool ok = false;
        const Currency value = Currency::fromString(text, &ok);
        if (!ok)
            throwNotValid("'%1' is not a valid money value", text);
        return QVariant::fromValue(value);
    }
    case ftDate: {
        const QDateTime value = parseDateTime(text);
        if (!value.isValid())
            throwNotValid("'%1' is not a valid date", text);
        // A time in the text is accepted and dropped, so "2024-03-05 14:30:00" gives just the day.
        return value.date();
    }
    case ftTime: {
        const QTime value = QTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        if (!value.isValid())
            throwNotValid("'%1' is not a valid time", text);
        return value;
    }
    case ftDateTime:
    case ftTimeStamp: {
        const QDateTime value = parseDateTime(text);
        if (!value.isValid())
            throwNotValid("'%1' is not a valid date and time", text);
        return value;
    }
    // Of the listed types only ftDataSet comes this far, since nested rows have no text form.
    default:
        throwCannotConvert(type, fieldName, QStringLiteral("String"));
    }
}

QVariant fromLargeInt(FieldType type, qint64 value, const QString &fieldName)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return checkedWhole(type, value, fieldName);
    case ftBoolean:
        return value != 0;
    case ftFloat:
        return double(value);
    case ftCurrency:
    case ftFMTBcd:
        // The number counts whole units, so 12 becomes 12.00. Counts of hundredths from the
        // database must go through fromStoredMoney() instead.
        return QVariant::fromValue(Currency::fromUnits(value));
    case ftUnknown:
        return QVariant::fromValue<qlonglong>(value);
    default:
        if (isTextType(type))
            return QString::number(value);
        throwCannotConvert(type, fieldName, QStringLiteral("Largeint"));
    }
}

QVariant fromFloat(FieldType type, double value, const QString &fieldName)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        // Rounded first and checked after: for an ftSmallint 32767.4 becomes 32767 and fits, while
        // 32767.5 becomes 32768 and raises.
        return checkedWhole(type, roundedWhole(value, fieldName), fieldName);
    case ftBoolean:
        return value != 0.0;
    case ftFloat:
    case ftUnknown:
        return value;
    case ftCurrency:
    case ftFMTBcd: {
        bool ok = false;
        const Currency money = Currency::fromDouble(value, &ok);
        if (!ok)
            throwNotValid("'%1' is not a valid money value", QString::number(value, 'g', 15));
        return QVariant::fromValue(money);
    }
    default:
        // Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 is written as
        // "0.3".
        if (isTextType(type))
            return QString::number(value, 'g', 15);
        throwCannotConvert(type, fieldName, QStringLiteral("Float"));
    }
}

// Money and flags do not turn into each other on writing: ftBoolean ends in the error here, as the
// money types do in fromBoolean().
QVariant fromCurrency(FieldType type, Currency value, const QString &fieldName)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return checkedWhole(type, roundedWhole(value), fieldName);
    case ftFloat:
        return value.toDouble();
    case ftCurrency:
    case ftFMTBcd:
    case ftUnknown:
        return QVariant::fromValue(value);
    default:
        if (isTextType(type))
            return value.toString();
        throwCannotConvert(type, fieldName, QStringLiteral("Currency"));
    }
}

QVariant fromDateTime(FieldType type, const QDateTime &value, const QString &fieldName)
{
    // Comes before the choice by type, so an invalid stamp clears a field of whatever type, even
    // one that would refuse a valid stamp.
    if (!value.isValid())
        return QVariant();
    switch (type) {
    case ftDate:
        return value.date();
    case ftTime:
        return value.time();
    case ftDateTime:
    case ftTimeStamp:
    case ftUnknown:
        // Keeps the clock reading and drops the zone: 14:30 in local time is held as 14:30 in
        // Qt::UTC, with no shift.
        return wallClock(value.date(), value.time());
    default:
        if (isTextType(type))
            return toString(ftDateTime, wallClock(value.date(), value.time()));
        throwCannotConvert(type, fieldName, QStringLiteral("DateTime"));
    }
}

// Both letters are read back by toBoolean(), which looks at the first character of a text.
QVariant fromBoolean(FieldType type, bool value, const QString &fieldName)
{
    // A flag written into a text column is stored as "T" or "F".
    if (isTextType(type))
        return value ? QStringLiteral("T") : QStringLiteral("F");
    switch (type) {
    case ftBoolean:
    case ftUnknown:
        return value;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return checkedWhole(type, value ? 1 : 0, fieldName);
    case ftFloat:
        return value ? 1.0 : 0.0;
    default:
        throwCannotConvert(type, fieldName, QStringLiteral("Boolean"));
    }
}

namespace {

/// A value that a field of `type` holds as it comes: untyped, or already in the form the type holds (text for
/// a text type, a whole number of the type's width, a flag, a real, a date, a date and time on the wall clock,
/// money), which any conversion would only make anew. A small integer is left out: its range is checked.
bool heldAsGiven(FieldType type, const QVariant &value)
{
    // A null variant may still carry a type. Refusing it here lets fromVariant() replace it with a
    // plain invalid QVariant, the one form of NULL the reads test for.
    if (!value.isValid() || value.isNull())
        return false;
    if (type == ftUnknown)
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return isTextType(type);
    case QMetaType::Int:
        return type == ftInteger;
    case QMetaType::LongLong:
        return type == ftLargeint;
    case QMetaType::Bool:
        return type == ftBoolean;
    case QMetaType::Double:
        return type == ftFloat;
    case QMetaType::QDate:
        // An invalid date is NULL.
        return type == ftDate && heldAs<QDate>(value).isValid();
    case QMetaType::QDateTime: {
        // A valid stamp in Qt::UTC is already what wallClock() would make of it.
        const QDateTime &stamp = heldAs<QDateTime>(value);
        return (type == ftDateTime || type == ftTimeStamp) && stamp.timeSpec() == Qt::UTC && stamp.isValid();
    }
    // Currency is not a built-in metatype with a constant id, so it cannot be a case label and is
    // compared by its QMetaType.
    default:
        return isMoneyType(type) && value.metaType() == QMetaType::fromType<Currency>();
    }
}

} // namespace

// Moves the variant through when it needs no conversion, which spares a copy. Otherwise the call
// goes on to the const overload and the caller's value is left unchanged.
QVariant fromVariant(FieldType type, QVariant &&value, const QString &fieldName)
{
    if (heldAsGiven(type, value))
        return std::move(value);
    return fromVariant(type, std::as_const(value), fieldName);
}

QVariant fromVariant(FieldType type, const QVariant &value, const QString &fieldName)
{
    // Typed nulls end here as an invalid QVariant. The reads below and same() test isValid()
    // alone, so a typed null let through would count as a value.
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (heldAsGiven(type, value))
        return value;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return fromString(type, value.toString(), fieldName);
    case QMetaType::Bool:
        return fromBoolean(type, value.toBool(), fieldName);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return fromLargeInt(type, value.toLongLong(), fieldName);
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong whole = value.toULongLong();
        // A cast of such a number to qint64 would turn it negative. As a double it can still go
        // into a real or text field, while a whole-number field raises because it is beyond the
        // bound in roundedWhole().
        if (whole > qulonglong(std::numeric_limits<qint64>::max()))
            return fromFloat(type, double(whole), fieldName);
        return fromLargeInt(type, qint64(whole), fieldName);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromFloat(type, value.toDouble(), fieldName);
    case QMetaType::QDate:
        if (type == ftDate)
            return value.toDate().isValid() ? value : QVariant();
        // A date alone gets midnight, so in a text field it is written with a time: "2024-03-05
        // 00:00:00".
        return fromDateTime(type, wallClock(value.toDate(), QTime(0, 0)), fieldName);
    case QMetaType::QTime:
        if (type == ftTime)
            return value.toTime().isValid() ? value : QVariant();
        return fromDateTime(type, wallClock(zeroDate(), value.toTime()), fieldName);
    case QMetaType::QDateTime:
        return fromDateTime(type, value.toDateTime(), fieldName);
    case QMetaType::QByteArray:
        if (type == ftBlob)
            return value.toByteArray();
        // Bytes bound for anything but a blob are taken as Latin-1 text and then parsed by the
        // same rules as text.
        return fromString(type, QString::fromLatin1(value.toByteArray()), fieldName);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return fromCurrency(type, value.value<Currency>(), fieldName);
    throwCannotConvert(type, fieldName, QString::fromLatin1(value.typeName()));
}

// NULL becomes an empty string, which fromString() turns back into NULL for numbers, flags and
// dates but keeps as empty text in a text field.
QString toString(FieldType type, const QVariant &value)
{
    if (!value.isValid())
        return QString();
    switch (type) {
    case ftBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftFloat:
        return QString::number(value.toDouble(), 'g', 15);
    case ftCurrency:
    case ftFMTBcd:
        return value.value<Currency>().toString();
    case ftDate:
        return value.toDate().toString(Qt::ISODate);
    case ftTime:
        return timeText(value.toTime());
    case ftDateTime:
    case ftTimeStamp: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.date().toString(Qt::ISODate) + u' ' + timeText(dateTime.time());
    }
    case ftBlob:
        return QString::fromLatin1(value.toByteArray());
    default:
        return value.toString();
    }
}

qint64 toLargeInt(FieldType type, const QVariant &value, const QString &fieldName)
{
    // Tested before NULL, so reading a date field as a number raises on an empty row as well and
    // does not wait for the first row with a value.
    if (!readsAsNumber(type))
        throwCannotConvert(type, fieldName, QStringLiteral("Largeint"));
    // An untyped value is first converted as if written to an ftLargeint field, then read as one.
    // The second call has a known type, so the recursion stops there.
    if (type == ftUnknown)
        return toLargeInt(ftLargeint, fromVariant(ftLargeint, value, fieldName), fieldName);
    if (!value.isValid())
        return 0;
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return value.toLongLong();
    case ftBoolean:
        return value.toBool() ? 1 : 0;
    case ftFloat:
        return roundedWhole(value.toDouble(), fieldName);
    case ftCurrency:
    case ftFMTBcd:
        return roundedWhole(value.value<Currency>());
    default:
        if (isTextType(type)) {
            // Blank text comes back from fromString() as an invalid variant, which reads as 0.
            // Text that is no whole number raises.
            const QVariant whole = fromString(ftLargeint, value.toString(), fieldName);
            return whole.toLongLong();
        }
        throwCannotConvert(type, fieldName, QStringLiteral("Largeint"));
    }
}

double toFloat(FieldType type, const QVariant &value, const QString &fieldName)
{
    if (!readsAsNumber(type))
        throwCannotConvert(type, fieldName, QStringLiteral("Float"));
    if (type == ftUnknown)
        return toFloat(ftFloat, fromVariant(ftFloat, value, fieldName), fieldName);
    if (!value.isValid())
        return 0.0;
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return double(value.toLongLong());
    case ftBoolean:
        return value.toBool() ? 1.0 : 0.0;
    case ftFloat:
        return value.toDouble();
    case ftCurrency:
    case ftFMTBcd:
        return value.value<Currency>().toDouble();
    // Text types go through fromString(), so blank text reads as 0.0 and anything unparsable
    // raises.
    default:
        if (isTextType(type))
            return fromString(ftFloat, value.toString(), fieldName).toDouble();
        throwCannotConvert(type, fieldName, QStringLiteral("Float"));
    }
}

Currency toCurrency(FieldType type, const QVariant &value, const QString &fieldName)
{
    // readsAsNumber() lets flags through for the other number reads, so they have to be ruled out
    // separately here.
    if (!readsAsNumber(type) || type == ftBoolean)
        throwCannotConvert(type, fieldName, QStringLiteral("Currency"));
    if (type == ftUnknown)
        return toCurrency(ftCurrency, fromVariant(ftCurrency, value, fieldName), fieldName);
    if (!value.isValid())
        return Currency();
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return Currency::fromUnits(value.toLongLong());
    case ftFloat:
        // Goes through the write conversion so that reading a real as money rounds, and fails on a
        // value out of range, exactly as storing it would.
        return fromFloat(ftCurrency, value.toDouble(), fieldName).value<Currency>();
    case ftCurrency:
    case ftFMTBcd:
        return value.value<Currency>();
    default:
        if (isTextType(type))
            return fromString(ftCurrency, value.toString(), fieldName).value<Currency>();
        throwCannotConvert(type, fieldName, QStringLiteral("Currency"));
    }
}

QDateTime toDateTime(FieldType type, const QVariant &value, const QString &fieldName)
{
    if (!readsAsDateTime(type))
        throwCannotConvert(type, fieldName, QStringLiteral("DateTime"));
    if (type == ftUnknown)
        return toDateTime(ftDateTime, fromVariant(ftDateTime, value, fieldName), fieldName);
    // The invalid QDateTime stands for NULL, as fromDateTime() takes it in the other direction.
    if (!value.isValid())
        return QDateTime();
    switch (type) {
    case ftDate:
        return wallClock(value.toDate(), QTime(0, 0));
    case ftTime:
        return wallClock(zeroDate(), value.toTime());
    case ftDateTime:
    case ftTimeStamp:
        return value.toDateTime();
    default:
        if (isTextType(type))
            return fromString(ftDateTime, value.toString(), fieldName).toDateTime();
        throwCannotConvert(type, fieldName, QStringLiteral("DateTime"));
    }
}

bool toBoolean(FieldType type, const QVariant &value, const QString &fieldName)
{
    if (!readsAsNumber(type))
        throwCannotConvert(type, fieldName, QStringLiteral("Boolean"));
    if (type == ftUnknown)
        return toBoolean(ftBoolean, fromVariant(ftBoolean, value, fieldName), fieldName);
    if (!value.isValid())
        return false;
    if (isTextType(type)) {
        const QString text = value.toString();
        if (text.isEmpty())
            return false;
        // Only the first character counts, so "T", "true" and "Yes" are true and every other start
        // is false, "1" included. Unlike writing text to an ftBoolean field, this read does not
        // raise on an unknown word.
        const QChar first = text.at(0);
        return first == u'T' || first == u't' || first == u'Y' || first == u'y';
    }
    switch (type) {
    case ftBoolean:
        return value.toBool();
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return value.toLongLong() != 0;
    case ftFloat:
        return value.toDouble() != 0.0;
    case ftCurrency:
    case ftFMTBcd:
        // Tests the raw amount, so even 0.0001 is true although it rounds to 0 as a whole number.
        return value.value<Currency>().raw() != 0;
    default:
        throwCannotConvert(type, fieldName, QStringLiteral("Boolean"));
    }
}

QVariant fromStoredMoney(MoneyUnit unit, const QVariant &stored, const QString &fieldName)
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    if (unit == MoneyUnit::Cents) {
        // Only a signed whole number is a count of hundredths: 1234 becomes 12.34. A real or a
        // text such as "12.34" leaves the switch and is read as an amount in units.
        switch (stored.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return QVariant::fromValue(Currency::fromCents(stored.toLongLong()));
        default:
            break;
        }
    }
    // For the other units a whole number means units, so 12 becomes 12.00.
    return fromVariant(ftCurrency, stored, fieldName);
}

QVariant toStoredMoney(MoneyUnit unit, const QVariant &held)
{
    // NULL has no Currency metatype and so passes through unchanged, as does a value that is not
    // money. In cents, 12.34 goes out as the whole number 1234.
    if (unit != MoneyUnit::Cents || held.metaType() != QMetaType::fromType<Currency>())
        return held;
    return QVariant::fromValue<qlonglong>(held.value<Currency>().toCents());
}

bool same(const QVariant &left, const QVariant &right)
{
    // Two NULLs are the same, while NULL and an empty string or a zero differ.
    if (!left.isValid() || !right.isValid())
        return left.isValid() == right.isValid();
    // No conversion is tried: 5 held as Int and 5 held as LongLong are different. Both sides
    // should therefore have been through the conversions for the same field type.
    if (left.metaType() != right.metaType())
        return false;
    // The held forms a row mostly holds are compared as what they hold, without the variant's generic comparison.
    switch (left.metaType().id()) {
    case QMetaType::QString:
        return heldAs<QString>(left) == heldAs<QString>(right);
    case QMetaType::Int:
        return heldAs<int>(left) == heldAs<int>(right);
    case QMetaType::LongLong:
        return heldAs<qlonglong>(left) == heldAs<qlonglong>(right);
    case QMetaType::Bool:
        return heldAs<bool>(left) == heldAs<bool>(right);
    case QMetaType::QDate:
        return heldAs<QDate>(left) == heldAs<QDate>(right);
    default:
        break;
    }
    if (left.metaType() == QMetaType::fromType<Currency>())
        return left.value<Currency>() == right.value<Currency>();
    if (left.metaType().id() == QMetaType::QDateTime) {
        // Wall-clock values: compare what was written, not the instant.
        const QDateTime a = left.toDateTime();
        const QDateTime b = right.toDateTime();
        // Comparing the parts ignores the zone, so 14:30 local and 14:30 in Qt::UTC on one day are
        // the same, where QDateTime's own comparison would go by the instant.
        return a.date() == b.date() && a.time() == b.time();
    }
    return left == right;
}

} // namespace FieldValue
