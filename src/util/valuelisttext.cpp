/*
 * Scans the text once, cutting it at commas outside quotes, and joins values back with commas,
 * adding quotes only to values that need them.
 */
#include "util/valuelisttext.h"

namespace ValueListText {

namespace {

// The outer quotes go before the doubled ones are halved: "say ""hi""" becomes say "hi". The
// closing quote may be missing.
QString unquoted(const QString &value)
{
    if (!value.startsWith(u'"'))
        return value;
    QString inner = value.mid(1);
    if (inner.endsWith(u'"'))
        inner.chop(1);
    return inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

} // namespace

QStringList Split(const QString &text, EmptyValues empty)
{
    QStringList values;
    // Blank text gives an empty list even with Keep, not one empty value.
    if (text.trimmed().isEmpty())
        return values;
    const auto take = [&](const QString &raw) {
        const QString value = unquoted(raw.trimmed());
        if (!value.isEmpty() || empty == EmptyValues::Keep)
            values << value;
    };
    bool inQuotes = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A doubled quote flips the state twice, so the scan stays inside the quotes.
        if (text.at(i) == u'"')
            inQuotes = !inQuotes;
        else if (text.at(i) == u',' && !inQuotes) {
            take(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last value has no comma after it; "a," with Keep therefore ends in an empty value.
    take(text.mid(start));
    return values;
}

QString Join(const QStringList &values)
{
    QStringList written;
    written.reserve(values.size());
    for (const QString &value : values) {
        if (value.contains(u',') || value.startsWith(u'"'))
            written << u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            written << value;
    }
    return written.join(u',');
}

} // namespace ValueListText
