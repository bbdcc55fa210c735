/*
 * Declares the classes that hold iCalendar values, built on a common base that they complete
 * through the same overrides: GetName gives the type's name, ClearValue empties the value and
 * BuildAsiCalString supplies the calendar text. Workstation text enters through SetAsString, which
 * in the string types ends in the typed setter, so both ways of changing such a value meet in one
 * method. The value members are private, so derived code has to go through the accessors.
 * createPropertyValue picks a class by type name and hands ownership of the new value to the
 * caller.
 */
#pragma once

#include "features/activities/client/icalendarbase.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

/*
 * The value types of the calendar model. AsString reads and writes the
 * workstation's forms (QLocale's short date and time formats and its numbers);
 * AsiCalString is the RFC 5545 form.
 */

class TVlVDTBinary : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    // The encoded text, not the bytes: the value is kept as base64 and both text forms return it
    // as it stands, so a reader who needs the bytes has to decode it.
    QString Base64() const { return m_base64; }
    void SetBase64(const QString &text);
    QString AsString() const override { return m_base64; }
    // Trims the ends only; line breaks inside the text still reach SetBase64.
    void SetAsString(const QString &text) override { SetBase64(text.trimmed()); }
    QString className() const override { return QStringLiteral("TVlVDTBinary"); }

protected:
    QString GetName() const override { return QStringLiteral("BINARY"); }
    void ClearValue() override { m_base64.clear(); }
    QString BuildAsiCalString() const override { return m_base64; }

private:
    QString m_base64;
};

// m_enabled alone cannot tell "not set" from false, since a new and a cleared value both hold
// false.
class TVlVDTBoolean : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTBoolean"); }

protected:
    QString GetName() const override { return QStringLiteral("BOOLEAN"); }
    void ClearValue() override { m_enabled = false; }
    // Both forms share one text, so a change to AsString also changes what goes into the calendar.
    QString BuildAsiCalString() const override { return AsString(); }

private:
    bool m_enabled = false;
};

// Kept as plain text and not as a QUrl, so both output forms give back m_uri without any
// re-encoding.
class TVlVDTUri : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    QString URI() const { return m_uri; }
    void SetURI(const QString &uri);
    QString AsString() const override { return m_uri; }
    void SetAsString(const QString &text) override { SetURI(text.trimmed()); }
    QString className() const override { return QStringLiteral("TVlVDTUri"); }

protected:
    QString GetName() const override { return QStringLiteral("URI"); }
    void ClearValue() override { m_uri.clear(); }
    QString BuildAsiCalString() const override { return m_uri; }

private:
    QString m_uri;
};

/// A calendar user: a bare e-mail address, written with "MAILTO:".
class TVlVDTCalAddress : public TVlVDTUri
{
public:
    using TVlVDTUri::TVlVDTUri;
    QString EmailAddress() const { return URI(); }
    void SetEmailAddress(const QString &address) { SetURI(address); }
    QString className() const override { return QStringLiteral("TVlVDTCalAddress"); }

protected:
    QString GetName() const override { return QStringLiteral("CAL-ADDRESS"); }
    // The prefix is put on here and not stored. AsString is inherited from TVlVDTUri, so the
    // workstation keeps seeing the bare address.
    QString BuildAsiCalString() const override { return QStringLiteral("MAILTO:") + URI(); }
};

class TVlVDTDate : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    // The accessors are virtual, so a subclass can keep its date elsewhere. ClearValue resets only
    // m_date, so such a subclass has to override that as well.
    virtual QDate CalDate() const { return m_date; }
    virtual void SetCalDate(const QDate &date);
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTDate"); }

protected:
    QString GetName() const override { return QStringLiteral("DATE"); }
    // A null QDate stands for "no date", which is also how a new value starts.
    void ClearValue() override { m_date = QDate(); }
    // Does not depend on the locale, unlike AsString: 5 March 2024 is 20240305 in RFC 5545 on
    // every workstation.
    QString BuildAsiCalString() const override;

private:
    QDate m_date;
};

class TVlVDTTime : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    virtual QTime CalTime() const { return m_time; }
    virtual bool IsUTC() const { return m_isUTC; }
    virtual void SetCalTime(const QTime &time);
    virtual void SetIsUTC(bool utc);
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTTime"); }

protected:
    QString GetName() const override { return QStringLiteral("TIME"); }
    void ClearValue() override;
    // RFC 5545 marks UTC with a trailing Z, so half past two is 143000Z when IsUTC holds and
    // 143000 when it is a local time.
    QString BuildAsiCalString() const override;

private:
    QTime m_time;
    // A new value counts as UTC until this is changed, so a local time needs the flag turned off.
    bool m_isUTC = true;
};

/// A date and time to the second; only its wall-clock fields count, `IsUTC` says whether they are UTC.
class TVlVDTDateTime : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    // Read it together with IsUTC(). The time spec of the returned value says nothing about the
    // zone, so a conversion that relies on it, such as toUTC(), can shift the hours.
    virtual QDateTime Date_Time() const { return m_dateTime; }
    virtual bool IsUTC() const { return m_isUTC; }
    /// Keeps the date and the time to the second of `dateTime`, whatever its time spec.
    virtual void SetDate_Time(const QDateTime &dateTime);
    virtual void SetIsUTC(bool utc);
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTDateTime"); }

protected:
    QString GetName() const override { return QStringLiteral("DATE-TIME"); }
    void ClearValue() override;
    // Date and time are joined by a T: 5 March 2024, 14:30 in UTC is 20240305T143000Z.
    QString BuildAsiCalString() const override;

private:
    QDateTime m_dateTime;
    bool m_isUTC = true;
};

// The parts are held separately and not as a total of seconds, so one week and seven days are two
// different contents although they last equally long.
class TVlVDTDuration : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    qint32 Weeks() const { return m_weeks; }
    qint32 Days() const { return m_days; }
    qint32 Hours() const { return m_hours; }
    qint32 Minutes() const { return m_minutes; }
    qint32 Seconds() const { return m_seconds; }
    void SetWeeks(qint32 value) { set(m_weeks, value); }
    void SetDays(qint32 value) { set(m_days, value); }
    void SetHours(qint32 value) { set(m_hours, value); }
    void SetMinutes(qint32 value) { set(m_minutes, value); }
    void SetSeconds(qint32 value) { set(m_seconds, value); }
    /// Whether any of the five fields is negative.
    bool isNegative() const;
    // The only type here with its own IsNull, so whether a duration is empty is decided from its
    // own fields and not by the base's rule.
    bool IsNull() const override;
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTDuration"); }

protected:
    QString GetName() const override { return QStringLiteral("DURATION"); }
    void ClearValue() override;
    QString BuildAsiCalString() const override;

private:
    // Shared by the five setters, which pass their own field by reference, so the handling of a
    // change sits in one place.
    void set(qint32 &field, qint32 value);

    // The fields are signed, which is what isNegative() tests. RFC 5545 writes one sign for the
    // whole duration, as in -PT15M for a quarter of an hour before.
    qint32 m_weeks = 0;
    qint32 m_days = 0;
    qint32 m_hours = 0;
    qint32 m_minutes = 0;
    qint32 m_seconds = 0;
};

class TVlVDTFloat : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    double Value() const { return m_value; }
    void SetValue(double value);
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTFloat"); }

protected:
    QString GetName() const override { return QStringLiteral("FLOAT"); }
    void ClearValue() override { m_value = 0; }
    // Separate from AsString because a locale may use a decimal comma: a German workstation shows
    // 1,5 where RFC 5545 needs 1.5.
    QString BuildAsiCalString() const override;

private:
    double m_value = 0;
};

class TVlVDTInteger : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    qint32 Value() const { return m_value; }
    void SetValue(qint32 value);
    // QString::number ignores the locale and adds no group separators (12500 stays "12500"), which
    // is why BuildAsiCalString can reuse this text.
    QString AsString() const override { return QString::number(m_value); }
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTInteger"); }

protected:
    QString GetName() const override { return QStringLiteral("INTEGER"); }
    void ClearValue() override { m_value = 0; }
    QString BuildAsiCalString() const override { return AsString(); }

private:
    // 32 bits signed is exactly the range RFC 5545 allows for INTEGER.
    qint32 m_value = 0;
};

/// A start with either an end or a duration; the sub-values are made on first access.
class TVlVDTPeriod : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    // Returns a reference to a value the period owns, so callers change it in place and must not
    // keep it beyond the life of the period.
    TVlVDTDateTime &StartDateTime();
    // Not a neutral read: asking for the end creates one if there is none. To find out whether the
    // period has an end or a duration, test the pointers and do not call both accessors.
    TVlVDTDateTime &EndDateTime();
    TVlVDTDuration &Duration();
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTPeriod"); }

protected:
    QString GetName() const override { return QStringLiteral("PERIOD"); }
    void ClearValue() override;
    QString BuildAsiCalString() const override;

private:
    // Null means the part has not been made, so code in this class has to test these pointers
    // before it follows them.
    std::unique_ptr<TVlVDTDateTime> m_start;
    std::unique_ptr<TVlVDTDateTime> m_end;
    std::unique_ptr<TVlVDTDuration> m_duration;
};

class TVlVDTText : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    QString AsString() const override { return m_text; }
    // Passed on untrimmed, unlike binary data and URIs, because blanks and line breaks at the ends
    // belong to the text.
    void SetAsString(const QString &text) override { SetText(text); }
    QString className() const override { return QStringLiteral("TVlVDTText"); }

protected:
    QString GetName() const override { return QStringLiteral("TEXT"); }
    void ClearValue() override { m_text.clear(); }
    // m_text stays unescaped and escaping belongs to this output step. Text escaped beforehand
    // would be escaped twice: a;b gives a\;b, and a second pass gives a\\\;b.
    QString BuildAsiCalString() const override;

private:
    QString m_text;
};

/// A latitude and longitude, written "latitude;longitude".
class TVlVDTGeoPosition : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    double Latitude() const { return m_latitude; }
    double Longitude() const { return m_longitude; }
    void SetLatitude(double value);
    void SetLongitude(double value);
    QString AsString() const override;
    void SetAsString(const QString &text) override;
    QString className() const override { return QStringLiteral("TVlVDTGeoPosition"); }

protected:
    // Not a value type of RFC 5545, where GEO is a property made of two FLOAT values with a
    // semicolon between them.
    QString GetName() const override { return QStringLiteral("VELOR-GEO-FLOAT"); }
    void ClearValue() override;
    QString BuildAsiCalString() const override;

private:
    // Zero latitude and longitude is also a real position, so these two numbers alone do not show
    // whether a position was set.
    double m_latitude = 0;
    double m_longitude = 0;
};

class TVlVDTUTCOffSet : public TVlPropertyValueDataType
{
public:
    using TVlPropertyValueDataType::TVlPropertyValueDataType;
    // Kept as text and not as a number of minutes, so the sign and optional seconds survive; +0530
    // is five and a half hours ahead of UTC.
    QString UTCOffSet() const { return m_offset; }
    /// Validated as "+hhmm" or "+hhmmss" (or "-"), then stored trimmed.
    void SetUTCOffSet(const QString &text);
    QString AsString() const override { return m_offset; }
    // Needs no trimming of its own, since SetUTCOffSet trims after validating.
    void SetAsString(const QString &text) override { SetUTCOffSet(text); }
    QString className() const override { return QStringLiteral("TVlVDTUTCOffSet"); }

protected:
    QString GetName() const override { return QStringLiteral("UTC-OFFSET"); }
    void ClearValue() override { m_offset = QStringLiteral("0000"); }
    QString BuildAsiCalString() const override { return m_offset; }

private:
    QString m_offset = QStringLiteral("0000");
};

/**
 * A new value of the type named `typeName` (upper case) with `parent`; none
 * for RECUR, which the model names but holds no value of, and for unknown names.
 */
std::unique_ptr<TVlPropertyValueDataType> createPropertyValue(const QString &typeName,
                                                             TVlCustomiCalendarItem *parent);

/// TEXT as RFC 5545 writes it: backslash, ";", "," escaped and every line break as "\n".
QString escapeICalText(const QString &text);
