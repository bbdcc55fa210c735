/*
 * Copies a list of field and text pairs into a dataset row, converting each text to the type of
 * its field. Fields the row lacks are passed over. Putting the row in edit and posting it is left
 * to the caller.
 */
#include "features/admin/client/recordvalues.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

QDateTime dateTimeOf(const QString &text)
{
    // Tried from the longest format to the shortest, as each must match the whole text:
    // "2024-03-05 14:30" fails the first and fits the second. A bare date gives midnight.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime value = QDateTime::fromString(text, format);
        if (value.isValid())
            return value;
    }
    return QLocale().toDateTime(text, QLocale::ShortFormat);
}

} // namespace

void RecordValueWriter::Write(DataSet &row, const RecordValues &values)
{
    for (const RecordValue &value : values) {
        Field *field = row.findField(value.field);
        if (!field)
            continue;
        // Comes before the type switch, so a column of a type that can't be set can still be
        // cleared.
        if (!value.text) {
            field->clear();
            continue;
        }
        const QString &text = *value.text;
        switch (field->dataType()) {
        case ftString:
        case ftWideString:
        case ftMemo:
        case ftWideMemo:
        case ftOraClob:
            field->setAsString(text);
            break;
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
            field->setAsLargeInt(text.toLongLong());
            break;
        case ftDate:
        case ftDateTime:
        case ftTimeStamp:
            field->setAsDateTime(dateTimeOf(text));
            break;
        default:
            throw Exception(QCoreApplication::translate("RecordValueWriter", "Cannot set %1.").arg(value.field));
        }
    }
}
