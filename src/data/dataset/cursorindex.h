#pragma once

#include "data/dataset/indexdefs.h"

#include <QFlags>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class DataSet;
class FieldDefs;
class RowComparator;

enum class LocateOption : quint8 {
    CaseInsensitive = 0x1, ///< text compares ignoring case
    PartialKey = 0x2,      ///< a text value matches rows that begin with it
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

/**
 * One cursor's order and searches: the index in use (a field list or a named
 * definition), the named definitions, the unique-key check a post makes, and
 * finding rows by key or by values. It answers rows of the cursor's view;
 * moving there is the cursor's business.
 */
class CursorIndex
{
public:
    const QString &fieldNames() const { return m_fieldNames; }
    const QString &name() const { return m_name; }
    const IndexDefs &defs() const { return m_defs; }
    bool hasUniqueDef() const;

    /// The key for `fields` or else the definition `name` on `level`; nullptr for stored order.
    /// Raises DataSetError for an unknown definition or field.
    std::shared_ptr<const RowComparator> compile(const FieldDefs &level, const QString &fields,
                                                 const QString &name) const;
    /// The key of the index held, on `level`.
    std::shared_ptr<const RowComparator> compile(const FieldDefs &level) const
    {
        return compile(level, m_fieldNames, m_name);
    }
    void select(const QString &fields, const QString &name);
    void addDef(const IndexDef &def) { m_defs.add(def); }
    void removeDef(const QString &name) { m_defs.remove(name); }
    void clearDefs() { m_defs.clear(); }
    /// No index and no definitions.
    void clear();
    void copySettings(const CursorIndex &source);

    /// Raises DataSetError "Key violation" when the row `cursor` posts repeats the key of a unique definition.
    void checkUnique(const DataSet &cursor) const;
    /// The row shown whose leading key fields equal `values`, or -1.
    int findKey(const DataSet &cursor, const QVariantList &values) const;
    /// The row shown whose key is at or after `values` (the count when none is); -1 when no row shows.
    int findNearest(const DataSet &cursor, const QVariantList &values) const;
    /// The first row shown, in the cursor's order, whose fields ("A;B") hold `values`, or -1.
    static int locate(const DataSet &cursor, const QString &fields, const QVariantList &values,
                      LocateOptions options);

private:
    static const RowComparator &keyInUse(const DataSet &cursor);
    static std::vector<QVariant> keyValues(const DataSet &cursor, const RowComparator &key,
                                           const QVariantList &values);

    QString m_fieldNames;
    QString m_name;
    IndexDefs m_defs;
};
