#pragma once

#include "data/dataset/column.h"
#include "data/dataset/indexdefs.h"

#include <QStringList>
#include <QVariant>

#include <vector>

class FieldDefs;
class Table;

/**
 * The order of an index key: fields compared in turn, each ascending or
 * descending, text case-sensitive or not. NULL sorts before any value (after
 * it when descending) and equals only NULL.
 */
class RowComparator
{
public:
    struct Part
    {
        int column;
        bool descending;
        bool caseInsensitive;
    };

    /// Key of `fields` ("A;B"); raises DataSetError for a name not in `level`.
    RowComparator(const FieldDefs &level, const QString &fields, IndexOptions options = {},
                  const QString &descFields = {}, const QString &caseInsFields = {});

    const std::vector<Part> &parts() const { return m_parts; }
    /// <0, 0 or >0 as row `a` sorts before, with or after row `b` of `table`.
    int compare(const Table &table, quint32 a, quint32 b) const;
    /// As compare(), from key part `firstPart` on.
    int compareFrom(const Table &table, quint32 a, quint32 b, size_t firstPart) const;
    /// Compares the first `count` key fields of a row with held values
    /// (`values[i]` for key part i), as `compare` orders them.
    int compareKey(const Table &table, quint32 slot, const std::vector<QVariant> &values,
                   int count) const;
    /// The held key values (`values[i]` for key part i) in the storage form
    /// of `table`'s columns, for compareProbes().
    std::vector<Column::Probe> probes(const Table &table, const std::vector<QVariant> &values) const;
    /// As compareKey() over all the probes, reading the cells in their storage form.
    int compareProbes(const Table &table, quint32 slot, const std::vector<Column::Probe> &probes) const;
    /// Compares two held values of one key part.
    static int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive);

    /// The names of a "A;B" list, trimmed, empty entries left out.
    static QStringList splitNames(const QString &names);

private:
    std::vector<Part> m_parts;
};
