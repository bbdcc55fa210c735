#pragma once

#include <memory>

class DataSetStore;
class FieldDefs;
class Table;

/**
 * Rows built apart from any dataset, for one to take over whole with
 * DataSet::adoptRows() or DataSet::adoptStructureAndRows(): a query's result,
 * rows read from JSON or from a saved stream, a copy of another dataset.
 * Building them apart means a failure half-way leaves the dataset as it was.
 *
 * Fill rows() as loaded data: each row allocated as RowState::Unmodified,
 * appended, and its cells set in the storage form of its column (see
 * Column::setWhole()) or as held values. A batch given to a dataset is spent.
 */
class LoadedRows
{
public:
    explicit LoadedRows(const FieldDefs &structure);
    /// Rows of a structure shared with whoever else holds it (field definitions never change in place).
    explicit LoadedRows(std::shared_ptr<const FieldDefs> structure);
    ~LoadedRows();
    LoadedRows(LoadedRows &&) noexcept;
    LoadedRows &operator=(LoadedRows &&) noexcept;
    LoadedRows(const LoadedRows &) = delete;
    LoadedRows &operator=(const LoadedRows &) = delete;

    /// The structure the rows follow (a copy of the one given, or the shared one).
    const FieldDefs &structure() const;
    /// The top-level rows; nested rows hang below them.
    Table &rows();

    /**
     * For rows that carry changes of their own (a snapshot, a saved dataset):
     * logs their modified, inserted and deleted rows, parents before their
     * nested rows, so that the dataset taking them can undo the changes as
     * the source could. Without this the dataset starts with an empty change
     * log whatever states the rows have.
     */
    void logCarriedChanges();

private:
    friend class DataSet;
    /// Rows a dataset hands over whole (DataSet::takeRows()).
    explicit LoadedRows(std::shared_ptr<DataSetStore> store);
    std::shared_ptr<DataSetStore> m_store;
};
