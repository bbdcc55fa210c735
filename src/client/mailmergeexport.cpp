/*
 * Turns a dataset into text, one line per row under a header line. Generate parses the
 * specification once and hands the same columns to HeaderLine and RowLine, so captions and values
 * stay in the same order. Both end in JoinValues, which alone decides on quoting. Generate moves
 * the cursor of the dataset it is given and leaves it at the end.
 */
#include "client/mailmergeexport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <utility>

namespace MailMergeExport {

namespace {

// The sign is taken apart first because -5 / 100 is 0 and would lose it: -5 gives "-0.05", 1234
// gives "12.34".
QString hundredthsText(qint64 value)
{
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = value < 0 ? -value : value;
    return sign + QString::number(magnitude / 100) + u'.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
}

/// Items separated by commas; an item in double quotes may hold commas.
QStringList splitCommaQuoted(const QString &text)
{
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            items << std::exchange(item, QString());
        else
            item += c;
    }
    // The last item has no comma after it. It may be empty, which ParseColumns skips.
    items << item;
    return items;
}

// Applies only when no columns are named; a specification can also export a hidden field.
bool exported(const Field &field)
{
    return field.isVisible() && field.dataType() != ftDataSet;
}

} // namespace

QString JoinValues(const QStringList &values, const QString &separator)
{
    if (separator != QLatin1String(","))
        return values.join(separator);
    QStringList quoted;
    for (const QString &value : values)
        quoted << u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return quoted.join(separator);
}

QString DefaultSeparator()
{
    return QStringLiteral("\t");
}

// The first backslash ends the head, so a caption may hold colons and further backslashes:
// "AMOUNT:currency\Net: due" gives field AMOUNT, type CURRENCY and caption "Net: due". In a
// tab-separated specification double quotes are ordinary characters.
QList<Column> ParseColumns(const QString &specification)
{
    QList<Column> columns;
    const QStringList items = specification.contains(u'\t') ? specification.split(u'\t', Qt::SkipEmptyParts)
                                                           : splitCommaQuoted(specification);
    for (const QString &item : items) {
        const QString trimmed = item.trimmed();
        if (trimmed.isEmpty())
            continue;
        Column column;
        const QString head = trimmed.section(u'\\', 0, 0);
        column.caption = trimmed.section(u'\\', 1);
        column.fieldName = head.section(u':', 0, 0).trimmed();
        column.typeName = head.section(u':', 1).trimmed().toUpper();
        columns << column;
    }
    return columns;
}

QString FormatFieldValue(const Field &field, const QString &typeOverride)
{
    if (field.isNull())
        return {};
    if (typeOverride == QLatin1String("CURRENCY") || (typeOverride.isEmpty() && field.dataType() == ftCurrency))
        return hundredthsText(field.asLargeInt());
    // Any type given skips this branch, so STRING exports a float as the field's own text.
    if (typeOverride.isEmpty() && field.dataType() == ftFloat) {
        try {
            return QString::number(field.asFloat(), 'f', 2);
        } catch (const std::exception &) {
            return QStringLiteral("0.00");
        }
    }
    const QString text = field.asString();
    const qsizetype end = text.indexOf(u'\r');
    const qsizetype lineEnd = text.indexOf(u'\n');
    // The earlier of the two line ends counts, and a missing one (-1) must not win the minimum. A
    // line end left in the value would split the row in the file.
    const qsizetype cut = end < 0 ? lineEnd : lineEnd < 0 ? end : std::min(end, lineEnd);
    return cut < 0 ? text : text.left(cut);
}

QString HeaderLine(const DataSet &rows, const QList<Column> &columns, const QString &separator)
{
    QStringList captions;
    if (columns.isEmpty()) {
        // Must pick fields by the same test as RowLine, or captions and values no longer line up.
        for (int i = 0; i < rows.fieldCount(); ++i) {
            if (exported(rows.field(i)))
                captions << rows.field(i).displayLabel().toUpper();
        }
    } else {
        for (const Column &column : columns)
            captions << (column.caption.isEmpty() ? column.fieldName : column.caption).toUpper();
    }
    return JoinValues(captions, separator);
}

QString RowLine(const DataSet &rows, const QList<Column> &columns, const QString &separator)
{
    QStringList values;
    if (columns.isEmpty()) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            if (exported(rows.field(i)))
                values << FormatFieldValue(rows.field(i));
        }
    } else {
        for (const Column &column : columns)
            values << FormatFieldValue(rows.fieldByName(column.fieldName),
                                       column.typeName == QLatin1String("STRING") ? QStringLiteral("STRING")
                                                                                 : column.typeName);
    }
    return JoinValues(values, separator);
}

bool Generate(const QString &fileName, DataSet &rows, const QString &specification, const QString &separator)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    const QList<Column> columns = ParseColumns(specification);
    // The header needs only the field definitions, so a dataset without rows still gives a file
    // with one line.
    out << HeaderLine(rows, columns, separator) << u'\n';
    // The file is written as far as it got, also when a row fails.
    for (rows.first(); !rows.eof(); rows.next())
        out << RowLine(rows, columns, separator) << u'\n';
    // Flushed before the status is read, since a failed write of buffered text shows only then.
    out.flush();
    return out.status() == QTextStream::Ok;
}

} // namespace MailMergeExport
