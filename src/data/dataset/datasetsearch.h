#pragma once

#include "data/dataset/cursorindex.h"
#include "data/dataset/indexdefs.h"

#include <QString>
#include <QVariantList>

class DataSet;

/**
 * A dataset cursor's order and searches: the index in use (field names or a named definition), the
 * index definitions, and the moves to what locate(), findKey() and findNearest() find (the class
 * notes of DataSet tell the rules).
 */
class DataSetSearch
{
public:
    QString indexFieldNames() const;
    void setIndexFieldNames(const QString &fields);
    QString indexName() const;
    /// Raises DataSetError when no definition has that name.
    void setIndexName(const QString &name);
    const IndexDefs &indexDefs() const;
    /// Adds (or replaces) a named index definition; raises DataSetError for an unknown field.
    void addIndex(const QString &name, const QString &fields, IndexOptions options = {},
                  const QString &descFields = {}, const QString &caseInsFields = {});
    void deleteIndex(const QString &name);
    /// Removes every definition; a named index in use is dropped too.
    void clearIndexDefs();

    /**
     * Moves to the first row, in the cursor's order, whose fields ("A;B")
     * hold `values` (NULL matches NULL). Answers false and stays put when
     * there is none.
     */
    bool locate(const QString &fields, const QVariantList &values, LocateOptions options = {});
    /// Moves to the first row whose leading index fields equal `values`;
    /// raises DataSetError when no index is in use.
    bool findKey(const QVariantList &values);
    /// Moves to the first row whose key is at or after `values`, or to the last row.
    void findNearest(const QVariantList &values);

protected:
    DataSetSearch() = default;
    ~DataSetSearch() = default;
    DataSetSearch(const DataSetSearch &) = delete;
    DataSetSearch &operator=(const DataSetSearch &) = delete;

private:
    DataSet &cursor();
    const DataSet &cursor() const;
    void applyIndex(const QString &fields, const QString &name);
    bool usesIndexNamed(const QString &name) const;
};
