#include "features/xmlimport/server/xmlimportroutines.h"

#include "platform/timezoneutils.h"

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

namespace XmlImport {

namespace {


/// The six bits a Base64 character stands for; -1 outside the alphabet.
int base64Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    return -1;
}

/// The key's characters in the order the scrambler takes them: all but its last, over and over.
QString scrambleCycle(const QString &key)
{
    const QString upper = key.toUpper();
    return upper.size() < 2 ? QString() : upper.left(upper.size() - 1);
}

QString shifted(const QString &text, const QString &key, int direction)
{
    const QString cycle = scrambleCycle(key);
    if (cycle.isEmpty())
        return text;
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = QChar(char16_t(result.at(i).unicode() + direction * cycle.at(i % cycle.size()).unicode()));
    return result;
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QDate> dateByPosition(const QString &text)
{
    const auto year = wholeNumber(text.mid(0, 4));
    const auto month = wholeNumber(text.mid(5, 2));
    const auto day = wholeNumber(text.mid(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

/// "hh:nn:ss" (or without the seconds); empty text is midnight.
std::optional<QTime> timeOfDay(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QTime(0, 0);
    for (const char *format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

bool isZoneMark(QChar c)
{
    return c == u'Z' || c == u'+' || c == u'-';
}

} // namespace

QString EncodeBase64(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF));
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> DecodeBase64(const QString &base64)
{
    if (base64.isEmpty() || base64.size() % 4 != 0)
        return QString();
    QString result;
    result.reserve(base64.size() / 4 * 3);
    for (qsizetype group = 0; group < base64.size(); group += 4) {
        const bool last = group + 4 == base64.size();
        int padding = 0;
        if (last && base64.at(group + 3) == u'=')
            padding = base64.at(group + 2) == u'=' ? 2 : 1;
        quint32 bits = 0;
        for (int i = 0; i < 4; ++i) {
            const int value = i >= 4 - padding ? 0 : base64Value(base64.at(group + i));
            if (value < 0)
                return std::nullopt;
            bits = bits << 6 | quint32(value);
        }
        for (int i = 0; i < 3 - padding; ++i)
            result.append(QChar(char16_t(bits >> (16 - 8 * i) & 0xFF)));
    }
    return result;
}

QString ScrambleText(const QString &plain, const QString &key)
{
    return EncodeBase64(shifted(plain, key, 1));
}

std::optional<QString> UnscrambleText(const QString &scrambled, const QString &key)
{
    const auto decoded = DecodeBase64(scrambled);
    if (!decoded)
        return std::nullopt;
    return shifted(*decoded, key, -1);
}

QString NormalizeVersion(const QString &version)
{
    QString result;
    for (const QString &part : version.split(u'.')) {
        if (const auto number = wholeNumber(part))
            result += QString::asprintf(result.isEmpty() ? "%.2d" : ".%.2d", *number);
        else
            result += u'.' + part;
    }
    return result;
}

QString TextAfter(const QString &text, const QString &separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.mid(at + separator.size());
}

QString TextBefore(const QString &text, const QString &separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.left(at);
}

QString FindNameByValue(const QString &text, const QStringList &list, bool wholeLine, bool ignoreCase)
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString value = TextAfter(text, QStringLiteral("="));
    for (const QString &line : list) {
        if (TextAfter(line, QStringLiteral("=")).compare(value, cs) == 0)
            return wholeLine ? line : TextBefore(line, QStringLiteral("="));
    }
    return {};
}

QString FindValueByName(const QString &text, const QStringList &list, bool wholeLine, bool ignoreCase)
{
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QString &line : list) {
        if (line.contains(u'=') && TextBefore(line, QStringLiteral("=")).compare(text, cs) == 0)
            return wholeLine ? line : TextAfter(line, QStringLiteral("="));
    }
    return {};
}

std::optional<QDateTime> XmlDateToDateTime(const QString &text)
{
    const auto date = dateByPosition(text);
    const auto time = timeOfDay(text.mid(11, 8));
    if (!date || !time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

int ZoneOffsetToMinutes(const QString &offset)
{
    const int minutes = wholeNumber(offset.mid(1, 2)).value_or(0) * 60 + wholeNumber(offset.mid(4, 2)).value_or(0);
    return offset.startsWith(u'-') ? -minutes : minutes;
}

std::optional<QDateTime> XmlDateTimeToUTC(const QString &text)
{
    QString timeText;
    bool zoned = false;
    int offset = 0;
    if (text.size() > 10 && text.at(10) == u'T') {
        timeText = text.mid(11, 8);
        if (text.size() > 19 && isZoneMark(text.at(19))) {
            zoned = true;
            if (text.at(19) != u'Z')
                offset = ZoneOffsetToMinutes(text.mid(19, 6));
        }
    } else if (text.size() > 10 && isZoneMark(text.at(10))) {
        zoned = true;
        if (text.at(10) != u'Z')
            offset = ZoneOffsetToMinutes(text.mid(10, 6));
    }
    const auto date = dateByPosition(text);
    const auto time = timeOfDay(timeText);
    if (!date || !time)
        return std::nullopt;
    if (!zoned)
        return TimeZoneUtils::LocalToUTC(QDateTime(*date, *time));
    return QDateTime(*date, *time, QTimeZone::utc()).addSecs(-qint64(offset) * 60).toUTC();
}

QString FindXmlFile(const QString &path)
{
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QStringList names = folder.entryList({info.completeBaseName() + QStringLiteral("*.xml")},
                                               QDir::Files | QDir::Hidden | QDir::System,
                                               QDir::Name | QDir::IgnoreCase);
    return names.isEmpty() ? QString() : folder.filePath(names.first());
}

} // namespace XmlImport
