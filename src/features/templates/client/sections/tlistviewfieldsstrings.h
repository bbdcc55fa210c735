#pragma once

#include <QString>
#include <QStringList>

/**
 * Which fields of each source table a list view may show, under which caption
 * and width, and which it does show: one line per field,
 * "Table;Field;Display;Width;Y" (the last field "Y" shown, "N" only offered).
 */
class TListViewFieldsStrings
{
public:
    QStringList Lines;
    /// The source table the owning list view shows; empty until set.
    QString SelectedTableName;

    void Add(const QString &tableName, const QString &fieldName, const QString &displayName, int fieldWidth,
             bool selected);
    void Insert(int index, const QString &tableName, const QString &fieldName, const QString &displayName,
                int fieldWidth, bool selected);
    void Assign(const TListViewFieldsStrings &source) { *this = source; }

    /// Marks exactly the named fields (pairs "FIELD=width", in the order wanted) of a table as shown.
    /// Every width is read before anything changes: a bad width throws ConversionError and keeps Lines whole.
    void UpdateAsSelected(const QString &tableName, const QStringList &selectedFieldsWidths);

    /// One row of a list-view designer's field lists: a display name and its width.
    struct FieldRow
    {
        QString displayName;
        int width = 0;
    };
    /// Rewrites the lines of a table from the designer's lists: its lines are cut out from the first one
    /// (index 0 for a table without lines) and put back there, the available fields in list order marked
    /// "N", then the shown fields marked "Y", each the first line of its display name; lines of the
    /// table that no row names are dropped and other tables are left alone.
    void StoreTableFields(const QString &tableName, const QList<FieldRow> &available, const QList<FieldRow> &shown);

    QStringList GetTableNames() const;
    QStringList GetAllFieldNamesForTableName(const QString &tableName) const;
    QStringList GetSelectedFieldNamesForTableName(const QString &tableName) const;
    QStringList GetNonSelectedFieldNamesForTableName(const QString &tableName) const;
    void GetSelectedFieldNamesAndWidthsForTableName(const QString &tableName, QStringList &names,
                                                   QStringList &widths) const;
    void GetSelectedDisplayNamesAndWidthsForTableName(const QString &tableName, QStringList &displayNames,
                                                     QStringList &widths) const;
    void GetNonSelectedDisplayNamesAndWidthsForTableName(const QString &tableName, QStringList &displayNames,
                                                        QStringList &widths) const;
    /// The whole lines of the shown fields of the table, the first line of each field name.
    QStringList GetSelectedAllForTableName(const QString &tableName) const;

    static QString MakeLine(const QString &tableName, const QString &fieldName, const QString &displayName,
                            int fieldWidth, bool selected);

private:
    /// The index of the table's first line; 0 for a table without lines.
    qsizetype firstLineOf(const QString &tableName) const;
    enum class Shown { All, Selected, NotSelected };
    enum class Part { FieldName, DisplayName };
    void collect(const QString &tableName, Shown shown, Part part, QStringList &names, QStringList *widths) const;
};
