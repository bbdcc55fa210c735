/*
 * Implements the value types a property or parameter can hold. Most have two text forms: AsString
 * and SetAsString serve display and input, often in the default locale, while BuildAsiCalString
 * gives the fixed iCalendar form. Setters store the new content and then call Changed, so a
 * handler that inspects the value sees the new state. The parsing methods store only after the
 * whole text has been accepted, so refused text leaves the old content in place.
 * createPropertyValue links type names to the classes.
 */
#include "features/activities/client/icalendarvalues.h"

#include <QLocale>
#include <QTimeZone>

#include <cstdlib>

namespace {

QTime toWholeSeconds(const QTime &time)
{
    return time.isValid() ? QTime(time.hour(), time.minute(), time.second()) : time;
}

QString iCalUtcSuffix(bool utc)
{
    return utc ? QStringLiteral("Z") : QString();
}

// Gives every value class a function of one signature, so that the table in createPropertyValue
// can hold plain function pointers.
template<class T>
std::unique_ptr<TVlPropertyValueDataType> makeValue(TVlCustomiCalendarItem *parent)
{
    return makeICalItem<T>(parent);
}

/// The RFC 5545 form of a number: "." as the decimal separator, whatever the workstation uses.
QString iCalNumber(double value)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
    return QString::number(value, 'g', 15);
}

} // namespace

// The text is stored as given, so the caller passes data that is already encoded.
void TVlVDTBinary::SetBase64(const QString &text)
{
    m_base64 = text;
    Changed();
}

void TVlVDTBoolean::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    Changed();
}

QString TVlVDTBoolean::AsString() const
{
    return m_enabled ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Blanks around the word and its case do not matter, so " true " is accepted, but "1" or "yes"
// raises.
void TVlVDTBoolean::SetAsString(const QString &text)
{
    const QString word = text.trimmed().toUpper();
    if (word != QLatin1String("TRUE") && word != QLatin1String("FALSE"))
        throw EVlCalendarExceptionError(QStringLiteral("Invalid boolean text.  Value must be in (TRUE/FALSE)."));
    SetEnabled(word == QLatin1String("TRUE"));
}

void TVlVDTUri::SetURI(const QString &uri)
{
    m_uri = uri;
    Changed();
}

void TVlVDTDate::SetCalDate(const QDate &date)
{
    m_date = date;
    Changed();
}

// Follows the default locale, so it suits display only; the file form comes from
// BuildAsiCalString, where 5 January 2024 is 20240105 everywhere.
QString TVlVDTDate::AsString() const
{
    return QLocale().toString(m_date, QLocale::ShortFormat);
}

void TVlVDTDate::SetAsString(const QString &text)
{
    const QDate date = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
    if (!date.isValid())
        throw EVlCalendarExceptionError(refusal(text, " is not in a valid date format for "));
    SetCalDate(date);
}

QString TVlVDTDate::BuildAsiCalString() const
{
    return m_date.toString(QStringLiteral("yyyyMMdd"));
}

void TVlVDTTime::SetCalTime(const QTime &time)
{
    m_time = toWholeSeconds(time);
    Changed();
}

// Changes only the mark: the stored clock time is not converted, and 09:30 is written as 093000Z
// with it and 093000 without.
void TVlVDTTime::SetIsUTC(bool utc)
{
    m_isUTC = utc;
    Changed();
}

QString TVlVDTTime::AsString() const
{
    return QLocale().toString(m_time, QLocale::ShortFormat);
}

void TVlVDTTime::SetAsString(const QString &text)
{
    QTime time = QLocale().toTime(text.trimmed(), QLocale::LongFormat);
    // The long format is tried first and the short one second; text is refused only when both
    // fail. TVlVDTDateTime tries them the other way round.
    if (!time.isValid())
        time = QLocale().toTime(text.trimmed(), QLocale::ShortFormat);
    if (!time.isValid())
        throw EVlCalendarExceptionError(refusal(text, " is not in a valid time format for "));
    SetCalTime(time);
}

// A cleared time is midnight UTC, not an invalid time.
void TVlVDTTime::ClearValue()
{
    m_time = QTime(0, 0);
    m_isUTC = true;
}

QString TVlVDTTime::BuildAsiCalString() const
{
    return m_time.toString(QStringLiteral("HHmmss")) + iCalUtcSuffix(m_isUTC);
}

// Keeps the clock reading and drops the zone without converting: 10:00 in any zone is stored as
// 10:00 and written as 100000. Storing it with the UTC specification keeps local daylight-saving
// gaps from shifting it. Whether "Z" follows depends on m_isUTC alone, so a caller who wants UTC
// has to pass the UTC reading.
void TVlVDTDateTime::SetDate_Time(const QDateTime &dateTime)
{
    m_dateTime = dateTime.isValid() ? QDateTime(dateTime.date(), toWholeSeconds(dateTime.time()), Qt::UTC)
                                    : QDateTime();
    Changed();
}

void TVlVDTDateTime::SetIsUTC(bool utc)
{
    m_isUTC = utc;
    Changed();
}

QString TVlVDTDateTime::AsString() const
{
    return QLocale().toString(m_dateTime, QLocale::ShortFormat);
}

void TVlVDTDateTime::SetAsString(const QString &text)
{
    QDateTime dateTime = QLocale().toDateTime(text.trimmed(), QLocale::ShortFormat);
    if (!dateTime.isValid())
        dateTime = QLocale().toDateTime(text.trimmed(), QLocale::LongFormat);
    if (!dateTime.isValid())
        throw EVlCalendarExceptionError(refusal(text, " is not in a valid date/time format for "));
    SetDate_Time(dateTime);
}

// The UTC mark returns to on, which lets a cleared value meet the UTC rule of properties such as
// DTSTAMP.
void TVlVDTDateTime::ClearValue()
{
    m_dateTime = QDateTime();
    m_isUTC = true;
}

QString TVlVDTDateTime::BuildAsiCalString() const
{
    return m_dateTime.toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + iCalUtcSuffix(m_isUTC);
}

// Takes one of the object's own fields by reference, so every component setter going through it
// signals the change in the same way.
void TVlVDTDuration::set(qint32 &field, qint32 value)
{
    field = value;
    Changed();
}

// One negative component makes the whole duration negative, because the written form has a single
// sign in front. BuildAsiCalString then uses magnitudes: 1 hour with -30 minutes is written as
// -PT1H30M, not as half an hour.
bool TVlVDTDuration::isNegative() const
{
    return m_weeks < 0 || m_days < 0 || m_hours < 0 || m_minutes < 0 || m_seconds < 0;
}

// Null takes both the base class's verdict and all components at zero. A zero duration that the
// base class does not call null still counts as a value and is written as PT0M.
bool TVlVDTDuration::IsNull() const
{
    return TVlPropertyValueDataType::IsNull() && m_weeks == 0 && m_days == 0 && m_hours == 0 && m_minutes == 0
           && m_seconds == 0;
}

// A duration has no display text; both string methods raise, so generic code that reads or sets
// values as text has to treat this type separately.
QString TVlVDTDuration::AsString() const
{
    throw EVlCalendarExceptionError(QStringLiteral("AsString not supported with ") + className());
}

void TVlVDTDuration::SetAsString(const QString &)
{
    throw EVlCalendarExceptionError(QStringLiteral("AsString not supported with ") + className());
}

void TVlVDTDuration::ClearValue()
{
    m_weeks = m_days = m_hours = m_minutes = m_seconds = 0;
}

// Components are written as they stand, without carrying over: 90 minutes gives PT90M, not
// PT1H30M. The one conversion is weeks into days.
QString TVlVDTDuration::BuildAsiCalString() const
{
    // RFC 5545 writes weeks only on their own: weeks beside anything else count as days.
    const qint64 weeks = std::abs(qint64(m_weeks));
    // Widened to 64 bits before abs, because the magnitude of the smallest 32-bit number does not
    // fit in 32 bits. The sum of days and weeks below needs the room as well.
    const qint64 hours = std::abs(qint64(m_hours));
    const qint64 minutes = std::abs(qint64(m_minutes));
    const qint64 seconds = std::abs(qint64(m_seconds));
    qint64 days = std::abs(qint64(m_days));
    QString date;
    // Two weeks alone give P2W, while one week and two days give P9D, and one week and three hours
    // give P7DT3H.
    if (weeks != 0 && days == 0 && hours == 0 && minutes == 0 && seconds == 0) {
        date = QString::number(weeks) + u'W';
    } else {
        days += 7 * weeks;
        if (days != 0)
            date = QString::number(days) + u'D';
    }
    QString time;
    if (hours != 0)
        time += QString::number(hours) + u'H';
    // The grammar has no seconds straight after hours.
    if (minutes != 0 || (hours != 0 && seconds != 0))
        time += QString::number(minutes) + u'M';
    if (seconds != 0)
        time += QString::number(seconds) + u'S';
    // The "T" belongs only before a time part, so one day alone is P1D. With no part at all, "T0M"
    // is added because "P" on its own is not a valid duration.
    if (!time.isEmpty())
        time.prepend(u'T');
    else if (date.isEmpty())
        time = QStringLiteral("T0M");
    return (isNegative() ? QStringLiteral("-P") : QStringLiteral("P")) + date + time;
}

void TVlVDTFloat::SetValue(double value)
{
    m_value = value;
    Changed();
}

QString TVlVDTFloat::AsString() const
{
    return QLocale().toString(m_value, 'g', 15);
}

void TVlVDTFloat::SetAsString(const QString &text)
{
    bool ok = false;
    // Reads the decimal separator of the default locale, matching AsString; a locale with a
    // decimal comma takes "1,5", which BuildAsiCalString writes as 1.5.
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw EVlCalendarExceptionError(refusal(text, " is not in a floating point format for "));
    SetValue(value);
}

QString TVlVDTFloat::BuildAsiCalString() const
{
    return iCalNumber(m_value);
}

void TVlVDTInteger::SetValue(qint32 value)
{
    m_value = value;
    Changed();
}

void TVlVDTInteger::SetAsString(const QString &text)
{
    bool ok = false;
    // toInt also fails for numbers outside 32 bits, so "3000000000" is refused rather than
    // wrapped.
    const qint32 value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EVlCalendarExceptionError(refusal(text, " is not in a integer format for "));
    SetValue(value);
}

// Creates the part on first use and calls Changed on every call, even when the caller only reads.
// The signal comes before the caller has filled the part in, so a handler sees its earlier
// content. The same goes for EndDateTime and Duration.
TVlVDTDateTime &TVlVDTPeriod::StartDateTime()
{
    if (!m_start)
        m_start = makeICalItem<TVlVDTDateTime>(this);
    Changed();
    return *m_start;
}

TVlVDTDateTime &TVlVDTPeriod::EndDateTime()
{
    if (!m_end)
        m_end = makeICalItem<TVlVDTDateTime>(this);
    Changed();
    return *m_end;
}

TVlVDTDuration &TVlVDTPeriod::Duration()
{
    if (!m_duration)
        m_duration = makeICalItem<TVlVDTDuration>(this);
    Changed();
    return *m_duration;
}

QString TVlVDTPeriod::AsString() const
{
    throw EVlCalendarExceptionError(QStringLiteral("AsString not supported with ") + className());
}

void TVlVDTPeriod::SetAsString(const QString &)
{
    throw EVlCalendarExceptionError(QStringLiteral("AsString not supported with ") + className());
}

// Destroys the parts, so references handed out by StartDateTime, EndDateTime and Duration must not
// be used afterwards.
void TVlVDTPeriod::ClearValue()
{
    m_start.reset();
    m_end.reset();
    m_duration.reset();
}

// A period is a start with either an end or a length, such as 20240105T090000Z/PT1H. Without a
// start there is nothing to write and the result is empty.
QString TVlVDTPeriod::BuildAsiCalString() const
{
    // Having both objects is not yet a conflict, since the accessors create them on demand; it
    // raises only when both carry a value.
    if (m_start && m_end && m_duration && !m_end->IsNull() && !m_duration->IsNull())
        throw EVlCalendarExceptionError(QStringLiteral("EndDateTime and Duration are mutually exclusive for ")
                                        + className());
    if (!m_start || m_start->IsNull())
        return {};
    if (m_end)
        return m_end->IsNull() ? QString() : m_start->AsiCalString() + u'/' + m_end->AsiCalString();
    if (m_duration && !m_duration->IsNull())
        return m_start->AsiCalString() + u'/' + m_duration->AsiCalString();
    return {};
}

void TVlVDTText::SetText(const QString &text)
{
    m_text = text;
    Changed();
}

// m_text keeps the plain text and escaping happens only on writing, so text must not be escaped
// before it is stored.
QString TVlVDTText::BuildAsiCalString() const
{
    return escapeICalText(m_text);
}

// Puts a backslash before backslash, semicolon and comma, and writes a line break as backslash and
// "n". So "a,b;c" becomes "a\,b\;c".
QString escapeICalText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r') {
            // CR LF is one line break, so the LF is stepped over here; otherwise it would be
            // written as a second one. A CR on its own still counts as a break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            escaped += QLatin1String("\\n");
        } else if (c == u'\n') {
            escaped += QLatin1String("\\n");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void TVlVDTGeoPosition::SetLatitude(double value)
{
    m_latitude = value;
    Changed();
}

void TVlVDTGeoPosition::SetLongitude(double value)
{
    m_longitude = value;
    Changed();
}

QString TVlVDTGeoPosition::AsString() const
{
    return QLocale().toString(m_latitude, 'g', 15) + u';' + QLocale().toString(m_longitude, 'g', 15);
}

// Semicolon-separated latitude and longitude, each in the default locale, so a decimal comma does
// not clash with the separator. Both numbers are parsed before either is stored, and one change is
// signalled for the pair.
void TVlVDTGeoPosition::SetAsString(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype separator = trimmed.indexOf(u';');
    // Text without a semicolon, or with nothing before it, is ignored: the position stays and no
    // change is signalled.
    if (separator <= 0)
        return;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = QLocale().toDouble(trimmed.left(separator).trimmed(), &latitudeOk);
    const double longitude = QLocale().toDouble(trimmed.mid(separator + 1).trimmed(), &longitudeOk);
    if (!latitudeOk || !longitudeOk)
        throw EVlCalendarExceptionError(u'"' + text + QStringLiteral("\" is not in a valid GEO string format."));
    m_latitude = latitude;
    m_longitude = longitude;
    Changed();
}

void TVlVDTGeoPosition::ClearValue()
{
    m_latitude = 0;
    m_longitude = 0;
}

QString TVlVDTGeoPosition::BuildAsiCalString() const
{
    return iCalNumber(m_latitude) + u';' + iCalNumber(m_longitude);
}

// Accepts a sign followed by HHMM or HHMMSS, such as +0530 or -033015. The parsed numbers serve
// only the checks; what is stored is the trimmed text itself.
void TVlVDTUTCOffSet::SetUTCOffSet(const QString &text)
{
    const QString offset = text.trimmed();
    const QString head = QStringLiteral("Invalid UTC format for ") + ItemName();
    auto refuse = [&head](const char *suffix) {
        throw EVlCalendarExceptionError(head + QLatin1String(suffix));
    };
    // Comes first because the later steps index into the text and would run past the end of a
    // shorter one. They also rely on refuse throwing, as nothing returns after it.
    if (offset.size() != 5 && offset.size() != 7)
        refuse(".");
    if (offset.at(0) != u'+' && offset.at(0) != u'-')
        refuse(".  First character is not in (+/-).");
    // Each part is two decimal digits.
    auto part = [&offset](int from, bool &ok) {
        const QString digits = offset.mid(from, 2);
        // The digit test is needed because toInt alone would also take a sign or a leading blank,
        // as in "+5" or " 5".
        ok = digits.size() == 2 && digits.at(0).isDigit() && digits.at(1).isDigit();
        return ok ? digits.toInt() : 0;
    };
    bool ok = false;
    const int hours = part(1, ok);
    if (!ok)
        refuse(".  Time-hour is not an integer.");
    if (hours > 23)
        refuse(". Time-hour is greater than 23.");
    const int minutes = part(3, ok);
    if (!ok)
        refuse(".  Time-minute is not an integer.");
    if (minutes > 59)
        refuse(". Time-minute is greater than 59.");
    int seconds = 0;
    if (offset.size() == 7) {
        seconds = part(5, ok);
        if (!ok)
            refuse(".  Time-second is not an integer.");
        if (seconds > 59)
            refuse(". Time-second is greater than 59.");
    }
    // A zero offset has one spelling: +0000 is accepted and -0000 refused. For the five-character
    // form seconds is still 0 here, so the test covers both lengths.
    if (offset.at(0) == u'-' && hours == 0 && minutes == 0 && seconds == 0)
        refuse(".  Use + sign instead.");
    m_offset = offset;
    Changed();
}

// The name has to match exactly, including case, so callers normalise it first as AddPropertyValue
// does. The result is null for a name not in the table, and the caller has to check for that. A
// new value type needs its entry here as well as in the property or parameter that uses it.
std::unique_ptr<TVlPropertyValueDataType> createPropertyValue(const QString &typeName,
                                                             TVlCustomiCalendarItem *parent)
{
    using Maker = std::unique_ptr<TVlPropertyValueDataType> (*)(TVlCustomiCalendarItem *);
    static const struct
    {
        const char *name;
        Maker make;
    } types[] = {
        {"BINARY", &makeValue<TVlVDTBinary>},
        {"BOOLEAN", &makeValue<TVlVDTBoolean>},
        {"URI", &makeValue<TVlVDTUri>},
        {"CAL-ADDRESS", &makeValue<TVlVDTCalAddress>},
        {"DATE", &makeValue<TVlVDTDate>},
        {"TIME", &makeValue<TVlVDTTime>},
        {"DATE-TIME", &makeValue<TVlVDTDateTime>},
        {"DURATION", &makeValue<TVlVDTDuration>},
        {"FLOAT", &makeValue<TVlVDTFloat>},
        {"INTEGER", &makeValue<TVlVDTInteger>},
        {"PERIOD", &makeValue<TVlVDTPeriod>},
        {"TEXT", &makeValue<TVlVDTText>},
        {"VELOR-GEO-FLOAT", &makeValue<TVlVDTGeoPosition>},
        {"UTC-OFFSET", &makeValue<TVlVDTUTCOffSet>},
    };
    for (const auto &type : types) {
        if (typeName == QLatin1String(type.name))
            return type.make(parent);
    }
    return nullptr;
}
