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
    enum class Shown { All, Selected, NotSelected };
    enum class Part { FieldName, DisplayName };
    void collect(const QString &tableName, Shown shown, Part part, QStringList &names, QStringList *widths) const;
};
