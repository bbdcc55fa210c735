#pragma once

#include "data/tabledeclaration.h"

#include <QString>
#include <QStringView>


/**
 * The name of one declared column, for field and parameter look-ups in code:
 * `delta.fieldByName(InvoiceCols::InvoiceNo)`. The constants are made at
 * configure time from each feature's table declarations (`<feature>columns.h`
 * beside `<feature>tables.h`, see cmake/declaredcolumns.cmake), and each is
 * checked at compile time against the column it names, so a renamed or
 * dropped column breaks the build instead of a look-up at run time.
 *
 * It is a QStringView, so look-ups taking a view cost nothing; APIs taking a
 * QString get one sharing the constant's text, with no copy made.
 */
class ColumnName : public QStringView
{
public:
    template<qsizetype N>
    consteval ColumnName(const char16_t (&name)[N], const ColumnDecl &column)
        : QStringView(name)
        , m_column(&column)
    {
        if (!sameName(name, column.name))
            throw "the constant does not spell the declared column's name";
    }

    /// The name without a copy: the text is the constant's own, which lives as long as the program.
    operator QString() const { return QString::fromRawData(reinterpret_cast<const QChar *>(data()), size()); }
    const ColumnDecl &declaration() const { return *m_column; }

private:
    template<qsizetype N>
    static consteval bool sameName(const char16_t (&name)[N], const char *declared)
    {
        for (qsizetype i = 0; i < N - 1; ++i) {
            if (declared[i] == '\0' || char16_t(declared[i]) != name[i])
                return false;
        }
        return declared[N - 1] == '\0';
    }

    const ColumnDecl *m_column;
};

/// Appends the declared column `column` to a dataset structure (addDeclaredField of its declaration).
FieldDef &addDeclaredField(FieldDefs &defs, ColumnName column);
