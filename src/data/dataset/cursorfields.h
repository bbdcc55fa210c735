#pragma once

#include "data/dataset/field.h"

#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

class DataSet;
class FieldDefs;
class FieldNameIndex;

/**
 * The fields of one open cursor: one per structure column, in the order they
 * are shown, the required ones a post checks, and the look-up by name.
 */
class CursorFields
{
public:
    int count() const { return int(m_order.size()); }
    /// The field shown at `index`; raises DataSetError outside the fields.
    Field &at(int index) const;
    /// The field of structure column `column`; raises DataSetError outside the fields.
    Field &atColumn(int column) const;
    /// The field of structure column `column`, which must be one.
    Field &ofColumn(int column) const { return *m_byColumn[size_t(column)]; }
    /// Finds the field ignoring case; nullptr when there is none.
    Field *find(QStringView name, const FieldDefs *level) const;
    /// Finds the field ignoring case; raises DataSetError when there is none.
    Field &byName(QStringView name, const FieldDefs *level) const;
    /// The fields that must have a value, by column (nested ones left out).
    const std::vector<const Field *> &required() const { return m_required; }
    /// The order shown, which Field::setIndex() changes.
    std::vector<Field *> &order() { return m_order; }
    /// Changes whenever the fields are made anew or dropped.
    quint64 epoch() const { return m_epoch; }

    /// Makes a field for every column of `level`.
    void build(DataSet &dataSet, const FieldDefs &level);
    void drop();
    /// Gives the leading fields the display settings of `source`'s.
    void takeDisplaySettings(const CursorFields &source);

private:
    // By column, made in one block when the dataset opens: a wide nested
    // level opened for every load would otherwise cost an allocation per field.
    std::unique_ptr<std::optional<Field>[]> m_byColumn;
    std::vector<Field *> m_order;
    std::vector<const Field *> m_required;
    // Built on the first look-up by name: many datasets are only read by position.
    mutable std::shared_ptr<const FieldNameIndex> m_nameIndex;
    quint64 m_epoch = 1;
};
