/*
 * Converts between the client library's raw message buffer and Qt values. reset() comes first: it
 * takes the metadata, notes where each field and its NULL flag lie, and sizes the buffer; the
 * readers and setters then work by field index on those offsets. Writing goes from setValue() to
 * setData(), which checks the value against the field's type before storing it. Scaled numbers
 * stay whole numbers on the way, so NUMERIC values of up to four decimals are exact. Blob fields
 * hold just an id here, and the callbacks passed in move the content.
 */
#include "data/firebird/fbmessage.h"

#include "data/currency.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatus.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Day number of 1858-11-17, day 0 of the server's dates, in Qt's Julian days.
const qint64 DateEpoch = 2400001;
// The server's times count ten-thousandths of a second.
const int TimeUnitsPerMs = 10;
// Columns of this character set hold bytes: they are handed out as QByteArray and padded with zero
// bytes, not spaces. readOf() in the cursor row source tests for the same number.
const int CharSetOctets = 1;
const int CharSetUnicodeFss = 3;
const int CharSetUtf8 = 4;
// A Currency's raw number counts ten-thousandths, so 12.5 is 125000.
const int CurrencyDecimals = 4;

// The context is part of the key a translation is found by, so a changed name here would lose the
// translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("FbStatement", text);
}

// Copies bytes instead of casting the pointer, so the offset needs no alignment. T must have
// exactly the width of the field.
template <typename T>
T load(const unsigned char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// T decides how many bytes are written, which is why callers spell it out: store<short>(p, -1)
// writes two bytes, while a bare -1 would be an int and overwrite the two that follow.
template <typename T>
void store(unsigned char *data, T value)
{
    std::memcpy(data, &value, sizeof value);
}

// Exact up to an exponent of 18, the largest power of ten a qint64 holds. Zero or a negative
// exponent gives 1.
qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// Turns the metadata's byte lengths into characters: a VARCHAR(20) in UTF-8 is 80 bytes long, and
// 80 / 4 = 20. Sets not listed count as one byte per character.
int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case CharSetUtf8: return 4;
    case CharSetUnicodeFss: return 3;
    default: return 1;
    }
}

// An unknown type is just marked here; the exception comes when such a column is read or written.
// Blobs of a subtype other than text count as binary.
FbType typeOf(unsigned sqlType, int subType)
{
    switch (sqlType) {
    case SQL_SHORT: return FbType::Smallint;
    case SQL_LONG: return FbType::Integer;
    case SQL_INT64: return FbType::Bigint;
    case SQL_FLOAT: return FbType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FbType::Double;
    case SQL_TEXT: return FbType::Char;
    case SQL_VARYING: return FbType::Varchar;
    case SQL_TYPE_DATE: return FbType::Date;
    case SQL_TYPE_TIME: return FbType::Time;
    case SQL_TIMESTAMP: return FbType::Timestamp;
    case SQL_BLOB: return subType == isc_blob_text ? FbType::TextBlob : FbType::BinaryBlob;
    case SQL_BOOLEAN: return FbType::Boolean;
    case SQL_NULL: return FbType::Null;
    default: return FbType::Unsupported;
    }
}

// For error messages. The scale has the engine's sign, so a SQL_LONG of scale -2 reads
// NUMERIC(9,2). The declared precision is not among the field's data, so the usual one for the
// storage size stands in.
QString typeName(unsigned sqlType, int scale, int charLength)
{
    if (scale < 0 && (sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64)) {
        const int precision = sqlType == SQL_SHORT ? 4 : sqlType == SQL_LONG ? 9 : 18;
        return QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale);
    }
    switch (sqlType) {
    case SQL_SHORT: return QStringLiteral("SMALLINT");
    case SQL_LONG: return QStringLiteral("INTEGER");
    case SQL_INT64: return QStringLiteral("BIGINT");
    case SQL_FLOAT: return QStringLiteral("FLOAT");
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return QStringLiteral("DOUBLE PRECISION");
    case SQL_TEXT: return QStringLiteral("CHAR(%1)").arg(charLength);
    case SQL_VARYING: return QStringLiteral("VARCHAR(%1)").arg(charLength);
    case SQL_TYPE_DATE: return QStringLiteral("DATE");
    case SQL_TYPE_TIME: return QStringLiteral("TIME");
    case SQL_TIMESTAMP: return QStringLiteral("TIMESTAMP");
    case SQL_BLOB: return QStringLiteral("BLOB");
    case SQL_BOOLEAN: return QStringLiteral("BOOLEAN");
    default: return QStringLiteral("type %1").arg(sqlType);
    }
}

// Being noreturn, it lets setData() carry on after a failed check without an else or a return.
[[noreturn]] void raiseNotStorable(const QString &label, const QString &type)
{
    // The value itself stays out of the message: it may be a password.
    throw EVelorDatabaseException(tr("The value given for %1 cannot be stored as %2.").arg(label, type));
}

// Bool is left out on purpose of the callers' checks: a bool is refused for numeric columns, and
// booleanOf() tests for it separately.
bool isWholeNumber(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatingPoint(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool wholeNumber(const QVariant &value, qint64 *result)
{
    // Just the 64-bit unsigned kinds can exceed a qint64, so 9223372036854775808 is refused here
    // instead of turning negative.
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
        const qulonglong unsignedValue = value.toULongLong();
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max()))
            return false;
        *result = qint64(unsignedValue);
        return true;
    }
    *result = value.toLongLong();
    return true;
}

/**
 * A decimal text ("12.345", "-7", " +0.5 ") as a whole number of
 * 10^-decimals, extra digits rounded half away from zero. False for anything
 * else (exponents, grouping, empty) and on overflow.
 */
bool parseScaled(QStringView text, int decimals, qint64 *result)
{
    text = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'-' || text.at(pos) == u'+'))
        negative = text.at(pos++) == u'-';
    // One more than the largest qint64, because the sign is applied last and the smallest qint64
    // has this magnitude. The wider type leaves room for one more multiplication by ten before
    // each check.
    const __int128 limit = __int128(std::numeric_limits<qint64>::max()) + 1;
    __int128 magnitude = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    int fractionDigits = 0;
    int firstDroppedDigit = -1;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        // A second point falls through to the digit test and is refused there.
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return false;
        seenDigit = true;
        const int digit = c.unicode() - '0';
        if (seenPoint && fractionDigits == decimals) {
            // The first dropped digit alone decides the rounding; those after it are still checked
            // to be digits.
            if (firstDroppedDigit < 0)
                firstDroppedDigit = digit;
            continue;
        }
        magnitude = magnitude * 10 + digit;
        if (seenPoint)
            ++fractionDigits;
        if (magnitude > limit)
            return false;
    }
    // Refuses an empty text, a lone sign and a lone point, while ".5" and "5." pass.
    if (!seenDigit)
        return false;
    // Fills up the missing decimals: "12.5" at four decimals arrives as 125 with one fraction
    // digit and becomes 125000.
    for (; fractionDigits < decimals; ++fractionDigits) {
        magnitude *= 10;
        if (magnitude > limit)
            return false;
    }
    // Rounds the magnitude before the sign is applied, so both signs round alike: at two decimals
    // "2.345" gives 235 and "-2.345" gives -235.
    if (firstDroppedDigit >= 5)
        ++magnitude;
    if (negative)
        magnitude = -magnitude;
    // The limit above lets 2^63 through, and rounding may add one more, so the exact range is
    // checked once the sign is known.
    if (magnitude > std::numeric_limits<qint64>::max() || magnitude < std::numeric_limits<qint64>::min())
        return false;
    *result = qint64(magnitude);
    return true;
}

// Any number-like value as a whole number of 10^-decimals; false when it is
// not a number or does not fit.
bool scaledNumber(const QVariant &value, int decimals, qint64 *result)
{
    const int typeId = value.typeId();
    if (typeId == qMetaTypeId<Currency>()) {
        const qint64 raw = value.value<Currency>().raw();
        // More decimals than a Currency has: the raw number is multiplied, and an overflow makes
        // the result false.
        if (decimals >= CurrencyDecimals)
            return !__builtin_mul_overflow(raw, powerOfTen(decimals - CurrencyDecimals), result);
        // Fewer decimals: 12.3450 has raw 123450, and for two decimals the divisor is 100, the
        // quotient 1234 and the remainder 50, which rounds up to 1235.
        const qint64 divisor = powerOfTen(CurrencyDecimals - decimals);
        qint64 quotient = raw / divisor;
        const qint64 remainder = raw % divisor;
        // The direction comes from raw, not from the quotient, which may be 0 and has lost the
        // sign: raw -60 by 100 gives quotient 0, remainder -60 and the result -1.
        if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
            quotient += raw < 0 ? -1 : 1;
        *result = quotient;
        return true;
    }
    if (isWholeNumber(typeId)) {
        qint64 whole = 0;
        // A whole number means units, not raw steps: 5 for a NUMERIC(9,2) is stored as 500.
        return wholeNumber(value, &whole) && !__builtin_mul_overflow(whole, powerOfTen(decimals), result);
    }
    // Infinity and NaN become letters in this form, which parseScaled() refuses.
    if (isFloatingPoint(typeId)) {
        // The shortest decimal form of the double, so 0.29 is 29 hundredths, not 28.999...
        return parseScaled(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest),
                           decimals, result);
    }
    if (typeId == QMetaType::QString)
        return parseScaled(value.toString(), decimals, result);
    return false;
}

// Text is read more freely than for scaled numbers: "1e3" is accepted here, while parseScaled()
// refuses exponents.
bool floatingNumber(const QVariant &value, double *result)
{
    const int typeId = value.typeId();
    if (typeId == qMetaTypeId<Currency>()) {
        *result = value.value<Currency>().toDouble();
        return true;
    }
    if (isWholeNumber(typeId) || isFloatingPoint(typeId)) {
        *result = value.toDouble();
        return true;
    }
    if (typeId == QMetaType::QString) {
        bool ok = false;
        *result = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

// The forms are fixed and do not follow the user's locale. A byte array passes through as it is;
// the other kinds become UTF-8.
QByteArray textBytes(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QByteArray: return value.toByteArray();
    case QMetaType::QString: return value.toString().toUtf8();
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime: return value.toTime().toString(Qt::ISODateWithMs).toUtf8();
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    default:
        if (value.typeId() == qMetaTypeId<Currency>())
            return value.value<Currency>().toString().toUtf8();
        return value.toString().toUtf8();
    }
}

// An invalid date is the sign of failure, which setData() turns into an exception. A QDateTime
// gives up its time part here, as it does its date in timeOf().
QDate dateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    case QMetaType::QString: return QDate::fromString(value.toString().trimmed(), Qt::ISODate);
    default: return {};
    }
}

QTime timeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QTime: return value.toTime();
    case QMetaType::QDateTime: return value.toDateTime().time();
    case QMetaType::QString: return QTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
    default: return {};
    }
}

QDateTime dateTimeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime();
    // A date without a time means the start of that day in local time.
    case QMetaType::QDate: return value.toDate().startOfDay();
    case QMetaType::QString: {
        QString text = value.toString().trimmed();
        // Brings "2024-03-05 10:00:00", the form textBytes() writes, to the ISO form with a T.
        text.replace(u' ', u'T');
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    }
    default:
        return {};
    }
}

// A number counts as true when it is not zero, so 2 is true, but text must be true, false, 1 or 0:
// "2" is refused, and so is a double.
bool booleanOf(const QVariant &value, bool *result)
{
    const int typeId = value.typeId();
    if (typeId == QMetaType::Bool || isWholeNumber(typeId)) {
        *result = value.toBool();
        return true;
    }
    if (typeId == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1") {
            *result = true;
            return true;
        }
        if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text == u"0") {
            *result = false;
            return true;
        }
    }
    return false;
}

// The last millisecond of a day gives 863999990, which fits an int.
int timeUnits(const QTime &time)
{
    return time.msecsSinceStartOfDay() * TimeUnitsPerMs;
}

// A scaled whole number as the Qt value its scale calls for.
QVariant scaledValue(qint64 raw, int scale, bool wide)
{
    // The parameter wide matters just for unscaled columns: it keeps a BIGINT a qlonglong where
    // the smaller types give an int.
    if (scale == 0)
        return wide ? QVariant(qlonglong(raw)) : QVariant(int(raw));
    const int decimals = -scale;
    // A Currency has no room for more than four decimals: raw 1234567 at scale -6 becomes the
    // double 1.234567.
    if (decimals > CurrencyDecimals)
        return double(raw) / double(powerOfTen(decimals));
    qint64 currencyRaw = 0;
    // Raises the stored decimals to the four of a Currency: 12.34 at scale -2 has raw 1234, times
    // 100 is 123400. An overflow is raised as an error, since a wrapped amount would look like a
    // real one.
    if (__builtin_mul_overflow(raw, powerOfTen(CurrencyDecimals - decimals), &currencyRaw))
        throw EVelorDatabaseException(tr("A NUMERIC value is too large for a money amount."));
    return QVariant::fromValue(Currency::fromRaw(currencyRaw));
}

/// Plain ASCII text, as most stored text is, widened into `into`: into its own buffer when that is large
/// enough, so a cell filled again and again allocates nothing. False, with `into` untouched, for any other
/// text and for the empty one, which fromUtf8 makes as it always did.
bool asciiInto(const char *text, qsizetype length, QString &into)
{
    if (length <= 0)
        return false;
    // Collects the bits of all bytes, so that one test of the top bit after the loop tells whether
    // any byte lies outside ASCII.
    unsigned char high = 0;
    for (qsizetype i = 0; i < length; ++i)
        high |= static_cast<unsigned char>(text[i]);
    if (high & 0x80)
        return false;
    // Both conditions are needed to reuse the buffer: a shared one would be copied on writing, and
    // one too small would be allocated anew by resize().
    if (into.isDetached() && into.capacity() >= length)
        into.resize(length);
    else
        into = QString(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(into.data());
    for (qsizetype i = 0; i < length; ++i)
        out[i] = static_cast<unsigned char>(text[i]);
    return true;
}

// Characters of text read from a CHAR field: the field is padded to its
// byte length, but what was stored is its declared count of characters.
QString trimmedToChars(QString text, int charLength)
{
    // A character outside the basic plane takes two UTF-16 units, so each low surrogate is taken
    // off the count: a letter and an emoji are 3 units but 2 characters.
    qsizetype codePoints = text.size();
    for (QChar c : std::as_const(text)) {
        if (c.isLowSurrogate())
            --codePoints;
    }
    // A CHAR(3) in UTF-8 fills 12 bytes, so "ABC" arrives with nine spaces, and all nine go. "A"
    // keeps two, the padding that belongs to its declared length.
    while (codePoints > charLength && text.endsWith(u' ')) {
        text.chop(1);
        --codePoints;
    }
    return text;
}

} // namespace

FbMessage::~FbMessage()
{
    if (m_metadata)
        m_metadata->release();
}

// Takes over the caller's reference to the metadata without adding one; the next reset() or the
// destructor releases it. Column descriptions and values of the former statement are dropped, and
// null metadata leaves a message without fields.
void FbMessage::reset(FbStatus &status, Firebird::IMessageMetadata *metadata)
{
    if (m_metadata)
        m_metadata->release();
    // Stored before the metadata is read, so that the destructor still releases it if a call below
    // throws.
    m_metadata = metadata;
    m_fields.clear();
    m_columns.clear();
    m_buffer.clear();
    if (!metadata)
        return;

    const unsigned count = status([&](auto *s) { return metadata->getCount(s); });
    m_fields.reserve(count);
    m_columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Field field;
        FbColumn column;
        status([&](auto *s) {
            field.sqlType = metadata->getType(s, i);
            field.scale = metadata->getScale(s, i);
            field.length = metadata->getLength(s, i);
            field.offset = metadata->getOffset(s, i);
            field.nullOffset = metadata->getNullOffset(s, i);
            field.charSet = metadata->getCharSet(s, i);
            field.subType = metadata->getSubType(s, i);
            column.name = QString::fromUtf8(metadata->getField(s, i));
            column.alias = QString::fromUtf8(metadata->getAlias(s, i));
            column.relation = QString::fromUtf8(metadata->getRelation(s, i));
            column.nullable = metadata->isNullable(s, i);
        });
        // The metadata gives bytes; trimmedToChars() and the error messages need characters.
        if (field.sqlType == SQL_TEXT || field.sqlType == SQL_VARYING)
            field.charLength = int(field.length) / bytesPerChar(field.charSet);
        const bool scaledType =
            field.sqlType == SQL_SHORT || field.sqlType == SQL_LONG || field.sqlType == SQL_INT64;
        column.type = typeOf(field.sqlType, field.subType);
        // The column counts decimals as a positive number, so the engine's -2 becomes 2, while the
        // field keeps the engine's sign, which scaledValue() and typeName() expect.
        column.scale = scaledType ? -field.scale : 0;
        column.byteLength = int(field.length);
        column.charLength = field.charLength;
        column.subType = field.subType;
        column.charSet = int(field.charSet);
        m_fields.push_back(field);
        m_columns.push_back(column);
    }
    const unsigned length = status([&](auto *s) { return metadata->getMessageLength(s); });
    m_buffer.assign(length, 0);
    // Every field starts NULL.
    for (const Field &field : m_fields)
        store<short>(m_buffer.data() + field.nullOffset, -1);
}

// The flag is a two-byte number at an offset of its own, apart from the data; any value but 0
// counts as NULL.
bool FbMessage::isNull(int index) const
{
    return load<short>(m_buffer.data() + m_fields.at(size_t(index)).nullOffset) != 0;
}

QVariant FbMessage::value(int index, const BlobReader &readBlob) const
{
    // The data bytes of a NULL field mean nothing, and no blob may be opened by the id they would
    // give.
    if (isNull(index))
        return {};
    const Field &field = m_fields.at(size_t(index));
    const unsigned char *data = m_buffer.data() + field.offset;
    switch (field.sqlType) {
    case SQL_SHORT: return scaledValue(load<qint16>(data), field.scale, false);
    case SQL_LONG: return scaledValue(load<qint32>(data), field.scale, false);
    case SQL_INT64: return scaledValue(load<qint64>(data), field.scale, true);
    case SQL_FLOAT: return double(load<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(data);
    case SQL_BOOLEAN: return load<FB_BOOLEAN>(data) != FB_FALSE;
    // The sum is made in 64 bits because DateEpoch is a qint64; dates before day 0 are negative
    // and work the same way.
    case SQL_TYPE_DATE: return QDate::fromJulianDay(load<ISC_DATE>(data) + DateEpoch);
    // Digits below a millisecond are cut off, not rounded: 10001239 units become 1000123 ms.
    case SQL_TYPE_TIME: return QTime::fromMSecsSinceStartOfDay(int(load<ISC_TIME>(data) / TimeUnitsPerMs));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP stamp = load<ISC_TIMESTAMP>(data);
        // Without a time specification the QDateTime is in local time; the cursor row source
        // builds its own from the same parts with Qt::UTC.
        return QDateTime(QDate::fromJulianDay(stamp.timestamp_date + DateEpoch),
                         QTime::fromMSecsSinceStartOfDay(int(stamp.timestamp_time / TimeUnitsPerMs)));
    }
    case SQL_TEXT:
    case SQL_VARYING: {
        if (field.charSet != CharSetOctets)
            return text(index);
        const char *text = reinterpret_cast<const char *>(data);
        qsizetype length = field.length;
        // A VARCHAR starts with its length in two bytes, and what lies behind that length is left
        // over from earlier values. A CHAR has no such prefix and is returned in full, padding
        // included.
        if (field.sqlType == SQL_VARYING) {
            length = load<quint16>(data);
            text += sizeof(quint16);
        }
        return QByteArray(text, length);
    }
    case SQL_BLOB: {
        // The message holds just the blob's id; the callback fetches the content, so it must still
        // be usable when the value is read.
        const QByteArray content = readBlob(load<ISC_QUAD>(data));
        if (field.subType == isc_blob_text)
            return QString::fromUtf8(content);
        return content;
    }
    case SQL_NULL:
        return {};
    default:
        throw EVelorDatabaseException(
            tr("Columns of %1 cannot be read.").arg(typeName(field.sqlType, field.scale, field.charLength)));
    }
}

// Gives the raw number without applying the scale: 12.34 in a NUMERIC(9,2) comes out as 1234. Like
// the other direct readers it tests neither NULL nor the type, so the caller must have done both.
qint64 FbMessage::wholeNumber(int index) const
{
    const Field &field = m_fields[size_t(index)];
    const unsigned char *data = m_buffer.data() + field.offset;
    switch (field.sqlType) {
    case SQL_SHORT: return load<qint16>(data);
    case SQL_LONG: return load<qint32>(data);
    default: return load<qint64>(data);
    }
}

// For floating-point columns alone; a type other than SQL_FLOAT is read as an eight-byte double.
double FbMessage::realNumber(int index) const
{
    const Field &field = m_fields[size_t(index)];
    const unsigned char *data = m_buffer.data() + field.offset;
    return field.sqlType == SQL_FLOAT ? double(load<float>(data)) : load<double>(data);
}

// Serves DATE and the date part of a TIMESTAMP; for another type the bytes would be misread as a
// date.
qint64 FbMessage::julianDay(int index) const
{
    const Field &field = m_fields[size_t(index)];
    const unsigned char *data = m_buffer.data() + field.offset;
    if (field.sqlType == SQL_TIMESTAMP)
        return load<ISC_TIMESTAMP>(data).timestamp_date + DateEpoch;
    return load<ISC_DATE>(data) + DateEpoch;
}

// The counterpart of julianDay() for TIME and the time part of a TIMESTAMP, in whole milliseconds.
int FbMessage::msecsOfDay(int index) const
{
    const Field &field = m_fields[size_t(index)];
    const unsigned char *data = m_buffer.data() + field.offset;
    if (field.sqlType == SQL_TIMESTAMP)
        return int(load<ISC_TIMESTAMP>(data).timestamp_time / TimeUnitsPerMs);
    return int(load<ISC_TIME>(data) / TimeUnitsPerMs);
}

// Starts from a new string at each call; a caller that reads many rows can keep one string and
// pass it to readText().
QString FbMessage::text(int index) const
{
    QString value;
    readText(index, value);
    return value;
}

void FbMessage::readText(int index, QString &into) const
{
    const Field &field = m_fields[size_t(index)];
    const unsigned char *data = m_buffer.data() + field.offset;
    const char *text = reinterpret_cast<const char *>(data);
    qsizetype length = field.length;
    if (field.sqlType == SQL_VARYING) {
        length = load<quint16>(data);
        text += sizeof(quint16);
    }
    // Text with other characters, and the empty text, takes the slower way; either way the former
    // content of the string is replaced.
    if (!asciiInto(text, length, into))
        into = QString::fromUtf8(text, length);
    // Just a CHAR in a multi-byte set carries more padding than its declared characters; with one
    // byte per character the two lengths agree.
    if (field.sqlType == SQL_TEXT && bytesPerChar(field.charSet) > 1)
        into = trimmedToChars(std::move(into), field.charLength);
}

// The label is a function so that its text is made just when an error message needs it, not for
// each value that is set.
void FbMessage::setValue(int index, const QVariant &value, const Label &label, const BlobWriter &writeBlob)
{
    const Field &field = m_fields.at(size_t(index));
    // Just an invalid QVariant means NULL; one that holds a null QString is valid and is stored as
    // an empty text.
    if (!value.isValid()) {
        store<short>(m_buffer.data() + field.nullOffset, -1);
        return;
    }
    // The data goes in before the flag, so when setData() throws, the field's NULL flag stays as
    // it was.
    setData(field, value, label, writeBlob);
    store<short>(m_buffer.data() + field.nullOffset, 0);
}

void FbMessage::setData(const Field &field, const QVariant &value, const Label &label,
                        const BlobWriter &writeBlob)
{
    unsigned char *data = m_buffer.data() + field.offset;
    switch (field.sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 number = 0;
        if (!scaledNumber(value, -field.scale, &number))
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        // scaledNumber() checks the range of 64 bits alone, so the narrower types need a check of
        // their own before the cast. For a two-decimal SMALLINT field 400 becomes 40000, above
        // 32767, and is refused.
        if (field.sqlType == SQL_SHORT) {
            if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
                raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
            store(data, qint16(number));
        } else if (field.sqlType == SQL_LONG) {
            if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
                raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
            store(data, qint32(number));
        } else {
            store(data, number);
        }
        return;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double number = 0;
        if (!floatingNumber(value, &number))
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        // The cast picks the number of bytes store() writes: four for a FLOAT, eight for a double.
        if (field.sqlType == SQL_FLOAT)
            store(data, float(number));
        else
            store(data, number);
        return;
    }
    case SQL_BOOLEAN: {
        bool flag = false;
        if (!booleanOf(value, &flag))
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        store<FB_BOOLEAN>(data, flag ? FB_TRUE : FB_FALSE);
        return;
    }
    case SQL_TYPE_DATE: {
        const QDate date = dateOf(value);
        if (!date.isValid())
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        // The reverse of the reading side: 2000-01-01 is Julian day 2451545, stored as 51544.
        store<ISC_DATE>(data, ISC_DATE(date.toJulianDay() - DateEpoch));
        return;
    }
    case SQL_TYPE_TIME: {
        const QTime time = timeOf(value);
        if (!time.isValid())
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        store<ISC_TIME>(data, ISC_TIME(timeUnits(time)));
        return;
    }
    case SQL_TIMESTAMP: {
        const QDateTime dateTime = dateTimeOf(value);
        if (!dateTime.isValid())
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        // Both halves are filled from the date and clock as the QDateTime shows them; nothing is
        // converted between time zones.
        ISC_TIMESTAMP stamp;
        stamp.timestamp_date = ISC_DATE(dateTime.date().toJulianDay() - DateEpoch);
        stamp.timestamp_time = ISC_TIME(timeUnits(dateTime.time()));
        store(data, stamp);
        return;
    }
    case SQL_TEXT:
    case SQL_VARYING:
        // Lists and maps have no text form; without this test textBytes() would turn them into an
        // empty text.
        if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap)
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        // The string is read in place, which is valid just because its type was tested first. When
        // the short way gives up, setText() writes the field again from its start.
        if (value.typeId() == QMetaType::QString && setAsciiText(field, *static_cast<const QString *>(value.constData())))
            return;
        setText(field, textBytes(value), label);
        return;
    case SQL_BLOB: {
        const int typeId = value.typeId();
        // Numbers and dates are not turned into text for a blob; a string goes in as UTF-8.
        if (typeId != QMetaType::QByteArray && typeId != QMetaType::QString)
            raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
        // writeBlob() runs first and returns the id, which is all the message stores.
        store(data, writeBlob(textBytes(value)));
        return;
    }
    case SQL_NULL:
        // Only the NULL flag counts for "? IS NULL".
        return;
    default:
        raiseNotStorable(label(), typeName(field.sqlType, field.scale, field.charLength));
    }
}

// False asks the caller to use setText(): for a character outside ASCII, or for a text too long,
// where setText() raises the error. Characters written before the odd one was met stay in the
// buffer until then.
bool FbMessage::setAsciiText(const Field &field, const QString &text)
{
    // Plain ASCII text is its own UTF-8: written straight into the message, without an interim byte array.
    if (text.size() > qsizetype(field.length))
        return false;
    unsigned char *data = m_buffer.data() + field.offset;
    unsigned char *chars = field.sqlType == SQL_VARYING ? data + sizeof(quint16) : data;
    const QChar *units = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (units[i].unicode() >= 0x80)
            return false;
        chars[i] = static_cast<unsigned char>(units[i].unicode());
    }
    // The length is written last, once all characters have passed.
    if (field.sqlType == SQL_VARYING) {
        store<quint16>(data, quint16(text.size()));
        return true;
    }
    // A CHAR is filled to its full length: "AB" in a one-byte CHAR(5) gets three spaces. Otherwise
    // the end of an earlier, longer value would remain.
    const char pad = field.charSet == CharSetOctets ? '\0' : ' ';
    std::memset(chars + text.size(), pad, field.length - size_t(text.size()));
    return true;
}

// The limit counts bytes, not characters: a VARCHAR(10) in UTF-8 has room for 40 bytes, so 40
// plain letters pass this check.
void FbMessage::setText(const Field &field, const QByteArray &bytes, const Label &label)
{
    if (bytes.size() > qsizetype(field.length)) {
        throw EVelorDatabaseException(tr("The text given for %1 is too long: %2 bytes, at most %3.")
                                          .arg(label())
                                          .arg(bytes.size())
                                          .arg(field.length));
    }
    unsigned char *data = m_buffer.data() + field.offset;
    if (field.sqlType == SQL_VARYING) {
        // A VARCHAR needs no padding, because its length prefix tells where the text ends.
        store<quint16>(data, quint16(bytes.size()));
        std::memcpy(data + sizeof(quint16), bytes.constData(), size_t(bytes.size()));
        return;
    }
    std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    const char pad = field.charSet == CharSetOctets ? '\0' : ' ';
    std::memset(data + bytes.size(), pad, field.length - size_t(bytes.size()));
}
