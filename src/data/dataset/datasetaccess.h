#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class DataSet;
class DataSetStore;
class Field;
class FieldDefs;
class Table;

/**
 * The inside of a dataset as the copy and stream routines need it: the rows a
 * cursor stands on and the way to hand a dataset freshly built data. Not for
 * modules, which use DataSet itself.
 */
class DataSetAccess
{
public:
    /// Raises DataSetError when the dataset is closed.
    static void checkActive(const DataSet &dataSet);
    /// The structure of the cursor's level (the top level, or a nested one).
    static const FieldDefs &level(const DataSet &dataSet);
    /// The rows of the cursor's level; nullptr when a nested cursor's parent row has none yet.
    static const Table *table(const DataSet &dataSet);
    /// The slots of the rows the cursor shows, in its order.
    static std::vector<quint32> shownRows(const DataSet &dataSet);
    /// True for a cursor on the top-level rows (the owner or any clone of it).
    static bool isTopLevel(const DataSet &dataSet);
    static DataSetStore &store(DataSet &dataSet);
    /// The fields of an open dataset in structure order (Field::column()).
    static std::vector<Field *> fieldsByColumn(const DataSet &dataSet);

    /**
     * Replaces the data of `target` by `store`: target closes (its clones and
     * nested cursors with it), leaves any parent row it was bound to, takes
     * the store's structure and opens on it as its owner, keeping its own
     * options. An index of target that the new structure cannot serve raises
     * DataSetError before anything changes.
     */
    static void adopt(DataSet &target, std::shared_ptr<DataSetStore> store);
};
