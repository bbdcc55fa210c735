#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class DataSet;
class TVelorFieldDefs;

/**
 * The INSERT, UPDATE and DELETE texts of a declared table, made from its
 * field definitions: identifiers only from the definitions, values only as
 * parameters named after their columns. UPDATE and DELETE find the row by
 * its primary key and AGENCY_LINKNO. A failure names `owner` (the module).
 */
namespace GeneratedWrites {

QString Insert(const TVelorFieldDefs &defs, const QString &owner);
/// Only the columns changed in the current row of `delta` when given; never the large objects.
QString Update(const TVelorFieldDefs &defs, const DataSet *delta, const QString &owner);
QString Delete(const TVelorFieldDefs &defs, const QString &owner);

} // namespace GeneratedWrites

/**
 * The generated texts of one table's definitions (those its dataset flags ask
 * for), kept while the definitions keep the shape they were made from: every
 * definition's name, column, expression, alias, type and flags and the table's
 * name, alias, flags and key conditions. A module saving again and again makes
 * them once; a module that switches flags between requests gets new ones.
 */
class GeneratedWriteTexts
{
public:
    /// Makes the texts again unless `defs` is shaped as when they were last made; answers whether it made them.
    bool refresh(const TVelorFieldDefs &defs, const QString &owner);
    const QString &insert() const { return m_insert; }
    const QString &update() const { return m_update; }
    const QString &remove() const { return m_delete; }

private:
    struct Shape
    {
        std::vector<int> numbers;
        QStringList texts;
    };
    /// Calls `number` and `text` with each part of the shape of `defs`, in one order.
    template <typename Number, typename Text>
    static void visitShape(const TVelorFieldDefs &defs, Number number, Text text);
    static Shape shapeOf(const TVelorFieldDefs &defs);
    /// Whether `defs` is shaped as m_shape, which holds the shape of the texts made last.
    bool hasShape(const TVelorFieldDefs &defs) const;

    Shape m_shape;
    bool m_made = false;
    /// The definitions last found shaped as m_shape, and TVelorFieldDefs::ShapeChanges() then: while the
    /// count stays, they still are.
    const TVelorFieldDefs *m_comparedDefs = nullptr;
    quint64 m_comparedAt = 0;
    QString m_insert;
    QString m_update;
    QString m_delete;
};
