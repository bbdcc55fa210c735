#pragma once

#include "data/dataset/fieldtype.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class FieldDefs;
class FieldNameIndex;

/// One column of a dataset's structure; an ftDataSet column carries the
/// structure of its nested rows.
struct FieldDef
{
    QString name;
    FieldType type = ftUnknown;
    int size = 0;
    bool required = false;
    MoneyUnit moneyUnit = MoneyUnit::None; ///< set for the money columns of a declared table
    std::shared_ptr<FieldDefs> childDefs; ///< set for ftDataSet only
};

/**
 * The structure of a dataset: its columns in definition order, nested
 * structures included. Names are unique ignoring case. Copies are deep.
 */
class FieldDefs
{
public:
    enum class NestedFields { Copy, Skip };

    FieldDefs() = default;
    FieldDefs(const FieldDefs &other);
    FieldDefs &operator=(const FieldDefs &other);
    FieldDefs(FieldDefs &&other) noexcept;
    FieldDefs &operator=(FieldDefs &&other) noexcept;
    ~FieldDefs();

    /// Appends a column; an ftDataSet column gets an empty nested structure.
    /// A name already present (ignoring case) raises DataSetError.
    FieldDef &add(const QString &name, FieldType type, int size = 0, bool required = false);
    /// Appends a money field: ftCurrency kept in the database in `unit`.
    FieldDef &addMoney(const QString &name, MoneyUnit unit, bool required = false);
    void clear();
    /// Replaces this structure by a copy of `source`, optionally without its
    /// ftDataSet columns.
    void assign(const FieldDefs &source, NestedFields nested = NestedFields::Copy);

    int count() const { return int(m_defs.size()); }
    bool isEmpty() const { return m_defs.empty(); }
    const FieldDef &at(int index) const { return m_defs.at(size_t(index)); }
    FieldDef &at(int index)
    {
        forgetNameIndex();
        return m_defs.at(size_t(index));
    }
    /// Position of the column named `name` (ignoring case), -1 when none.
    int indexOf(const QString &name) const;
    /// The nested structure of the ftDataSet column at `index`, or nullptr.
    FieldDefs *childDefs(int index) const;
    /// True when any column is an ftDataSet column.
    bool hasNested() const;
    /// The columns by name as they stand, made once while they do: every dataset opened on this
    /// structure finds its fields with the same one. Safe to ask from several threads at once.
    std::shared_ptr<const FieldNameIndex> nameIndex() const;

private:
    void forgetNameIndex() { m_nameIndex.store(nullptr, std::memory_order_relaxed); }

    std::vector<FieldDef> m_defs;
    mutable std::atomic<std::shared_ptr<const FieldNameIndex>> m_nameIndex;
};
