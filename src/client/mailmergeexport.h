#pragma once

#include <QList>
#include <QString>

class DataSet;
class Field;

/**
 * The mail-merge text export of a report's rows: a header line of upper-cased captions, then
 * one line per row. Values stand bare between tab separators; with a "," separator each
 * value is wrapped in double quotes (its own quotes doubled). Currency reads the field as
 * hundredths and prints "0.00".
 *
 * A column specification lists the exported fields, separated by tabs when it holds one, else
 * by commas (an item holding commas in double quotes): "FIELD[:TYPE][\Caption]". Without one,
 * every visible field but the nested datasets is exported under its display label.
 */
namespace MailMergeExport {

struct Column
{
    QString fieldName;
    /// STRING, CURRENCY or empty (the field's own type).
    QString typeName;
    QString caption;
};

/// The program's separator: a tab.
QString DefaultSeparator();
/// `values` joined by `separator`: bare, or each in double quotes (its own doubled) with ",".
QString JoinValues(const QList<QString> &values, const QString &separator);
QList<Column> ParseColumns(const QString &specification);
/// The text of one value: empty for null, "0.00" for currency and float, else the text up to its first line end.
QString FormatFieldValue(const Field &field, const QString &typeOverride = {});
QString HeaderLine(const DataSet &rows, const QList<Column> &columns, const QString &separator);
/// The line of the current row (the dataset does not move).
QString RowLine(const DataSet &rows, const QList<Column> &columns, const QString &separator);
/// Writes the header and every row of `rows` from the first on into `fileName`; false when it cannot be written.
bool Generate(const QString &fileName, DataSet &rows, const QString &specification = {},
              const QString &separator = DefaultSeparator());

} // namespace MailMergeExport
