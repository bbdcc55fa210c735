/*
 * Expands numbered placeholders in one left-to-right pass over the pattern, and builds version
 * text on top of that. Inserted values go straight to the result and are not scanned again, so a
 * percent sign inside a value stays as it is.
 */
#include "data/formattabargs.h"

#include "data/parsestr.h"
#include "platform/programinfo.h"

#include <QStringList>

QString FormatTabArgs(const QString &pattern, const QString &values)
{
    ParseStr fields;
    fields.Parse(values, QChar(u'\t'));

    QString result;
    result.reserve(pattern.size() + values.size());
    const qsizetype length = pattern.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = pattern.at(i);
        if (c != u'%' || i + 1 >= length) {
            result += c;
            ++i;
            continue;
        }
        const QChar next = pattern.at(i + 1);
        if (next == u'%') {
            result += u'%';
            i += 2;
        } else if (next >= u'1' && next <= u'9') {
            // Every following digit is taken, so %12 means field 12 and not field 1 followed by a
            // 2.
            qsizetype end = i + 1;
            qint64 number = 0;
            while (end < length && pattern.at(end).isDigit() && pattern.at(end).unicode() < 128) {
                if (number <= ParseStr::MaxFields) // beyond that every value is empty anyway
                    number = number * 10 + (pattern.at(end).unicode() - u'0');
                // Digits past the limit are still consumed, so an overlong number disappears whole
                // and cannot overflow.
                ++end;
            }
            if (number <= ParseStr::MaxFields)
                result += fields.GetField(int(number));
            i = end;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

QString FormatFileVersion(const QString &fileName, const QString &pattern, int width)
{
    const FileVersionParts version = GetFileVersionParts(fileName);
    if (version.major == 0)
        return QStringLiteral("Not compiled in");
    auto padded = [](int value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 10, QChar(u'0'));
    };
    const QStringList values{QString::number(version.major), padded(version.minor, width),
                             padded(version.release, width), padded(version.build, 3)};
    return FormatTabArgs(pattern, values.join(u'\t'));
}
