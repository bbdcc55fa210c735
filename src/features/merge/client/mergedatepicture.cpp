/*
 * Writes a date and time as text after a picture such as dd/mm/yyyy hh:nn, using a locale's
 * separators and its day and month names. One pass from left to right cuts the picture into runs
 * of the same letter and turns each into a number, a name or plain text. The pass remembers
 * whether the last run was an hour, since that decides if a following mm means minutes or the
 * month.
 */
#include "features/merge/client/mergedatepicture.h"

namespace DocTempFuncs {

namespace {

const QString AmPm = QStringLiteral("AM/PM");

/// The first character of `format` that is no letter, else `fallback`.
QChar separatorOf(const QString &format, QChar fallback)
{
    // Blanks and quotes are passed over too, so "d 'de' M/yy" gives the slash.
    for (const QChar c : format) {
        if (!c.isLetter() && c != u' ' && c != u'\'')
            return c;
    }
    return fallback;
}

QString twoDigits(int value)
{
    // The remainder shortens years: 2005 gives 05.
    return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

class PictureWriter
{
public:
    PictureWriter(const QDateTime &moment, const QString &picture, const QLocale &locale)
        : m_date(moment.date())
        , m_time(moment.time())
        , m_picture(picture)
        , m_locale(locale)
        , m_twelveHours(picture.contains(AmPm, Qt::CaseInsensitive))
        , m_dateSeparator(separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/'))
        , m_timeSeparator(separatorOf(locale.timeFormat(QLocale::ShortFormat), u':'))
    {
    }

    QString write()
    {
        qsizetype at = 0;
        while (at < m_picture.size()) {
            // Tested before the letter runs, or its M would be taken for a month and its slash for
            // a date separator. It is written in capitals whatever its case in the picture.
            if (QStringView(m_picture).mid(at).startsWith(AmPm, Qt::CaseInsensitive)) {
                m_out += m_time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                m_afterHour = false;
                at += AmPm.size();
                continue;
            }
            const QChar c = m_picture.at(at);
            // Leaves m_afterHour alone, so the hour is still remembered past the colon in hh:mm.
            if (!c.isLetter()) {
                m_out += c == u'/' ? m_dateSeparator : c == u':' ? m_timeSeparator : c;
                ++at;
                continue;
            }
            qsizetype length = 1;
            while (at + length < m_picture.size() && m_picture.at(at + length).toUpper() == c.toUpper())
                ++length;
            writeGroup(c, int(length));
            at += length;
        }
        return m_out;
    }

private:
    void writeGroup(QChar letter, int length)
    {
        // Taken and cleared at once, so only the very next run sees it: at 14:05 on 3 March,
        // "hh:mm dd/mm" gives 14:05 03/03 where the locale uses those separators.
        const bool afterHour = m_afterHour;
        m_afterHour = false;
        switch (letter.toUpper().unicode()) {
        case 'D':
            writeDay(length);
            return;
        case 'M':
            // Three or more letters remain a month name even after an hour.
            if (afterHour && length <= 2)
                writeNumber(m_time.minute(), length);
            else
                writeMonth(length);
            return;
        case 'Y':
            m_out += length <= 2 ? twoDigits(m_date.year()) : QString::number(m_date.year());
            return;
        case 'H':
            writeNumber(hour(), length);
            m_afterHour = true;
            return;
        case 'N':
            writeNumber(m_time.minute(), length);
            return;
        default:
            // Letters without a meaning are copied, in the case of the run's first letter.
            m_out += QString(length, letter);
            return;
        }
    }

    void writeDay(int length)
    {
        if (length <= 2)
            writeNumber(m_date.day(), length);
        else
            m_out += m_locale.dayName(m_date.dayOfWeek(), length == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    }

    void writeMonth(int length)
    {
        if (length <= 2)
            writeNumber(m_date.month(), length);
        else
            m_out += m_locale.monthName(m_date.month(), length == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    }

    void writeNumber(int value, int length) { m_out += length == 1 ? QString::number(value) : twoDigits(value); }

    int hour() const
    {
        const int h = m_time.hour();
        // The marker may stand after the hour, so the whole picture was searched for it at
        // construction.
        if (!m_twelveHours)
            return h;
        // Hours 0 and 12 both give 12, and 15 gives 3.
        return h % 12 == 0 ? 12 : h % 12;
    }

    QDate m_date;
    QTime m_time;
    // Held by reference, as is the locale: both must outlive the writer.
    const QString &m_picture;
    const QLocale &m_locale;
    bool m_twelveHours;
    QChar m_dateSeparator;
    QChar m_timeSeparator;
    bool m_afterHour = false;
    QString m_out;
};

} // namespace

QString FormatMergePicture(const QDateTime &moment, const QString &picture, const QLocale &locale)
{
    return PictureWriter(moment, picture, locale).write();
}

} // namespace DocTempFuncs
