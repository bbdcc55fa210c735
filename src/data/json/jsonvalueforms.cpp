#include "data/json/jsonvalueforms.h"

#include "data/dataset/fieldvalue.h"
#include "data/debuglog.h"
#include "data/velorfielddefs.h"
#include "platform/ansicodepage.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

[[noreturn]] void notADateTime(const QString &text)
{
    throw ConversionError(tr("'%1' is not a valid date and time").arg(text));
}

// Reads `count` decimal digits at `pos`; -1 when any is not a digit.
int digitsAt(QStringView text, qsizetype pos, int count)
{
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(pos + i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

void putDigits(char16_t *out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

bool isStringDef(const TVelorFieldDef *def)
{
    return def && (def->DataType() == ftString || def->DataType() == ftWideString);
}

// Cut to a string definition's size; a definition without a size cuts nothing.
QString cutToDef(QString text, const TVelorFieldDef *def)
{
    if (def->Size() > 0 && text.size() > def->Size())
        text.truncate(def->Size());
    return text;
}

/// A number read as a double that is a whole number a double holds exactly as written: a whole-number field
/// takes "1e3" as 1000, as it always did.
std::optional<qint64> wholeOfReal(const JsonValue &value)
{
    if (!value.isReal())
        return std::nullopt;
    const double real = value.toDouble();
    if (!std::isfinite(real) || std::nearbyint(real) != real || std::fabs(real) >= 1e15)
        return std::nullopt;
    return qint64(real);
}

} // namespace

namespace JsonValueForms {

QString isoDateTimeText(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    if (date.year() < 0 || date.year() > 9999) {
        return date.toString(Qt::ISODate) + u'T'
               + time.toString(QStringLiteral("HH:mm:ss.zzz")) + u'Z';
    }
    QString text(24, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    putDigits(out, date.year(), 4);
    out[4] = u'-';
    putDigits(out + 5, date.month(), 2);
    out[7] = u'-';
    putDigits(out + 8, date.day(), 2);
    out[10] = u'T';
    putDigits(out + 11, time.hour(), 2);
    out[13] = u':';
    putDigits(out + 14, time.minute(), 2);
    out[16] = u':';
    putDigits(out + 17, time.second(), 2);
    out[19] = u'.';
    putDigits(out + 20, time.msec(), 3);
    out[23] = u'Z';
    return text;
}

QString isoDateText(const QDate &value)
{
    if (value.year() < 0 || value.year() > 9999)
        return value.toString(Qt::ISODate);
    QString text(10, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    putDigits(out, value.year(), 4);
    out[4] = u'-';
    putDigits(out + 5, value.month(), 2);
    out[7] = u'-';
    putDigits(out + 8, value.day(), 2);
    return text;
}

QDateTime readIsoDateTime(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return QDateTime();
    const int year = digitsAt(t, 0, 4);
    const int month = digitsAt(t, 5, 2);
    const int day = digitsAt(t, 8, 2);
    if (year < 0 || month < 0 || day < 0 || t.at(4) != u'-' || t.at(7) != u'-')
        notADateTime(text);
    const QDate date(year, month, day);
    if (!date.isValid())
        notADateTime(text);
    if (t.size() == 10)
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    if (t.at(10) != u'T' && t.at(10) != u't' && t.at(10) != u' ')
        notADateTime(text);

    qsizetype pos = 11;
    const int hour = digitsAt(t, pos, 2);
    const int minute = digitsAt(t, pos + 3, 2);
    if (hour < 0 || minute < 0 || t.at(pos + 2) != u':')
        notADateTime(text);
    pos += 5;
    int second = 0;
    int msec = 0;
    if (pos < t.size() && t.at(pos) == u':') {
        second = digitsAt(t, pos + 1, 2);
        if (second < 0)
            notADateTime(text);
        pos += 3;
        if (pos < t.size() && (t.at(pos) == u'.' || t.at(pos) == u',')) {
            ++pos;
            int digits = 0;
            while (pos < t.size() && t.at(pos) >= u'0' && t.at(pos) <= u'9') {
                // Milliseconds: digits past the third are dropped.
                if (digits < 3)
                    msec = msec * 10 + (t.at(pos).unicode() - u'0');
                ++digits;
                ++pos;
            }
            if (digits == 0)
                notADateTime(text);
            for (int i = digits; i < 3; ++i)
                msec *= 10;
        }
    }
    // 24:00 is allowed by the standard as the end of the day.
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && msec == 0;
    const QTime time = endOfDay ? QTime(0, 0) : QTime(hour, minute, second, msec);
    if (!time.isValid())
        notADateTime(text);
    QDateTime result(endOfDay ? date.addDays(1) : date, time, Qt::UTC);

    if (pos == t.size())
        return result;
    const QChar zone = t.at(pos);
    if ((zone == u'Z' || zone == u'z') && pos + 1 == t.size())
        return result;
    if (zone != u'+' && zone != u'-')
        notADateTime(text);
    const int offsetHours = digitsAt(t, pos + 1, 2);
    int offsetMinutes = 0;
    qsizetype end = pos + 3;
    if (end < t.size()) {
        if (t.at(end) == u':')
            ++end;
        offsetMinutes = digitsAt(t, end, 2);
        end += 2;
    }
    if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59
        || end != t.size()) {
        notADateTime(text);
    }
    const int offset = (offsetHours * 60 + offsetMinutes) * 60 * (zone == u'-' ? -1 : 1);
    return result.addSecs(-offset);
}

JsonValue fieldToJson(FieldType type, const QVariant &held, const TVelorFieldDef *def,
                      const QString &fieldName)
{
    if (!held.isValid())
        return JsonValue::null();
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        // A money column read as it is stored (the rows of a query written straight from its result)
        // holds hundredths: written as the amount its definition declares.
        if (def && def->DataType() == ftCurrency && def->moneyUnit() == MoneyUnit::Cents)
            return JsonValue::fromCurrency(Currency::fromCents(held.toLongLong()));
        return JsonValue(qint64(held.toLongLong()));
    case ftCurrency:
    case ftFMTBcd:
        // Exact decimal text: money never passes through a double here.
        return JsonValue::fromCurrency(held.value<Currency>());
    case ftFloat:
        return JsonValue(held.toDouble());
    case ftBoolean:
        return JsonValue(held.toBool());
    case ftDate:
        return JsonValue(isoDateText(held.toDate()));
    case ftDateTime:
    case ftTimeStamp:
        return JsonValue(isoDateTimeText(held.toDateTime()));
    case ftString:
    case ftWideString:
        return JsonValue(held.toString());
    case ftMemo:
    case ftOraClob:
    case ftWideMemo:
        if (isStringDef(def))
            return JsonValue(cutToDef(held.toString(), def));
        return JsonValue(held.toString());
    case ftBlob: {
        const QByteArray bytes = held.toByteArray();
        if (isStringDef(def))
            return JsonValue(cutToDef(fromWindows1252(bytes), def));
        if (def && def->DataType() == ftMemo)
            return JsonValue(fromWindows1252(bytes));
        return JsonValue(QString::fromLatin1(bytes.toBase64()));
    }
    default:
        DebugLog().AddPriority(
            QStringLiteral("TDatasetJSONConverter.FixupValue, unknown Datatype: FieldName = %1"
                           ", DataType = %2")
                .arg(fieldName)
                .arg(int(type)),
            1);
        return JsonValue(FieldValue::toString(type, held));
    }
}

QVariant jsonToField(FieldType type, const JsonValue &value, const QString &fieldName)
{
    if (value.isUndefined() || value.isNull())
        return QVariant();
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        if (value.isInteger())
            return FieldValue::fromLargeInt(type, value.toInteger(), fieldName);
        if (const std::optional<qint64> whole = wholeOfReal(value))
            return FieldValue::fromLargeInt(type, *whole, fieldName);
        // Refused as the document wrote it ("12.5", "1e30"), not as the double it was read into.
        break;
    case ftFloat:
        if (value.isNumber())
            return value.toDouble();
        break;
    case ftCurrency:
    case ftFMTBcd:
        if (value.isNumber()) {
            bool ok = false;
            const Currency money = value.toCurrency(&ok);
            if (ok)
                return QVariant::fromValue(money);
        }
        break;
    case ftBoolean:
        if (value.isBool())
            return value.toBool();
        break;
    case ftDate: {
        const QDateTime dateTime = readIsoDateTime(value.text());
        return dateTime.isValid() ? QVariant(dateTime.date()) : QVariant();
    }
    case ftDateTime:
    case ftTimeStamp: {
        const QDateTime dateTime = readIsoDateTime(value.text());
        return dateTime.isValid() ? QVariant(dateTime) : QVariant();
    }
    case ftBlob: {
        const auto decoded = QByteArray::fromBase64Encoding(
            value.text().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw ConversionError(tr("'%1' is not a valid base64 value for field '%2'")
                                      .arg(value.text().left(40), fieldName));
        return *decoded;
    }
    default:
        break;
    }
    return FieldValue::fromString(type, value.text(), fieldName);
}

} // namespace JsonValueForms
